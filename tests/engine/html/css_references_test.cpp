/*
 * Pins down which references ReadCssReferences finds in a style sheet, in what order and of which
 * kind. The cases follow CSS tokenizing rather than a text search: names, strings, comments and
 * escapes decide whether "url(" is a reference at all. Most tests go through a helper that keeps
 * only the URLs; the import test compares the kinds too. The rest check that reading picks up
 * again after malformed parts and survives arbitrary bytes.
 */
#include "engine/html/css_references.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace std::literals;

// Keeps the order of the style sheet and any duplicates, and drops the kind, so a test that cares
// about imports must call ReadCssReferences itself.
std::vector<std::string> Urls(std::string_view css) {
    std::vector<std::string> urls;
    for (const CssReference& reference : ReadCssReferences(css)) urls.push_back(reference.url);
    return urls;
}

TEST(CssReferences, UrlInEverySpelling) {
    struct Case {
        const char* css;
        std::vector<std::string> urls;
    };
    // An unclosed url( or string still counts at the end of the input. "-url", "5url", "#url" and
    // "@url" are each one longer token, so no url token starts there, while "+" and "." before a
    // letter stand alone and leave url(p) and url(q) to be read.
    const Case cases[] = {
        {"a{background:url(a.png)}", {"a.png"}},
        {"a{background:URL( \"b c.png\" )}", {"b c.png"}},
        {"a{background:Url(  'd.png'  )}", {"d.png"}},
        {"a{background:url(\t e.png \n)}", {"e.png"}},
        {"a{b:url(f.png) url(g.png),url(h.png)}", {"f.png", "g.png", "h.png"}},
        {"@font-face{src:url(f.woff2)format('woff2'),local(x),url(f.woff)}", {"f.woff2", "f.woff"}},
        {"a{b:url(unclosed.png", {"unclosed.png"}},
        {"a{b:url('unclosed.png", {"unclosed.png"}},
        {"a{b:url(x.png) }", {"x.png"}},
        // Not a url token: another function, a name that ends in "url", a blank before "(".
        {"a{b:myurl(x) -url(y) 5url(z) url (w) #url(v) @url(u)}", {}},
        {"a{b:+url(p) .url(q)}", {"p", "q"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Urls(c.css), c.urls) << c.css;
}

TEST(CssReferences, EscapesDecoded) {
    struct Case {
        // A view and not a C string, because one case holds a zero byte that would otherwise cut
        // it short.
        std::string_view css;
        std::vector<std::string> urls;
    };
    // A hex escape takes at most six digits and then one blank, with CR LF counting as one: "\41
    // B" is "AB", but "\0000041B" is U+0004 followed by "1B". Zero, surrogates, values past
    // U+10FFFF and a backslash at the very end become U+FFFD. An escaped line break inside a
    // string vanishes. Escapes count in the function's name too, so "\75 rl(" opens a url.
    const Case cases[] = {
        {R"(a{b:url(a\ b.png)})", {"a b.png"}},
        {R"(a{b:url(\(x\).png)})", {"(x).png"}},
        {R"(a{b:url("q\"uote.png")})", {"q\"uote.png"}},
        {R"(a{b:url(\41 B.png)})", {"AB.png"}},
        {"a{b:url(\\41\r\nB.png)}", {"AB.png"}},
        {R"(a{b:url(\0000041B.png)})",
         {"\x04"
          "1B.png"}},
        {R"(a{b:url(\e9t\E9.png)})", {"\xC3\xA9t\xC3\xA9.png"}},
        {R"(a{b:url(\1F600.png)})", {"\xF0\x9F\x98\x80.png"}},
        {R"(a{b:url(\0 x\D800 y\110000 z)})", {"\xEF\xBF\xBDx\xEF\xBF\xBDy\xEF\xBF\xBDz"}},
        {"a{b:url('line\\\ncontinued.png')}", {"linecontinued.png"}},
        {R"(a{b:\75 rl(escaped-name.png) u\rl(r.png)})", {"escaped-name.png", "r.png"}},
        {"a{b:url(nul\0.png)}"sv, {"nul\xEF\xBF\xBD.png"}},
        {"a{b:url(end\\", {"end\xEF\xBF\xBD"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Urls(c.css), c.urls) << c.css;
}

// What browsers do not fetch, or cannot read as a URL, is no reference.
TEST(CssReferences, NoReferenceWhereNoneIsFetched) {
    // Data URLs, empty ones and bare fragments lead to no fetch. In an unquoted url, an inner
    // blank, quote, "(" or control character spoils the whole token. In the second @namespace case
    // the semicolons inside brackets do not end the rule; if they did, url(b) would be reported.
    const char* const cases[] = {
        "/* url(comment.png) @import 'c.css'; */ a{}",
        "a{content:'url(in-string.png)';b:\"url(x)\"}",
        "a{b:url(data:image/png;base64,AAAA)} c{d:url(' DATA:x')}",
        "a{b:url()} c{d:url('')} e{f:url(   )}",
        "a{filter:url(#shadow)} b{mask:url('#m')}",
        "a{b:url(two words)} c{d:url(a\"b) e:url(a'b) f:url(a(b)}",
        "a{b:url(bad\\\nescape)}",
        "a{b:url(\x01ctl.png)}",
        "a{b:url('new\nline.png')}",
        "@namespace svg url(http://www.w3.org/2000/svg);",
        "@namespace url(a) (;) [url(b);] {",
        "@import;'after-semicolon.css'",
        "@charset \"UTF-8\"; a{content:'x.png'}",
    };
    for (const char* css : cases) EXPECT_EQ(Urls(css), std::vector<std::string>{}) << css;
}

// A bad url() is read past up to its ")", escapes and all, and what follows is read again.
TEST(CssReferences, ReadingGoesOnAfterWhatIsLeftOut) {
    // The blank after "bad" spoils the url, and the escaped ")" does not close it, so skipping
    // runs on to the second ")".
    EXPECT_EQ(Urls("a{b:url(bad one\\) still bad) url(next.png)}"),
              std::vector<std::string>{"next.png"});
    // The line break ends the broken string, so the url after it is not swallowed as string text.
    EXPECT_EQ(Urls("a{b:'bad\n;c:url(after.png)}"), std::vector<std::string>{"after.png"});
    EXPECT_EQ(Urls("@namespace x url(n);a{b:url(kept.png)}"), std::vector<std::string>{"kept.png"});
    // The rule has no semicolon; the "}" of the enclosing block ends it, and the next rule is read
    // normally.
    EXPECT_EQ(Urls("@media print{@namespace url(n)}a{b:url(after-block.png)}"),
              std::vector<std::string>{"after-block.png"});
    EXPECT_EQ(Urls("/* unclosed url(c.png)"), std::vector<std::string>{});
}

TEST(CssReferences, ImportsAreStyleSheets) {
    // Only a string or url directly after @import, with blanks or comments between, is an import.
    // The "x" comes first in the fifth rule, so its string is ignored.
    const std::vector<CssReference> references = ReadCssReferences(
        "@import 'a.css';@IMPORT url(b.css) screen;@import/**/\"c.css\";"
        "@import\n url( 'd.css' );@import x 'not-an-import.css';a{b:url(i.png)}");
    const std::vector<CssReference> expected = {{"a.css", CssReferenceKind::Import},
                                                {"b.css", CssReferenceKind::Import},
                                                {"c.css", CssReferenceKind::Import},
                                                {"d.css", CssReferenceKind::Import},
                                                {"i.png", CssReferenceKind::Url}};
    EXPECT_EQ(references, expected);
}

TEST(CssReferences, AnyBytesAreReadWithoutHarm) {
    std::string junk;
    // 7919 is odd, so each run of 256 steps yields every byte value once.
    for (int i = 0; i < 20000; ++i) junk += static_cast<char>((i * 7919) % 256);
    // The deep nesting would exhaust the stack of a reader that called itself for each bracket.
    junk += std::string(50000, '(') + std::string(50000, '{') + "url(" + std::string(10000, '\\');
    EXPECT_NO_THROW(ReadCssReferences(junk));
    EXPECT_TRUE(ReadCssReferences("").empty());
}

}  // namespace
}  // namespace tarnwick
