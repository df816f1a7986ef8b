#include "sitemap/build_sitemap_entry.h"

#include <QStringView>
#include <array>

#include "common/text_rules.h"
#include "sitemap/read_meta_attribute.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

struct MetaTry {
    QStringView key;
    QStringView attribute;
};

// One sitemap element and the meta tags asked for its value, in the order they are tried;
// an empty key ends the row. Keys and attributes in lower case, as the meta reader seeks them.
struct Hint {
    QStringView element;
    std::array<MetaTry, 3> tries;
};

constexpr std::array<Hint, 3> Hints{{
    {u"priority", {{{u"smpriority", u"content"}, {u"smpriority", u"value"}, {}}}},
    {u"changefreq", {{{u"smfreq", u"content"}, {u"smfreq", u"value"}, {}}}},
    {u"lastmod", {{{u"smmod", u"content"}, {u"smmod", u"value"}, {u"date", u"content"}}}},
}};

// The keys of the sitemap's own meta tags begin alike: none lies before the first "sm" of the
// head, so one search for it stands for three where the head has none.
constexpr QStringView kSitemapKeyStart = u"sm";

QStringView ReadHint(QStringView head, QStringView lowerHead, const Hint& hint, int firstSm) {
    QStringView value;
    QStringView key;
    std::optional<MetaTagView> meta;
    for (const MetaTry& metaTry : hint.tries) {
        if (metaTry.key.isEmpty() || !value.isEmpty()) break;
        if (metaTry.key != key) {
            key = metaTry.key;
            const int from = key.startsWith(kSitemapKeyStart) ? firstSm : 1;
            meta = from == 0 ? std::nullopt : MetaTagWithKey(head, lowerHead, key, from);
        }
        if (meta) value = AttributeOfMetaTag(*meta, metaTry.attribute);
    }
    return value;
}

void AppendElement(QString& fragment, QStringView name, QStringView value) {
    fragment.append(u'<').append(name).append(u'>').append(value);
    fragment.append(u"</").append(name).append(u'>');
}

}  // namespace

QString FindSitemapFragment(QStringView head, QStringView lowerHead) {
    // 1. Made in one buffer, room for the three elements' tags and short values.
    QString fragment;
    // 2. Values go in as written: not trimmed, checked or escaped (the XML writers escape
    // them), but a line break in one would split the lines of the report and the sitemap.
    const int firstSm = Find(lowerHead, kSitemapKeyStart);
    for (const Hint& hint : Hints) {
        const QStringView value = ReadHint(head, lowerHead, hint, firstSm);
        if (value.isEmpty()) continue;
        if (fragment.isNull()) fragment.reserve(96);
        if (HoldsLineBreak(value))
            AppendElement(fragment, hint.element, OnOneLine(value.toString()));
        else
            AppendElement(fragment, hint.element, value);
    }
    // 3. "noindex" anywhere, also inside a list such as noindex,follow, drops every other hint.
    const QStringView robots = MetaAttributeIn(head, lowerHead, u"robots", u"content");
    if (!robots.isEmpty() && Find(LowerCase(robots), u"noindex") > 0)
        fragment = QString::fromUtf16(NoindexFragment);
    return fragment;
}

void BuildSitemapEntry(MainScreen& screen, const QString& fragment) {
    // 4. Also an empty fragment, so that line i stays the fragment of the page at line i.
    screen.lstMapXml.append(fragment);
    screen.lstMapXml.repaint();
}

}  // namespace tarnwick
