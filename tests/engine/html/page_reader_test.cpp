/*
 * Checks ReadPage, which takes a page's URL, its content type and the raw bytes, and returns
 * links, resources, fragments, audit facts, title and decoded text together. Unlike the facts read
 * from HTML alone, links here are resolved against the page or its base, and those that are not
 * web addresses are dropped. ReadPageFreeingBody is held to the same result while it empties the
 * string it is given. Several tests compare only the addresses, through Texts, while the first
 * also looks at text, port, scheme and kind.
 */
#include "engine/html/page_reader.h"

#include <gtest/gtest.h>

#include "testing/engine/decode_body.h"

namespace tarnwick {
namespace {

std::vector<std::string> Texts(const PageLinks& links) {
    std::vector<std::string> texts;
    // Iterating yields a Link by value, a small view of one entry; its address is copied into a
    // string of its own.
    for (const PageLinks::Link link : links) texts.emplace_back(link.url.text);
    return texts;
}

// Each link keeps its own text, port and scheme beside it in the page's one buffer, past the
// links that are dropped; the refresh target comes first, with no text.
TEST(PageReader, EachLinkKeepsItsTextAndEachResourceItsKind) {
    const auto url = ParseWebUrl("https://h.com/dir/page.html");
    const PageRead page = ReadPage(
        *url, "text/html",
        "<head><meta http-equiv=refresh content='0; url=next.html'>"
        "<link rel=stylesheet href='s.css'><script src='http://cdn.test:81/a.js'></script></head>"
        "<body><a href='mailto:me@h.com'>mail</a><a href='x.html'>an x</a>"
        "<a href='http://other.test:8080/'>other</a><a href='#top'></a>"
        "<img src='i.png' alt='a picture'></body>");
    // Owns its strings, and the defaulted comparison covers all five members, so one wrong port or
    // text fails the whole list.
    struct Seen {
        std::string url, text;
        int port;
        bool https;
        ResourceKind kind;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [](const PageLinks& links) {
        std::vector<Seen> all;
        for (const PageLinks::Link link : links)
            all.push_back({std::string(link.url.text), std::string(link.text), link.url.port,
                           link.url.https, link.kind});
        return all;
    };
    const auto other = ResourceKind::Other;
    // The mailto link leaves no gap: an x stands with x.html, not with its neighbour. Ports come
    // from the scheme unless the address gives one, and the link to the top of the page becomes
    // the page's own address without its fragment.
    EXPECT_EQ(seen(page.links),
              (std::vector<Seen>{{"https://h.com/dir/next.html", "", 443, true, other},
                                 {"https://h.com/dir/x.html", "an x", 443, true, other},
                                 {"http://other.test:8080/", "other", 8080, false, other},
                                 {"https://h.com/dir/page.html", "", 443, true, other}}));
    // The script has no text and the image has its alt. Only the stylesheet link carries the sheet
    // kind.
    EXPECT_EQ(
        seen(page.resources),
        (std::vector<Seen>{{"https://h.com/dir/s.css", "", 443, true, ResourceKind::Stylesheet},
                           {"http://cdn.test:81/a.js", "", 81, false, other},
                           {"https://h.com/dir/i.png", "a picture", 443, true, other}}));
    // The host is given without the port, though the address has one.
    EXPECT_EQ(page.links[2].url.host(), "other.test");
}

TEST(PageReader, LinksResolveAgainstTheBaseAndOtherSchemesAreDropped) {
    const auto url = ParseWebUrl("http://h.com/dir/page.html");
    const PageRead page = ReadPage(
        *url, "text/html",
        "<head><base href='/other/'></head><body><a href='x.html#part'>x</a>"
        "<a href='mailto:me@h.com'>m</a><a href='javascript:go()'>j</a><a href='tel:1'>t</a>"
        "<a href='data:text/plain,x'>d</a><a href='https://Out.org'>o</a><a href='#top'>t</a>"
        "<a href='  ../up.html '>u</a></body>");
    // A bare fragment resolves against the base, so it gives the folder /other/ and not the page
    // itself. Spacing around an href is trimmed, ../ climbs out of the base's folder, and the host
    // Out.org is lowered and gets a slash as its path. Fragments are cut off, as x.html shows.
    EXPECT_EQ(Texts(page.links),
              (std::vector<std::string>{"http://h.com/other/x.html", "https://out.org/",
                                        "http://h.com/other/", "http://h.com/up.html"}));
}

// A link that names a part of a page is known by its place among the links, which a meta
// refresh before them and a malformed link between them do not shift; the top is no part.
TEST(PageReader, FragmentLinksNameTheirLinkAndPart) {
    const PageRead page =
        ReadPage(*ParseWebUrl("http://h.com/p"), "text/html",
                 "<meta http-equiv=refresh content='0; url=/r#x'><a href='a#one'>a</a>"
                 "<a href='http://[bad#no'>bad</a><a href='#top'>t</a><a href='#'>h</a>"
                 "<a href='#two%20words'>self</a>");
    // Of the fragments, top, the empty one and that of the refresh target are not listed, which
    // leaves two.
    ASSERT_EQ(page.fragments.size(), 2);
    // The refresh takes place 0 among the links, so this one has place 1. Looking it up through
    // the stored place proves that the shift was counted.
    EXPECT_EQ(page.links[page.fragments[0].link].url.text, "http://h.com/a");
    EXPECT_EQ(page.links[page.fragments[0].link].text, "a");
    EXPECT_EQ(page.fragments[0].fragment, "one");
    EXPECT_EQ(page.links[page.fragments[1].link].url.text, "http://h.com/p");
    // The fragment is percent-decoded, so that it can be compared with an id as the page spells
    // it.
    EXPECT_EQ(page.fragments[1].fragment, "two words");
}

// Alternates resolve as links do; only an https page has mixed content, each http resource
// named once.
TEST(PageReader, AuditFactsOfThePage) {
    const std::string html =
        "<html lang=de><head><meta name=robots content='index, NoFollow'><base href='/b/'>"
        "<link rel=alternate hreflang=en href='en/'><link rel=alternate hreflang=fr "
        "href='javascript:x'></head><body><h1> Titel </h1><img src='http://h.com/a.png'>"
        "<img src='https://h.com/b.png' alt=''><img src='http://h.com/a.png' alt=A>"
        "<script src='http://cdn.h.com/s.js'></script></body>";
    // The same markup is read twice, as an https page here and as an http page at the end, so only
    // the page's scheme differs.
    const PageRead secure = ReadPage(*ParseWebUrl("https://h.com/p"), "text/html", html);
    const PageAudit& audit = secure.audit;
    // The robots value is a list, and its nofollow is found in any letter case.
    EXPECT_TRUE(audit.nofollow);
    EXPECT_EQ(audit.lang, u"de");
    EXPECT_EQ(audit.h1Count, 1);
    EXPECT_EQ(audit.h1, u"Titel");
    EXPECT_EQ(audit.imagesWithoutAlt, 1);
    EXPECT_EQ(audit.imagesWithEmptyAlt, 1);
    // The alternate with a javascript address is dropped; the other resolves against the base /b/.
    ASSERT_EQ(audit.hreflang.size(), 1u);
    EXPECT_EQ(audit.hreflang[0].lang, u"en");
    EXPECT_EQ(audit.hreflang[0].url, u"https://h.com/b/en/");
    // a.png stands in the page twice and is listed once, in the order of first sight, and the
    // https image is left out.
    EXPECT_EQ(audit.insecureResources,
              (std::vector<QString>{QStringLiteral("http://h.com/a.png"),
                                    QStringLiteral("http://cdn.h.com/s.js")}));
    EXPECT_TRUE(ReadPage(*ParseWebUrl("http://h.com/p"), "text/html", html)
                    .audit.insecureResources.empty());
}

TEST(PageReader, TextIsTheWholeDecodedPage) {
    const auto url = ParseWebUrl("http://h.com/");
    // The content type names no charset, so the meta tag has to decide. The bytes 93 FA and 96 7B
    // are the two characters of the title in Shift_JIS.
    const std::string body =
        "<html><head><meta charset=\"Shift_JIS\"><title>\x93\xFA\x96\x7B</title></head>"
        "<body>\x93\xFA\x96\x7B</body></html>";
    const PageRead page = ReadPage(*url, "text/html", body);
    EXPECT_EQ(page.title, QStringLiteral(u"日本"));
    // The text is the source with its tags, not the visible words, and the meta tag still says
    // Shift_JIS although the text is now Unicode.
    EXPECT_EQ(page.text, QStringLiteral(u"<html><head><meta charset=\"Shift_JIS\"><title>日本"
                                        u"</title></head><body>日本</body></html>"));
}

// A large page is decoded twice for its text, or its bytes are given back as its text is made
// where the reader may free them: the same text, links and title either way, small or large.
TEST(PageReader, APageReadsTheSameWhetherItsBodyIsKeptOrFreed) {
    struct Case {
        const char* charset;
        const char* unit;
        std::size_t size;
        QString title;
    };
    // In UTF-8 neither of the title's two bytes can start a character, so each becomes a
    // replacement character. In Shift_JIS they make one.
    const QString bad = QStringLiteral(u"\uFFFD\uFFFD");
    // The repeated units are 3 and 13 bytes long in the large cases, so blocks of a power of two
    // bytes would end at shifting places in a unit, at times inside a character.
    const Case cases[] = {{"Shift_JIS", "\x96\x7B ", 1100000, QStringLiteral(u"日")},
                          {"UTF-8", "\xE6\x97\xA5 <b>x</b> ", 1100000, bad},
                          {"UTF-8", "\xE6\x97\xA5 ", 100, bad}};
    const auto url = ParseWebUrl("http://h.com/");
    for (const Case& c : cases) {
        std::string body = std::string("<meta charset=\"") + c.charset +
                           "\"><title>\x93\xFA</title><a href=first.html>first</a><p>";
        while (body.size() < c.size) body += c.unit;
        // The last link lies after the filling, so it is lost if reading stops early.
        body += "<a href=last.html>the end</a>\xFF\x93";  // a bad byte, a character cut off
        // The expected text comes from decoding the whole body at once, apart from both readers.
        const QString text = QString::fromStdString(DecodeBody(body, "text/html").utf8);
        const PageRead kept = ReadPage(*url, "text/html", body);
        // A copy, since the reader below empties the string it is given, while body stays as the
        // other reader saw it.
        std::string freed = body;
        const PageRead read = ReadPageFreeingBody(*url, "text/html", freed);
        for (const PageRead* page : {&kept, &read}) {
            EXPECT_EQ(page->text, text) << c.charset << c.size;
            EXPECT_EQ(page->title, c.title);
            EXPECT_EQ(Texts(page->links), (std::vector<std::string>{"http://h.com/first.html",
                                                                    "http://h.com/last.html"}));
            EXPECT_EQ(page->links[1].text, "the end");
        }
        // The caller gets an empty string back, for the small page as well, so nothing may read
        // the body after the call.
        EXPECT_TRUE(freed.empty());
    }
}

// A page in UTF-16 with an unpaired surrogate in its middle keeps every link after it.
TEST(PageReader, AUtf16PageKeepsItsLinksPastAnUnpairedSurrogate) {
    const auto url = ParseWebUrl("http://h.com/");
    std::u16string text = u"<a href=a.html>a</a>";
    // A low surrogate with no high one before it is not valid UTF-16, and decoding must go on past
    // it.
    text += char16_t(0xDC00);
    text += u"<a href=b.html>b</a>";
    // FF FE is the byte order mark of little-endian UTF-16, and nothing else here tells the
    // encoding.
    std::string body = "\xFF\xFE";
    for (const char16_t unit : text) {
        // The low byte goes first to match the mark. Bytes are added one by one because the high
        // byte of an ASCII letter is NUL, which would end a C string.
        body += static_cast<char>(unit & 0xFF);
        body += static_cast<char>(unit >> 8);
    }
    const PageRead page = ReadPage(*url, "text/html", body);
    EXPECT_EQ(Texts(page.links),
              (std::vector<std::string>{"http://h.com/a.html", "http://h.com/b.html"}));
}

TEST(PageReader, AMetaRefreshIsALinkBeforeThePagesOwn) {
    const auto url = ParseWebUrl("http://h.com/dir/");
    const PageRead page =
        ReadPage(*url, "text/html",
                 "<head><meta http-equiv=\"Refresh\" content=\"0; URL='en/index.html'\">"
                 "</head><body><a href='other.html'>o</a></body>");
    // The quotes around the refresh address are taken off, and it is resolved against the page
    // like any link.
    EXPECT_EQ(Texts(page.links), (std::vector<std::string>{"http://h.com/dir/en/index.html",
                                                           "http://h.com/dir/other.html"}));
}

TEST(PageReader, AnHttpBaseOnlyCounts) {
    const auto url = ParseWebUrl("http://h.com/dir/page.html");
    // The content type is empty and the page is still read as HTML. The base is not a web address,
    // so y.html resolves against the page's own folder.
    const PageRead page = ReadPage(*url, "", "<base href='javascript:x'><a href='y.html'>y</a>");
    EXPECT_EQ(Texts(page.links), (std::vector<std::string>{"http://h.com/dir/y.html"}));
}

}  // namespace
}  // namespace tarnwick
