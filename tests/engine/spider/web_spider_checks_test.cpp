// Link checks beyond pages against the test site: what each answer makes of a link, every hop
// of a redirect followed by the engine and kept, resources never crawled.

#include <gtest/gtest.h>

#include "link_checks_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

// Replaces each "{p}" with `origin`.
std::string WithOrigin(std::string text, const std::string& origin) {
    for (std::size_t at; (at = text.find("{p}")) != std::string::npos;) text.replace(at, 3, origin);
    return text;
}

// One row of the table below. The rows are filled by position, so a field added or moved here
// means changing each of them.
struct CheckCase {
    // Becomes part of the test's name, so it must be unique among the rows and made of characters
    // that gtest accepts there.
    const char* name;
    // On partner.test: rule words by path ("{p}" its origin); the pages of these paths say "ok".
    std::vector<std::pair<std::string, std::string>> rules;
    // A path may have both a rule and a page: with "head=403" on /a.html, HEAD gets the 403 and
    // the GET that follows finds the page.
    std::vector<std::string> pages;
    std::string robots;  // the body of its robots.txt; none when empty
    // The number of redirects that may be followed, not the number of requests: a limit of 2
    // allows three requests, the first address and two hops.
    int maxRedirects;
    std::string verdict;  // the link's status and reason
    // The complete list in order, so a request too many fails the row just as a missing one does.
    std::vector<std::string> asked;
};

class CheckOutcome : public ::testing::TestWithParam<CheckCase> {};

// Runs one row: a home page with a single link to partner.test, whose answers come from the row.
// The link's fact and the requests that partner.test saw are then compared separately, since a
// right verdict could still be reached by asking too much.
TEST_P(CheckOutcome, IsTheLinksStatusAndReason) {
    const CheckCase& check = GetParam();
    TestSite site{{}};
    TestSite partner{{}};
    const std::string origin = OriginAs("partner.test", partner);
    site.SetPage("/", "<html><body><a href='" + origin + "/a.html'>x</a></body></html>");
    for (const auto& [path, words] : check.rules)
        partner.SetRule(path, testsite::ParseRuleWords(WithOrigin(words, origin)));
    for (const std::string& path : check.pages) partner.SetPage(path, "ok");
    // Without a body no page is set, so /robots.txt is left to the row's rules, as in the row
    // where it answers 500.
    if (!check.robots.empty()) partner.SetPage("/robots.txt", check.robots);
    EngineSettings settings = Checking(partner);
    settings.maxRedirects = check.maxRedirects;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    // One link gives exactly one line, for instance "/a.html 200 <- " followed by the site's
    // origin and "/: x". The origin of partner.test is cut from the front but stays inside a
    // reason, hence WithOrigin on the verdict.
    EXPECT_EQ(FactsOf(spider, LinkKind::Outbound, origin),
              std::vector<std::string>{"/a.html " + WithOrigin(check.verdict, origin) + " <- " +
                                       site.origin() + "/: x"});
    EXPECT_EQ(Asked(partner), check.asked);
}

// Opens the expected requests of every row, because robots.txt is read before the link is asked
// for, also in the rows that give it rules or an error.
const std::string kNoRobots = "GET /robots.txt";

// A HEAD answered 403, 404 or 405 is not final: GET asks once more and its answer decides. Hops
// are asked by HEAD, and each is held against robots.txt first. A loop ends when a hop leads back
// to an address already in the chain, so /a.html is asked once. In the last row the limit is 2:
// /a.html to /r2.html and on to /r3.html uses it up, so /r4.html is named in the reason but not
// requested, although it has a page.
INSTANTIATE_TEST_SUITE_P(
    LinkChecks, CheckOutcome,
    ::testing::Values(CheckCase{"HeadAnswered403IsAskedOnceByGet",
                                {{"/a.html", "head=403"}},
                                {"/a.html"},
                                "",
                                10,
                                "200",
                                {kNoRobots, "HEAD /a.html", "GET /a.html"}},
                      CheckCase{"HeadAnswered404IsAskedOnceByGet",
                                {{"/a.html", "head=404"}},
                                {"/a.html"},
                                "",
                                10,
                                "200",
                                {kNoRobots, "HEAD /a.html", "GET /a.html"}},
                      CheckCase{"HeadRefusedIsAskedByGet",
                                {{"/a.html", "head=405"}},
                                {"/a.html"},
                                "",
                                10,
                                "200",
                                {kNoRobots, "HEAD /a.html", "GET /a.html"}},
                      CheckCase{"MissingForBothIsBroken",
                                {},
                                {},
                                "",
                                10,
                                "404 404 Not Found",
                                {kNoRobots, "HEAD /a.html", "GET /a.html"}},
                      CheckCase{"RobotsTxtAnswering500BlocksTheHostWithWhy",
                                {{"/robots.txt", "status=500"}},
                                {"/a.html"},
                                "",
                                10,
                                "-1 blocked: robots.txt answered 500 Internal Server Error",
                                {kNoRobots}},
                      CheckCase{"ARedirectIsFollowedHopByHop",
                                {{"/a.html", "status=301 location=/b.html"}},
                                {"/b.html"},
                                "",
                                10,
                                "200",
                                {kNoRobots, "HEAD /a.html", "HEAD /b.html"}},
                      CheckCase{"ARedirectToWhatRobotsTxtDisallowsIsNotFollowed",
                                {{"/a.html", "status=302 location=/closed/x.html"}},
                                {"/closed/x.html"},
                                "User-agent: *\nDisallow: /closed/\n",
                                10,
                                "-1 blocked by robots.txt, after a redirect to {p}/closed/x.html",
                                {kNoRobots, "HEAD /a.html"}},
                      CheckCase{"ARedirectLoopNamesItsHops",
                                {{"/a.html", "status=301 location={p}/b.html"},
                                 {"/b.html", "status=302 location=/a.html"}},
                                {},
                                "",
                                10,
                                "0 redirect loop: {p}/a.html \u2192 {p}/b.html \u2192 {p}/a.html",
                                {kNoRobots, "HEAD /a.html", "HEAD /b.html"}},
                      CheckCase{"TooManyRedirectsSaySoAndWhereTheyStopped",
                                {{"/a.html", "status=301 location=/r2.html"},
                                 {"/r2.html", "status=301 location=/r3.html"},
                                 {"/r3.html", "status=301 location=/r4.html"}},
                                {"/r4.html"},
                                "",
                                2,
                                "0 too many redirects: more than 2, the last to {p}/r4.html",
                                {kNoRobots, "HEAD /a.html", "HEAD /r2.html", "HEAD /r3.html"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(LinkChecks, ALinkToAHostWithNoServerIsBrokenRatherThanBlocked) {
    TestSite site{{}};
    std::uint16_t closedPort = 0;
    {
        // The server lives just long enough to tell its port. When the block ends it is gone, and
        // a connection to that port is refused.
        TestSite gone{{}};
        closedPort = gone.port();
    }
    const std::string gone = "http://gone.test:" + std::to_string(closedPort);
    site.SetPage("/", "<html><body><a href='" + gone + "/x.html'>x</a></body></html>");
    EngineSettings settings = QuickSettings();
    settings.checkOutbound = true;
    // Maps the made-up name to the local machine as host:port:address, so the failure is a refused
    // connection and not an unknown name.
    settings.resolve = {"gone.test:" + std::to_string(closedPort) + ":127.0.0.1"};
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    // robots.txt cannot be fetched from this host either. The verdict must still be status 0 with
    // the connection error, not the -1 that a blocked link gets.
    EXPECT_EQ(
        FactsOf(spider, LinkKind::Outbound, gone),
        std::vector<std::string>{"/x.html 0 connection refused <- " + site.origin() + "/: x"});
}

TEST(LinkChecks, EveryHopOfARedirectIsKept) {
    TestSite site{{}};
    site.SetPage("/", "<html><body><a href='a'>Start</a></body></html>");
    site.SetRule("/a", testsite::ParseRuleWords("status=301 location=/b"));
    site.SetRule("/b", testsite::ParseRuleWords("status=307 location=/c.html"));
    site.SetPage("/c.html", "<html><body>end</body></html>");
    WebSpider spider(QuickSettings());
    GoTo(spider, site.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site)), (std::vector<std::string>{"/", "/c.html"}));
    // Each hop is a fact of its own. The first carries the page and the text of the link that
    // started the chain, while the second has no link behind it and so no "<-" part.
    EXPECT_EQ(FactsOf(spider, LinkKind::Redirect, site.origin()),
              (std::vector<std::string>{"/a 301 -> /b <- /: Start", "/b 307 -> /c.html"}));
    const CrawlFacts& facts = *spider.Facts();
    // Fatal because PageFactAt(1) below needs a second page.
    ASSERT_EQ(facts.PageFactCount(), 2);
    const PageFacts end = facts.PageFactAt(1);
    // The facts belong to the address where the chain ended, with its own status 200 and not the
    // 301 or 307 on the way.
    EXPECT_EQ(end.url, QString::fromStdString(site.origin() + "/c.html"));
    EXPECT_EQ(end.status, 200);
    // Two redirects lie between the link and the page, yet the depth is 1: clicks count, hops do
    // not.
    EXPECT_EQ(end.depth, 1);
    EXPECT_EQ(end.contentType, QStringLiteral("text/html"));
    // The length of the body served above: 6 + 6 for the opening tags, 3 for "end", 7 + 7 for the
    // closing tags.
    EXPECT_EQ(end.bytes, 29);
}

TEST(LinkChecks, WithoutTheSwitchesNothingMoreIsAsked) {
    TestSite site{{}};
    site.SetPage("/",
                 "<html><body><img src=missing.png><a href='http://partner.test/'>p</a>"
                 "</body></html>");
    WebSpider spider(QuickSettings());
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(FactsOf(spider, LinkKind::Resource, site.origin()), std::vector<std::string>{});
    // The outside link is still listed, with -1 and no reason because it was not checked. No
    // address is mapped for partner.test, as nothing should try to reach it.
    EXPECT_EQ(FactsOf(spider, LinkKind::Outbound, site.origin()),
              std::vector<std::string>{"http://partner.test/ -1 <- /: p"});
    EXPECT_EQ(site.RequestCount("/missing.png"), 0);
}

}  // namespace
}  // namespace tarnwick::testing
