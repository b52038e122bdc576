/*
 * Gives the exceptions their messages, each held both as a QString and as UTF-8 bytes.
 */
#include "platform/errors.h"

#include <utility>

// utf8_ is converted from message_, not from the parameter, whose content has already been moved
// away.
Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toStdString()) {}

EInvalidOp::EInvalidOp() : EMathError(QStringLiteral("Invalid floating point operation")) {}
EZeroDivide::EZeroDivide() : EMathError(QStringLiteral("Floating point division by zero")) {}
EOverflow::EOverflow() : EMathError(QStringLiteral("Floating point overflow")) {}
EUnderflow::EUnderflow() : EMathError(QStringLiteral("Floating point underflow")) {}

EConvertError EConvertError::NotAFloat(const QString& text) {
    return EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}
