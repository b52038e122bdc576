/*
 * Gathers the report's bytes in a buffer and hands them to descriptor 1 in large pieces, keeping
 * the first errno until Finish() returns it.
 */
#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>

#include "core/output_file.h"

namespace {

constexpr qsizetype kBufferBytes = 64 * 1024;

}  // namespace

StandardOutput::StandardOutput(bool open) : closed_(!open) {
    buffer_.reserve(kBufferBytes);
}

void StandardOutput::Write(QByteArrayView bytes) {
    if (closed_ && error_ == 0) {
        error_ = EBADF;
    }
    if (error_ != 0) {
        return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferBytes) {
        Flush();
    }
}

void StandardOutput::Flush() {
    if (error_ == 0) {
        WriteAll(STDOUT_FILENO, buffer_.constData(), buffer_.size(), error_);
    }
    // Emptied after a failure too, so bytes that could not go out are not kept.
    buffer_.resize(0);
}

int StandardOutput::Finish() {
    if (error_ == 0) {
        Flush();
    }
    return error_;
}
