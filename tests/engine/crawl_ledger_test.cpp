#include "engine/crawl_ledger.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

std::vector<std::string> Named(const LinkSourceSample& sample) {
    std::vector<std::string> named;
    for (const LinkSource& source : sample.first)
        named.push_back((source.url + u'|' + source.text).toStdString());
    return named;
}

// A failed link found on four pages, an outbound one on one; the look-up of one link gives its
// count and its first pages in crawl order, as the facts of every link do.
TEST(CrawlLedger, LinkSourcesCountsThePagesThatLinkAndNamesTheFirstFew) {
    CrawlLists lists;
    CrawlLedger ledger(lists);
    const CrawlLists::UrlId failed = lists.Intern("http://s/gone");
    const CrawlLists::UrlId outbound = lists.Intern("http://out/");
    for (const char* page : {"http://s/1", "http://s/2", "http://s/3", "http://s/4"}) {
        const CrawlLists::UrlId id = lists.Intern(page);
        ledger.AddSource(failed, id, page + 9);
        ledger.AddSource(failed, id, "again");  // a page counts once
        if (page[9] == '2') ledger.AddSource(outbound, id, "out");
    }
    lists.AddFailed(failed, 404, "404 Not Found");
    lists.AddOutbound(outbound, lists.Intern("http://s/2"));

    const LinkSourceSample gone =
        ledger.LinkSources(LinkKind::Failed, QStringLiteral("http://s/gone"), 3);
    EXPECT_EQ(gone.count, 4);
    EXPECT_EQ(Named(gone),
              (std::vector<std::string>{"http://s/1|1", "http://s/2|2", "http://s/3|3"}));
    const LinkSourceSample out =
        ledger.LinkSources(LinkKind::Outbound, QStringLiteral("http://out/"), 3);
    EXPECT_EQ(out.count, 1);
    EXPECT_EQ(Named(out), (std::vector<std::string>{"http://s/2|out"}));
    EXPECT_EQ(ledger.LinkSources(LinkKind::Failed, QStringLiteral("http://s/gone"), 0).count, 4);
    EXPECT_EQ(ledger.LinkSources(LinkKind::Failed, QStringLiteral("http://nowhere/"), 3).count, 0);

    // The same answer as the one every link's facts give, read through the slow default.
    const CrawlFacts& facts = ledger;
    EXPECT_EQ(
        Named(facts.CrawlFacts::LinkSources(LinkKind::Failed, QStringLiteral("http://s/gone"), 3)),
        Named(gone));
    EXPECT_EQ(
        facts.CrawlFacts::LinkSources(LinkKind::Failed, QStringLiteral("http://s/gone"), 3).count,
        4);
}

}  // namespace
}  // namespace tarnwick
