// "О программе": the program's name, version, what it is for and its licence,
// with Qt's own About one button away. Opened from the window's menu.
#pragma once

class QAction;
class QWidget;

// The menu item "О программе…", which shows the box over `window`.
QAction* NewAboutAction(QWidget* window);
