// The real engine against small sites set up in each test: faults, limits, robots.txt,
// patterns, the query switch, the queue and the domain.

#include <gtest/gtest.h>

#include "crawl_run.h"

namespace tarnwick::testing {
namespace {

using testsite::SiteRule;
using testsite::TestSite;

// Runs a real WebSpider over a small local site that each test fills with pages and with rules
// that change how a path is answered. GoTo sets the domain, reads robots.txt and queues the start
// page; CrawlNextPage or CrawlAll then works through the queue, and the lists and counters are
// compared with exact values. The site's robots.txt must therefore be set before GoTo, while
// patterns and the query switch come after it, because a new domain resets them. Request counts
// show what the spider really asked for, whatever its lists say.
std::string Links(std::initializer_list<const char*> hrefs) {
    std::string page = "<html><head><title>Links</title></head><body>";
    for (const char* href : hrefs) page += std::string("<a href=\"") + href + "\">x</a>";
    return page + "</body></html>";
}

// A page without links, so crawling it adds nothing to the queue. The title goes in unescaped and
// serves as the body too.
std::string Page(const char* title) {
    return std::string("<html><head><title>") + title + "</title></head><body>" + title +
           "</body></html>";
}

// The words may begin with a blank: RedirectsStopAtTheLimit passes the rest of a line from its
// first blank on.
SiteRule Rule(const char* words) { return testsite::ParseRuleWords(words); }

class SmallSite : public ::testing::Test {
protected:
    // Each test gets a fresh site, so no page, rule or request count carries over. The spider is a
    // local of each test, as its settings differ, and so it ends before the site does.
    TestSite site_{{}};
};

TEST_F(SmallSite, TimeoutsResetsAndStallsFailAndTheCrawlGoesOn) {
    site_.SetPage("/", Links({"slow.html", "reset.html", "stall.html", "after.html"}));
    site_.SetPage("/after.html", Page("After"));
    site_.SetRule("/slow.html", Rule("delay=3000"));
    site_.SetRule("/reset.html", Rule("pad=20000 reset"));
    site_.SetRule("/stall.html", Rule("pad=20000 stall"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site_)),
              (std::vector<std::string>{"/", "/slow.html -", "/reset.html -", "/stall.html -",
                                        "/after.html"}));
    // Status 0 means that no usable answer came, unlike the 404 of a missing page. The three
    // faults stand before /after.html in the queue, so reaching that page shows that none of them
    // ends the crawl.
    EXPECT_EQ(Failed(spider, site_),
              (std::vector<std::string>{"/slow.html 0 <- /", "/reset.html 0 <- /",
                                        "/stall.html 0 <- /"}));
}

TEST_F(SmallSite, TheBodyIsReadUpToTheCapOnlyAlsoWhenCompressed) {
    std::string big = "<html><body><a href=\"early.html\">e</a>";
    // The blanks put the late link more than 100 KiB into the page, past the cap of 64 KiB set
    // below, while the early link lies within its first bytes.
    big += std::string(100 * 1024, ' ');
    big += "<a href=\"late.html\">l</a></body></html>";
    site_.SetPage("/", big);
    site_.SetPage("/zipped.html", big);
    // Blanks compress to far less than the cap, so a limit on the bytes received would let the
    // whole page through. The expected size holds only if the decompressed text is counted.
    site_.SetRule("/zipped.html", Rule("encoding=gzip"));
    EngineSettings settings = QuickSettings();
    settings.bodyCap = 64 * 1024;
    WebSpider spider(settings);
    GoTo(spider, site_.domain());
    spider.QueueUrl(QString::fromStdString(site_.origin() + "/zipped.html"));
    // The page is plain ASCII, so the characters of the returned text equal its bytes: 65,536 for
    // both pages.
    EXPECT_EQ(spider.CrawlNextPage().size(), 64 * 1024);
    EXPECT_EQ(spider.CrawlNextPage().size(), 64 * 1024);
    // Both pages link to /early.html, which is queued once. A body cut at the cap is still
    // searched for links and is no failure.
    EXPECT_EQ(Queue(spider, site_), std::vector<std::string>{"/early.html"});
    EXPECT_EQ(spider.FailedCount(), 0);
}

TEST_F(SmallSite, GzipDeflateAndBrotliBodiesAreRead) {
    site_.SetPage("/", Links({"gzip.html", "deflate.html", "br.html"}));
    for (const std::string encoding : {"gzip", "deflate", "br"}) {
        // The title is the name of the encoding, so a body that was not decoded, or was mixed up
        // with another, shows in the list of titles.
        site_.SetPage("/" + encoding + ".html", Page(encoding.c_str()));
        site_.SetRule("/" + encoding + ".html", Rule(("encoding=" + encoding).c_str()));
    }
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    std::vector<QString> titles;
    for (const CrawlStep& step : CrawlAll(spider, site_)) titles.push_back(step.title);
    EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("Links"), QStringLiteral("gzip"),
                                            QStringLiteral("deflate"), QStringLiteral("br")}));
}

TEST_F(SmallSite, AMetaRefreshLeadsTheCrawlOn) {
    site_.SetPage("/",
                  "<html><head><meta http-equiv=refresh content='0;url=/api/index.html'>"
                  "</head></html>");
    // The link resolves against the refresh target and not the start page: page.html becomes
    // /api/page.html.
    site_.SetPage("/api/index.html", Links({"page.html"}));
    site_.SetPage("/api/page.html", Page("Page"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site_)),
              (std::vector<std::string>{"/", "/api/index.html", "/api/page.html"}));
    EXPECT_EQ(spider.FailedCount(), 0);
}

TEST_F(SmallSite, ABodyThatIsNotHtmlGivesNoTextAndNoLinks) {
    site_.SetPage("/", Links({"doc.pdf", "blob", "next.html"}));
    // The body does hold a link in HTML, so the zero requests for /from-pdf.html at the end show
    // that it was not searched.
    site_.SetPage("/doc.pdf", Links({"from-pdf.html"}));
    site_.SetRule("/blob", Rule("random=3000"));
    site_.SetPage("/next.html", Page("Next"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site_)),
              (std::vector<std::string>{"/", "/doc.pdf -", "/blob -", "/next.html"}));
    EXPECT_EQ(spider.FailedCount(), 0);
    // Bodies without text still count as crawled: the start page, doc.pdf, blob and next.html make
    // 4.
    EXPECT_EQ(spider.CrawledCount(), 4);
    EXPECT_EQ(site_.RequestCount("/from-pdf.html"), 0);
}

TEST_F(SmallSite, RedirectsStopAtTheLimit) {
    site_.SetPage("/", Links({"r1", "s1"}));
    for (const char* hop : {"/r1 location=/r2", "/r2 location=/r3", "/r3 location=/r4",
                            "/s1 location=/s2", "/s2 location=/done.html"}) {
        const std::string words(hop);
        // Splits at the first blank: "/r1 location=/r2" gives the path /r1 and the words "
        // location=/r2".
        site_.SetRule(words.substr(0, words.find(' ')), Rule(words.c_str() + words.find(' ')));
    }
    site_.SetPage("/r4", Page("Too far"));
    site_.SetPage("/done.html", Page("Done"));
    EngineSettings settings = QuickSettings();
    // With 2 allowed, /s1 to /s2 to /done.html just fits. The chain from /r1 would need a third
    // redirect to reach /r4, so it fails under the URL that was linked, and /r4 is not requested.
    settings.maxRedirects = 2;
    WebSpider spider(settings);
    GoTo(spider, site_.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site_)),
              (std::vector<std::string>{"/", "/r1 -", "/done.html"}));
    EXPECT_EQ(Failed(spider, site_), std::vector<std::string>{"/r1 302 <- /"});
    EXPECT_EQ(site_.RequestCount("/r4"), 0);
}

TEST_F(SmallSite, NoRobotsTxtAllowsEverything) {
    site_.SetPage("/", Links({"a.html"}));
    site_.SetPage("/a.html", Page("A"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    EXPECT_EQ(spider.EngineText(),
              QString::fromStdString("Domain " + site_.domain() +
                                     ": 1 URL queued. No robots.txt at " + site_.origin() +
                                     "/robots.txt (HTTP 404): every page may be "
                                     "crawled."));
    EXPECT_EQ(Pages(CrawlAll(spider, site_)), (std::vector<std::string>{"/", "/a.html"}));
    // The one request is the one made in GoTo; the crawl uses its result again.
    EXPECT_EQ(site_.RequestCount("/robots.txt"), 1);
}

TEST_F(SmallSite, ARobotsTxtThatCannotBeReadKeepsTheHostOutAndFailsEachUrl) {
    site_.SetPage("/", Links({"a.html"}));
    site_.SetRule("/robots.txt", Rule("status=503"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    spider.QueueUrl(QString::fromStdString(site_.origin() + "/added.html"));
    EXPECT_TRUE(spider.EngineText().endsWith(
        QString::fromStdString("/robots.txt could not be read (HTTP 503): nothing on " +
                               site_.origin() + " is crawled in this crawl.")))
        << spider.EngineText().toStdString();
    EXPECT_EQ(Pages(CrawlAll(spider, site_)), (std::vector<std::string>{"/ -", "/added.html -"}));
    // Each URL fails with the status of robots.txt, not one of its own, because neither page is
    // asked for. The single request checked below is the one for robots.txt.
    EXPECT_EQ(FailedReasons(spider, site_),
              (std::vector<std::string>{"/ 503: robots.txt answered 503 Service Unavailable",
                                        "/added.html 503: robots.txt answered 503 Service "
                                        "Unavailable"}));
    EXPECT_EQ(site_.Requests().size(), 1u);
}

TEST(DeadSite, EachUrlOfAnOriginThatDoesNotAnswerFailsOnceWithTheReason) {
    std::string domain;
    {
        // The site lives only in this block. Its end closes the port, so the domain kept outside
        // names an address where nothing listens.
        TestSite gone{{}};
        domain = gone.domain();
    }
    WebSpider spider(QuickSettings());
    GoTo(spider, domain);
    spider.QueueUrl(QString::fromStdString("http://" + domain + "/added.html"));
    // Queued twice on purpose: with the start page that makes two failures and not three.
    spider.QueueUrl(QString::fromStdString("http://" + domain + "/added.html"));
    EXPECT_TRUE(
        spider.EngineText().contains(QStringLiteral("could not be read (connection refused)")))
        << spider.EngineText().toStdString();
    while (spider.QueuedCount() > 0) spider.CrawlNextPage();
    // Must hold before the entries are read: an index past the end also gives status 0, so a
    // missing entry could pass the status check in the loop.
    ASSERT_EQ(spider.FailedCount(), 2);
    EXPECT_EQ(spider.FailedUrl(0), QString::fromStdString("http://" + domain + "/"));
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(spider.FailedStatus(i), 0);
        EXPECT_EQ(spider.FailedReason(i), QStringLiteral("connection refused"));
    }
}

TEST_F(SmallSite, LinksToAnInDomainOriginThatCannotBeReadFailWithItsReason) {
    // The same host and port in https: the plain HTTP server waits for a request that the TLS
    // handshake never sends.
    const std::string https = "https://" + site_.domain();
    // The temporary strings live until the end of this statement, and Links has copied their text
    // into the page by then.
    site_.SetPage("/", Links({(https + "/a.html").c_str(), (https + "/b.html").c_str(),
                              (https + "/a.html").c_str(), "c.html"}));
    site_.SetPage("/c.html", Links({(https + "/b.html").c_str()}));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    // The https links give no steps of their own: they go straight to the failed list. Each is
    // there once, and /b.html, linked again on /c.html, keeps the page that named it first.
    EXPECT_EQ(Pages(CrawlAll(spider, site_)), (std::vector<std::string>{"/", "/c.html"}));
    EXPECT_EQ(Failed(spider, site_),
              (std::vector<std::string>{https + "/a.html 0 <- /", https + "/b.html 0 <- /"}));
    EXPECT_EQ(spider.FailedReason(0), QStringLiteral("timed out after 1 s"));
    EXPECT_EQ(spider.FailedReason(1), QStringLiteral("timed out after 1 s"));
}

TEST_F(SmallSite, AStartPageThatRobotsTxtDisallowsIsNotFetched) {
    site_.SetPage("/robots.txt", "User-agent: tarnwick\nDisallow: /\n");
    site_.SetPage("/", Page("Home"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    EXPECT_TRUE(spider.EngineText().endsWith(QString::fromStdString(
        ": 1 rule for Tarnwick. It disallows " + site_.origin() + "/, which is not fetched.")))
        << spider.EngineText().toStdString();
    // A refusal by robots.txt is no failure, unlike a robots.txt that cannot be read: the step
    // gives no text and the failed list stays empty.
    EXPECT_EQ(spider.CrawlNextPage(), QString());
    EXPECT_EQ(spider.FailedCount(), 0);
    EXPECT_EQ(site_.RequestCount("/"), 0);
}

TEST_F(SmallSite, ACrawlDelayIsHonoured) {
    site_.SetPage("/robots.txt", "User-agent: *\nCrawl-delay: 0.3\n");
    site_.SetPage("/", Links({"a.html", "b.html"}));
    site_.SetPage("/a.html", Page("A"));
    site_.SetPage("/b.html", Page("B"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    EXPECT_TRUE(spider.EngineText().contains(QStringLiteral("a Crawl-delay of 0.3 s")))
        << spider.EngineText().toStdString();
    CrawlAll(spider, site_);
    const auto requests = site_.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Request 0 is robots.txt and request 1 the start page, so the gaps checked are those before
    // /a.html and /b.html. The bound of 250 ms leaves 50 ms of the 300 ms delay as slack for
    // timing.
    for (std::size_t i = 2; i < requests.size(); ++i)
        EXPECT_GE(requests[i].at - requests[i - 1].at, std::chrono::milliseconds(250))
            << requests[i].target;
}

TEST_F(SmallSite, PatternsFilterFoundLinksButNotTheUsersOwn) {
    site_.SetPage("/", Links({"keep/a.html", "skip/keep/b.html", "other/c.html", "keep/pack.zip",
                              "http://out.example.com/x", "http://ads.example.com/y"}));
    for (const char* path : {"/keep/a.html", "/other/manual.html"}) site_.SetPage(path, Page("P"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    spider.AvoidUrlPattern(QStringLiteral("*/SKIP/*"));
    spider.RequireUrlPattern(QStringLiteral("*/keep/*"));
    spider.AvoidOutboundPattern(QStringLiteral("*ads.example*"));
    spider.QueueUrl(QString::fromStdString(site_.origin() + "/other/manual.html"));
    EXPECT_EQ(spider.AvoidPatternCount(), 3);
    EXPECT_EQ(Pages(CrawlAll(spider, site_)),
              (std::vector<std::string>{"/", "/other/manual.html", "/keep/a.html"}));
    EXPECT_EQ(Outbound(spider, site_), std::vector<std::string>{"http://out.example.com/x <- /"});
}

TEST_F(SmallSite, DropQueriesCutsTheQueryOfEveryLinkFound) {
    site_.SetPage("/", Links({"list.html?page=1", "list.html?page=2#top", "list.html",
                              "http://out.example.com/?a=1", "http://out.example.com/?a=2"}));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    spider.DropQueries(1);
    spider.CrawlNextPage();
    // Without their queries the three links are one URL, and so are the two outbound ones. The
    // fragment #top is cut whether or not the switch is on.
    EXPECT_EQ(Queue(spider, site_), std::vector<std::string>{"/list.html"});
    EXPECT_EQ(Outbound(spider, site_), std::vector<std::string>{"http://out.example.com/ <- /"});

    // Going to the same domain again starts a new crawl with the switch off, so the queries are
    // kept and three URLs are queued.
    GoTo(spider, site_.domain());
    spider.CrawlNextPage();
    EXPECT_EQ(Queue(spider, site_),
              (std::vector<std::string>{"/list.html?page=1", "/list.html?page=2", "/list.html"}));
    EXPECT_EQ(spider.OutboundCount(), 2);
}

TEST_F(SmallSite, ADroppedUrlIsNeverCrawledNorQueuedAgain) {
    site_.SetPage("/", Links({"a.html", "b.html", "c.html"}));
    for (const char* path : {"/a.html", "/c.html"}) site_.SetPage(path, Links({"b.html"}));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    spider.CrawlNextPage();
    // The queue holds a, b and c here, so index 1 is /b.html. The two calls after it are out of
    // range and change nothing.
    spider.DropQueued(1);
    spider.DropQueued(-1);
    spider.DropQueued(99);
    // Both pages link to /b.html again, so a dropped URL has to stay known and not merely leave
    // the queue.
    EXPECT_EQ(Pages(CrawlAll(spider, site_)), (std::vector<std::string>{"/a.html", "/c.html"}));
    EXPECT_EQ(site_.RequestCount("/b.html"), 0);
    EXPECT_EQ(spider.CrawledCount(), 3);
}

TEST_F(SmallSite, TheQueueKeepsEachUrlOnceAndAnEmptyQueueCrawlsNothing) {
    site_.SetPage("/", Links({"/", "a.html", "./a.html", "A.html"}));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    spider.QueueUrl(QString::fromStdString(site_.origin() + "/"));
    spider.QueueUrl(QString::fromStdString("HTTP://" + site_.domain() + "/a.html#x"));
    // The scheme in capitals and the fragment make no new URL, and the start page was queued by
    // GoTo already.
    EXPECT_EQ(Queue(spider, site_), (std::vector<std::string>{"/", "/a.html"}));
    spider.CrawlNextPage();
    // ./a.html resolves to /a.html, but /A.html is another URL, as the case of a path counts.
    EXPECT_EQ(Queue(spider, site_), (std::vector<std::string>{"/a.html", "/A.html"}));
    CrawlAll(spider, site_);
    EXPECT_EQ(spider.CrawlNextPage(), QString());
    EXPECT_EQ(spider.PageUrl(), QString());
    // /A.html has no page and fails, yet it counts as crawled: /, /a.html and /A.html make 3.
    EXPECT_EQ(spider.CrawledCount(), 3);
    EXPECT_EQ(spider.QueuedUrl(0), QString());
    EXPECT_EQ(spider.FailedUrl(-1), QString());
    EXPECT_EQ(spider.FailedStatus(5), 0);
}

TEST_F(SmallSite, AnAddedTextThatIsNoAddressFailsWhenItsTurnComes) {
    site_.SetPage("/", Page("Home"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    spider.QueueUrl(QStringLiteral("see http://example.com/"));
    CrawlAll(spider, site_);
    // QueueUrl accepts the text as it stands. Nothing follows the arrow because no page linked to
    // it.
    EXPECT_EQ(Failed(spider, site_), std::vector<std::string>{"see http://example.com/ 0 <- "});
}

TEST_F(SmallSite, ABadDomainIsNotCrawledAndEngineTextSaysWhy) {
    site_.SetPage("/", Page("Home"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.origin());
    EXPECT_EQ(spider.EngineText(),
              QString::fromStdString("The domain \"" + site_.origin() +
                                     "\" starts with a scheme: type it without \"http://\", like "
                                     "www.example.com."));
    spider.QueueUrl(QString::fromStdString(site_.origin() + "/"));
    // After a refused domain there is no crawl to add to, so the URL is ignored. Not even
    // robots.txt is requested.
    EXPECT_EQ(spider.QueuedCount(), 0);
    EXPECT_EQ(spider.CrawlNextPage(), QString());
    EXPECT_EQ(spider.CrawledCount(), 0);
    EXPECT_TRUE(site_.Requests().empty());

    // The next good domain starts a clean crawl.
    GoTo(spider, site_.domain());
    EXPECT_EQ(spider.QueuedCount(), 1);
    EXPECT_EQ(spider.AvoidPatternCount(), 2);
}

TEST_F(SmallSite, ANewDomainStartsFromNothingAndNoMirrorTakesItForTheOldCrawl) {
    site_.SetPage("/", Links({"/a", "/missing", "http://elsewhere.invalid/"}));
    site_.SetPage("/a", Page("A"));
    WebSpider spider(QuickSettings());
    GoTo(spider, site_.domain());
    spider.RequireUrlPattern(QStringLiteral("*/a*"));
    ASSERT_FALSE(spider.CrawlNextPage().isEmpty());
    const SpiderList lists[] = {SpiderList::Queued, SpiderList::Failed, SpiderList::Outbound};
    std::vector<uint64_t> before;
    // The numbers are copied before SetDomain so that the old epochs can still be compared after
    // it.
    for (SpiderList list : lists) before.push_back(spider.Revision(list)->epoch);

    // Calls SetDomain itself and not GoTo, to see the bare state: no queued start page and 0 avoid
    // patterns, where GoTo leaves 1 and 2.
    spider.SetDomain(QString::fromStdString(site_.domain()));
    EXPECT_EQ(spider.QueuedCount(), 0);
    EXPECT_EQ(spider.CrawledCount(), 0);
    EXPECT_EQ(spider.OutboundCount(), 0);
    EXPECT_EQ(spider.AvoidPatternCount(), 0);
    EXPECT_EQ(spider.PageUrl(), QString());
    EXPECT_EQ(spider.PageTitle(), QString());
    EXPECT_FALSE(spider.StoppedAtUrlLimit());
    // Each new epoch is compared with the old ones of all three lists, so an epoch may not pass
    // from one list to another either.
    for (SpiderList list : lists)
        for (uint64_t old : before) EXPECT_NE(spider.Revision(list)->epoch, old);

    // The old crawl's must-match pattern is gone: /missing is queued and fails now.
    spider.QueueUrl(QString::fromStdString(site_.origin() + "/"));
    CrawlAll(spider, site_);
    EXPECT_EQ(Failed(spider, site_), std::vector<std::string>{"/missing 404 <- /"});
}

}  // namespace
}  // namespace tarnwick::testing
