/*
 * Runs whole crawls against a fake spider through the window's own controls, and checks where they
 * stop. A test lays out a site in `spider`, calls StartCrawl, sets the limit or halt fields and
 * then clicks cmdWholeWeb or calls CrawlAll. The number of CrawlNextPage calls tells how far the
 * crawl went, and the controls tell what the user would see. The ends covered are the page limit,
 * an empty queue, a halt text that matches, a stop asked for by the hooks and an engine that
 * fails.
 */
#include "crawl/crawl_all.h"

#include "crawl/crawl_one.h"
#include "crawl/go_to.h"
#include "crawl/halt_text.h"
#include "crawl_fixture.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

using CrawlAllTest = CrawlTest;

// Counts the calls made to the engine, not the pages that succeeded: a page whose step failed is
// included.
int PagesCrawled(const FakeSpider& spider) {
    return static_cast<int>(spider.CallsOf(QStringLiteral("CrawlNextPage")).size());
}

// The results fit a check before each page that goes on while the count is not above the limit:
// 1.5 lets the counts 0 and 1 pass, so 2 pages are crawled, and -1 lets none pass. A limit that
// does not read as a number switches chkLimit off, and the crawl runs to the end of the queue.
TEST_F(CrawlAllTest, ThePageLimitLetsTheEngineCrawlOnePageMoreThanIt) {
    const struct {
        bool limitOn;
        QString limit;
        int pages;
        bool limitOnAfter;
    } cases[] = {
        {false, QStringLiteral("100"), 12, false},  // the window's defaults: no limit
        {false, QStringLiteral("2"), 12, false},
        {true, QStringLiteral("3"), 4, true},
        {true, QStringLiteral("0"), 1, true},
        {true, QStringLiteral("1.5"), 2, true},
        {true, QStringLiteral("-1"), 0, true},
        {true, QStringLiteral(" 2 "), 3, true},
        {true, QStringLiteral("1e1"), 11, true},
        {true, QStringLiteral("20"), 12, true},  // the queue runs out first
        {true, QStringLiteral("abc"), 12, false},
        {true, QString(), 12, false},
        {true, QStringLiteral("2 pages"), 12, false},
        {false, QStringLiteral("abc"), 12, false},
    };
    AddChainSite(spider, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("limit %1 \"%2\"").arg(c.limitOn).arg(c.limit).toStdString());
        // Each case needs a fresh start, as the limit counts pages from the start of the crawl and
        // not from the click.
        StartCrawl();
        screen.chkLimit.setChecked(c.limitOn);
        screen.txtPageLimit.setText(c.limit);

        EXPECT_EQ(CrawlAll(screen), EngineOutcome::Done);

        EXPECT_EQ(PagesCrawled(spider), c.pages);
        EXPECT_EQ(screen.chkLimit.checked(), c.limitOnAfter);
        // Text that was rejected stays in the box as it was typed.
        EXPECT_EQ(screen.txtPageLimit.text(), c.limit);
    }
}

TEST_F(CrawlAllTest, TheLimitCountsEveryPageCrawledSinceGoTo) {
    AddChainSite(spider, 12);
    StartCrawl();
    screen.cmdCrawlOne.click();
    screen.cmdCrawlOne.click();
    screen.chkLimit.setChecked(true);
    // Two pages are done already, and 2 is not above the limit of 2, so exactly one more is
    // crawled: page 2, as pages count from 0.
    screen.txtPageLimit.setText(QStringLiteral("2"));

    screen.cmdWholeWeb.click();

    EXPECT_EQ(PagesCrawled(spider), 3);
    EXPECT_EQ(screen.txtURL.text(), ChainUrl(2));
}

TEST_F(CrawlAllTest, NothingReachesTheEngineWhileNotReady) {
    AddChainSite(spider, 3);
    StartCrawl();
    screen.chkReady.setChecked(false);
    screen.chkLimit.setChecked(true);
    // These values are picked to leave a trace: a crawl that got going would switch chkLimit off
    // because of "abc", and a reset of HaltCrawl would show as well.
    screen.txtPageLimit.setText(QStringLiteral("abc"));
    screen.HaltCrawl = true;

    screen.cmdCrawlOne.click();
    screen.cmdWholeWeb.click();

    EXPECT_TRUE(spider.calls.isEmpty());
    EXPECT_TRUE(screen.chkLimit.checked());
    EXPECT_TRUE(screen.HaltCrawl);
}

TEST_F(CrawlAllTest, CrawlOneHeedsNeitherTheLimitNorAnEarlierHalt) {
    AddChainSite(spider, 3);
    StartCrawl();
    screen.chkLimit.setChecked(true);
    // With this limit CrawlAll would crawl no page at all.
    screen.txtPageLimit.setText(QStringLiteral("-1"));
    screen.HaltCrawl = true;

    screen.cmdCrawlOne.click();

    EXPECT_EQ(PagesCrawled(spider), 1);
    // The flag is not cleared either.
    EXPECT_TRUE(screen.HaltCrawl);
}

TEST_F(CrawlAllTest, StopsWhenTheQueueIsEmptyAndRepaintsTheCountsAfterEachPage) {
    AddChainSite(spider, 3);
    StartCrawl();
    RepaintLog log(screen);

    screen.cmdWholeWeb.click();

    EXPECT_EQ(PagesCrawled(spider), 3);
    EXPECT_FALSE(screen.chkReady.checked());
    // Each page step ends with its lstProblem and chkReading repaints; the counts follow.
    int steps = 0;
    // A page step is recognised by lstProblem followed directly by chkReading:0, and the three
    // names after that pair must be the counts. Were the log to end too soon, mid() would return a
    // shorter list and the comparison would fail.
    for (qsizetype i = 0; i + 1 < log.names.size(); ++i) {
        if (log.names[i] != QStringLiteral("lstProblem") ||
            log.names[i + 1] != QStringLiteral("chkReading:0"))
            continue;
        ++steps;
        EXPECT_EQ(log.names.mid(i + 2, 3),
                  (QStringList{QStringLiteral("txtDidCount"), QStringLiteral("txtDoCount"),
                               QStringLiteral("txtOutCount")}));
    }
    // Without this the loop would pass even if it had found no step.
    EXPECT_EQ(steps, 3);
}

// The halt text is neither trimmed nor split into words, and letter case counts. An empty one
// matches nothing, so an unused field does not halt the crawl.
TEST(HaltText, MatchesTheWholeTextAsTypedAnywhereInTheUrl) {
    const struct {
        QString haltText;
        QString url;
        bool halts;
    } cases[] = {
        {QString(), QStringLiteral("http://www.example.com/"), false},
        {QStringLiteral("shop"), QStringLiteral("http://www.example.com/shop/item"), true},
        {QStringLiteral("http"), QStringLiteral("http://www.example.com/"), true},
        {QStringLiteral("item"), QStringLiteral("http://www.example.com/shop/item"), true},
        {QStringLiteral("Shop"), QStringLiteral("http://www.example.com/shop/item"), false},
        {QStringLiteral("shop"), QStringLiteral("http://www.example.com/SHOP/item"), false},
        {QStringLiteral("shop item"), QStringLiteral("http://www.example.com/shop/item"), false},
        {QStringLiteral(" shop"), QStringLiteral("http://www.example.com/shop/item"), false},
        {QStringLiteral("shop/item/x"), QStringLiteral("http://www.example.com/shop/item"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HaltTextMatches(c.haltText, c.url), c.halts)
            << c.haltText.toStdString() << " in " << c.url.toStdString();
    }
}

// The site of the halt tests: a chain of 5 pages; page 2 also links to /special in the
// domain, and each page k links out to http://other.org/out<k>.
class CrawlAllHaltTest : public CrawlTest {
protected:
    // With /special the site has 6 pages, so a count of 6 in the tests below means that the crawl
    // was not halted.
    CrawlAllHaltTest() {
        AddChainSite(spider, 5);
        for (int page = 0; page < 5; ++page)
            spider.pages[ChainUrl(page)].outbound = {
                QStringLiteral("http://other.org/out%1").arg(page)};
        spider.pages[ChainUrl(2)].links.append(SiteUrl(QStringLiteral("special")));
        StartCrawl();
    }
};

// The page that brings the match is still crawled to its end and counted: page 2 queues /special,
// so pages 0, 1 and 2 make 3.
TEST_F(CrawlAllHaltTest, StopsAfterThePageWhoseStepMatched) {
    const struct {
        QString queueHalt;
        QString outboundHalt;
        int pages;
    } cases[] = {
        {QStringLiteral("special"), QString(), 3},  // queued by page 2
        {QStringLiteral("SPECIAL"), QString(), 6},  // letter case counts
        {QStringLiteral("special page"), QString(), 6},
        {QString(), QStringLiteral("out1"), 2},  // listed by page 1
        {QString(), QStringLiteral("OUT1"), 6},
        {QStringLiteral("p4"), QStringLiteral("out1"), 2},  // whichever comes first
        {QString(), QString(), 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.queueHalt + u'/' + c.outboundHalt).toStdString());
        StartCrawl();
        screen.txtSearchLink.setText(c.queueHalt);
        screen.txtSearchOut.setText(c.outboundHalt);

        screen.cmdWholeWeb.click();

        EXPECT_EQ(PagesCrawled(spider), c.pages);
        // HaltCrawl tells a halt from a queue that ran out.
        EXPECT_EQ(screen.HaltCrawl, c.pages < 6);
        EXPECT_FALSE(screen.chkReading.checked());
    }
}

TEST_F(CrawlAllHaltTest, TheMatchedPageIsShownAndAMatchThatStaysHaltsEveryLaterCrawlAll) {
    screen.txtSearchOut.setText(QStringLiteral("out1"));

    screen.cmdWholeWeb.click();
    EXPECT_EQ(screen.txtURL.text(), ChainUrl(1));
    // One link out from each of the pages 0 and 1.
    EXPECT_EQ(screen.lstOutbound.count(), 2);

    // "out1" is still in the list, so the crawl halts again after a single further page.
    screen.cmdWholeWeb.click();
    EXPECT_EQ(PagesCrawled(spider), 3);
    EXPECT_EQ(screen.txtURL.text(), ChainUrl(2));
}

// The runner's turn comes after each page step, a failed one too, and a stop it asks for ends
// the crawl after that page; "Crawl 1" asks neither.
TEST_F(CrawlAllHaltTest, AStopAskedForEndsTheCrawlAfterThePageInProgress) {
    // Page 1 is made to fail: it still gets its turn and counts among the 3 calls, but lstSpidered
    // ends with only 2 entries.
    spider.pages[ChainUrl(1)].html = QStringLiteral("<frameset></frameset>");
    QStringList turns;
    // A turn taken while the step was still running would carry " reading", which the expected
    // list does not have.
    screen.crawlHooks.betweenPages = [&] {
        turns.append(screen.txtURL.text() + (screen.chkReading.checked() ? u" reading"_s : u""_s));
    };
    screen.crawlHooks.stopRequested = [&] { return PagesCrawled(spider) == 3; };

    screen.cmdWholeWeb.click();

    EXPECT_EQ(turns, (QStringList{ChainUrl(0), ChainUrl(1), ChainUrl(2)}));
    EXPECT_EQ(PagesCrawled(spider), 3);
    EXPECT_EQ(screen.lstSpidered.count(), 2);
    // A stop that was asked for is not a halt by matching text, so the flag stays off.
    EXPECT_FALSE(screen.HaltCrawl);

    // The count is still 3 at this click, so stopRequested would answer true if it were asked.
    screen.cmdCrawlOne.click();
    EXPECT_EQ(PagesCrawled(spider), 4);
    EXPECT_EQ(turns.size(), 3);
}

TEST_F(CrawlAllTest, AFailingEngineBetweenPageStepsStopsWithWhatTheStepsShowed) {
    AddChainSite(spider, 5);
    StartCrawl();
    // The count fails only once page 1 is reached, so the crawl gets through page 0 and ends with
    // 2 calls.
    spider.failingMember = QStringLiteral("CrawledCount");
    spider.failingPage = ChainUrl(1);
    screen.chkLimit.setChecked(true);

    EXPECT_EQ(CrawlAll(screen), EngineOutcome::Failed);

    EXPECT_EQ(PagesCrawled(spider), 2);
    // An ASSERT, as the lines below index into the list.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("Crawl all stopped")));
    EXPECT_TRUE(problems[0].contains(QStringLiteral("CrawledCount failed")));

    // The same two pages crawled one by one show the same window.
    TestScreen reference;
    AddChainSite(reference.spider, 5);
    // The box is ticked here too, so that both windows are compared under the same settings.
    reference.screen.chkLimit.setChecked(true);
    GoTo(reference.screen);
    CrawlOne(reference.screen);
    CrawlOne(reference.screen);
    EXPECT_EQ(WindowState(screen), WindowState(reference.screen));
}

}  // namespace
}  // namespace tarnwick::testing
