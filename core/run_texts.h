// The texts a run shows, in one place: the sample table's headers and
// constant cells, the boxes' texts and the titles of the reports' sections.
// The window, the boxes and every report (text, CSV, JSON, HTML) take their
// texts from here, all translatable under one context with the Russian texts as
// the sources. How a pass's numbers are laid out as texts is in core/fit/pass_texts.h.
//
//   SampleHeaders()          -> "№", "q", "f1 (1)", "f2 (x)", "f3 (x*x)"
//   PassTitle(2)             -> "Проход 2"
//   RunEndingText("")        -> "Прогон дошёл до предела времени."
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

struct RunSettings;
struct NumberFormat;

// ---- The sample table ----

// The header texts of row 0, column by column.
QStringList SampleHeaders();

// The width in characters of each column in a plain-text report; the last
// column is not padded.
inline constexpr std::array<int, 5> kSampleColumnWidths = {6, 22, 8, 22, 0};

// The text of every cell of the constant column f1 (1).
QString UnitCellText();

// The names of the edit boxes, in the order of FittedModel::Texts: Q0, Q1, Q2, X*.
std::array<QString, 4> CoefficientNames();

// ---- The boxes ----

// The verdict on a determinant: "это хорошо", or "это плохо" when it reads as zero.
QString DeterminantVerdict(bool good);

// The determinant box: "DETERM Matr_M:\n317.552400000013904\nэто хорошо".
QString DeterminantBoxText(const QString& determinant, const QString& verdict);

// The text of the box after each pass with messages on.
QString CheckProductMessage();

// How a run ended, for a report: the time limit, the user's stop, or the error
// with the error box's period rule, e.g. "Прогон прерван ошибкой: Floating
// point division by zero."
QString RunEndingText(const QString& ending, bool stopped = false);

// ---- Titles of the reports' sections ----
// e.g. RunTitle() "Прогон поиска экстремума", DocumentTitle() "Поиск экстремума:
// отчёт о прогоне", SettingsLine({"--probe 1"}) "Настройки: --probe 1",
// MessagesLine(false) "Сообщения: нет", PassTitle(1) "Проход 1", SamplesTitle()
// "Исходные значения", DeterminantTitle() "Определитель Matr_M:", CheckTitle()
// "Результат перемножения матриц", MessageTitle() "Сообщение:".

QString RunTitle();
QString DocumentTitle();
// The perturbation method's run: PerturbationRunTitle() "Прогон поиска
// экстремума поисковым сигналом"; PerturbationHeaders() the columns of its
// samples, "t", "x", "x̂", "q", "η", "ξ", "x_opt"; PerturbationNotHereText() the
// line the main window shows when the settings choose that method.
QString PerturbationRunTitle();
QStringList PerturbationHeaders();
QString PerturbationNotHereText();
// The comparison of the methods: ComparisonTitle() "Сравнение методов поиска
// экстремума"; ComparisonFigureLabels() the rows of its table of figures:
// "Отсчётов", "Время установления", "СКО ошибки слежения (вторая половина)",
// "Потери на поиск", "Участок времени" (the span the figures cover, the same
// for both methods) and "Вход удержан с t" (where a method that stopped before
// the time limit had its last input held from, "—" for one that ran to it).
QString ComparisonTitle();
QStringList ComparisonFigureLabels();
// A span of time as the figures' table shows it: "0 … 149,5"; "—" for none.
QString SpanText(const std::optional<double>& from, const std::optional<double>& to,
                 const NumberFormat& format);
// The perturbation method's averaged figures (core/perturbation/theory.h):
// the section's title, the columns "предсказано" and "по прогону", and the rows:
// |G|, arg G, |H|, arg H, θ (each with its meaning), "Скорость сходимости λ",
// "Запаздывание за дрейфом −v/λ".
QString TheoryTitle();
QStringList TheoryColumnTitles();
QStringList TheoryRowLabels();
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

// ---- The printed report's first page and pages ----
// ProgramName() "Поиск экстремума", ProgramLabel() "Программа:", VersionLabel()
// "Версия:", SettingChangedTitle() "Изменено" (the settings table's third
// column) and ChangedSettingMark() "да" in it (beside a setting that is not its
// default), PageFooter("3", "7") "стр. 3 из 7".

QString ProgramName();
QString ProgramLabel();
QString VersionLabel();
QString SettingChangedTitle();
QString ChangedSettingMark();
QString PageFooter(const QString& page, const QString& pages);

// ---- The lab work ----
// StudentLabel() "Студент:", GroupLabel() "Группа:", VariantLabel()
// "Вариант:" in the protocol's head; VariantText(settings) "7" or "7,
// изменено: Шум измерения σ, Пробный шаг" (the settings changed after the
// variant); VariantTitle(settings) "вариант 7, изменено: Шум измерения σ" for
// the window's title; ConclusionsTitle() "Выводы", the section left for the
// student's hand.

QString StudentLabel();
QString GroupLabel();
QString VariantLabel();
QString VariantText(const RunSettings& settings);
QString VariantTitle(const RunSettings& settings);
QString ConclusionsTitle();

// The locale of the report's date, in the language of the texts: "ru_RU".
QString ReportLocaleName();

// ---- The statistics of a fit ----
// StatsTitle() "Статистика", RSquaredLabel() "Коэффициент детерминации R²",
// SigmaLabel() "Стандартное отклонение остатков σ", RssLabel() "Остаточная сумма
// квадратов", StandardErrorLabel("Q1") "Стандартная ошибка Q1",
// ConditionLabel() "Число обусловленности", UndefinedText() "не определено"
// (a statistic that the pass does not define), ReliabilityLabel() "Надёжность",
// UnreliableText() "ненадёжно: X* обращения по Жордану не подтверждён
// устойчивым решением" (the mark of fit_stats.h), JordanXStarLabel() "X*
// обращения по Жордану" and QrXStarLabel() "X* устойчивого решения (QR)" (both
// shown where they differ),
// TrackingErrorLabel() "Ошибка слежения x* − x_opt" (x* less the top of the
// characteristic at the time of the pass's last sample).

QString StatsTitle();
QString RSquaredName();  // "R²", beside a value
QString RSquaredLabel();
QString SigmaLabel();
QString RssLabel();
QString StandardErrorLabel(const QString& name);
QString ConditionLabel();
QString UndefinedText();
QString ReliabilityLabel();
QString UnreliableText();
QString JordanXStarLabel();
QString QrXStarLabel();
QString TrackingErrorLabel();

// ---- The report's summary of the run ----
// SummaryTitle() "Сводка прогона"; SummaryHeaders() the columns of its table, a
// row per pass: "Проход", "X*", "± ст. ошибка", "x* − x_opt", "R²", "Число
// обусловленности", "Надёжность"; ReliableMark(false) "ненадёжно" in the last
// column; SummaryPlotCaption() "X* по проходам и истинный экстремум x_opt",
// beneath its plot, whose axis of passes is PassAxisTitle() "проход" and whose
// second line is TrueOptimumName() "x_opt в конце прохода".

QString SummaryTitle();
QStringList SummaryHeaders();
QString ReliableMark(bool reliable);
QString SummaryPlotCaption();
QString PassAxisTitle();
QString TrueOptimumName();
