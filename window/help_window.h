// "Справка": the help pages (the window, the method, how sure the fit is, the
// exercises, the command line) in a window of their own, in the language of
// the program's texts, from the folder HelpFolder() finds. A link to an
// exercise's settings file opens it in the settings dialog.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QAction;
class QTextBrowser;

// Opens the settings file at the path it is given in the settings dialog.
using OpenSettingsFile = std::function<void(const QString& path)>;

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    HelpWindow(OpenSettingsFile openSettings, QWidget* parent);

    // Shows the contents page, or the page `page` (e.g. "method.html").
    void ShowPage(const QString& page = QStringLiteral("index.html"));
    QTextBrowser* Browser() const { return browser_; }

    // Follows `link` as a click does: a page in the browser, a settings file
    // (".json") in the settings dialog.
    void Follow(const QUrl& link);

  private:
    QTextBrowser* browser_;
    OpenSettingsFile openSettings_;
};

// The pages' folder for the language of the program's texts; empty without one.
QString HelpPagesFolder();

// The menu item "Справка" on F1, which shows the help window of `window`
// (one, raised again when it is open).
QAction* NewHelpAction(QWidget* window, OpenSettingsFile openSettings);
