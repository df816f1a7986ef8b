// Link checks beyond pages against the test site: outside hosts asked a few at a time under
// their robots.txt, resources never crawled, every hop of a redirect kept.

#include <gtest/gtest.h>

#include "crawl_run.h"
#include "engine/crawl_facts.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

// Numbers the links from 1 and gives each its own text, so that a fact can be traced to its link:
// the second one ends in 2.html and reads "out 2".
std::string Anchors(const std::string& prefix, int count) {
    std::string page = "<html><body>";
    for (int i = 1; i <= count; ++i)
        page +=
            "<a href='" + prefix + std::to_string(i) + ".html'>out " + std::to_string(i) + "</a>";
    return page + "</body></html>";
}

EngineSettings Checking(const TestSite& outside) {
    EngineSettings settings = QuickSettings();
    settings.checkOutbound = true;
    settings.checkResources = true;
    // Sends the made-up host name to the second local server. The entry is host:port:address, so
    // it holds only for links that carry this very port.
    settings.resolve = {"partner.test:" + std::to_string(outside.port()) + ":127.0.0.1"};
    return settings;
}

// The link facts of one kind as "url status reason <- page: text" lines.
std::vector<std::string> FactsOf(Spider& spider, LinkKind kind, const std::string& origin) {
    // Builds one line per fact, leaving out an empty target or reason: "/a 301 -> /b <- /: Start".
    // A link found on several pages gets one "<-" part for each of them.
    std::vector<std::string> lines;
    const CrawlFacts& facts = *spider.Facts();
    // The URL is taken by value because replace() changes the string it is called on. URLs of
    // another origin stay whole.
    const auto local = [&](QString url) {
        return url.replace(QString::fromStdString(origin), QString()).toStdString();
    };
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        if (link.kind != kind) continue;
        std::string line = local(link.url) + ' ' + std::to_string(link.status);
        if (!link.target.isEmpty()) line += " -> " + local(link.target);
        if (!link.reason.isEmpty()) line += ' ' + link.reason.toStdString();
        for (const LinkSource& source : link.foundOn)
            line += " <- " + local(source.url) + ": " + source.text.toStdString();
        lines.push_back(line);
    }
    return lines;
}

TEST(LinkChecks, AnOutsideHostGetsTwoRequestsAtOnceAndItsRobotsTxtObeyed) {
    TestSite site{{}};
    TestSite outside{{}};
    const std::string partner = "http://partner.test:" + std::to_string(outside.port());
    site.SetPage("/", Anchors(partner + "/p", 4) + "<a href='" + partner + "/closed/x.html'>x</a>");
    outside.SetPage("/robots.txt", "User-agent: *\nDisallow: /closed/\n");
    for (int i = 1; i <= 4; ++i)
        outside.SetRule("/p" + std::to_string(i) + ".html", testsite::ParseRuleWords("hold"));
    // Only p1 has a page behind it, so once released it answers 200 and the other three answer
    // 404.
    outside.SetPage("/p1.html", "ok");
    WebSpider spider(Checking(outside));
    GoTo(spider, site.domain());
    spider.CrawlNextPage();
    // robots.txt, then two of the four held: the other two wait for one of them to end.
    ASSERT_TRUE(outside.AwaitRequests(3, std::chrono::seconds(5)));
    // The fourth request would be a third held page, so its absence for 300 ms shows the limit of
    // two per host.
    EXPECT_FALSE(outside.AwaitRequests(4, std::chrono::milliseconds(300)));
    // All four are released, including the two not yet requested, so that those are not held when
    // their turn comes.
    for (int i = 1; i <= 4; ++i) outside.Release("/p" + std::to_string(i) + ".html");
    EXPECT_EQ(FactsOf(spider, LinkKind::Outbound, partner),
              (std::vector<std::string>{
                  "/p1.html 200 <- " + site.origin() + "/: out 1",
                  "/p2.html 404 404 Not Found <- " + site.origin() + "/: out 2",
                  "/p3.html 404 404 Not Found <- " + site.origin() + "/: out 3",
                  "/p4.html 404 404 Not Found <- " + site.origin() + "/: out 4",
                  "/closed/x.html -1 blocked by robots.txt <- " + site.origin() + "/: x"}));
    EXPECT_EQ(outside.RequestCount("/closed/x.html"), 0);
    // robots.txt and p1 to p4 make five; the closed page was judged from robots.txt alone and has
    // status -1, as no answer exists for it.
    EXPECT_EQ(outside.Requests().size(), 5u);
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
    // The second hop has no "<-" part because no page links to /b: it was reached only through /a.
    EXPECT_EQ(FactsOf(spider, LinkKind::Redirect, site.origin()),
              (std::vector<std::string>{"/a 301 -> /b <- /: Start", "/b 307 -> /c.html"}));
    const CrawlFacts& facts = *spider.Facts();
    // The two hops make no page facts, so index 1 is the page at the end of the chain.
    ASSERT_EQ(facts.PageFactCount(), 2);
    const PageFacts end = facts.PageFactAt(1);
    EXPECT_EQ(end.url, QString::fromStdString(site.origin() + "/c.html"));
    EXPECT_EQ(end.status, 200);
    // The link from "/" counts as one step and the two redirects add none.
    EXPECT_EQ(end.depth, 1);
    EXPECT_EQ(end.contentType, QStringLiteral("text/html"));
    // The length of the body set above: 12 for the opening tags, 3 for "end" and 14 for the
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
    // The missing image would show up here as a 404 if resources were checked.
    EXPECT_EQ(FactsOf(spider, LinkKind::Resource, site.origin()), std::vector<std::string>{});
    // The outside link is still listed, with -1 and no reason because nobody asked for it. Its URL
    // stays whole, since only the site's own origin is cut off.
    EXPECT_EQ(FactsOf(spider, LinkKind::Outbound, site.origin()),
              std::vector<std::string>{"http://partner.test/ -1 <- /: p"});
    EXPECT_EQ(site.RequestCount("/missing.png"), 0);
}

}  // namespace
}  // namespace tarnwick::testing
