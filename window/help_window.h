// "Справка": the help pages (the window, the method, how sure the fit is, the
// exercises, the command line) in a window of their own, in the language of
// the program's texts, from the folder HelpFolder() finds. A link to an
// exercise's settings file opens it in the settings dialog; one to a settings
// file of the comparison's folder ("comparison") opens the comparison's window
// on it: the window's OpenSettingsFile tells them apart. A link is followed
// only to a regular file inside the help's folder, known by its real path
// before anything opens it; any other link is refused with a line under the
// page that says why.
#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

#include "core/translations.h"

class QAction;
class QLabel;
class QTextBrowser;

// Opens the exercise's settings file at `path` in the settings dialog; returns
// empty, or the line that says why nothing opened (a run goes).
using OpenSettingsFile = std::function<QString(const QString& path)>;

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // `folder`: the help's folder, with a folder per language ("ru", "en")
    // and the exercises' "exercises".
    HelpWindow(OpenSettingsFile openSettings, QWidget* parent,
               const QString& folder = HelpFolder());

    // Shows the contents page, or the page `page` (e.g. "method.html").
    void ShowPage(const QString& page = QStringLiteral("index.html"));
    QTextBrowser* Browser() const { return browser_; }
    // The line under the page: why a link was not followed; hidden otherwise.
    QLabel* Note() const { return note_; }

    // Follows `link` as a click does: a page in the browser, a settings file
    // (".json") in the settings dialog; a link it refuses, in the note.
    void Follow(const QUrl& link);

  private:
    QString Refusal(const QString& path) const;
    void ShowNote(const QString& text);

    QTextBrowser* browser_;
    QLabel* note_;
    QString root_;  // the help's folder, canonical; empty without one
    OpenSettingsFile openSettings_;
};

// The folder of the pages in the language of the program's texts, under the
// help's folder `root`; empty without one.
QString HelpPagesFolder(const QString& root = HelpFolder());

// The menu item "Справка" on F1, which shows the help window of `window`
// (one, raised again when it is open).
QAction* NewHelpAction(QWidget* window, OpenSettingsFile openSettings);
