// What the crawl may visit: redirects judged as links, patterns that hold when a page is taken,
// and the fixed file types that are never fetched.

#include <gtest/gtest.h>

#include <memory>

#include "crawl_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

// Crawls a local TestSite with a real WebSpider and compares the steps, the failures and the
// requests that reached the site, so a URL kept out is seen to be unrequested as well as unlisted.
// A test fills the site, calls GoTo, then adds patterns, since a new domain drops those of the
// last crawl. Links queued by one step are judged again when their turn comes. Where a test ends
// with the full request list it gives the spider away, so that must be the spider's last use.
std::string Links(std::initializer_list<std::string> hrefs) {
    std::string page = "<html><head><title>Links</title></head><body>";
    for (const std::string& href : hrefs) page += "<a href=\"" + href + "\">x</a>";
    return page + "</body></html>";
}

// Words without a status give a 302, as the expected failures of /keep/to-private and
// /keep/to-other show.
void Redirect(TestSite& site, const std::string& path, const std::string& words) {
    site.SetRule(path, testsite::ParseRuleWords(words));
}

// Takes the spider over, so the caller's pointer is null afterwards. The whole target is compared:
// a request for /d.html?x=1 would not count for /d.html.
int RequestsOf(std::unique_ptr<WebSpider> spider, TestSite& site, const std::string& target) {
    const auto seen = RequestsOfGoneEngine(std::move(spider), site);
    return static_cast<int>(std::count(seen.begin(), seen.end(), target));
}

TEST(Redirects, EachTargetIsJudgedAsALink) {
    TestSite site{{}};
    site.SetPage("/robots.txt", "User-agent: *\nDisallow: /keep/secret/\n");
    // Each link lies in /keep/ and passes the patterns itself, so it is requested and only its
    // redirect can be refused.
    site.SetPage("/", Links({"keep/to-private", "keep/to-zip", "keep/to-other", "keep/to-secret",
                             "keep/no-location", "keep/to-out", "keep/to-page"}));
    Redirect(site, "/keep/to-private", "location=/keep/private/p.html");
    Redirect(site, "/keep/to-zip", "status=301 location=/keep/file.zip");
    Redirect(site, "/keep/to-other", "location=/other/o.html");
    Redirect(site, "/keep/to-secret", "status=307 location=/keep/secret/s.html");
    Redirect(site, "/keep/no-location", "status=302");
    Redirect(site, "/keep/to-out", "location=http://partner.example.org/x");
    Redirect(site, "/keep/to-page", "location=/keep/page.html");
    site.SetPage("/keep/page.html", Links({}));
    // The user's own URL and its redirects pass the patterns, as the start page does.
    Redirect(site, "/old-home", "status=301 location=/other/home.html");
    site.SetPage("/other/home.html", Links({}));

    auto spider = std::make_unique<WebSpider>(QuickSettings());
    GoTo(*spider, site.domain());
    spider->AvoidUrlPattern(QStringLiteral("*/private/*"));
    spider->RequireUrlPattern(QStringLiteral("*/keep/*"));
    spider->QueueUrl(QString::fromStdString(site.origin() + "/old-home"));
    // /old-home was queued by hand before the first step, so it comes second, ahead of the start
    // page's links, and is listed under the URL where its redirect ends.
    EXPECT_EQ(
        Pages(CrawlAll(*spider, site)),
        (std::vector<std::string>{"/", "/other/home.html", "/keep/to-private -", "/keep/to-zip -",
                                  "/keep/to-other -", "/keep/to-secret -", "/keep/no-location -",
                                  "/keep/to-out -", "/keep/page.html"}));
    EXPECT_EQ(
        FailedReasons(*spider, site),
        (std::vector<std::string>{
            "/keep/to-private 302: redirect out of scope",
            "/keep/to-zip 301: redirect out of scope", "/keep/to-other 302: redirect out of scope",
            "/keep/to-secret 307: redirect to a page that robots.txt disallows",
            "/keep/no-location 302: redirect without a Location"}));
    // The failed entry keeps the URL that was linked and the page that linked it, not the target.
    EXPECT_EQ(Failed(*spider, site)[0], "/keep/to-private 302 <- /");
    // Found through the redirect, on the page that linked to it.
    EXPECT_EQ(Outbound(*spider, site),
              std::vector<std::string>{"http://partner.example.org/x <- /"});
    for (const char* never : {"/keep/private/p.html", "/keep/file.zip", "/other/o.html"})
        EXPECT_EQ(site.RequestCount(never), 0) << never;
    EXPECT_EQ(RequestsOf(std::move(spider), site, "/keep/secret/s.html"), 0);
}

class PatternsBetweenSteps : public ::testing::Test {
protected:
    void SetUp() override {
        site_.SetPage("/", Links({"a.html", "b.html", "c.html?x=1", "d.html", "e.html"}));
        for (const char* page : {"/a.html", "/b.html", "/c.html", "/d.html", "/e.html"})
            site_.SetPage(page, Links({}));
        GoTo(*spider_, site_.domain());
    }

    TestSite site_{{}};
    std::unique_ptr<WebSpider> spider_ = std::make_unique<WebSpider>(QuickSettings());
};

TEST_F(PatternsBetweenSteps, HoldForUrlsQueuedAndFetchedAhead) {
    spider_->AllowFetchAhead(100);
    spider_->CrawlNextPage();
    // Without this wait the patterns could be set before a to e were requested, and the test would
    // not cover pages taken in advance.
    ASSERT_TRUE(site_.AwaitRequests(7, std::chrono::seconds(5)));  // robots.txt, "/", a to e
    spider_->AvoidUrlPattern(QStringLiteral("*/b.html"));
    spider_->RequireUrlPattern(QStringLiteral("*/none/*"));  // no found link holds it
    spider_->QueueUrl(QString::fromStdString(site_.origin() + "/e.html?from=hand"));
    EXPECT_EQ(Pages(CrawlAll(*spider_, site_)), (std::vector<std::string>{"/e.html?from=hand"}));
    // The start page and the hand-added URL count; the five pages fetched ahead and then refused
    // do not.
    EXPECT_EQ(spider_->CrawledCount(), 2);
}

TEST_F(PatternsBetweenSteps, KeepAUrlFromEverBeingRequestedBetweenSinglePages) {
    spider_->CrawlNextPage();
    spider_->AvoidUrlPattern(QStringLiteral("*/b.html"));
    spider_->DropQueries(1);
    spider_->QueueUrl(QString::fromStdString(site_.origin() + "/d.html?from=hand"));
    std::vector<std::string> pages;
    // After /e.html the queue still counts the hand-added d.html. That step finds it crawled
    // already, leaves PageUrl empty and does not raise CrawledCount, hence the final "" and the 5.
    while (spider_->QueuedCount() > 0) {
        spider_->CrawlNextPage();
        pages.push_back(Local(site_, spider_->PageUrl()));
    }
    // c.html?x=1 was queued before the switch: it is crawled as c.html; the hand-added d.html
    // without its query is d.html, which is crawled once.
    EXPECT_EQ(pages, (std::vector<std::string>{"/a.html", "/c.html", "/d.html", "/e.html", ""}));
    EXPECT_EQ(spider_->CrawledCount(), 5);
    EXPECT_EQ(site_.RequestCount("/d.html"), 1);
    EXPECT_EQ(RequestsOf(std::move(spider_), site_, "/b.html"), 0);
}

TEST(FixedFileTypes, KeepArchivesOutButNotHostsOrPagesNamedLikeThem) {
    TestSite site{{}};
    EngineSettings settings = QuickSettings();
    // The host itself holds ".ac", as do two page names, so a loose match on endings such as .ac3
    // or .ace would shut out the whole site.
    const std::string domain = "www.acme.test:" + std::to_string(site.port());
    // The entry has the form host:port:address, so the made-up name reaches the local server
    // without DNS.
    settings.resolve = {domain + ":127.0.0.1"};
    site.SetPage("/", Links({"Desktop.Action.html", "sect.acknowledgments.html", "pack.zip",
                             "sound.ac3", "base.accdb", "old.ace", "PACK.ZIP?v=2"}));
    site.SetPage("/Desktop.Action.html", Links({"http://" + domain + "/more.html"}));
    site.SetPage("/sect.acknowledgments.html", Links({}));
    site.SetPage("/more.html", Links({}));
    auto spider = std::make_unique<WebSpider>(settings);
    GoTo(*spider, domain);
    EXPECT_EQ(spider->AvoidPatternCount(), 2);
    const std::string origin = "http://" + domain;
    EXPECT_EQ(
        Pages(CrawlAll(*spider, site)),
        (std::vector<std::string>{origin + "/", origin + "/Desktop.Action.html",
                                  origin + "/sect.acknowledgments.html", origin + "/more.html"}));
    EXPECT_EQ(spider->FailedCount(), 0);
    for (const std::string& target : RequestsOfGoneEngine(std::move(spider), site))
        EXPECT_TRUE(target.find(".html") != std::string::npos || target == "/" ||
                    target == "/robots.txt")
            << target;
}

}  // namespace
}  // namespace tarnwick::testing
