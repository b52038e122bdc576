// The program's two modal boxes; both carry the application title as caption.
#pragma once

#include <QString>

#include "core/errors.h"  // ErrorBoxText

class QWidget;

// The message box: the text (broken at line-feeds), no icon, one "OK" button
// that is both default and cancel. Returns when the user has dismissed it.
// `owner`'s window, when given, owns the box and comes to the front with it,
// whichever window is active; else the box belongs to the active window.
void ShowMessage(const QString& text, QWidget* owner = nullptr);

class QDialog;
// The message box that ShowMessage() shows now, the innermost one; none
// outside it. The error box and every other dialog are none of it.
QDialog* OpenMessageBox();

// The error box: stop icon, "OK", the message with the period rule applied;
// `owner` as for ShowMessage().
void ShowErrorBox(const QString& message, QWidget* owner = nullptr);
