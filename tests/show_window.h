// The one way the tests bring a window up: shown, made the active window and
// waited for until the platform says it is active (which implies exposed).
// Also brings the focus back after a modal box, which the offscreen platform
// does not do by itself.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

[[nodiscard]] inline bool ShowAndActivate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}
