/*
 * Shows a modal box under the program's title; the caller waits until OK or Escape closes it.
 */
#include "platform/message_box.h"

#include <QMessageBox>
#include <QPushButton>

#include "platform/application.h"

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text, const char* objectName) {
    QMessageBox box(icon, CurrentApplicationTitle(), text, QMessageBox::NoButton);
    box.setObjectName(QString::fromLatin1(objectName));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

QString ErrorBoxText(const QString& message) {
    // Compares character codes: letters, digits and '?' lie above '.' and get a full stop, while
    // '.', '!' and an apostrophe at the end stay as they are.
    if (!message.isEmpty() && message.back() > u'.') {
        return message + u'.';
    }
    return message;
}

void ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, text, "MessageBox");
}

void ShowErrorBox(const QString& message) {
    ShowBox(QMessageBox::Critical, ErrorBoxText(message), "ErrorBox");
}
