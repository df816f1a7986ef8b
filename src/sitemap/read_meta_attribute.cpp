#include "sitemap/read_meta_attribute.h"

#include "common/text_rules.h"

namespace tarnwick {

QString ReadMetaAttribute(const QString& text, const QString& key, const QString& attribute) {
    const QString quote = QStringLiteral("\"");
    // Lower-casing keeps the length, so positions in the copy are positions in the text.
    const QString lowerText = LowerCase(text);

    // 1. Only the first occurrence of the key counts.
    const int p = Find(lowerText, LowerCase(key));
    if (p == 0) return QString();
    // 2. The key must stand right after a double quote ...
    if (p == 1 || Cut(text, p - 1, 1) != quote) return QString();
    // 3. ... and right before one.
    if (Cut(text, p + static_cast<int>(key.size()), 1) != quote) return QString();
    // 4. The nearest meta tag that begins before the key, whether or not the key lies inside it.
    const int m = FindLastBefore(lowerText, QStringLiteral("<meta"), p);
    if (m == 0) return QString();
    // 5.
    const int g = Find(text, QStringLiteral(">"), m);
    if (g == 0) return QString();
    // 6.
    const QString tag = Cut(text, m, g - m + 1);
    // 7.
    const int a = Find(LowerCase(tag), LowerCase(attribute));
    if (a == 0) return QString();
    // 8.
    const int o = Find(tag, quote, a);
    if (o == 0) return QString();
    const int s = o + 1;
    // 9.
    const int c = Find(tag, quote, s);
    if (c == 0) return QString();
    // 10.
    return Cut(tag, s, c - s);
}

}  // namespace tarnwick
