// Standard output as the program writes its reports, help and version: every
// write checked, to the last byte. After the first failure nothing more is
// written, and Finish() says why. A report for --output goes to a ReportFile
// instead, which is written whole or not at all.
//
//   StandardOutput out(stdoutWasOpen);
//   out.Write("...");                // as often as needed
//   if (const int error = out.Finish()) { ... strerror(error) ... }
//
//   ReportFile file("report.pdf");
//   file.Write("...");
//   if (const QString error = file.Finish(); !error.isEmpty()) { ... no file left ... }
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

class StandardOutput {
  public:
    // `open`: standard output was open when the program started. One that was
    // closed (and opened on /dev/null since) fails every write with EBADF.
    explicit StandardOutput(bool open = true);
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    void Write(QByteArrayView bytes);
    // Writes what is left; 0 when every byte went out, else the errno of the first failure.
    int Finish();

  private:
    void Flush();

    QByteArray buffer_;
    int error_ = 0;
};

// A file written into a temporary file in its folder and renamed into place
// when finished, so that the file is either the whole report, or as it was
// before (no file at all when there was none).
class ReportFile {
  public:
    explicit ReportFile(const QString& path);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    void Write(QByteArrayView bytes);
    // Empty when the file is in place, else one line: the file's name and why not.
    QString Finish();

  private:
    QSaveFile file_;
    QString error_;
};
