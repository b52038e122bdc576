// "Упражнения" in the window's menu: the exercises of the help's page of
// that name, in its order, each by its heading; an item opens the exercise's
// settings file just as the page's link "Открыть настройки" does.
#pragma once

#include <QList>
#include <QString>

#include "window/help_window.h"

class QAction;
class QWidget;

struct HelpExercise {
    QString title;  // the heading, "1. Уберите инерционное звено"
    QString path;   // the settings file, as the page's link names it
};

// The exercises of the help's page in the language of the program's texts;
// none without the help's pages.
QList<HelpExercise> HelpExercises();

// The menu item "Упражнения" of `window`, with one item per exercise, each
// handing its file to `openSettings`; disabled without exercises.
QAction* NewExercisesMenu(QWidget* window, OpenSettingsFile openSettings);
