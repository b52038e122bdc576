/*
 * Turns what a pass's fit left behind into texts and optional parts that a window or report can
 * lay out. ReportFit reads the state of the fit to decide which parts exist, so a fit that stopped
 * halfway still yields what it reached. Statistics go through StatText, which picks the exact or
 * the four-digit form by precision; StatsRows and EditTooltips build their lines on it, so an
 * undefined statistic reads the same in both. No results are kept between calls, and the number
 * format comes in with each one.
 */
#include "core/fit/pass_texts.h"

#include <cmath>
#include <cstdlib>

#include "core/errors.h"
#include "core/fit/search_run.h"
#include "core/run_texts.h"

namespace {

// Neither a normal matrix (its element (1, 1) counts the rows) nor an inverse is
// all zeros, so an all-zero matrix is one that the fit did not get to.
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
            // The check texts are stored column first, so row 0, column 2 takes check[2][0].
            rows[r][c] = check[c][r];
        }
    }
    return rows;
}

ReportedFit ReportFit(const PassFit& fit, const NumberFormat& format) {
    ReportedFit shown;
    if (Computed(fit.Matr_M)) {
        shown.matrM = fit.Matr_M;
        // Emplaced before anything is worked out, so that a fault below still leaves an entry to
        // carry its error text.
        ReportedDeterminant& det = shown.determinant.emplace();
        if (fit.determinant) {
            det.text = fit.determinant->text;
            det.verdict = fit.determinant->verdict;
            det.shownInBox = true;
        } else {
            try {
                // Held in a local first: if this raises, text and verdict are both still empty
                // when the error is stored.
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
            // One written cell is enough to show the whole table, the others staying empty texts;
            // with none written, check stays unset.
            if (!cell.isEmpty()) {
                shown.check = CheckRows(fit.check);
            }
        }
    }
    if (fit.model) {
        shown.edits = fit.model->Texts(format);
        shown.stats = fit.stats;
    }
    // Independent of the parts above, so a report can show the matrices together with the error
    // that ended the fit.
    if (fit.error) {
        shown.error = ErrorBoxText(fit.errorMessage);
    }
    return shown;
}

QString StatText(const std::optional<double>& v, const NumberFormat& format) {
    return v ? NumberToText(*v, format) : UndefinedText();
}

namespace {

// An exponent in superscript digits, with a superscript minus: "⁻¹⁴".
QString Superscript(int exponent) {
    // The superscript digits are not contiguous in Unicode, so they are looked up by digit value;
    // each one is a single UTF-16 unit.
    static const char16_t kDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString out = exponent < 0 ? QStringLiteral("⁻") : QString();
    // The sign has been written already; abs keeps a minus, which has no digit value, from
    // indexing the table.
    for (const QChar c : QString::number(std::abs(exponent))) {
        out += QChar(kDigits[c.digitValue()]);
    }
    return out;
}

}  // namespace

QString ReadableStatText(const std::optional<double>& v, const NumberFormat& format) {
    if (!v) {
        return UndefinedText();
    }
    // Without this case zero would come out as "0.000"; negative zero compares equal too and loses
    // its sign.
    if (*v == 0.0) {
        return QStringLiteral("0");
    }
    // "d.ddde±XX", rounded to nearest in C's form whatever the locale: the
    // four digits and the exponent of the rounded value.
    const QString e = QString::number(std::fabs(*v), 'e', 3);
    // 0.00483885 gives "4.839e-03", hence digits "4839" and exponent -3. Reading the exponent
    // after rounding matters at the edges: 9999.6 becomes "1.000e+04" and takes the power form.
    const QString digits = e.left(1) + e.mid(2, 3);
    const int exponent = e.mid(e.indexOf(u'e') + 1).toInt();
    QString out = *v < 0.0 ? QStringLiteral("-") : QString();
    if (exponent >= 0 && exponent <= 3) {
        // The point goes after exponent + 1 digits: 123.44 has digits "1234" and exponent 2,
        // giving "123.4". At exponent 3 all four digits are whole, so no decimal mark follows.
        out += digits.left(exponent + 1);
        if (exponent < 3) {
            out += format.decimal + digits.mid(exponent + 1);
        }
    } else if (exponent < 0 && exponent >= -4) {
        // Exponent -3 puts two zeros after the decimal mark: "0.00" and "4839" make "0.004839".
        out += u'0' + QString(format.decimal) + QString(-exponent - 1, u'0') + digits;
    } else {
        out += digits.left(1) + format.decimal + digits.mid(1) + QStringLiteral("·10") +
               Superscript(exponent);
    }
    return out;
}

QString StatText(const std::optional<double>& v, const NumberFormat& format,
                 StatPrecision precision) {
    return precision == StatPrecision::Readable ? ReadableStatText(v, format) : StatText(v, format);
}

QString ValueWithError(const QString& name, const QString& value,
                       const std::optional<double>& error, const NumberFormat& format,
                       StatPrecision precision) {
    return name + QStringLiteral(" = ") + value + QStringLiteral(" ± ") +
           StatText(error, format, precision);
}

bool XStarsDiffer(const FitStats& stats, const NumberFormat& format, StatPrecision precision) {
    // Compares the texts, not the numbers, so a difference below the shown precision adds no rows;
    // two undefined values read alike.
    return StatText(stats.jordanXStar, format, precision) !=
           StatText(stats.qrXStar, format, precision);
}

StatRows StatsRows(const FitStats& stats, const NumberFormat& format, StatPrecision precision) {
    const std::array<QString, 4> names = CoefficientNames();
    const auto text = [&](const std::optional<double>& v) {
        return StatText(v, format, precision);
    };
    StatRows rows = {
        {RSquaredLabel(), text(stats.r2)},
        {SigmaLabel(), text(stats.sigma)},
        {RssLabel(), text(stats.rss)},
    };
    // Stops at the three standard errors, leaving out the fourth name, which belongs to x*.
    for (size_t k = 0; k < stats.se.size(); ++k) {
        rows.push_back({StandardErrorLabel(names[k]), text(stats.se[k])});
    }
    rows.push_back({ConditionLabel(), text(stats.condition)});
    if (XStarsDiffer(stats, format, precision)) {
        rows.push_back({JordanXStarLabel(), text(stats.jordanXStar)});
        rows.push_back({QrXStarLabel(), text(stats.qrXStar)});
    }
    rows.push_back({TrackingErrorLabel(), text(stats.trackingError)});
    if (!stats.reliable) {
        rows.push_back({ReliabilityLabel(), UnreliableText()});
    }
    return rows;
}

std::array<QString, 4> EditTooltips(const PassFit& fit, const NumberFormat& format) {
    std::array<QString, 4> tips;
    if (!fit.model || !fit.stats) {
        return tips;
    }
    constexpr StatPrecision kShown = StatPrecision::Readable;
    const std::array<QString, 4> names = CoefficientNames();
    const std::array<QString, 4> values = fit.model->Texts(format);
    for (size_t k = 0; k < 3; ++k) {
        if (!values[k].isEmpty()) {
            tips[k] = ValueWithError(names[k], values[k], fit.stats->se[k], format, kShown);
        }
    }
    // The value comes from the model's exact texts, while the error and the lines below it are
    // rounded to four digits.
    tips[3] = ValueWithError(names[3], values[3], fit.stats->xStarSe, format, kShown) + u'\n' +
              RSquaredName() + QStringLiteral(" = ") + ReadableStatText(fit.stats->r2, format) +
              u'\n' + TrackingErrorLabel() + QStringLiteral(" = ") +
              ReadableStatText(fit.stats->trackingError, format);
    if (!fit.stats->reliable) {
        tips[3] += u'\n' + UnreliableText();
    }
    return tips;
}
