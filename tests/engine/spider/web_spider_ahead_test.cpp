// Fetch-ahead: pages at the head of the queue are requested while the caller works, and yet
// the crawl reads exactly as a one-at-a-time crawl.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "crawl_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

std::string LinksTo(int count) {
    std::string page = "<html><body>";
    for (int i = 1; i <= count; ++i) page += "<a href=\"p" + std::to_string(i) + ".html\">p</a>";
    return page + "</body></html>";
}

// The targets the site has seen, once it has seen `count` requests (or five seconds passed).
std::vector<std::string> AwaitRequests(const TestSite& site, std::size_t count) {
    EXPECT_TRUE(site.AwaitRequests(count, std::chrono::seconds(5))) << "fewer than " << count;
    std::vector<std::string> targets;
    for (const auto& request : site.Requests()) targets.push_back(request.target);
    return targets;
}

EngineSettings WithInFlight(int inFlight) {
    EngineSettings settings = QuickSettings();
    settings.inFlight = inFlight;
    return settings;
}

TEST(FetchAhead, TheCrawlReadsAsOneAtATime) {
    TestSite site({FixtureFolder(), 0, 0});
    WebSpider single(WithInFlight(1));
    WebSpider ahead(WithInFlight(6));
    GoTo(single, site.domain());
    GoTo(ahead, site.domain());
    const auto one = CrawlAll(single, site);
    const auto six = CrawlAll(ahead, site);
    ASSERT_EQ(Pages(six), Pages(one));
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_EQ(six[i].text, one[i].text);
    EXPECT_EQ(Failed(ahead, site), Failed(single, site));
    EXPECT_EQ(Outbound(ahead, site), Outbound(single, site));
}

TEST(FetchAhead, TheFirstThreeKEntriesAreOnTheirWayAfterAStep) {
    TestSite site({});
    site.SetPage("/", LinksTo(12));
    auto spider = std::make_unique<WebSpider>(WithInFlight(3));
    GoTo(*spider, site.domain());
    spider->AllowFetchAhead(100);
    spider->CrawlNextPage();
    auto seen = AwaitRequests(site, 11);
    // In flight together, they may arrive in any order.
    std::sort(seen.begin() + 2, seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"/robots.txt", "/", "/p1.html", "/p2.html",
                                              "/p3.html", "/p4.html", "/p5.html", "/p6.html",
                                              "/p7.html", "/p8.html", "/p9.html"}));
    EXPECT_EQ(RequestsOfGoneEngine(std::move(spider), site).size(), 11u);
}

// The server answers a worker's next request while the worker reads the answer it has.
TEST(FetchAhead, AWorkerPutsItsNextRequestOnTheWireBeforeItReadsAnAnswer) {
    TestSite site({});
    site.SetPage("/", LinksTo(2));
    site.SetPage("/p1.html", "<html><body>slow to read</body></html>");
    site.SetRule("/p1.html", testsite::ParseRuleWords("hold"));
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    WebSpider spider(WithInFlight(1));
    spider.PreparePages([&](const QString& text, const QString&) {
        std::unique_lock lock(mutex);
        if (text.contains(QStringLiteral("slow to read")))
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return released; });
        return std::shared_ptr<const PageFindings>();
    });
    GoTo(spider, site.domain());
    spider.AllowFetchAhead(100);
    spider.CrawlNextPage();  // "/": p1 and p2 go on their way, to the one worker
    AwaitRequests(site, 3);
    site.Release("/p1.html");
    // p1's reading is held; p2 is asked for meanwhile.
    EXPECT_TRUE(site.AwaitRequests(4, std::chrono::seconds(5)));
    EXPECT_EQ(site.RequestCount("/p2.html"), 1);
    {
        std::lock_guard lock(mutex);
        released = true;
    }
    changed.notify_all();
    EXPECT_TRUE(spider.CrawlNextPage().contains(QStringLiteral("slow to read")));
}

TEST(FetchAhead, OnlyWhatTheCallerAllowsGoesAhead) {
    struct Case {
        int allowed;
        std::size_t requests;  // robots.txt and "/" included
    };
    for (const Case c : {Case{0, 2}, Case{2, 4}, Case{100, 20}}) {
        TestSite site({});
        site.SetPage("/", LinksTo(24));
        auto spider = std::make_unique<WebSpider>(WithInFlight(6));
        GoTo(*spider, site.domain());
        spider->AllowFetchAhead(c.allowed);
        spider->CrawlNextPage();
        AwaitRequests(site, c.requests);
        EXPECT_EQ(RequestsOfGoneEngine(std::move(spider), site).size(), c.requests) << c.allowed;
    }
}

TEST(FetchAhead, NoMoreThanKRequestsAreInFlightAtOnce) {
    TestSite site({});
    site.SetPage("/", LinksTo(4));
    for (int i = 1; i <= 4; ++i)
        site.SetRule("/p" + std::to_string(i) + ".html", testsite::ParseRuleWords("hold"));
    WebSpider spider(WithInFlight(3));
    GoTo(spider, site.domain());
    spider.AllowFetchAhead(100);
    spider.CrawlNextPage();  // "/": p1 to p3 go on their way, and are held there
    AwaitRequests(site, 5);
    // p4 can go only once one of the three is answered.
    const auto released = std::chrono::steady_clock::now();
    site.Release("/p1.html");
    spider.CrawlNextPage();
    AwaitRequests(site, 6);
    const auto seen = site.Requests();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back().target, "/p4.html");
    EXPECT_GE(seen.back().at, released);
    for (int i = 2; i <= 4; ++i) site.Release("/p" + std::to_string(i) + ".html");
}

TEST(FetchAhead, WhileTheHeadIsAwaitedTheWorkersFetchFurtherAhead) {
    TestSite site({});
    site.SetPage("/", LinksTo(8));
    site.SetRule("/p1.html", testsite::ParseRuleWords("hold"));
    WebSpider spider(WithInFlight(2));
    GoTo(spider, site.domain());
    spider.AllowFetchAhead(5);
    spider.CrawlNextPage();  // "/": p1 and p2 go on their way
    // p1 is held; its wait lets p2 to p6 through one after the other on the free worker, and
    // no further than the allowance.
    bool allCame = false;
    std::thread release([&] {
        allCame = site.AwaitRequests(2 + 6, std::chrono::seconds(5));
        site.Release("/p1.html");
    });
    spider.CrawlNextPage();
    release.join();
    EXPECT_TRUE(allCame);
    EXPECT_EQ(site.RequestCount("/p6.html"), 1);
    EXPECT_EQ(site.RequestCount("/p7.html"), 0);
}

// Patterns set after pages went ahead hold for those pages' links as for any other: the crawl
// lists what a one-at-a-time crawl lists.
TEST(FetchAhead, PatternsSetBetweenStepsHoldForPagesThatWentAhead) {
    TestSite site({});
    site.SetPage("/", LinksTo(4));
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        site.SetPage("/p" + n + ".html",
                     "<html><body><a href=\"skip/" + n + ".html\">s</a><a href=\"keep/" + n +
                         ".html?q=1\">k</a><a href=\"http://partner.example.org/" + n +
                         "\">o</a></body></html>");
    }
    struct Run {
        std::vector<std::string> steps;  // each page with the queue after it
        std::vector<std::string> outbound;
    };
    const auto crawl = [&site](int inFlight, int ahead) {
        WebSpider spider(WithInFlight(inFlight));
        GoTo(spider, site.domain());
        const std::size_t before = site.Requests().size();
        spider.AllowFetchAhead(ahead);
        spider.CrawlNextPage();
        if (ahead > 0) AwaitRequests(site, before + 6);  // robots.txt, "/", p1 to p4
        spider.AvoidUrlPattern(QStringLiteral("*/skip/*"));
        spider.AvoidOutboundPattern(QStringLiteral("*partner*"));
        spider.DropQueries(1);
        Run run;
        while (spider.QueuedCount() > 0 && run.steps.size() < 50) {
            spider.AllowFetchAhead(ahead);
            spider.CrawlNextPage();
            std::string step = Local(site, spider.PageUrl()) + " |";
            for (const std::string& queued : Queue(spider, site)) step += " " + queued;
            run.steps.push_back(step);
        }
        run.outbound = Outbound(spider, site);
        return run;
    };
    const Run single = crawl(1, 0);
    const Run ahead = crawl(6, 100);
    EXPECT_EQ(ahead.steps, single.steps);
    EXPECT_EQ(ahead.outbound, single.outbound);
    EXPECT_EQ(single.steps.back(), "/keep/4.html |");
    EXPECT_TRUE(single.outbound.empty());
}

TEST(FetchAhead, AnEntryDroppedOnItsWayIsNeverReported) {
    TestSite site({});
    site.SetPage("/", LinksTo(3));
    WebSpider spider(WithInFlight(6));
    GoTo(spider, site.domain());
    spider.AllowFetchAhead(100);
    spider.CrawlNextPage();
    AwaitRequests(site, 5);
    spider.DropQueued(1);
    EXPECT_EQ(Pages(CrawlAll(spider, site)),
              (std::vector<std::string>{"/p1.html -", "/p3.html -"}));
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
    spider.AllowFetchAhead(100);
    spider.CrawlNextPage();
    EXPECT_EQ(AwaitRequests(site, 3), (std::vector<std::string>{"/robots.txt", "/", "/p1.html"}));
    // Twice the delay passes without a further request: the next waits for the next step.
    EXPECT_FALSE(site.AwaitRequests(4, std::chrono::milliseconds(400)));
}

TEST(FetchAhead, ANewCrawlForgetsWhatWasOnItsWay) {
    TestSite site({});
    site.SetPage("/", LinksTo(4));
    site.SetRule("/p1.html", testsite::ParseRuleWords("delay=300"));
    WebSpider spider(WithInFlight(6));
    GoTo(spider, site.domain());
    spider.AllowFetchAhead(100);
    spider.CrawlNextPage();
    GoTo(spider, site.domain());
    EXPECT_EQ(
        Pages(CrawlAll(spider, site)),
        (std::vector<std::string>{"/", "/p1.html -", "/p2.html -", "/p3.html -", "/p4.html -"}));
    EXPECT_EQ(spider.FailedCount(), 4);
}

}  // namespace
}  // namespace tarnwick::testing
