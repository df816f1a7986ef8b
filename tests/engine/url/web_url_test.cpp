/*
 * Checks how web addresses are parsed, normalised and resolved against a base. ParseWebUrl turns
 * an absolute http or https address into a value with text, port and scheme, and UrlResolver,
 * built from such a value, turns the references found on a page into further ones. A reference
 * that leads to no web page yields an empty optional. The tables compare the normalised text, so
 * they also fix how case, escapes, default ports and dot segments are spelled. Another test holds
 * the resolver's quick route against its full one.
 */
#include "engine/url/web_url.h"

#include <gtest/gtest.h>

#include <utility>

namespace tarnwick {
namespace {

// One reference, resolved against the base that the test below sets up.
struct ResolveCase {
    const char* reference;
    const char* expected;  // nullptr: the reference is ignored
};

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, ResolvesAndNormalises) {
    // The base is spelled untidily on purpose: parsing has to lower the scheme and host, drop the
    // default port 80 and drop the fragment, but keep the query.
    const auto base = ParseWebUrl("HTTP://Example.COM:80/a/b/c.html?q=1#f");
    ASSERT_TRUE(base);
    // The expected texts in the table are built on this normalised base, so a wrong base stops the
    // test here instead of failing as a wrong reference.
    ASSERT_EQ(base->text, "http://example.com/a/b/c.html?q=1");
    const auto resolved = UrlResolver(*base).Resolve(GetParam().reference);
    if (GetParam().expected == nullptr) {
        // The streamed text is evaluated only when the expectation fails, and then the optional
        // holds a value, so the dereference is sound.
        EXPECT_FALSE(resolved) << resolved->text;
    } else {
        ASSERT_TRUE(resolved);
        EXPECT_EQ(resolved->text, GetParam().expected);
    }
}

// Relative references start from the base's directory, /a/b/. For "../d/./e.html" the ".." leads
// to /a/, "d/" is added and "." vanishes, which leaves /a/d/e.html. Surplus ".." stop at the root,
// as in "x/../../../../y". Escapes of plain characters are decoded (%7e becomes ~), but %2f stays
// escaped, in capitals, because a decoded slash would split the segment: "a%2f%2e%2e" becomes the
// single name "a%2F..", not a step up.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolveTest,
    ::testing::Values(
        ResolveCase{"../d/./e.html", "http://example.com/a/d/e.html"},
        ResolveCase{"/a/%2e%2E/b", "http://example.com/b"},
        ResolveCase{"x/../../../../y", "http://example.com/y"},
        ResolveCase{"?z=2#top", "http://example.com/a/b/c.html?z=2"},
        ResolveCase{"#part", "http://example.com/a/b/c.html?q=1"},
        // Relative references as libcurl resolves them: dot segments, empty segments and
        // queries.
        ResolveCase{".", "http://example.com/a/b/"}, ResolveCase{"x/..", "http://example.com/a/b/"},
        ResolveCase{"x//../y", "http://example.com/a/b/x/y"},
        ResolveCase{"/x//y", "http://example.com/x//y"},
        ResolveCase{"a/b/c/../../../..", "http://example.com/a/"},
        ResolveCase{"/./././", "http://example.com/"},
        ResolveCase{"..x/.y", "http://example.com/a/b/..x/.y"},
        ResolveCase{"x?a/../b", "http://example.com/a/b/x?a/../b"},
        ResolveCase{"x?", "http://example.com/a/b/x"},
        ResolveCase{"?", "http://example.com/a/b/c.html"},
        ResolveCase{"/a%2f%2e%2e/b", "http://example.com/a%2F../b"},
        ResolveCase{".//x", "http://example.com/a/b/x"},
        // Where libcurl reads a relative reference unlike browsers: it drops the last "/"
        // of "../" before a query, and refuses a colon in the first segment.
        ResolveCase{"../?q", "http://example.com/a/?q"},
        ResolveCase{"./?q", "http://example.com/a/b/?q"},
        ResolveCase{".com:8080/x", "http://example.com/a/b/.com:8080/x"},
        ResolveCase{"", "http://example.com/a/b/c.html?q=1"},
        ResolveCase{"//Other.ORG:8080/x", "http://other.org:8080/x"},
        ResolveCase{"HTTPS://Host.COM:443/%7euser/%2fx%41 y/", "https://host.com/~user/%2FxA%20y/"},
        ResolveCase{"/caf\xC3\xA9?a=b c", "http://example.com/caf%C3%A9?a=b%20c"},
        ResolveCase{"/100%/x", "http://example.com/100%25/x"},
        ResolveCase{"  \t/sp\nace ", "http://example.com/space"},
        ResolveCase{"/a b", "http://example.com/a%20b"},
        ResolveCase{"http://b\xC3\xBC"
                    "cher.de/",
                    "http://xn--bcher-kva.de/"},
        ResolveCase{"http://h.com:8080", "http://h.com:8080/"},
        // The base's own origin, as it spells it, and spellings close to it.
        ResolveCase{"http://example.com/x/./y/../z?a=1#f", "http://example.com/x/z?a=1"},
        ResolveCase{"http://example.com/%7ex?", "http://example.com/~x"},
        ResolveCase{"http://example.com", "http://example.com/"},
        ResolveCase{"//example.com/x/../y?", "http://example.com/y"},
        ResolveCase{"http://example.com:80/x/../y", "http://example.com/y"},
        ResolveCase{"http://example.com.evil.org/x", "http://example.com.evil.org/x"},
        ResolveCase{"http://example.comm/x", "http://example.comm/x"},
        ResolveCase{"http://example.com@evil.org/x", "http://example.com@evil.org/x"},
        // "\\" and the slashes after "http:" as browsers read them (the WHATWG URL rules): the
        // base's own scheme without "//" is a relative reference, another scheme names a host.
        ResolveCase{"sub\\page.html", "http://example.com/a/b/sub/page.html"},
        ResolveCase{"..\\..\\x", "http://example.com/x"},
        ResolveCase{"\\\\Other.org\\x", "http://other.org/x"},
        ResolveCase{"/\\other.org/x", "http://other.org/x"},
        ResolveCase{"///other.org/x", "http://other.org/x"},
        ResolveCase{"/x?a\\b", "http://example.com/x?a%5Cb"},
        ResolveCase{"http:\\\\other.org\\x", "http://other.org/x"},
        ResolveCase{"http:///other.org/x", "http://other.org/x"},
        ResolveCase{"HTTP:other.html", "http://example.com/a/b/other.html"},
        ResolveCase{"http:/x", "http://example.com/x"},
        ResolveCase{"http:?z", "http://example.com/a/b/c.html?z"},
        ResolveCase{"http:", "http://example.com/a/b/c.html?q=1"},
        ResolveCase{"http:a.b:80/x", "http://example.com/a/b/a.b:80/x"},
        ResolveCase{"https:other.org/x", "https://other.org/x"},
        ResolveCase{"https:\\other.org", "https://other.org/"}, ResolveCase{"https:", nullptr},
        ResolveCase{"mailto:info@example.com", nullptr}, ResolveCase{"JavaScript:void(0)", nullptr},
        ResolveCase{"tel:+1555123", nullptr}, ResolveCase{"data:text/html,<b>x</b>", nullptr},
        ResolveCase{"ftp://files.example.com/x", nullptr},
        ResolveCase{"http://h.com:99999/", nullptr}, ResolveCase{"http://", nullptr}));

TEST(WebUrl, KnowsItsHostPortAndOrigin) {
    const auto url = ParseWebUrl("https://WWW.Example.com/a/b?c=d");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->host(), "www.example.com");
    // The address names no port, so the scheme's default is filled in.
    EXPECT_EQ(url->port, 443);
    EXPECT_TRUE(url->https);
    // The origin spells the port out even where it is the default one, while the text leaves it
    // away; the two are not interchangeable as keys.
    EXPECT_EQ(url->Origin(), "https://www.example.com:443");
    EXPECT_EQ(url->PathAndQuery(), "/a/b?c=d");
    EXPECT_EQ(url->WithoutQuery().text, "https://www.example.com/a/b");

    const auto local = ParseWebUrl("http://127.0.0.1:8080");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->port, 8080);
    // An address without a path still gets "/", so the path is not empty even where nothing
    // follows the port.
    EXPECT_EQ(local->PathAndQuery(), "/");
}

// The host is read from the URL's text: past a user name, before a port, an IPv6 address whole,
// an international name in its ASCII form.
TEST(WebUrl, ReadsItsHostFromItsText) {
    // Each row has a character that could mislead a search for the host's end: an @ in the path
    // after a user name, colons inside the brackets of an IPv6 address, a colon in a query that
    // follows the host directly, or escaped digits that only become an address once decoded.
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:pw@Site.test:81/a@b", "site.test"},
        {"http://[::1]:8080/x:y", "[::1]"},
        {"https://b\xC3\xBC"
         "cher.test?q=a:b",
         "xn--bcher-kva.test"},
        {"http://a.test#frag", "a.test"},
        {"http://%36%34.1.2.3/", "64.1.2.3"},
    };
    for (const auto& [spelling, host] : cases) {
        const auto url = ParseWebUrl(spelling);
        ASSERT_TRUE(url) << spelling;
        EXPECT_EQ(url->host(), host) << spelling;
        // A relative link stays on its base's host, so the same host must also be readable from
        // the text that the resolver puts together.
        const auto resolved = UrlResolver(*url).Resolve("page.html");
        ASSERT_TRUE(resolved) << spelling;
        EXPECT_EQ(resolved->host(), host) << spelling;
    }
}

// An absolute link to another host takes a short way where its host and port are plain, and
// libcurl's parser otherwise: both give one text, port and scheme.
TEST(WebUrl, AbsoluteLinksResolveAsLibcurlReadsThem) {
    // The optional is dereferenced unchecked, as this literal is a plain absolute address. Its
    // host differs from those in the list, so no reference can be taken for one of the base's own
    // origin.
    const UrlResolver resolver(*ParseWebUrl("http://base.test/dir/page.html"));
    // Beside plain hosts the list holds spellings that look plain but may be read otherwise: ports
    // with leading zeros, out of range, zero or empty, hosts made of numbers, empty labels, a
    // trailing dot, capitals and user names. A new shortcut in the resolver needs its doubtful
    // spellings added here.
    for (const char* reference : {"https://www.site-1234.invalid/kamorto",
                                  "http://a.test",
                                  "http://a.test?q=1",
                                  "http://a.test/?",
                                  "http://a.test:80/x",
                                  "https://a.test:443",
                                  "https://a.test:8443/x?y",
                                  "http://a.test:81?",
                                  "http://a-b.c-d.test/x/./y/../z",
                                  "http://a.test/x/..",
                                  "http://a.test/x//y/../z",
                                  "http://a.test:0080/",
                                  "http://a.test:65536/",
                                  "http://a.test:0/",
                                  "https://a.test:/x",
                                  "http://1.2.3.4/",
                                  "http://0x7f.1/",
                                  "http://a.123/",
                                  "http://a..b/",
                                  "http://a.test./",
                                  "http://.a.test/",
                                  "http://xn--bcher-kva.de/",
                                  "http://a.test/%41%2f",
                                  "HTTP://a.test/X",
                                  "http://A.test/",
                                  "http://u@a.test/",
                                  "http://a.test/x?#f",
                                  "https://-a-.test/x"}) {
        // Resolve is free to choose the short way; the next line cleans the reference first and
        // calls ResolveCleaned directly, to get the parser's reading for comparison.
        const auto shortWay = resolver.Resolve(reference);
        const auto parsed = resolver.ResolveCleaned(CanonicalReference(reference, "http"));
        // Both must also agree on refusing. This is an assertion because the lines below
        // dereference shortWay after testing only parsed.
        ASSERT_EQ(shortWay.has_value(), parsed.has_value()) << reference;
        // Refused by both, so there is nothing further to compare.
        if (!parsed) continue;
        EXPECT_EQ(shortWay->text, parsed->text) << reference;
        EXPECT_EQ(shortWay->port, parsed->port) << reference;
        EXPECT_EQ(shortWay->https, parsed->https) << reference;
    }
}

// Without a base there is nothing to complete a relative path with, and text before the scheme is
// not skipped. A scheme other than http and https is refused even when the address is well formed.
TEST(WebUrl, OnlyAbsoluteWebUrlsParse) {
    EXPECT_FALSE(ParseWebUrl("/relative/path"));
    EXPECT_FALSE(ParseWebUrl("see http://example.com/"));
    EXPECT_FALSE(ParseWebUrl("file:///etc/passwd"));
    EXPECT_TRUE(ParseWebUrl("http://example.com/"));
    EXPECT_TRUE(ParseWebUrl("http://[::1]:8080/"));
    // An IPv6 address with a zone names a network card, not a site; the resolver agrees.
    EXPECT_FALSE(ParseWebUrl("http://[::%1]/"));
    // The zone is refused with its percent sign escaped as %25 as well as in the bare form above.
    EXPECT_FALSE(ParseWebUrl("http://[fe80::1%25eth0]:8080/"));
    // A usable base must not let the zone through either: an absolute reference is judged by the
    // same rule.
    EXPECT_FALSE(UrlResolver(*ParseWebUrl("http://example.com/")).Resolve("http://[::%1]/x"));
    // With no base, "http:" leads to the host whatever the slashes after it.
    for (const char* spelling :
         {"http:example.com/x", "http:\\\\example.com\\x", "http:/example.com/x"}) {
        // ResolveTest has "http:a.b:80/x" as a relative reference, because its base shares the
        // scheme. Here the same form has to give a host, so the two entry points must not share
        // that step blindly.
        const auto url = ParseWebUrl(spelling);
        ASSERT_TRUE(url) << spelling;
        EXPECT_EQ(url->text, "http://example.com/x") << spelling;
    }
}

}  // namespace
}  // namespace tarnwick
