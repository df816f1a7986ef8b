#include "sitemap/read_meta_attribute.h"

#include "common/text_rules.h"

namespace tarnwick {

namespace {

// Whether the character at position `at` (from 1) is a double quote; false past either end.
bool QuoteAt(QStringView text, int at) {
    return at >= 1 && at <= text.size() && text[at - 1] == u'"';
}

}  // namespace

QString ReadMetaAttribute(const QString& text, const QString& key, const QString& attribute) {
    return ReadMetaAttribute(text, LowerCase(text), key, attribute);
}

QString ReadMetaAttribute(QStringView text, QStringView lowerText, const QString& key,
                          const QString& attribute) {
    return MetaAttributeIn(text, lowerText, LowerCase(key), LowerCase(attribute)).toString();
}

QStringView MetaAttributeIn(QStringView text, QStringView lowerText, QStringView lowerKey,
                            QStringView lowerAttribute) {
    const std::optional<MetaTagView> meta = MetaTagWithKey(text, lowerText, lowerKey);
    return meta ? AttributeOfMetaTag(*meta, lowerAttribute) : QStringView();
}

std::optional<MetaTagView> MetaTagWithKey(QStringView text, QStringView lowerText,
                                          QStringView lowerKey, int from) {
    // Lower-casing keeps the length, so positions in the copy are positions in the text.

    // 1. Only the first occurrence of the key counts.
    const int p = Find(lowerText, lowerKey, from);
    if (p == 0) return std::nullopt;
    // 2. The key must stand right after a double quote ...
    if (!QuoteAt(text, p - 1)) return std::nullopt;
    // 3. ... and right before one.
    if (!QuoteAt(text, p + static_cast<int>(lowerKey.size()))) return std::nullopt;
    // 4. The nearest meta tag that begins before the key, whether or not the key lies inside it.
    const int m = FindLastBefore(lowerText, u"<meta", p);
    if (m == 0) return std::nullopt;
    // 5.
    const int g = Find(text, u">", m);
    if (g == 0) return std::nullopt;
    // 6.
    return MetaTagView{text.sliced(m - 1, g - m + 1), lowerText.sliced(m - 1, g - m + 1)};
}

QStringView AttributeOfMetaTag(const MetaTagView& meta, QStringView lowerAttribute) {
    const QStringView quote = u"\"";
    // 7.
    const int a = Find(meta.lowerTag, lowerAttribute);
    if (a == 0) return {};
    // 8.
    const int o = Find(meta.tag, quote, a);
    if (o == 0) return {};
    const int s = o + 1;
    // 9.
    const int c = Find(meta.tag, quote, s);
    if (c == 0) return {};
    // 10.
    return meta.tag.sliced(s - 1, c - s);
}

}  // namespace tarnwick
