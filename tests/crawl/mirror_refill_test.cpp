// A refill that reads only what changed must leave the window exactly as a refill that copies
// the engine's lists whole.

#include <gtest/gtest.h>

#include "crawl/crawl_all.h"
#include "crawl/crawl_one.h"
#include "crawl/go_to.h"
#include "crawl/scope_actions.h"
#include "crawl_fixture.h"

namespace tarnwick::testing {
namespace {

// A site whose pages fan out: each links to three further pages, some of which fail, and out
// to a few other hosts.
void AddFanSite(FakeSpider& spider, int pages) {
    for (int page = 0; page < pages; ++page) {
        FakePage& p = spider.pages[ChainUrl(page)];
        p.title = QStringLiteral("Page %1").arg(page);
        p.html = PageHtml(p.title);
        for (int next = 3 * page + 1; next <= 3 * page + 3; ++next) p.links.append(ChainUrl(next));
        p.outbound = {QStringLiteral("http://other.test/%1").arg(page % 4)};
        if (page % 5 == 4) spider.pages[ChainUrl(page)].fails = true;
    }
}

// Every step of a crawl, with a skip and halt texts in between, as the window shows it.
QStringList CrawlPictures(TestScreen& t, bool revisions) {
    t.spider.reportsRevisions = revisions;
    AddFanSite(t.spider, 40);
    QStringList pictures;
    GoTo(t.screen);
    for (int step = 0; step < 12; ++step) {
        if (step == 3) {
            t.screen.lstUnspidered.setSelectedIndex(2);
            Skip(t.screen);
        }
        if (step == 5) t.screen.txtSearchLink.setText(QStringLiteral("p2"));
        if (step == 8) t.screen.txtSearchLink.setText(QStringLiteral("p99"));
        if (step == 9) t.screen.txtSearchOut.setText(QStringLiteral("other.test/3"));
        CrawlOne(t.screen);
        pictures.append(WindowState(t.screen));
        t.screen.HaltCrawl = false;  // so each step shows whether its own refill matched
    }
    t.screen.txtSearchLink.setText(QString());
    t.screen.txtSearchOut.setText(QString());
    CrawlAll(t.screen);
    pictures.append(WindowState(t.screen));
    return pictures;
}

TEST_F(CrawlTest, RefillsByWhatChangedShowWhatWholeCopiesShow) {
    TestScreen whole;
    TestScreen delta;
    const QStringList expected = CrawlPictures(whole, false);
    const QStringList actual = CrawlPictures(delta, true);
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << i;
}

TEST_F(CrawlTest, ARefillReadsOnlyTheNewQueueEntries) {
    spider.reportsRevisions = true;
    AddFanSite(spider, 40);
    StartCrawl();
    for (int step = 0; step < 5; ++step) CrawlOne(screen);
    const qsizetype queuedBefore = spider.queue.size();
    spider.calls.clear();
    CrawlOne(screen);  // takes the head and queues three more
    EXPECT_GT(queuedBefore, 6);
    EXPECT_EQ(spider.CallsOf(QStringLiteral("QueuedUrl")).size(), 3);
    ASSERT_EQ(screen.lstUnspidered.count(), spider.queue.size());
    for (int32_t i = 0; i < screen.lstUnspidered.count(); ++i)
        EXPECT_EQ(screen.lstUnspidered.line(i), spider.queue[i]);
}

TEST_F(CrawlTest, AMirrorChangedBesideItsRefillsIsCopiedWholeAgain) {
    spider.reportsRevisions = true;
    AddFanSite(spider, 40);
    StartCrawl();
    for (int step = 0; step < 3; ++step) CrawlOne(screen);
    screen.lstUnspidered.append(QStringLiteral("http://site.test/stray"));
    CrawlOne(screen);
    ASSERT_EQ(screen.lstUnspidered.count(), spider.queue.size());
    for (int32_t i = 0; i < screen.lstUnspidered.count(); ++i)
        EXPECT_EQ(screen.lstUnspidered.line(i), spider.queue[i]);
}

TEST_F(CrawlTest, AHaltTextThatStaysQueuedHaltsEveryRefill) {
    spider.reportsRevisions = true;
    AddFanSite(spider, 40);
    StartCrawl();
    CrawlOne(screen);  // the home page queues /p1 to /p3
    CrawlOne(screen);  // /p1 queues /p4 to /p6
    screen.txtSearchLink.setText(QStringLiteral("p9"));
    CrawlOne(screen);  // /p2 queues /p7 to /p9
    EXPECT_TRUE(screen.HaltCrawl);

    screen.HaltCrawl = false;
    CrawlOne(screen);  // /p9 is still queued, though not read again
    EXPECT_TRUE(screen.HaltCrawl);

    screen.HaltCrawl = false;
    screen.txtSearchLink.setText(QStringLiteral("p2"));
    CrawlOne(screen);  // /p2 has left the queue, and no queued URL holds "p2"
    EXPECT_FALSE(screen.HaltCrawl);
}

}  // namespace
}  // namespace tarnwick::testing
