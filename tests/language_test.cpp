// The program's languages, as the program chooses and installs them:
// Russian by default, whatever the system's locale, with Qt's own Russian in
// the file dialog, the standard buttons and the edit boxes' menus; English on
// --language en, with no Cyrillic letter left in the window, its boxes, menus
// and dialogs, nor in the help, the refusals and the reports.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractSeries>
#include <functional>
#include <memory>

#include "cli/command_line.h"
#include "core/settings.h"
#include "core/translations.h"
#include "tests/box_watcher.h"
#include "tests/run_program.h"
#include "tests/show_window.h"
#include "widgets/chart.h"
#include "window/main_form.h"
#include "window/save_actions.h"
#include "window/settings_dialog.h"

namespace {

bool HasCyrillic(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) {
            return true;
        }
    }
    return false;
}

QStringList CyrillicOnly(const QStringList& texts) {
    QStringList found;
    for (const QString& t : texts) {
        if (HasCyrillic(t)) {
            found << t;
        }
    }
    return found;
}

// The language the program takes from this command line, installed as the
// program installs it.
Language UseLanguageOf(const QStringList& options) {
    const Language language =
        ParseCommandLine(QStringList{QStringLiteral("extremum")} + options).language;
    InstallTranslations(language);
    return language;
}

// Every text of an action that a menu or a tooltip shows, and of its submenu.
void AddActionTexts(QAction* a, const QString& where, QStringList& texts) {
    for (const QString& t : {a->text(), a->toolTip(), a->statusTip(), a->whatsThis()}) {
        if (!t.isEmpty()) {
            texts << where + QStringLiteral(" action ") + a->objectName() + u' ' + t;
        }
    }
    if (QMenu* sub = a->menu()) {
        texts << where + QStringLiteral(" submenu ") + sub->title();
        for (QAction* s : sub->actions()) {
            AddActionTexts(s, where, texts);
        }
    }
}

// Every text of `root` and its children that a user sees or hears: titles,
// captions, cells and headers, tooltips, accessible names, actions, charts,
// the items of combo boxes and the texts of message boxes. Each as
// "Class objectName: text".
QStringList Texts(QWidget* root) {
    QStringList texts;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString where =
            QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
        auto add = [&](const QString& text) {
            if (!text.isEmpty()) {
                texts << where + QStringLiteral(": ") + text;
            }
        };
        add(w->windowTitle());
        add(w->toolTip());
        add(w->statusTip());
        add(w->whatsThis());
        add(w->accessibleName());
        add(w->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(w)) {
            add(label->text());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            add(button->text());
        }
        if (auto* group = qobject_cast<QGroupBox*>(w)) {
            add(group->title());
        }
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            add(edit->text());
            add(edit->placeholderText());
        }
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) {
                add(combo->itemText(i));
            }
        }
        if (auto* table = qobject_cast<QTableWidget*>(w)) {
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    if (const QTableWidgetItem* item = table->item(r, c)) {
                        add(item->text());
                        add(item->toolTip());
                    }
                }
            }
        }
        if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model()) {
            for (int i = 0; i < header->count(); ++i) {
                add(header->model()->headerData(i, header->orientation()).toString());
            }
        }
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            add(menu->title());
        }
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            add(box->text());
            add(box->informativeText());
            add(box->detailedText());
        }
        if (auto* tchart = qobject_cast<TChart*>(w)) {
            add(tchart->Title());
        }
        if (auto* view = qobject_cast<QChartView*>(w)) {
            QChart* chart = view->chart();
            add(chart->title());
            for (QAbstractAxis* axis : chart->axes()) {
                add(axis->titleText());
            }
            for (QAbstractSeries* series : chart->series()) {
                add(series->name());
            }
            for (QLegendMarker* marker : chart->legend()->markers()) {
                add(marker->label());
            }
        }
        for (QAction* a : w->actions()) {
            AddActionTexts(a, where, texts);
        }
    }
    return texts;
}

// Opens the menu that a right click on `w` at `pos` opens, hands over its
// texts and closes it.
QStringList MenuTexts(QWidget* w, QPoint pos) {
    QContextMenuEvent request(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &request);
    QMenu* menu = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr && menu->isVisible();
    })) << w->objectName().toStdString();
    if (menu == nullptr) {
        return {};
    }
    QStringList texts = Texts(menu);
    for (QAction* a : menu->actions()) {
        AddActionTexts(a, QStringLiteral("menu"), texts);
    }
    menu->close();
    return texts;
}

// Shows the file dialog that the window's "save the report" shows (Ctrl+S),
// hands it to `look`, and cancels it. The dialog is Qt's own, not the
// system's.
void LookAtSaveDialog(TForm1& form, const std::function<void(QFileDialog*)>& look) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs, true);
    SetPathChooser(nullptr);
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (seen || dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        seen = true;
        look(dialog);
        dialog->reject();
    });
    poll.start(5);
    QAction* save = form.findChild<QAction*>(QStringLiteral("SaveReport"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_TRUE(seen) << "no file dialog";
}

QStringList ButtonTexts(QWidget* dialog) {
    QStringList texts;
    auto* box = dialog->findChild<QDialogButtonBox*>();
    EXPECT_NE(box, nullptr);
    if (box != nullptr) {
        for (QAbstractButton* b : box->buttons()) {
            texts << b->text().remove(u'&');
        }
    }
    return texts;
}

class LanguageTest : public ::testing::Test {
  protected:
    void TearDown() override {
        form.reset();
        SetPathChooser(nullptr);
        SetSettingsFileChooser(nullptr);
        InstallTranslations(Language::Russian);
    }

    void ShowWindow(const RunSettings& settings = {}) {
        form = std::make_unique<TForm1>(settings);
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }

    // One press of ПУСК, every box dismissed with Return; the boxes' texts,
    // titles and buttons go to `texts`.
    void Run(bool messages, QStringList* texts = nullptr) {
        form->CheckBox1->setChecked(messages);
        BoxWatcher watcher;
        watcher.onBox = [texts](const SeenBox& box) {
            if (texts != nullptr) {
                *texts << box.title << box.text << box.buttons;
            }
        };
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        ASSERT_FALSE(watcher.stuck);
        ASSERT_EQ(form->LastRun().passes.size(), 2u);
        // The offscreen platform does not give the focus back when a box closes.
        ASSERT_TRUE(ShowAndActivate(form.get()));
    }

    std::unique_ptr<TForm1> form;
};

// Russian is the default for every system locale (the test runs under
// several LANG): Qt's own Russian and the program's catalogue are installed,
// the file dialog speaks Russian, and the window's own texts are as always.
TEST_F(LanguageTest, RussianByDefaultWithQtsOwnRussian) {
    ASSERT_EQ(UseLanguageOf({}), Language::Russian);
    const QStringList loaded = InstallTranslations(Language::Russian);
    ASSERT_EQ(loaded.size(), 2) << loaded.join(u' ').toStdString();
    EXPECT_TRUE(loaded[0].endsWith(QStringLiteral("/qtbase_ru.qm")));
    EXPECT_TRUE(loaded[1].endsWith(QStringLiteral("/extremum_ru.qm")));

    ShowWindow();
    EXPECT_EQ(form->windowTitle().toStdString(), "Form1");
    EXPECT_EQ(form->Button1->text().toStdString(), "ПУСК");
    EXPECT_EQ(form->Label1->text().toStdString(), "Исходные значения");
    EXPECT_EQ(form->CheckBox1->text().toStdString(), "С сообщениями");
    Run(false);

    LookAtSaveDialog(*form, [](QFileDialog* dialog) {
        const QStringList buttons = ButtonTexts(dialog);
        EXPECT_TRUE(buttons.contains(QStringLiteral("Сохранить")))
            << buttons.join(u'|').toStdString();
        EXPECT_TRUE(buttons.contains(QStringLiteral("Отмена"))) << buttons.join(u'|').toStdString();
        QStringList labels;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            labels << label->text().remove(u'&');
        }
        EXPECT_TRUE(labels.contains(QStringLiteral("Имя файла:")))
            << labels.join(u'|').toStdString();
        EXPECT_TRUE(labels.contains(QStringLiteral("Перейти к:")))
            << labels.join(u'|').toStdString();
    });

    // The edit boxes' own menu, and the settings dialog's standard buttons.
    std::unique_ptr<QMenu> menu(form->Edit1->createStandardContextMenu());
    QStringList items;
    for (QAction* a : menu->actions()) {
        items << a->text().remove(u'&').section(u'\t', 0, 0);
    }
    EXPECT_TRUE(items.contains(QStringLiteral("Копировать"))) << items.join(u'|').toStdString();
    SettingsDialog dialog(form->Settings(), form.get());
    EXPECT_TRUE(ButtonTexts(&dialog).contains(QStringLiteral("Отмена")));
    // The settings' help is Russian too.
    EXPECT_TRUE(HasCyrillic(dialog.Field(QStringLiteral("probe"))->accessibleDescription()));
}

// With --language en nothing in the window, its boxes, menus and dialogs is
// in Cyrillic letters; the layout is the same, and every caption fits.
TEST_F(LanguageTest, EnglishWindowHasNoCyrillic) {
    ASSERT_EQ(UseLanguageOf({QStringLiteral("--language"), QStringLiteral("en")}),
              Language::English);
    ShowWindow();
    QStringList texts = Texts(form.get());
    EXPECT_EQ(form->Button1->text().toStdString(), "START");
    EXPECT_EQ(form->Button1->geometry(), QRect(80, 432, 121, 33));
    EXPECT_EQ(form->CheckBox1->geometry(), QRect(88, 512, 105, 17));
    for (QWidget* w : std::initializer_list<QWidget*>{form->Button1, form->CheckBox1}) {
        EXPECT_LE(w->sizeHint().width(), w->width()) << w->objectName().toStdString();
    }
    form->CheckBox1->setChecked(false);
    EXPECT_LE(form->CheckBox1->sizeHint().width(), form->CheckBox1->width());
    texts << Texts(form.get());
    // The heading over the check table ends before the fitted values begin.
    EXPECT_LT(form->Label3->geometry().right(), form->Label5->geometry().left());
    EXPECT_LT(form->Label2->geometry().right(), form->Label5->geometry().left());

    // A run with the boxes on, and the window after it.
    Run(true, &texts);
    texts << Texts(form.get());
    texts << MenuTexts(form->StringGrid1->viewport(), QPoint(20, 20));
    for (TChart* chart : {form->Chart1, form->Chart2, form->Chart3}) {
        texts << MenuTexts(chart, QPoint(20, 20));
    }
    texts << MenuTexts(form->widget(), QPoint(300, 560));  // the window's own menu

    // A pass of the run on review, then settings other than the defaults.
    form->findChild<QAction*>(QStringLiteral("ReviewPrevious"))->trigger();
    EXPECT_EQ(form->windowTitle().toStdString(), "Form1 — pass 2 of 2");
    texts << Texts(form.get());
    QTest::keyClick(form->StringGrid1, Qt::Key_Escape);
    RunSettings changed;
    changed.probe = 1.0;
    form->SetSettings(changed);
    EXPECT_EQ(form->windowTitle().toStdString(), "Form1 — settings changed: Probe step");
    EXPECT_EQ(form->Label1->toolTip().toStdString(), "Settings:\nProbe step: 1");
    texts << Texts(form.get());

    // The settings dialog, with refused values and a run too large.
    SettingsDialog dialog(RunSettings{}, form.get());
    texts << Texts(&dialog);
    dialog.Field(QStringLiteral("probe"))->setText(QStringLiteral("x"));
    dialog.Field(QStringLiteral("lag"))->setText(QStringLiteral("0"));
    EXPECT_TRUE(dialog.ErrorLine(QStringLiteral("probe"))->isVisibleTo(&dialog));
    texts << Texts(&dialog);
    dialog.RestoreDefaults();
    dialog.Field(QStringLiteral("time-limit"))->setText(QStringLiteral("100000"));
    EXPECT_FALSE(dialog.Acceptable());
    texts << Texts(&dialog);

    // The error boxes of a file that cannot be read or written.
    {
        BoxWatcher watcher;
        watcher.onBox = [&texts](const SeenBox& box) {
            texts << box.title << box.text << box.buttons;
        };
        SetSettingsFileChooser([](QWidget*, const QString&, const QString&, bool) {
            return QStringLiteral("/nonexistent/settings.json");
        });
        dialog.OpenFile();
        SetPathChooser([](QWidget*, const QString&, const QString&, const QString&) {
            return QStringLiteral("/nonexistent/samples.csv");
        });
        form->findChild<QAction*>(QStringLiteral("SaveSamples"))->trigger();
        ASSERT_EQ(watcher.seen.size(), 2);
        EXPECT_TRUE(watcher.seen[0].text.startsWith("The file was not read: "));
        EXPECT_TRUE(watcher.seen[1].text.startsWith("The file was not saved: "));
    }
    ASSERT_TRUE(ShowAndActivate(form.get()));

    // Qt's own file dialog, in English.
    LookAtSaveDialog(*form, [&texts](QFileDialog* dialog) {
        const QStringList buttons = ButtonTexts(dialog);
        EXPECT_TRUE(buttons.contains(QStringLiteral("Save"))) << buttons.join(u'|').toStdString();
        EXPECT_TRUE(buttons.contains(QStringLiteral("Cancel")));
        texts << Texts(dialog);
    });

    const QStringList cyrillic = CyrillicOnly(texts);
    EXPECT_TRUE(cyrillic.isEmpty()) << cyrillic.join(u'\n').toStdString();
    EXPECT_GT(texts.size(), 100);
}

// The settings dialog's help lines, in either language, read as words and
// symbols: x̂, ω_h, k_i·τ·ξ, A·x², the words of the lists, rather than the
// command line's x-hat, omega_h, k_i*time-step*xi, A*x^2, fit or perturbation.
TEST_F(LanguageTest, SettingsHelpReadsAsWordsAndSymbols) {
    static const QRegularExpression optionWords(QStringLiteral(
        R"(\b(x-hat|omega\w*|phi|eta|xi|tau|lambda|pi|time-step|fit|perturbation|max|min)\b)"
        R"(|\w\*\w|\^)"));
    for (const Language language : {Language::Russian, Language::English}) {
        InstallTranslations(language);
        SettingsDialog dialog(RunSettings{});
        for (const SettingRow& row : SettingsTable()) {
            auto* help = dialog.findChild<QLabel*>(QStringLiteral("Help_") + row.name);
            if (row.kind == SettingKind::Switch) {
                continue;  // the window's check box
            }
            SCOPED_TRACE(row.name);
            ASSERT_NE(help, nullptr);
            const QRegularExpressionMatch m = optionWords.match(help->text());
            EXPECT_FALSE(m.hasMatch())
                << m.captured().toStdString() << " in " << help->text().toStdString();
        }
    }
}

// The help, the refusals and the reports of the real program, in English on
// --language en (or a settings file's "language": "en"), in Russian without.
TEST(LanguageProgramTest, HelpRefusalsAndReports) {
    const QString program = QStringLiteral(EXTREMUM_PROGRAM);
    const QString en = QStringLiteral("--language=en");
    struct Case {
        QStringList args;
        int status;
    };
    const Case english[] = {
        {{en, QStringLiteral("--help")}, 0},
        {{QStringLiteral("--help"), QStringLiteral("--language"), QStringLiteral("en")}, 0},
        {{en, QStringLiteral("--probe"), QStringLiteral("x")}, 2},
        {{en, QStringLiteral("--bogus")}, 2},
        {{en, QStringLiteral("--probe")}, 2},
        {{en, QStringLiteral("--settings"), QStringLiteral("/nonexistent.json")}, 2},
        {{en, QStringLiteral("--language"), QStringLiteral("de")}, 2},
        {{en, QStringLiteral("--run"), QStringLiteral("--messages")}, 3},
        {{en, QStringLiteral("--run"), QStringLiteral("--format"), QStringLiteral("json"),
          QStringLiteral("--messages")},
         3},
        {{en, QStringLiteral("--run"), QStringLiteral("--noise"), QStringLiteral("1"),
          QStringLiteral("--samples"), QStringLiteral("3"), QStringLiteral("--time-limit"),
          QStringLiteral("3")},
         0},
    };
    for (const Case& c : english) {
        const ProgramResult r = RunProgram(program, c.args);
        const std::string what = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_FALSE(r.out.isEmpty() && r.err.isEmpty()) << what;
        EXPECT_FALSE(HasCyrillic(QString::fromUtf8(r.out + r.err)))
            << what << '\n'
            << (r.out + r.err).toStdString();
    }
    // A settings file's language counts as --language does.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("english.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"language": "en", "probe": "x"})");
    file.close();
    const ProgramResult fromFile =
        RunProgram(program, {QStringLiteral("--settings"), file.fileName()});
    EXPECT_EQ(fromFile.err.toStdString(),
              "extremum: --settings: --probe: a number from -1000000 to 1000000, not the string "
              "\"x\"\n");

    const ProgramResult help = RunProgram(program, {QStringLiteral("--help")});
    EXPECT_TRUE(help.out.startsWith("Использование: extremum [параметры]\n"))
        << help.out.toStdString();
    const ProgramResult refused =
        RunProgram(program, {QStringLiteral("--probe"), QStringLiteral("x")});
    EXPECT_EQ(refused.err.toStdString(),
              "extremum: --probe: число от -1000000 до 1000000, а не 'x'\n");
    const ProgramResult run = RunProgram(program, {en, QStringLiteral("--run")});
    EXPECT_TRUE(run.out.startsWith("Extremum search run\nSettings: --start-x 0.5"))
        << run.out.toStdString();
    EXPECT_TRUE(
        run.out.endsWith("\nThe run was stopped by an error: Floating point division by zero.\n"));
}

// A copy of the program alone, without its module or any file beside it,
// still speaks both languages: its catalogues are inside it. Without the
// module it says, in the user's language, that the module was not found and
// where it looked.
TEST(LanguageProgramTest, ACopiedProgramKeepsItsLanguages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("extremum"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(EXTREMUM_PROGRAM), copy));
    const QString en = QStringLiteral("--language=en");

    const ProgramResult original = RunProgram(QStringLiteral(EXTREMUM_PROGRAM), {en, "--run"});
    const ProgramResult english = RunProgram(copy, {en, "--run"});
    EXPECT_EQ(english.status, 3);
    EXPECT_TRUE(english.out.startsWith("Extremum search run\n")) << english.out.toStdString();
    EXPECT_EQ(english.out.toStdString(), original.out.toStdString());
    EXPECT_EQ(english.err.toStdString(), "");

    const ProgramResult help = RunProgram(copy, {"--help"});
    EXPECT_TRUE(help.out.startsWith("Использование: extremum [параметры]\n"))
        << help.out.toStdString();

    const QByteArray module = "extremum_window.so";
    const QByteArray besideCopy = QFile::encodeName(dir.path()) + '/' + module;
    const ProgramResult russian = RunProgram(copy, {});
    EXPECT_EQ(russian.status, 1);
    EXPECT_TRUE(russian.err.startsWith("extremum: модуль окна " + module + " не найден"))
        << russian.err.toStdString();
    EXPECT_TRUE(russian.err.contains(besideCopy)) << russian.err.toStdString();
    const ProgramResult printed = RunProgram(copy, {en, "--run", "--format", "pdf"});
    EXPECT_EQ(printed.status, 1);
    EXPECT_TRUE(printed.err.startsWith("extremum: the window module " + module + " was not found"))
        << printed.err.toStdString();
    EXPECT_TRUE(printed.err.contains(besideCopy)) << printed.err.toStdString();
}

}  // namespace
