// A class's protocols checked in one go: one row per file (who handed it in,
// the variant, and whether it is confirmed or the first difference), marked
// against the class list when there is one (a variant that is not the
// student's, a student without a protocol, the same data under two names),
// as lines of text, CSV, or a printed sheet.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

#include "report/protocol_check.h"
#include "report/report_document.h"
#include "report/report_writer.h"

struct RosterEntry {
    QString student;
    QString group;
    int variant = 0;
};

struct Roster {
    std::vector<RosterEntry> entries;
    QString error;  // why the file is no class list: the line and what is wrong in it
};

// A class list: CSV (comma or semicolon, RFC 4180 quotes) with the student,
// the group and the variant on each line; a first line whose variant is no
// number is a header. A line without three fields, a variant out of range or a
// student named twice refuses the whole list.
Roster ReadRoster(const QByteArray& csv);

struct ClassRow {
    QString file;  // as the command line named it; empty for a student without a protocol
    ProtocolCheck check;
    QString roster;  // what the class list says of it; empty when all is well
};

struct ClassSheet {
    QList<ClassRow> rows;
    bool roster = false;  // checked against a class list
};

// Marks the rows against `roster` and adds a row for each student without a protocol.
void MarkAgainstRoster(ClassSheet& sheet, const Roster& roster);

// Whether every file is confirmed and the class list marks nothing.
bool AllConfirmed(const ClassSheet& sheet);

// One row as a line: "a.html: Иванов И. И., ИУ5-31, вариант 7: подтверждён (страница и данные)".
QString ClassSheetLine(const ClassRow& row);

// The last line: how many files, confirmed, not confirmed, refused, marked.
QString ClassSheetSummary(const ClassSheet& sheet);

void WriteClassSheetText(const ClassSheet& sheet, const ReportWriter& write);
void WriteClassSheetCsv(const ClassSheet& sheet, const ReportWriter& write);
ReportDocument ClassSheetDocument(const ClassSheet& sheet, const ReportHeader& header);
