#include "engine/html/stylesheet_reader.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace std::literals;

std::vector<std::string> Read(std::string_view contentType, std::string_view body) {
    const auto sheet = ParseWebUrl("http://site.test/css/main.css");
    std::vector<std::string> urls;
    for (const StylesheetReference& reference : ReadStylesheet(*sheet, contentType, body))
        urls.push_back(reference.url.text);
    return urls;
}

TEST(StylesheetReader, ReferencesResolveAgainstTheStyleSheet) {
    const auto sheet = ParseWebUrl("http://site.test/css/main.css");
    const std::vector<StylesheetReference> references = ReadStylesheet(
        *sheet, "text/css",
        "@import 'fonts/fonts.css';a{b:url(../img/a.png)}c{d:url(/top.png)}"
        "e{f:url(https://cdn.test/x.woff)}g{h:url(mailto:x@site.test) url(javascript:x)}");
    // Six references go in and four come out, in sheet order: the mailto: and javascript: ones are
    // dropped. The assertion ends the test on a wrong count, before the indexing below could run
    // past the end.
    ASSERT_EQ(references.size(), 4u);
    EXPECT_EQ(references[0].url.text, "http://site.test/css/fonts/fonts.css");
    EXPECT_EQ(references[0].kind, CssReferenceKind::Import);
    EXPECT_EQ(references[1].url.text, "http://site.test/img/a.png");
    EXPECT_EQ(references[2].url.text, "http://site.test/top.png");
    EXPECT_EQ(references[3].url.text, "https://cdn.test/x.woff");
    EXPECT_EQ(references[3].kind, CssReferenceKind::Url);
}

// A byte-order mark first, then the header's charset, then the sheet's own @charset, then
// UTF-8 (whose undecodable bytes are U+FFFD, never windows-1252).
TEST(StylesheetReader, DecodedAsBrowsersDecodeCss) {
    struct Case {
        const char* contentType;
        std::string_view body;
        const char* url;
    };
    // The sv suffix keeps the NUL bytes; built from a plain literal, the view would end at the
    // first one. After the mark FF FE come the characters of url(é), low byte first.
    const std::string_view utf16 = "\xFF\xFEu\0r\0l\0(\0\xE9\0)\0"sv;
    // The character é is the byte E9 in latin1 but C3 A9 in UTF-8, so %C3%A9 shows a right
    // decoding and %EF%BF%BD a byte that was bad UTF-8. An unknown header charset falls through to
    // @charset, an @charset in single quotes does not count, and one that names utf-16le is read
    // as UTF-8.
    const Case cases[] = {
        {"text/css", "a{b:url(\xC3\xA9)}", "http://site.test/css/%C3%A9"},
        {"text/css", "a{b:url(\xE9)}", "http://site.test/css/%EF%BF%BD"},
        {"text/css; charset=latin1", "a{b:url(\xE9)}", "http://site.test/css/%C3%A9"},
        {"text/css", "@charset \"iso-8859-1\";a{b:url(\xE9)}", "http://site.test/css/%C3%A9"},
        {"text/css; charset=utf-8", "@charset \"iso-8859-1\";a{b:url(\xE9)}",
         "http://site.test/css/%EF%BF%BD"},
        {"text/css; charset=no-such", "@charset \"latin1\";a{b:url(\xE9)}",
         "http://site.test/css/%C3%A9"},
        {"text/css", "@charset 'latin1';a{b:url(\xE9)}", "http://site.test/css/%EF%BF%BD"},
        {"text/css", "@charset \"utf-16le\";a{b:url(\xC3\xA9)}", "http://site.test/css/%C3%A9"},
        {"text/css; charset=latin1",
         "\xEF\xBB\xBF"
         "a{b:url(\xC3\xA9)}",
         "http://site.test/css/%C3%A9"},
        {"text/css", utf16, "http://site.test/css/%C3%A9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.contentType, c.body), std::vector<std::string>{c.url})
            << c.contentType << " " << c.body;
}

}  // namespace
}  // namespace tarnwick
