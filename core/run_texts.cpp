#include "core/run_texts.h"

#include <QCoreApplication>

#include "core/errors.h"
#include "core/search_run.h"

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("RunTexts", text);
}

// Neither a normal matrix (its element (1, 1) counts the rows) nor an inverse
// is all zeros, so an all-zero matrix is one that the fit did not get to.
bool Computed(const Matrix3& m) {
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            if (m(i, j) != 0.0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

QStringList SampleHeaders() {
    return {Tr("№"), Tr("q"), Tr("f1 (1)"), Tr("f2 (x)"), Tr("f3 (x*x)")};
}

QString UnitCellText() {
    return QStringLiteral("1");
}

QStringList SampleRowTexts(const Sample& sample) {
    return {QString::number(sample.row), sample.qText, UnitCellText(), sample.xText, sample.x2Text};
}

TextRows MatrixRows(const Matrix3& m, const NumberFormat& format) {
    TextRows rows;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            rows[i - 1][j - 1] = NumberToText(m(i, j), format);
        }
    }
    return rows;
}

TextRows CheckRows(const CheckTexts& check) {
    TextRows rows;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            rows[r][c] = check[c][r];
        }
    }
    return rows;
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

ReportedFit ReportFit(const PassFit& fit, const NumberFormat& format) {
    ReportedFit shown;
    if (Computed(fit.Matr_M)) {
        shown.matrM = fit.Matr_M;
        ReportedDeterminant& det = shown.determinant.emplace();
        if (fit.determinant) {
            det.text = fit.determinant->text;
            det.verdict = fit.determinant->verdict;
            det.shownInBox = true;
        } else {
            try {
                const DeterminantReport worked = ReportDeterminant(fit.Matr_M, format);
                det.text = worked.text;
                det.verdict = worked.verdict;
            } catch (const Exception& e) {
                det.error = ErrorBoxText(e.Message());
            }
        }
    }
    if (Computed(fit.Obrat_M)) {
        shown.obratM = fit.Obrat_M;
    }
    for (const auto& column : fit.check) {
        for (const QString& cell : column) {
            if (!cell.isEmpty()) {
                shown.check = CheckRows(fit.check);
            }
        }
    }
    if (fit.model) {
        shown.edits = fit.model->Texts(format);
    }
    if (fit.error) {
        shown.error = ErrorBoxText(fit.errorMessage);
    }
    return shown;
}
