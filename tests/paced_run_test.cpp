// The window in front of a class: a paced run shown sample by sample, stopped
// with its keys; the title made from the window's state (changed settings, the
// run's end, the pass under review); the key to the parabolas and their markers
// inside the plot.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QValueAxis>
#include <functional>
#include <memory>

#include "core/run_texts.h"
#include "core/settings.h"
#include "report/html_report.h"
#include "tests/box_watcher.h"
#include "tests/converging_run.h"
#include "tests/show_window.h"
#include "widgets/chart.h"
#include "widgets/string_grid.h"
#include "window/help_window.h"
#include "window/main_form.h"
#include "window/paced_run.h"
#include "window/settings_dialog.h"

namespace {

// Calls `each` with the number of q(t) points the chart has drawn, at every
// paint of the sample grid.
class PaintWatcher : public QObject {
  public:
    PaintWatcher(TForm1& form, std::function<void(int)> each)
        : form_(form), each_(std::move(each)) {
        form.StringGrid1->viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            each_(static_cast<int>(form_.Chart2->Series(0)->Line()->count()));
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TForm1& form_;
    std::function<void(int)> each_;
};

int FilledRows(const TForm1& form) {
    int rows = 0;
    for (int r = 1; r < form.StringGrid1->RowCount(); ++r) {
        rows += form.StringGrid1->Cell(1, r).isEmpty() ? 0 : 1;
    }
    return rows;
}

QString ReportOf(const TForm1& form) {
    return RunReportHtml(form.LastRun(), ReportHeader{}, {}, [](int) { return QString(); });
}

// The title's beginning for the form's settings: "Form1", then the changed
// settings' captions, if any.
QString TitleOf(const TForm1& form) {
    QStringList captions;
    for (const SettingRow* row : ChangedSettingRows(form.Settings())) {
        captions << SettingCaption(*row);
    }
    return captions.isEmpty()
               ? QStringLiteral("Form1")
               : "Form1 — изменены настройки: " + captions.join(QStringLiteral(", "));
}

void Press(TForm1& form) {
    QTest::mouseClick(form.Button1, Qt::LeftButton);
}

// Presses ПУСК and calls `act` once, inside the run's first wait (a pace's
// or a pause's); whether it was called.
bool PressAndActInFirstWait(TForm1& form, const std::function<void()>& act) {
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &form, [&] {
        if (!acted && form.Pacing()->Waiting()) {
            acted = true;
            poll.stop();
            act();
        }
    });
    poll.start(1);
    Press(form);
    return acted;
}

// Calls `act` once with the modal dialog of type T as soon as it shows.
template <class T>
class WhenModal {
  public:
    explicit WhenModal(std::function<void(T&)> act) : act_(std::move(act)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog->isVisible()) {
                poll_.stop();
                seen = true;
                act_(*dialog);
            }
        });
        poll_.start(1);
    }
    bool seen = false;

  private:
    std::function<void(T&)> act_;
    QTimer poll_;
};

// Each sample is painted before the wait: the paints show the q(t) points
// arrive one at a time, each with its row of the table, and the run lasts at
// least its waits.
TEST(PacedRunTest, EverySampleIsPaintedAsItArrives) {
    QLocale::setDefault(QLocale::c());
    RunSettings settings;
    settings.paceMs = 10;
    TForm1 form(settings);
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    QList<int> painted;
    QList<int> rowsPainted;
    PaintWatcher watcher(form, [&](int points) {
        painted << points;
        rowsPainted << FilledRows(form);
    });
    QElapsedTimer clock;
    clock.start();
    {
        BoxWatcher boxes;  // the default run still ends in its error box
        Press(form);
        EXPECT_EQ(boxes.seen.size(), 1);
    }
    EXPECT_GE(clock.elapsed(), 20 * 10);
    const int samples = 2 * settings.samplesPerPass;
    for (int k = 1; k <= samples; ++k) {
        SCOPED_TRACE(k);
        const qsizetype at = painted.indexOf(k);
        ASSERT_GE(at, 0);
        // The first pass fills the table row by row; the second overwrites it.
        EXPECT_EQ(rowsPainted[at], std::min(k, settings.samplesPerPass));
    }
    EXPECT_FALSE(form.LastRun().stopped);
    EXPECT_EQ(form.LastRunEnd(), TForm1::RunEnd::None);
    EXPECT_EQ(form.windowTitle(), TitleOf(form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1 — изменены настройки: Темп показа, мс"));
}

// Esc during a paced wait ends the run at the next sample: what was taken
// stays, the last completed fit with it, and everything after a run works.
TEST(PacedRunTest, EscInAWaitStopsTheRun) {
    QLocale::setDefault(QLocale::c());
    RunSettings settings = ConvergingRun();
    settings.paceMs = 5;
    TForm1 form(settings);
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    // The window's menu names the keys beside the item, which works while a run goes.
    QAction* stop = form.findChild<QAction*>("StopRun");
    ASSERT_NE(stop, nullptr);
    EXPECT_TRUE(stop->text().startsWith(QStringLiteral("Остановить прогон\tEsc, Ctrl+.")));
    EXPECT_FALSE(stop->isEnabled());
    const int stopAt = settings.samplesPerPass + 3;  // three samples into the second pass
    bool pressed = false;
    bool enabledInRun = false;
    PaintWatcher watcher(form, [&](int points) {
        if (points == stopAt && !pressed) {
            pressed = true;
            enabledInRun = stop->isEnabled();
            QTimer::singleShot(0, &form,
                               [&form] { QTest::keyClick(form.StringGrid1, Qt::Key_Escape); });
        }
    });
    BoxWatcher boxes;
    Press(form);
    ASSERT_TRUE(pressed);
    EXPECT_TRUE(enabledInRun);
    EXPECT_FALSE(stop->isEnabled());
    EXPECT_TRUE(boxes.seen.isEmpty());  // a stop shows no box
    const RunRecord& run = form.LastRun();
    EXPECT_TRUE(run.stopped);
    EXPECT_FALSE(run.EndedByError());
    ASSERT_EQ(run.passes.size(), 2u);
    // The key comes in the wait after sample `stopAt`, or at the latest in the next.
    EXPECT_GE(run.passes[1].samples.size(), 3u);
    EXPECT_LE(run.passes[1].samples.size(), 4u);
    EXPECT_FALSE(run.passes[1].fitted);
    ASSERT_TRUE(run.passes[0].fit.model.has_value());
    EXPECT_EQ(form.Edit1->text(), run.passes[0].fit.model->Texts(run.format)[0]);
    EXPECT_EQ(form.LastRunEnd(), TForm1::RunEnd::Stopped);
    EXPECT_EQ(form.windowTitle(), TitleOf(form) + " — прогон остановлен");
    EXPECT_TRUE(ReportOf(form).contains(QStringLiteral("Прогон остановлен.")));
    EXPECT_TRUE(form.findChild<QAction*>("SaveReport")->isEnabled());
    EXPECT_TRUE(form.findChild<QAction*>("ReviewPrevious")->isEnabled());
    EXPECT_FALSE(form.Pacing()->Running());

    // The next ПУСК runs to the end, and the window says so.
    form.SetSettings(ConvergingRun());
    Press(form);
    EXPECT_FALSE(form.LastRun().stopped);
    EXPECT_EQ(form.windowTitle(), TitleOf(form) + " — прогон завершён");
    EXPECT_EQ(form.windowTitle(),
              QStringLiteral("Form1 — изменены настройки: Пробный шаг, Порог, Доля шага, "
                             "Предел времени, Отсчётов за проход — прогон завершён"));
}

// The default run with messages on: the stop key in each box of the run closes
// it and stops the run there; Esc and Return still only close the box.
TEST(PacedRunTest, TheStopKeyInEachBoxStopsTheRun) {
    QLocale::setDefault(QLocale::c());
    struct Row {
        int box;          // the box the stop key is pressed in, from 0
        size_t passes;    // passes of the stopped run
        bool lastFitted;  // the last of them fitted
    };
    // The boxes of the run: pass 1's determinant and check product; the
    // second pass's inversion fails before its determinant is shown.
    for (const Row& row : {Row{0, 1, true}, Row{1, 1, true}}) {
        SCOPED_TRACE(row.box);
        TForm1 form;
        ASSERT_TRUE(ShowAndActivate(&form));
        BoxWatcher boxes;
        int seen = 0;
        boxes.onBox = [&](const SeenBox&) {
            if (seen++ == row.box) {
                QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Period,
                                Qt::ControlModifier);
            }
        };
        Press(form);
        EXPECT_EQ(boxes.seen.size(), row.box + 1);  // no box after the stop, no error box
        const RunRecord& run = form.LastRun();
        EXPECT_TRUE(run.stopped);
        EXPECT_FALSE(run.EndedByError());
        ASSERT_EQ(run.passes.size(), row.passes);
        EXPECT_EQ(run.passes.back().fitted, row.lastFitted);
        EXPECT_EQ(form.windowTitle(), "Form1 — прогон остановлен");
        EXPECT_TRUE(ReportOf(form).contains(QStringLiteral("Прогон остановлен.")));
    }
    for (BoxWatcher::Dismiss how : {BoxWatcher::Dismiss::Escape, BoxWatcher::Dismiss::Return}) {
        TForm1 form;
        ASSERT_TRUE(ShowAndActivate(&form));
        BoxWatcher boxes(how);
        Press(form);
        EXPECT_EQ(boxes.seen.size(), 3);  // two boxes of the run and the error box
        EXPECT_FALSE(form.LastRun().stopped);
        EXPECT_TRUE(form.LastRun().EndedByError());
        EXPECT_EQ(form.windowTitle(), "Form1");  // the default run's end looks as always
    }
}

// During a paced wait the window takes no input: a second ПУСК, a close
// request and the window's shortcuts all wait for the run, or are refused.
TEST(PacedRunTest, TheWaitTakesNoInput) {
    QLocale::setDefault(QLocale::c());
    RunSettings settings = ConvergingRun();
    settings.timeLimit = 1;
    settings.paceMs = 2;
    TForm1 form(settings);
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    int presses = 0;
    bool tried = false;
    QObject::connect(form.Button1, &QPushButton::clicked, &form, [&presses] { ++presses; });
    PaintWatcher watcher(form, [&](int points) {
        if (points == 2 && !tried) {
            tried = true;
            QTimer::singleShot(0, &form, [&form] {
                QTest::mouseClick(form.Button1, Qt::LeftButton);
                QTest::keyClick(form.windowHandle(), Qt::Key_Comma, Qt::ControlModifier);
                EXPECT_FALSE(form.close());
            });
        }
    });
    Press(form);
    EXPECT_TRUE(tried);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no settings dialog came up
    EXPECT_FALSE(form.LastRun().stopped);
}

// The stop keys stop the run and nothing else. In a wait they stop it; in a
// dialog that is not the run's (here one opened in the wait, with a field the
// run-size check refuses, so that OK is off) the dialog keeps its own answer:
// Esc is its Cancel, Ctrl+. stops the run and leaves it open; its file dialog
// the same, so an existing file is never replaced unasked. The help's
// exercise link opens no dialog during a run and says why under the page.
TEST(PacedRunTest, TheStopKeysStopOnlyTheRun) {
    QLocale::setDefault(QLocale::c());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString existing = dir.filePath("lesson.json");
    const QByteArray kept = "{\"probe\": 0.7}\n";
    // The dialog's file dialog is a QFileDialog on the existing file, as the
    // platform's would be.
    SetSettingsFileChooser([&](QWidget* parent, const QString& caption, const QString& filters,
                               bool save) {
        QFileDialog chooser(parent, caption, dir.path(), filters);
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        chooser.selectFile(existing);
        return chooser.exec() == QDialog::Accepted ? chooser.selectedFiles().value(0) : QString();
    });
    enum class Where { Wait, Dialog, FileDialog, HelpLink };
    struct Row {
        const char* name;
        Where where;
        QKeyCombination key;
        bool stops;
    };
    const QKeyCombination esc(Qt::Key_Escape);
    const QKeyCombination ctrlDot(Qt::ControlModifier, Qt::Key_Period);
    const Row rows[] = {
        {"Esc in the wait", Where::Wait, esc, true},
        {"Ctrl+. in the wait", Where::Wait, ctrlDot, true},
        {"Esc in a settings dialog", Where::Dialog, esc, false},
        {"Ctrl+. in a settings dialog", Where::Dialog, ctrlDot, true},
        {"Esc in the dialog's Сохранить…", Where::FileDialog, esc, false},
        {"Ctrl+. in the dialog's Сохранить…", Where::FileDialog, ctrlDot, true},
        {"the help's exercise link, then Esc", Where::HelpLink, esc, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        RunSettings settings;
        settings.samplesPerPass = 3;
        settings.timeLimit = 1;  // one pass of three samples
        settings.paceMs = 100;
        TForm1 form(settings);
        form.CheckBox1->setChecked(false);
        ASSERT_TRUE(ShowAndActivate(&form));
        HelpWindow* help = nullptr;
        if (row.where == Where::HelpLink) {
            QTest::keyClick(&form, Qt::Key_F1);
            help = form.findChild<HelpWindow*>();
            ASSERT_NE(help, nullptr);
            help->ShowPage(QStringLiteral("exercises.html"));
            ASSERT_TRUE(ShowAndActivate(&form));
        }
        int result = -1;            // of the dialog the key was pressed in
        bool openAfterKey = false;  // that dialog, right after the key
        bool dialogOfLink = false;
        const auto keyInto = [&](QDialog& dialog) {
            QTest::keyClick(&dialog, row.key.key(), row.key.keyboardModifiers());
            openAfterKey = dialog.isVisible();
            if (openAfterKey) {
                dialog.reject();
            }
        };
        const bool acted = PressAndActInFirstWait(form, [&] {
            switch (row.where) {
                case Where::Wait:
                    QTest::keyClick(form.StringGrid1, row.key.key(), row.key.keyboardModifiers());
                    break;
                case Where::Dialog:
                case Where::FileDialog: {
                    SettingsDialog dialog(form.Settings(), &form);
                    dialog.Field("time-limit")->setText("1000000");
                    EXPECT_FALSE(dialog.Acceptable());
                    WhenModal<SettingsDialog> inDialog([&](SettingsDialog& d) {
                        if (row.where == Where::Dialog) {
                            keyInto(d);
                            return;
                        }
                        d.Field("time-limit")->setText("1");  // Сохранить… takes settings OK takes
                        WhenModal<QFileDialog> inFileDialog([&](QFileDialog& f) {
                            keyInto(f);
                            result = f.result();
                        });
                        d.findChild<QPushButton*>("SaveSettings")->click();
                        EXPECT_TRUE(inFileDialog.seen);
                        d.reject();
                    });
                    const int answer = dialog.exec();
                    if (row.where == Where::Dialog) {
                        result = answer;
                    }
                    EXPECT_EQ(answer, QDialog::Rejected);
                    break;
                }
                case Where::HelpLink: {
                    WhenModal<QDialog> opened([&](QDialog& d) {
                        dialogOfLink = true;
                        d.reject();
                    });
                    help->Follow(QUrl(QStringLiteral("../exercises/converge.json")));
                    QTest::keyClick(help->Browser(), row.key.key(), row.key.keyboardModifiers());
                    break;
                }
            }
        });
        ASSERT_TRUE(acted);
        EXPECT_EQ(form.LastRun().stopped, row.stops);
        EXPECT_EQ(form.Settings(), settings);
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), kept);
        if (row.where == Where::Dialog || row.where == Where::FileDialog) {
            EXPECT_EQ(result, QDialog::Rejected);
            // Esc is the dialog's Cancel; Ctrl+. leaves the dialog to the user.
            EXPECT_EQ(openAfterKey, row.key == ctrlDot);
        }
        if (row.where == Where::HelpLink) {
            EXPECT_FALSE(dialogOfLink);
            EXPECT_TRUE(help->Note()->isVisible());
            EXPECT_EQ(help->Note()->text().toStdString(),
                      "Упражнение не открыто: идёт прогон. Дождитесь его конца или остановите "
                      "его (Ctrl+.), затем откройте упражнение снова.");
            // After the run the same link opens the exercise.
            WhenModal<SettingsDialog> after([](SettingsDialog& d) { d.reject(); });
            help->Follow(QUrl(QStringLiteral("../exercises/converge.json")));
            EXPECT_TRUE(after.seen);
            EXPECT_FALSE(help->Note()->isVisible());
        }
    }
    SetSettingsFileChooser(nullptr);
}

// While a run goes, ПУСК pressed by a program or a screen reader starts no
// run inside it, and neither the settings dialog nor a save's file dialog
// opens (a run before this one gives the saves something to keep).
TEST(PacedRunTest, NoRunOrSettingsInsideARun) {
    QLocale::setDefault(QLocale::c());
    RunSettings settings;
    settings.samplesPerPass = 3;
    settings.timeLimit = 1;
    settings.paceMs = 20;
    TForm1 form(settings);
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    Press(form);
    ASSERT_EQ(form.LastRun().passes.size(), 1u);
    bool stillRunning = false;
    int dialogs = 0;  // every dialog that opens is counted and closed
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&dialogs] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            ++dialogs;
            dialog->reject();
        }
    });
    closer.start(1);
    ASSERT_TRUE(PressAndActInFirstWait(form, [&] {
        for (const char* save : {"SaveSamples", "SaveReport"}) {
            QAction* action = form.findChild<QAction*>(QLatin1String(save));
            ASSERT_NE(action, nullptr);
            action->trigger();
        }
        form.Button1->click();
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form.Button1);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->actionInterface(), nullptr);
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        form.EditSettings();
        // A run inside would have ended before its press returned.
        stillRunning = form.Pacing()->Running() && form.Running();
    }));
    EXPECT_TRUE(stillRunning);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(form.LastRun().passes.size(), 1u);
    EXPECT_FALSE(form.Running());
}

// The pause after each pass waits as a paced wait does: the event loop turns
// (the poll below runs in it), and Ctrl+. in it stops the run there, after
// the pass. Without a stop, every pause is waited in full.
TEST(PacedRunTest, CtrlDotInAPauseStopsTheRun) {
    QLocale::setDefault(QLocale::c());
    RunSettings settings = ConvergingRun();
    settings.pauseMs = 5000;
    TForm1 form(settings);
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(PressAndActInFirstWait(
        form, [&] { QTest::keyClick(form.StringGrid1, Qt::Key_Period, Qt::ControlModifier); }));
    EXPECT_LT(clock.elapsed(), settings.pauseMs);
    const RunRecord& run = form.LastRun();
    EXPECT_TRUE(run.stopped);
    ASSERT_EQ(run.passes.size(), 1u);
    EXPECT_TRUE(run.passes[0].fitted);
    EXPECT_EQ(form.windowTitle(), TitleOf(form) + " — прогон остановлен");

    settings.pauseMs = 50;
    form.SetSettings(settings);
    clock.restart();
    Press(form);
    EXPECT_FALSE(form.LastRun().stopped);
    EXPECT_GE(clock.elapsed(), static_cast<qint64>(form.LastRun().passes.size()) * 50);
}

// Ctrl+Break as X11 delivers it: key 0, known only by its key symbol (Break;
// Pause for a keyboard that gives that), with Ctrl. It stops the run in its
// message box and in a wait; without Ctrl it does nothing.
TEST(PacedRunTest, CtrlBreakByItsKeySymbolStopsTheRun) {
    QLocale::setDefault(QLocale::c());
    const auto send = [](QWidget* to, quint32 symbol, Qt::KeyboardModifiers mods) {
        QKeyEvent press(QEvent::KeyPress, 0, mods, 0, symbol, 0);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, mods, 0, symbol, 0);
        QApplication::sendEvent(to, &release);
    };
    constexpr quint32 kBreak = 0xff6b;
    constexpr quint32 kPause = 0xff13;
    for (const quint32 symbol : {kBreak, kPause}) {
        SCOPED_TRACE(symbol);
        TForm1 form;  // the default run, with its boxes
        ASSERT_TRUE(ShowAndActivate(&form));
        BoxWatcher boxes;
        bool plainActed = false;
        boxes.onBox = [&](const SeenBox&) {
            QWidget* box = QApplication::activeModalWidget();
            send(box, symbol, Qt::NoModifier);  // not without Ctrl
            plainActed = !box->isVisible() || form.Pacing()->StopAsked();
            if (box->isVisible()) {
                send(box, symbol, Qt::ControlModifier);
            }
        };
        Press(form);
        EXPECT_FALSE(plainActed) << "the key without Ctrl closed the box or stopped the run";
        EXPECT_EQ(boxes.seen.size(), 1);
        EXPECT_TRUE(form.LastRun().stopped);
    }
    RunSettings paced;
    paced.paceMs = 20;
    TForm1 form(paced);
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    BoxWatcher boxes;
    ASSERT_TRUE(PressAndActInFirstWait(form, [&] {
        send(form.StringGrid1, kBreak, Qt::NoModifier);
        EXPECT_FALSE(form.Pacing()->StopAsked());
        send(form.StringGrid1, kBreak, Qt::ControlModifier);
    }));
    EXPECT_TRUE(boxes.seen.isEmpty());
    EXPECT_TRUE(form.LastRun().stopped);
    ASSERT_EQ(form.LastRun().passes.size(), 1u);
    EXPECT_EQ(form.LastRun().passes[0].samples.size(), 1u);
}

// The title follows the window's state, step by step.
TEST(PacedRunTest, TheTitleIsMadeFromTheWindowsState) {
    QLocale::setDefault(QLocale::c());
    using Step = std::function<void(TForm1&)>;
    const Step run = [](TForm1& form) {
        BoxWatcher boxes;
        Press(form);
    };
    const Step back = [](TForm1& form) {
        QTest::keyClick(form.windowHandle(), Qt::Key_PageUp, Qt::ControlModifier);
    };
    const Step leave = [](TForm1& form) { QTest::keyClick(form.StringGrid1, Qt::Key_Down); };
    const Step probe07 = [](TForm1& form) {
        RunSettings s = form.Settings();
        s.probe = 0.7;
        form.SetSettings(s);
    };
    const Step same = [](TForm1& form) { form.SetSettings(form.Settings()); };
    const Step pacedStop = [](TForm1& form) {
        RunSettings s = form.Settings();
        s.paceMs = 5;
        form.SetSettings(s);
        // Esc as soon as the run waits.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &form, [&form, &poll] {
            if (form.Pacing()->Waiting()) {
                poll.stop();
                QTest::keyClick(form.StringGrid1, Qt::Key_Escape);
            }
        });
        poll.start(1);
        Press(form);
    };
    struct Row {
        const char* name;
        RunSettings settings;
        QList<std::pair<Step, QString>> steps;
    };
    const QList<Row> rows = {
        {"settings changed during review",
         RunSettings{},
         {{run, ""},
          {back, " — проход 2 из 2"},
          {back, " — проход 1 из 2"},
          {probe07, " — проход 1 из 2"},
          {leave, ""},
          {run, ""}}},
        {"OK without a change during review",
         ConvergingRun(),
         {{run, " — прогон завершён"},
          {back, " — прогон завершён — проход 7 из 7"},
          {same, " — прогон завершён — проход 7 из 7"},
          {leave, " — прогон завершён"}}},
        {"review, then ПУСК",
         ConvergingRun(),
         {{run, " — прогон завершён"},
          {back, " — прогон завершён — проход 7 из 7"},
          {run, " — прогон завершён"}}},
        {"a stop during review",
         ConvergingRun(),
         {{run, " — прогон завершён"},
          {back, " — прогон завершён — проход 7 из 7"},
          {pacedStop, " — прогон остановлен"},
          {back, " — прогон остановлен — проход 1 из 1"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TForm1 form(row.settings);
        form.CheckBox1->setChecked(false);
        ASSERT_TRUE(ShowAndActivate(&form));
        for (int i = 0; i < row.steps.size(); ++i) {
            SCOPED_TRACE(i);
            row.steps[i].first(form);
            ASSERT_TRUE(ShowAndActivate(&form));
            EXPECT_EQ(form.windowTitle().toStdString(),
                      (TitleOf(form) + row.steps[i].second).toStdString());
        }
    }
}

// With the parabolas on, the key names each pass in its colour, and no x*
// marker is cut at the plot's edge; switched off, the axes are as before.
TEST(PacedRunTest, TheParabolasHaveAKeyAndWholeMarkers) {
    QLocale::setDefault(QLocale::c());
    RunSettings lagOff;
    lagOff.plant.lag = false;
    for (const RunSettings& settings : {lagOff, ConvergingRun()}) {
        TForm1 form(settings);
        form.CheckBox1->setChecked(false);
        ASSERT_TRUE(ShowAndActivate(&form));
        {
            BoxWatcher boxes;
            Press(form);
        }
        ASSERT_TRUE(ShowAndActivate(&form));
        TChart* chart = form.Chart1;
        auto synced = [chart] {
            for (int i = 0; i < chart->SeriesCount(); ++i) {
                if (chart->Series(i)->Line()->points() != chart->Series(i)->Points()) {
                    return false;
                }
            }
            return true;
        };
        auto ranges = [chart] {
            QList<double> r;
            for (QAbstractAxis* axis : chart->chart()->axes()) {
                r << static_cast<QValueAxis*>(axis)->min() << static_cast<QValueAxis*>(axis)->max();
            }
            return r;
        };
        ASSERT_TRUE(QTest::qWaitFor(synced));
        const QList<double> before = ranges();

        form.findChild<QAction*>("ShowParabola")->setChecked(true);
        ASSERT_TRUE(QTest::qWaitFor(synced));
        int fitted = 0;
        for (const PassRecord& pass : form.LastRun().passes) {
            fitted += pass.fit.model && pass.fit.model->q0 ? 1 : 0;
        }
        const QList<TChart::KeyRow>& key = chart->Key();
        if (fitted > 0) {
            ASSERT_EQ(key.size(), fitted + 1);  // "Проходы:" (or "Проход:") and each pass
            EXPECT_EQ(key[0].text, fitted > 1 ? "Проходы:" : "Проход:");
        } else {
            EXPECT_TRUE(key.isEmpty());
        }
        const QRectF plot = chart->chart()->plotArea();
        for (int p = 1; p <= fitted; ++p) {
            SCOPED_TRACE(p);
            auto* top = chart->findChild<TLineSeries*>(QStringLiteral("ParabolaTop%1").arg(p));
            ASSERT_NE(top, nullptr);
            ASSERT_EQ(top->Count(), 1);
            if (fitted > 0) {
                EXPECT_EQ(key[p].text, QString::number(p));
                EXPECT_EQ(key[p].color, top->Line()->pen().color());
                for (int q = 1; q < p && p <= 8; ++q) {
                    EXPECT_NE(key[q].color, key[p].color);
                }
            }
            const QPointF at = chart->chart()->mapToPosition(top->Points().front(), top->Line());
            const double half = top->Line()->markerSize() / 2.0;
            EXPECT_TRUE(plot.adjusted(half, half, -half, -half).contains(at))
                << at.x() << ' ' << at.y();
        }

        form.findChild<QAction*>("ShowParabola")->setChecked(false);
        ASSERT_TRUE(QTest::qWaitFor(synced));
        EXPECT_EQ(ranges(), before);
        EXPECT_TRUE(chart->Key().isEmpty());
    }
}

// In a report's picture the legend ends above the axis labels; in the window
// it reaches down beside them, as it always has.
TEST(PacedRunTest, AReportsLegendStaysClearOfTheTickLabels) {
    QLocale::setDefault(QLocale::c());
    TForm1 form;
    form.CheckBox1->setChecked(false);
    ASSERT_TRUE(ShowAndActivate(&form));
    {
        BoxWatcher boxes;
        Press(form);
    }
    ASSERT_TRUE(ShowAndActivate(&form));
    TChart* chart = form.Chart2;  // q(t): more points than fit beside the plot
    ASSERT_TRUE(QTest::qWaitFor(
        [chart] { return chart->Series(0)->Line()->points() == chart->Series(0)->Points(); }));
    // The legend's right edge, in the rows of the x axis's labels.
    auto edgeBelowPlot = [chart](const QImage& image) {
        const int x = image.width() - 7;
        const int from = static_cast<int>(chart->chart()->plotArea().bottom()) + 3;
        int dark = 0;
        for (int y = from; y < image.height() - 2; ++y) {
            dark += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
        }
        return dark;
    };
    EXPECT_GT(edgeBelowPlot(chart->grab().toImage()), 0);  // the window as it always was
    EXPECT_EQ(edgeBelowPlot(chart->RunImage()), 0);
}

}  // namespace
