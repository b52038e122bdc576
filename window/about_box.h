// "О программе": the program's name, version, what it is for and its licence,
// with Qt's own About one button away. Opened from the window's menu.
#pragma once

#include <QString>

class QAction;
class QWidget;

// The box's text (rich text), e.g. for version 1.0.0:
//   <h3>Поиск экстремума</h3><p>Версия 1.0.0</p><p>Учебная программа …</p>
//   <p>Лицензия: GPL-3.0-or-later … /usr/share/common-licenses/GPL-3 …</p>
QString AboutText();

// The menu item "О программе…", which shows the box over `window`.
QAction* NewAboutAction(QWidget* window);
