/*
 * Keeps the cells in one flat list, row after row, so cell (col, row) sits at row * kCount + col.
 * Reads outside the table give an empty text and writes there are dropped, which lets the fill
 * loops run without checking the table's size.
 */
#include "core/fit/sample_table.h"

#include "core/run_texts.h"

SampleTable::SampleTable(int dataRows, const NumberFormat& format)
    : rows_(dataRows + 1), format_(format) {
    cells_.resize(static_cast<qsizetype>(rows_) * SampleColumn::kCount);
}

QString SampleTable::Cell(int col, int row) const {
    if (col < 0 || col >= SampleColumn::kCount || row < 0 || row >= rows_) {
        return {};
    }
    return cells_.at(static_cast<qsizetype>(row) * SampleColumn::kCount + col);
}

void SampleTable::SetCell(int col, int row, const QString& text) {
    if (col < 0 || col >= SampleColumn::kCount || row < 0 || row >= rows_) {
        return;
    }
    cells_[static_cast<qsizetype>(row) * SampleColumn::kCount + col] = text;
}

void InitSampleTable(SampleTable& table) {
    const QStringList headers = SampleHeaders();
    // The first header marks a table already set up, so a repeated call leaves its cells alone.
    if (table.Cell(0, 0) == headers.front()) {
        return;
    }
    for (int c = 0; c < SampleColumn::kCount; ++c) {
        table.SetCell(c, 0, headers.at(c));
    }
    for (int r = 1; r <= kDefaultSamplesPerPass; ++r) {
        table.SetCell(SampleColumn::kNumber, r, QString::number(r));
    }
}

void FillUnitColumn(SampleTable& table) {
    const int n = table.RowCount() - 1;
    for (int r = 1; r <= n; ++r) {
        table.SetCell(SampleColumn::kOne, r, UnitCellText());
    }
}
