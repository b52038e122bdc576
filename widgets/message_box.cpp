#include "widgets/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include "widgets/title.h"

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text, const char* objectName) {
    QMessageBox box(icon, CurrentApplicationTitle(), text, QMessageBox::NoButton);
    box.setObjectName(QString::fromLatin1(objectName));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok =
        box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

}  // namespace

void ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, text, "MessageBox");
}

void ShowErrorBox(const QString& message) {
    ShowBox(QMessageBox::Critical, ErrorBoxText(message), "ErrorBox");
}
