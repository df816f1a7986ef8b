#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tarnwick {

// Whether `fileName` stands for this program's standard output: "-", as command lines spell it,
// or /dev/stdout, which is written through the descriptor the program was given rather than
// reopened (a reopened /dev/stdout would truncate a file that `>>` appends to).
bool IsStandardOutput(QStringView fileName);

// Whether the file named is written where it stands, with no temporary file beside it:
// standard output, or a device or FIFO that exists. Its folder needs no room of its own then.
bool IsWrittenInPlace(const QString& fileName);

// The bytes of one whole file, sent where its name says:
// - a regular file, or a name not yet taken, gets a temporary file beside it that Commit()
//   renames over it: a failure never leaves half a file nor destroys the older one. A symbolic
//   link stays a link; the file it leads to is the one replaced, with its permissions kept.
// - anything else under the name (a device, a FIFO) is written in place, never replaced, so
//   that /dev/null stays a device. A folder or a socket in the way is a failure.
// - standard output is written as it stands.
class OutputFile {
public:
    explicit OutputFile(const QString& fileName);
    ~OutputFile();  // an output not committed leaves no temporary file behind
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Why the file could not be written, in words for the user ("no space left on device");
    // empty while all is well. After the first failure nothing more is written.
    const QString& failure() const { return failure_; }

    void Write(QByteArrayView bytes);
    // The file as written takes its place. A temporary file is dropped on any failure.
    void Commit();

private:
    enum class Kind { Replaced, InPlace, StandardOutput };

    void OpenReplacement(const QString& fileName, bool exists, unsigned mode);
    void Fail(const QString& reason);
    void FailWithError(int error);
    void Close();

    Kind kind_ = Kind::Replaced;
    int fd_ = -1;
    QByteArray target_;     // the file a replacement is renamed to, links followed
    QByteArray temporary_;  // empty when there is none to remove
    QString failure_;
};

}  // namespace tarnwick
