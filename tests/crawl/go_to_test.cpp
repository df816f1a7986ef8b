/*
 * Checks what starting a crawl does, by running GoTo or ReCrawl, through a button or directly,
 * against a scripted spider. The tests compare the recorded engine calls, the state of the
 * window's controls and the messages gathered in problems. Several crawl a few pages first, so
 * that there is an older crawl whose lists can be seen to be cleared or kept. The spider is
 * steered by its fields: failingMember makes one call fail, and engineTextLooks makes the start
 * wait. Its record of calls grows until a test clears it.
 */
#include "crawl/go_to.h"

#include "crawl/re_crawl.h"
#include "crawl_fixture.h"

namespace tarnwick::testing {
namespace {

using GoToTest = CrawlTest;

// The whole record is compared, so an added, missing or reordered engine call fails the test.
// Lines of lstIgnore and lstReference both end up as AvoidOutboundPattern, the ignore lines first.
TEST_F(GoToTest, HandsTheScopeToTheEngineInOrder) {
    screen.chkQuery.setChecked(true);
    screen.txtCache.setText(QStringLiteral("/tmp/cache"));
    screen.lstIgnore.append(QStringLiteral("*ads*"));
    screen.lstIgnore.append(QStringLiteral("*track*"));
    screen.lstReference.append(QStringLiteral("*partner*"));
    // This text becomes RequireUrlPattern, which is expected only after the outbound and failed
    // counts are read but before the queue is read.
    screen.txtMustMatch.setText(QStringLiteral("*/p*"));

    screen.cmdInit.click();

    // The start URL is the only queue entry, so the refill reads QueuedUrl(0) and no further
    // index.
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

// The rule is a length above three, with no trimming: the drive root in the second case has three
// characters and gives 0, one more letter makes four and gives 1. Four blanks therefore also
// switch saving on.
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
        // Without this, the second case would find the SaveToCache calls of two clicks and fail
        // the comparison with a single entry.
        spider.calls.clear();
        screen.txtCache.setText(c.folder);
        screen.cmdInit.click();
        EXPECT_EQ(spider.CallsOf(QStringLiteral("SaveToCache")), QStringList{c.call});
        // A folder text that is too short to save to is still handed to the engine unchanged. For
        // an empty text the test leaves open whether CacheFolder is called.
        if (!c.folder.isEmpty()) {
            EXPECT_EQ(spider.CallsOf(QStringLiteral("CacheFolder")),
                      QStringList{QStringLiteral("CacheFolder(") + c.folder + u')'});
        }
    }
}

TEST_F(GoToTest, ClearsTheCrawlAndKeepsWhatOutlivesIt) {
    AddChainSite(spider, 3);
    spider.pages[ChainUrl(0)].outbound = {QStringLiteral("http://other.org/")};
    // Each list gets a line first, so that an empty list afterwards proves it was cleared and not
    // merely never filled.
    for (ListBox* list :
         {&screen.lstOutbound, &screen.lstSpidered, &screen.lstFound, &screen.lstFail,
          &screen.lstPageData, &screen.lstPageTitle, &screen.lstProblem, &screen.lstDescribe,
          &screen.lstMapXml, &screen.lstUnspidered})
        list->append(QStringLiteral("old line"));
    screen.lstIgnore.append(QStringLiteral("*ads*"));
    screen.lstReference.append(QStringLiteral("*partner*"));
    screen.txtStringCnt.setText(QStringLiteral("7"));
    screen.txtKeyErrorCnt.setText(QStringLiteral("3"));
    screen.txtURL.setText(QStringLiteral("old url"));
    screen.txtTitle.setText(QStringLiteral("old title"));
    screen.txtKeywords.setText(QStringLiteral("old keywords"));
    screen.txtListIndex.setText(QStringLiteral("12"));
    // The split position 8 is the length of "old head", so the head is the first eight characters
    // and the body is the rest.
    screen.PageParts = {QStringLiteral("old headold body"), 8};
    screen.HaltCrawl = true;
    spider.engineText = QStringLiteral("Engine ready");

    screen.cmdInit.click();

    for (const ListBox* list : {&screen.lstOutbound, &screen.lstSpidered, &screen.lstFound,
                                &screen.lstFail, &screen.lstPageData, &screen.lstPageTitle,
                                &screen.lstProblem, &screen.lstDescribe, &screen.lstMapXml})
        EXPECT_EQ(list->count(), 0) << list->name().toStdString();
    // The queue list was seeded too, but it is refilled after being cleared: the stale line is
    // gone and the start URL is its one line, which is also why txtDoCount shows 1.
    EXPECT_EQ(screen.lstUnspidered.count(), 1);
    EXPECT_EQ(screen.lstUnspidered.line(0), SiteUrl());
    EXPECT_EQ(screen.txtDoCount.text(), QStringLiteral("1"));
    EXPECT_TRUE(screen.chkReady.checked());
    EXPECT_EQ(screen.txtDidCount.text(), QStringLiteral("0"));
    EXPECT_EQ(screen.txtOutCount.text(), QStringLiteral("0"));
    EXPECT_EQ(screen.txtFailCount.text(), QStringLiteral("0"));
    EXPECT_EQ(screen.txtAvoidCnt.text(), QStringLiteral("2"));
    EXPECT_EQ(screen.txtListIndex.text(), QStringLiteral("0"));
    EXPECT_EQ(screen.txtHTML.text(), QStringLiteral("Engine ready"));
    EXPECT_FALSE(screen.HaltCrawl);

    // From here on come the values a start must not touch: the user's pattern lists, two running
    // counts and the details of the last page shown.
    EXPECT_EQ(screen.lstIgnore.line(0), QStringLiteral("*ads*"));
    EXPECT_EQ(screen.lstReference.line(0), QStringLiteral("*partner*"));
    EXPECT_EQ(screen.txtStringCnt.text(), QStringLiteral("7"));
    EXPECT_EQ(screen.txtKeyErrorCnt.text(), QStringLiteral("3"));
    EXPECT_EQ(screen.txtURL.text(), QStringLiteral("old url"));
    EXPECT_EQ(screen.txtTitle.text(), QStringLiteral("old title"));
    EXPECT_EQ(screen.txtKeywords.text(), QStringLiteral("old keywords"));
    EXPECT_EQ(screen.PageHead(), QStringLiteral("old head"));
    EXPECT_EQ(screen.PageBody(), QStringLiteral("old body"));
}

// The comparison is exact, so the order counts: chkReady is painted last, after the queue list.
// txtDoCount and txtFailCount are not among the repaints, although a start sets both.
TEST_F(GoToTest, RepaintsTheCountsAndTheQueue) {
    RepaintLog log(screen);
    screen.cmdInit.click();
    EXPECT_EQ(log.names,
              (QStringList{QStringLiteral("txtAvoidCnt"), QStringLiteral("txtDidCount"),
                           QStringLiteral("txtOutCount"), QStringLiteral("lstUnspidered"),
                           QStringLiteral("chkReady:1")}));
}

// The start URL contains "example", so the refill raises the flag. A start also resets HaltCrawl,
// and that reset has to come before the refill, or the halt found here would be lost.
TEST_F(GoToTest, AHaltTextMatchingTheStartUrlIsRaisedByTheQueueRefill) {
    screen.txtSearchLink.setText(QStringLiteral("example"));
    screen.cmdInit.click();
    EXPECT_TRUE(screen.HaltCrawl);
}

// Whichever engine call fails, the window goes on showing the crawl it showed, and the user
// reads which start failed and why.
TEST_F(GoToTest, AFailingEngineLeavesTheWindowAsItWas) {
    // These are the distinct calls of the ordered list in the first test, so an engine call added
    // to GoTo belongs in both places.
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
    spider.pages[ChainUrl(1)].outbound = {QStringLiteral("http://other.org/")};
    // A link to an address that has no scripted page gives the crawl a failure, which the lstFail
    // assertion below depends on.
    spider.pages[ChainUrl(1)].links.append(SiteUrl(QStringLiteral("missing")));
    // The ignore line and the must-match text make GoTo reach AvoidOutboundPattern and
    // RequireUrlPattern; a call that is not made cannot fail.
    screen.lstIgnore.append(QStringLiteral("*ads*"));
    screen.txtMustMatch.setText(QStringLiteral("*example*"));
    screen.cmdInit.click();
    for (int page = 0; page < 4; ++page) screen.cmdCrawlOne.click();
    spider.engineTextLooks = 2;  // Reading shows, and is unchecked again when the engine fails
    // The new address differs from the crawl on show, so a window that had partly moved to the new
    // crawl would differ, and the message can be checked for naming the start that failed. The
    // snapshot is taken after this edit so that the edit itself does not count as a change.
    screen.txtStartUrl.setText(QStringLiteral("www.example.org"));
    const QStringList before = WindowState(screen);
    // These guards make sure there is old content to lose; with empty lists the comparison would
    // prove little.
    ASSERT_GT(screen.lstOutbound.count(), 0);
    ASSERT_GT(screen.lstFail.count(), 0);

    for (const QString& member : members) {
        SCOPED_TRACE(member.toStdString());
        problems.clear();
        spider.failingMember = member;

        EXPECT_EQ(GoTo(screen), EngineOutcome::Failed);

        // The window is not restored between rounds, so each failed start has to leave it intact
        // for the next one as well.
        EXPECT_EQ(WindowState(screen), before);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems[0].contains(QStringLiteral("www.example.org")));
        EXPECT_TRUE(problems[0].contains(member + QStringLiteral(" failed")));
    }
}

// The front end as GoTo's wait sees it: it notes what each repaint of chkReading showed, and
// says the user asked to stop from repaint `stopAt` on (0: never).
class UserAtReading : public ControlView {
public:
    UserAtReading(MainScreen& screen, int stopAt) : screen_(screen) {
        screen_.chkReading.setRepaintListener(this);
        // The hook captures this object, and its answer depends on how many repaints were noted:
        // with stopAt 2 it says no after one repaint and yes from the second on.
        screen_.crawlHooks.stopRequested = [this, stopAt] {
            return stopAt > 0 && shown.size() >= stopAt;
        };
    }
    // Both the listener and the hook point at this object, so they must go before it does. The
    // reset empties all of crawlHooks, including a hook that someone else had set.
    ~UserAtReading() override {
        screen_.chkReading.setRepaintListener(nullptr);
        screen_.crawlHooks = {};
    }
    // A copy would not be the registered listener, yet its destructor would detach the original.
    UserAtReading(const UserAtReading&) = delete;
    UserAtReading& operator=(const UserAtReading&) = delete;

    void stateChanged() override {}
    // Noting the value at each repaint gives a timeline of what the user saw, which the final
    // state alone could not show.
    void repaintNow() override { shown.append(screen_.chkReading.value()); }

    QList<int> shown;

private:
    MainScreen& screen_;
};

// Each look that finds the engine still waiting paints Reading as 1, and one last repaint shows 0:
// three looks give 1, 1, 1, 0. Without a wait there is no repaint at all.
TEST_F(GoToTest, ReadingShowsWhileTheEngineWaitsForRobotsTxtAndNotOtherwise) {
    const struct {
        int looks;
        QList<int> shown;
    } cases[] = {
        {0, {}},
        {1, {1, 0}},
        {3, {1, 1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.looks);
        spider.engineTextLooks = c.looks;
        // Made anew for each case, so its list starts empty and its destructor detaches it before
        // the next one registers.
        const UserAtReading user(screen, 0);

        EXPECT_EQ(GoTo(screen), EngineOutcome::Done);

        EXPECT_EQ(user.shown, c.shown);
        EXPECT_TRUE(screen.chkReady.checked());
        EXPECT_EQ(screen.txtHTML.text(), QStringLiteral("Ready"));
    }
}

// The engine already holds the new crawl when it waits, so the old crawl's lists are cleared
// as for any GoTo; with its start URL dropped, nothing is queued and Ready stays unchecked.
TEST_F(GoToTest, AStopDuringTheWaitForRobotsTxtLeavesTheCrawlNotStarted) {
    AddChainSite(spider, 3);
    spider.pages[ChainUrl(0)].outbound = {QStringLiteral("http://other.org/")};
    StartCrawl();
    screen.cmdCrawlOne.click();
    ASSERT_TRUE(screen.chkReady.checked());
    ASSERT_EQ(screen.lstSpidered.count(), 1);
    // Five looks outlast the stop at the second repaint, so it is the stop that ends the wait and
    // not the engine becoming ready.
    spider.engineTextLooks = 5;
    // The page crawled above is already on record and would otherwise spoil the check that no page
    // is fetched.
    spider.calls.clear();
    const UserAtReading user(screen, 2);

    EXPECT_EQ(ReCrawl(screen), EngineOutcome::Stopped);

    EXPECT_EQ(user.shown, (QList<int>{1, 1, 0}));
    EXPECT_TRUE(spider.CallsOf(QStringLiteral("CrawlNextPage")).isEmpty());
    EXPECT_TRUE(spider.queue.isEmpty());
    for (const ListBox* list : {&screen.lstOutbound, &screen.lstSpidered, &screen.lstUnspidered,
                                &screen.lstPageTitle, &screen.lstMapXml})
        EXPECT_EQ(list->count(), 0) << list->name().toStdString();
    EXPECT_EQ(screen.txtDidCount.text(), QStringLiteral("0"));
    EXPECT_EQ(screen.txtDoCount.text(), QStringLiteral("0"));
    EXPECT_FALSE(screen.chkReady.checked());
    EXPECT_FALSE(screen.chkReading.checked());
    // The same sentence has to reach both the reported problems and txtHTML.
    const QString told = QStringLiteral(
        "The crawl was not started: Escape was pressed while robots.txt of "
        "http://www.example.com/ was awaited.");
    EXPECT_EQ(problems, QStringList{told});
    EXPECT_EQ(screen.txtHTML.text(), told);

    // The next GoTo starts it.
    spider.engineTextLooks = 0;
    EXPECT_EQ(GoTo(screen), EngineOutcome::Done);
    EXPECT_TRUE(screen.chkReady.checked());
}

TEST_F(GoToTest, ReCrawlDoesNotCrawlACrawlThatDidNotStart) {
    AddChainSite(spider, 2);
    // A failed start leaves the window as it was, so Ready is still checked afterwards. ReCrawl
    // must therefore go by the outcome of GoTo and not by this box.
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
    // The record is not cleared after the click above, so its one page is counted along with the
    // three of the new crawl.
    EXPECT_EQ(spider.CallsOf(QStringLiteral("CrawlNextPage")).size(), 1 + 3);
    EXPECT_EQ(screen.txtURL.text(), ChainUrl(2));
    EXPECT_FALSE(screen.chkReady.checked());
}

}  // namespace
}  // namespace tarnwick::testing
