#include "window/help_window.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <memory>

#include "core/settings.h"
#include "core/translations.h"
#include "widgets/handler.h"

QString HelpPagesFolder() {
    const QString folder = HelpFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + LanguageName(InstalledLanguage());
}

HelpWindow::HelpWindow(OpenSettingsFile openSettings, QWidget* parent)
    : QWidget(parent, Qt::Window), openSettings_(std::move(openSettings)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Справка"));
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    connect(browser_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& link) { Guarded([this, link] { Follow(link); }); });
    resize(760, 640);
}

void HelpWindow::ShowPage(const QString& page) {
    const QString folder = HelpPagesFolder();
    if (folder.isEmpty()) {
        browser_->setHtml(
            tr("<p>Страницы справки не найдены: программа установлена не полностью.</p>"));
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(folder + u'/' + page));
}

void HelpWindow::Follow(const QUrl& link) {
    if (!link.fragment().isEmpty() && link.path().isEmpty()) {
        browser_->scrollToAnchor(link.fragment());
        return;
    }
    const QUrl target = browser_->source().resolved(link);
    if (target.isLocalFile() && target.path().endsWith(QStringLiteral(".json"))) {
        openSettings_(QFileInfo(target.toLocalFile()).absoluteFilePath());
    } else if (target.isLocalFile()) {
        browser_->setSource(target);
    }
}

QAction* NewHelpAction(QWidget* window, OpenSettingsFile openSettings) {
    auto* help = new QAction(HelpWindow::tr("Справка"), window);
    help->setObjectName(QStringLiteral("Help"));
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    window->addAction(help);
    auto shown = std::make_shared<QPointer<HelpWindow>>();
    QObject::connect(help, &QAction::triggered, window, [window, openSettings, shown] {
        Guarded([&] {
            if (shown->isNull()) {
                *shown = new HelpWindow(openSettings, window);
                (*shown)->setAttribute(Qt::WA_DeleteOnClose);
                (*shown)->ShowPage();
            }
            (*shown)->show();
            (*shown)->raise();
            (*shown)->activateWindow();
        });
    });
    return help;
}
