/*
 * Builds a menu from the exercises page of the help, so the entries follow the page's headings and
 * links. HelpExercises reads the page into pairs of title and settings path, and NewExercisesMenu
 * makes an item of each that hands its path to the caller's function.
 */
#include "window/exercises_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QUrl>

#include "widgets/handler.h"

// A missing folder or unreadable page gives an empty list, not an error.
QList<HelpExercise> HelpExercises() {
    const QString folder = HelpPagesFolder();
    if (folder.isEmpty()) {
        return {};
    }
    const QString pagePath = folder + QStringLiteral("/exercises.html");
    QFile page(pagePath);
    if (!page.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QString html = QString::fromUtf8(page.readAll());
    // Each exercise: its heading, then, before the next heading, the link to
    // its settings file.
    static const QRegularExpression exercise(
        QStringLiteral(R"re(<h3>(.*?)</h3>(?:(?!<h3>).)*?href="([^"]+\.json)")re"),
        QRegularExpression::DotMatchesEverythingOption);
    const QUrl pageUrl = QUrl::fromLocalFile(pagePath);
    QList<HelpExercise> exercises;
    for (const QRegularExpressionMatch& m : exercise.globalMatch(html)) {
        // The heading may hold tags and entities, so it is converted to plain text; simplified()
        // then joins titles broken over lines.
        const QString title = QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText();
        // Resolved as the help window resolves the link.
        const QUrl target = pageUrl.resolved(QUrl(m.captured(2)));
        exercises.append({title.simplified(), QFileInfo(target.toLocalFile()).absoluteFilePath()});
    }
    return exercises;
}

QAction* NewExercisesMenu(QWidget* window, OpenSettingsFile openSettings) {
    auto* menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("ExercisesMenu"));
    menu->setTitle(QCoreApplication::translate("ExercisesMenu", "Упражнения"));
    for (const HelpExercise& e : HelpExercises()) {
        QAction* item = menu->addAction(e.title);
        item->setObjectName(QFileInfo(e.path).completeBaseName());
        // The handler needs its own copy: the list that e refers to is gone when the item is
        // triggered.
        const QString path = e.path;
        QObject::connect(item, &QAction::triggered, window,
                         [openSettings, path] { Guarded([&] { openSettings(path); }); });
    }
    QAction* action = menu->menuAction();
    action->setObjectName(QStringLiteral("Exercises"));
    // Without exercises the entry stays in place but is disabled.
    action->setEnabled(!menu->isEmpty());
    return action;
}
