// How the report documents (report/report_document.h) are put together: a
// builder that appends blocks in order, the dash of a cell without a text, and
// the first page's lines that every printed report opens with.
//
//   DocumentBuilder out;
//   OpenDocument(out, DocumentTitle(), header);  // title, program, version, date
//   out.Table(SettingsReportTable(settings, format));
//   ReportDocument doc = out.Done(DocumentTitle());
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <utility>

#include "report/report_document.h"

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
    void Picture(int index, const QString& caption) {
        ReportBlock& b = Add(ReportBlock::Kind::Picture);
        b.picture = index;
        b.text = caption;
    }
    ReportDocument Done(const QString& title) { return {title, std::move(blocks_)}; }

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
