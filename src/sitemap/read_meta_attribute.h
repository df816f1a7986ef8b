#pragma once

#include <QString>
#include <QStringView>
#include <optional>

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

// The meta tag that the first place of a key names, as written and lower-cased: found once
// for every attribute tried in it.
struct MetaTagView {
    QStringView tag;
    QStringView lowerTag;
};

// That tag for `lowerKey`, none when the key's first place names none. `from` (from 1): no
// place of the key lies before it, so the search may start there.
std::optional<MetaTagView> MetaTagWithKey(QStringView text, QStringView lowerText,
                                          QStringView lowerKey, int from = 1);
QStringView AttributeOfMetaTag(const MetaTagView& meta, QStringView lowerAttribute);

}  // namespace tarnwick
