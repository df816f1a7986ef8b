#pragma once

#include <QString>
#include <QStringView>

namespace tarnwick {

// The value of `attribute` in the meta tag that carries `key` as a double-quoted word: a plain
// scan of the text, not a parse. Gives the empty text whenever something is not found; never fails.
QString ReadMetaAttribute(const QString& text, const QString& key, const QString& attribute);

// The same, with `lowerText`, the text lower-cased, made once for all the reads of one head.
QString ReadMetaAttribute(QStringView text, QStringView lowerText, const QString& key,
                          const QString& attribute);

// The same for a key and an attribute given in lower case, as a view into `text`: the page
// step reads its hints with no string made.
QStringView MetaAttributeIn(QStringView text, QStringView lowerText, QStringView lowerKey,
                            QStringView lowerAttribute);

}  // namespace tarnwick
