// A pass as texts, laid out once for the window and every report: a sample's
// row, the matrices and the check table row by row, and the rule for what a
// report shows of a pass's fit.
//
//   CheckRows(check)[r][c]   -> check[c][r]: the table shows the product transposed
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "core/fit/estimation.h"
#include "core/fit/fit_stats.h"
#include "core/number_text.h"

struct Sample;

// A data row as the table shows it, column by column: the row number, q, the
// constant, x and x*x.
QStringList SampleRowTexts(const Sample& sample);

// ---- The fit's matrices and the check table ----

using TextRows = std::array<std::array<QString, 3>, 3>;  // [row][column]

// Matr_M or Obrat_M row by row, each element as its number text.
TextRows MatrixRows(const Matrix3& m, const NumberFormat& format);

// The check table row by row as the window lays it out: cell (column c, row r)
// shows product element (c + 1, r + 1). An empty text is a cell not written.
TextRows CheckRows(const CheckTexts& check);

// ---- What a report shows of a pass's fit ----
//
// Every report shows, for a pass whose fit ran, whatever the fit computed before
// it stopped: Matr_M once built, Obrat_M once inverted, the check cells written,
// the edit boxes once x* is known; and the determinant whenever Matr_M exists:
// the one its box showed with messages on, else worked out for the report (when
// that itself faults, the error's text in its place).

struct ReportedDeterminant {
    QString text;     // "317.552400000013904"; empty when working it out faulted
    QString verdict;  // empty when working it out faulted
    QString error;    // the error's text when working it out faulted
    bool shownInBox = false;
};

struct ReportedFit {
    std::optional<Matrix3> matrM;
    std::optional<Matrix3> obratM;
    std::optional<ReportedDeterminant> determinant;
    std::optional<TextRows> check;                // rows as the window shows them
    std::optional<std::array<QString, 4>> edits;  // Q0, Q1, Q2, X*
    std::optional<FitStats> stats;                // with the edits
    QString error;  // the error box's text; empty when the fit completed
};

// The parts of a fit that ran, as every report shows them.
ReportedFit ReportFit(const PassFit& fit, const NumberFormat& format);

// ---- The statistics of a fit as texts ----
//
// A statistic is shown exact (the general text, as the table cells, the edit
// boxes and the text, CSV and JSON reports have it) or readable (four
// significant digits, for the tooltips and the printed report):
//
//   StatText(0.0123, f)                               -> "0.0123"; "не определено" when empty
//   ReadableStatText(0.00483885521507042, f)          -> "0.004839"
//   ReadableStatText(2.35795946328349e-14, f)         -> "2.358·10⁻¹⁴"
//   ValueWithError("X*", "1.5", 0.0123, f, Exact)     -> "X* = 1.5 ± 0.0123"
//   EditTooltips(fit, f)[3]                           -> "X* = 1.50058823529409 ± 0.01230\nR² =
//   0.9900\n…"

enum class StatPrecision { Exact, Readable };

// A statistic's general number text, or "не определено" when it is not defined.
QString StatText(const std::optional<double>& v, const NumberFormat& format);

// A statistic to four significant digits, rounded to nearest, trailing zeros
// kept ("0.5000"): as a plain decimal from 0.0001 up to 9999.5, beyond that as
// digits times a power of ten with a superscript exponent ("1.235·10⁴",
// "-2.358·10⁻¹⁴"); "0" for zero; "не определено" when it is not defined.
QString ReadableStatText(const std::optional<double>& v, const NumberFormat& format);

// The statistic as `precision` asks.
QString StatText(const std::optional<double>& v, const NumberFormat& format,
                 StatPrecision precision);

// "name = value ± error", the error as StatText.
QString ValueWithError(const QString& name, const QString& value,
                       const std::optional<double>& error, const NumberFormat& format,
                       StatPrecision precision);

// The statistics table of the text and printed reports, label and value row by
// row: R², sigma, RSS, the standard errors of Q0, Q1 and Q2, the condition
// number, the two x* where their texts at `precision` differ (the Jordan
// inversion's and the sound solution's), the tracking error, and for a fit that is not reliable the
// row "Надёжность" with its mark. The residuals are left to the JSON report and
// the chart.
using StatRows = std::vector<std::array<QString, 2>>;

// Whether the Jordan inversion's x* and the sound solution's read differently
// at `precision` (one of them missing counts).
bool XStarsDiffer(const FitStats& stats, const NumberFormat& format, StatPrecision precision);
StatRows StatsRows(const FitStats& stats, const NumberFormat& format, StatPrecision precision);

// The tooltips of the edit boxes Q0, Q1, Q2 and X*: each value (exact, as the
// box shows it) with its standard error, X* with R² on a second line, the
// tracking error on a third (and the mark of a fit that is not reliable on a
// fourth), the statistics readable. Empty texts for a pass without
// statistics, and for Q0 when the fit has none.
std::array<QString, 4> EditTooltips(const PassFit& fit, const NumberFormat& format);
