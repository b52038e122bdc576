// "Настройки прогона": every setting of a run in the window, one field each,
// built from the settings table, with the same ranges and the same error lines
// as the command line. Under each field one line says what the setting does;
// beside it, the error line while the text is not a value the setting takes.
// "По умолчанию" puts back the defaults, "Открыть…" and "Сохранить…" read and
// write settings files in the form --settings reads. OK is possible while every
// field holds a value and the run stays within its size; the settings then
// apply from the next press of ПУСК. Nothing is kept between starts.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

#include "core/settings.h"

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
    // as it is.
    explicit SettingsDialog(const RunSettings& settings, QWidget* parent = nullptr);

    // The settings the fields hold; meaningful while Acceptable().
    const RunSettings& Settings() const { return edited_; }
    bool Acceptable() const;

    // The field and the error line of the option `name`, e.g. "probe".
    QLineEdit* Field(const QString& name) const;
    QLabel* ErrorLine(const QString& name) const;

    void RestoreDefaults();
    void OpenFile();
    // Reads the settings file `path` into the fields as "Открыть…" does; false,
    // after the error box, when it is refused.
    bool LoadFile(const QString& path);
    void SaveFile();

  private:
    struct Row {
        const SettingRow* setting;
        QLineEdit* field;
        QLabel* error;
    };

    void Show(const RunSettings& settings);
    void Check();

    QList<Row> rows_;
    RunSettings edited_;
    QLabel* runSize_;  // the line that refuses a run too large
    QPushButton* ok_;
};
