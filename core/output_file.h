// The one way the program writes a file: reports, samples, chart images and
// settings files alike.
//
//   A new name: the bytes go to a temporary file beside it, which is synced
//   and renamed into place once every byte is written; on any failure no file
//   is left.
//   An existing regular file: replaced whole in the same way, keeping its
//   owner, group and permissions, and left as it was on any failure, where
//   that is possible. Where the new file could not keep the owner or group
//   (another user's file in a setgid or sticky folder) or the folder lets no
//   new file be made beside it while the file itself may be written, the file
//   is written in place as the shell's `>` writes it: emptied, then written,
//   every write checked; a failure leaves it holding what was written before.
//   A character or block device, a FIFO: the bytes go straight into it, as
//   the shell's `>` writes them. A socket cannot be opened as a file: it
//   fails with ENXIO ("No such device or address") and is never written.
//   A symbolic link is followed to its target, which is then written as above.
//   One of the program's own descriptors (/dev/stdout, /dev/fd/N), told by the
//   open file's device and inode, is written as the descriptor is, at its
//   offset: `--output /dev/stdout >> log` appends.
//
// A reader that goes away fails the write with EPIPE (SIGPIPE is held back
// while the bytes are written, whatever the program does with it). SIGINT,
// SIGTERM or SIGHUP, while left at their default action, remove the
// temporary files of unfinished writes before they end the program, whichever
// thread takes the signal, even one that takes it while another makes its
// temporary file; a program that handles one itself calls
// RemoveUnfinishedFiles() before it ends.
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
// (a window must never hang on a file). A file opened with Never also gives up
// on a reader (a FIFO's, a device's) that takes no byte for kStalledReaderSeconds.
enum class FifoWait { ForReader, Never };

inline constexpr int kStalledReaderSeconds = 5;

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
    void OpenInPlace();

    QString path_;
    QByteArray target_;  // the file the bytes end up in, links followed
    QByteArray temp_;    // the temporary file beside it; empty when written straight
    QByteArray buffer_;
    int fd_ = -1;
    int slot_ = -1;             // where the temporary file's name waits for a signal
    int stallMs_ = -1;          // how long a write waits for a reader; -1 for ever
    bool syncInPlace_ = false;  // a regular file written in place, synced at the end
    int error_ = 0;             // errno of the first failure
    QString reason_;            // or the reason a writer gave
};

// Removes the temporary files of every unfinished OutputFile, once no thread
// is making one. Safe in a signal handler: it calls unlink() and nothing else.
void RemoveUnfinishedFiles();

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
// interrupted write, and waiting on a descriptor that takes no more for now
// (O_NONBLOCK) up to `stallMs` without progress (-1: as long as it takes);
// false, with errno (EPIPE for a reader gone, ETIMEDOUT for one that stopped
// taking, EIO for a write of nothing) in `error`, at the first that fails.
// SIGPIPE is held back meanwhile: a reader that went away is an EPIPE.
bool WriteAll(int fd, const char* data, qsizetype size, int& error, int stallMs = -1);
