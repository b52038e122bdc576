#include "report/text_report.h"

#include <algorithm>

#include "core/fit/pass_texts.h"
#include "core/run_texts.h"
#include "core/settings.h"

namespace {

// One indented line of cells, each padded to `width`, without trailing spaces.
QString CellLine(const std::array<QString, 3>& cells, int width) {
    QString line = QStringLiteral("  ");
    for (const QString& cell : cells) {
        line += cell.leftJustified(width);
    }
    while (line.endsWith(u' ')) {
        line.chop(1);
    }
    return line + u'\n';
}

QString RowsText(const TextRows& rows, int width) {
    QString out;
    for (const auto& row : rows) {
        out += CellLine(row, width);
    }
    return out;
}

// A line of the sample table: its columns padded to their widths, the last not.
QString SampleLine(const QStringList& cells) {
    QString line = QStringLiteral("  ");
    for (int c = 0; c < cells.size(); ++c) {
        const int width = kSampleColumnWidths[static_cast<size_t>(c)];
        line += width > 0 ? cells[c].leftJustified(width) : cells[c];
    }
    return line + u'\n';
}

QString FitText(const ReportedFit& fit, const NumberFormat& format) {
    QString out;
    if (fit.matrM) {
        out += MatrMTitle() + QStringLiteral(":\n") + RowsText(MatrixRows(*fit.matrM, format), 24);
    }
    if (fit.obratM) {
        out +=
            ObratMTitle() + QStringLiteral(":\n") + RowsText(MatrixRows(*fit.obratM, format), 24);
    }
    if (fit.determinant) {
        const ReportedDeterminant& det = *fit.determinant;
        out += DeterminantTitle() + u' ' +
               (det.error.isEmpty() ? det.text + QStringLiteral(" (") + det.verdict + u')'
                                    : det.error) +
               u'\n';
    }
    if (fit.check) {
        out += CheckTitle() + QStringLiteral(":\n") + RowsText(*fit.check, 14);
    }
    if (fit.edits) {
        const std::array<QString, 4> names = CoefficientNames();
        for (size_t i = 0; i < names.size(); ++i) {
            out += names[i] + QStringLiteral(" = ") + (*fit.edits)[i] + u'\n';
        }
        if (fit.stats) {
            out += StatsTitle() + QStringLiteral(":\n");
            for (const auto& [label, value] : StatsRows(*fit.stats, format, StatPrecision::Exact)) {
                out += QStringLiteral("  ") + label.leftJustified(36) + value + u'\n';
            }
            out += QStringLiteral("  ") +
                   ValueWithError(names[3], (*fit.edits)[3], fit.stats->xStarSe, format,
                                  StatPrecision::Exact) +
                   u'\n';
        }
    }
    return out;
}

// A value as a shell takes it back: as it stands when it holds nothing the
// shell reads specially, else in single quotes ("Иванов И. И." -> 'Иванов И. И.').
QString ShellValue(const QString& value) {
    const bool plain = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
        return c.isLetterOrNumber() || QStringLiteral(".,_+-:/=@%").contains(c);
    });
    if (plain) {
        return value;
    }
    QString quoted = value;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// The heading of a pass and of its sample table.
QString PassHeading(int pass) {
    return u'\n' + PassTitle(pass) + u'\n' + SampleLine(SampleHeaders());
}

}  // namespace

TextReportSink::TextReportSink(const RunSettings& settings, const NumberFormat& format,
                               ReportWriter write)
    : write_(std::move(write)), format_(format) {
    QStringList options;
    for (const auto& [name, value] : DescribeSettings(settings)) {
        options << QStringLiteral("--%1 %2").arg(name, ShellValue(value));
    }
    QString head = RunTitle() + u'\n';
    if (IsLabWork(settings)) {
        // Who ran it, and the task, as the printed protocol's head says it.
        const auto line = [](const QString& label, const QString& text) {
            return QStringLiteral("%1 %2\n").arg(label,
                                                 text.isEmpty() ? QStringLiteral("—") : text);
        };
        head += line(StudentLabel(), settings.student) + line(GroupLabel(), settings.group) +
                line(VariantLabel(), settings.variant != 0 ? VariantText(settings) : QString());
    }
    Write(head + SettingsLine(options) + u'\n' + MessagesLine(settings.messages) + u'\n');
}

void TextReportSink::Write(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    write_(bytes);
}

void TextReportSink::SampleTaken(const Sample& s) {
    QString out;
    if (s.row == 1) {
        out += PassHeading(s.pass);
    }
    out += SampleLine(SampleRowTexts(s));
    Write(out);
}

void TextReportSink::PassFitted(int /*pass*/, const PassFit& fit) {
    Write(FitText(ReportFit(fit, format_), format_));
}

void TextReportSink::ShowMessage(const QString& text) {
    QString indented = text;
    indented.replace(u'\n', QStringLiteral("\n  | "));
    Write(MessageTitle() + QStringLiteral("\n  | ") + indented + u'\n');
}

void TextReportSink::RunEnded(const RunRecord& record) {
    QString out;
    // A pass that started and ended in its first sample (the plant's step
    // raised) has no sample to bring its heading: it is shown all the same, as
    // every report shows it.
    if (!record.passes.empty() && record.passes.back().samples.empty()) {
        out += PassHeading(static_cast<int>(record.passes.size()));
    }
    // A fit that stopped before x* was not handed on as fitted; what it did
    // compute belongs to the report all the same.
    if (!record.passes.empty() && record.passes.back().fitted && !record.passes.back().fit.model) {
        out += FitText(ReportFit(record.passes.back().fit, format_), format_);
    }
    Write(out + u'\n' + RunEndingText(record.ending, record.stopped) + u'\n');
}
