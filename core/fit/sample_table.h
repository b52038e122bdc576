// The sample table: the texts through which a run hands its samples to the
// fit, all written and read in the table's own number format. Row 0 holds the headers, column 0 the
// row numbers, column 2 the constant "1" (their texts are in core/run_texts.h); columns 1, 3 and 4
// of the data rows hold q, x and x*x of the current pass as number text. The fit reads these texts
// back, so it sees the numbers exactly as the table shows them. Cells are addressed column first,
// then row, both from 0; a cell never written reads as the empty text.
#pragma once

#include <QString>
#include <QStringList>

#include "core/number_text.h"
#include "core/settings.h"

namespace SampleColumn {
inline constexpr int kNumber = 0;
inline constexpr int kQ = 1;
inline constexpr int kOne = 2;  // f1 (1)
inline constexpr int kX = 3;    // f2 (x)
inline constexpr int kX2 = 4;   // f3 (x*x)
inline constexpr int kCount = 5;
}  // namespace SampleColumn

class SampleTable {
  public:
    // `dataRows` data rows below the header row.
    explicit SampleTable(int dataRows = kDefaultSamplesPerPass, const NumberFormat& format = {});

    int RowCount() const { return rows_; }
    int ColCount() const { return SampleColumn::kCount; }
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    // The format of the texts: the run writes its cells in it and the fit reads
    // them back in it.
    const NumberFormat& Format() const { return format_; }
    void SetFormat(const NumberFormat& format) { format_ = format; }

  private:
    int rows_;
    QStringList cells_;  // row by row
    NumberFormat format_;
};

// Writes the header row and the row numbers 1..10, unless cell (0, 0) already
// reads "№". Ten rows are numbered whatever the row count, as far as the table reaches.
void InitSampleTable(SampleTable& table);

// Writes "1" into column 2 of every data row (row count less one).
void FillUnitColumn(SampleTable& table);
