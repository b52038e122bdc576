// The program's two modal boxes; both carry the application title as caption.
#pragma once

#include <QString>

// The message box: the text (broken at line-feeds), no icon, one "OK" button
// that is both default and cancel. Returns when the user has dismissed it.
void ShowMessage(const QString& text);

// The error box: stop icon, "OK", the message with the period rule applied.
void ShowErrorBox(const QString& message);

// A period is added when the message is not empty and its last character's
// code is above that of '.': "…by zero" -> "…by zero.", "(…)" stays as it is.
QString ErrorBoxText(const QString& message);
