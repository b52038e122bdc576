// "Настройки прогона": every setting of a run in the window, built from the
// settings table: its caption, with its option name in a small second line,
// and one field per number (A, B, C of the plant; D3, D2, D1, D0 of the lag
// and the check box "без инерционного звена"; a list of words for a choice:
// the method, the extremum sought). Two tabs: "Поиск по параболе" holds the
// plant's and the fit method's settings, "Поиск поисковым сигналом" the
// perturbation method's and, under the heading "Сравнение методов", the
// comparison's. The numbers are shown and read
// as the window's table writes them: the user's decimal separator, and '.' as
// well; no thousands separator. The ranges are the command line's. Under the
// fields one line says what the setting does; above it, the error line while
// a field holds no number the setting takes.
// "По умолчанию" puts back the defaults, "Открыть…" and "Сохранить…" read and
// write settings files in the form --settings reads. OK is possible while every
// field holds a value and the run stays within its size; the settings then
// apply from the next press of ПУСК. Nothing is kept between starts.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "core/number_text.h"
#include "core/settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a settings file: (parent, caption, filters, save?) -> the path,
// empty when the user cancels. The file dialog unless replaced (tests).
using SettingsFileChooser = std::function<QString(QWidget* parent, const QString& caption,
                                                  const QString& filters, bool save)>;
void SetSettingsFileChooser(SettingsFileChooser chooser);  // nullptr: the file dialog again

class SettingsDialog : public QDialog {
    Q_OBJECT
  public:
    // Shows `settings`; the messages switch is the window's check box and stays
    // as it is. `scale` is the window's presenter scale: the dialog's fonts
    // follow the application's, and its width follows them.
    explicit SettingsDialog(const RunSettings& settings, QWidget* parent = nullptr,
                            double scale = 1.0);

    // The settings the fields hold; meaningful while Acceptable().
    const RunSettings& Settings() const { return edited_; }
    bool Acceptable() const;

    // The field of number `part` of the option `name` (e.g. "probe", or
    // "plant" 0 to 2), its error line, and the lag's "без инерционного звена".
    QLineEdit* Field(const QString& name, int part = 0) const;
    // The list of a choice's words (the method, the extremum sought); nullptr
    // for a setting of numbers.
    QComboBox* Choice(const QString& name) const;
    QLabel* ErrorLine(const QString& name) const;
    QCheckBox* NoLag() const { return noLag_; }

    void RestoreDefaults();
    void OpenFile();
    // Reads the settings file `path` into the fields as "Открыть…" does; false,
    // after the error box, when it is refused.
    bool LoadFile(const QString& path);
    // The same for an exercise's file, keeping the presentation settings
    // (pace, pause) that the dialog was opened with.
    bool LoadExercise(const QString& path);
    void SaveFile();

  private:
    struct Row {
        const SettingRow* setting;
        QList<QLineEdit*> fields;  // one per number
        QLabel* error;
        QComboBox* choice = nullptr;  // instead of the fields, for a Choice
    };

    QWidget* NumberFields(Row& row);

    bool Load(const QString& path, bool keepPresentation);
    void Show(const RunSettings& settings);
    void Check();

    QList<Row> rows_;
    RunSettings edited_;
    NumberFormat format_;  // the window's, as its table writes numbers
    QCheckBox* noLag_ = nullptr;
    QLabel* runSize_;  // the line that refuses a run too large
    QPushButton* ok_;
};
