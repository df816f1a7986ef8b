#pragma once

#include <QString>
#include <QStringList>
#include <optional>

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

// Writes `lines` as the whole file `fileName`, each line ended by CR LF, the last included.
// The text goes to a temporary file beside the target, which is then renamed over it: a
// failure never leaves half a file behind nor destroys the older one.
std::optional<WriteFailure> WriteTextFile(const QString& fileName, const QStringList& lines,
                                          TextEncoding encoding);

}  // namespace tarnwick
