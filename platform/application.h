// The application object: the program's title, its icon, and the default
// handling of errors that escape an event handler (the error box).
#pragma once

#include <QApplication>
#include <QString>

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The running application object, or nullptr.
    static TApplication* Instance();

    QString Title() const { return title_; }

    // Shows the error that is being handled (call inside a catch block) in the
    // error box and returns; the program carries on.
    void HandleCurrentException();

  protected:
    bool event(QEvent* e) override;

  private:
    QString title_;
};

// The title rule: the program file's name without directory and without
// everything from its first dot on, letters after the first in lower case.
//   "C:\\PROG\\DEMO.EXE" -> "Demo", "run.me.exe" -> "run"
QString ApplicationTitle(const QString& programFilePath);

// The title that boxes show: the application object's, or the title of the
// running program file when there is no application object.
QString CurrentApplicationTitle();
