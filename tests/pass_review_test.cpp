// Stepping through the passes of the last run: each pass shows the texts its
// record holds, and leaving the review restores the final state exactly.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "core/fit/pass_texts.h"
#include "tests/box_watcher.h"
#include "tests/converging_run.h"
#include "tests/grid_texts.h"
#include "tests/show_window.h"
#include "window/main_form.h"

namespace {

QStringList Snapshot(TForm1& form) {
    QStringList s = GridTexts(form.StringGrid1) + GridTexts(form.StringGrid2);
    for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3, form.Edit4}) {
        s << edit->text();
    }
    s << form.windowTitle();
    for (TChart* chart : {form.Chart1, form.Chart2, form.Chart3}) {
        for (int i = 0; i < chart->SeriesCount(); ++i) {
            // The marks of a reviewed pass: none unless a pass is shown.
            if (chart->Series(i)->objectName() != QLatin1String("ReviewedPass") ||
                chart->Series(i)->Count() > 0) {
                s << chart->Series(i)->objectName() + u' ' +
                         QString::number(chart->Series(i)->Count());
            }
        }
    }
    return s;
}

TEST(PassReviewTest, EachPassShowsItsRecordAndLeavingRestoresTheEnd) {
    QLocale::setDefault(QLocale::c());
    for (const RunSettings& settings : {RunSettings{}, ConvergingRun()}) {
        TForm1 form(settings);
        form.CheckBox1->setChecked(false);
        ASSERT_TRUE(ShowAndActivate(&form));
        const QStringList before = Snapshot(form);
        QTest::keyClick(form.windowHandle(), Qt::Key_PageUp, Qt::ControlModifier);
        EXPECT_EQ(Snapshot(form), before);  // nothing to review before a run
        {
            BoxWatcher watcher;
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        }
        ASSERT_TRUE(ShowAndActivate(&form));
        const RunRecord& run = form.LastRun();
        const int passes = static_cast<int>(run.passes.size());
        ASSERT_GE(passes, 2);
        const QStringList final = Snapshot(form);
        const QString title = form.windowTitle();

        // From the end back to the first pass, then one step forward.
        std::array<QString, 4> edits{"Edit1", "Edit2", "Edit3", "Edit4"};
        std::array<QString, 4> tips;
        QList<std::array<QString, 4>> editsAfter, tipsAfter;
        for (const PassRecord& pass : run.passes) {
            if (pass.fit.model) {
                edits = pass.fit.model->Texts(run.format);
                tips = EditTooltips(pass.fit, run.format);
            }
            editsAfter << edits;
            tipsAfter << tips;
        }
        // The edit boxes give each value with its standard error on hovering.
        EXPECT_EQ(form.Edit1->toolTip(), tipsAfter.last()[0]);
        EXPECT_TRUE(form.Edit1->toolTip().contains(u'±'));
        EXPECT_TRUE(form.Edit4->toolTip().contains(QStringLiteral("R²")));
        QList<int> order;
        for (int p = passes; p >= 1; --p) {
            order << p;
        }
        order << 2;
        for (int step = 0; step < order.size(); ++step) {
            const int p = order[step];
            SCOPED_TRACE(p);
            QTest::keyClick(form.windowHandle(),
                            step + 1 < order.size() ? Qt::Key_PageUp : Qt::Key_PageDown,
                            Qt::ControlModifier);
            const PassRecord& pass = run.passes[p - 1];
            for (const Sample& s : pass.samples) {
                EXPECT_EQ(form.StringGrid1->Cell(1, s.row), s.qText);
                EXPECT_EQ(form.StringGrid1->Cell(3, s.row), s.xText);
                EXPECT_EQ(form.StringGrid1->Cell(4, s.row), s.x2Text);
            }
            if (pass.fit.model) {
                const TextRows rows = CheckRows(pass.fit.check);
                for (int r = 0; r < 3; ++r) {
                    for (int c = 0; c < 3; ++c) {
                        EXPECT_EQ(form.StringGrid2->Cell(c, r), rows[r][c]);
                    }
                }
            }
            EXPECT_EQ(form.Edit1->text(), editsAfter[p - 1][0]);
            EXPECT_EQ(form.Edit4->text(), editsAfter[p - 1][3]);
            EXPECT_EQ(form.Edit2->toolTip(), tipsAfter[p - 1][1]);
            EXPECT_EQ(form.Edit4->toolTip(), tipsAfter[p - 1][3]);
            EXPECT_EQ(form.windowTitle(),
                      title + QStringLiteral(" — проход %1 из %2").arg(p).arg(passes));
            auto* marks = form.Chart2->findChild<TLineSeries*>("ReviewedPass");
            ASSERT_NE(marks, nullptr);
            EXPECT_EQ(marks->Count(), static_cast<int>(pass.samples.size()));
        }

        // Any other key returns to the end of the run, exactly.
        QTest::keyClick(form.StringGrid1, Qt::Key_Down);
        const QStringList after = Snapshot(form);
        EXPECT_EQ(after, final);

        // So does ПУСК: the next run starts from there and ends the same way.
        QTest::keyClick(form.windowHandle(), Qt::Key_PageUp, Qt::ControlModifier);
        {
            BoxWatcher watcher;
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        }
        EXPECT_EQ(Snapshot(form), after);
    }
}

// The steps are also in the window's menu.
TEST(PassReviewTest, StepsAreMenuItems) {
    TForm1 form;
    auto* previous = form.findChild<QAction*>("ReviewPrevious");
    auto* next = form.findChild<QAction*>("ReviewNext");
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(previous->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    EXPECT_EQ(next->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    EXPECT_FALSE(previous->isEnabled());  // nothing to step through yet
}

}  // namespace
