// The user's locale as the window sees it: set as Qt's default locale and
// announced to a window as the system announces a change of settings.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QWidget>

inline void ChangeUserLocale(QWidget* window, const QLocale& locale) {
    QLocale::setDefault(locale);
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(window, &change);
}
