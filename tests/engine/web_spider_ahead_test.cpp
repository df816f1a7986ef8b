// Fetch-ahead: pages at the head of the queue are requested while the caller works, and yet
// the crawl reads exactly as a one-at-a-time crawl.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "crawl_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

// For a count of 2 the page links to p1.html and p2.html, in this order, which is also the order
// in which the crawl queues them. The tests below set a page for "/" only, so these links are
// answered with 404.
std::string LinksTo(int count) {
    std::string page = "<html><body>";
    for (int i = 1; i <= count; ++i)
        page += "<a href=\"p" + std::to_string(i) + ".html\">p</a>";
    return page + "</body></html>";
}

// Waits (for at most five seconds) until the site has seen `count` requests.
std::vector<std::string> AwaitRequests(const TestSite& site, std::size_t count) {
    // A steady clock is not moved by changes of the system time. When the time is up, the requests
    // seen so far are returned without a failure, so the caller has to check how many came.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (site.Requests().size() < count && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> targets;
    for (const auto& request : site.Requests()) targets.push_back(request.target);
    return targets;
}

// Changes nothing but the number of requests in flight, so that two spiders can differ in this
// alone.
EngineSettings WithInFlight(int inFlight) {
    EngineSettings settings = QuickSettings();
    settings.inFlight = inFlight;
    return settings;
}

TEST(FetchAhead, TheCrawlReadsAsOneAtATime) {
    TestSite site({FixtureFolder(), 0, 0});
    // One request in flight gives the plain crawl that the other is measured against. Both run
    // against the same site, as the texts compared below may hold its address.
    WebSpider single(WithInFlight(1));
    WebSpider ahead(WithInFlight(6));
    GoTo(single, site.domain());
    GoTo(ahead, site.domain());
    const auto one = CrawlAll(single, site);
    const auto six = CrawlAll(ahead, site);
    // Equal lists also mean equal lengths, so this has to hold before six is indexed by one's
    // positions.
    ASSERT_EQ(Pages(six), Pages(one));
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(six[i].text, one[i].text);
    EXPECT_EQ(Failed(ahead, site), Failed(single, site));
    EXPECT_EQ(Outbound(ahead, site), Outbound(single, site));
}

TEST(FetchAhead, TheFirstKEntriesAreOnTheirWayAfterAStep) {
    TestSite site({});
    site.SetPage("/", LinksTo(10));
    WebSpider spider(WithInFlight(3));
    GoTo(spider, site.domain());
    spider.CrawlNextPage();
    // Five requests are robots.txt, the start page and the three allowed in flight. The pause
    // after it gives a wrong sixth request time to arrive, which the count at the end would show.
    auto seen = AwaitRequests(site, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // In flight together, they may arrive in any order.
    ASSERT_GE(seen.size(), 2u);
    // The first two places are left unsorted, because robots.txt must come before the start page.
    // The check above keeps begin() + 2 within the vector.
    std::sort(seen.begin() + 2, seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"/robots.txt", "/", "/p1.html", "/p2.html",
                                              "/p3.html"}));
    EXPECT_EQ(site.Requests().size(), 5u);
}

TEST(FetchAhead, NoMoreThanKRequestsAreInFlightAtOnce) {
    TestSite site({});
    site.SetPage("/", LinksTo(4));
    // Each answer is held back, so that the time between arrivals shows which requests were in
    // flight together.
    for (int i = 1; i <= 4; ++i)
        site.SetRule("/p" + std::to_string(i) + ".html", testsite::ParseRuleWords("delay=300"));
    WebSpider spider(WithInFlight(3));
    GoTo(spider, site.domain());
    spider.CrawlNextPage();  // "/": p1 to p3 go on their way
    spider.CrawlNextPage();  // p1, while p4 waits for one of the three to be answered
    // Six requests are robots.txt, the start page and p1 to p4; before that, p4 may not have
    // arrived yet.
    AwaitRequests(site, 6);
    const auto arrival = [&](const std::string& target) {
        for (const auto& request : site.Requests())
            if (request.target == target) return request.at;
        ADD_FAILURE() << target << " never came";
        return std::chrono::steady_clock::time_point{};
    };
    // p4 may leave only after one of the first three is answered, which takes 300 ms; the limit of
    // 250 ms leaves room for uneven timing. p3 has to arrive within that limit of p1, or the three
    // were not sent together.
    EXPECT_GE(arrival("/p4.html") - arrival("/p1.html"), std::chrono::milliseconds(250));
    EXPECT_LT(arrival("/p3.html") - arrival("/p1.html"), std::chrono::milliseconds(250));
}

TEST(FetchAhead, AnEntryDroppedOnItsWayIsNeverReported) {
    TestSite site({});
    site.SetPage("/", LinksTo(3));
    WebSpider spider(WithInFlight(6));
    GoTo(spider, site.domain());
    spider.CrawlNextPage();
    AwaitRequests(site, 5);
    // Positions count from 0, so this drops p2. The wait before it makes sure that p2 was already
    // requested: the answer must be thrown away, not merely never asked for. The count of 3 below
    // is "/", p1 and p3.
    spider.DropQueued(1);
    EXPECT_EQ(Pages(CrawlAll(spider, site)), (std::vector<std::string>{"/p1.html -", "/p3.html -"}));
    EXPECT_EQ(spider.CrawledCount(), 3);
    EXPECT_EQ(Failed(spider, site),
              (std::vector<std::string>{"/p1.html 404 <- /", "/p3.html 404 <- /"}));
}

TEST(FetchAhead, UnderACrawlDelayOnlyTheHeadGoesAhead) {
    TestSite site({});
    site.SetPage("/robots.txt", "User-agent: *\nCrawl-delay: 0.2\n");
    site.SetPage("/", LinksTo(3));
    WebSpider spider(WithInFlight(6));
    GoTo(spider, site.domain());
    spider.CrawlNextPage();
    // The limit of six would allow all three links at once; under the delay only p1, the head of
    // the queue, may go before the next step.
    EXPECT_EQ(AwaitRequests(site, 3),
              (std::vector<std::string>{"/robots.txt", "/", "/p1.html"}));
    // Two more delays pass without a further request: the next waits for the next step.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(site.Requests().size(), 3u);
}

TEST(FetchAhead, ANewCrawlForgetsWhatWasOnItsWay) {
    TestSite site({});
    site.SetPage("/", LinksTo(4));
    // The held answer keeps p1 on its way while the second GoTo starts the crawl anew.
    site.SetRule("/p1.html", testsite::ParseRuleWords("delay=300"));
    WebSpider spider(WithInFlight(6));
    GoTo(spider, site.domain());
    spider.CrawlNextPage();
    GoTo(spider, site.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site)),
              (std::vector<std::string>{"/", "/p1.html -", "/p2.html -", "/p3.html -",
                                        "/p4.html -"}));
    // Each link fails once, in the new crawl; a late answer from the first crawl would raise the
    // count or list a page twice.
    EXPECT_EQ(spider.FailedCount(), 4);
}

}  // namespace
}  // namespace tarnwick::testing
