#include "engine/spider/crawl_ledger.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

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

// Thousands of pages read, each linking to the next, to a broken link, to a URL that redirects,
// to a resource and to a file: once the pages they lead to are read, edges are let go, but
// never those of a link that has facts, even when that URL was read as a page afterwards.
// A page's texts share one string and its rare facts a table beside the pages: each comes back
// whole, and a page without them has none of another's.
TEST(CrawlLedger, PageFactsComeBackAsGiven) {
    CrawlLists lists;
    CrawlLedger ledger(lists);
    PageFacts rich;
    rich.status = 200;
    rich.title = QStringLiteral("Tide tables \U0001F30A");
    // A lone surrogate comes back as the UTF-8 of the texts writes it.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    rich.description = QString::fromUtf16(lone);
    rich.canonical = QStringLiteral("https://s/tides");
    rich.audit = {2,
                  QStringLiteral("Tides \u00e9t\u00e9"),
                  3,
                  1,
                  true,
                  4,
                  250,
                  QStringLiteral("en-GB"),
                  true,
                  {{QStringLiteral("de"), QStringLiteral("https://s/de/"), true}},
                  {QStringLiteral("http://s/a.png")},
                  QStringLiteral("top\nmain\n")};
    PageFacts plain;
    plain.status = 404;
    plain.description = QStringLiteral("gone");
    rich.contentType = QStringLiteral("text/html");
    plain.contentType = QStringLiteral("text/html; charset=utf-8");
    PageFacts titled = rich;  // its h1 is its title, kept once
    titled.audit.h1 = titled.title;
    ledger.AddPage(lists.Intern("https://s/"), rich);
    ledger.AddPage(lists.Intern("https://s/gone"), plain);
    ledger.AddPage(lists.Intern("https://s/titled"), titled);
    EXPECT_EQ(ledger.PageFactAt(2).audit.h1, titled.title);
    EXPECT_EQ(ledger.PageFactAt(2).contentType, rich.contentType);
    EXPECT_EQ(ledger.PageFactAt(2).audit.lang, rich.audit.lang);
    const PageFacts first = ledger.PageFactAt(0);
    EXPECT_EQ(first.title, rich.title);
    EXPECT_EQ(first.canonical, rich.canonical);
    EXPECT_EQ(first.description, QStringLiteral("a?b"));
    const PageAudit& audit = first.audit;
    EXPECT_EQ(std::tie(audit.h1Count, audit.imagesWithoutAlt, audit.imagesWithEmptyAlt,
                       audit.nofollow, audit.nofollowLinks, audit.words),
              std::make_tuple(2, 3, 1, true, 4, 250));
    EXPECT_EQ(audit.h1, rich.audit.h1);
    EXPECT_EQ(audit.lang, rich.audit.lang);
    ASSERT_EQ(audit.hreflang.size(), 1u);
    EXPECT_EQ(audit.hreflang[0].url, rich.audit.hreflang[0].url);
    EXPECT_TRUE(audit.hreflang[0].offSite);
    EXPECT_TRUE(audit.canonicalOffSite);
    EXPECT_EQ(audit.insecureResources, rich.audit.insecureResources);
    EXPECT_EQ(audit.anchors, rich.audit.anchors);
    const PageFacts second = ledger.PageFactAt(1);
    EXPECT_EQ(second.description, plain.description);
    EXPECT_TRUE(second.audit.h1.isEmpty());
    EXPECT_TRUE(second.audit.hreflang.empty());
    EXPECT_TRUE(second.audit.anchors.isEmpty());
    EXPECT_EQ(second.contentType, plain.contentType);
}

// The last page's texts by reference, each part as its UTF-8, still readable when the ledger
// was cleared since.
TEST(CrawlLedger, LastPageTextsAreHeldByReferenceBeyondAClear) {
    CrawlLists lists;
    CrawlLedger ledger(lists);
    EXPECT_EQ(ledger.LastPageText(PageTextKind::Title).texts, nullptr);
    PageFacts facts;
    facts.status = 200;
    facts.title = QStringLiteral("Gr\u00fc\u00dfe");
    facts.description = QStringLiteral("first");
    ledger.AddPage(lists.Intern("https://s/1"), facts);
    facts.keywords = QStringLiteral("tides, moon");
    facts.description = QStringLiteral("second");
    ledger.AddPage(lists.Intern("https://s/2"), facts);
    const SharedPageText title = ledger.LastPageText(PageTextKind::Title);
    const SharedPageText keywords = ledger.LastPageText(PageTextKind::Keywords);
    const SharedPageText description = ledger.LastPageText(PageTextKind::Description);
    ledger.Clear();
    EXPECT_EQ(title.View(),
              "Gr\xc3\xbc\xc3\x9f"
              "e");
    EXPECT_EQ(keywords.View(), "tides, moon");
    EXPECT_EQ(description.View(), "second");
    EXPECT_EQ(ledger.LastPageText(PageTextKind::Title).texts, nullptr);
}

// A link page#name is judged against the anchors of the page read at that URL: each page and
// name that is missing once, with every page that links so; a page not read, or read with an
// error, is not judged.
TEST(CrawlLedger, BrokenFragmentsAreThoseThePageReadLacks) {
    CrawlLists lists;
    CrawlLedger ledger(lists);
    const auto page = [&](const char* url, int32_t status, const char* anchors) {
        PageFacts facts;
        facts.status = status;
        facts.audit.anchors = QString::fromUtf8(anchors);
        ledger.AddPage(lists.Intern(url), facts);
    };
    const CrawlLists::UrlId home = lists.Intern("http://s/");
    const CrawlLists::UrlId guide = lists.Intern("http://s/guide");
    const CrawlLists::UrlId notRead = lists.Intern("http://s/later");
    const CrawlLists::UrlId failed = lists.Intern("http://s/gone");
    ledger.AddFragmentLink(guide, home, "tides", "Tides");        // there
    ledger.AddFragmentLink(guide, home, "ferry", "Ferry");        // missing
    ledger.AddFragmentLink(guide, home, "ferry", "Ferry again");  // the same page: once
    ledger.AddFragmentLink(notRead, home, "x", "not read");
    ledger.AddFragmentLink(failed, home, "x", "gone");
    ledger.AddFragmentLink(guide, guide, "ferry", "Ferry");
    ledger.AddFragmentLink(guide, guide, "tid", "a prefix of an anchor is none");
    ledger.AddFragmentLink(home, guide, "main", "home's main");
    page("http://s/", 200, "main\n");
    page("http://s/guide", 200, "top\ntides\n");
    page("http://s/gone", 404, "");

    std::vector<std::string> listed;
    for (int32_t i = 0; i < ledger.LinkFactCount(); ++i) {
        const LinkFacts link = ledger.LinkFactAt(i);
        if (link.kind != LinkKind::Fragment) continue;
        EXPECT_TRUE(link.broken);
        EXPECT_EQ(link.status, 200);
        listed.push_back(link.url.toStdString());
        for (const LinkSource& source : link.foundOn)
            listed.push_back(
                (QStringLiteral("  ") + source.url + u'|' + source.text).toStdString());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"http://s/guide#ferry", "  http://s/|Ferry",
                                                "  http://s/guide|Ferry", "http://s/guide#tid",
                                                "  http://s/guide|a prefix of an anchor is none"}));
}

TEST(CrawlLedger, LinksWithFactsKeepEveryPageThatLinksToThemAcrossALongCrawl) {
    CrawlLists lists;
    CrawlLedger ledger(lists);
    const CrawlLists::UrlId gone = lists.Intern("http://s/gone");
    const CrawlLists::UrlId moved = lists.Intern("http://s/moved");
    const CrawlLists::UrlId picture = lists.Intern("http://s/picture.html");
    const CrawlLists::UrlId plan = lists.Intern("http://s/plan.pdf");
    const auto page = [&](int i) { return lists.Intern("http://s/" + std::to_string(i)); };
    PageFacts read;
    read.status = 200;
    constexpr int kPages = 5000;
    ledger.AddRedirect(moved, 301, page(0));
    ledger.AddResource(picture);
    for (int i = 0; i < kPages; ++i) {
        for (const CrawlLists::UrlId target : {page(i + 1), gone, moved, picture, plan})
            ledger.AddSource(target, page(i), "t" + std::to_string(i));
        ledger.AddPage(page(i + 1), read);
        if (i == kPages / 2) ledger.AddFile(plan, 200, 8, "application/pdf");
    }
    ledger.AddPage(moved, read);
    ledger.AddPage(picture, read);
    for (int i = kPages + 1; i < 2 * kPages; ++i) ledger.AddPage(page(i), read);
    lists.AddFailed(gone, 404, "404 Not Found");

    for (const char* url :
         {"http://s/gone", "http://s/moved", "http://s/picture.html", "http://s/plan.pdf"}) {
        const LinkSourceSample sample =
            ledger.LinkSources(LinkKind::Failed, QString::fromLatin1(url), kPages);
        EXPECT_EQ(sample.count, kPages) << url;
        ASSERT_EQ(sample.first.size(), static_cast<std::size_t>(kPages)) << url;
        EXPECT_EQ(Named({1, {sample.first.front()}}), (std::vector<std::string>{"http://s/0|t0"}));
        EXPECT_EQ(Named({1, {sample.first.back()}}),
                  (std::vector<std::string>{"http://s/4999|t4999"}));
    }
    for (int32_t i = 0; i < ledger.LinkFactCount(); ++i) {
        const LinkFacts facts = ledger.LinkFactAt(i);
        EXPECT_EQ(facts.foundOn.size(), static_cast<std::size_t>(kPages))
            << facts.url.toStdString();
    }
    const LinkFacts file = ledger.LinkFactAt(ledger.LinkFactCount() - 1);
    EXPECT_EQ(file.kind, LinkKind::File);
    EXPECT_EQ(file.contentType, u"application/pdf");
    EXPECT_EQ(ledger.PageFactCount(), 2 * kPages + 1) << "a file is no page";
}

// A page read well, and only then named as a resource: its edges found before stay through
// the sweeps that follow, as those of a resource do.
TEST(CrawlLedger, APageReadAndThenCheckedKeepsItsEdges) {
    CrawlLists lists;
    CrawlLedger ledger(lists);
    const CrawlLists::UrlId frame = lists.Intern("http://s/frame.html");
    const auto page = [&](int i) { return lists.Intern("http://s/" + std::to_string(i)); };
    PageFacts read;
    read.status = 200;
    constexpr int kPages = 3000;
    for (int i = 0; i < 10; ++i) ledger.AddSource(frame, page(i), "t" + std::to_string(i));
    ledger.AddPage(frame, read);
    ledger.AddResource(frame);
    for (int i = 0; i < kPages; ++i) ledger.AddPage(page(i), read);

    ASSERT_EQ(ledger.LinkFactCount(), 1);
    EXPECT_EQ(ledger.LinkFactAt(0).foundOn.size(), 10u);
}

// Pages with long link texts, each linking to the next and to a page queued until the end, which
// then fails: the texts of the links to the pages read are dropped and their room taken back
// many times over, and those of the links to the queued page stay whole through every sweep.
TEST(CrawlLedger, TextsOfLinksToAPageNotReadYetOutliveTheSweeps) {
    CrawlLists lists;
    CrawlLedger ledger(lists);
    const CrawlLists::UrlId late = lists.Intern("http://s/late");
    const auto page = [&](int i) { return lists.Intern("http://s/" + std::to_string(i)); };
    const auto text = [](int i) {
        return std::to_string(i) + " \xC3\xA9t\xC3\xA9 " + std::string(400, 'x');
    };
    PageFacts read;
    read.status = 200;
    constexpr int kPages = 10'000;
    for (int i = 0; i < kPages; ++i) {
        ledger.AddSource(page(i + 1), page(i), text(-i));
        if (i % 10 == 0) ledger.AddSource(late, page(i), text(i));
        ledger.AddPage(page(i + 1), read);
    }
    lists.AddFailed(late, 404, "404 Not Found");

    ASSERT_EQ(ledger.LinkFactCount(), 1);
    const LinkFacts facts = ledger.LinkFactAt(0);
    ASSERT_EQ(facts.foundOn.size(), static_cast<std::size_t>(kPages / 10));
    for (int i = 0; i < kPages; i += 10) {
        const LinkSource& source = facts.foundOn[static_cast<std::size_t>(i / 10)];
        EXPECT_EQ(source.url.toStdString(), "http://s/" + std::to_string(i));
        EXPECT_EQ(source.text.toStdString(), text(i));
    }
}

}  // namespace
}  // namespace tarnwick
