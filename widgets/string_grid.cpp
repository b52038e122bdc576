/*
 * Shows a table of read-only texts with fixed cells, paints them through a delegate and sizes them
 * at a chosen scale. The constructor sets the sizes, installs the painter and fills the table with
 * items; SetRowCount() later fills just the rows it adds. Cells are addressed column first here
 * but row first in QTableWidget, so calls between the two swap the pair. Copying reads the same
 * items through Cell().
 */
#include "widgets/string_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

constexpr int kGridLine = 1;
constexpr int kBorder = 2;
constexpr int kTextIndent = 2;

// Paints a cell as the grid wants it: its background, then its text 2 px in
// from the top-left corner, clipped at the cell's edges and never elided.
class CellPainter : public QStyledItemDelegate {
  public:
    explicit CellPainter(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPalette& pal = option.palette;
        const bool fixed = grid_->IsFixed(index.column(), index.row());
        // A fixed cell keeps its own colour even if the view reports it as selected.
        const bool selected = !fixed && (option.state & QStyle::State_Selected);
        QColor background = fixed ? grid_->FixedColor() : pal.color(QPalette::Base);
        QColor foreground = pal.color(QPalette::Text);
        if (selected) {
            background = pal.color(QPalette::Highlight);
            foreground = pal.color(QPalette::HighlightedText);
        }
        // The view paints its cells with a shared painter, so the clip, pen and font set here must
        // be undone by restore().
        painter->save();
        painter->setClipRect(option.rect);
        painter->fillRect(option.rect, background);
        painter->setPen(foreground);
        painter->setFont(option.font);
        const QRect textRect = option.rect.adjusted(kTextIndent, kTextIndent, 0, 0);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(foreground, 1, Qt::DotLine));
            // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the
            // focus frame is made smaller by one to stay inside the clip.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

  private:
    TStringGrid* grid_;
};

}  // namespace

// The view draws its grid line inside a section, so a default cell of 64 x 24 becomes a section of
// 65 x 25.
TStringGrid::TStringGrid(const Layout& layout, QWidget* parent)
    : QTableWidget(layout.rowCount, layout.colCount, parent),
      colWidth_(layout.colWidth + kGridLine),
      rowHeight_(layout.rowHeight + kGridLine),
      fixedCols_(layout.fixedCols),
      fixedRows_(layout.fixedRows),
      fixedColor_(layout.fixedColor.isValid() ? layout.fixedColor
                                              : palette().color(QPalette::Button)) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Headers otherwise take a minimum section size from the style and font, which a narrow column
    // or low row may fall below.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);

    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetScale(1.0);  // the cells' sizes and the border as built
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // A view does not own its delegate; the grid deletes it as its parent.
    setItemDelegate(new CellPainter(this));

    PrepareRows(0);
    // The first cell past the fixed ones becomes current without being selected; a grid of fixed
    // cells alone gets no current cell here.
    if (rowCount() > fixedRows_ && columnCount() > fixedCols_) {
        setCurrentCell(fixedRows_, fixedCols_, QItemSelectionModel::NoUpdate);
    }
}

void TStringGrid::SetScale(double scale) {
    horizontalHeader()->setDefaultSectionSize(qRound(colWidth_ * scale));
    verticalHeader()->setDefaultSectionSize(qRound(rowHeight_ * scale));
    setLineWidth(qRound(kBorder * scale));
}

// Five columns and rows of 65 x 25 with the border fill a `base` of 329 x 129. At 1.1 plain
// scaling gives 362 x 142, but the rounded cells of 72 x 28 need 364 x 144, so that is returned.
QSize TStringGrid::ScaledSize(const QSize& base, double scale) const {
    const QSize scaled(qRound(base.width() * scale), qRound(base.height() * scale));
    if (scale == 1.0) {
        return scaled;
    }
    // What `base` shows whole: its rows, and its columns beside the vertical
    // scroll bar that more rows bring; the bar keeps its size at any scale.
    const int rowsFit = (base.height() - 2 * kBorder) / rowHeight_;
    const int bar = rowCount() > rowsFit ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    // Integer division above leaves out a row that `base` shows only in part; columns are counted
    // likewise.
    const int rows = std::min(rowCount(), rowsFit);
    const int cols = std::min(columnCount(), (base.width() - 2 * kBorder - bar) / colWidth_);
    const int border = 2 * qRound(kBorder * scale);
    return scaled.expandedTo(QSize(cols * qRound(colWidth_ * scale) + border + bar,
                                   rows * qRound(rowHeight_ * scale) + border));
}

// A cell without an item counts as selectable in QTableWidget, so fixed cells need theirs before
// the user can reach them.
void TStringGrid::PrepareRows(int fromRow) {
    for (int row = fromRow; row < rowCount(); ++row) {
        for (int col = 0; col < columnCount(); ++col) {
            EnsureItem(col, row);
        }
    }
}

QTableWidgetItem* TStringGrid::EnsureItem(int col, int row) {
    QTableWidgetItem* it = item(row, col);
    if (it == nullptr) {
        it = new QTableWidgetItem();
        // Flags are set once, at creation, and leave out ItemIsEditable for both kinds of cell.
        it->setFlags(IsFixed(col, row) ? Qt::ItemIsEnabled
                                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // The table takes ownership of the item.
        setItem(row, col, it);
    }
    return it;
}

// Outside the table, as for a cell without an item, the result is an empty string.
QString TStringGrid::Cell(int col, int row) const {
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) {
        return;
    }
    EnsureItem(col, row)->setText(text);
}

// When the grid shrinks, say from 5 rows to 3, PrepareRows(5) has nothing to do.
void TStringGrid::SetRowCount(int rows) {
    const int old = rowCount();
    setRowCount(rows);
    PrepareRows(old);
}

QString TStringGrid::SelectionText() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        const QModelIndex current = currentIndex();
        return current.isValid() ? Cell(current.column(), current.row()) : QString();
    }
    // The selection mode lets the user mark one rectangle, so the first range stands for the
    // whole. There is no line-feed after the last row.
    const QTableWidgetSelectionRange& r = ranges.front();
    QStringList lines;
    for (int row = r.topRow(); row <= r.bottomRow(); ++row) {
        QStringList cells;
        for (int col = r.leftColumn(); col <= r.rightColumn(); ++col) {
            cells << Cell(col, row);
        }
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n');
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // Caught before the base class, whose own copy takes just the current cell.
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(SelectionText());
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}
