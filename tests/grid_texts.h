// All texts of a grid, row by row, for comparing a window's state.
#pragma once

#include <QStringList>

#include "widgets/string_grid.h"

inline QStringList GridTexts(const TStringGrid* g) {
    QStringList out;
    for (int r = 0; r < g->RowCount(); ++r) {
        for (int c = 0; c < g->ColCount(); ++c) {
            out << g->Cell(c, r);
        }
    }
    return out;
}
