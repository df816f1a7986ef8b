// Sites whose links grow without end, on the test site: the crawl ends by itself, and what it
// did not follow is listed with why.

#include <gtest/gtest.h>

#include "crawl_run.h"
#include "engine/crawl_facts.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

std::string Anchor(const std::string& href) { return "<a href='" + href + "'>next</a>"; }

// "path: reason <- page" for every link not followed, the site's origin left out.
std::vector<std::string> NotFollowed(WebSpider& spider, const TestSite& site) {
    std::vector<std::string> lines;
    const CrawlFacts& facts = *spider.Facts();
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        if (link.kind != LinkKind::NotFollowed) continue;
        std::string line = Local(site, link.url).substr(0, 40) + ": " + link.reason.toStdString();
        for (const LinkSource& source : link.foundOn) line += " <- " + Local(site, source.url);
        lines.push_back(line);
    }
    return lines;
}

TEST(SpiderTraps, EverDeeperPathsAndGrowingUrlsEndByThemselves) {
    TestSite site{{}};
    site.SetPage("/", Anchor("/deep/") + Anchor("/count/1/") + Anchor("/grow?p=x") +
                          Anchor("/" + std::string(5 * 1024 * 1024, 'u')));
    // Each page a folder deeper than itself, by the same name or by the next number.
    site.SetPageMaker("/deep/", [](const std::string&) { return Anchor("a/"); });
    site.SetPageMaker("/count/", [](const std::string& target) {
        const auto last = target.find_last_of('/', target.size() - 2) + 1;
        return Anchor(std::to_string(std::stoi(target.substr(last)) + 1) + "/");
    });
    // Each page linking to its own URL with its query doubled.
    site.SetPageMaker("/grow", [](const std::string& target) {
        return Anchor(target + target.substr(target.find('=') + 1));
    });
    WebSpider spider(QuickSettings());
    GoTo(spider, site.domain());
    const auto steps = CrawlAll(spider, site);

    EXPECT_EQ(spider.QueuedCount(), 0);
    EXPECT_LT(steps.size(), 60u);
    EXPECT_FALSE(spider.StoppedAtUrlLimit());
    const std::string longest = "/grow?p=" + std::string(1024, 'x');
    EXPECT_EQ(
        NotFollowed(spider, site),
        (std::vector<std::string>{
            "/uuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuuu: the URL is longer than the 2,048 bytes "
            "followed <- /",
            "/deep/a/a/a/: the path repeats /a three times <- /deep/a/a/",
            "/grow?p=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx: the URL is longer than the 2,048 "
            "bytes followed <- " +
                longest,
            "/count/1/2/3/4/5/6/7/8/9/10/11/12/13/14/: the path has more than the 32 segments "
            "followed <- /count/1/2/3/4/5/6/7/8/9/10/11/12/13/14/15/16/17/18/19/20/21/22/23/"
            "24/25/26/27/28/29/30/31/",
        }));
    // Nothing not followed was asked for.
    for (const auto& request : site.Requests()) EXPECT_LE(request.target.size(), 2048u);
}

// A calendar's next month is a new URL every time and no shape gives it away: the most URLs
// the crawl may know ends it, its queue dropped, and the engine says so once.
TEST(SpiderTraps, ACalendarEndsAtTheMostUrlsTheCrawlMayKnow) {
    TestSite site{{}};
    site.SetPage("/", Anchor("/cal?m=1"));
    site.SetPageMaker("/cal", [](const std::string& target) {
        const int month = std::stoi(target.substr(target.find('=') + 1));
        return Anchor("/cal?m=" + std::to_string(month + 1)) +
               Anchor("/cal?m=" + std::to_string(month + 2)) +
               Anchor("/cal?m=" + std::to_string(month + 3));
    });
    EngineSettings settings = QuickSettings();
    settings.maxKnownUrls = 40;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    const auto steps = CrawlAll(spider, site);

    EXPECT_EQ(spider.QueuedCount(), 0);
    EXPECT_TRUE(spider.StoppedAtUrlLimit());
    // After the home page and month 1, each month adds one: month 36 makes the 40th URL.
    EXPECT_EQ(steps.size(), 37u);
    EXPECT_EQ(spider.TakeNotice(),
              QStringLiteral("the crawl stopped once it knew 40 URLs (its limit: 40); 3 queued "
                             "URLs were not crawled"));
    EXPECT_EQ(spider.TakeNotice(), QString());
    GoTo(spider, site.domain());
    EXPECT_FALSE(spider.StoppedAtUrlLimit());
}

// A URL too long to follow, typed or queued, fails with that reason and is never sent.
TEST(SpiderTraps, AQueuedUrlTooLongFailsWithItsReason) {
    TestSite site{{}};
    WebSpider spider(QuickSettings());
    GoTo(spider, site.domain());
    spider.DropQueued(0);
    spider.QueueUrl(
        QString::fromStdString(site.origin() + "/" + std::string(5 * 1024 * 1024, 'q')));
    CrawlAll(spider, site);
    const auto failed = FailedReasons(spider, site);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_TRUE(failed[0].ends_with(" 0: the URL is longer than the 2,048 bytes followed"))
        << failed[0].substr(failed[0].size() - 80);
    for (const auto& request : site.Requests()) EXPECT_EQ(request.target, "/robots.txt");
}

}  // namespace
}  // namespace tarnwick::testing
