/*
 * Checks how robots.txt text becomes an allow or disallow answer for one agent. Most cases go
 * through a helper that parses the text for the agent Tarnwick and asks about a single path; the
 * rest query the parsed rules for sitemaps, crawl delay, rule count or whether the agent had its
 * own group. The texts are small and written inline, so each expectation can be traced to a line
 * of its input.
 */
#include "engine/url/robots_rules.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

bool Allowed(const char* robotsTxt, const char* path) {
    return RobotsRules::Parse(robotsTxt, "Tarnwick").Allows(path);
}

// A group naming the agent replaces the star group instead of adding to it: /public.html is
// allowed although the star group disallows everything. With neither group present, nothing is
// disallowed.
TEST(Robots, ID_GroupOfOurAgentElseStar) {
    const char* robots =
        "User-agent: *\nDisallow: /\n\n"
        "User-agent: Tarnwick\nDisallow: /private/\n";
    EXPECT_TRUE(Allowed(robots, "/public.html"));
    EXPECT_FALSE(Allowed(robots, "/private/x"));
    EXPECT_FALSE(Allowed("User-agent: *\nDisallow: /\n", "/public.html"));
    EXPECT_TRUE(Allowed("User-agent: OtherBot\nDisallow: /\n", "/public.html"));
    EXPECT_TRUE(RobotsRules::Parse(robots, "Tarnwick").forOwnAgent());
}

// Sitemap lines stand outside the groups: kept whichever group the rules come from, or none.
TEST(Robots, ID_SitemapLinesBelongToNoGroup) {
    // Four sitemap lines, three results: the one without a value is dropped. The second also shows
    // that case, a missing space after the colon and a trailing comment make no difference.
    const char* robots =
        "Sitemap: http://a.test/one.xml\n"
        "User-agent: Tarnwick\nDisallow: /x\nSITEMAP:http://a.test/two.xml.gz # gzipped\n"
        "User-agent: *\nDisallow: /\nsitemap: \nSitemap: http://a.test/three.xml\n";
    EXPECT_EQ(RobotsRules::Parse(robots, "Tarnwick").sitemaps(),
              (std::vector<std::string>{"http://a.test/one.xml", "http://a.test/two.xml.gz",
                                        "http://a.test/three.xml"}));
    EXPECT_EQ(RobotsRules::Parse(robots, "Other").sitemaps().size(), 3u);
    EXPECT_EQ(RobotsRules::Parse("Sitemap: http://a.test/s.xml\n", "Tarnwick").sitemaps().size(),
              1u);
    EXPECT_TRUE(RobotsRules::Parse("Sitemap: http://a.test/s.xml\n", "Tarnwick").Allows("/"));
}

// The version after the slash is ignored, but the token must match whole: TarnwickPlus merely
// starts with it and is another agent.
TEST(Robots, ID_ProductTokenMatchesWithoutCase) {
    EXPECT_FALSE(Allowed("User-agent: tarnwick/1.3\nDisallow: /x\n", "/x"));
    EXPECT_FALSE(Allowed("User-agent: TARNWICK\nDisallow: /x\n", "/x"));
    EXPECT_TRUE(Allowed("User-agent: TarnwickPlus\nDisallow: /x\n", "/x"));
}

TEST(Robots, ID_ConsecutiveAgentLinesShareOneGroupAndGroupsMerge) {
    const char* robots =
        "User-agent: a\nUser-agent: tarnwick\nDisallow: /one\n"
        "User-agent: b\nDisallow: /two\n"
        "User-agent: Tarnwick\nDisallow: /three\n";
    // /one comes from a group shared with agent a, /three from a later group of our own; both
    // apply. /two belongs to b alone.
    EXPECT_FALSE(Allowed(robots, "/one"));
    EXPECT_TRUE(Allowed(robots, "/two"));
    EXPECT_FALSE(Allowed(robots, "/three"));
}

// Length of the matching pattern decides, not the order of lines. For /shop/open/x1 the matches
// are 6, 11 and 12 characters long, and the longest disallows.
TEST(Robots, ID_LongestMatchWinsAndAllowWinsATie) {
    const char* robots =
        "User-agent: *\nDisallow: /shop/\nAllow: /shop/open/\nDisallow: /shop/open/x\n"
        "Allow: /tie\nDisallow: /tie\n";
    EXPECT_FALSE(Allowed(robots, "/shop/cart"));
    EXPECT_TRUE(Allowed(robots, "/shop/open/page"));
    EXPECT_FALSE(Allowed(robots, "/shop/open/x1"));
    EXPECT_TRUE(Allowed(robots, "/tie"));
}

TEST(Robots, ID_WildcardAndEndAnchor) {
    const char* robots = "User-agent: *\nDisallow: /*.cgi$\nDisallow: /*?session=\n";
    EXPECT_FALSE(Allowed(robots, "/search.cgi"));
    // The $ requires the path to end at .cgi, and here the query follows it.
    EXPECT_TRUE(Allowed(robots, "/search.cgi?q=1"));
    EXPECT_FALSE(Allowed(robots, "/a/b?session=9"));
    EXPECT_TRUE(Allowed(robots, "/a/b?user=9"));
}

// Rule and path are brought to one form before comparing: hex digit case, raw UTF-8 bytes and
// needlessly escaped characters don't matter. The case of letters themselves still does.
TEST(Robots, ID_PathsCompareInCanonicalEscapes) {
    EXPECT_FALSE(Allowed("User-agent: *\nDisallow: /caf%c3%a9\n", "/caf%C3%A9/menu"));
    EXPECT_FALSE(Allowed("User-agent: *\nDisallow: /caf\xC3\xA9\n", "/caf%C3%A9/menu"));
    EXPECT_FALSE(Allowed("User-agent: *\nDisallow: /%7Euser\n", "/~user/"));
    EXPECT_TRUE(Allowed("User-agent: *\nDisallow: /Private\n", "/private"));
}

TEST(Robots, ID_LineSyntaxIsForgiving) {
    const char* robots =
        "\xEF\xBB\xBF"
        "Disallow: /before-any-group\n"
        "this line means nothing\n"
        "  USER-AGENT :  *   # comment\r\n"
        "disallow:/a  # another\r"
        "Disallow:\n"
        "Sitemap: http://example.com/sitemap.xml\n";
    EXPECT_TRUE(Allowed(robots, "/before-any-group"));
    EXPECT_FALSE(Allowed(robots, "/a/b"));
    EXPECT_TRUE(Allowed(robots, "/b"));
    // Only /a counts: the rule before any group and the empty Disallow add none. The text also
    // mixes a byte order mark with CRLF, lone CR and LF line ends.
    EXPECT_EQ(RobotsRules::Parse(robots, "Tarnwick").ruleCount(), 1u);
}

TEST(Robots, ID_RobotsTxtItselfIsAlwaysAllowed) {
    EXPECT_TRUE(Allowed("User-agent: *\nDisallow: /\n", "/robots.txt"));
    EXPECT_TRUE(RobotsRules::DisallowAll().Allows("/robots.txt"));
    EXPECT_FALSE(RobotsRules::DisallowAll().Allows("/"));
    EXPECT_TRUE(RobotsRules::AllowAll().Allows("/anything"));
}

TEST(Robots, CrawlDelayOfTheChosenGroup) {
    const char* robots =
        "User-agent: *\nCrawl-delay: 9\n\nUser-agent: Tarnwick\nCrawl-delay: 0.5\nDisallow:\n";
    EXPECT_EQ(RobotsRules::Parse(robots, "Tarnwick").crawlDelaySeconds(), 0.5);
    EXPECT_EQ(RobotsRules::Parse(robots, "Other").crawlDelaySeconds(), 9.0);
    // A negative, infinite or non-numeric delay leaves the value unset, rather than giving a
    // number a caller might wait for.
    for (const char* unreadable : {"soon", "-1", "nan", "inf"}) {
        const std::string robots = std::string("User-agent: *\nCrawl-delay: ") + unreadable;
        EXPECT_FALSE(RobotsRules::Parse(robots, "Tarnwick").crawlDelaySeconds()) << unreadable;
    }
}

}  // namespace
}  // namespace tarnwick
