#pragma once

#include <QString>

#include "common/text_rules.h"

namespace tarnwick {

// Every line put into the copy box ends in CR LF, the last one included; a line break inside
// an entry would split it in two, and a control character would go wherever the text is pasted.
inline void AppendPortalLine(QString& text, const QString& line) {
    text += PlainLine(line);
    text += u"\r\n";
}

}  // namespace tarnwick
