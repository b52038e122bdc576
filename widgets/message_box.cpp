#include "widgets/message_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "widgets/title.h"

namespace {

// The window a box belongs to: the active one, else the first shown main
// window. A window manager keeps the box with it, above it and minimised with it.
QWidget* BoxOwner(QWidget* owner) {
    if (owner != nullptr) {
        // The window the box speaks of comes to the front, over any other
        // window of the program, before its box does.
        QWidget* window = owner->window();
        window->raise();
        window->activateWindow();
        return window;
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !(w->windowType() == Qt::Dialog || w->windowType() == Qt::Popup ||
                                w->windowType() == Qt::ToolTip)) {
            return w;
        }
    }
    return nullptr;
}

QDialog*& MessageBoxShown() {
    static QDialog* shown = nullptr;
    return shown;
}

void ShowBox(QMessageBox::Icon icon, const QString& text, const char* objectName, QWidget* owner,
             bool message = false) {
    QMessageBox box(icon, CurrentApplicationTitle(), text, QMessageBox::NoButton, BoxOwner(owner));
    box.setObjectName(QString::fromLatin1(objectName));
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok =
        box.addButton(QCoreApplication::translate("MessageBox", "OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    // The one button stands centred under the text, whatever the style's habit.
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) {
        buttons->setCenterButtons(true);
    }
    if (!message) {
        box.exec();
        return;
    }
    // The box is the one shown while it is open, and the outer one again after.
    struct Shown {
        QDialog* outer;
        ~Shown() { MessageBoxShown() = outer; }
    } shown{std::exchange(MessageBoxShown(), &box)};
    box.exec();
}

}  // namespace

void ShowMessage(const QString& text, QWidget* owner) {
    ShowBox(QMessageBox::NoIcon, text, "MessageBox", owner, true);
}

QDialog* OpenMessageBox() {
    return MessageBoxShown();
}

void ShowErrorBox(const QString& message, QWidget* owner) {
    ShowBox(QMessageBox::Critical, ErrorBoxText(message), "ErrorBox", owner);
}
