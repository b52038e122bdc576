// The run's settings in the window: the dialog's fields take exactly what the
// command line takes, with its error lines; OK applies from the next press of
// ПУСК and Cancel changes nothing; settings files round-trip; the window shows
// changed settings in its title and keeps its look with the defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/settings.h"
#include "core/translations.h"
#include "tests/box_watcher.h"
#include "tests/show_window.h"
#include "window/main_form.h"
#include "window/settings_dialog.h"

namespace {

// A value of the right form but out of range, or of no form at all, per kind.
QStringList WrongValues(const SettingRow& row) {
    const QString beyond = QString::number(row.max * 10, 'g', 17);
    switch (row.kind) {
        case SettingKind::Plant:
            return {"1,2", beyond + ",0,0", "a,b,c"};
        case SettingKind::Lag:
            return {"0,1,1,1", "1,2,3", beyond + ",1,1,1"};
        case SettingKind::Whole:
            return {beyond, "1.5", "x"};
        default:
            return {beyond, "x", ""};
    }
}

TEST(SettingsDialogTest, FieldsTakeWhatTheCommandLineTakes) {
    SettingsDialog dialog(RunSettings{});
    EXPECT_TRUE(dialog.Acceptable());
    for (const SettingRow& row : SettingsTable()) {
        const QString name = QString::fromLatin1(row.name);
        if (row.kind == SettingKind::Switch) {
            EXPECT_EQ(dialog.Field(name), nullptr);  // the window's check box
            continue;
        }
        SCOPED_TRACE(row.name);
        QLineEdit* field = dialog.Field(name);
        ASSERT_NE(field, nullptr);
        const QString original = field->text();
        for (const QString& wrong : WrongValues(row)) {
            field->setText(wrong);
            RunSettings probe;
            const QString expected = ApplySetting(probe, name, wrong);
            ASSERT_FALSE(expected.isEmpty()) << wrong.toStdString();
            EXPECT_EQ(dialog.ErrorLine(name)->text(), expected);
            EXPECT_FALSE(dialog.ErrorLine(name)->isHidden());
            EXPECT_FALSE(dialog.Acceptable());
        }
        field->setText(original);
        EXPECT_TRUE(dialog.ErrorLine(name)->isHidden());
        EXPECT_TRUE(dialog.Acceptable());
    }
    EXPECT_EQ(dialog.Settings(), RunSettings{});

    // A run beyond the largest allowed is refused as a whole.
    dialog.Field("samples")->setText("10000");
    dialog.Field("time-limit")->setText("1000000");
    EXPECT_FALSE(dialog.Acceptable());
    EXPECT_EQ(dialog.findChild<QLabel*>("RunSizeError")->text(), CheckRunSize([] {
                  RunSettings s;
                  s.samplesPerPass = 10000;
                  s.timeLimit = 1000000;
                  return s;
              }()));
    dialog.RestoreDefaults();
    EXPECT_TRUE(dialog.Acceptable());
    EXPECT_EQ(dialog.Settings(), RunSettings{});
}

class SettingsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(dir.isValid());
        form = std::make_unique<TForm1>();
        form->CheckBox1->setChecked(false);
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }
    void TearDown() override { SetSettingsFileChooser(nullptr); }

    // Opens the dialog with Ctrl+, and hands it to `act` once it shows.
    void WithDialog(const std::function<void(SettingsDialog&)>& act) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = form->findChild<SettingsDialog*>();
            if (dialog == nullptr || !dialog->isVisible()) {
                return;
            }
            poll.stop();
            seen = true;
            act(*dialog);
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
        poll.start();
        QTest::keyClick(form->windowHandle(), Qt::Key_Comma, Qt::ControlModifier);
        poll.stop();
        EXPECT_TRUE(seen);
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }

    std::unique_ptr<TForm1> form;
    QTemporaryDir dir;
};

TEST_F(SettingsWindowTest, OkAppliesFromTheNextRunAndCancelDoesNot) {
    WithDialog([](SettingsDialog& d) {
        d.Field("probe")->setText("1");
        d.findChild<QPushButton*>("Cancel")->click();
    });
    EXPECT_EQ(form->Settings(), RunSettings{});
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_TRUE(form->Label1->toolTip().isEmpty());

    WithDialog([](SettingsDialog& d) {
        d.Field("probe")->setText("1");
        d.Field("samples")->setText("5");
        d.findChild<QPushButton*>("Ok")->click();
    });
    EXPECT_EQ(form->Settings().probe, 1.0);
    EXPECT_EQ(form->Settings().samplesPerPass, 5);
    EXPECT_EQ(form->windowTitle(), "Form1 — изменены настройки");
    EXPECT_TRUE(form->Label1->toolTip().contains("--probe 1"))
        << form->Label1->toolTip().toStdString();
    EXPECT_EQ(form->StringGrid1->RowCount(), 11);  // not before the next run

    {
        BoxWatcher watcher;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    ASSERT_TRUE(ShowAndActivate(form.get()));  // the error box has taken the focus
    ASSERT_FALSE(form->LastRun().passes.empty());
    EXPECT_EQ(form->LastRun().settings.probe, 1.0);
    EXPECT_EQ(form->LastRun().passes.front().samples.size(), 5u);
    EXPECT_EQ(form->StringGrid1->RowCount(), 6);
    const Sample& last = form->LastRun().passes.back().samples.back();
    EXPECT_EQ(form->StringGrid1->Cell(1, last.row), last.qText);

    // Back to the defaults: title and tooltip as at start.
    WithDialog([](SettingsDialog& d) {
        d.findChild<QPushButton*>("Defaults")->click();
        d.findChild<QPushButton*>("Ok")->click();
    });
    EXPECT_EQ(form->Settings(), RunSettings{});
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_TRUE(form->Label1->toolTip().isEmpty());
}

TEST_F(SettingsWindowTest, SettingsFilesRoundTrip) {
    const QString path = dir.filePath("lab.json");
    SetSettingsFileChooser([&](QWidget*, const QString&, const QString&, bool) { return path; });
    WithDialog([](SettingsDialog& d) {
        d.Field("lag")->setText("off");
        d.Field("threshold")->setText("-0.5");
        d.findChild<QPushButton*>("SaveSettings")->click();
    });
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    RunSettings fromFile;
    ASSERT_EQ(ApplySettingsJson(fromFile, saved.readAll()), "");
    EXPECT_FALSE(fromFile.plant.lag);
    EXPECT_EQ(fromFile.threshold, -0.5L);

    WithDialog([&](SettingsDialog& d) {
        d.findChild<QPushButton*>("OpenSettings")->click();
        EXPECT_EQ(d.Field("lag")->text(), "off");
        EXPECT_EQ(d.Field("threshold")->text(), "-0.5");
        d.findChild<QPushButton*>("Ok")->click();
    });
    RunSettings expected = fromFile;
    expected.messages = form->Settings().messages;
    EXPECT_EQ(form->Settings(), expected);

    // A file that is no settings file is refused with its reason; the fields stay.
    QFile bad(path);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("{\"probe\": \"x\"}");
    bad.close();
    WithDialog([&](SettingsDialog& d) {
        BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
        d.findChild<QPushButton*>("OpenSettings")->click();
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_TRUE(watcher.seen[0].text.contains("--probe")) << watcher.seen[0].text.toStdString();
        EXPECT_EQ(d.Field("lag")->text(), "off");
    });
}

// Открыть… on a FIFO that no program writes to, or on a device: the window
// refuses it at once instead of waiting in open() for a writer. Should it
// wait, the alarm ends the test instead of hanging it.
TEST_F(SettingsWindowTest, OpenRefusesWhatIsNotARegularFileAtOnce) {
    const QString fifo = dir.filePath("fifo.json");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        SetSettingsFileChooser(
            [&](QWidget*, const QString&, const QString&, bool) { return path; });
        WithDialog([&](SettingsDialog& d) {
            d.Field("probe")->setText("7");
            BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
            QElapsedTimer took;
            took.start();
            alarm(20);
            d.findChild<QPushButton*>("OpenSettings")->click();
            alarm(0);
            EXPECT_LT(took.elapsed(), 5000);
            ASSERT_EQ(watcher.seen.size(), 1);
            EXPECT_TRUE(watcher.seen[0].text.startsWith(
                QStringLiteral("Файл не прочитан: %1\n%2")
                    .arg(path, QCoreApplication::translate(
                                   "SettingsDialog",
                                   "not a regular file but a device, a FIFO or a socket"))))
                << watcher.seen[0].text.toStdString();
            EXPECT_EQ(d.Field("probe")->text(), "7");  // the fields stay
        });
    }
}

// Сохранить… aimed at a device node writes into it, as any save does, and
// never turns it into a file: a full device says so in the error box.
TEST_F(SettingsWindowTest, SaveIntoADeviceLeavesTheDevice) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "device nodes need root";
    }
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(mknod(folder + "/full", S_IFCHR | 0666, makedev(1, 7)), 0);
    ASSERT_EQ(mknod(folder + "/null", S_IFCHR | 0666, makedev(1, 3)), 0);
    for (const char* name : {"full", "null"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QLatin1String(name));
        SetSettingsFileChooser(
            [&](QWidget*, const QString&, const QString&, bool) { return path; });
        WithDialog([&](SettingsDialog& d) {
            BoxWatcher watcher(BoxWatcher::Dismiss::ClickOk);
            d.findChild<QPushButton*>("SaveSettings")->click();
            EXPECT_EQ(watcher.seen.size(), QByteArray(name) == "full" ? 1 : 0);
            if (!watcher.seen.isEmpty()) {
                EXPECT_TRUE(watcher.seen[0].text.startsWith(
                    QStringLiteral("Файл не сохранён: %1\n%2").arg(path, SystemErrorText(ENOSPC))))
                    << watcher.seen[0].text.toStdString();
            }
        });
        struct stat st {};
        ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

// The dialog opens from the window's menu too, and names every field.
TEST_F(SettingsWindowTest, MenuItemAndAccessibleNames) {
    auto* action = form->findChild<QAction*>("EditSettings");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "Настройки прогона…");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    SettingsDialog dialog(RunSettings{});
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        EXPECT_FALSE(field->accessibleName().isEmpty());
        EXPECT_FALSE(field->accessibleDescription().isEmpty());
    }
}

// However low the screen, no row is squeezed: the rows scroll instead, and
// every help line keeps the height its wrapped text needs.
TEST(SettingsDialogTest, RowsScrollRatherThanClip) {
    SettingsDialog dialog(RunSettings{});
    ASSERT_TRUE(ShowAndActivate(&dialog));
    EXPECT_LE(dialog.height(), dialog.screen()->availableGeometry().height());
    const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (const QLabel* label : labels) {
        if (label->isVisible() && label->wordWrap()) {
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << label->text().toStdString();
        }
    }
}

}  // namespace
