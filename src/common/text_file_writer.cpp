#include "common/text_file_writer.h"

#include <QFileInfo>
#include <algorithm>

namespace tarnwick {

QString WriteFailure::Message() const {
    return QStringLiteral("Could not write ") + fileName + QStringLiteral(": ") + reason;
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
    if (fileName.isEmpty()) {
        Fail(QStringLiteral("the file name is empty"));
        return;
    }
    if (QFileInfo(fileName).isDir()) {
        Fail(QStringLiteral("a folder of that name is in the way"));
        return;
    }
    // QSaveFile writes to a temporary file in the same folder and renames it over the target
    // on commit; until then the older file stays whole.
    if (!file_.open(QIODevice::WriteOnly)) {
        Fail(file_.errorString());
        return;
    }
    pending_.reserve(ChunkBytes + 3 * SliceChars + 2);
}

void TextFileWriter::Fail(const QString& reason) {
    if (!failure_) failure_ = WriteFailure{fileName_, reason};
    if (file_.isOpen()) file_.cancelWriting();
    pending_ = QByteArray();
}

void TextFileWriter::Write(QStringView text) {
    if (failure_ || committed_) return;
    while (!text.isEmpty()) {
        // The encoder keeps a surrogate pair split between two pieces whole.
        const qsizetype size = std::min(text.size(), SliceChars);
        const qsizetype at = pending_.size();
        pending_.resize(at + encoder_.requiredSpace(size));
        const char* end = encoder_.appendToBuffer(pending_.data() + at, text.first(size));
        pending_.truncate(end - pending_.constData());
        text = text.sliced(size);
        if (pending_.size() >= ChunkBytes) WritePending();
        if (failure_) return;
    }
}

void TextFileWriter::WritePending() {
    if (failure_ || pending_.isEmpty()) return;
    if (file_.write(pending_) != pending_.size()) {
        Fail(file_.errorString());
        return;
    }
    pending_.truncate(0);  // the buffer is kept for the next chunk
}

void TextFileWriter::EndLine() {
    if (failure_ || committed_) return;
    pending_ += "\r\n";
    if (pending_.size() >= ChunkBytes) WritePending();
}

std::optional<WriteFailure> TextFileWriter::Commit() {
    if (committed_) return failure_;
    committed_ = true;
    WritePending();
    if (failure_) return failure_;
    // commit() does not notice a buffered write that reached the disk only in part (a full
    // disk, a size limit): flush first, so that a torn file never replaces the older one.
    if (!file_.flush()) {
        Fail(file_.errorString());
        return failure_;
    }
    if (!file_.commit()) failure_ = WriteFailure{fileName_, file_.errorString()};
    return failure_;
}

std::optional<WriteFailure> WriteTextFile(const QString& fileName, const QStringList& lines,
                                          TextEncoding encoding) {
    TextFileWriter file(fileName, encoding);
    for (const QString& line : lines) file.Append(line);
    return file.Commit();
}

}  // namespace tarnwick
