// The program's error classes. Every error that the program raises itself is
// one of these; the application object turns an escaping one into the error box.
#pragma once

#include <QString>
#include <exception>
#include <string>

class Exception : public std::exception {
  public:
    explicit Exception(QString message);
    QString Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    QString message_;
    std::string utf8_;
};

// Floating-point faults. EUnderflow exists for completeness and is never raised.
class EMathError : public Exception {
  public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
  public:
    EInvalidOp();
};

class EZeroDivide : public EMathError {
  public:
    EZeroDivide();
};

class EOverflow : public EMathError {
  public:
    EOverflow();
};

class EUnderflow : public EMathError {
  public:
    EUnderflow();
};

// A text that does not read as a number; the message quotes the whole text.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
    static EConvertError NotAFloat(const QString& text);
};

// The text that reports an error: a period is added when the message is not
// empty and its last character's code is above that of '.':
// "…by zero" -> "…by zero.", "(…)" stays as it is.
QString ErrorBoxText(const QString& message);
