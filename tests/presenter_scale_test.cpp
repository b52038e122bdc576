// The presenter scale: every control and font in proportion at each step,
// no text cut, Ctrl+0 back to the window as built, and "Вписать в окно".
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "tests/box_watcher.h"
#include "tests/show_window.h"
#include "widgets/chart.h"
#include "widgets/string_grid.h"
#include "window/main_form.h"

namespace {

struct Look {
    QRect geometry;
    int fontPixels;
};

std::map<QString, Look> Controls(const TForm1& form) {
    std::map<QString, Look> looks;
    for (QObject* child : form.widget()->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            looks[w->objectName()] = {w->geometry(), w->font().pixelSize()};
        }
    }
    return looks;
}

// Each control's font the size of the scale shown, each control but the
// charts (which fill what the arrangement leaves them) at least its size
// times that scale; in the window as built each at its place times the
// scale, within a pixel; a label never narrower than its text.
TEST(PresenterScale, EveryControlAndFontInProportion) {
    QLocale::setDefault(QLocale::c());
    TForm1 form;
    ASSERT_TRUE(ShowAndActivate(&form));
    const std::map<QString, Look> base = Controls(form);
    // 7 labels, 4 edits, 3 charts, 2 grids, ПУСК, the switch, the run's state line and
    // the sign of an unreliable X*
    ASSERT_EQ(base.size(), 20u);
    const int baseRow = form.StringGrid1->rowHeight(1);
    std::map<QString, int> baseShort;  // how much narrower than its text's width
    for (QObject* child : form.widget()->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            baseShort[w->objectName()] = w->sizeHint().width() - w->width();
        }
    }
    for (int step : {100, 150, 300}) {
        SCOPED_TRACE(step);
        form.SetScalePercent(step);
        EXPECT_EQ(form.ScalePercent(), step);
        const double s = form.ShownPercent() / 100.0;
        const bool asBuilt = form.CurrentArrangement() == Arrangement::Described;
        const std::map<QString, Look> now = Controls(form);
        for (const auto& [name, look] : base) {
            SCOPED_TRACE(name.toStdString());
            const QRect& g = now.at(name).geometry;
            const QRect& b = look.geometry;
            if (asBuilt) {
                EXPECT_LE(std::abs(g.x() - b.x() * s), 1.0);
                EXPECT_LE(std::abs(g.y() - b.y() * s), 1.0);
            }
            if (asBuilt || !name.startsWith(QStringLiteral("Chart"))) {
                EXPECT_GE(g.width(), b.width() * s - 1.0);
                EXPECT_GE(g.height(), b.height() * s - 1.0);
            }
            EXPECT_EQ(now.at(name).fontPixels, std::lround(look.fontPixels * s));
        }
        EXPECT_LE(std::abs(form.StringGrid1->rowHeight(1) - baseRow * s), 1.0);
        // No text is cut: every label and button is as wide as its text asks,
        // or short of it by no more than the layout has it at 100 %, in proportion.
        for (QObject* child : form.widget()->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (qobject_cast<QLabel*>(w) != nullptr ||
                qobject_cast<QAbstractButton*>(w) != nullptr) {
                const int shortAt100 = std::max(0, baseShort.at(w->objectName()));
                EXPECT_LE(w->sizeHint().width() - w->width(), shortAt100 * s + 1)
                    << w->objectName().toStdString();
            }
        }
        EXPECT_EQ(form.Chart1->Scale(), s);
    }
    form.SetScalePercent(100);
}

// Every cell of the sample table and the check table whole at every step, as
// at 100 %: inside the grid's view, no scroll bar, and a text that fits its
// cell at 100 % fits it at the step. Run on a projector's and a desktop's
// screen as well.
TEST(PresenterScale, EveryCellOfBothTablesWholeAtEveryStep) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TForm1 form;
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    {
        BoxWatcher watcher;  // the run's error box
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_FALSE(watcher.stuck);
    }
    ASSERT_FALSE(form.StringGrid2->Cell(2, 2).isEmpty());
    auto fits = [](const TStringGrid* grid, int col, int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        return QFontMetrics(grid->font()).horizontalAdvance(grid->Cell(col, row)) + 2 <=
               cell.width();
    };
    std::map<std::pair<const TStringGrid*, std::pair<int, int>>, bool> fitAt100;
    for (const TStringGrid* grid : {form.StringGrid1, form.StringGrid2}) {
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (int col = 0; col < grid->ColCount(); ++col) {
                fitAt100[{grid, {col, row}}] = fits(grid, col, row);
            }
        }
    }
    for (int step : TForm1::kScaleSteps) {
        SCOPED_TRACE(step);
        form.SetScalePercent(step);
        QCoreApplication::sendPostedEvents();
        for (const TStringGrid* grid : {form.StringGrid1, form.StringGrid2}) {
            SCOPED_TRACE(grid->objectName().toStdString());
            EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
            for (int row = 0; row < grid->RowCount(); ++row) {
                for (int col = 0; col < grid->ColCount(); ++col) {
                    const QRect cell = grid->visualRect(grid->model()->index(row, col));
                    EXPECT_TRUE(grid->viewport()->rect().contains(cell))
                        << "cell " << col << "," << row;
                    if (fitAt100[{grid, {col, row}}]) {
                        EXPECT_TRUE(fits(grid, col, row))
                            << grid->Cell(col, row).toStdString() << " in " << col << "," << row;
                    }
                }
            }
        }
    }
    form.SetScalePercent(100);
    QLocale::setDefault(QLocale::c());
}

// Ctrl+= twice, then Ctrl+0: the window is pixel for pixel as it was. Each
// step lays every chart out once, not once for its size and again for its scale.
TEST(PresenterScale, CtrlZeroRestoresTheWindowAsBuilt) {
    QLocale::setDefault(QLocale::c());
    TForm1 form;
    ASSERT_TRUE(ShowAndActivate(&form));
    const QSize outer = form.size();
    const QImage before = form.grab().toImage();
    auto press = [&form](Qt::Key key, int percent) {
        SCOPED_TRACE(percent);
        const std::array<TChart*, 3> charts{form.Chart1, form.Chart2, form.Chart3};
        std::array<int, 3> layouts{};
        std::transform(charts.begin(), charts.end(), layouts.begin(),
                       [](const TChart* c) { return c->Layouts(); });
        QTest::keyClick(form.windowHandle(), key, Qt::ControlModifier);
        EXPECT_EQ(form.ScalePercent(), percent);
        for (size_t i = 0; i < charts.size(); ++i) {
            EXPECT_EQ(charts[i]->Layouts(), layouts[i] + 1) << "Chart" << i + 1;
        }
    };
    press(Qt::Key_Equal, 125);
    press(Qt::Key_Equal, 150);
    press(Qt::Key_Minus, 125);
    EXPECT_GT(form.Label1->font().pixelSize(), 16);
    press(Qt::Key_0, 100);
    EXPECT_EQ(form.size(), outer);
    EXPECT_TRUE(form.grab().toImage() == before);
}

// Grown past the screen, the window stands whole on it, its controls
// arranged to fit it without a scroll bar.
TEST(PresenterScale, TheGrownWindowStaysOnTheScreen) {
    QLocale::setDefault(QLocale::c());
    TForm1 form;
    ASSERT_TRUE(ShowAndActivate(&form));
    const QRect room = form.screen()->availableGeometry();
    for (int step : {150, 300}) {
        SCOPED_TRACE(step);
        form.SetScalePercent(step);
        EXPECT_TRUE(room.contains(form.frameGeometry()))
            << form.frameGeometry().x() << "," << form.frameGeometry().y();
    }
    EXPECT_NE(form.CurrentArrangement(), Arrangement::Described);
    EXPECT_FALSE(form.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form.verticalScrollBar()->isVisible());
    EXPECT_LE(form.widget()->width(), form.viewport()->width());
    EXPECT_LE(form.widget()->height(), form.viewport()->height());
    form.SetScalePercent(100);
}

// "Вписать в окно" takes a scale at which the whole form fits, larger than
// the step the room has space for as built where an arrangement allows.
TEST(PresenterScale, FitToTheWindow) {
    QLocale::setDefault(QLocale::c());
    TForm1 form;
    ASSERT_TRUE(ShowAndActivate(&form));
    QAction* fit = form.findChild<QAction*>("ScaleFit");
    ASSERT_NE(fit, nullptr);
    const QSize client = form.widget()->size();  // at 100 %
    // Room for 200 % but not for 250 %, then for less than 125 %.
    for (const auto& [room, step] : {std::pair{client * 2.2, 200}, std::pair{client * 1.1, 100}}) {
        SCOPED_TRACE(step);
        form.resize(room);
        fit->trigger();
        EXPECT_GE(form.ScalePercent(), step);
        EXPECT_EQ(form.ScalePercent(), form.ShownPercent());
        EXPECT_LE(form.widget()->width(), form.maximumViewportSize().width());
        EXPECT_LE(form.widget()->height(), form.maximumViewportSize().height());
    }
}

// Each chart's title, "TChart" in blue, stands centred above the plot in
// either number format and at any step, as large as the step.
TEST(PresenterScale, ChartTitlesShowAtEveryStepAndLocale) {
    for (const char* locale : {"C", "ru_RU"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        TForm1 form;
        ASSERT_TRUE(ShowAndActivate(&form));
        int heightAt100 = 0;
        for (int step : {100, 200}) {
            SCOPED_TRACE(testing::Message() << locale << " at " << step << " %");
            form.SetScalePercent(step);
            QCoreApplication::sendPostedEvents();
            for (TChart* chart : {form.Chart1, form.Chart2, form.Chart3}) {
                EXPECT_EQ(chart->Title(), QStringLiteral("TChart"));
                const QImage image = chart->grab().toImage();
                const int top = qRound(chart->chart()->plotArea().top());
                QRect blue;
                for (int y = 0; y < top; ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const QColor c = image.pixelColor(x, y);
                        if (c.blue() > 150 && c.red() < 120 && c.green() < 120) {
                            blue |= QRect(x, y, 1, 1);
                        }
                    }
                }
                ASSERT_FALSE(blue.isEmpty()) << chart->objectName().toStdString();
                EXPECT_LE(std::abs(blue.center().x() - image.width() / 2), 2 * step / 100);
                if (step == 100) {
                    heightAt100 = blue.height();
                } else {
                    EXPECT_GE(blue.height(), heightAt100 * 2 - 2);
                }
            }
        }
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
