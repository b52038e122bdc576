// The application object: the program's title, its icon, and the default
// handling of errors that escape an event handler (the error box).
#pragma once

#include <QApplication>
#include <QString>

#include "widgets/title.h"

class TApplication : public QApplication {
    Q_OBJECT
  public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // The running application object, or nullptr.
    static TApplication* Instance();

    QString Title() const { return title_; }

    // Shows the error that is being handled (call inside a catch block) in the
    // error box and returns; the program carries on. `owner`'s window, when
    // given, owns the box and comes to the front with it.
    void HandleCurrentException(QWidget* owner = nullptr);

  protected:
    bool event(QEvent* e) override;

  private:
    QString title_;
};
