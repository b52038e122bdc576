/*
 * Supplies the texts of a run as QStrings, most of them looked up under the RunTexts context with
 * the Russian text as the key. Nothing is cached: a call uses the translators installed at that
 * moment, and a string fetched earlier does not change with the language. Symbols and matrix names
 * are plain literals and stay the same in every language. The functions that return several texts
 * give them meaning by position, so their order is part of what they promise. Numbers mostly
 * arrive as finished text; VariantText and VariantTitle build theirs from the settings.
 */
#include "core/run_texts.h"

#include <QCoreApplication>

#include "core/errors.h"
#include "core/number_text.h"
#include "core/settings.h"

namespace {

// The context of the run's texts in the catalogues.
struct RunTexts {
    // Gives the struct a static tr() whose context is the name written here. Under another name,
    // or with an edited source text, the catalogue entries no longer match and the Russian source
    // is shown.
    Q_DECLARE_TR_FUNCTIONS(RunTexts)
};

}  // namespace

// One header for each entry of kSampleColumnWidths, so a column added here needs a width there.
QStringList SampleHeaders() {
    return {RunTexts::tr("№"), RunTexts::tr("q"), RunTexts::tr("f1 (1)"), RunTexts::tr("f2 (x)"),
            RunTexts::tr("f3 (x*x)")};
}

QString UnitCellText() {
    return QStringLiteral("1");
}

// SummaryHeaders takes X* from here by its index 3, so the order can't change without it.
std::array<QString, 4> CoefficientNames() {
    return {RunTexts::tr("Q0"), RunTexts::tr("Q1"), RunTexts::tr("Q2"), RunTexts::tr("X*")};
}

QString DeterminantVerdict(bool good) {
    return good ? RunTexts::tr("это хорошо") : RunTexts::tr("это плохо");
}

// The line breaks stay outside tr(), which leaves translators only the caption. Both arguments are
// finished texts and go in unchanged.
QString DeterminantBoxText(const QString& determinant, const QString& verdict) {
    return RunTexts::tr("DETERM Matr_M:") + u'\n' + determinant + u'\n' + verdict;
}

QString CheckProductMessage() {
    return RunTexts::tr("См. результат Matr_M*Obrat_M");
}

// A stop by the user is tested first and hides the ending: RunEndingText("", true) says the run
// was stopped, not that it reached the time limit. An empty ending without a stop means the time
// limit; other text is taken as an error message.
QString RunEndingText(const QString& ending, bool stopped) {
    if (stopped) {
        return RunTexts::tr("Прогон остановлен.");
    }
    if (ending.isEmpty()) {
        return RunTexts::tr("Прогон дошёл до предела времени.");
    }
    return RunTexts::tr("Прогон прерван ошибкой:") + u' ' + ErrorBoxText(ending);
}

QString RunTitle() {
    return RunTexts::tr("Прогон поиска экстремума");
}

QString PerturbationRunTitle() {
    return RunTexts::tr("Прогон поиска экстремума поисковым сигналом");
}

// Mathematical symbols, therefore not translated. The estimate x̂ stands right after the input x,
// and the true top comes last.
QStringList PerturbationHeaders() {
    return {QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("x̂"),    QStringLiteral("q"),
            QStringLiteral("η"), QStringLiteral("ξ"), QStringLiteral("x_opt")};
}

QString PerturbationNotHereText() {
    // The compiler joins the pieces into one literal, and that whole text is the catalogue key:
    // even a space moved at a seam makes it a different key. The text also quotes the button and
    // the menu item by name, so it has to follow their captions.
    return RunTexts::tr(
        "Метод поиска поисковым сигналом в этом окне не запускается: кнопка ПУСК ведёт поиск по "
        "параболе. Выберите метод «по параболе» в настройках или откройте пункт «Сравнение "
        "методов» в меню окна: там метод поискового сигнала идёт рядом с методом параболы, на "
        "том же объекте.");
}

QString ComparisonTitle() {
    return RunTexts::tr("Сравнение методов поиска экстремума");
}

QStringList ComparisonFigureLabels() {
    return {RunTexts::tr("Отсчётов"),
            RunTexts::tr("Время установления"),
            RunTexts::tr("СКО ошибки слежения (вторая половина)"),
            RunTexts::tr("Потери на поиск"),
            RunTexts::tr("Участок времени"),
            RunTexts::tr("Вход удержан с t")};
}

// One missing end makes the whole span a dash; a half-open span is not shown. Both ends go through
// the same format, so they share its decimal sign.
QString SpanText(const std::optional<double>& from, const std::optional<double>& to,
                 const NumberFormat& format) {
    if (!from || !to) {
        return QStringLiteral("—");
    }
    return NumberToText(*from, format) + QStringLiteral(" … ") + NumberToText(*to, format);
}

QString TheoryTitle() {
    return RunTexts::tr("Усреднение: предсказание и прогон");
}

// Predicted first, measured second.
QStringList TheoryColumnTitles() {
    return {RunTexts::tr("предсказано"), RunTexts::tr("по прогону")};
}

// The first five rows have only a predicted figure in PerturbationTheory; the last two, λ and the
// lag behind the drift, can have a measured one too.
QStringList TheoryRowLabels() {
    return {RunTexts::tr("|G| инерционного звена на частоте ω"),
            RunTexts::tr("arg G, рад"),
            RunTexts::tr("|H| ФВЧ на частоте ω"),
            RunTexts::tr("arg H, рад"),
            RunTexts::tr("Ошибка фазы θ = φ + arg G + arg H, рад"),
            RunTexts::tr("Скорость сходимости λ"),
            RunTexts::tr("Запаздывание за дрейфом −v/λ")};
}

QString DocumentTitle() {
    return RunTexts::tr("Поиск экстремума: отчёт о прогоне");
}

// The options are joined by spaces into one text before arg() puts it in, so a place marker inside
// an option is not filled in again. A translation must keep %1.
QString SettingsLine(const QStringList& options) {
    return RunTexts::tr("Настройки: %1").arg(options.join(u' '));
}

// Yes and no are looked up on their own. The word for yes has the same source text and context as
// ChangedSettingMark(), so one catalogue entry serves both.
QString MessagesLine(bool messages) {
    return RunTexts::tr("Сообщения: %1").arg(messages ? RunTexts::tr("да") : RunTexts::tr("нет"));
}

QString SettingsTitle() {
    return RunTexts::tr("Настройки");
}

QString SettingNameTitle() {
    return RunTexts::tr("Параметр");
}

QString SettingValueTitle() {
    return RunTexts::tr("Значение");
}

QString DateTitle() {
    return RunTexts::tr("Дата:");
}

QString EndingTitle() {
    return RunTexts::tr("Окончание прогона");
}

QString PassTitle(int pass) {
    return RunTexts::tr("Проход %1").arg(pass);
}

QString SamplesTitle() {
    return RunTexts::tr("Исходные значения");
}

// The name stays in Latin letters in every language, as it does inside the translated texts that
// mention it.
QString MatrMTitle() {
    return QStringLiteral("Matr_M");
}

QString ObratMTitle() {
    return QStringLiteral("Obrat_M");
}

QString DeterminantTitle() {
    return RunTexts::tr("Определитель Matr_M:");
}

QString CheckTitle() {
    return RunTexts::tr("Результат перемножения матриц");
}

QString MessageTitle() {
    return RunTexts::tr("Сообщение:");
}

QString ErrorTitle() {
    return RunTexts::tr("Ошибка:");
}

QString ChartsTitle() {
    return RunTexts::tr("Графики");
}

QString DeterminantForReportNote() {
    return RunTexts::tr("вычислен для отчёта, в прогоне окно не показывалось");
}

QString ProgramName() {
    return RunTexts::tr("Поиск экстремума");
}

QString ProgramLabel() {
    return RunTexts::tr("Программа:");
}

QString VersionLabel() {
    return RunTexts::tr("Версия:");
}

QString SettingChangedTitle() {
    return RunTexts::tr("Изменено");
}

QString ChangedSettingMark() {
    return RunTexts::tr("да");
}

// The catalogue carries the locale name like any other text, so a translation chooses the language
// of the date along with its own words. With no translation it stays "ru_RU", in keeping with the
// Russian texts.
QString ReportLocaleName() {
    //: The locale whose month and day names the report's date uses.
    return RunTexts::tr("ru_RU");
}

// Both numbers go in by one arg() call, which fills the markers in a single pass. A translation
// may put %2 before %1.
QString PageFooter(const QString& page, const QString& pages) {
    return RunTexts::tr("стр. %1 из %2").arg(page, pages);
}

QString StatsTitle() {
    return RunTexts::tr("Статистика");
}

QString RSquaredName() {
    return QStringLiteral("R²");
}

QString RSquaredLabel() {
    return RunTexts::tr("Коэффициент детерминации R²");
}

QString SigmaLabel() {
    return RunTexts::tr("Стандартное отклонение остатков σ");
}

QString RssLabel() {
    return RunTexts::tr("Остаточная сумма квадратов");
}

// The name is inserted as it comes, without a lookup, so the caller passes it in the form to be
// shown.
QString StandardErrorLabel(const QString& name) {
    return RunTexts::tr("Стандартная ошибка %1").arg(name);
}

QString ConditionLabel() {
    return RunTexts::tr("Число обусловленности");
}

QString UndefinedText() {
    return RunTexts::tr("не определено");
}

QString ReliabilityLabel() {
    return RunTexts::tr("Надёжность");
}

QString TrackingErrorLabel() {
    return RunTexts::tr("Ошибка слежения x* − x_opt");
}

// The full reason, as a sentence; ReliableMark(false) is the short form for a table cell.
QString UnreliableText() {
    return RunTexts::tr("ненадёжно: X* обращения по Жордану не подтверждён устойчивым решением");
}

QString JordanXStarLabel() {
    return RunTexts::tr("X* обращения по Жордану");
}

QString QrXStarLabel() {
    return RunTexts::tr("X* устойчивого решения (QR)");
}

QString SummaryTitle() {
    return RunTexts::tr("Сводка прогона");
}

// Seven columns. X*, R², the condition number and the reliability come from the functions that
// name them elsewhere, so a changed wording reaches the table as well. The tracking error has a
// shorter text here than in TrackingErrorLabel().
QStringList SummaryHeaders() {
    return {RunTexts::tr("Проход"),     CoefficientNames()[3], RunTexts::tr("± ст. ошибка"),
            RunTexts::tr("x* − x_opt"), RSquaredName(),        ConditionLabel(),
            ReliabilityLabel()};
}

QString ReliableMark(bool reliable) {
    return reliable ? RunTexts::tr("надёжно") : RunTexts::tr("ненадёжно");
}

QString SummaryPlotCaption() {
    return RunTexts::tr("X* по проходам и истинный экстремум x_opt");
}

QString PassAxisTitle() {
    return RunTexts::tr("проход");
}

QString TrueOptimumName() {
    return RunTexts::tr("x_opt в конце прохода");
}

QString StudentLabel() {
    return RunTexts::tr("Студент:");
}

QString GroupLabel() {
    return RunTexts::tr("Группа:");
}

QString VariantLabel() {
    return RunTexts::tr("Вариант:");
}

namespace {

// The captions of the settings changed after the variant, or empty.
QString ChangedAfterVariantText(const RunSettings& settings) {
    // Captions keep the order in which ChangedAfterVariant gives the rows. For two changed
    // settings the result is the translated word for "changed", then both captions with a comma
    // between them.
    QStringList captions;
    for (const SettingRow* row : ChangedAfterVariant(settings)) {
        captions << SettingCaption(*row);
    }
    // An empty result tells VariantText and VariantTitle to leave out the comma as well; without
    // this return they would end in the word with no captions after it.
    if (captions.isEmpty()) {
        return {};
    }
    return RunTexts::tr("изменено: %1").arg(captions.join(QStringLiteral(", ")));
}

}  // namespace

// The bare number, made to stand beside a label: variant 7 with nothing changed gives "7".
QString VariantText(const RunSettings& settings) {
    const QString changed = ChangedAfterVariantText(settings);
    const QString number = QString::number(settings.variant);
    // Number and captions go in together, so a percent sign in a caption is not read as a marker,
    // as it could be with two arg() calls in a row.
    return changed.isEmpty() ? number : QStringLiteral("%1, %2").arg(number, changed);
}

// Unlike VariantText, it brings the word for "variant" with it, because a window title has no
// label beside it. The list of changes is the same in both.
QString VariantTitle(const RunSettings& settings) {
    const QString variant = RunTexts::tr("вариант %1").arg(settings.variant);
    const QString changed = ChangedAfterVariantText(settings);
    return changed.isEmpty() ? variant : QStringLiteral("%1, %2").arg(variant, changed);
}

QString ConclusionsTitle() {
    return RunTexts::tr("Выводы");
}
