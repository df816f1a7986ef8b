#pragma once

#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "common/output_file.h"

namespace tarnwick {

enum class TextEncoding {
    Utf8,
    SystemCodePage,  // the locale's 8-bit encoding; UTF-8 on a usual system
};

// What went wrong when a file could not be written, in words for the user.
struct WriteFailure {
    QString fileName;
    QString reason;

    QString Message() const;  // "Could not write <file>: <reason>"
};

// Writes the file `fileName` line by line, each line ended by CR LF, the last included, without
// holding the whole text: lines are encoded and written in chunks of modest size. A regular
// file is replaced whole by Commit(), a device or FIFO written in place, "-" is standard output
// (see OutputFile): a failure never leaves half a regular file behind nor destroys the older
// one, and a writer dropped without Commit() leaves no trace.
class TextFileWriter {
public:
    TextFileWriter(const QString& fileName, TextEncoding encoding);
    ~TextFileWriter() = default;
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // After the first failure further text is ignored; Commit() reports that failure.
    void Append(QStringView line) {
        Write(line);
        EndLine();
    }
    // A line given in pieces: text of the line in hand, and its end.
    void Write(QStringView text);
    void EndLine();
    std::optional<WriteFailure> Commit();

private:
    void WritePending();

    QString fileName_;
    OutputFile file_;
    QStringEncoder encoder_;
    QByteArray pending_;
    bool committed_ = false;
};

// Writes `lines` as the whole file `fileName`, as TextFileWriter does.
std::optional<WriteFailure> WriteTextFile(const QString& fileName, const QStringList& lines,
                                          TextEncoding encoding);

}  // namespace tarnwick
