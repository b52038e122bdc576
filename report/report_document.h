// The printed report of a run as one document, for every writer of it (the
// HTML page here, the PDF of the window module): an ordered list of blocks,
// each a heading, a paragraph, a table or a chart's picture. The texts are the
// run's own, as the window shows them, under the run's number format; a table
// cell without a text already reads "—".
//
//   ReportDocument doc = RunReportDocument(record, {QDateTime::currentDateTime(), "1.0.0"},
//                                          pictures);
//   doc.blocks[0]   -> heading 1 "Поиск экстремума: отчёт о прогоне"
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/fit/search_run.h"

// A chart's picture, already encoded, with its caption, e.g. "q(x)". The
// plot of the run's summary stands with the summary table; every other
// picture goes to the charts at the report's end.
struct ReportPicture {
    QString caption;
    QByteArray png;
    int width = 0;
    int height = 0;
    bool summary = false;
};

struct ReportTable {
    QStringList header;       // the header row; empty for a table without one
    QList<QStringList> rows;  // every row has a cell for each column
    QList<bool> numeric;      // per column: numbers, set right-aligned and never broken
    QList<bool> marked;       // per row: one that stands out (an unreliable fit); may be short

    qsizetype Columns() const { return numeric.size(); }
    bool Marked(qsizetype row) const { return marked.value(row, false); }
};

struct ReportBlock {
    // Lines: empty ruled lines to write on by hand.
    enum class Kind { Heading, Paragraph, Table, Picture, Lines };
    Kind kind = Kind::Paragraph;
    int level = 1;  // of a heading: 1 the title, 2 a section, 3 a part of one
    QString label;  // a paragraph's lead, set in bold
    QString text;   // a heading's or paragraph's text, a picture's caption
    QString note;   // a paragraph's closing remark, set in italics
    ReportTable table;
    int picture = -1;  // the index of a picture among the report's pictures
    int lines = 0;     // how many ruled lines a Lines block has
};

// What the first page says besides the run: when, and by which version.
struct ReportHeader {
    QDateTime when;
    QString version;  // the program's version, e.g. "1.0.0"; no line when empty
};

struct ReportDocument {
    QString title;
    QList<ReportBlock> blocks;
    // The run's JSON that a protocol carries for its check (RunProtocolDocument());
    // empty for a report that is no protocol.
    QByteArray data;
};

// How the documents are put together, for every report's own document: a
// builder that appends blocks in order, the dash of a cell without a text, and
// the first page's lines that every printed report opens with.
//
//   DocumentBuilder out;
//   OpenDocument(out, DocumentTitle(), header);  // title, program, version, date
//   out.Table(SettingsReportTable(settings, format));
//   ReportDocument doc = out.Done(DocumentTitle());

// What a cell shows when it has no text.
QString DashCell();

// The texts as cells, an empty one as a dash.
QStringList CellTexts(const QStringList& texts);

template <std::size_t N>
QStringList CellTexts(const std::array<QString, N>& texts) {
    return CellTexts(QStringList(texts.begin(), texts.end()));
}

class DocumentBuilder {
  public:
    void Heading(int level, const QString& text) {
        ReportBlock& b = Add(ReportBlock::Kind::Heading);
        b.level = level;
        b.text = text;
    }
    void Paragraph(const QString& label, const QString& text, const QString& note = {}) {
        ReportBlock& b = Add(ReportBlock::Kind::Paragraph);
        b.label = label;
        b.text = text;
        b.note = note;
    }
    void Table(ReportTable table) { Add(ReportBlock::Kind::Table).table = std::move(table); }
    void Lines(int count) { Add(ReportBlock::Kind::Lines).lines = count; }
    void Picture(int index, const QString& caption) {
        ReportBlock& b = Add(ReportBlock::Kind::Picture);
        b.picture = index;
        b.text = caption;
    }
    ReportDocument Done(const QString& title) { return {title, std::move(blocks_), {}}; }

  private:
    ReportBlock& Add(ReportBlock::Kind kind) {
        blocks_.append(ReportBlock{});
        blocks_.last().kind = kind;
        return blocks_.last();
    }
    QList<ReportBlock> blocks_;
};

// The title as heading 1, then the program, its version (when given) and the date.
void OpenDocument(DocumentBuilder& out, const QString& title, const ReportHeader& header);

// Every setting by its caption, its value in the report's number format, and a
// third column "Изменено" marking those that are not their defaults; with the
// defaults, no third column.
// The rows listed are those a report of a run of `settings.method` lists
// (ReportedSettingRows()), or `rows` in the second form.
ReportTable SettingsReportTable(const RunSettings& settings, const NumberFormat& format);
ReportTable SettingsReportTable(const RunSettings& settings, const NumberFormat& format,
                                const std::vector<const SettingRow*>& rows);

// The report of `run`: the program, its version, the date, for a lab work's
// run (a variant, a student or a group set) the student, the group and the
// variant with the settings changed after it, and the settings (the changed
// ones marked); the summary, a table of every pass (X* with its
// standard error, the tracking error, R², the condition number and whether
// the fit is reliable, an unreliable one's row marked) with the summary's
// plot beneath; how the run ended; every pass with its samples and what its
// fit computed; the charts in order; and for a lab work's run the empty
// section "Выводы" with kConclusionLines ruled lines (RunProtocolDocument() in
// report/protocol_check.h adds its check code and data). Numbers are the run's
// texts, the statistics to four significant digits (ReadableStatText).
inline constexpr int kConclusionLines = 10;

ReportDocument RunReportDocument(const RunRecord& run, const ReportHeader& header,
                                 const QList<ReportPicture>& pictures);

// The head of every lab work's protocol, whatever its method: the student, the
// group, and the variant with the settings changed after it, a dash for none.
void ProtocolHead(DocumentBuilder& out, const RunSettings& settings);
