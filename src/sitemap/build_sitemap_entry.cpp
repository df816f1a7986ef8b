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
// an empty key ends the row.
struct Hint {
    QStringView element;
    std::array<MetaTry, 3> tries;
};

constexpr std::array<Hint, 3> Hints{{
    {u"priority", {{{u"SMPriority", u"content"}, {u"SMPriority", u"value"}, {}}}},
    {u"changefreq", {{{u"SMFreq", u"content"}, {u"SMFreq", u"value"}, {}}}},
    {u"lastmod", {{{u"SMMod", u"content"}, {u"SMMod", u"value"}, {u"date", u"content"}}}},
}};

QString Element(QStringView name, const QString& value) {
    const QString tag = name.toString();
    return u'<' + tag + u'>' + value + QStringLiteral("</") + tag + u'>';
}

QString ReadHint(QStringView head, QStringView lowerHead, const Hint& hint) {
    QString value;
    for (const MetaTry& metaTry : hint.tries) {
        if (metaTry.key.isEmpty() || !value.isEmpty()) break;
        value = ReadMetaAttribute(head, lowerHead, metaTry.key.toString(),
                                  metaTry.attribute.toString());
    }
    return value;
}

}  // namespace

QString FindSitemapFragment(QStringView head, QStringView lowerHead) {
    // 1.
    QString fragment;
    // 2. Values go in as written: not trimmed, checked or escaped (the XML writers escape
    // them), but a line break in one would split the lines of the report and the sitemap.
    for (const Hint& hint : Hints) {
        const QString value = OnOneLine(ReadHint(head, lowerHead, hint));
        if (!value.isEmpty()) fragment += Element(hint.element, value);
    }
    // 3. "noindex" anywhere, also inside a list such as noindex,follow, drops every other hint.
    const QString robots = LowerCase(
        ReadMetaAttribute(head, lowerHead, QStringLiteral("robots"), QStringLiteral("content")));
    if (Find(robots, QStringLiteral("noindex")) > 0) fragment = QString::fromUtf16(NoindexFragment);
    return fragment;
}

void BuildSitemapEntry(MainScreen& screen, const QString& fragment) {
    // 4. Also an empty fragment, so that line i stays the fragment of the page at line i.
    screen.lstMapXml.append(fragment);
    screen.lstMapXml.repaint();
}

}  // namespace tarnwick
