/*
 * Derives the title of the program's boxes from its file path, cutting at the last slash of either
 * kind.
 */
#include "widgets/title.h"

#include <QCoreApplication>

QString ApplicationTitle(const QString& programFilePath) {
    QString name = programFilePath;
    const qsizetype slash = qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    // Without a slash the index is -1, so mid(0) keeps the whole name.
    name = name.mid(slash + 1);
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0) {
        name.truncate(dot);
    }
    return name.left(1) + name.mid(1).toLower();
}

QString CurrentApplicationTitle() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationName();
    }
    return ApplicationTitle(QCoreApplication::applicationFilePath());
}
