#pragma once

#include <QString>

namespace tarnwick {

// The value of `attribute` in the meta tag that carries `key` as a double-quoted word: a plain
// scan of the text, not a parse. Gives the empty text whenever something is not found; never fails.
QString ReadMetaAttribute(const QString& text, const QString& key, const QString& attribute);

}  // namespace tarnwick
