// The run's settings in the window: the dialog's fields take exactly what the
// command line takes, with its error lines; OK applies from the next press of
// ПУСК and Cancel changes nothing; settings files round-trip; the window shows
// changed settings in its title and keeps its look with the defaults.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/lab/variant.h"
#include "core/settings.h"
#include "core/translations.h"
#include "tests/box_watcher.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
#include "window/main_form.h"
#include "window/settings_dialog.h"

namespace {

// The dialog under the locale `name`, its numbers in that locale's format.
std::unique_ptr<SettingsDialog> DialogUnder(const char* name) {
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    auto dialog = std::make_unique<SettingsDialog>(RunSettings{});
    QLocale::setDefault(QLocale::c());
    return dialog;
}

// What a teacher types into the noise's field, under a Russian and an
// English locale: taken with its value, or refused with the line shown.
TEST(SettingsDialogTest, NumbersAsTheUserWritesThem) {
    const QString range = QStringLiteral("a number from 0 to 1000000");
    const QString ruSeparators = QStringLiteral(
        ", written with ',' or '.' before the fraction and without a thousands separator, not ");
    const QString enSeparators = QStringLiteral(
        ", written with '.' before the fraction and without a thousands separator, not ");
    struct Case {
        const char* locale;
        QString typed;
        double value;     // when taken
        QString refused;  // the error line, empty when taken
    };
    const Case cases[] = {
        {"ru_RU", "0,05", 0.05, ""},
        {"ru_RU", "0.05", 0.05, ""},
        {"ru_RU", " 0,05 ", 0.05, ""},
        {"ru_RU", "1,5e-3", 0.0015, ""},
        {"ru_RU", "1 000", 0, range + ruSeparators + "'1 000'"},
        {"ru_RU", QStringLiteral("1\u00A0000"), 0,
         range + ruSeparators + QStringLiteral("'1\u00A0000'")},
        {"ru_RU", "", 0, range + ", not ''"},
        {"ru_RU", "x", 0, range + ", not 'x'"},
        {"ru_RU", "0,5,5", 0, range + ", not '0,5,5'"},
        {"ru_RU", "-0,05", 0, range + ", not '-0,05'"},
        {"en_US", "0.05", 0.05, ""},
        {"en_US", "1.5e-3", 0.0015, ""},
        {"en_US", "0,05", 0, range + enSeparators + "'0,05'"},
        {"en_US", "1 000", 0, range + enSeparators + "'1 000'"},
        {"en_US", "1,5e-3", 0, range + enSeparators + "'1,5e-3'"},
        {"en_US", "", 0, range + ", not ''"},
        {"en_US", "x", 0, range + ", not 'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.typed.toStdString() + "'");
        const auto dialog = DialogUnder(c.locale);
        dialog->Field("noise")->setText(c.typed);
        EXPECT_EQ(dialog->ErrorLine("noise")->text(), c.refused);
        EXPECT_EQ(dialog->ErrorLine("noise")->isHidden(), c.refused.isEmpty());
        EXPECT_EQ(dialog->Acceptable(), c.refused.isEmpty());
        if (c.refused.isEmpty()) {
            EXPECT_EQ(dialog->Settings().noise, c.value);
        }
    }

    // The numbers shown: the locale's separator, and every digit the value needs.
    RunSettings s;
    s.probe = 0.1 + 0.2;
    s.threshold = -0.5L;
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    SettingsDialog shown(s);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(shown.Field("start-x")->text(), "0,5");
    EXPECT_EQ(shown.Field("probe")->text(), "0,30000000000000004");
    EXPECT_EQ(shown.Field("threshold")->text(), "-0,5");
    EXPECT_EQ(shown.Field("plant", 1)->text(), "2");
    EXPECT_EQ(shown.Field("lag", 0)->text(), "0,125");
    EXPECT_TRUE(shown.Acceptable());
    EXPECT_EQ(shown.Settings(), s);
}

// One field per number of a list, and the lag's "без инерционного звена".
TEST(SettingsDialogTest, ListsHaveAFieldPerNumber) {
    struct Case {
        const char* name;
        QStringList typed;  // one per field
        bool noLag;
        QString refused;
        PlantSettings plant;  // when taken
    };
    PlantSettings quadratic;
    quadratic.a = -1;
    quadratic.b = 2.5;
    quadratic.c = 0.5;
    PlantSettings slow;
    slow.d3 = 0.25;
    slow.d2 = 1;
    slow.d1 = 2;
    slow.d0 = 1;
    PlantSettings noLag;
    noLag.lag = false;
    const Case cases[] = {
        {"plant", {"-1", "2,5", "0.5"}, false, "", quadratic},
        {"plant", {"-1", "", "0,5"}, false, "B: a number from -1000000 to 1000000, not ''", {}},
        {"plant",
         {"-1", "2 5", "0,5"},
         false,
         "B: a number from -1000000 to 1000000, written "
         "with ',' or '.' before the fraction and without a thousands separator, not '2 5'",
         {}},
        {"lag", {"0,25", "1", "2", "1"}, false, "", slow},
        {"lag",
         {"0", "1", "2", "1"},
         false,
         "D3: a number from -1000000 to 1000000, not 0, "
         "not '0'",
         {}},
        {"lag",
         {"1", "1", "1", "1e9"},
         false,
         "D0: a number from -1000000 to 1000000, not "
         "'1e9'",
         {}},
        // With the box checked the fields are left aside, whatever they hold.
        {"lag", {"0", "x", "", ""}, true, "", noLag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.typed.join(u'|').toStdString());
        const auto dialog = DialogUnder("ru_RU");
        for (int i = 0; i < c.typed.size(); ++i) {
            ASSERT_NE(dialog->Field(c.name, i), nullptr);
            dialog->Field(c.name, i)->setText(c.typed[i]);
        }
        EXPECT_EQ(dialog->Field(c.name, static_cast<int>(c.typed.size())), nullptr);
        dialog->NoLag()->setChecked(c.noLag);
        EXPECT_EQ(dialog->Field("lag", 0)->isEnabled(), !c.noLag);
        EXPECT_EQ(dialog->ErrorLine(c.name)->text(), c.refused);
        EXPECT_EQ(dialog->Acceptable(), c.refused.isEmpty());
        if (c.refused.isEmpty()) {
            EXPECT_EQ(dialog->Settings().plant, c.plant);
        }
    }

    // No lag shows as the checked box, the default lag kept in the fields for
    // when it is unchecked.
    RunSettings off;
    off.plant.lag = false;
    SettingsDialog dialog(off);
    EXPECT_TRUE(dialog.NoLag()->isChecked());
    EXPECT_EQ(dialog.Settings(), off);
    dialog.NoLag()->setChecked(false);
    EXPECT_EQ(dialog.Settings(), RunSettings{});
}

// A run beyond the largest allowed is refused as a whole; the defaults come back.
TEST(SettingsDialogTest, RunSizeAndDefaults) {
    SettingsDialog dialog(RunSettings{});
    EXPECT_TRUE(dialog.Acceptable());
    dialog.Field("samples")->setText("10000");
    dialog.Field("time-limit")->setText("1000000");
    EXPECT_FALSE(dialog.Acceptable());
    EXPECT_EQ(dialog.findChild<QLabel*>("RunSizeError")->text(), CheckRunSizeShown([] {
                  RunSettings s;
                  s.samplesPerPass = 10000;
                  s.timeLimit = 1000000;
                  return s;
              }()));
    dialog.RestoreDefaults();
    EXPECT_TRUE(dialog.Acceptable());
    EXPECT_EQ(dialog.Settings(), RunSettings{});
}

// Every setting has its caption and its option's name beside its fields, and
// a help line in the text's own colour.
TEST(SettingsDialogTest, CaptionsOptionsAndHelp) {
    SettingsDialog dialog(RunSettings{});
    for (const SettingRow& row : SettingsTable()) {
        const QString name = QString::fromLatin1(row.name);
        if (row.kind == SettingKind::Switch) {
            EXPECT_EQ(dialog.Field(name), nullptr);  // the window's check box
            continue;
        }
        SCOPED_TRACE(row.name);
        auto* caption = dialog.findChild<QLabel*>("Caption_" + name);
        ASSERT_NE(caption, nullptr);
        EXPECT_TRUE(caption->text().startsWith(SettingCaption(row).toHtmlEscaped()));
        EXPECT_TRUE(caption->text().contains("--" + name));
        if (row.kind == SettingKind::Choice) {
            EXPECT_EQ(dialog.Field(name), nullptr);
            EXPECT_EQ(caption->buddy(), dialog.Choice(name));
        } else {
            EXPECT_EQ(caption->buddy(), dialog.Field(name));
        }
        auto* help = dialog.findChild<QLabel*>("Help_" + name);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isEnabled());
        EXPECT_EQ(help->palette().color(help->foregroundRole()),
                  dialog.palette().color(QPalette::Active, QPalette::WindowText));
        EXPECT_FALSE(help->text().contains("--"));
        EXPECT_FALSE(help->text().contains(" off"));
    }
}

// The perturbation method's settings on a tab of their own, the comparison's
// under a heading there, the lab work's on a third; the method and the extremum sought are lists of
// their words as the reports show them, and a choice goes into the settings.
TEST(SettingsDialogTest, PerturbationSettingsInTheirOwnSectionWithChoices) {
    SettingsDialog dialog(RunSettings{});
    auto* sections = dialog.findChild<QTabWidget*>("Sections");
    ASSERT_NE(sections, nullptr);
    ASSERT_EQ(sections->count(), 3);
    EXPECT_EQ(sections->tabText(0), "Поиск по параболе");
    EXPECT_EQ(sections->tabText(1), "Поиск поисковым сигналом");
    EXPECT_EQ(sections->tabText(2), "Лабораторная работа");
    // Each setting on its method's tab.
    for (const SettingRow& row : SettingsTable()) {
        if (row.kind == SettingKind::Switch) {
            continue;
        }
        SCOPED_TRACE(row.name);
        auto* caption = dialog.findChild<QLabel*>(QStringLiteral("Caption_") + row.name);
        ASSERT_NE(caption, nullptr);
        const bool second = row.use == SettingUse::Perturbation ||
                            row.use == SettingUse::Comparison || row.listedWhenChanged;
        const int tab = row.use == SettingUse::Lab ? 2 : second ? 1 : 0;
        EXPECT_TRUE(sections->widget(tab)->isAncestorOf(caption));
    }
    auto* comparison = dialog.findChild<QLabel*>("Section_comparison");
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->text(), "Сравнение методов");
    EXPECT_TRUE(sections->widget(1)->isAncestorOf(comparison));
    sections->setCurrentIndex(1);
    dialog.show();
    auto* tolerance = dialog.findChild<QLabel*>("Caption_settle-tolerance");
    auto* seekCaption = dialog.findChild<QLabel*>("Caption_seek");
    const auto top = [&](QWidget* w) { return w->mapTo(&dialog, QPoint()).y(); };
    EXPECT_LT(top(seekCaption), top(comparison));
    EXPECT_LT(top(comparison), top(tolerance));

    QComboBox* method = dialog.Choice("method");
    QComboBox* seek = dialog.Choice("seek");
    ASSERT_NE(method, nullptr);
    ASSERT_NE(seek, nullptr);
    ASSERT_EQ(method->count(), 2);
    EXPECT_EQ(method->currentText(), "по параболе");
    EXPECT_EQ(method->itemText(1), "поисковым сигналом");
    EXPECT_EQ(seek->currentText(), "максимум");
    method->setCurrentIndex(1);
    seek->setCurrentIndex(1);
    dialog.Field("gain")->setText("2.5");
    ASSERT_TRUE(dialog.Acceptable());
    EXPECT_EQ(dialog.Settings().method, SearchMethod::Perturbation);
    EXPECT_EQ(dialog.Settings().perturbation.seek, Extremum::Min);
    EXPECT_EQ(dialog.Settings().perturbation.gain, 2.5);
    dialog.Field("frequency")->setText("0");
    EXPECT_FALSE(dialog.Acceptable());
    EXPECT_EQ(dialog.ErrorLine("frequency")->text(), "a number above 0, up to 10000, not '0'");

    dialog.RestoreDefaults();
    EXPECT_EQ(method->currentIndex(), 0);
    EXPECT_EQ(seek->currentIndex(), 0);
    EXPECT_EQ(dialog.Settings(), RunSettings{});
    // Shown again from settings that choose the other words.
    RunSettings chosen;
    chosen.method = SearchMethod::Perturbation;
    chosen.perturbation.seek = Extremum::Min;
    SettingsDialog again(chosen);
    EXPECT_EQ(again.Choice("method")->currentText(), "поисковым сигналом");
    EXPECT_EQ(again.Choice("seek")->currentText(), "минимум");
    EXPECT_EQ(again.Settings(), chosen);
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
    EXPECT_EQ(form->windowTitle(), "Form1 — изменены настройки: Пробный шаг, Отсчётов за проход");
    EXPECT_EQ(form->Label1->toolTip(), "Настройки:\nПробный шаг: 1\nОтсчётов за проход: 5");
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

// A variant typed in fills its plant and start into their fields; a field
// changed after it changes the variant's setting, and the title says both.
// The student and the group are taken as typed, up to their bound, and
// refused with a control character like any other field's value.
TEST_F(SettingsWindowTest, VariantFillsItsFieldsAndLaterChangesShow) {
    WithDialog([](SettingsDialog& d) {
        d.Field("variant")->setText("7");
        EXPECT_EQ(d.Field("plant", 0)->text(), "-3.5");
        EXPECT_EQ(d.Field("plant", 1)->text(), "0");
        EXPECT_EQ(d.Field("plant", 2)->text(), "1");
        EXPECT_EQ(d.Field("start-x")->text(), "-1.25");
        EXPECT_EQ(d.Field("noise")->text(), "0.0625");
        EXPECT_TRUE(d.NoLag()->isChecked());
        d.Field("noise")->setText("0");
        d.Field("student")->setText(QStringLiteral("Иванов\tИ."));
        EXPECT_FALSE(d.Acceptable());
        EXPECT_TRUE(d.ErrorLine("student")->text().contains("\\x09"))
            << d.ErrorLine("student")->text().toStdString();
        d.Field("student")->setText(QStringLiteral("Иванов И. И."));
        d.Field("group")->setText(QStringLiteral("АУ-21"));
        ASSERT_TRUE(d.Acceptable());
        d.findChild<QPushButton*>("Ok")->click();
    });
    EXPECT_EQ(form->Settings().variant, 7);
    EXPECT_EQ(form->Settings().plant, VariantBase(7).plant);
    EXPECT_EQ(form->Settings().noise, 0.0);
    EXPECT_EQ(form->Settings().student, QStringLiteral("Иванов И. И."));
    EXPECT_EQ(form->windowTitle(), "Form1 — вариант 7, изменено: Шум измерения σ");

    // The variant typed again fixes the noise again.
    WithDialog([](SettingsDialog& d) {
        d.Field("variant")->setText("8");
        d.Field("variant")->setText("7");
        d.findChild<QPushButton*>("Ok")->click();
    });
    EXPECT_EQ(form->Settings(), [] {
        RunSettings s = VariantBase(7);
        s.student = QStringLiteral("Иванов И. И.");
        s.group = QStringLiteral("АУ-21");
        return s;
    }());
    EXPECT_EQ(form->windowTitle(), "Form1 — вариант 7");
}

// With the perturbation method chosen, ПУСК runs nothing and says in a box
// that this window runs the fit method; the fit method runs again once chosen.
TEST_F(SettingsWindowTest, StartWithThePerturbationMethodSaysItDoesNotRunHere) {
    WithDialog([](SettingsDialog& d) {
        d.Choice("method")->setCurrentIndex(1);
        d.findChild<QPushButton*>("Ok")->click();
    });
    ASSERT_EQ(form->Settings().method, SearchMethod::Perturbation);
    EXPECT_EQ(form->windowTitle(), "Form1 — изменены настройки: Метод поиска");
    {
        BoxWatcher watcher;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_EQ(watcher.seen.size(), 1);
        EXPECT_EQ(watcher.seen[0].icon, QMessageBox::NoIcon);  // a message, not an error
        EXPECT_TRUE(watcher.seen[0].text.startsWith(
            "Метод поиска поисковым сигналом в этом окне не запускается"));
        // It points to the window's own way, not to a command line.
        EXPECT_TRUE(watcher.seen[0].text.contains("«Сравнение методов»"));
        EXPECT_FALSE(watcher.seen[0].text.contains("--"));
    }
    ASSERT_TRUE(ShowAndActivate(form.get()));
    EXPECT_TRUE(form->LastRun().passes.empty());
    EXPECT_EQ(form->Chart1->Series(0)->Count(), 0);

    WithDialog([](SettingsDialog& d) {
        d.Choice("method")->setCurrentIndex(0);
        d.findChild<QPushButton*>("Ok")->click();
    });
    {
        BoxWatcher watcher;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
    }
    ASSERT_TRUE(ShowAndActivate(form.get()));
    EXPECT_EQ(form->LastRun().passes.size(), 2u);  // the default run again
}

TEST_F(SettingsWindowTest, SettingsFilesRoundTrip) {
    const QString path = dir.filePath("lab.json");
    SetSettingsFileChooser([&](QWidget*, const QString&, const QString&, bool) { return path; });
    WithDialog([](SettingsDialog& d) {
        d.NoLag()->setChecked(true);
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
        EXPECT_TRUE(d.NoLag()->isChecked());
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
        EXPECT_TRUE(d.NoLag()->isChecked());
    });
}

// Открыть… on a FIFO that no program writes to, on a device or on a folder:
// the window refuses it at once, by its path, and names what it is; the FIFO
// and the folder are never opened (inotify would see it). Should it wait, the
// alarm ends the test instead of hanging it.
TEST_F(SettingsWindowTest, OpenRefusesWhatIsNotARegularFileAtOnce) {
    const QString fifo = dir.filePath("fifo.json");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("lesson.json");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString notRegular = QCoreApplication::translate(
        "SettingsDialog", "not a regular file but a device, a FIFO or a socket");
    const QString aFolder =
        QCoreApplication::translate("SettingsDialog", "a folder, not a settings file");
    struct Row {
        QString path;
        QString reason;
        bool watched;  // never opened
    };
    for (const Row& row : {Row{fifo, notRegular, true}, Row{"/dev/zero", notRegular, false},
                           Row{folder, aFolder, true}}) {
        SCOPED_TRACE(row.path.toStdString());
        SetSettingsFileChooser(
            [&](QWidget*, const QString&, const QString&, bool) { return row.path; });
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        if (row.watched) {
            ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(row.path).constData(), IN_OPEN),
                      0);
        }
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
                QStringLiteral("Файл не прочитан: %1\n%2").arg(row.path, row.reason)))
                << watcher.seen[0].text.toStdString();
            EXPECT_EQ(d.Field("probe")->text(), "7");  // the fields stay
        });
        char events[4096];
        EXPECT_LT(read(watch, events, sizeof events), 0) << "opened";
        close(watch);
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

// What a teacher types under a Russian locale, saved by the dialog and read
// back by --settings, gives the very run the same values on the command line
// give, byte for byte.
TEST(SettingsDialogTest, SavedFileGivesTheSameRun) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("lesson.json");
    SetSettingsFileChooser([&](QWidget*, const QString&, const QString&, bool) { return path; });
    const auto dialog = DialogUnder("ru_RU");
    const std::pair<const char*, QStringList> typed[] = {
        {"noise", {"0,05"}},
        {"seed", {"7"}},
        {"probe", {"0,9"}},
        {"samples", {"7"}},
        {"threshold", {"-0,001"}},
        {"time-limit", {"8,5"}},
        {"plant", {"-1", "2,5", "0,1"}},
        {"lag", {"0,2", "0,75", "1,5", "1"}},
    };
    for (const auto& [name, numbers] : typed) {
        for (int i = 0; i < numbers.size(); ++i) {
            dialog->Field(name, i)->setText(numbers[i]);
        }
    }
    ASSERT_TRUE(dialog->Acceptable());
    dialog->SaveFile();
    SetSettingsFileChooser(nullptr);

    const QStringList run = {"--run", "--messages"};
    const ProgramResult fromFile =
        RunProgram(QStringLiteral(EXTREMUM_PROGRAM), run + QStringList{"--settings", path});
    const ProgramResult typedOut =
        RunProgram(QStringLiteral(EXTREMUM_PROGRAM),
                   run + QStringList{"--noise", "0.05", "--seed", "7", "--probe", "0.9",
                                     "--samples", "7", "--threshold", "-0.001", "--time-limit",
                                     "8.5", "--plant", "-1,2.5,0.1", "--lag", "0.2,0.75,1.5,1"});
    EXPECT_TRUE(fromFile.err.isEmpty()) << fromFile.err.toStdString();
    EXPECT_EQ(fromFile.status, typedOut.status);
    EXPECT_FALSE(fromFile.out.isEmpty());
    EXPECT_EQ(fromFile.out, typedOut.out);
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
