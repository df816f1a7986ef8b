// The real engine crawling the fixture site of about thirty pages: the exact order of the
// crawl, the failed and the outbound links, and what each kind of page gives.

#include <gtest/gtest.h>

#include <QFile>

#include "crawl_run.h"

namespace tarnwick::testing {
namespace {

// The queue order of the whole crawl: breadth first, links in document order. A step marked
// " -" gives no text: a failed link, a redirect out of the domain or to a page already known,
// or a body that is not HTML.
const std::vector<std::string> kCrawl = {
    "/",
    "/about.html",
    "/products/index.html",
    "/news/",
    "/contact.html",
    "/missing.html -",
    "/new-page.html",  // queued as /old-page.html, which redirects here
    "/go-out.html -",  // redirects out of the domain
    "/loop-a.html -",
    "/private/open.html",
    "/files/report.pdf -",
    "/error.html -",
    "/team.html",
    "/history.html",
    "/home.html -",  // redirects to /, crawled already
    "/catalogue/widget.html",
    "/catalogue/gadget.html",
    "/products/prices.html",
    "/news/2024/spring.html",
    "/news/2024/summer.html?id=2",
    "/news/2024/summer.html?id=3",
    "/news/archive.html",
    "/news/frames.html",
    "/data/blob.bin -",
    "/news/gone.html -",
    "/people/anna.html",
    "/people/ben.html",
    "/people/carl.html -",
    "/map.html",
    "/areas/north.html",
    "/charsets/utf8.html",
    "/charsets/latin1.html",
    "/charsets/cp1252.html",
    "/charsets/sjis.html",
    "/news/frame-left.html",
    "/news/frame-right.html",
};

const std::vector<std::string> kQueueAfterHome = {
    "/about.html",        "/products/index.html", "/news/",       "/contact.html",
    "/missing.html",      "/old-page.html",       "/go-out.html", "/loop-a.html",
    "/private/open.html", "/files/report.pdf",    "/error.html",
};

const std::vector<std::string> kFailed = {
    "/missing.html 404 <- /",
    "/loop-a.html 302 <- /",
    "/error.html 500 <- /",
    "/news/gone.html 410 <- /news/",
    "/people/carl.html 404 <- /team.html",
};

const std::vector<std::string> kOutbound = {
    "http://www.example.org/ <- /",
    "https://partner.example.org/about?ref=tw <- /",
    "http://social.example.net/harbour <- /about.html",
    "http://partner.example.org/welcome <- /",
};

QString TitleOf(const std::vector<CrawlStep>& steps, const std::string& page) {
    for (const CrawlStep& step : steps)
        if (step.page == page) return step.title;
    return QStringLiteral("(not crawled)");
}

class FixtureSite : public ::testing::Test {
protected:
    testsite::TestSite site_{{FixtureFolder(), 0, 0}};
    WebSpider spider_{QuickSettings()};
};

TEST_F(FixtureSite, CrawlsInQueueOrderWithTheExactLists) {
    GoTo(spider_, site_.domain());
    EXPECT_EQ(
        spider_.EngineText(),
        QString::fromStdString("Domain " + site_.domain() + ": 1 URL queued. robots.txt found at " +
                               site_.origin() + "/robots.txt: 3 rules for Tarnwick."));
    ASSERT_EQ(Queue(spider_, site_), std::vector<std::string>{"/"});
    spider_.CrawlNextPage();
    EXPECT_EQ(Queue(spider_, site_), kQueueAfterHome);
    const std::vector<CrawlStep> rest = CrawlAll(spider_, site_);

    std::vector<std::string> pages{"/"};
    for (const std::string& page : Pages(rest)) pages.push_back(page);
    EXPECT_EQ(pages, kCrawl);
    EXPECT_EQ(Failed(spider_, site_), kFailed);
    EXPECT_EQ(Outbound(spider_, site_), kOutbound);
    EXPECT_EQ(spider_.CrawledCount(), static_cast<int32_t>(kCrawl.size()));
    EXPECT_EQ(spider_.QueuedCount(), 0);
}

TEST_F(FixtureSite, AsksPolitelyAndFetchesNothingItShouldNot) {
    GoTo(spider_, site_.domain());
    CrawlAll(spider_, site_);
    EXPECT_EQ(site_.RequestCount("/robots.txt"), 1);
    for (const char* never : {"/private/secret.html", "/search.cgi", "/never-followed.html",
                              "/loop-b.html/", "/new-page.html?"})
        EXPECT_EQ(site_.RequestCount(never), 0) << never;
    // Reached once through its redirect, and not again through the link to it.
    EXPECT_EQ(site_.RequestCount("/new-page.html"), 1);
    EXPECT_EQ(site_.RequestCount("/"), 1);
    for (const auto& request : site_.Requests()) {
        EXPECT_EQ(request.userAgent, "Tarnwick/1.3.11 (+site checker)");
        EXPECT_EQ(request.method, "GET");
    }
}

TEST_F(FixtureSite, PageValuesAreThePagesOwnWithEntitiesDecoded) {
    GoTo(spider_, site_.domain());
    const QString text = spider_.CrawlNextPage();
    QFile file(QString::fromStdString(FixtureFolder() + "/index.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(text, QString::fromUtf8(file.readAll()));
    EXPECT_EQ(spider_.PageUrl(), QString::fromStdString(site_.origin() + "/"));
    EXPECT_EQ(spider_.PageTitle(), QStringLiteral(u"Harbour & Tide — Home"));
    EXPECT_EQ(spider_.PageKeywords(), QStringLiteral("harbour, tide & maps"));
    EXPECT_EQ(spider_.PageDescription(), QStringLiteral("Tide tables <and> harbour maps"));

    spider_.CrawlNextPage();  // /about.html has no meta tags
    EXPECT_EQ(spider_.PageTitle(), QStringLiteral("About"));
    EXPECT_EQ(spider_.PageKeywords(), QString());
    EXPECT_EQ(spider_.PageDescription(), QString());
}

TEST_F(FixtureSite, TitlesDecodeInEachCharset) {
    GoTo(spider_, site_.domain());
    const std::vector<CrawlStep> steps = CrawlAll(spider_, site_);
    EXPECT_EQ(TitleOf(steps, "/charsets/utf8.html"), QStringLiteral(u"Café Ünïcode ✓"));
    EXPECT_EQ(TitleOf(steps, "/charsets/latin1.html"), QStringLiteral(u"Café crème brûlée"));
    EXPECT_EQ(TitleOf(steps, "/charsets/cp1252.html"), QStringLiteral(u"“Quotes” – € 5"));
    EXPECT_EQ(TitleOf(steps, "/charsets/sjis.html"), QStringLiteral(u"日本語のページ"));
    EXPECT_EQ(TitleOf(steps, "/news/archive.html"), QStringLiteral("Archive"));  // sent gzipped
    for (const CrawlStep& step : steps) {
        if (step.page == "/charsets/sjis.html") {
            EXPECT_TRUE(step.text.contains(QStringLiteral(u"<h1>日本語のページ</h1>")));
        }
    }
}

}  // namespace
}  // namespace tarnwick::testing
