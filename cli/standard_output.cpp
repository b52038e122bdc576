#include "cli/standard_output.h"

#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstring>

#include "core/translations.h"

namespace {

constexpr qsizetype kBufferBytes = 64 * 1024;

// Why `file` failed just now, in the installed language: Qt words some errors
// itself (translated with Qt's own texts) and leaves the others to the C
// library, in English; those are told by `error` (errno right after the
// failure) when it is the one Qt's text names.
QString FailureText(const QFileDevice& file, int error) {
    const QString qt = file.errorString();
    if (error != 0 && qt == QString::fromLocal8Bit(std::strerror(error))) {
        return SystemErrorText(error);
    }
    return qt;
}

}  // namespace

StandardOutput::StandardOutput(bool open) : error_(open ? 0 : EBADF) {
    buffer_.reserve(kBufferBytes);
}

void StandardOutput::Write(QByteArrayView bytes) {
    if (error_ != 0) {
        return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferBytes) {
        Flush();
    }
}

void StandardOutput::Flush() {
    const char* data = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0 && error_ == 0) {
        const ssize_t n = write(STDOUT_FILENO, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error_ = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        left -= n;
    }
    buffer_.resize(0);
}

int StandardOutput::Finish() {
    if (error_ == 0) {
        Flush();
    }
    return error_;
}

ReportFile::ReportFile(const QString& path) : file_(path) {
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly)) {
        error_ = FailureText(file_, errno);
    }
}

void ReportFile::Write(QByteArrayView bytes) {
    errno = 0;
    if (error_.isEmpty() && file_.write(bytes.data(), bytes.size()) != bytes.size()) {
        error_ = FailureText(file_, errno);
        file_.cancelWriting();
    }
}

QString ReportFile::Finish() {
    errno = 0;
    if (error_.isEmpty() && !file_.commit()) {
        error_ = FailureText(file_, errno);
    }
    if (error_.isEmpty()) {
        return {};
    }
    return QDir::toNativeSeparators(file_.fileName()) + QStringLiteral(": ") + error_.simplified();
}
