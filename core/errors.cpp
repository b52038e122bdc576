/*
 * Builds each error's message when the error is constructed, translated at that moment, and keeps
 * it both as a QString and as UTF-8 bytes, so that what() can return a pointer without converting
 * anything.
 */
#include "core/errors.h"

#include <QCoreApplication>
#include <utility>

namespace {

QString Tr(const char* text) {
    return QCoreApplication::translate("Errors", text);
}

}  // namespace

// message_ is declared before utf8_ and so is filled first; in the other order utf8_ would be made
// from a string not yet constructed.
Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toStdString()) {}

// The error boxes' texts of the faults stay English in every language: the
// catalogues give each itself as its translation.
EInvalidOp::EInvalidOp()
    : EMathError(Tr(QT_TRANSLATE_NOOP("Errors", "Invalid floating point operation"))) {}
EZeroDivide::EZeroDivide()
    : EMathError(Tr(QT_TRANSLATE_NOOP("Errors", "Floating point division by zero"))) {}
EOverflow::EOverflow() : EMathError(Tr(QT_TRANSLATE_NOOP("Errors", "Floating point overflow"))) {}
EUnderflow::EUnderflow()
    : EMathError(Tr(QT_TRANSLATE_NOOP("Errors", "Floating point underflow"))) {}

EConvertError EConvertError::NotAFloat(const QString& text) {
    return EConvertError(
        Tr(QT_TRANSLATE_NOOP("Errors", "'%1' is not a valid floating point value")).arg(text));
}

QString ErrorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.') {
        return message + u'.';
    }
    return message;
}
