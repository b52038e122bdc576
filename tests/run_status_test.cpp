// The run's state in the window: hidden at 100 % with the default settings,
// shown above 100 %, with a pace or from the menu; its texts while a run goes
// and for each way a run ends. And the mark of an unreliable X* on the field.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <memory>

#include "core/run_texts.h"
#include "core/settings.h"
#include "tests/box_watcher.h"
#include "tests/show_window.h"
#include "window/main_form.h"
#include "window/paced_run.h"
#include "window/run_status.h"

namespace {

class RunStatusTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        form = std::make_unique<TForm1>();
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }
    void TearDown() override { form.reset(); }

    // Presses ПУСК; `onBox` sees each box; returns the line's text at each box.
    QStringList Press(const std::function<void()>& onBox = {}) {
        QStringList atBoxes;
        BoxWatcher watcher;
        watcher.onBox = [&](const SeenBox&) {
            atBoxes << form->StatusLine()->text();
            if (onBox) {
                onBox();
            }
        };
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        EXPECT_FALSE(watcher.stuck);
        return atBoxes;
    }

    std::unique_ptr<TForm1> form;
};

TEST_F(RunStatusTest, ShownInTheClassroomsModesAndFromTheMenu) {
    QLabel* line = form->StatusLine();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->isVisible());
    form->SetScalePercent(150);
    EXPECT_TRUE(line->isVisible());
    EXPECT_GE(line->font().pixelSize(), 36);  // scaled with the window
    form->SetScalePercent(100);
    EXPECT_FALSE(line->isVisible());

    RunSettings paced;
    paced.paceMs = 400;
    form->SetSettings(paced);
    EXPECT_TRUE(line->isVisible());
    form->SetSettings(RunSettings{});
    EXPECT_FALSE(line->isVisible());

    QAction* item = form->findChild<QAction*>(QStringLiteral("ShowRunStatus"));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(line->isVisible());
    item->trigger();
    EXPECT_FALSE(line->isVisible());
}

// The pass under way at each box, then the ending: the default run's error.
TEST_F(RunStatusTest, PassesThenTheErrorThatEndedTheRun) {
    // The two boxes of the first pass, then the error box, by which time the
    // line says what ended the run.
    const QStringList atBoxes = Press();
    ASSERT_TRUE(form->LastRun().EndedByError());
    EXPECT_FALSE(form->LastRun().ending.isEmpty());
    const QString ended = QStringLiteral("прогон прерван: ") + form->LastRun().ending;
    EXPECT_EQ(atBoxes, QStringList({"проход 1 из 2", "проход 1 из 2", ended}));
    EXPECT_EQ(form->StatusLine()->text(), ended);

    // With x free to go back, the second pass is fitted and has its boxes.
    RunSettings back;
    back.threshold = -1000000.0L;
    form->SetSettings(back);
    const QStringList twoPasses = Press();
    EXPECT_TRUE(twoPasses.contains(QStringLiteral("проход 2 из 2")))
        << twoPasses.join(u'|').toStdString();
}

TEST_F(RunStatusTest, EveryEnding) {
    RunSettings onePass;
    onePass.timeLimit = 4.0;  // the second pass would start at t = 5
    form->SetSettings(onePass);
    EXPECT_EQ(Press(), QStringList({"проход 1 из 1", "проход 1 из 1"}));
    EXPECT_EQ(form->StatusLine()->text(), QStringLiteral("прогон завершён: предел времени"));
    EXPECT_EQ(form->LastRunEnd(), TForm1::RunEnd::Finished);

    form->SetSettings(RunSettings{});
    Press([this] { form->Pacing()->Stop(); });
    EXPECT_TRUE(form->LastRun().stopped);
    EXPECT_EQ(form->StatusLine()->text(), QStringLiteral("прогон остановлен"));
    // The title keeps saying it as well.
    EXPECT_TRUE(form->windowTitle().endsWith(QStringLiteral("прогон остановлен")));
}

TEST(RunStatusText, Texts) {
    EXPECT_EQ(RunStatus::PassText(3, 7), QStringLiteral("проход 3 из 7"));
    RunRecord stopped;
    stopped.stopped = true;
    EXPECT_EQ(RunStatus::EndText(stopped), QStringLiteral("прогон остановлен"));
    EXPECT_EQ(RunStatus::EndText(RunRecord{}), QStringLiteral("прогон завершён: предел времени"));
}

// The X* field of an unreliable fit: its colours and the sign beside it,
// whose tooltip says why; back to the field as built with a reliable one.
TEST_F(RunStatusTest, UnreliableFitMarksTheXStarField) {
    QLineEdit* field = form->Edit4;
    QLabel* sign = form->UnreliableSign();
    ASSERT_NE(sign, nullptr);
    const QPalette plain = field->palette();
    EXPECT_FALSE(sign->isVisible());
    Press();  // the default run's fits are reliable
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(field->palette(), plain);

    field->setToolTip(QStringLiteral("X* = 1\n") + UnreliableText());
    EXPECT_TRUE(sign->isVisible());
    EXPECT_EQ(sign->toolTip(), UnreliableText());
    EXPECT_NE(field->palette().color(QPalette::Text), plain.color(QPalette::Text));
    EXPECT_NE(field->palette().color(QPalette::Base), plain.color(QPalette::Base));
    const QRect fieldRect = field->geometry();
    EXPECT_FALSE(sign->geometry().intersects(fieldRect));
    EXPECT_LE(std::abs(sign->geometry().center().y() - fieldRect.center().y()), 4);

    field->setToolTip(QStringLiteral("X* = 1"));
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(field->palette(), plain);
}

}  // namespace
