/*
 * Compares exact XML text for sitemap fragments and page addresses. A fragment's own elements must
 * survive while the values inside them are escaped, so the function has to tell markup from values
 * that look like markup.
 */
#include "sitemap/url_element.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(FragmentAsXml, EscapesTheValuesAndKeepsTheElements) {
    struct Case {
        QString fragment;
        QString xml;
    };
    // A value ends at a closing tag after which the rest still has a fragment's form. In
    // <priority>1</priority>2</priority> the first closing tag leaves "2</priority>", which is no
    // element, so the value runs on to the last one. When <lastmod>2</lastmod> follows instead,
    // the value is just 1.
    const Case cases[] = {
        {QString(), QString()},
        {u"<robots>noindex</robots>"_s, u"<robots>noindex</robots>"_s},
        {u"<priority>0.5</priority><changefreq>daily</changefreq><lastmod>2009</lastmod>"_s,
         u"<priority>0.5</priority><changefreq>daily</changefreq><lastmod>2009</lastmod>"_s},
        {u"<priority>a&b<c></priority>"_s, u"<priority>a&amp;b&lt;c&gt;</priority>"_s},
        {u"<changefreq>it's \"x\"</changefreq>"_s, u"<changefreq>it's \"x\"</changefreq>"_s},
        // Characters XML 1.0 does not allow are dropped; tab, CR and LF stay.
        {u"<lastmod>a\u0001b\u001f\tc\uFFFEd\uFFFF\xD800</lastmod>"_s,
         u"<lastmod>ab\tcd</lastmod>"_s},
        // A value may hold an element's closing tag, or another element's tags.
        {u"<priority>1</priority>2</priority>"_s, u"<priority>1&lt;/priority&gt;2</priority>"_s},
        {u"<priority>1</priority><lastmod>2</lastmod>"_s,
         u"<priority>1</priority><lastmod>2</lastmod>"_s},
        {u"<priority><lastmod>x</priority><lastmod>y</lastmod>"_s,
         u"<priority>&lt;lastmod&gt;x</priority><lastmod>y</lastmod>"_s},
        // Not of a fragment's form (out of order, unknown, unclosed): escaped whole.
        {u"<lastmod>2</lastmod><priority>1</priority>"_s,
         u"&lt;lastmod&gt;2&lt;/lastmod&gt;&lt;priority&gt;1&lt;/priority&gt;"_s},
        {u"<robots>NOINDEX</robots>"_s, u"&lt;robots&gt;NOINDEX&lt;/robots&gt;"_s},
        {u"<priority>1"_s, u"&lt;priority&gt;1"_s},
        {u"a&b"_s, u"a&amp;b"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FragmentAsXml(c.fragment), c.xml) << c.fragment.toStdString();
}

// Apostrophes become &apos; in an address but stay as they are in a fragment. U+0007 is dropped,
// while U+1F600, a surrogate pair in UTF-16, must be kept whole. The url element is left open for
// what follows the location.
TEST(FragmentAsXml, LocationsKeepEveryEntityAndDropWhatXmlDoesNotAllow) {
    EXPECT_EQ(UrlLocationLine(u"http://h/?a=1&b='2'\u0007\U0001F600"_s),
              u"<url><loc>http://h/?a=1&amp;b=&apos;2&apos;\U0001F600</loc>"_s);
}

}  // namespace
}  // namespace tarnwick
