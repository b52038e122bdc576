// Standard output as the program writes its reports, help and version: every
// write checked, to the last byte. After the first failure nothing more is
// written, and Finish() says why. A report for --output goes to an OutputFile
// instead, which is written whole or not at all.
//
//   StandardOutput out(stdoutWasOpen);
//   out.Write("...");                // as often as needed
//   if (const int error = out.Finish()) { ... strerror(error) ... }
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class StandardOutput {
  public:
    // `open`: standard output was open when the program started. One that was
    // closed (and opened on /dev/null since) fails every write with EBADF; a
    // program that writes nothing to it does not fail.
    explicit StandardOutput(bool open = true);
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    void Write(QByteArrayView bytes);
    // Writes what is left; 0 when every byte went out, else the errno of the first failure.
    int Finish();
    // A write has failed: nothing more will be written.
    bool Failed() const { return error_ != 0; }

  private:
    void Flush();

    QByteArray buffer_;
    bool closed_ = false;
    int error_ = 0;
};
