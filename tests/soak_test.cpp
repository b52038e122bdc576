// Soak: "ПУСК" pressed 500 times in one process, messages off, the error box
// dismissed each time. Every run gives the same table, charts and check
// table, and resident memory stops growing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <memory>

#include "tests/box_watcher.h"
#include "tests/grid_texts.h"
#include "tests/show_window.h"
#include "window/main_form.h"

namespace {

// The second field of statm is the resident size in pages, so it is multiplied by the page size;
// an unreadable file yields 0.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

QStringList Everything(const TForm1* f) {
    QStringList s = GridTexts(f->StringGrid1) + GridTexts(f->StringGrid2);
    for (TChart* chart : {f->Chart1, f->Chart2, f->Chart3}) {
        for (const QPointF& p : chart->Series(0)->Points()) {
            // Seventeen significant digits tell any two different doubles apart, so equal texts
            // mean equal coordinates.
            s << QString::number(p.x(), 'g', 17) + u' ' + QString::number(p.y(), 'g', 17);
        }
    }
    return s;
}

TEST(Soak, FiveHundredPresses) {
    auto form = std::make_unique<TForm1>();
    form->CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(form.get()));
    BoxWatcher watcher;

    QStringList first;
    long afterFifty = 0;
    for (int press = 1; press <= 500; ++press) {
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The list accumulates over the whole test, so its size matches the press number only if
        // each click raised exactly one box.
        ASSERT_EQ(watcher.seen.size(), press);
        ASSERT_EQ(watcher.seen.back().text, "Floating point division by zero.");
        for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
            // Each press must replace the points: a series that kept the old ones would hold 40 at
            // the second press.
            ASSERT_EQ(chart->Series(0)->Count(), 20) << press;
        }
        const QStringList now = Everything(form.get());
        if (press == 1) {
            first = now;
        } else {
            ASSERT_EQ(now, first) << "press " << press;
        }
        // The baseline waits for 50 presses so that first-use allocations and caches are not
        // counted as growth.
        if (press == 50) {
            afterFifty = ResidentBytes();
        }
    }
    ASSERT_FALSE(watcher.stuck);
    const long growth = ResidentBytes() - afterFifty;
    std::printf("resident memory after press 50: %ld KiB, growth to press 500: %ld KiB\n",
                afterFifty / 1024, growth / 1024);
    // Spread over the remaining 450 presses, 2 MiB tolerates a steady growth of about 4660 bytes
    // per press.
    EXPECT_LT(growth, 2L * 1024 * 1024);
}

}  // namespace
