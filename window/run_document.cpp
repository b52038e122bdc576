/*
 * Lays a report's blocks out on A4 pages and paints them as a PDF, and packs images as PNG
 * pictures for the report. WriteReportPdf decodes the pictures, has PdfLayout turn the blocks into
 * a list of Ops for each page, and then paints page by page. Placing everything before painting
 * lets each footer name the total number of pages. Layout and painting share the device units of
 * kResolution and the order of the picture list, into which an image's Op holds an index.
 */
#include "window/run_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <numeric>

#include "core/run_texts.h"
#include "report/pdf_text.h"
#include "widgets/chart.h"
#include "window/summary_plot.h"

namespace {

// Device units per inch: ten to the point, fine enough that rounding never shows.
constexpr int kResolution = 720;

// One point is 720 / 72 = 10 units, so Pt(3) is 30.
double Pt(double points) {
    return points * kResolution / 72.0;
}

// Mm(18) is 18 * 720 / 25.4, about 510 units.
double Mm(double millimetres) {
    return millimetres * kResolution / 25.4;
}

// Liberation Sans: the metrics of the window's Arial, and every digit of one width.
QFont Font(double points, bool bold = false, bool italic = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Where the family is not installed, the hint asks Qt for another sans serif.
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    // Without hinting the glyph widths follow the size closely, so that text measured by the
    // layout takes the same room when painted.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A row that stands out (an unreliable fit): bold dark red on light red, as the HTML page has it.
const QColor kMarkedText(0x99, 0x00, 0x00);
const QColor kMarkedFill(0xfb, 0xda, 0xda);

constexpr double kBodyPoints = 10.0;
constexpr double kTablePoints = 9.0;
constexpr double kSmallestTablePoints = 5.0;

// What is painted on a page, in device units.
struct Op {
    enum class Kind { Text, Cell, Image, Rule };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;
    QFont font;
    int flags = 0;
    bool shaded = false;  // a header cell
    bool marked = false;  // a cell or text of a row that stands out
    // Index into the picture list, set for Kind::Image; -1 for the rest.
    int picture = -1;
};

// A word and its font, and a line of them.
struct Word {
    QString text;
    QFont font;
};
struct Line {
    QList<std::pair<double, Word>> words;  // x offset and word
    // The largest line spacing among the words, so that mixed fonts share one line without
    // overlapping the next.
    double height = 0.0;
    double ascent = 0.0;
};

// A table's font and column widths, each column as wide as its widest text.
struct TableFit {
    QFont font;
    QFont bold;
    QList<double> widths;
    double rowHeight = 0.0;
    double Width() const { return std::accumulate(widths.begin(), widths.end(), 0.0); }
};

// Places blocks from top to bottom with one cursor, y_, on the last of pages_. The constructor
// opens the first page, so pages_.last() is valid from the start. An object serves one call of
// Place: a second would go on after the pages of the first.
class PdfLayout {
  public:
    PdfLayout(const QPaintDevice& device, const QRectF& body, const QList<QSize>& pictureSizes)
        : device_(device), body_(body), pictureSizes_(pictureSizes) {
        NewPage();
    }

    QList<QList<Op>> Place(const QList<ReportBlock>& blocks) {
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            const ReportBlock& b = blocks[i];
            switch (b.kind) {
                case ReportBlock::Kind::Heading:
                    // A heading goes to the next page with the start of what follows it.
                    Need(KeepHeight(blocks, i));
                    // KeepHeight counted these same lines and spaces, so after the Need above the
                    // heading stays on the page chosen there.
                    PlaceLines(HeadingLines(b), SpaceBefore(b), Pt(3));
                    break;
                case ReportBlock::Kind::Paragraph:
                    PlaceLines(ParagraphLines(b), SpaceBefore(b), Pt(3));
                    break;
                case ReportBlock::Kind::Table:
                    PlaceTable(b.table);
                    break;
                case ReportBlock::Kind::Picture:
                    PlacePicture(b);
                    break;
                case ReportBlock::Kind::Lines:
                    PlaceRules(b);
                    break;
            }
        }
        return pages_;
    }

  private:
    void NewPage() {
        pages_.append(QList<Op>());
        y_ = body_.top();
    }
    // Comparing doubles exactly works here, because NewPage assigns this very value to y_ and
    // placed content then moves it down.
    bool AtTop() const { return y_ == body_.top(); }
    // Starts a new page unless `height` fits below the cursor; at the top of a
    // page a new page would not help.
    void Need(double height) {
        if (y_ + height > body_.bottom() && !AtTop()) {
            NewPage();
        }
    }
    // Drops the space above a block that starts a page, so that it begins right at the body's
    // edge. Call it after Need, which may just have opened that page.
    void Space(double height) {
        if (!AtTop()) {
            y_ += height;
        }
    }

    // KeepHeight adds up these values while the Place functions spend them, so both must agree.
    // PlaceTable writes the table's 3 points out itself: change the two together.
    static double SpaceBefore(const ReportBlock& b) {
        switch (b.kind) {
            case ReportBlock::Kind::Heading:
                return b.level == 1 ? 0.0 : b.level == 2 ? Pt(14) : Pt(8);
            case ReportBlock::Kind::Paragraph:
                return Pt(2);
            case ReportBlock::Kind::Table:
                return Pt(3);
            case ReportBlock::Kind::Picture:
            case ReportBlock::Kind::Lines:
                return Pt(8);
        }
        return 0.0;
    }

    // Measures on the PDF device rather than the screen, so widths and heights come out in the
    // units the pages are painted in.
    QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }

    // Words into lines no wider than the body; a word is never broken.
    QList<Line> Wrap(const QList<Word>& words) const {
        QList<Line> lines;
        Line line;
        double x = 0.0;
        for (const Word& w : words) {
            const QFontMetricsF fm = Metrics(w.font);
            // The first word of a line has no space before it; later ones take a space as wide as
            // their own font has it.
            const double space = line.words.isEmpty() ? 0.0 : fm.horizontalAdvance(u' ');
            const double width = fm.horizontalAdvance(w.text);
            // With a body 5000 wide, x = 4800, a space of 30 and a word of 200 make 5030, so the
            // word opens a new line at 0 and the space is dropped. A word wider than the body gets
            // no break before it on an empty line, and so stands there too wide.
            if (!line.words.isEmpty() && x + space + width > body_.width()) {
                lines.append(line);
                line = Line{};
                x = 0.0;
            } else {
                x += space;
            }
            line.words.append({x, w});
            line.height = std::max(line.height, fm.lineSpacing());
            line.ascent = std::max(line.ascent, fm.ascent());
            x += width;
        }
        if (!line.words.isEmpty()) {
            lines.append(line);
        }
        return lines;
    }

    // Splits at the plain space alone: runs of spaces collapse into one gap, and a no-break space
    // holds its neighbours together as one word.
    static void AddWords(QList<Word>& words, const QString& text, const QFont& font) {
        for (const QString& w : text.split(u' ', Qt::SkipEmptyParts)) {
            words.append({w, font});
        }
    }

    QList<Line> HeadingLines(const ReportBlock& b) const {
        const double size = b.level == 1 ? 16.0 : b.level == 2 ? 13.0 : 10.5;
        QList<Word> words;
        AddWords(words, b.text, Font(size, true));
        return Wrap(words);
    }

    // Label, text and note go into one list of words, so they flow on as a single paragraph with
    // the font changing inside a line.
    QList<Line> ParagraphLines(const ReportBlock& b) const {
        QList<Word> words;
        AddWords(words, b.label, Font(kBodyPoints, true));
        AddWords(words, b.text, Font(kBodyPoints));
        // Without this check a block with no note would end in an empty pair of brackets.
        if (!b.note.isEmpty()) {
            AddWords(words, u'(' + b.note + u')', Font(kBodyPoints, false, true));
        }
        return Wrap(words);
    }

    static double Height(const QList<Line>& lines) {
        double h = 0.0;
        for (const Line& l : lines) {
            h += l.height;
        }
        return h;
    }

    // Lines kept together on one page when they fit on one.
    void PlaceLines(const QList<Line>& lines, double before, double after) {
        // Moves all the lines to a new page if the rest of this one is too short. Lines taller
        // together than a whole page cannot be kept so, and the Need before each line then breaks
        // between them.
        Need(before + Height(lines));
        Space(before);
        for (const Line& l : lines) {
            Need(l.height);
            for (const auto& [x, w] : l.words) {
                Op op;
                op.kind = Op::Kind::Text;
                op.rect = QRectF(body_.left() + x, y_, body_.width() - x, l.height);
                op.text = w.text;
                op.font = w.font;
                op.flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
                pages_.last().append(op);
            }
            y_ += l.height;
        }
        // This may take y_ past the body's bottom; the next Need then sees that nothing fits and
        // opens a page.
        y_ += after;
    }

    // Tries 9 points, then 8.5, 8 and so on down to 5, measuring all cells afresh each time, and
    // takes the first size at which the columns fit the body. At 5 points the table is taken even
    // if it is still too wide, which is what ends the loop.
    TableFit FitTable(const ReportTable& t) const {
        TableFit fit;
        for (double size = kTablePoints;; size -= 0.5) {
            fit.font = Font(size);
            fit.bold = Font(size, true);
            const QFontMetricsF fm = Metrics(fit.font);
            const QFontMetricsF bm = Metrics(fit.bold);
            fit.widths = QList<double>(t.Columns(), 0.0);
            for (qsizetype c = 0; c < t.Columns(); ++c) {
                if (c < t.header.size()) {
                    fit.widths[c] = bm.horizontalAdvance(t.header[c]);
                }
                for (qsizetype r = 0; r < t.rows.size(); ++r) {
                    const QFontMetricsF& m = t.Marked(r) ? bm : fm;  // a marked row is bold
                    // value() gives an empty text for a row shorter than the table, where indexing
                    // would run out of range.
                    fit.widths[c] =
                        std::max(fit.widths[c], m.horizontalAdvance(t.rows[r].value(c)));
                }
                // Row takes the same padding off the cell again, which leaves the widest text just
                // its own width.
                fit.widths[c] += 2 * kPadX;
            }
            // The taller of the two fonts sets every row's height, so a bold row is no higher than
            // its neighbours and heights can be had by multiplying.
            fit.rowHeight = std::max(fm.lineSpacing(), bm.lineSpacing()) + 2 * kPadY;
            if (fit.Width() <= body_.width() || size <= kSmallestTablePoints) {
                return fit;
            }
        }
    }

    // Ten rows under a header make 11 row heights.
    double TableHeight(const ReportTable& t, const TableFit& fit) const {
        return fit.rowHeight * static_cast<double>(t.rows.size() + (t.header.isEmpty() ? 0 : 1));
    }

    // What a heading before the table must find room for: the whole table when
    // it fits on a page, else its header and first row.
    double TableStart(const ReportTable& t) const {
        const TableFit fit = FitTable(t);
        const double whole = TableHeight(t, fit);
        if (whole <= body_.height()) {
            return whole;
        }
        return fit.rowHeight * (t.header.isEmpty() ? 1 : 2);
    }

    // Puts one row at y_ and moves y_ below it; the caller has made room before. Each cell gives
    // two Ops, the box first, since Ops are painted in order and the fill would otherwise cover
    // the text. t.numeric needs an entry for every column.
    void Row(const QStringList& cells, const ReportTable& t, const TableFit& fit, bool header,
             bool marked = false) {
        double x = body_.left();
        for (qsizetype c = 0; c < t.Columns(); ++c) {
            const QRectF cell(x, y_, fit.widths[c], fit.rowHeight);
            Op box;
            box.kind = Op::Kind::Cell;
            box.rect = cell;
            box.shaded = header;
            box.marked = marked;
            pages_.last().append(box);
            Op text;
            text.kind = Op::Kind::Text;
            text.rect = cell.adjusted(kPadX, 0, -kPadX, 0);
            text.text = cells.value(c);
            text.font = header || marked ? fit.bold : fit.font;
            text.marked = marked;
            text.flags = (t.numeric[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                         Qt::TextSingleLine;
            pages_.last().append(text);
            x += fit.widths[c];
        }
        y_ += fit.rowHeight;
    }

    // A table that fits on a page stays whole; a longer one continues on the
    // next page under its header again. A row never splits.
    void PlaceTable(const ReportTable& t) {
        const TableFit fit = FitTable(t);
        const bool header = !t.header.isEmpty();
        const double whole = TableHeight(t, fit);
        const double before = Pt(3);
        // Asks for the same height as TableStart. Were it to ask for more, the table could move on
        // to a new page and leave its heading behind.
        Need(before + (whole <= body_.height() ? whole : fit.rowHeight * (header ? 2 : 1)));
        Space(before);
        if (header) {
            Row(t.header, t, fit, true);
        }
        for (qsizetype r = 0; r < t.rows.size(); ++r) {
            // If a page holds 40 row heights, 100 rows with a header, begun at a page's top, are
            // split into 39, 39 and 22, as the repeated header takes one row height of each page.
            if (y_ + fit.rowHeight > body_.bottom()) {
                NewPage();
                if (header) {
                    Row(t.header, t, fit, true);
                }
            }
            Row(t.rows[r], t, fit, false, t.Marked(r));
        }
        y_ += Pt(6);
    }

    // A chart at one point to the pixel, narrower than the body, with its caption under it.
    QSizeF PictureSize(const ReportBlock& b) const {
        const QSize px = pictureSizes_.value(b.picture);
        // An index outside the list or an image that did not decode ends here, before the division
        // by its width.
        if (px.isEmpty()) {
            return {};
        }
        // A picture of 300 pixels is 3000 units wide. On a body 5000 wide, one of 600 x 300 pixels
        // would need 6000, so it shrinks to 5000 x 2500 and keeps its proportions.
        const double width = std::min(body_.width(), Pt(px.width()));
        return {width, width * px.height() / px.width()};
    }

    QList<Line> CaptionLines(const ReportBlock& b) const {
        QList<Word> words;
        AddWords(words, b.text, Font(9.0, false, true));
        return Wrap(words);
    }

    // Counts what PlacePicture will use up, the picture, the gap and the caption, so that one Need
    // keeps the caption on the picture's page.
    double PictureHeight(const ReportBlock& b) const {
        return PictureSize(b).height() + Pt(3) + Height(CaptionLines(b));
    }

    static constexpr double kRuleSpacing = 8.0 * kResolution / 25.4;  // 8 mm

    // Lines to write on, kept together on one page.
    void PlaceRules(const ReportBlock& b) {
        const double before = SpaceBefore(b);
        Need(before + b.lines * kRuleSpacing);
        Space(before);
        for (int i = 0; i < b.lines; ++i) {
            // The cursor moves first, so that each rule lies at the foot of its 8 mm with the
            // writing room above it; three lines take 24 mm.
            y_ += kRuleSpacing;
            Op rule;
            rule.kind = Op::Kind::Rule;
            rule.rect = QRectF(body_.left(), y_, body_.width(), 0.0);
            pages_.last().append(rule);
        }
    }

    void PlacePicture(const ReportBlock& b) {
        const double before = SpaceBefore(b);
        Need(before + PictureHeight(b));
        Space(before);
        const QSizeF size = PictureSize(b);
        Op image;
        image.kind = Op::Kind::Image;
        image.rect = QRectF(QPointF(body_.left(), y_), size);
        image.picture = b.picture;
        pages_.last().append(image);
        y_ += size.height() + Pt(3);
        PlaceLines(CaptionLines(b), 0.0, Pt(4));
    }

    // The height from a heading's top to the end of the first part of the
    // block it introduces, through any headings between.
    double KeepHeight(const QList<ReportBlock>& blocks, qsizetype i) const {
        // Works on its own copy of i, so looking ahead does not move the loop in Place.
        double h = 0.0;
        for (; i < blocks.size(); ++i) {
            const ReportBlock& b = blocks[i];
            h += SpaceBefore(b);
            switch (b.kind) {
                case ReportBlock::Kind::Heading:
                    h += Height(HeadingLines(b)) + Pt(3);
                    // Goes on with the for loop, not just out of the switch: a heading, a
                    // subheading and a table ask for room together. Headings that end the document
                    // count by themselves.
                    continue;
                case ReportBlock::Kind::Paragraph:
                    return h + Height(ParagraphLines(b));
                case ReportBlock::Kind::Table:
                    return h + TableStart(b.table);
                case ReportBlock::Kind::Picture:
                    return h + PictureHeight(b);
                case ReportBlock::Kind::Lines:
                    return h + b.lines * kRuleSpacing;
            }
        }
        return h;
    }

    // 50 and 25 units, that is 5 and 2.5 points. Written out because Pt is not constexpr.
    static constexpr double kPadX = 5.0 * kResolution / 72.0;
    static constexpr double kPadY = 2.5 * kResolution / 72.0;

    // Held by reference: the device must outlive the layout.
    const QPaintDevice& device_;
    QRectF body_;
    QList<QSize> pictureSizes_;
    QList<QList<Op>> pages_;
    // Top of the free room on the last page, measured from the sheet's top edge.
    double y_ = 0.0;
};

// The painter keeps its state from one Op to the next, so each kind sets the font, pen or brush it
// depends on.
void Paint(QPainter& painter, const Op& op, const QList<QImage>& images) {
    switch (op.kind) {
        case Op::Kind::Text:
            painter.setFont(op.font);
            painter.setPen(op.marked ? kMarkedText : QColor(Qt::black));
            // A cell's text rectangle can be exactly as wide as the text, and clipping could then
            // shave off the last glyph.
            painter.drawText(op.rect, op.flags | Qt::TextDontClip, op.text);
            break;
        case Op::Kind::Cell:
            painter.setPen(QPen(QColor(0x88, 0x88, 0x88), Pt(0.5)));
            // NoBrush is set explicitly, or a plain cell would keep the fill of the header before
            // it. Shading wins over the mark.
            painter.setBrush(op.shaded   ? QBrush(QColor(0xee, 0xee, 0xee))
                             : op.marked ? QBrush(kMarkedFill)
                                         : QBrush(Qt::NoBrush));
            painter.drawRect(op.rect);
            break;
        case Op::Kind::Image:
            painter.drawImage(op.rect, images.value(op.picture));
            break;
        case Op::Kind::Rule:
            painter.setPen(QPen(QColor(0x88, 0x88, 0x88), Pt(0.5)));
            painter.drawLine(op.rect.topLeft(), op.rect.topRight());
            break;
    }
}

}  // namespace

ReportPicture ChartPicture(const QString& caption, const QImage& image) {
    ReportPicture picture{caption, {}, image.width(), image.height()};
    // The buffer writes straight into picture.png, so the bytes need no copying afterwards.
    QBuffer buffer(&picture.png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return picture;
}

QList<ReportPicture> ChartPictures(const std::array<TChart*, 3>& charts) {
    QList<ReportPicture> pictures;
    for (TChart* chart : charts) {
        pictures.append(ChartPicture(chart->accessibleName(), chart->RunImage()));
    }
    return pictures;
}

std::optional<ReportPicture> SummaryPlotPicture(const RunRecord& run) {
    // Asked before the image is made, so a run with nothing to plot costs no drawing.
    if (SummaryPlotPoints(run).xStar.isEmpty()) {
        return std::nullopt;
    }
    ReportPicture picture = ChartPicture(SummaryPlotCaption(), SummaryPlotImage(run));
    picture.summary = true;
    return picture;
}

QList<ReportPicture> ReportPictures(const std::array<TChart*, 3>& charts, const RunRecord& run) {
    // The charts come first and the plot last, so the charts' indexes are the same with or without
    // it.
    QList<ReportPicture> pictures = ChartPictures(charts);
    if (std::optional<ReportPicture> plot = SummaryPlotPicture(run)) {
        pictures.append(*plot);
    }
    return pictures;
}

void WriteReportPdf(WriterDevice& device, const ReportDocument& document,
                    const QList<ReportPicture>& pictures) {
    QPdfWriter writer(&device);
    // Set before anything is measured, since font metrics taken from the writer depend on its
    // resolution.
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));  // the layout keeps its own margins
    writer.setTitle(document.title);
    writer.setCreator(QCoreApplication::applicationName());
    if (!document.data.isEmpty()) {
        // A protocol on paper carries its data for its check, as its page does.
        writer.setDocumentXmpMetadata(ProtocolXmp(document.data));
    }

    // The whole sheet in device units. Of A4's 210 x 297 mm the body keeps 174 x 259: 18 mm go at
    // each side, 16 at the top and 22 at the bottom.
    const QSizeF page = writer.pageLayout().fullRectPixels(kResolution).size();
    // Margins that every printer can print within: 18 mm at the sides, the
    // page number in the bottom one.
    const QRectF body(Mm(18), Mm(16), page.width() - Mm(36), page.height() - Mm(16) - Mm(22));
    QList<QImage> images;
    QList<QSize> sizes;
    for (const ReportPicture& p : pictures) {
        // A picture that fails to decode still adds an entry to both lists, or the indexes of
        // those after it would shift.
        images.append(QImage::fromData(p.png, "PNG"));
        sizes.append(images.last().size());
    }
    const QList<QList<Op>> pages = PdfLayout(writer, body, sizes).Place(document.blocks);

    QPainter painter(&writer);
    const QFont footer = Font(8.5);
    for (qsizetype p = 0; p < pages.size() && !device.Failed(); ++p) {
        // The painter starts on the first page by itself, so n pages take n - 1 calls.
        if (p > 0) {
            writer.newPage();
        }
        for (const Op& op : pages[p]) {
            Paint(painter, op, images);
        }
        Op number;
        // Starts 14 mm above the sheet's lower edge, inside the 22 mm the body leaves free, and is
        // 12 points, about 4 mm, high.
        number.rect = QRectF(body.left(), page.height() - Mm(14), body.width(), Pt(12));
        number.text = PageFooter(QString::number(p + 1), QString::number(pages.size()));
        number.font = footer;
        number.flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
        Paint(painter, number, images);
    }
    // Ending the painter completes the PDF, so the device is still written to here, after the last
    // check of Failed.
    painter.end();
}
