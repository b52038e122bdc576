/*
 * Shows local help pages in a browser widget and decides what each link does. The first page and
 * every click go through Follow, which resolves the link against the current page, has Refusal
 * check the real path, and then loads the page or hands a settings file to the callback. The
 * canonical root fixed at construction is what the checks compare against, and the note under the
 * page carries the outcome. The menu action creates the window on demand and reuses it while it is
 * open.
 */
#include "window/help_window.h"

#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWindow>
#include <memory>

#include "core/settings.h"
#include "core/shown_text.h"
#include "widgets/handler.h"

HelpWindow::HelpWindow(OpenSettingsFile openSettings, QWidget* parent, const QString& folder)
    : QWidget(parent, Qt::Window),
      root_(folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath()),
      openSettings_(std::move(openSettings)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Справка"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // The browser must not load links by itself, or a click would bypass the checks in Follow; it
    // only emits anchorClicked.
    browser_->setOpenLinks(false);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("HelpNote"));
    note_->setWordWrap(true);
    // The note quotes link text, which must not be interpreted as markup.
    note_->setTextFormat(Qt::PlainText);
    note_->setStyleSheet(QStringLiteral("color: #b00000; padding: 4px;"));
    note_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(browser_, 1);
    layout->addWidget(note_);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { Guarded([this, link] { Follow(link); }); });
    resize(760, 640);
}

void HelpWindow::ShowPage(const QString& page) {
    if (root_.isEmpty()) {
        // Said here, where the help is asked for, and nowhere else: the
        // program runs every request without it.
        QString tried;
        for (const QString& folder : HelpFolderCandidates()) {
            tried += QStringLiteral("<li>") + ShownPath(QDir::cleanPath(folder)).toHtmlEscaped() +
                     QStringLiteral("</li>");
        }
        browser_->setHtml(
            tr("<p>Страницы справки не найдены: программа установлена не полностью.</p>") +
            tr("<p>Папка справки (help) искалась здесь:</p>") + QStringLiteral("<ul>") + tried +
            QStringLiteral("</ul>"));
        return;
    }
    // Going through Follow gives a missing page the same refusal note as a bad link.
    Follow(QUrl::fromLocalFile(HelpPagesFolder(root_) + u'/' + page));
}

void HelpWindow::ShowNote(const QString& text) {
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
}

// Why the file at `path` is no file of the help, judged by its real path and
// its type without opening it; empty for a regular file inside the help's folder.
QString HelpWindow::Refusal(const QString& path) const {
    // Resolves symbolic links and "..", so a link inside the folder that leads outside is judged
    // by where it ends.
    const QString real = QFileInfo(path).canonicalFilePath();
    if (real.isEmpty()) {
        return tr("такого файла нет");
    }
    // The added slash keeps siblings out: with root /opt/help, /opt/helpers/a.html does not match.
    if (root_.isEmpty() || !real.startsWith(root_ + u'/')) {
        return tr("файл вне папки справки");
    }
    struct stat st {};
    if (stat(QFile::encodeName(real).constData(), &st) != 0) {
        return tr("такого файла нет");
    }
    if (S_ISDIR(st.st_mode)) {
        return tr("это папка, а не страница");
    }
    // Opening a FIFO could block the window, so the type is settled from stat alone.
    if (!S_ISREG(st.st_mode)) {
        return tr("это не обычный файл, а устройство, FIFO или сокет");
    }
    return {};
}

void HelpWindow::Follow(const QUrl& link) {
    // A bare "#part" scrolls within the loaded page, with no file to check.
    if (!link.fragment().isEmpty() && link.path().isEmpty()) {
        browser_->scrollToAnchor(link.fragment());
        return;
    }
    // From /h/ru/method.html, "../exercises/a.json" becomes /h/exercises/a.json.
    const QUrl target = browser_->source().resolved(link);
    QString refused;
    if (!target.isLocalFile()) {
        refused = tr("это не страница справки");
    } else {
        refused = Refusal(target.toLocalFile());
    }
    if (!refused.isEmpty()) {
        ShowNote(tr("Ссылка не открыта: %1 — %2.")
                     .arg(ShownPath(link.toString(QUrl::PreferLocalFile)), refused));
        return;
    }
    const QString path = QFileInfo(target.toLocalFile()).canonicalFilePath();
    if (path.endsWith(QStringLiteral(".json"))) {
        // An empty answer from the callback clears the note; the page stays as it was.
        ShowNote(openSettings_(path));
    } else {
        ShowNote(QString());
        // Loads the URL rather than the canonical path, so a "#part" after the page name still
        // takes effect.
        browser_->setSource(target);
    }
}

QString HelpPagesFolder(const QString& root) {
    return root.isEmpty() ? QString() : root + u'/' + LanguageName(InstalledLanguage());
}

QAction* NewHelpAction(QWidget* window, OpenSettingsFile openSettings) {
    auto* help = new QAction(HelpWindow::tr("Справка"), window);
    help->setObjectName(QStringLiteral("Help"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    window->addAction(help);
    // The QPointer becomes null when the window deletes itself on close, so the next F1 builds a
    // new one at the contents page; an open window keeps its page.
    auto shown = std::make_shared<QPointer<HelpWindow>>();
    QObject::connect(help, &QAction::triggered, window, [window, openSettings, shown] {
        Guarded([&] {
            if (shown->isNull()) {
                *shown = new HelpWindow(openSettings, window);
                (*shown)->setAttribute(Qt::WA_DeleteOnClose);
                (*shown)->ShowPage();
            }
            (*shown)->show();
            // The help stands beside the window, not over it: a window manager
            // keeps a window that belongs to another above that one, and the
            // window could then not come to the front with a run's boxes.
            if (QWindow* handle = (*shown)->windowHandle()) {
                // The native handle exists only once the window has been shown, hence the order.
                // The QWidget parent is unchanged and still owns the help window.
                handle->setTransientParent(nullptr);
            }
            (*shown)->raise();
            (*shown)->activateWindow();
        });
    });
    return help;
}
