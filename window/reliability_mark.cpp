/*
 * Keeps the field's colours and the sign in step with the field's tooltip: the constructor
 * prepares the sign and installs an event filter, and each tooltip change leads to Update, which
 * repaints when the mark's state flips.
 */
#include "window/reliability_mark.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/run_texts.h"

namespace {

const QColor kWarning(0xb0, 0x00, 0x00);  // the mark's dark red

}  // namespace

ReliabilityMark::ReliabilityMark(QLineEdit* field, QLabel* sign)
    : QObject(field), field_(field), sign_(sign), plain_(field->palette()) {
    QPalette red = sign_->palette();
    red.setColor(QPalette::WindowText, kWarning);
    sign_->setPalette(red);
    sign_->setToolTip(UnreliableText());
    sign_->hide();
    field_->installEventFilter(this);
}

bool ReliabilityMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::ToolTipChange) {
        Update();
    }
    // The event is passed on, not swallowed, so the field still handles it.
    return QObject::eventFilter(watched, event);
}

void ReliabilityMark::Update() {
    const bool marked = field_->toolTip().contains(UnreliableText());
    // A new tooltip that agrees with the present mark leaves the palette alone.
    if (marked == marked_) {
        return;
    }
    marked_ = marked;
    if (marked) {
        QPalette warn = plain_;
        warn.setColor(QPalette::Text, kWarning);
        warn.setColor(QPalette::Base, QColor(0xff, 0xe0, 0xe0));
        field_->setPalette(warn);
    } else {
        field_->setPalette(plain_);
    }
    sign_->setVisible(marked);
}
