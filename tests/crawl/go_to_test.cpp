/*
 * Checks how a crawl is started and started again. A click on cmdInit, or a direct call of GoTo,
 * turns the texts, boxes and pattern lists on the screen into engine calls, and then the window
 * takes over the engine's counts, queue and text. The tests set up the screen and the scripted
 * spider, trigger the start, and compare the spider's call log or the window with exact values.
 * Where an engine member is made to fail, the window must keep what it showed and exactly one
 * problem must be reported. ReCrawl builds on the same start and goes on to crawl only if that
 * start succeeded.
 */
#include "crawl/go_to.h"

#include "crawl/re_crawl.h"
#include "crawl_fixture.h"

namespace tarnwick::testing {
namespace {

using GoToTest = CrawlTest;

// The call log is compared as one whole list, so a missing, extra or moved engine call fails the
// test. The two AvoidUrlPattern entries come from the start itself, since nothing here sets them.
// Both pattern lists go out through AvoidOutboundPattern, lstIgnore before lstReference, each in
// list order.
TEST_F(GoToTest, HandsTheScopeToTheEngineInOrder) {
    screen.chkQuery.setChecked(true);
    screen.txtCache.setText(QStringLiteral("/tmp/cache"));
    screen.lstIgnore.append(QStringLiteral("*ads*"));
    screen.lstIgnore.append(QStringLiteral("*track*"));
    screen.lstReference.append(QStringLiteral("*partner*"));
    screen.txtMustMatch.setText(QStringLiteral("*/p*"));

    screen.cmdInit.click();

    EXPECT_EQ(spider.calls, (QStringList{
                                QStringLiteral("SetDomain(www.example.com)"),
                                QStringLiteral("QueueUrl(http://www.example.com/)"),
                                QStringLiteral("AvoidUrlPattern(*.ac*)"),
                                QStringLiteral("AvoidUrlPattern(*.zip)"),
                                QStringLiteral("DropQueries(1)"),
                                QStringLiteral("CacheFolder(/tmp/cache)"),
                                QStringLiteral("SaveToCache(1)"),
                                QStringLiteral("FromCache(0)"),
                                QStringLiteral("AvoidOutboundPattern(*ads*)"),
                                QStringLiteral("AvoidOutboundPattern(*track*)"),
                                QStringLiteral("AvoidOutboundPattern(*partner*)"),
                                QStringLiteral("OutboundCount"),
                                QStringLiteral("FailedCount"),
                                QStringLiteral("RequireUrlPattern(*/p*)"),
                                QStringLiteral("AvoidPatternCount"),
                                QStringLiteral("QueuedCount"),
                                QStringLiteral("QueuedUrl(0)"),
                                QStringLiteral("EngineText"),
                            }));
    EXPECT_TRUE(problems.isEmpty());
}

// The escaped backslash counts once, so the second row is three characters long and does not save,
// while the third row has four and does.
TEST_F(GoToTest, SavesToTheCacheOnlyForAFolderTextOfMoreThanThreeCharacters) {
    const struct {
        QString folder;
        QString call;
    } cases[] = {
        {QString(), QStringLiteral("SaveToCache(0)")},
        {QStringLiteral("c:\\"), QStringLiteral("SaveToCache(0)")},
        {QStringLiteral("c:\\c"), QStringLiteral("SaveToCache(1)")},
        {QStringLiteral("   "), QStringLiteral("SaveToCache(0)")},
        {QStringLiteral("    "), QStringLiteral("SaveToCache(1)")},  // blanks count too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        // All rows share one spider. Without this the log would still hold the calls of earlier
        // rows, and the one-element comparisons below would fail.
        spider.calls.clear();
        screen.txtCache.setText(c.folder);
        screen.cmdInit.click();
        EXPECT_EQ(spider.CallsOf(QStringLiteral("SaveToCache")), QStringList{c.call});
        // A folder text too short for saving is still handed over: the three-character row expects
        // its CacheFolder call beside SaveToCache(0). For the empty text only SaveToCache is
        // checked.
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(spider.CallsOf(QStringLiteral("CacheFolder")),
                      QStringList{QStringLiteral("CacheFolder(") + c.folder + u')'});
        }
    }
}

TEST_F(GoToTest, ClearsTheCrawlAndKeepsWhatOutlivesIt) {
    // Starting crawls nothing: the site has three pages and an outbound link, yet below only the
    // start URL is queued and the did and out counts are 0.
    AddChainSite(spider, 3);
    spider.pages[ChainUrl(0)].outbound = {QStringLiteral("http://other.org/")};
    for (ListBox* list :
         {&screen.lstOutbound, &screen.lstSpidered, &screen.lstFound, &screen.lstFail,
          &screen.lstPageData, &screen.lstPageTitle, &screen.lstProblem, &screen.lstDescribe,
          &screen.lstMapXml, &screen.lstUnspidered})
        list->append(QStringLiteral("old line"));
    // The two pattern lists are input to the start, not results of a crawl, so they must survive
    // it, unlike the lists filled above.
    screen.lstIgnore.append(QStringLiteral("*ads*"));
    screen.lstReference.append(QStringLiteral("*partner*"));
    screen.txtStringCnt.setText(QStringLiteral("7"));
    screen.txtKeyErrorCnt.setText(QStringLiteral("3"));
    screen.txtURL.setText(QStringLiteral("old url"));
    screen.txtTitle.setText(QStringLiteral("old title"));
    screen.txtKeywords.setText(QStringLiteral("old keywords"));
    screen.txtListIndex.setText(QStringLiteral("12"));
    screen.PageHead = QStringLiteral("old head");
    screen.PageBody = QStringLiteral("old body");
    // Raised beforehand, so that the false expected below can only come from the start.
    screen.HaltCrawl = true;
    spider.engineText = QStringLiteral("Engine ready");

    screen.cmdInit.click();

    // lstUnspidered is checked apart from these lists because it is refilled from the engine's
    // queue: its old line must give way to the start URL, leaving one line instead of none.
    for (const ListBox* list : {&screen.lstOutbound, &screen.lstSpidered, &screen.lstFound,
                                &screen.lstFail, &screen.lstPageData, &screen.lstPageTitle,
                                &screen.lstProblem, &screen.lstDescribe, &screen.lstMapXml})
        EXPECT_EQ(list->count(), 0) << list->name().toStdString();
    EXPECT_EQ(screen.lstUnspidered.count(), 1);
    EXPECT_EQ(screen.lstUnspidered.line(0), SiteUrl());
    EXPECT_EQ(screen.txtDoCount.text(), QStringLiteral("1"));
    EXPECT_TRUE(screen.chkReady.checked());
    EXPECT_EQ(screen.txtDidCount.text(), QStringLiteral("0"));
    EXPECT_EQ(screen.txtOutCount.text(), QStringLiteral("0"));
    EXPECT_EQ(screen.txtFailCount.text(), QStringLiteral("0"));
    // The 2 stands for the start's own patterns, *.ac* and *.zip. The *ads* in lstIgnore goes to
    // the engine as an outbound pattern and does not add to this count.
    EXPECT_EQ(screen.txtAvoidCnt.text(), QStringLiteral("2"));
    EXPECT_EQ(screen.txtListIndex.text(), QStringLiteral("0"));
    EXPECT_EQ(screen.txtHTML.text(), QStringLiteral("Engine ready"));
    EXPECT_FALSE(screen.HaltCrawl);

    EXPECT_EQ(screen.lstIgnore.line(0), QStringLiteral("*ads*"));
    EXPECT_EQ(screen.lstReference.line(0), QStringLiteral("*partner*"));
    EXPECT_EQ(screen.txtStringCnt.text(), QStringLiteral("7"));
    EXPECT_EQ(screen.txtKeyErrorCnt.text(), QStringLiteral("3"));
    EXPECT_EQ(screen.txtURL.text(), QStringLiteral("old url"));
    EXPECT_EQ(screen.txtTitle.text(), QStringLiteral("old title"));
    EXPECT_EQ(screen.txtKeywords.text(), QStringLiteral("old keywords"));
    EXPECT_EQ(screen.PageHead, QStringLiteral("old head"));
    EXPECT_EQ(screen.PageBody, QStringLiteral("old body"));
}

TEST_F(GoToTest, RepaintsTheCountsAndTheQueue) {
    // The log has to exist before the click to catch its repaints. Order matters in the
    // comparison, and the entry for chkReady also carries its new state, 1 for ticked.
    RepaintLog log(screen);
    screen.cmdInit.click();
    EXPECT_EQ(log.names,
              (QStringList{QStringLiteral("txtAvoidCnt"), QStringLiteral("txtDidCount"),
                           QStringLiteral("txtOutCount"), QStringLiteral("lstUnspidered"),
                           QStringLiteral("chkReady:1")}));
}

// The start has to clear HaltCrawl before it refills the queue. The refill finds "example" in the
// start URL and raises the flag, and clearing it afterwards would lose that halt.
TEST_F(GoToTest, AHaltTextMatchingTheStartUrlIsRaisedByTheQueueRefill) {
    screen.txtSearchLink.setText(QStringLiteral("example"));
    screen.cmdInit.click();
    EXPECT_TRUE(screen.HaltCrawl);
}

// Whichever engine call fails, the window goes on showing the crawl it showed, and the user
// reads which start failed and why.
TEST_F(GoToTest, AFailingEngineLeavesTheWindowAsItWas) {
    // These are the fifteen members that appear in the full call list of the first test, in order
    // of first use. A new engine call in GoTo needs an entry here for its failure to be covered.
    const QString members[] = {
        QStringLiteral("SetDomain"),         QStringLiteral("QueueUrl"),
        QStringLiteral("AvoidUrlPattern"),   QStringLiteral("DropQueries"),
        QStringLiteral("CacheFolder"),       QStringLiteral("SaveToCache"),
        QStringLiteral("FromCache"),         QStringLiteral("AvoidOutboundPattern"),
        QStringLiteral("OutboundCount"),     QStringLiteral("FailedCount"),
        QStringLiteral("RequireUrlPattern"), QStringLiteral("AvoidPatternCount"),
        QStringLiteral("QueuedCount"),       QStringLiteral("QueuedUrl"),
        QStringLiteral("EngineText"),
    };
    AddChainSite(spider, 4);
    // Page 1 gets an outbound link and a link to a page that is not set up, so that crawling fills
    // both lstOutbound and lstFail.
    spider.pages[ChainUrl(1)].outbound = {QStringLiteral("http://other.org/")};
    spider.pages[ChainUrl(1)].links.append(SiteUrl(QStringLiteral("missing")));
    // Without a pattern in one of the lists AvoidOutboundPattern would not be called, and making
    // it fail would have no effect. The must-match text below does the same for RequireUrlPattern,
    // which needs at least two characters.
    screen.lstIgnore.append(QStringLiteral("*ads*"));
    screen.txtMustMatch.setText(QStringLiteral("*example*"));
    screen.cmdInit.click();
    for (int page = 0; page < 4; ++page) screen.cmdCrawlOne.click();
    // Changed before the snapshot, so the window shows the crawl of one site while the next start
    // is for another. The message must name this new address.
    screen.txtStartUrl.setText(QStringLiteral("www.example.org"));
    const QStringList before = WindowState(screen);
    // Guards the comparison below: if these lists were empty already, a start that wrongly cleared
    // them would go unnoticed.
    ASSERT_GT(screen.lstOutbound.count(), 0);
    ASSERT_GT(screen.lstFail.count(), 0);

    for (const QString& member : members) {
        SCOPED_TRACE(member.toStdString());
        problems.clear();
        spider.failingMember = member;

        EXPECT_EQ(GoTo(screen), EngineOutcome::Failed);

        EXPECT_EQ(WindowState(screen), before);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems[0].contains(QStringLiteral("www.example.org")));
        EXPECT_TRUE(problems[0].contains(member + QStringLiteral(" failed")));
    }
}

// EngineText is the last engine call of a start, so even a failure that late must keep ReCrawl
// from crawling. A single problem shows that the failure is not reported a second time.
TEST_F(GoToTest, ReCrawlDoesNotCrawlACrawlThatDidNotStart) {
    AddChainSite(spider, 2);
    screen.chkReady.setChecked(true);
    spider.failingMember = QStringLiteral("EngineText");

    screen.cmdReCrawl.click();

    EXPECT_TRUE(spider.CallsOf(QStringLiteral("CrawlNextPage")).isEmpty());
    EXPECT_EQ(problems.size(), 1);
}

TEST_F(GoToTest, ReCrawlStartsAgainAndCrawlsTheWholeSite) {
    AddChainSite(spider, 3);
    StartCrawl();
    screen.cmdCrawlOne.click();

    EXPECT_EQ(ReCrawl(screen), EngineOutcome::Done);

    EXPECT_EQ(spider.CallsOf(QStringLiteral("SetDomain")).size(), 1);
    // The 1 is the page crawled before the restart. The 3 is the whole chain from its first page,
    // which is crawled again, so the last URL shown is that of page 2.
    EXPECT_EQ(spider.CallsOf(QStringLiteral("CrawlNextPage")).size(), 1 + 3);
    EXPECT_EQ(screen.txtURL.text(), ChainUrl(2));
    EXPECT_FALSE(screen.chkReady.checked());
}

}  // namespace
}  // namespace tarnwick::testing
