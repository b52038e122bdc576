// The texts a run shows, in one place: the sample table's headers and cells,
// the boxes' texts, the check table's layout, the titles of the reports'
// sections and the rule for what a report shows of a pass's fit. The window,
// the boxes and every report (text, CSV, JSON, HTML) take their texts from here,
// all translatable under one context with the Russian texts as the sources.
//
//   SampleHeaders()          -> "№", "q", "f1 (1)", "f2 (x)", "f3 (x*x)"
//   PassTitle(2)             -> "Проход 2"
//   RunEndingText("")        -> "Прогон дошёл до предела времени."
//   CheckRows(check)[r][c]   -> check[c][r]: the table shows the product transposed
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/estimation.h"
#include "core/number_text.h"

struct Sample;

// ---- The sample table ----

// The header texts of row 0, column by column.
QStringList SampleHeaders();

// The width in characters of each column in a plain-text report; the last
// column is not padded.
inline constexpr std::array<int, 5> kSampleColumnWidths = {6, 22, 8, 22, 0};

// The text of every cell of the constant column f1 (1).
QString UnitCellText();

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

// The names of the edit boxes, in the order of FittedModel::Texts: Q0, Q1, Q2, X*.
std::array<QString, 4> CoefficientNames();

// ---- The boxes ----

// The verdict on a determinant: "это хорошо", or "это плохо" when it reads as zero.
QString DeterminantVerdict(bool good);

// The determinant box: "DETERM Matr_M:\n317.552400000013904\nэто хорошо".
QString DeterminantBoxText(const QString& determinant, const QString& verdict);

// The text of the box after each pass with messages on.
QString CheckProductMessage();

// How a run ended, for a report: the time limit, or the error with the error
// box's period rule, e.g. "Прогон прерван ошибкой: Floating point division by zero."
QString RunEndingText(const QString& ending);

// ---- Titles of the reports' sections ----
// e.g. RunTitle() "Прогон поиска экстремума", DocumentTitle() "Поиск экстремума:
// отчёт о прогоне", SettingsLine({"--probe 1"}) "Настройки: --probe 1",
// MessagesLine(false) "Сообщения: нет", PassTitle(1) "Проход 1", SamplesTitle()
// "Исходные значения", DeterminantTitle() "Определитель Matr_M:", CheckTitle()
// "Результат перемножения матриц", MessageTitle() "Сообщение:".

QString RunTitle();
QString DocumentTitle();
QString SettingsLine(const QStringList& options);
QString MessagesLine(bool messages);
QString SettingsTitle();
QString SettingNameTitle();
QString SettingValueTitle();
QString DateTitle();
QString EndingTitle();
QString PassTitle(int pass);
QString SamplesTitle();
QString MatrMTitle();
QString ObratMTitle();
QString DeterminantTitle();
QString CheckTitle();
QString MessageTitle();
QString ErrorTitle();
QString ChartsTitle();
// Beside a determinant that the run's box did not show.
QString DeterminantForReportNote();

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
    QString error;  // the error box's text; empty when the fit completed
};

// The parts of a fit that ran, as every report shows them.
ReportedFit ReportFit(const PassFit& fit, const NumberFormat& format);
