// How the crawl treats a busy, fragile or guarded site: retries after growing waits, a pace per
// host, answers that look blocked listed as suspect, the accepted statuses, and a depth limit.

#include <gtest/gtest.h>

#include "link_checks_run.h"

namespace tarnwick::testing {
namespace {

using std::chrono::milliseconds;
using testsite::TestSite;

testsite::SiteRule Rule(const char* words) { return testsite::ParseRuleWords(words); }

// Each link has the text "x", which is the text the expected facts show after the page's address.
// Without hrefs the page is a dead end.
std::string Page(const std::string& title, std::initializer_list<std::string> hrefs = {}) {
    std::string page = "<html><head><title>" + title + "</title></head><body>";
    for (const std::string& href : hrefs) page += "<a href=\"" + href + "\">x</a>";
    return page + "</body></html>";
}

// When the site saw each request for `target`.
std::vector<std::chrono::steady_clock::time_point> Arrivals(const TestSite& site,
                                                            const std::string& target) {
    std::vector<std::chrono::steady_clock::time_point> times;
    // An empty target matches each request, robots.txt included, which the pace test relies on to
    // time the whole crawl.
    for (const auto& request : site.Requests())
        if (target.empty() || request.target == target) times.push_back(request.at);
    return times;
}

// The five links cover a page that recovers, two that stay busy, one that is missing and one that
// is fine. The crawl must list them in link order even though the busy ones end later than those
// after them could.
TEST(Retries, BusyAnswersAreAskedAgainAfterDoublingWaitsWhileThePagesKeepTheirOrder) {
    TestSite site{{}};
    site.SetPage(
        "/", Page("Home", {"busy.html", "limited.html", "down.html", "gone.html", "after.html"}));
    site.SetPage("/busy.html", Page("Busy"));
    // The rule is used up after one answer, and the page set above is served from then on: one 503
    // and one 200 make the two requests expected below.
    site.SetRule("/busy.html", Rule("status=503 times=1"));
    site.SetRule("/limited.html", Rule("status=429 retry-after=0"));
    site.SetRule("/down.html", Rule("status=503"));
    site.SetPage("/after.html", Page("After"));
    EngineSettings settings = QuickSettings();
    // Counts the tries after the first, so an address that stays busy is asked 3 times, as the "(3
    // tries)" in the reasons says.
    settings.retries = 2;
    settings.retryBase = milliseconds(40);
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site)),
              (std::vector<std::string>{"/", "/busy.html", "/limited.html -", "/down.html -",
                                        "/gone.html -", "/after.html"}));
    EXPECT_EQ(FailedReasons(spider, site),
              (std::vector<std::string>{"/limited.html 429: 429 Too Many Requests (3 tries)",
                                        "/down.html 503: 503 Service Unavailable (3 tries)",
                                        "/gone.html 404: 404 Not Found"}));
    EXPECT_EQ(site.RequestCount("/busy.html"), 2);
    // A 404 is a definite answer and not a busy one, so it is not asked again and its reason names
    // no tries.
    EXPECT_EQ(site.RequestCount("/gone.html"), 1);
    // 40 ms and then 80 ms, each at least half of it with the jitter.
    const auto down = Arrivals(site, "/down.html");
    // Fatal because the three times are indexed next.
    ASSERT_EQ(down.size(), 3u);
    // Half of 40 ms and half of 80 ms. These are lower bounds alone, since a slow machine can
    // lengthen a wait but not shorten it.
    EXPECT_GE(down[1] - down[0], milliseconds(20));
    EXPECT_GE(down[2] - down[1], milliseconds(40));
}

TEST(Retries, AnOutsideLinksCheckIsRetriedOnTheOutsideThread) {
    TestSite site{{}};
    TestSite outside{{}};
    const std::string partner = OriginAs("partner.test", outside);
    site.SetPage("/", "<a href='" + partner + "/flaky.html'>f</a>");
    // Two failures use up both retries, so the last try allowed is the one that gets the 200.
    outside.SetRule("/flaky.html", Rule("status=502 times=2"));
    outside.SetPage("/flaky.html", "ok");
    EngineSettings settings = Checking(outside);
    settings.retries = 2;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(FactsOf(spider, LinkKind::Outbound, partner),
              (std::vector<std::string>{"/flaky.html 200 <- " + site.origin() + "/: f"}));
    // The two 502 answers and the 200. The verdict alone would not show that the first failures
    // were really met.
    EXPECT_EQ(outside.RequestCount("/flaky.html"), 3);
}

// Both rows have six requests that must wait 50 ms. With the delay, robots.txt, the home page and
// 5 pages make 7 requests with 6 gaps. With the rate, 24 pages make 26 requests, of which 20 go at
// once and 6 follow at 20 per second. That comes to about 300 ms, and the test asks for 5 * 50 -
// 20 = 230 ms to leave room for timing.
TEST(Pace, TheLeastDelayAndTheRateSpaceTheRequestsToAHost) {
    struct Case {
        const char* name;
        milliseconds delay;
        double rate;
        int pages;
        milliseconds least;  // from the first request to the last
    };
    // robots.txt and the pages: a delay spaces each; the rate lets its bucket of 20 go first.
    for (const Case& c : {Case{"delay", milliseconds(50), 0, 5, milliseconds(5 * 50 - 20)},
                          Case{"rate", milliseconds(0), 20, 24, milliseconds(5 * 50 - 20)}}) {
        TestSite site{{}};
        std::string home = "<html><body>";
        // None of these pages is set on the server. Their 404 answers are enough, since the pace
        // concerns the requests and not what comes back.
        for (int i = 1; i <= c.pages; ++i)
            home += "<a href='p" + std::to_string(i) + ".html'>p</a>";
        site.SetPage("/", home + "</body></html>");
        EngineSettings settings = QuickSettings();
        settings.hostDelay = c.delay;
        settings.hostRate = c.rate;
        WebSpider spider(settings);
        GoTo(spider, site.domain());
        CrawlAll(spider, site);
        const auto times = Arrivals(site, "");
        // The two extra requests are robots.txt and the home page. A wrong count would make the
        // time below meaningless, so this is fatal.
        ASSERT_EQ(times.size(), static_cast<std::size_t>(c.pages + 2)) << c.name;
        EXPECT_GE(times.back() - times.front(), c.least) << c.name;
    }
}

TEST(Suspect, AnswersThatLookBlockedAreSuspectNotBrokenAndTheWindowKeepsItsFailedList) {
    TestSite site{{}};
    TestSite outside{{}};
    const std::string partner = OriginAs("partner.test", outside);
    std::string home = "<a href='limited.html'>l</a><a href='missing.html'>m</a>";
    for (const char* path : {"captcha", "cloud", "login", "nine", "forbidden"})
        home += "<a href='" + partner + '/' + path + ".html'>" + path + "</a>";
    site.SetPage("/", home);
    site.SetRule("/limited.html", Rule("status=429"));
    outside.SetPage("/captcha.html", "<html><body>Please solve the CAPTCHA</body></html>");
    outside.SetRule("/captcha.html", Rule("status=403"));
    // The 503 is paired with a Server header, so this case has its sign of a block outside the
    // body.
    outside.SetRule("/cloud.html", Rule("status=503 header=Server:cloudflare"));
    outside.SetRule("/login.html", Rule("status=401"));
    outside.SetRule("/nine.html", Rule("status=999"));
    outside.SetRule("/forbidden.html", Rule("status=403"));
    // Both rounds use the same two servers but a new spider each, so the accepted statuses are all
    // that differs.
    for (const bool accept403 : {false, true}) {
        EngineSettings settings = Checking(outside);
        // A range includes both its ends, so {403, 403} adds that single status. It is set for
        // outside links alone and leaves the site's own pages as they were.
        if (accept403) settings.accept.outbound = StatusRanges{{{200, 299}, {403, 403}}};
        WebSpider spider(settings);
        GoTo(spider, site.domain());
        CrawlAll(spider, site);
        spider.RunChecks(milliseconds(5000));
        // /limited.html is in this list and among the suspects below: being suspect does not take
        // a page out of the failed list.
        EXPECT_EQ(Failed(spider, site),
                  (std::vector<std::string>{"/limited.html 429 <- /", "/missing.html 404 <- /"}));
        const std::string from = " <- " + site.origin() + "/: ";
        // FactsOf cuts off the partner's origin, which is why the site's own /limited.html keeps
        // its full address here.
        std::vector<std::string> suspect{
            site.origin() + "/limited.html 429 429 Too Many Requests" + from + "l",
            "/captcha.html 403 403 Forbidden" + from + "captcha",
            "/cloud.html 503 503 Service Unavailable" + from + "cloud",
            "/login.html 401 401 Unauthorized" + from + "login",
            "/nine.html 999 HTTP 999" + from + "nine"};
        // An accepted 403 works, a challenge's too; without it only the challenge is suspect.
        std::vector<std::string> outbound{"/forbidden.html 403 broken"};
        if (accept403) {
            // Removes the captcha line, second in the list above, so the order there matters. Once
            // accepted, its 403 moves to the working outside links.
            suspect.erase(suspect.begin() + 1);
            outbound = {"/captcha.html 403", "/forbidden.html 403"};
        }
        EXPECT_EQ(FactsOf(spider, LinkKind::Suspect, partner), suspect) << accept403;
        const CrawlFacts& facts = *spider.Facts();
        std::vector<std::string> checked;
        // Walks the facts directly, because the lines of FactsOf do not show the `broken` flag
        // that tells a refused 403 from an accepted one.
        for (int32_t i = 0; i < facts.LinkFactCount(); ++i)
            if (const LinkFacts link = facts.LinkFactAt(i); link.kind == LinkKind::Outbound)
                checked.push_back(
                    link.url.mid(static_cast<qsizetype>(partner.size())).toStdString() + ' ' +
                    std::to_string(link.status) + (link.broken ? " broken" : ""));
        EXPECT_EQ(checked, outbound) << accept403;
    }
}

TEST(Depth, LinksDeeperThanTheLimitAreListedAsNotFollowed) {
    TestSite site{{}};
    site.SetPage("/", Page("Home", {"one.html"}));
    site.SetPage("/one.html", Page("One", {"two.html", "/"}));
    site.SetPage("/two.html", Page("Two"));
    EngineSettings settings = QuickSettings();
    // The start page has depth 0 and /one.html depth 1, so /two.html at depth 2 is the first
    // address past the limit.
    settings.maxDepth = 1;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site)), (std::vector<std::string>{"/", "/one.html"}));
    // The link from /one.html back to / is not listed, as its target is within the limit.
    // /two.html shows -1 because it was not asked for, which the request count below confirms.
    EXPECT_EQ(FactsOf(spider, LinkKind::NotFollowed, site.origin()),
              (std::vector<std::string>{
                  "/two.html -1 more than 1 click from the start page <- /one.html: x"}));
    EXPECT_EQ(site.RequestCount("/two.html"), 0);
}

}  // namespace
}  // namespace tarnwick::testing
