#pragma once

#include <QString>

namespace tarnwick {

// Every line put into the copy box ends in CR LF, the last one included.
inline void AppendPortalLine(QString& text, const QString& line) {
    text += line;
    text += u"\r\n";
}

}  // namespace tarnwick
