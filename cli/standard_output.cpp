#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>

namespace {

constexpr qsizetype kBufferBytes = 64 * 1024;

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
