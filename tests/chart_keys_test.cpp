// The charts' keys: every overlay that is on names itself in its chart's key,
// and the key stands clear of the chart's title, of its plot and so of the
// tick labels beside and under the plot, at 100 % and scaled up.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLocale>
#include <QTest>
#include <memory>

#include "core/settings.h"
#include "core/translations.h"
#include "tests/box_watcher.h"
#include "tests/show_window.h"
#include "widgets/chart.h"
#include "window/main_form.h"

namespace {

// Keeps the key's row order, so comparing whole lists also checks the order of the rows.
QStringList KeyTexts(const TChart* chart) {
    QStringList texts;
    for (const TChart::KeyRow& row : chart->Key()) {
        texts << row.text;
    }
    return texts;
}

// Runs the search twice so that a previous run exists, switches the overlays on, then checks the
// key's texts and, at two scales, its geometry.
TEST(ChartKeys, EveryOverlayOnHasItsKeyClearOfTheTitleAndTicks) {
    QLocale::setDefault(QLocale::c());
    ASSERT_FALSE(HelpFolder().isEmpty());
    QFile file(HelpFolder() + QStringLiteral("/exercises/converge.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    RunSettings settings;
    ASSERT_EQ(ApplySettingsJson(settings, file.readAll()), QString());
    settings.messages = false;
    TForm1 form(settings);
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    // The watcher lives for one click only, dismissing any box that opens meanwhile; stuck means a
    // box had to be closed by force.
    auto press = [&form] {
        BoxWatcher watcher;
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        ASSERT_FALSE(watcher.stuck);
    };
    press();
    press();  // a previous run to show
    ASSERT_GE(form.LastRun().passes.size(), 3u);

    for (const char* name :
         {"ShowParabola", "ShowCharacteristic", "ShowResiduals", "ShowTrueOptimum"}) {
        // findChild returns null when no action has this object name, so the assertion must come
        // before setChecked.
        QAction* item = form.findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        item->setChecked(true);
    }
    // This action is found by its visible text, so a changed label would leave it unchecked and
    // fail the expectations below.
    for (QAction* item : form.findChildren<QAction*>()) {
        if (item->text() == QStringLiteral("Предыдущий прогон")) {
            item->setChecked(true);
        }
    }
    // Chart1's key may hold further rows, so only the presence of these texts is checked; the
    // other two charts must match their lists exactly.
    const QStringList q = KeyTexts(form.Chart1);
    EXPECT_TRUE(q.contains(QStringLiteral("Проходы:")));
    EXPECT_TRUE(q.contains(QStringLiteral("u(x) в конце последнего прохода")));
    EXPECT_TRUE(q.contains(QStringLiteral("невязки")));
    EXPECT_TRUE(q.contains(QStringLiteral("предыдущий прогон")));
    EXPECT_EQ(KeyTexts(form.Chart2), QStringList({"предыдущий прогон"}));
    EXPECT_EQ(KeyTexts(form.Chart3), QStringList({"истинный экстремум", "предыдущий прогон"}));

    for (int step : {100, 200}) {
        SCOPED_TRACE(step);
        form.SetScalePercent(step);
        // Delivers events posted by the scale change before any rectangle is read, so that pending
        // layout work does not leave old geometry.
        QCoreApplication::sendPostedEvents();
        for (TChart* chart : {form.Chart1, form.Chart2, form.Chart3}) {
            SCOPED_TRACE(chart->objectName().toStdString());
            // The loop below uses one index for both lists, so their sizes must agree first.
            ASSERT_EQ(chart->KeyRects().size(), chart->Key().size());
            const QRectF plot = chart->chart()->plotArea();
            const QRectF title = chart->TitleRect();
            for (qsizetype i = 0; i < chart->KeyRects().size(); ++i) {
                const QRectF r = chart->KeyRects()[i];
                SCOPED_TRACE(chart->Key()[i].text.toStdString());
                EXPECT_FALSE(r.intersects(title));
                EXPECT_LE(r.bottom(), plot.top());  // above the plot and the tick labels
                EXPECT_GE(r.left(), plot.left());   // right of the y tick labels
                EXPECT_LE(r.right(), chart->width());
                // Compares with earlier rows only, so each pair is tested once: for three rows,
                // (1,0), (2,0) and (2,1). Rectangles that merely share an edge do not intersect.
                for (qsizetype j = 0; j < i; ++j) {
                    EXPECT_FALSE(r.intersects(chart->KeyRects()[j]));
                }
            }
        }
    }
    form.SetScalePercent(100);
}

}  // namespace
