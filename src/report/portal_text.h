#pragma once

#include <QString>

#include "common/text_rules.h"

namespace tarnwick {

// Every line put into the copy box ends in CR LF, the last one included; a line break inside
// an entry would split it in two.
inline void AppendPortalLine(QString& text, const QString& line) {
    text += OnOneLine(line);
    text += u"\r\n";
}

}  // namespace tarnwick
