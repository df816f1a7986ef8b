// Without the engine's facts, the exports read the window's page records and the engine's
// failed and outbound lists.

#include "export/window_facts.h"

#include <gtest/gtest.h>

#include "engine/spider_error.h"
#include "support/qt_printers.h"
#include "support/test_screen.h"

namespace tarnwick {
namespace {

// Fills the window's lists in the form the crawl leaves them, sets the fake engine's lists, and
// reads both back through one WindowFacts.
TEST(WindowFacts, PagesFromThePageRecordsAndLinksFromTheEnginesLists) {
    testing::TestScreen window;
    MainScreen& screen = window.screen;
    // Appends one line to each of five lists, because a page record is spread over them and its
    // parts are found by the same index. Skipping one list would shift the later pages.
    const auto record = [&](const char* url, const char* title, const QString& describe,
                            const char* mapXml) {
        screen.lstSpidered.append(QString::fromUtf8(url));
        screen.lstPageTitle.append(QStringLiteral(":: Title=") + QString::fromUtf8(title));
        screen.lstPageData.append(QStringLiteral(":: Keywords=tide, bay :=:"));
        screen.lstDescribe.append(describe);
        screen.lstMapXml.append(QString::fromUtf8(mapXml));
    };
    record("http://s.test/", "Home :=:", QStringLiteral(":: Description=The bay :=:"), "");
    // The second page has a snippet line in place of a description, and its map text carries the
    // robots mark that makes it noindex.
    record("http://s.test/n", "", QStringLiteral(":: Snipet=.Hello :=:"),
           "<robots>noindex</robots>");
    window.spider.failed = {QStringLiteral("http://s.test/gone"),
                            QStringLiteral("http://s.test/typed")};
    // Paired with the failed URLs by position: the first was found on the home page, and the empty
    // second entry means no page linked to it.
    window.spider.failedReferrers = {QStringLiteral("http://s.test/"), QString()};
    window.spider.outbound = {QStringLiteral("http://out.test/")};
    window.spider.outboundReferrers = {QStringLiteral("http://s.test/n")};

    const WindowFacts facts(screen);
    ASSERT_EQ(facts.PageFactCount(), 2);
    const PageFacts home = facts.PageFactAt(0);
    EXPECT_EQ(home.url, u"http://s.test/");
    EXPECT_EQ(home.title, u"Home :=:");  // a title line has no closing mark
    // The label in front and the closing mark are both cut off, as they are for the description
    // below.
    EXPECT_EQ(home.keywords, u"tide, bay");
    EXPECT_EQ(home.description, u"The bay");
    EXPECT_FALSE(home.noindex);
    const PageFacts snippet = facts.PageFactAt(1);
    EXPECT_EQ(snippet.description, u"");  // a snippet is no description
    EXPECT_TRUE(snippet.noindex);

    // The two failed links come first and the outbound one follows, so index 2 is the first
    // outbound link.
    ASSERT_EQ(facts.LinkFactCount(), 3);
    const LinkFacts gone = facts.LinkFactAt(0);
    EXPECT_EQ(gone.kind, LinkKind::Failed);
    EXPECT_EQ(gone.status, 404);
    EXPECT_TRUE(gone.broken);
    ASSERT_EQ(gone.foundOn.size(), 1U);
    EXPECT_EQ(gone.foundOn[0].url, u"http://s.test/");
    EXPECT_TRUE(facts.LinkFactAt(1).foundOn.empty());  // queued by hand
    const LinkFacts out = facts.LinkFactAt(2);
    EXPECT_EQ(out.kind, LinkKind::Outbound);
    // An outbound link that was not checked has status -1 and does not count as broken.
    EXPECT_EQ(out.status, -1);
    EXPECT_FALSE(out.broken);
    EXPECT_EQ(out.foundOn[0].url, u"http://s.test/n");
}

// The engine's error leaves the constructor as a SpiderError, so an export cannot go on with a
// list of links that is only partly read.
TEST(WindowFacts, AFailingEngineThrows) {
    testing::TestScreen window;
    window.spider.failingMember = QStringLiteral("FailedCount");
    EXPECT_THROW(WindowFacts{window.screen}, SpiderError);
}

}  // namespace
}  // namespace tarnwick
