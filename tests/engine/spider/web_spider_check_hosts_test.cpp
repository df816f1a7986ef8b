// Link checks and the hosts they go to: an outside host gets two requests and two connections
// at most and its robots.txt obeyed, also at the end of a redirect; a host that never answers
// holds no page of the site; checks stopped are listed as not checked.

#include <gtest/gtest.h>

#include <thread>

#include "link_checks_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

TEST(CheckHosts, AnOutsideHostGetsTwoRequestsAtOnceAndItsRobotsTxtObeyed) {
    TestSite site{{}};
    TestSite outside{{}};
    const std::string partner = OriginAs("partner.test", outside);
    site.SetPage("/", Anchors(partner + "/p", 4) + "<a href='" + partner + "/closed/x.html'>x</a>");
    outside.SetPage("/robots.txt", "User-agent: *\nDisallow: /closed/\n");
    for (int i = 1; i <= 4; ++i)
        outside.SetRule("/p" + std::to_string(i) + ".html", testsite::ParseRuleWords("hold"));
    outside.SetPage("/p1.html", "ok");
    WebSpider spider(Checking(outside));
    GoTo(spider, site.domain());
    spider.CrawlNextPage();
    // robots.txt, then two of the four held: the other two wait for one of them to end, and
    // the link that robots.txt disallows is not asked for.
    for (int turn = 0; turn < 50 && outside.Requests().size() < 3; ++turn)
        spider.RunChecks(std::chrono::milliseconds(100));
    EXPECT_EQ(spider.RunChecks(std::chrono::milliseconds(300)).outbound, 4);
    EXPECT_EQ(outside.Requests().size(), 3u);
    for (int i = 1; i <= 4; ++i) outside.Release("/p" + std::to_string(i) + ".html");
    EXPECT_EQ(FactsOf(spider, LinkKind::Outbound, partner),
              (std::vector<std::string>{
                  "/p1.html 200 <- " + site.origin() + "/: out 1",
                  "/p2.html 404 404 Not Found <- " + site.origin() + "/: out 2",
                  "/p3.html 404 404 Not Found <- " + site.origin() + "/: out 3",
                  "/p4.html 404 404 Not Found <- " + site.origin() + "/: out 4",
                  "/closed/x.html -1 blocked by robots.txt <- " + site.origin() + "/: x"}));
    EXPECT_EQ(outside.RequestCount("/closed/x.html"), 0);
}

TEST(CheckHosts, AnOutsideHostIsKeptTwoConnectionsAtMost) {
    TestSite site{{}};
    TestSite outside{{}};
    const std::string partner = OriginAs("partner.test", outside);
    site.SetPage("/", Anchors(partner + "/p", 24));
    for (int i = 1; i <= 24; ++i) outside.SetPage("/p" + std::to_string(i) + ".html", "ok");
    EngineSettings settings = Checking(outside);
    settings.inFlight = 8;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    const std::vector<std::string> checked = FactsOf(spider, LinkKind::Outbound, partner);
    ASSERT_EQ(checked.size(), 24u);
    for (const std::string& line : checked)
        EXPECT_NE(line.find(".html 200 <- "), std::string::npos);
    EXPECT_EQ(outside.Requests().size(), 25u);
    EXPECT_LE(outside.MostConnectionsAtOnce(), 2);
}

TEST(CheckHosts, RobotsTxtThatNeverAnswersHoldsNoPageOfTheSite) {
    TestSite site{{}};
    TestSite outside{{}};
    outside.SetRule("/robots.txt", testsite::ParseRuleWords("hang"));
    // Five pages in a row, each linking out to four hosts that never answer.
    EngineSettings settings = QuickSettings();
    settings.checkOutbound = true;
    settings.inFlight = 2;
    settings.totalTimeout = std::chrono::milliseconds(20'000);  // far beyond the test's own time
    std::string links;
    for (int host = 1; host <= 4; ++host) {
        const std::string name = "h" + std::to_string(host) + ".test";
        settings.resolve.push_back(Mapped(name, outside));
        links += "<a href='" + OriginAs(name, outside) + "/x'>out</a>";
    }
    for (int page = 0; page < 5; ++page)
        site.SetPage(page == 0 ? "/" : "/p" + std::to_string(page) + ".html",
                     "<html><body>" + links + "<a href='/p" + std::to_string(page + 1) +
                         ".html'>next</a></body></html>");
    site.SetPage("/p5.html", "<html><body>end</body></html>");
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site)),
              (std::vector<std::string>{"/", "/p1.html", "/p2.html", "/p3.html", "/p4.html",
                                        "/p5.html"}));
    // Every page was read while the first two robots.txt were unanswered, and nothing more was
    // asked of the outside hosts.
    EXPECT_TRUE(outside.AwaitRequests(2, std::chrono::seconds(5)));
    EXPECT_EQ(outside.LeftEarlyCount("/robots.txt"), 0);
    EXPECT_EQ(Asked(outside), (std::vector<std::string>{"GET /robots.txt", "GET /robots.txt"}));
    const ChecksLeft left = spider.RunChecks(std::chrono::milliseconds(0));
    EXPECT_EQ(left.outbound, 4);
    EXPECT_EQ(left.hosts, 4);

    spider.StopChecks();
    const std::vector<std::string> stopped = FactsOf(spider, LinkKind::Outbound, site.origin());
    ASSERT_EQ(stopped.size(), 4u);
    for (const std::string& line : stopped)
        EXPECT_NE(line.find("/x -1 not checked <- "), std::string::npos) << line;
    EXPECT_TRUE(spider.RunChecks(std::chrono::milliseconds(0)).none());
}

TEST(CheckHosts, ThirtyRedirectsToAClosedHostAskItForItsRobotsTxtAlone) {
    TestSite site{{}};
    TestSite movers{{}};
    TestSite closed{{}};
    closed.SetPage("/robots.txt", "User-agent: *\nDisallow: /\n");
    closed.SetPage("/new", "ok");
    const std::string target = OriginAs("closed.test", closed) + "/new";
    movers.SetRule("/old", testsite::ParseRuleWords("status=301 location=" + target));
    EngineSettings settings = QuickSettings();
    settings.checkOutbound = true;
    settings.resolve = {Mapped("closed.test", closed)};
    std::string page = "<html><body>";
    for (int host = 1; host <= 30; ++host) {
        const std::string name = "m" + std::to_string(host) + ".test";
        settings.resolve.push_back(Mapped(name, movers));
        page += "<a href='" + OriginAs(name, movers) + "/old'>moved</a>";
    }
    site.SetPage("/", page + "</body></html>");
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    const std::vector<std::string> checked = FactsOf(spider, LinkKind::Outbound, site.origin());
    ASSERT_EQ(checked.size(), 30u);
    for (const std::string& line : checked)
        EXPECT_NE(
            line.find("/old -1 blocked by robots.txt, after a redirect to " + target + " <- "),
            std::string::npos)
            << line;
    EXPECT_EQ(Asked(closed), std::vector<std::string>{"GET /robots.txt"});
    EXPECT_EQ(movers.RequestCount("/old"), 30);
}

}  // namespace
}  // namespace tarnwick::testing
