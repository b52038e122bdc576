// The whole lab in sight at every presenter step and after «Вписать в окно»,
// in the main window and in the comparison's window, on every screen the
// program runs on (a projector's 1024 x 768 to a desktop's 1920 x 1080): each
// showing widget inside the screen and inside every widget it stands in, no
// scroll bar, every cell of every table inside its view; the arrangement the
// window chose named in its title. Run with the screens of
// data/screens_presenter.json, and on whatever screens the platform has.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include "tests/show_window.h"
#include "widgets/chart.h"
#include "window/comparison_charts.h"
#include "window/comparison_window.h"
#include "window/main_form.h"
#include "window/presenter_layout.h"

namespace {

QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

QRect InWindow(const QWidget* w, const QWidget* window) {
    return w == window ? window->rect() : QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Every showing widget of `window` lies inside each of its ancestors up to
// the window, so that no part of it is cut off or scrolled away; no scroll
// area shows a scroll bar; every cell and header section of every table lies
// inside its view. The window's frame stands on `screen`.
void ExpectAllInSight(QWidget* window, const QScreen* screen) {
    EXPECT_TRUE(screen->availableGeometry().contains(window->frameGeometry()))
        << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window)) {
            continue;
        }
        const QRect r = InWindow(w, window);
        for (QWidget* a = w->parentWidget(); a != nullptr; a = a->parentWidget()) {
            EXPECT_TRUE(InWindow(a, window).contains(r))
                << Name(w).toStdString() << " sticks out of " << Name(a).toStdString();
            if (a == window) {
                break;
            }
        }
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            EXPECT_FALSE(area->horizontalScrollBar()->isVisibleTo(window)) << Name(w).toStdString();
            EXPECT_FALSE(area->verticalScrollBar()->isVisibleTo(window)) << Name(w).toStdString();
        }
        if (auto* table = qobject_cast<QTableView*>(w)) {
            const QRect view = table->viewport()->rect();
            for (int row = 0; row < table->model()->rowCount(); ++row) {
                for (int col = 0; col < table->model()->columnCount(); ++col) {
                    EXPECT_TRUE(view.contains(table->visualRect(table->model()->index(row, col))))
                        << Name(w).toStdString() << " cell " << col << "," << row;
                }
            }
            for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
                if (!header->isVisible()) {
                    continue;
                }
                for (int i = 0; i < header->count(); ++i) {
                    const int at = header->sectionViewportPosition(i);
                    EXPECT_GE(at, 0) << Name(w).toStdString() << " header " << i;
                    EXPECT_LE(at + header->sectionSize(i), header->orientation() == Qt::Horizontal
                                                               ? header->width()
                                                               : header->height())
                        << Name(w).toStdString() << " header " << i;
                }
            }
        }
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) {
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    }
}

std::string ScreenName(const QScreen* screen) {
    return QStringLiteral("%1x%2")
        .arg(screen->geometry().width())
        .arg(screen->geometry().height())
        .toStdString();
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A window shown on `screen`, at its place there.
void ShowOn(QWidget* window, QScreen* screen) {
    window->setScreen(screen);
    window->move(screen->geometry().topLeft() + QPoint(63, 56));
    ASSERT_TRUE(ShowAndActivate(window));
    Settle();
}

// Each part of the main window, the charts shown one at a time among them.
void ExpectEveryPartInSight(TForm1& form, const QScreen* screen) {
    const int parts = form.CurrentArrangement() == Arrangement::Pages       ? 4
                      : form.CurrentArrangement() == Arrangement::ChartTabs ? 3
                                                                            : 1;
    for (int part = 0; part < parts; ++part) {
        SCOPED_TRACE(part);
        ExpectAllInSight(&form, screen);
        int charts = 0;
        for (TChart* chart : {form.Chart1, form.Chart2, form.Chart3}) {
            charts += chart->isVisibleTo(&form) ? 1 : 0;
        }
        const bool panel = form.StringGrid1->isVisibleTo(&form);
        // The panel and all charts, the panel and one chart, or one part.
        EXPECT_EQ(panel ? 1 : 0, parts == 4 ? (charts == 0 ? 1 : 0) : 1);
        EXPECT_EQ(charts, parts == 1 ? 3 : (panel && parts == 4 ? 0 : 1));
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
        Settle();
    }
}

// The choice of an arrangement, worked by hand for the window as built
// (865 x 881 at 100 %) in rooms from a projector's to twice the window's.
TEST(PresenterLayout, ArrangementChosenForTheRoom) {
    const QSize built(865, 881);
    struct Case {
        const char* what;
        int step;  // 0: «Вписать в окно»
        QSize room;
        Arrangement arrangement;
        int percent;
    };
    const Case cases[] = {
        {"the window as built, at 100 %", 100, built, Arrangement::Described, 100},
        {"125 % on a desktop: too tall as built", 125, {1920, 1050}, Arrangement::Beside, 125},
        {"150 % on a projector: one part at a time", 150, {1024, 740}, Arrangement::Pages, 150},
        {"300 % on a projector: the largest that fits", 300, {1024, 740}, Arrangement::Pages, 160},
        {"fit twice the window: beside, larger than as built",
         0,
         {1904, 2000},
         Arrangement::Beside,
         250},
        {"fit a maximised projector window", 0, {1014, 714}, Arrangement::Beside, 130},
        {"fit a small window: parts, at 100 % or more", 0, {600, 500}, Arrangement::Pages, 105},
        {"fit a tiny window: the smallest scale",
         0,
         {300, 200},
         Arrangement::Pages,
         kFitMinPercent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArrangementChoice choice = c.step == 0 ? ArrangementToFit(c.room, built, 300)
                                                     : ArrangementForStep(c.step, c.room, built);
        EXPECT_EQ(choice.arrangement, c.arrangement);
        EXPECT_EQ(choice.percent, c.percent);
    }
}

// At every step on every screen: the whole window in sight, the window as
// built where it fits whole and an arrangement named in the title where not;
// the class's scale kept unless not even one part at a time fits it.
TEST(PresenterLayout, EveryStepShowsTheWholeWindowOnEveryScreen) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    for (QScreen* screen : QGuiApplication::screens()) {
        SCOPED_TRACE(ScreenName(screen));
        TForm1 form;
        form.CheckBox1->setChecked(false);
        ShowOn(&form, screen);
        const bool builtFits = screen->availableGeometry().height() >= 780;
        for (int step : TForm1::kScaleSteps) {
            SCOPED_TRACE(step);
            form.SetScalePercent(step);
            Settle();
            EXPECT_EQ(form.ScalePercent(), step);
            if (step == 100 && builtFits) {
                // As built, its scroll bar and all.
                EXPECT_EQ(form.CurrentArrangement(), Arrangement::Described);
                EXPECT_EQ(form.Chart3->geometry(), QRect(464, 680, 393, 201));
                continue;
            }
            EXPECT_LE(form.ShownPercent(), step);
            if (form.CurrentArrangement() != Arrangement::Described) {
                EXPECT_TRUE(form.windowTitle().contains(ArrangementText(form.CurrentArrangement())))
                    << form.windowTitle().toStdString();
            }
            if (form.ShownPercent() < step) {
                EXPECT_EQ(form.CurrentArrangement(), Arrangement::Pages);
                EXPECT_TRUE(form.windowTitle().contains(QString::number(form.ShownPercent())));
            }
            ExpectEveryPartInSight(form, screen);
        }
        // Ctrl+0: the window as built where it fits.
        form.SetScalePercent(100);
        Settle();
        if (builtFits) {
            EXPECT_EQ(form.CurrentArrangement(), Arrangement::Described);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
        }
    }
    QLocale::setDefault(QLocale::c());
}

// «Вписать в окно» on a maximised window and on one made smaller: everything
// in sight, at no less than 100 % on a whole screen; the fit follows the
// window when it is resized.
TEST(PresenterLayout, FitToTheWindowFollowsItsSize) {
    QLocale::setDefault(QLocale::c());
    for (QScreen* screen : QGuiApplication::screens()) {
        SCOPED_TRACE(ScreenName(screen));
        TForm1 form;
        ShowOn(&form, screen);
        form.setGeometry(QRect(screen->availableGeometry().topLeft() + QPoint(8, 30),
                               screen->availableGeometry().size() - QSize(16, 38)));
        Settle();
        form.findChild<QAction*>("ScaleFit")->trigger();
        Settle();
        EXPECT_GE(form.ShownPercent(), 100);
        EXPECT_TRUE(form.windowTitle().contains(QStringLiteral("вписано в окно")))
            << form.windowTitle().toStdString();
        ExpectEveryPartInSight(form, screen);
        const int large = form.ShownPercent();
        form.resize(form.size() / 2);
        Settle();
        EXPECT_LT(form.ShownPercent(), large);
        ExpectEveryPartInSight(form, screen);
        // A step leaves the fit: the window no longer follows.
        form.StepScale(+1);
        Settle();
        EXPECT_FALSE(form.windowTitle().contains(QStringLiteral("вписано в окно")));
    }
}

// The comparison's window at every step on every screen: the table of figures
// whole with its headers at the scale, the charts and buttons in sight, the
// window on the screen.
TEST(PresenterLayout, ComparisonWindowWholeAtEveryStepOnEveryScreen) {
    QLocale::setDefault(QLocale::c());
    for (QScreen* screen : QGuiApplication::screens()) {
        SCOPED_TRACE(ScreenName(screen));
        ComparisonWindow w(ComparisonPresetSettings());
        ShowOn(&w, screen);
        w.Run();
        Settle();
        const int headerPixels = w.Figures()->horizontalHeader()->font().pixelSize();
        ASSERT_GT(headerPixels, 0);
        for (int step : kPresenterScaleSteps) {
            SCOPED_TRACE(step);
            w.SetScalePercent(step);
            Settle();
            // At the scale, or as near it as the screen's width lets the
            // row titles and the figures stand side by side; never below 100 %.
            const int tablePixels = w.Figures()->font().pixelSize();
            EXPECT_LE(tablePixels, qRound(headerPixels * step / 100.0));
            EXPECT_GE(tablePixels, headerPixels);
            EXPECT_EQ(w.Figures()->horizontalHeader()->font().pixelSize(), tablePixels);
            EXPECT_EQ(w.Figures()->verticalHeader()->font().pixelSize(), tablePixels);
            for (int part = 0; part < (w.OneChartAtATime() ? 3 : 1); ++part) {
                ExpectAllInSight(&w, screen);
                int charts = 0;
                for (TChart* chart : w.Charts()->Charts()) {
                    charts += chart->isVisible() ? 1 : 0;
                    EXPECT_GE(chart->height(), 60) << chart->objectName().toStdString();
                }
                EXPECT_EQ(charts, w.OneChartAtATime() ? 1 : 3);
                QTest::keyClick(w.windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
                Settle();
            }
        }
    }
}

}  // namespace
