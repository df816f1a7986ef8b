/*
 * Checks single page steps, started with cmdCrawlOne, against the scripted engine: what a step
 * shows, the order of its engine calls and repaints, and what stays on the window when an engine
 * call fails. The fixture scripts a small site; each test first presses cmdInit, directly or
 * through StartCrawl, and then steps or runs the whole crawl with cmdWholeWeb. Failures are
 * injected by naming an engine member in failingMember, narrowed to one page by failingPage where
 * later pages must succeed.
 */
#include "crawl/crawl_one_page.h"

#include "crawl_fixture.h"

namespace tarnwick::testing {
namespace {

// A page whose step failed has no line in any of the five page-record lists.
void ExpectNotRecorded(const MainScreen& screen, const QString& url) {
    for (int32_t i = 0; i < screen.lstSpidered.count(); ++i)
        EXPECT_NE(screen.lstSpidered.line(i), url);
    // The other four lists gain their lines together with lstSpidered, so equal counts, with the
    // url absent from lstSpidered, mean that no stray line for the page was left in them.
    for (const ListBox* list :
         {&screen.lstPageTitle, &screen.lstPageData, &screen.lstDescribe, &screen.lstMapXml})
        EXPECT_EQ(list->count(), screen.lstSpidered.count()) << list->name().toStdString();
}

// The site of the page-step tests: the home page links to /a and to /missing (which cannot be
// read) and out to three other sites; /a links to /b.
class CrawlOnePageTest : public CrawlTest {
protected:
    // Crawled to the end, the site takes four steps: the home page, /a, /missing, /b. The outbound
    // list holds 3 lines after the home page and 4 after /a. /missing is linked but gets no entry
    // in spider.pages, and that is what makes its read fail.
    CrawlOnePageTest() {
        FakePage& home = spider.pages[SiteUrl()];
        home.html = PageHtml(QStringLiteral("Home"));
        home.title = QStringLiteral("Home");
        home.keywords = QStringLiteral("home, start");
        home.links = {SiteUrl(QStringLiteral("a")), SiteUrl(QStringLiteral("missing"))};
        home.outbound = {QStringLiteral("http://one.org/"), QStringLiteral("http://two.org/"),
                         QStringLiteral("http://three.org/")};
        FakePage& a = spider.pages[SiteUrl(QStringLiteral("a"))];
        a.html = PageHtml(QStringLiteral("A"));
        a.title = QStringLiteral("A");
        a.keywords = QStringLiteral("a");
        a.links = {SiteUrl(QStringLiteral("b"))};
        a.outbound = {QStringLiteral("http://four.org/")};
        // /b links nowhere, so the queue is empty once it has been read.
        FakePage& b = spider.pages[SiteUrl(QStringLiteral("b"))];
        b.html = PageHtml(QStringLiteral("B"));
        b.title = QStringLiteral("B");
    }
};

TEST_F(CrawlOnePageTest, ShowsThePageAndMirrorsTheEnginesLists) {
    StartCrawl();

    screen.cmdCrawlOne.click();

    EXPECT_EQ(screen.txtHTML.text(), PageHtml(QStringLiteral("Home")));
    EXPECT_EQ(screen.txtURL.text(), SiteUrl());
    EXPECT_EQ(screen.txtKeywords.text(), QStringLiteral("home, start"));
    EXPECT_EQ(screen.txtTitle.text(), QStringLiteral("Home"));
    // The home page has left the queue, and its two links stand there in the order the page gives
    // them.
    EXPECT_EQ(screen.lstUnspidered.count(), 2);
    EXPECT_EQ(screen.lstUnspidered.line(0), SiteUrl(QStringLiteral("a")));
    EXPECT_EQ(screen.lstUnspidered.line(1), SiteUrl(QStringLiteral("missing")));
    EXPECT_EQ(screen.txtDoCount.text(), QStringLiteral("2"));
    EXPECT_EQ(screen.lstOutbound.count(), 3);
    EXPECT_EQ(screen.lstOutbound.line(2), QStringLiteral("http://three.org/"));
    EXPECT_EQ(screen.lstFail.count(), 0);
    EXPECT_EQ(screen.txtFailCount.text(), QStringLiteral("0"));
    EXPECT_TRUE(screen.chkReady.checked());
    EXPECT_FALSE(screen.chkReading.checked());

    // The page step's own calls come first, in their order; the stages follow.
    const QStringList expected = {
        QStringLiteral("CrawlNextPage"),  QStringLiteral("PageUrl"),
        QStringLiteral("PageKeywords"),   QStringLiteral("PageTitle"),
        QStringLiteral("FailedCount"),    QStringLiteral("OutboundCount"),
        QStringLiteral("OutboundUrl(0)"), QStringLiteral("OutboundUrl(1)"),
        QStringLiteral("OutboundUrl(2)"), QStringLiteral("QueuedCount"),
        QStringLiteral("QueuedUrl(0)"),   QStringLiteral("QueuedUrl(1)"),
    };
    // Each list is read as a count followed by one call per index: 3 outbound links give
    // OutboundUrl(0) to OutboundUrl(2), while a failed count of 0 gives no further call. The
    // comparison covers only this prefix, so changes to the later stages do not break it.
    EXPECT_EQ(spider.calls.mid(0, expected.size()), expected);

    // This click reads /a, which turns the queue from /a, /missing into /missing, /b. The next one
    // takes /missing, moving it to the failed list and leaving /b as the first queued line.
    screen.cmdCrawlOne.click();
    screen.cmdCrawlOne.click();  // /missing
    EXPECT_EQ(screen.lstFail.count(), 1);
    EXPECT_EQ(screen.lstFail.line(0), SiteUrl(QStringLiteral("missing")));
    EXPECT_EQ(screen.txtFailCount.text(), QStringLiteral("1"));
    EXPECT_EQ(screen.lstUnspidered.line(0), SiteUrl(QStringLiteral("b")));
}

TEST_F(CrawlOnePageTest, RepaintsWhatItChangesAsItGoesAndAlwaysEndsNotReading) {
    StartCrawl();
    // Created after StartCrawl, so the repaints of GoTo are not in the log.
    RepaintLog log(screen);

    screen.cmdCrawlOne.click();

    const QStringList opening = {
        QStringLiteral("chkReading:1"), QStringLiteral("txtHTML"),
        QStringLiteral("txtURL"),       QStringLiteral("txtKeywords"),
        QStringLiteral("txtTitle"),     QStringLiteral("lstFail"),
        QStringLiteral("txtFailCount"), QStringLiteral("lstOutbound"),
        QStringLiteral("txtOutCount"),  QStringLiteral("lstUnspidered"),
        QStringLiteral("chkReady:1"),
    };
    EXPECT_EQ(log.names.mid(0, opening.size()), opening);
    // Only the start and the end of the log are pinned. The check box must be the very last
    // repaint, since it tells the user that the step is over.
    EXPECT_EQ(log.names.mid(log.names.size() - 2),
              (QStringList{QStringLiteral("lstProblem"), QStringLiteral("chkReading:0")}));
}

TEST_F(CrawlOnePageTest, TheOutboundCountIsTheEnginesAtGoToThenTheLinesPlusTheReferences) {
    screen.lstReference.append(QStringLiteral("*partner*"));
    screen.lstReference.append(QStringLiteral("*friend*"));

    screen.cmdInit.click();
    // No page has been read yet, so the engine counts 0 outbound links; the two reference lines
    // are not added at this point.
    EXPECT_EQ(screen.txtOutCount.text(), QStringLiteral("0"));

    screen.cmdCrawlOne.click();
    // The home page's 3 outbound lines plus the 2 reference lines make 5.
    EXPECT_EQ(screen.txtOutCount.text(), QStringLiteral("5"));
}

TEST_F(CrawlOnePageTest, AFailureEndsTheStepAtOnceAndKeepsWhatWasShown) {
    StartCrawl();
    screen.txtKeywords.setText(QStringLiteral("old keywords"));
    screen.txtTitle.setText(QStringLiteral("old title"));
    // PageKeywords is the step's third engine call, after CrawlNextPage and PageUrl. The page text
    // and address are therefore already new when it fails, while keywords and title still hold the
    // old values set above.
    spider.failingMember = QStringLiteral("PageKeywords");
    RepaintLog log(screen);

    screen.cmdCrawlOne.click();

    EXPECT_EQ(screen.txtHTML.text(), PageHtml(QStringLiteral("Home")));
    EXPECT_EQ(screen.txtURL.text(), SiteUrl());
    EXPECT_EQ(screen.txtKeywords.text(), QStringLiteral("old keywords"));
    EXPECT_EQ(screen.txtTitle.text(), QStringLiteral("old title"));
    EXPECT_EQ(screen.lstUnspidered.count(), 1);  // as GoTo showed it
    EXPECT_EQ(screen.lstOutbound.count(), 0);
    EXPECT_EQ(spider.calls.last(), QStringLiteral("PageKeywords"));
    // txtHTML and txtURL were changed but have no entry here, because their repaints come only
    // after the title has been read. The closing repaints still happen, so the window does not
    // stay in the reading state.
    EXPECT_EQ(log.names, (QStringList{QStringLiteral("chkReading:1"), QStringLiteral("lstProblem"),
                                      QStringLiteral("chkReading:0")}));
    EXPECT_TRUE(problems.isEmpty());
}

TEST_F(CrawlOnePageTest, ARefillThatFailsHalfwayLeavesItsListAsItWas) {
    StartCrawl();
    screen.cmdCrawlOne.click();
    // The filter picks the single picture line of this list, which holds its lines and its
    // selection.
    const QStringList outboundBefore = WindowState(screen).filter(QStringLiteral("lstOutbound="));
    // On /a the engine has 4 outbound links to give, the home page's 3 and one new one. As reading
    // them fails, the list must keep the 3 old lines rather than be cleared or partly filled, and
    // the count must still agree with it.
    spider.failingMember = QStringLiteral("OutboundUrl");
    spider.failingPage = SiteUrl(QStringLiteral("a"));

    screen.cmdCrawlOne.click();

    EXPECT_EQ(WindowState(screen).filter(QStringLiteral("lstOutbound=")), outboundBefore);
    EXPECT_EQ(screen.txtOutCount.text(), QStringLiteral("3"));
    EXPECT_EQ(screen.txtURL.text(), SiteUrl(QStringLiteral("a")));
}

// Whatever fails in one page's step, "Crawl all" goes on with the next page, and the next
// step mirrors the engine again.
TEST_F(CrawlOnePageTest, CrawlAllGoesOnAfterAFailingStep) {
    // Each of these members breaks the home page's step at a different point, from the address at
    // its start to the refill of the queue near its end.
    const QString members[] = {QStringLiteral("PageUrl"), QStringLiteral("PageTitle"),
                               QStringLiteral("FailedCount"), QStringLiteral("OutboundUrl"),
                               QStringLiteral("QueuedUrl")};
    for (const QString& member : members) {
        SCOPED_TRACE(member.toStdString());
        // The failure is set only after this, so GoTo itself is not hit. Starting again on each
        // round also gives every member a fresh crawl on the same window.
        StartCrawl();
        spider.failingMember = member;
        spider.failingPage = SiteUrl();

        screen.cmdWholeWeb.click();

        EXPECT_EQ(spider.CallsOf(QStringLiteral("CrawlNextPage")).size(), 4);
        EXPECT_EQ(screen.txtURL.text(), SiteUrl(QStringLiteral("b")));
        // The home page's 3 links are here even when its own step failed before showing them: each
        // refill takes the engine's whole list, so a later step makes up for an earlier one.
        EXPECT_EQ(screen.lstOutbound.count(), 4);
        EXPECT_EQ(screen.lstFail.count(), 1);
        EXPECT_EQ(screen.lstUnspidered.count(), 0);
        EXPECT_FALSE(screen.chkReady.checked());
        EXPECT_FALSE(screen.chkReading.checked());
        EXPECT_TRUE(problems.isEmpty());
        ExpectNotRecorded(screen, SiteUrl());
        // Without these resets the next round's StartCrawl would run with the failure still armed.
        spider.failingMember.reset();
        spider.failingPage.reset();
    }
}

// A page text without "<body" cannot be split, so that page gets no record; the crawl goes on.
TEST_F(CrawlOnePageTest, APageWithoutABodyIsShownButNotRecorded) {
    FakePage& a = spider.pages[SiteUrl(QStringLiteral("a"))];
    a.html = QStringLiteral("<html><head><title>A</title></head></html>");
    StartCrawl();

    screen.cmdCrawlOne.click();
    screen.cmdCrawlOne.click();  // /a
    EXPECT_EQ(screen.txtHTML.text(), a.html);
    EXPECT_EQ(screen.txtURL.text(), SiteUrl(QStringLiteral("a")));
    // The fourth link comes from /a itself: the lists are mirrored before the page text is split,
    // so a page that cannot be split still updates them.
    EXPECT_EQ(screen.lstOutbound.count(), 4);
    EXPECT_FALSE(screen.chkReading.checked());

    screen.cmdWholeWeb.click();
    // Two calls came from the single steps above; the whole crawl adds the remaining two, /missing
    // and /b.
    EXPECT_EQ(spider.CallsOf(QStringLiteral("CrawlNextPage")).size(), 4);
    ExpectNotRecorded(screen, SiteUrl(QStringLiteral("a")));
}

}  // namespace
}  // namespace tarnwick::testing
