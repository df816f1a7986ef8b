#include "sitemap/url_element.h"

#include <array>
#include <optional>

#include "sitemap/build_sitemap_entry.h"

namespace tarnwick {

namespace {

enum class Quotes { Escaped, AsTheyAre };

// XML 1.0 allows tab, line feed, carriage return and everything from the blank up, except
// unpaired surrogates and U+FFFE and U+FFFF.
bool AllowedInXml(QStringView text, qsizetype i) {
    const char16_t c = text[i].unicode();
    if (c < 0x20) return c == u'\t' || c == u'\n' || c == u'\r';
    if (c == 0xFFFE || c == 0xFFFF) return false;
    if (QChar::isHighSurrogate(c))
        return i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
    if (QChar::isLowSurrogate(c)) return i > 0 && QChar::isHighSurrogate(text[i - 1].unicode());
    return true;
}

QString Escaped(QStringView text, Quotes quotes) {
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else if (c == u'\'' && quotes == Quotes::Escaped)
            escaped += QStringLiteral("&apos;");
        else if (c == u'"' && quotes == Quotes::Escaped)
            escaped += QStringLiteral("&quot;");
        else if (AllowedInXml(text, i))
            escaped += c;
    }
    return escaped;
}

// The elements of a fragment, in the only order the builder writes them.
constexpr std::array<QStringView, 3> OpeningTags = {u"<priority>", u"<changefreq>", u"<lastmod>"};
constexpr std::array<QStringView, 3> ClosingTags = {u"</priority>", u"</changefreq>",
                                                    u"</lastmod>"};
using FragmentValues = std::array<std::optional<QStringView>, 3>;

// Reads `rest` as the elements from `first` on, each at most once and in order. A value may
// hold an element's own closing tag, so each closing tag that leaves a readable rest is tried,
// the first one first.
bool ReadElements(QStringView rest, size_t first, FragmentValues& values) {
    if (rest.isEmpty()) return true;
    for (size_t e = first; e < OpeningTags.size(); ++e) {
        const QStringView open = OpeningTags[e];
        if (!rest.startsWith(open)) continue;
        const QStringView close = ClosingTags[e];
        const QStringView inner = rest.sliced(open.size());
        for (qsizetype end = inner.indexOf(close); end >= 0; end = inner.indexOf(close, end + 1)) {
            if (ReadElements(inner.sliced(end + close.size()), e + 1, values)) {
                values[e] = inner.first(end);
                return true;
            }
        }
        return false;
    }
    return false;
}

}  // namespace

QString EscapedForXml(QStringView text) { return Escaped(text, Quotes::Escaped); }

QString EscapedXmlContent(QStringView text) { return Escaped(text, Quotes::AsTheyAre); }

QString FragmentAsXml(const QString& fragment) {
    if (fragment == QStringView(NoindexFragment)) return fragment;
    FragmentValues values;
    if (!ReadElements(fragment, 0, values)) return EscapedXmlContent(fragment);
    QString xml;
    for (size_t e = 0; e < OpeningTags.size(); ++e) {
        if (!values[e]) continue;
        xml.append(OpeningTags[e]).append(EscapedXmlContent(*values[e])).append(ClosingTags[e]);
    }
    return xml;
}

QString UrlLocationLine(const QString& url) {
    return QStringLiteral("<url><loc>") + EscapedForXml(url) + QStringLiteral("</loc>");
}

QString UrlClosingLine(const QString& fragment) {
    return FragmentAsXml(fragment) + QStringLiteral("</url>");
}

}  // namespace tarnwick
