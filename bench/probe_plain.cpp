// Start-up probe for the same widget set as the program's window, built from
// plain Qt widgets and Qt Charts, and the same visible work for one press:
// two passes of ten samples (three texts and a point per chart each), a 3 x 3
// least-squares fit and a repaint after each pass, then the error box.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QThread>
#include <QValueAxis>
#include <cmath>

#include "bench/probe_common.h"

namespace {

// Takes columns before rows, the reverse of QTableWidget's constructor. Each cell gets an item at
// once, because item() returns null for a cell without one and the code below calls setText and
// text on it unchecked.
QTableWidget* MakeGrid(QWidget* parent, int cols, int rows, const QRect& geometry) {
    auto* grid = new QTableWidget(rows, cols, parent);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(41);
    grid->verticalHeader()->setDefaultSectionSize(31);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            grid->setItem(r, c, new QTableWidgetItem());
        }
    }
    grid->setGeometry(geometry);
    return grid;
}

// Plain pointers, so copies refer to the same chart. The view belongs to its parent widget, and
// the series and axes to the chart they are added to.
struct PlainChart {
    QChartView* view;
    QLineSeries* series;
    QValueAxis* x;
    QValueAxis* y;
};

PlainChart MakeChart(QWidget* parent, const QRect& geometry) {
    PlainChart c{new QChartView(parent), new QLineSeries(), new QValueAxis(), new QValueAxis()};
    c.view->chart()->setTitle(QStringLiteral("TChart"));
    c.view->chart()->addSeries(c.series);
    c.view->chart()->addAxis(c.x, Qt::AlignBottom);
    c.view->chart()->addAxis(c.y, Qt::AlignLeft);
    // An axis can be attached only once both it and the series belong to the chart, hence the
    // order.
    c.series->attachAxis(c.x);
    c.series->attachAxis(c.y);
    c.view->setGeometry(geometry);
    return c;
}

// Scans all the points again on every call to fit the axes; a press adds only 20 to each chart, so
// the scan stays short.
void Append(PlainChart& c, double x, double y) {
    c.series->append(x, y);
    const QList<QPointF> pts = c.series->points();
    double x0 = pts[0].x(), x1 = x0, y0 = pts[0].y(), y1 = y0;
    for (const QPointF& p : pts) {
        x0 = std::min(x0, p.x());
        x1 = std::max(x1, p.x());
        y0 = std::min(y0, p.y());
        y1 = std::max(y1, p.y());
    }
    // With one point, or all values equal, the range would be empty, so it is widened by 1: the
    // first sample, x = 0.8 and q = 1.96, gives 0.8 to 1.8 across and 1.96 to 2.96 up.
    c.x->setRange(x0, x0 == x1 ? x0 + 1 : x1);
    c.y->setRange(y0, y0 == y1 ? y0 + 1 : y1);
}

// Least squares of q on (1, x, x*x) read back from the table, by Gauss-Jordan.
void Fit(QTableWidget* table, QTableWidget* check) {
    // m gathers the sums of products of 1, x and x*x, and inv starts as the unit matrix. The
    // elimination works on the copy a, so that m is still whole for the product at the end.
    double m[3][3] = {}, inv[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, a[3][3];
    for (int r = 1; r <= 10; ++r) {
        const double f[3] = {1.0, table->item(r, 3)->text().toDouble(),
                             table->item(r, 4)->text().toDouble()};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m[i][j] += f[i] * f[j];
            }
        }
    }
    std::copy(&m[0][0], &m[0][0] + 9, &a[0][0]);
    for (int p = 0; p < 3; ++p) {
        // Stands in for a pivot of exactly zero, so the division always has a divisor. The second
        // pass gets here: x reads 3.5 in all ten rows, and the second pivot becomes 122.5 - 35 *
        // 3.5 = 0.
        const double pivot = a[p][p] != 0 ? a[p][p] : 1e-300;
        for (int j = 0; j < 3; ++j) {
            a[p][j] /= pivot;
            inv[p][j] /= pivot;
        }
        for (int r = 0; r < 3; ++r) {
            if (r != p) {
                // Kept aside because the loop overwrites a[r][p] when j reaches p, while the
                // columns after it still need the factor.
                const double k = a[r][p];
                for (int j = 0; j < 3; ++j) {
                    a[r][j] -= k * a[p][j];
                    inv[r][j] -= k * inv[p][j];
                }
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) {
                // Product of the matrix and its computed inverse, close to the unit matrix when m
                // can be inverted well. item() takes the row first, so row i of the product
                // appears as column i of the grid.
                s += m[i][k] * inv[k][j];
            }
            check->item(j, i)->setText(QString::number(s, 'f', 4));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return RunProbe(argc, argv, [](QList<QWidget*>& charts, std::function<void()>& press) {
        auto* window = new QScrollArea();
        window->setWindowTitle(QStringLiteral("Form1"));
        auto* client = new QWidget();
        auto* table = MakeGrid(client, 5, 11, {32, 32, 209, 345});
        auto* check = MakeGrid(client, 3, 3, {312, 72, 129, 97});
        const char* labels[] = {
            "Исходные значения", "Результат", "перемножения матриц", "X*", "Q0", "Q1", "Q2"};
        const QPoint places[] = {{64, 8},   {352, 32},  {304, 48}, {584, 224},
                                 {584, 64}, {584, 104}, {584, 144}};
        for (int i = 0; i < 7; ++i) {
            auto* label = new QLabel(QString::fromUtf8(labels[i]), client);
            label->move(places[i]);
        }
        for (int i = 0; i < 4; ++i) {
            auto* edit = new QLineEdit(QStringLiteral("Edit%1").arg(i + 1), client);
            // The first three fields land at y = 64, 104 and 144, level with Q0, Q1 and Q2; the
            // fourth goes to 224, level with X*.
            edit->setGeometry(624, i == 3 ? 224 : 64 + 40 * i, 121, 21);
        }
        auto* button = new QPushButton(QStringLiteral("ПУСК"), client);
        button->setGeometry(80, 432, 121, 33);
        auto* box = new QCheckBox(QStringLiteral("С сообщениями"), client);
        box->setGeometry(88, 512, 105, 17);
        // Static because the press runs after this lambda has returned; the press lambda can also
        // use it without capturing it.
        static PlainChart c[3];
        c[0] = MakeChart(client, {464, 256, 400, 217});
        c[1] = MakeChart(client, {464, 472, 401, 201});
        c[2] = MakeChart(client, {464, 680, 393, 201});
        client->resize(865, 881);
        window->setWidget(client);
        // The window is shorter than its 881-pixel client, so the client scrolls. The third chart
        // starts at y = 680 and is still partly in view, which it must be to get the paint event
        // that FramePainted waits for.
        window->setGeometry(63, 56, 898, 780);
        charts = {c[0].view->viewport(), c[1].view->viewport(), c[2].view->viewport()};
        for (int r = 0; r < 11; ++r) {
            table->item(r, 0)->setText(QString::number(r));
            table->item(r, 2)->setText(QStringLiteral("1"));
        }
        press = [window, table, check] {
            for (PlainChart& chart : c) {
                chart.series->clear();
            }
            double x = 0.5, t = 0.0;
            for (int pass = 0; pass < 2; ++pass) {
                // In the first pass x climbs from 0.8 to 3.5, in the second it stays there, while
                // t runs on from 0 to 9.5 over both.
                const double step = pass == 0 ? 0.3 : 0.0;
                for (int r = 1; r <= 10; ++r) {
                    x += step;
                    const double q = -x * x + 2 * x + 1;
                    table->item(r, 3)->setText(QString::number(x, 'g', 15));
                    table->item(r, 1)->setText(QString::number(q, 'g', 15));
                    table->item(r, 4)->setText(QString::number(x * x, 'g', 15));
                    // The three charts show q over x, q over t and x over t.
                    Append(c[0], x, q);
                    Append(c[1], t, q);
                    Append(c[2], t, x);
                    t += 0.5;
                }
                Fit(table, check);
                // Paints at once; update() would only queue the painting, and no event loop runs
                // between the passes.
                window->repaint();
                if (pass == 0) {
                    QThread::msleep(2);
                }
            }
            // Blocks in its own event loop until the timer from AutoDismissBoxes closes it, so the
            // press time includes showing the box.
            QMessageBox::critical(nullptr, QStringLiteral("probe"),
                                  QStringLiteral("Floating point division by zero."));
        };
        return window;
    });
}
