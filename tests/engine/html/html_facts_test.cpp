/*
 * Feeds short pages of HTML to ReadHtmlFacts and compares the facts that come back: title and meta
 * values, links with their texts, resources with their kinds, and the audit counts. The pages are
 * literals, so a test is one call followed by comparisons, and the tests share no state. Tables of
 * cases stream the page or piece into the failure message, which tells the failing row.
 * CollapsedText, which joins pieces of text and cuts them at kMaxFactText, is also driven on its
 * own, since its rules show again in the titles, descriptions and link texts.
 */
#include <gtest/gtest.h>

#include "engine/html/html_reader.h"

namespace tarnwick {
namespace {

// The first title and the first description win, and the title inside the svg is passed over. Tag
// and attribute names match in any letter case, with single, double or no quotes around values.
TEST(HtmlFacts, TitleKeywordsAndDescriptionWithEntitiesDecoded) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<html><head><TITLE>\n  Tide &amp; Maps &eacute;t&#233; &#x2713;\n</TITLE>"
        "<meta NAME='KeyWords' content='tide,\tmaps , bay'>"
        "<meta name=description content=\"Tables &lt;daily&gt;\r\n for sailors\">"
        "<meta name=description content='second'>"
        "<title>Second title</title></head><body><svg><title>icon</title></svg></body></html>");
    // The named and the decimal reference give the same two bytes C3 A9, and the hexadecimal one
    // gives E2 9C 93. The newlines and blanks at both ends are gone.
    EXPECT_EQ(facts.title, "Tide & Maps \xC3\xA9t\xC3\xA9 \xE2\x9C\x93");
    // The tab becomes a blank, but the blank before the second comma stays: spacing is collapsed,
    // and the list is not split at its commas.
    EXPECT_EQ(facts.keywords, "tide, maps , bay");
    EXPECT_EQ(facts.description, "Tables <daily> for sailors");
}

TEST(HtmlFacts, LinksOfTheFourKindsInDocumentOrder) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<a href='a.html'>a</a><link href='style.css'><img src='i.png'><script src='s.js'></script>"
        "<iframe src='frame.html'></iframe><map><area href='area.html'></map>"
        "<frameset><frame src='f.html'></frameset><a name='no-href'>x</a><A HREF='b&amp;c.html'>");
    // The link, img and script elements add nothing here, nor does an anchor without href. The
    // last address shows that references in an href are decoded before it is stored.
    EXPECT_EQ(facts.links, (TextList{"a.html", "frame.html", "area.html", "f.html", "b&c.html"}));
}

TEST(HtmlFacts, AnyBytesAreReadWithoutHarm) {
    std::string junk;
    // 7919 is odd, so over any 256 steps in a row the product modulo 256 takes every byte value
    // once, NUL and the bytes above 0x7F among them.
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 256);
    junk += std::string(3000, '<') + "<a href='x'>" + std::string(2000, '>');
    // These elements are never closed, so whatever the reader keeps per open element, or any
    // recursion over nesting, is put to 20000 levels.
    for (int depth = 0; depth < 20000; ++depth) junk += "<div>";
    // What is found in the junk is not compared; the call has to return without throwing.
    EXPECT_NO_THROW(ReadHtmlFacts(junk));
    EXPECT_TRUE(ReadHtmlFacts("").links.empty());
}

// Where the tree builder switches the tokenizer's state, or leaves svg and math content, the
// reader follows it with no tree.
TEST(HtmlFacts, LinksOnlyWhereBrowsersSeeElements) {
    struct Case {
        const char* page;
        // The addresses expected, in document order. In the rows, s, t, x, i, c, b, p and q mostly
        // mark places where the tag may be mere text, and a or d a real link.
        TextList links;
    };
    // In the second row the inner script start after a comment opening makes the first end tag
    // return to script text, so the second one ends the element. The fifth row has a comment
    // closed at once by its own opening, and a bogus one that runs to the first closing bracket,
    // swallowing b. Inside svg a style element holds ordinary tags, so s is a link there, while
    // CDATA sections hide c. Outside svg the CDATA opening is a bogus comment that ends at the
    // same kind of bracket, after c.
    const Case cases[] = {
        {"<script>'<a href=s>'</script><a href=a>", {"a"}},
        {"<script><!--<script>'</script><a href=s>'</script>--></script><a href=a>", {"a"}},
        {"<style><a href=s></style><textarea><a href=t></textarea><a href=a>", {"a"}},
        {"<title><a href=t></title><xmp><a href=x></xmp><iframe><a href=i></iframe>", {}},
        {"<!-- <a href=c> --><!--><a href=a><!-x <a href=b> ><a href=d>", {"a", "d"}},
        {"<svg><style><a href=s></style><![CDATA[<a href=c>]]></svg><a href=a>", {"s", "a"}},
        {"<![CDATA[<a href=c>]]><a href=a>", {"a"}},
        {"<svg><p><style><a href=s></style><a href=a>", {"a"}},
        {"<svg><foreignObject><style><a href=s></style></foreignObject><a href=a>", {"a"}},
        {"<plaintext><a href=p></plaintext><a href=q>", {}},
        {"<svg><math><mi><textarea><a href=t></textarea></svg>", {"t"}},
        {"<a href=a><svg><path></a><style><a href=s></style>", {"a"}},
        {"<div><svg><path></div><script>'<a href=s>'</script>", {}},
        {"<svg><a href=a></a></svg><style><a href=s></style>", {"a"}},
    };
    // In the later rows a p start tag, a foreignObject, or the end tag of an HTML element opened
    // before the svg brings HTML rules back, so style and script hide their tags again. A math
    // element inside svg is plain svg content, so its mi does not bring them back and the textarea
    // there hides nothing.
    for (const Case& c : cases) EXPECT_EQ(ReadHtmlFacts(c.page).links, c.links) << c.page;
}

TEST(HtmlFacts, TitleOnlyOfTheHtmlTitleElement) {
    EXPECT_EQ(ReadHtmlFacts("<svg><title>icon</title></svg><p><title>Page</title>").title, "Page");
    // The p start tag ends the svg though no end tag does, so the title after it is the page's.
    EXPECT_EQ(ReadHtmlFacts("<svg><p><title>After svg</title>").title, "After svg");
    // Tags in a title are text, yet references are decoded. No reference is named notit, so the
    // longest known name at its start, not, gives C2 AC and the letters after it stay.
    EXPECT_EQ(ReadHtmlFacts("<title>A <b>bold</b> &amp; &notit; move").title,
              "A <b>bold</b> & \xC2\xACit; move");
}

TEST(HtmlFacts, EachLinkHasItsText) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<a href='a.html'>\n  Tide <b>&amp;</b>\tmaps </a>"
        "<a href='img.html'><img src='i.png' alt='Chart'></a>"
        "<map><area href='area.html' alt=' North  bay '></map><iframe src='f.html'></iframe>"
        "<a href='open.html'>never closed");
    EXPECT_EQ(facts.links, (TextList{"a.html", "img.html", "area.html", "f.html", "open.html"}));
    // The texts run parallel to the links, so index i of both lists speaks of one link. An image's
    // alt stands in for text inside an anchor, an area takes its own alt, an iframe still holds a
    // place with an empty text, and an anchor left open gets its text at the end of the page.
    EXPECT_EQ(facts.linkTexts, (TextList{"Tide & maps", "Chart", "North bay", "", "never closed"}));
}

// A text past the bound is cut at the last whole character that fits, and the blank before a
// cut character goes with it.
TEST(HtmlFacts, EachTextIsKeptUpToItsBound) {
    // Two bytes stay free after the fill. In the title a blank and the euro need four, so both go.
    // In the description x takes one and the euro's three no longer fit. In the link text one
    // two-byte letter fills the bound exactly and the second is dropped. In the alt a blank and
    // the a fit, and bc is cut.
    const std::size_t fill = kMaxFactText - 2;
    const std::string words = std::string(fill, 'w');  // one word of fill bytes
    const std::string euro = "\xE2\x82\xAC";           // three bytes, crossing the bound
    const std::string page = "<title>" + words + "  " + euro +
                             "</title><meta name=description content='" + words + "x" + euro +
                             "'><a href=a>" + words + "&eacute;&eacute;</a><img src=i alt='" +
                             words + "\t\tabc'>";
    const HtmlFacts facts = ReadHtmlFacts(page);
    // What follows the fill's last byte, so that a failure does not print a megabyte.
    const auto tail = [&](const std::string& text) {
        // The size is tested first because substr throws when its start lies past the end.
        // Starting at fill - 1 keeps one w in view, which shows that the fill itself is whole.
        return text.size() < fill ? "only " + std::to_string(text.size()) + " bytes"
                                  : text.substr(fill - 1);
    };
    EXPECT_EQ(tail(facts.title), "w");
    EXPECT_EQ(tail(facts.description), "wx");
    // Asserted rather than expected, as the next line indexes the list.
    ASSERT_EQ(facts.linkTexts.size(), 1u);
    EXPECT_EQ(tail(std::string(facts.linkTexts[0])), "w\xC3\xA9");
    ASSERT_EQ(facts.resources.size(), 1u);
    EXPECT_EQ(tail(facts.resources[0].text), "w a");
}

TEST(CollapsedText, MakesEachRunOfSpacingOneBlankAcrossPieces) {
    struct Case {
        std::vector<std::string_view> pieces;
        std::string_view collapsed;
    };
    // A blank is owed until a further word comes, so spacing at the start or end leaves nothing,
    // and spacing split over pieces still makes one blank. Pieces that meet without spacing join
    // into one word, as in onetwo. A form feed counts as spacing, a vertical tab does not.
    const Case cases[] = {
        {{"one two three"}, "one two three"},
        {{"  one \t two\r\n", "three  "}, "one two three"},
        {{"one", "two", " three"}, "onetwo three"},
        {{"one ", " ", "two"}, "one two"},
        {{"one\ftwo \vthree"}, "one two \vthree"},
        {{" ", "\n"}, ""},
    };
    for (const Case& c : cases) {
        CollapsedText text;
        for (std::string_view piece : c.pieces) text.Append(piece);
        // The first piece names the failing row, so a row needs at least one piece.
        EXPECT_EQ(text.View(), c.collapsed) << c.pieces.front();
    }
}

// Words after single blanks are taken whole: the bound still cuts among them, neither a blank
// nor a part of a character kept at the cut.
TEST(CollapsedText, CutsAmongWordsAtTheBound) {
    struct Case {
        std::size_t fill;
        std::string_view after;
        std::string_view tail;
    };
    // With three bytes free, blank and x leave one, which the next blank could fill, but y does
    // not fit and so that blank goes as well. With one byte free the blank would fit and x would
    // not, so neither stays. The euro needs four bytes with its blank: three free drop both, four
    // free take it exactly, five free take it and drop the blank before z.
    const Case cases[] = {
        {kMaxFactText - 3, " x y", "w x"},
        {kMaxFactText - 2, " xy", "w x"},  // a word is cut, a character not
        {kMaxFactText - 1, " xy", "w"},
        {kMaxFactText - 3, " \xE2\x82\xAC z", "w"},
        {kMaxFactText - 4, " \xE2\x82\xAC z", "w \xE2\x82\xAC"},
        {kMaxFactText - 5, " \xE2\x82\xAC z", "w \xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        CollapsedText text;
        text.Append(std::string(c.fill, 'w') + std::string(c.after));
        // Once a text has been cut, later pieces must add nothing. In the fourth row three bytes
        // are still free, and a blank with two letters would fit there if the cut were not
        // remembered.
        text.Append(" more");
        const std::string_view kept = text.View();
        // Keeps the substr below within the text, where it would otherwise throw.
        ASSERT_GE(kept.size(), c.fill) << c.after;
        EXPECT_EQ(kept.substr(c.fill - 1), c.tail) << c.after;
    }
}

TEST(HtmlFacts, ResourcesOfEveryKindInDocumentOrder) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<html><head><link rel='Shortcut Icon' href='fav.ico'><link rel=STYLESHEET href=s.css>"
        "<link rel=alternate href=feed.xml><link rel=preload href=font.woff>"
        "<link rel=manifest href=app.json><script src=s.js></script></head><body>"
        "<img src='a.png' alt=' A  map ' srcset='a2.png 2x, a3.png 3x'>"
        "<picture><source srcset='p.webp'><img src=p.png></picture>"
        "<video src=v.mp4 poster=v.jpg><track src=t.vtt></video><audio src=a.ogg></audio>"
        "<object data=o.svg></object><embed src=e.swf>"
        "<input type=IMAGE src=go.png><input type=text src=no.png></body></html>");
    // Of the link elements, those with rel icon, stylesheet, preload and manifest name resources
    // and the alternate does not. The second value is the text shown for the resource, and a kind
    // left out means the default one.
    std::vector<HtmlResource> expected = {{"fav.ico", ""},
                                          {"s.css", "", ResourceKind::Stylesheet},
                                          {"font.woff", ""},
                                          {"app.json", ""},
                                          {"s.js", ""}};
    // The candidates of a srcset follow the src and share the image's alt text, with descriptors
    // such as 2x taken off.
    for (const char* url : {"a.png", "a2.png", "a3.png"}) expected.push_back({url, "A map"});
    for (const char* url :
         {"p.webp", "p.png", "v.mp4", "v.jpg", "t.vtt", "a.ogg", "o.svg", "e.swf", "go.png"})
        expected.push_back({url, ""});
    // Within the video element the src comes before the poster. An input counts by its type in any
    // letter case, so no.png is missing.
    EXPECT_EQ(facts.resources, expected);
    EXPECT_TRUE(facts.links.empty());
}

// A style element's text is CSS as written; a style attribute's value has its references
// decoded first, and comes before what its element names. An svg's style element is left
// alone.
TEST(HtmlFacts, ResourcesOfStyleElementsAndAttributes) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<head><style>@import 'a.css'; b{c:url(&amp;.png)} d{e:url(#f)}</style>"
        "<STYLE media=print>p{q:url(print.png)}</STYLE></head><body>"
        "<img src=i.png alt=I style='border-image:url(&quot;border.png&quot;) 3'>"
        "<p style=\"background:url(one.png),url(two.png)\" style=\"x:url(second.png)\">"
        "<svg><style>s{t:url(svg.png)}</style><rect style='fill:url(rect.png)'/></svg>"
        "<style>u{v:url(unclosed.png)");
    // The second value tells where the address was found. A url that is a bare fragment names
    // nothing, a second style attribute on one tag is ignored, and a style element still open at
    // the end of the page is read all the same. A rect inside svg has its style attribute read,
    // unlike the svg's style element.
    const std::vector<HtmlResource> expected = {{"a.css", "<style>", ResourceKind::Stylesheet},
                                                {"&amp;.png", "<style>"},
                                                {"print.png", "<style>"},
                                                {"border.png", "style attribute"},
                                                {"i.png", "I"},
                                                {"one.png", "style attribute"},
                                                {"two.png", "style attribute"},
                                                {"rect.png", "style attribute"},
                                                {"unclosed.png", "<style>"}};
    EXPECT_EQ(facts.resources, expected);
}

// A style sheet is read in turn for what it names: a link whose rel holds the token
// "stylesheet", letter case ignored, and an @import of a style element. A style attribute is
// a list of declarations, where browsers take no @import.
TEST(HtmlFacts, StyleSheetsAreRelStylesheetLinksAndTheImportsOfStyleElements) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<head><link rel='Alternate  StyleSheet' href=alt.css><link rel=preload as=style "
        "href=pre.css><link rel=stylesheets href=not.css><link rel=icon href=icon.css>"
        "<style>@import url(i.css); @import /* x */ 'j.css' screen; b{c:url(k.css)}</style>"
        "</head><body><p style=\"@import 'attr.css'; d:url(e.png)\"></body>");
    constexpr ResourceKind sheet = ResourceKind::Stylesheet;
    // The kind follows rel, not the file's ending: pre.css and icon.css are plain resources. The
    // token must match whole, so stylesheets in the plural gives no entry. The address behind the
    // import in the style attribute is still listed, but without the sheet kind.
    const std::vector<HtmlResource> expected = {{"alt.css", "", sheet},
                                                {"pre.css", ""},
                                                {"icon.css", ""},
                                                {"i.css", "<style>", sheet},
                                                {"j.css", "<style>", sheet},
                                                {"k.css", "<style>"},
                                                {"attr.css", "style attribute"},
                                                {"e.png", "style attribute"}};
    EXPECT_EQ(facts.resources, expected);
}

TEST(HtmlFacts, RobotsCanonicalAndRefreshOfTheFirstTagThatHasThem) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<head><meta name=ROBOTS content=' noindex,\n nofollow'><meta name=robots content=all>"
        "<link rel='alternate canonical' href='/Home?a=1&amp;b=2'><link rel=canonical href=x>"
        "<meta http-equiv=Refresh content='not a refresh'>"
        "<meta http-equiv=refresh content=\"0; URL='/next.html'\">"
        "<meta http-equiv=refresh content='0; url=/later.html'></head>");
    EXPECT_EQ(facts.robots, "noindex, nofollow");
    EXPECT_EQ(facts.canonical, "/Home?a=1&b=2");
    // The first refresh tag has content that does not parse, so it does not count as the first;
    // the second wins over the third.
    EXPECT_EQ(facts.refreshUrl, "/next.html");
    // Neither the refresh target nor the canonical address is put among the links at this level.
    EXPECT_TRUE(facts.links.empty());
}

// Words are the text's outside raw text, parted by tags but those of phrasing; the first h1's text
// ends where the tree builder closes it; ids of any element and names of HTML anchors are the
// page's anchors.
TEST(HtmlFacts, AuditFactsOfOnePass) {
    struct Case {
        const char* page;
        int words;
        int h1Count;
        const char* firstH1;
        const char* anchors;
    };
    // In the first row the b tags do not part words, so two, three and four make one word: one,
    // twothreefour, five. In the second the script and style tags part a, b and c, while the text
    // inside them and the textarea is not counted.
    const Case cases[] = {
        {"<title>not words</title><p>one two<b>three</b>four</p><p>five</p>", 3, 0, "", ""},
        {"a<script>x y</script>b<style>s</style> c<textarea>t</textarea>", 3, 0, "", ""},
        {"<h1 id=h>Main <b>title</b><h2>sub</h2><h1>Next</h1>", 4, 2, "Main title", "h\n"},
        {"<h1>Open to the end", 4, 1, "Open to the end", ""},
        {"<a name=n id=i></a><a name=''></a><svg><a name=s id=v></a></svg><p id='x\ny'>", 0, 0, "",
         "i\nn\nv\n"},
    };
    // Anchors form one string with a newline after each, so the id that itself holds a newline is
    // left out, where it would read as two. An empty name and the name of an svg anchor are left
    // out too, but the svg anchor's id counts.
    for (const Case& c : cases) {
        const HtmlAudit audit = ReadHtmlFacts(c.page).audit;
        EXPECT_EQ(audit.words, c.words) << c.page;
        EXPECT_EQ(audit.h1Count, c.h1Count) << c.page;
        EXPECT_EQ(audit.firstH1, c.firstH1) << c.page;
        EXPECT_EQ(audit.anchors, c.anchors) << c.page;
    }
}

TEST(HtmlFacts, ImagesAltLangAlternatesAndNofollow) {
    const HtmlAudit audit =
        ReadHtmlFacts(
            "<html lang=' nl '><link rel='ALTERNATE' hreflang=' de-AT ' href='/at/'>"
            "<link rel=alternate href=feed.xml><html lang=fr><img src=a><img src=b alt=''>"
            "<img src=c alt='  '><img src=d alt=D><a href=x rel='NoFollow me'>x</a><a rel=nofollow>"
            "<area href=y rel=nofollow>")
            .audit;
    // Spacing around the value is trimmed, and the lang of a second html tag does not replace the
    // first.
    EXPECT_EQ(audit.lang, "nl");
    // An alternate link without hreflang, such as the feed, is not listed.
    EXPECT_EQ(audit.alternates, (std::vector<HtmlAlternate>{{"de-AT", "/at/"}}));
    EXPECT_EQ(audit.imagesWithoutAlt, 1);
    // An alt of nothing but blanks counts as empty, just like one with no characters.
    EXPECT_EQ(audit.imagesWithEmptyAlt, 2);
    // The anchor without href has the rel token but is no link, so the anchor to x and the area
    // make two.
    EXPECT_EQ(audit.nofollowLinks, 2);
}

}  // namespace
}  // namespace tarnwick
