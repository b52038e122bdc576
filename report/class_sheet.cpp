/*
 * Gathers the checked protocols of a class into one sheet and gives it out as text, CSV or a
 * document. ReadRoster parses a class list; MarkAgainstRoster then writes remarks into the sheet's
 * rows and appends a row for each listed student without a protocol. With a roster in use, that
 * marking has to come before the outputs and AllConfirmed, which read the remarks. An appended row
 * has an empty file name, and the functions below tell it from a real file by that. All three
 * outputs take their wording of a result from OutcomeText.
 */
#include "report/class_sheet.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

#include "core/shown_text.h"
#include "core/variant.h"
#include "report/report_bytes.h"

namespace {

// Gives the free functions here a tr() with the context "ClassSheet". The catalogues look texts up
// by that context, so changing it would lose their translations.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ClassSheet)
};

// The fields of one CSV line, split at `separator` outside quotes; a quote
// doubled inside quotes stands for one. None when a quote is left open.
std::optional<QStringList> CsvFields(const QString& line, QChar separator) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // The doubled quote must be tested before the closing one, or the first of the pair
            // would end the quoting. The field "A ""B""" gives A "B": two pairs each leave one
            // quote and the last quote closes.
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            // Trimming comes after the quotes are gone, so spaces at the ends of a quoted field
            // are dropped too.
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted) {
        return std::nullopt;
    }
    // The last field has no separator after it and is added here; a line such as "a;b;" therefore
    // gives three fields, the third empty.
    fields << field.trimmed();
    return fields;
}

QString Who(const QString& student, const QString& group) {
    return group.isEmpty() ? student : student + QStringLiteral(", ") + group;
}

}  // namespace

// Stops at the first bad line and names it, counting from 1 with blank lines included. The entries
// read before it stay in the result, so a caller has to look at error before using them.
Roster ReadRoster(const QByteArray& csv) {
    Roster roster;
    const QString text = QString::fromUtf8(csv.startsWith("\xef\xbb\xbf") ? csv.mid(3) : csv);
    // Bytes that are not valid UTF-8 decode to the replacement character, and a zero byte is
    // typical of UTF-16; either one refuses the whole list.
    if (csv.contains('\0') || text.contains(QChar::ReplacementCharacter)) {
        roster.error = Texts::tr("не текст CSV в UTF-8");
        return roster;
    }
    const QStringList lines = text.split(u'\n');
    // The first line settles the separator for the whole list: "name;group;1" has two semicolons
    // and no comma, so ';' is used. A tie gives the comma.
    const QChar separator = lines.value(0).count(u';') > lines.value(0).count(u',') ? u';' : u',';
    QSet<QString> seen;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(u'\r')) {
            line.chop(1);
        }
        if (line.trimmed().isEmpty()) {
            continue;
        }
        const std::optional<QStringList> fields = CsvFields(line, separator);
        if (!fields || fields->size() != 3) {
            roster.error =
                Texts::tr("строка %1: не три поля (студент, группа, вариант)").arg(i + 1);
            return roster;
        }
        bool number = false;
        const int variant = fields->at(2).toInt(&number);
        // Only the first line that is not blank may lack a number. The empty string put into seen
        // makes the set non-empty, so a second such line is refused; it cannot clash with a
        // student's key, which always contains a line break.
        if (!number && roster.entries.empty() && seen.isEmpty()) {
            seen.insert(QString());  // the header line, once
            continue;
        }
        if (!number || variant < 1 || variant > kMaxVariant) {
            roster.error = Texts::tr("строка %1: вариант — целое число от 1 до %2, а не «%3»")
                               .arg(i + 1)
                               .arg(kMaxVariant)
                               .arg(ShownText(fields->at(2)));
            return roster;
        }
        if (fields->at(0).isEmpty()) {
            roster.error = Texts::tr("строка %1: нет студента").arg(i + 1);
            return roster;
        }
        // The text was split at line breaks, so no field contains one and the joined key is
        // unambiguous. The same name in two groups makes two different students.
        const QString key = fields->at(0) + u'\n' + fields->at(1);
        if (seen.contains(key)) {
            roster.error = Texts::tr("строка %1: студент %2 назван второй раз")
                               .arg(i + 1)
                               .arg(ShownText(Who(fields->at(0), fields->at(1))));
            return roster;
        }
        seen.insert(key);
        roster.entries.push_back({fields->at(0), fields->at(1), variant});
    }
    if (roster.entries.empty()) {
        roster.error = Texts::tr("в списке нет ни одного студента");
    }
    return roster;
}

// Sets each row's remark from its place in the roster and from the data of earlier rows, then adds
// the students who are missing. Rows are appended only after the loop, because append() may move
// the elements that row and original refer to.
void MarkAgainstRoster(ClassSheet& sheet, const Roster& roster) {
    sheet.roster = true;
    std::vector<bool> handedIn(roster.entries.size(), false);
    const auto find = [&](const ProtocolCheck& check) -> int {
        for (size_t i = 0; i < roster.entries.size(); ++i) {
            const RosterEntry& e = roster.entries[i];
            // The roster's fields were trimmed when read, so the protocol's are trimmed to match;
            // letter case still has to agree.
            if (e.student == check.student.trimmed() && e.group == check.group.trimmed()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // The first file of each run's numbers, for the copies after it.
    QHash<QByteArray, qsizetype> firstOfData;
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        ClassRow& row = sheet.rows[r];
        QStringList marks;
        // The name in a refused file is not looked up. Such a file gets no "not in the list"
        // remark and does not count as handed in, so its student is also listed as missing unless
        // another file of theirs was read.
        const bool read = row.check.outcome != ProtocolCheck::Outcome::Refused;
        const int at = read ? find(row.check) : -1;
        if (read && at < 0) {
            marks << Texts::tr("нет в списке");
        }
        if (at >= 0) {
            handedIn[static_cast<size_t>(at)] = true;
            const int variant = roster.entries[static_cast<size_t>(at)].variant;
            if (row.check.variant != variant) {
                marks << Texts::tr("вариант не тот: по списку %1").arg(variant);
            }
        }
        if (!row.check.data.isEmpty()) {
            const auto first = firstOfData.constFind(row.check.data);
            if (first == firstOfData.constEnd()) {
                firstOfData.insert(row.check.data, r);
            } else {
                const ClassRow& original = sheet.rows[*first];
                // A student's own second copy is no cause for a remark; only another name or group
                // over the same data is. Later copies are compared with the first file, not with
                // the one just before them.
                const bool otherName = original.check.student != row.check.student ||
                                       original.check.group != row.check.group;
                if (otherName) {
                    marks << Texts::tr("те же данные, что в %1 (%2)")
                                 .arg(ShownText(original.file),
                                      ShownText(Who(original.check.student, original.check.group)));
                }
            }
        }
        row.roster = marks.join(QStringLiteral("; "));
    }
    for (size_t i = 0; i < roster.entries.size(); ++i) {
        if (handedIn[i]) {
            continue;
        }
        // The file name is left empty on purpose, as the sign of a row without a protocol. The
        // outcome is set to Refused so that the row cannot pass as confirmed.
        ClassRow missing;
        missing.check.student = roster.entries[i].student;
        missing.check.group = roster.entries[i].group;
        missing.check.variant = roster.entries[i].variant;
        missing.check.outcome = ProtocolCheck::Outcome::Refused;
        missing.roster = Texts::tr("нет протокола");
        sheet.rows.append(missing);
    }
}

// A confirmed protocol still fails here when the roster left a remark on it, for example a wrong
// variant. A sheet with no rows gives true.
bool AllConfirmed(const ClassSheet& sheet) {
    return std::all_of(sheet.rows.begin(), sheet.rows.end(), [](const ClassRow& row) {
        return row.check.outcome == ProtocolCheck::Outcome::Confirmed && row.roster.isEmpty();
    });
}

namespace {

QString OutcomeText(const ClassRow& row) {
    // This comes before the switch because a missing student's row is stored as Refused and would
    // otherwise read as a file that could not be checked.
    if (row.file.isEmpty()) {
        return {};
    }
    switch (row.check.outcome) {
        case ProtocolCheck::Outcome::Confirmed:
            return Texts::tr("подтверждён (%1)").arg(row.check.parts);
        case ProtocolCheck::Outcome::Differs:
            return row.check.line;
        case ProtocolCheck::Outcome::Refused:
            break;
    }
    return Texts::tr("не проверен: %1").arg(row.check.line);
}

QString VariantText(int variant) {
    return variant > 0 ? Texts::tr("вариант %1").arg(variant) : Texts::tr("без варианта");
}

}  // namespace

// Joins the parts that are present as "file: student, group, variant: outcome — remarks". A
// missing student has no outcome text, so the remark follows the variant directly.
QString ClassSheetLine(const ClassRow& row) {
    QStringList who;
    if (!row.check.student.isEmpty()) {
        who << ShownText(row.check.student);
    }
    if (!row.check.group.isEmpty()) {
        who << ShownText(row.check.group);
    }
    // A refused file's variant is left out, while a missing student's row, also Refused, shows the
    // variant taken from the roster.
    if (row.check.outcome != ProtocolCheck::Outcome::Refused || row.file.isEmpty()) {
        who << VariantText(row.check.variant);
    }
    QString line = row.file.isEmpty() ? Texts::tr("(нет файла)") : ShownText(row.file);
    if (!who.isEmpty()) {
        line += QStringLiteral(": ") + who.join(QStringLiteral(", "));
    }
    const QString outcome = OutcomeText(row);
    if (!outcome.isEmpty()) {
        line += QStringLiteral(": ") + outcome;
    }
    if (!row.roster.isEmpty()) {
        line += QStringLiteral(" — ") + row.roster;
    }
    return line;
}

QString ClassSheetSummary(const ClassSheet& sheet) {
    int files = 0;
    int confirmed = 0;
    int differs = 0;
    int refused = 0;
    int marked = 0;
    for (const ClassRow& row : sheet.rows) {
        // Counted before the skip below, so missing students add to the marked rows but not to the
        // files. Three files without remarks and one missing student give 3 files and 1 marked.
        marked += row.roster.isEmpty() ? 0 : 1;
        if (row.file.isEmpty()) {
            continue;
        }
        ++files;
        confirmed += row.check.outcome == ProtocolCheck::Outcome::Confirmed ? 1 : 0;
        differs += row.check.outcome == ProtocolCheck::Outcome::Differs ? 1 : 0;
        refused += row.check.outcome == ProtocolCheck::Outcome::Refused ? 1 : 0;
    }
    QString line =
        Texts::tr("Итого: файлов %1, подтверждено %2, не подтверждено %3, не проверено %4")
            .arg(files)
            .arg(confirmed)
            .arg(differs)
            .arg(refused);
    if (sheet.roster) {
        line += Texts::tr(", отмечено по списку %1").arg(marked);
    }
    return line;
}

void WriteClassSheetText(const ClassSheet& sheet, const ReportWriter& write) {
    QString out;
    for (const ClassRow& row : sheet.rows) {
        out += ClassSheetLine(row) + u'\n';
    }
    out += ClassSheetSummary(sheet) + u'\n';
    write(out.toUtf8());
}

// The column names and outcome words are fixed English whatever the language installed, so a
// program can read them; the "said" and "roster" columns hold the translated texts.
void WriteClassSheetCsv(const ClassSheet& sheet, const ReportWriter& write) {
    QByteArray out = "file,student,group,variant,outcome,said";
    out += sheet.roster ? ",roster\r\n" : "\r\n";
    for (const ClassRow& row : sheet.rows) {
        AppendCsvField(out, row.file);
        out += ',';
        AppendCsvField(out, row.check.student);
        out += ',';
        AppendCsvField(out, row.check.group);
        // A variant of 0 or less means none and leaves the field empty, but its commas stay so
        // that the later columns keep their places.
        out += ',' + (row.check.variant > 0 ? QByteArray::number(row.check.variant) : "") + ',';
        // The empty file name has to be tested first: a missing student's outcome is Refused as
        // well and would come out as "refused".
        out += row.file.isEmpty()                                       ? "missing"
               : row.check.outcome == ProtocolCheck::Outcome::Confirmed ? "confirmed"
               : row.check.outcome == ProtocolCheck::Outcome::Differs   ? "differs"
                                                                        : "refused";
        out += ',';
        AppendCsvField(out, OutcomeText(row));
        if (sheet.roster) {
            out += ',';
            AppendCsvField(out, row.roster);
        }
        out += "\r\n";
    }
    write(out);
}

ReportDocument ClassSheetDocument(const ClassSheet& sheet, const ReportHeader& header) {
    DocumentBuilder out;
    const QString title = Texts::tr("Проверка протоколов группы");
    OpenDocument(out, title, header);
    ReportTable table;
    table.header = {Texts::tr("Файл"), Texts::tr("Студент"), Texts::tr("Группа"),
                    Texts::tr("Вариант"), Texts::tr("Итог")};
    table.numeric = {false, false, false, true, false};
    // The roster column is added to the header, the numeric flags and each row's cells under the
    // same condition; the three must keep equal lengths.
    if (sheet.roster) {
        table.header << Texts::tr("По списку");
        table.numeric << false;
    }
    for (const ClassRow& row : sheet.rows) {
        QStringList cells{row.file, row.check.student, row.check.group,
                          row.check.variant > 0 ? QString::number(row.check.variant) : QString(),
                          OutcomeText(row)};
        if (sheet.roster) {
            cells << row.roster;
        }
        table.rows << CellTexts(cells);
        // Marks the rows that need a look: those not confirmed and those with a remark, which
        // takes in every missing student.
        table.marked << (row.check.outcome != ProtocolCheck::Outcome::Confirmed ||
                         !row.roster.isEmpty());
    }
    out.Table(std::move(table));
    out.Paragraph({}, ClassSheetSummary(sheet));
    return out.Done(title);
}
