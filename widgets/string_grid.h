// A grid of texts addressed by column and row from 0, fixed row and column
// included. The fixed cells are ordinary cells that the program writes; they
// are painted in their own colour and cannot be selected. The user can select a
// cell or a range but cannot type into a cell or resize anything.
#pragma once

#include <QColor>
#include <QTableWidget>

class TStringGrid : public QTableWidget {
    Q_OBJECT
  public:
    struct Layout {
        int colCount = 5;
        int rowCount = 5;
        int fixedCols = 1;
        int fixedRows = 1;
        int colWidth = 64;   // without the grid line
        int rowHeight = 24;  // without the grid line
        QColor fixedColor;   // invalid: the button-face colour
    };

    explicit TStringGrid(const Layout& layout, QWidget* parent = nullptr);

    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    int RowCount() const { return rowCount(); }
    int ColCount() const { return columnCount(); }
    void SetRowCount(int rows);

    bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
    QColor FixedColor() const { return fixedColor_; }

    // Cells, lines and border `scale` times their own size; 1, as built.
    void SetScale(double scale);
    // The grid's size at `scale` when it is `base` as built: `base` times the
    // scale, grown where the cells' rounding would otherwise cut off a cell
    // that `base` shows whole (or bring in a scroll bar it does not show).
    QSize ScaledSize(const QSize& base, double scale) const;

    // The selected range as tab-separated text, one line per row.
    QString SelectionText() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString&) override {}

  private:
    QTableWidgetItem* EnsureItem(int col, int row);
    void PrepareRows(int fromRow);

    int colWidth_;  // with the grid line, as built
    int rowHeight_;
    int fixedCols_;
    int fixedRows_;
    QColor fixedColor_;
};
