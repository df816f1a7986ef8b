#include "common/text_file_writer.h"

#include <algorithm>

namespace tarnwick {

QString WriteFailure::Message() const {
    const QString name = IsStandardOutput(fileName) ? QStringLiteral("standard output") : fileName;
    return QStringLiteral("Could not write ") + name + QStringLiteral(": ") + reason;
}

namespace {

// The encoded bytes held before they go to the file, and the longest piece of a line encoded
// at once: a line of megabytes (a whole HTML page) costs no copy of its size.
constexpr qsizetype ChunkBytes = 64 * 1024;
constexpr qsizetype SliceChars = 16 * 1024;

}  // namespace

TextFileWriter::TextFileWriter(const QString& fileName, TextEncoding encoding)
    : fileName_(fileName),
      file_(fileName),
      encoder_(encoding == TextEncoding::Utf8 ? QStringConverter::Utf8 : QStringConverter::System) {
    if (file_.failure().isEmpty()) pending_.reserve(ChunkBytes + 3 * SliceChars + 2);
}

void TextFileWriter::Write(QStringView text) {
    if (!file_.failure().isEmpty() || committed_) return;
    while (!text.isEmpty()) {
        // The encoder keeps a surrogate pair split between two pieces whole.
        const qsizetype size = std::min(text.size(), SliceChars);
        const qsizetype at = pending_.size();
        pending_.resize(at + encoder_.requiredSpace(size));
        const char* end = encoder_.appendToBuffer(pending_.data() + at, text.first(size));
        pending_.truncate(end - pending_.constData());
        text = text.sliced(size);
        if (pending_.size() >= ChunkBytes) WritePending();
        if (!file_.failure().isEmpty()) return;
    }
}

void TextFileWriter::WritePending() {
    file_.Write(pending_);
    if (file_.failure().isEmpty())
        pending_.truncate(0);  // the buffer is kept for the next chunk
    else
        pending_ = QByteArray();
}

void TextFileWriter::EndLine() {
    if (!file_.failure().isEmpty() || committed_) return;
    pending_ += "\r\n";
    if (pending_.size() >= ChunkBytes) WritePending();
}

std::optional<WriteFailure> TextFileWriter::Commit() {
    if (!committed_) {
        committed_ = true;
        WritePending();
        file_.Commit();
    }
    if (file_.failure().isEmpty()) return std::nullopt;
    return WriteFailure{fileName_, file_.failure()};
}

std::optional<WriteFailure> WriteTextFile(const QString& fileName, const QStringList& lines,
                                          TextEncoding encoding) {
    TextFileWriter file(fileName, encoding);
    for (const QString& line : lines) file.Append(line);
    return file.Commit();
}

}  // namespace tarnwick
