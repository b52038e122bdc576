// The one way the program writes a file: reports, samples, chart images and
// settings files alike.
//
//   A new name, or an existing regular file: the bytes go to a temporary file
//   beside it, which is synced and renamed into place once every byte is
//   written. An existing file keeps its permissions, and on any failure it
//   stays as it was (a new name leaves no file).
//   A character or block device, a FIFO, a socket: the bytes go straight into
//   it, as the shell's `>` writes them; /dev/stdout works.
//   A symbolic link is followed to its target, which is then written as above.
//   One of the program's own descriptors (/dev/stdout, /dev/fd/N) is written
//   as the descriptor is, at its offset: `--output /dev/stdout >> log` appends.
//
//   OutputFile file(path);
//   file.Write("...");                       // false once a write has failed
//   if (!file.Finish()) { ... file.ErrorLine() ... }
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <functional>

// Opening a FIFO that has no reader: wait for one, as `>` does, or fail at once
// (a window must never hang on a file).
enum class FifoWait { ForReader, Never };

class OutputFile {
  public:
    // `path` as ArgumentText() holds it: a name that is not UTF-8 is written
    // with the bytes it was given as.
    explicit OutputFile(const QString& path, FifoWait wait = FifoWait::ForReader);
    ~OutputFile();  // an unfinished file is removed, an old one left whole
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Takes the next bytes; false once any write has failed (nothing more is written).
    bool Write(QByteArrayView bytes);
    // Fails the file with `reason` (an encoder that could not make its bytes).
    void Fail(const QString& reason);
    bool Failed() const { return error_ != 0 || !reason_.isEmpty(); }
    // Why the file failed, in the language installed now; empty while it has not.
    QString Reason() const;
    // Puts the file in place; false when it could not be written whole.
    bool Finish();
    // After a failure: the file's path shown safely and why it failed, in one line.
    QString ErrorLine() const;

  private:
    void FailWith(int error);
    bool Drain();
    void Discard();

    QString path_;
    QByteArray target_;  // the file the bytes end up in, links followed
    QByteArray temp_;    // the temporary file beside it; empty when written straight
    QByteArray buffer_;
    int fd_ = -1;
    int error_ = 0;   // errno of the first failure
    QString reason_;  // or the reason a writer gave
};

// A device for Qt's writers (images, SVG, PDF) that hands its bytes to
// `take`; once `take` returns false it takes no more, and Failed() says so,
// so that a long writer can stop there.
class WriterDevice : public QIODevice {
  public:
    using Take = std::function<bool(QByteArrayView bytes)>;
    explicit WriterDevice(Take take);

    bool Failed() const { return failed_; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    Take take_;
    bool failed_ = false;
};

// An OutputFile as a device for Qt's writers.
class OutputDevice : public WriterDevice {
  public:
    explicit OutputDevice(const QString& path, FifoWait wait = FifoWait::ForReader);

    OutputFile& File() { return file_; }

  private:
    OutputFile file_;
};

// Writes all `size` bytes of `data` to the descriptor `fd`, again after an
// interrupted write; false, with errno (or EIO for a write of nothing) in
// `error`, at the first that fails.
bool WriteAll(int fd, const char* data, qsizetype size, int& error);
