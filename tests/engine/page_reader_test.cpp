/*
 * Covers two layers of page reading. ReadHtmlFacts takes the title, keywords, description and raw
 * links from the markup; ReadPage also decodes the page's bytes, resolves the links against the
 * page's URL or its base, and keeps the decoded text. The link checks compare order as well as
 * content.
 */
#include "engine/page_reader.h"

#include <gtest/gtest.h>

#include "engine/html_facts.h"

namespace tarnwick {
namespace {

// Reduces the URLs to their texts, so that a failed comparison prints readable lists.
std::vector<std::string> Texts(const std::vector<WebUrl>& urls) {
    std::vector<std::string> texts;
    for (const WebUrl& url : urls) texts.push_back(url.text);
    return texts;
}

TEST(HtmlFacts, TitleKeywordsAndDescriptionWithEntitiesDecoded) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<html><head><TITLE>\n  Tide &amp; Maps &eacute;t&#233; &#x2713;\n</TITLE>"
        "<meta NAME='KeyWords' content='tide,\tmaps , bay'>"
        "<meta name=description content=\"Tables &lt;daily&gt;\r\n for sailors\">"
        "<meta name=description content='second'>"
        "<title>Second title</title></head><body><svg><title>icon</title></svg></body></html>");
    // Named, decimal and hexadecimal references all end up as UTF-8 bytes, and the line breaks
    // around the text are trimmed. Neither the second title nor the one in the svg replaces the
    // first.
    EXPECT_EQ(facts.title, "Tide & Maps \xC3\xA9t\xC3\xA9 \xE2\x9C\x93");
    EXPECT_EQ(facts.keywords, "tide, maps , bay");
    EXPECT_EQ(facts.description, "Tables <daily> for sailors");
}

TEST(HtmlFacts, SvgTitleIsNotThePageTitle) {
    // With no page title to win over it, the svg's title must still be passed over, leaving the
    // title empty.
    EXPECT_EQ(ReadHtmlFacts("<body><svg><title>icon</title></svg><p>x</p></body>").title, "");
}

TEST(HtmlFacts, LinksOfTheFourKindsInDocumentOrder) {
    const HtmlFacts facts = ReadHtmlFacts(
        "<a href='a.html'>a</a><link href='style.css'><img src='i.png'><script src='s.js'></script>"
        "<iframe src='frame.html'></iframe><map><area href='area.html'></map>"
        "<frameset><frame src='f.html'></frameset><a name='no-href'>x</a><A HREF='b&amp;c.html'>");
    // The link, img and script tags give no links here, nor does the anchor without an href. Tag
    // and attribute names match in any letter case.
    EXPECT_EQ(facts.links, (std::vector<std::string>{"a.html", "frame.html", "area.html", "f.html",
                                                     "b&c.html"}));
}

TEST(HtmlFacts, AnyBytesAreReadWithoutHarm) {
    std::string junk;
    // 7919 is odd, so i * 7919 modulo 256 passes through every byte value once in each 256 steps,
    // NUL and invalid UTF-8 included.
    for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) % 256);
    junk += std::string(3000, '<') + "<a href='x'>" + std::string(2000, '>');
    // Nesting this deep would exhaust the stack of a reader that called itself once per open
    // element.
    for (int depth = 0; depth < 20000; ++depth) junk += "<div>";
    EXPECT_NO_THROW(ReadHtmlFacts(junk));
    EXPECT_TRUE(ReadHtmlFacts("").links.empty());
}

TEST(PageReader, LinksResolveAgainstTheBaseAndOtherSchemesAreDropped) {
    const auto url = ParseWebUrl("http://h.com/dir/page.html");
    const PageRead page = ReadPage(
        *url, "text/html",
        "<head><base href='/other/'></head><body><a href='x.html#part'>x</a>"
        "<a href='mailto:me@h.com'>m</a><a href='javascript:go()'>j</a><a href='tel:1'>t</a>"
        "<a href='data:text/plain,x'>d</a><a href='https://Out.org'>o</a><a href='#top'>t</a>"
        "<a href='  ../up.html '>u</a></body>");
    EXPECT_EQ(Texts(page.links),
              (std::vector<std::string>{"http://h.com/other/x.html", "https://out.org/",
                                        "http://h.com/other/", "http://h.com/up.html"}));
}

TEST(PageReader, TextIsTheWholeDecodedPage) {
    const auto url = ParseWebUrl("http://h.com/");
    // The bytes 93 FA 96 7B are 日本 in Shift_JIS. The content type passed below names no charset,
    // so the meta tag is the only hint.
    const std::string body =
        "<html><head><meta charset=\"Shift_JIS\"><title>\x93\xFA\x96\x7B</title></head>"
        "<body>\x93\xFA\x96\x7B</body></html>";
    const PageRead page = ReadPage(*url, "text/html", body);
    EXPECT_EQ(page.title, QStringLiteral(u"日本"));
    // The text keeps the markup too, not just what a browser would show.
    EXPECT_EQ(page.text, QStringLiteral(u"<html><head><meta charset=\"Shift_JIS\"><title>日本"
                                        u"</title></head><body>日本</body></html>"));
}

TEST(PageReader, AMetaRefreshIsALinkBeforeThePagesOwn) {
    const auto url = ParseWebUrl("http://h.com/dir/");
    const PageRead page =
        ReadPage(*url, "text/html",
                 "<head><meta http-equiv=\"Refresh\" content=\"0; URL='en/index.html'\">"
                 "</head><body><a href='other.html'>o</a></body>");
    // The refresh target resolves like any other link, here against the page's folder /dir/, and
    // its quotes are dropped.
    EXPECT_EQ(Texts(page.links), (std::vector<std::string>{"http://h.com/dir/en/index.html",
                                                           "http://h.com/dir/other.html"}));
}

TEST(PageReader, AnHttpBaseOnlyCounts) {
    const auto url = ParseWebUrl("http://h.com/dir/page.html");
    // The base with a javascript: URL is ignored, so the link resolves against the page's own URL.
    // The empty content type does not keep the page from being read as HTML.
    const PageRead page = ReadPage(*url, "", "<base href='javascript:x'><a href='y.html'>y</a>");
    EXPECT_EQ(Texts(page.links), (std::vector<std::string>{"http://h.com/dir/y.html"}));
}

}  // namespace
}  // namespace tarnwick
