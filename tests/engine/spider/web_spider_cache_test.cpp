// The page cache under the real engine: a second crawl from the cache needs no server, a
// damaged entry is fetched again, and a folder that cannot be written stops nothing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "crawl_run.h"
#include "engine/http/page_cache.h"

namespace tarnwick::testing {
namespace {

// Holds what two crawls are compared by, copied out so that it outlives the spider that made it.
struct Crawl {
    std::vector<CrawlStep> steps;
    std::vector<std::string> failed;
    std::vector<std::string> outbound;
};

// Each call builds a new WebSpider, so the cache folder is all that one crawl can hand to the
// next. With fromCache 0 the tests fill the folder, and with 1 they read from it. The lists of
// failures and outside links are taken after CrawlAll, when they are complete.
Crawl CrawlFixture(const std::string& domain, const testsite::TestSite& site, const QString& folder,
                   int32_t fromCache) {
    WebSpider spider(QuickSettings());
    GoTo(spider, domain, folder, fromCache);
    Crawl crawl;
    crawl.steps = CrawlAll(spider, site);
    crawl.failed = Failed(spider, site);
    crawl.outbound = Outbound(spider, site);
    return crawl;
}

class Cache : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works with a folder
    // that does not exist.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QString CacheFolder() const { return folder_.path() + QStringLiteral("/cache"); }
    QTemporaryDir folder_;
};

TEST_F(Cache, ASecondCrawlFromTheCacheNeedsNoServer) {
    testsite::TestSite site({FixtureFolder(), 0, 0});
    // Taken while the server runs, because the second crawl needs the same domain after the stop.
    const std::string domain = site.domain();
    const Crawl first = CrawlFixture(domain, site, CacheFolder(), 0);
    // From here a page missing from the cache cannot be fetched, and would show up as a difference
    // between the two crawls.
    site.Stop();

    const Crawl second = CrawlFixture(domain, site, CacheFolder(), 1);
    // Must be fatal: the loop below indexes the second crawl by the length of the first.
    ASSERT_EQ(Pages(second.steps), Pages(first.steps));
    for (std::size_t i = 0; i < first.steps.size(); ++i) {
        EXPECT_EQ(second.steps[i].text, first.steps[i].text) << first.steps[i].page;
        EXPECT_EQ(second.steps[i].title, first.steps[i].title) << first.steps[i].page;
    }
    EXPECT_EQ(second.failed, first.failed);
    EXPECT_EQ(second.outbound, first.outbound);
    // Two empty crawls would also be equal, so this makes sure that the comparison covered a real
    // number of pages.
    EXPECT_GT(first.steps.size(), 30u);
}

TEST_F(Cache, ADamagedEntryIsFetchedAgain) {
    testsite::TestSite site({});
    site.SetPage("/", "<html><body><a href=\"a.html\">a</a></body></html>");
    site.SetPage("/a.html", "<html><head><title>A</title></head><body>A</body></html>");
    CrawlFixture(site.domain(), site, CacheFolder(), 0);
    ASSERT_EQ(site.RequestCount("/a.html"), 1);

    PageCache cache;
    // A second PageCache on the same folder is used to find the entry's file, which is looked up
    // by the full URL of the page.
    cache.SetFolder(CacheFolder());
    QFile entry(cache.EntryPath(site.origin() + "/a.html"));
    // ReadWrite keeps the content of the file, whereas WriteOnly alone would empty it and test a
    // different kind of damage.
    ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
    // Five bytes are written over the last five, so the file keeps its length and the damage
    // cannot be noticed by size.
    entry.seek(entry.size() - 5);
    entry.write("XXXXX");
    // Closing flushes the change to disk before the next crawl reads the entry.
    entry.close();

    const Crawl again = CrawlFixture(site.domain(), site, CacheFolder(), 1);
    EXPECT_EQ(Pages(again.steps), (std::vector<std::string>{"/", "/a.html"}));
    EXPECT_EQ(again.steps[1].title, QStringLiteral("A"));
    EXPECT_EQ(site.RequestCount("/a.html"), 2);
    // The sound entries are still used: the home page and robots.txt stay at the one request of
    // the first crawl, while /a.html goes from 1 to 2.
    EXPECT_EQ(site.RequestCount("/"), 1);
    EXPECT_EQ(site.RequestCount("/robots.txt"), 1);
    EXPECT_TRUE(cache.Read(site.origin() + "/a.html"));  // and stored whole again
}

TEST_F(Cache, AFolderThatCannotBeWrittenStopsNothing) {
    testsite::TestSite site({});
    site.SetPage("/", "<html><body><a href=\"a.html\">a</a></body></html>");
    // A plain file stands where a parent folder would be needed, so creating "/cache" below it
    // fails whatever rights the user running the test has.
    QFile blocker(folder_.path() + QStringLiteral("/file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString unwritable = blocker.fileName() + QStringLiteral("/cache");

    WebSpider spider(QuickSettings());
    GoTo(spider, site.domain(), unwritable, 1);
    EXPECT_TRUE(
        spider.EngineText().endsWith(QStringLiteral("\" cannot be written (it cannot be "
                                                    "created): pages are not cached.")))
        << spider.EngineText().toStdString();
    // The notice is the tail of the engine text, from "The cache folder" on. It is there right
    // after GoTo, before a page has been read.
    EXPECT_EQ(
        spider.TakeNotice(),
        spider.EngineText().mid(spider.EngineText().indexOf(QStringLiteral("The cache folder"))));
    // /a.html has no page on the server, so its "-" is an ordinary 404 and not an effect of the
    // missing cache.
    EXPECT_EQ(Pages(CrawlAll(spider, site)), (std::vector<std::string>{"/", "/a.html -"}));
    EXPECT_EQ(spider.FailedCount(), 1);
    EXPECT_EQ(spider.TakeNotice(), QString()) << "told once";
}

}  // namespace
}  // namespace tarnwick::testing
