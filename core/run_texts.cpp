#include "core/run_texts.h"

#include <QCoreApplication>

#include "core/errors.h"

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("RunTexts", text);
}

}  // namespace

QStringList SampleHeaders() {
    return {Tr("№"), Tr("q"), Tr("f1 (1)"), Tr("f2 (x)"), Tr("f3 (x*x)")};
}

QString UnitCellText() {
    return QStringLiteral("1");
}

std::array<QString, 4> CoefficientNames() {
    return {Tr("Q0"), Tr("Q1"), Tr("Q2"), Tr("X*")};
}

QString DeterminantVerdict(bool good) {
    return good ? Tr("это хорошо") : Tr("это плохо");
}

QString DeterminantBoxText(const QString& determinant, const QString& verdict) {
    return Tr("DETERM Matr_M:") + u'\n' + determinant + u'\n' + verdict;
}

QString CheckProductMessage() {
    return Tr("См. результат Matr_M*Obrat_M");
}

QString RunEndingText(const QString& ending) {
    if (ending.isEmpty()) {
        return Tr("Прогон дошёл до предела времени.");
    }
    return Tr("Прогон прерван ошибкой:") + u' ' + ErrorBoxText(ending);
}

QString RunTitle() {
    return Tr("Прогон поиска экстремума");
}

QString DocumentTitle() {
    return Tr("Поиск экстремума: отчёт о прогоне");
}

QString SettingsLine(const QStringList& options) {
    return Tr("Настройки: %1").arg(options.join(u' '));
}

QString MessagesLine(bool messages) {
    return Tr("Сообщения: %1").arg(messages ? Tr("да") : Tr("нет"));
}

QString SettingsTitle() {
    return Tr("Настройки");
}

QString SettingNameTitle() {
    return Tr("Параметр");
}

QString SettingValueTitle() {
    return Tr("Значение");
}

QString DateTitle() {
    return Tr("Дата:");
}

QString EndingTitle() {
    return Tr("Окончание прогона");
}

QString PassTitle(int pass) {
    return Tr("Проход %1").arg(pass);
}

QString SamplesTitle() {
    return Tr("Исходные значения");
}

QString MatrMTitle() {
    return QStringLiteral("Matr_M");
}

QString ObratMTitle() {
    return QStringLiteral("Obrat_M");
}

QString DeterminantTitle() {
    return Tr("Определитель Matr_M:");
}

QString CheckTitle() {
    return Tr("Результат перемножения матриц");
}

QString MessageTitle() {
    return Tr("Сообщение:");
}

QString ErrorTitle() {
    return Tr("Ошибка:");
}

QString ChartsTitle() {
    return Tr("Графики");
}

QString DeterminantForReportNote() {
    return Tr("вычислен для отчёта, в прогоне окно не показывалось");
}

QString ProgramName() {
    return Tr("Поиск экстремума");
}

QString ProgramLabel() {
    return Tr("Программа:");
}

QString VersionLabel() {
    return Tr("Версия:");
}

QString ChangedSettingMark() {
    return Tr("изменено");
}

QString PageFooter(const QString& page, const QString& pages) {
    return Tr("стр. %1 из %2").arg(page, pages);
}

QString StatsTitle() {
    return Tr("Статистика");
}

QString RSquaredName() {
    return QStringLiteral("R²");
}

QString RSquaredLabel() {
    return Tr("Коэффициент детерминации R²");
}

QString SigmaLabel() {
    return Tr("Стандартное отклонение остатков σ");
}

QString RssLabel() {
    return Tr("Остаточная сумма квадратов");
}

QString StandardErrorLabel(const QString& name) {
    return Tr("Стандартная ошибка %1").arg(name);
}

QString ConditionLabel() {
    return Tr("Число обусловленности");
}

QString UndefinedText() {
    return Tr("не определено");
}
