#include "common/text_file_writer.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

namespace tarnwick {

QString WriteFailure::Message() const {
    return QStringLiteral("Could not write ") + fileName + QStringLiteral(": ") + reason;
}

namespace {

QByteArray EncodeLines(const QStringList& lines, TextEncoding encoding) {
    QStringEncoder encoder(encoding == TextEncoding::Utf8 ? QStringConverter::Utf8
                                                          : QStringConverter::System);
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace

std::optional<WriteFailure> WriteTextFile(const QString& fileName, const QStringList& lines,
                                          TextEncoding encoding) {
    if (fileName.isEmpty()) return WriteFailure{fileName, QStringLiteral("the file name is empty")};
    if (QFileInfo(fileName).isDir())
        return WriteFailure{fileName, QStringLiteral("a folder of that name is in the way")};

    // QSaveFile writes to a temporary file in the same folder and renames it over the target
    // on commit; until then the older file stays whole.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return WriteFailure{fileName, file.errorString()};
    const QByteArray bytes = EncodeLines(lines, encoding);
    // commit() does not notice a buffered write that reached the disk only in part (a full
    // disk, a size limit): flush first, so that a torn file never replaces the older one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return WriteFailure{fileName, reason};
    }
    if (!file.commit()) return WriteFailure{fileName, file.errorString()};
    return std::nullopt;
}

}  // namespace tarnwick
