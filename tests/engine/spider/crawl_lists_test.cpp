#include "engine/spider/crawl_lists.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

std::vector<std::string> Queue(const CrawlLists& lists) {
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < lists.QueuedCount(); ++i)
        urls.emplace_back(lists.Text(lists.Queued(i)));
    return urls;
}

TEST(CrawlLists, FirstInFirstOutAndEachUrlOnce) {
    CrawlLists lists;
    EXPECT_TRUE(lists.Enqueue("a", CrawlLists::kNoUrl));
    EXPECT_TRUE(lists.Enqueue("b", CrawlLists::kNoUrl));
    EXPECT_FALSE(lists.Enqueue("a", CrawlLists::kNoUrl));
    const auto head = lists.TakeHead();
    ASSERT_TRUE(head);
    EXPECT_EQ(lists.Text(*head), "a");
    // Crawled, and so still known.
    EXPECT_FALSE(lists.Enqueue("a", CrawlLists::kNoUrl));
    EXPECT_FALSE(lists.MarkKnown("b", CrawlLists::kNoUrl).has_value());
    EXPECT_TRUE(lists.MarkKnown("c", CrawlLists::kNoUrl).has_value());
    EXPECT_FALSE(lists.Enqueue("c", CrawlLists::kNoUrl));
    EXPECT_EQ(Queue(lists), (std::vector<std::string>{"b"}));
}

TEST(CrawlLists, ADroppedUrlIsNotQueuedAgain) {
    CrawlLists lists;
    for (const char* url : {"a", "b", "c"}) lists.Enqueue(url, CrawlLists::kNoUrl);
    lists.DropQueued(1);
    lists.DropQueued(7);
    EXPECT_EQ(Queue(lists), (std::vector<std::string>{"a", "c"}));
    EXPECT_FALSE(lists.Enqueue("b", CrawlLists::kNoUrl));
}

TEST(CrawlLists, FailedAndOutboundKeepTheFirstReferrer) {
    CrawlLists lists;
    const auto home = lists.Intern("home");
    const auto other = lists.Intern("other");
    lists.Enqueue("broken", home);
    lists.Enqueue("broken", other);
    lists.AddFailed(*lists.TakeHead(), 404, "404 Not Found");
    ASSERT_EQ(lists.failed().size(), 1u);
    EXPECT_EQ(lists.Text(lists.failed()[0].referrer), "home");
    EXPECT_EQ(lists.failed()[0].status, 404);

    EXPECT_TRUE(lists.AddOutbound("http://out/", home));
    EXPECT_FALSE(lists.AddOutbound("http://out/", other));
    ASSERT_EQ(lists.outbound().size(), 1u);
    EXPECT_EQ(lists.Text(lists.outbound()[0].referrer), "home");
    // Listing a URL as outbound does not make it known to the queue.
    EXPECT_FALSE(lists.Known("http://out/"));
}

TEST(CrawlLists, ClearStartsAfresh) {
    CrawlLists lists;
    lists.Enqueue("a", CrawlLists::kNoUrl);
    lists.AddOutbound("o", CrawlLists::kNoUrl);
    lists.Clear();
    EXPECT_EQ(lists.QueuedCount(), 0u);
    EXPECT_TRUE(lists.outbound().empty());
    EXPECT_TRUE(lists.Enqueue("a", CrawlLists::kNoUrl));
}

TEST(CrawlLists, RevisionsTellWhatAMirrorMayKeep) {
    CrawlLists lists;
    lists.Clear();
    for (const char* url : {"a", "b", "c", "d"}) lists.Enqueue(url, CrawlLists::kNoUrl);
    const ListRevision start = lists.Revision(SpiderList::Queued);
    const ListRevision failedStart = lists.Revision(SpiderList::Failed);
    EXPECT_EQ(start.removedFromFront, 0);

    // Taking heads and queuing at the end stay in the epoch.
    lists.AddFailed(*lists.TakeHead(), 404, "404 Not Found");
    lists.TakeHead();
    lists.Enqueue("e", CrawlLists::kNoUrl);
    lists.AddOutbound("http://out/", CrawlLists::kNoUrl);
    const ListRevision taken = lists.Revision(SpiderList::Queued);
    EXPECT_EQ(taken.epoch, start.epoch);
    EXPECT_EQ(taken.removedFromFront, 2);
    EXPECT_EQ(lists.Revision(SpiderList::Failed).epoch, failedStart.epoch);
    EXPECT_EQ(lists.Revision(SpiderList::Outbound).removedFromFront, 0);

    // A drop from anywhere, even the head, opens a new epoch; one past the end changes nothing.
    lists.DropQueued(9);
    EXPECT_EQ(lists.Revision(SpiderList::Queued).epoch, start.epoch);
    lists.DropQueued(0);
    const ListRevision dropped = lists.Revision(SpiderList::Queued);
    EXPECT_NE(dropped.epoch, start.epoch);
    EXPECT_EQ(dropped.removedFromFront, 0);

    // A new crawl opens new epochs for all three lists, never one seen before.
    lists.Clear();
    for (SpiderList list : {SpiderList::Queued, SpiderList::Failed, SpiderList::Outbound}) {
        const ListRevision fresh = lists.Revision(list);
        EXPECT_NE(fresh.epoch, start.epoch);
        EXPECT_NE(fresh.epoch, dropped.epoch);
        EXPECT_NE(fresh.epoch, failedStart.epoch);
        EXPECT_EQ(fresh.removedFromFront, 0);
    }
}

TEST(CrawlLists, EveryUrlKeepsItsNumberAndTextWhileTheListsGrow) {
    CrawlLists lists;
    // Enough URLs for the table to grow several times, and texts of every length, one longer
    // than a block of texts, the empty one and one that is not UTF-8.
    std::vector<std::string> urls{"", std::string(40000, 'x'), "http://h/\xff", "a"};
    for (int i = 0; i < 5000; ++i) urls.push_back("http://h/p" + std::to_string(i) + ".html");
    std::vector<CrawlLists::UrlId> ids;
    for (const std::string& url : urls) ids.push_back(lists.Intern(url));
    for (const std::string& url : urls) lists.Intern(url + "#");
    for (std::size_t i = 0; i < urls.size(); ++i) {
        EXPECT_EQ(lists.Intern(urls[i]), ids[i]) << urls[i];
        EXPECT_EQ(lists.Find(urls[i]), ids[i]) << urls[i];
        EXPECT_EQ(lists.Text(ids[i]), urls[i]);
        EXPECT_EQ(lists.QText(ids[i]), QString::fromStdString(urls[i]));
    }
    EXPECT_EQ(lists.Find("http://h/p5000.html"), std::nullopt);
    EXPECT_FALSE(lists.QText(ids[0]).isNull());
}

TEST(CrawlLists, InternEachNumbersAsInternDoesWhileTheTableGrows) {
    // Batches shorter than the look-ahead and one with repeats in which each step interns
    // another URL too, so that the table grows in the middle of it.
    for (const int count : {0, 1, 5, 3000}) {
        std::vector<std::string> links;
        for (int i = 0; i < count; ++i) links.push_back("http://h/p" + std::to_string(i % 700));
        const auto other = [](std::size_t i) { return "http://h/other" + std::to_string(i); };
        CrawlLists one;
        std::vector<std::pair<std::size_t, CrawlLists::UrlId>> expected;
        for (std::size_t i = 0; i < links.size(); ++i) {
            expected.emplace_back(i, one.Intern(links[i]));
            one.Intern(other(i));
        }
        CrawlLists each;
        std::vector<std::pair<std::size_t, CrawlLists::UrlId>> given;
        each.InternEach(
            links.size(), [&](std::size_t i) { return std::string_view(links[i]); },
            [&](std::size_t i, CrawlLists::UrlId id) {
                given.emplace_back(i, id);
                each.Intern(other(i));
            },
            [&](CrawlLists::UrlId id) { EXPECT_LT(id, each.UrlCount()) << count; });
        EXPECT_EQ(given, expected) << count;
        EXPECT_EQ(each.UrlCount(), one.UrlCount()) << count;
    }
}

}  // namespace
}  // namespace tarnwick
