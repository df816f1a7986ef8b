// The tooltip of a failed or outbound link names the pages on which it was found, and why a
// failed one failed.

#include <QAbstractButton>
#include <QAbstractItemView>

#include "support/fake_crawl_facts.h"
#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

class LinkTipTest : public WindowTest {
protected:
    // A home page with a broken link and a link out, crawled through the window's buttons.
    LinkTipTest() {
        t.spider.pages.insert(QStringLiteral("http://site.test/"),
                              FakePage{QStringLiteral("<html><body>home</body></html>"),
                                       {},
                                       {},
                                       {},
                                       {QStringLiteral("http://site.test/gone.html")},
                                       {QStringLiteral("http://example.org/")}});
        t.screen.txtStartUrl.setText(QStringLiteral("site.test"));
        widget<QAbstractButton>("cmdInit")->click();
        widget<QAbstractButton>("cmdWholeWeb")->click();
    }

    QVariant tip(const char* list, int row) {
        QAbstractItemModel* model = widget<QAbstractItemView>(list)->model();
        return model->data(model->index(row, 0), Qt::ToolTipRole);
    }
};

TEST_F(LinkTipTest, EachFailedAndOutboundLineNamesThePageThatLinksToIt) {
    ASSERT_EQ(t.screen.lstFail.line(0), QStringLiteral("http://site.test/gone.html"));
    t.spider.failedReferrers[0] = QStringLiteral("http://site.test/");
    EXPECT_EQ(tip("lstFail", 0).toString(),
              QStringLiteral("HTTP status 404 \u2014 found on http://site.test/"));
    ASSERT_EQ(t.screen.lstOutbound.line(0), QStringLiteral("http://example.org/"));
    EXPECT_EQ(tip("lstOutbound", 0).toString(), QStringLiteral("Found on http://site.test/"));
    // The lines themselves stay the bare URLs.
    QAbstractItemModel* failed = widget<QAbstractItemView>("lstFail")->model();
    EXPECT_EQ(failed->data(failed->index(0, 0), Qt::DisplayRole).toString(),
              QStringLiteral("http://site.test/gone.html"));
}

TEST_F(LinkTipTest, ALinkQueuedByHandIsFoundOnNoPage) {
    EXPECT_EQ(
        tip("lstFail", 0).toString(),
        QStringLiteral("HTTP status 404 \u2014 found on no page: queued at the start or by hand"));
}

// The engine's facts of `url` as a link of `kind` found on `pages` pages, p1 … pN in crawl order.
LinkFacts FoundOnPages(LinkKind kind, const QString& url, int pages) {
    LinkFacts link{kind, url, 404, {}, {}, true, {}};
    for (int i = 1; i <= pages; ++i)
        link.foundOn.push_back({QStringLiteral("http://site.test/p%1").arg(i), {}});
    return link;
}

TEST_F(LinkTipTest, ATipCountsThePagesThatLinkAndNamesTheFirstThree) {
    const struct {
        int pages;
        const char* foundOn;
    } cases[] = {
        {1, "found on http://site.test/p1"},
        {2, "found on 2 pages: http://site.test/p1 and http://site.test/p2"},
        {3, "found on 3 pages: http://site.test/p1, http://site.test/p2 and http://site.test/p3"},
        {4,
         "found on 4 pages: http://site.test/p1, http://site.test/p2, http://site.test/p3 and "
         "1 more"},
        {20000,
         "found on 20000 pages: http://site.test/p1, http://site.test/p2, "
         "http://site.test/p3 and 19997 more"},
    };
    FakeCrawlFacts facts;
    t.spider.facts = &facts;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.pages);
        facts.links = {FoundOnPages(LinkKind::Failed, t.screen.lstFail.line(0), each.pages),
                       FoundOnPages(LinkKind::Outbound, t.screen.lstOutbound.line(0), each.pages)};
        const QString foundOn = QString::fromUtf8(each.foundOn);
        EXPECT_EQ(tip("lstFail", 0).toString(),
                  QStringLiteral("HTTP status 404 \u2014 ") + foundOn);
        EXPECT_EQ(tip("lstOutbound", 0).toString(), foundOn.at(0).toUpper() + foundOn.mid(1));
    }
}

TEST_F(LinkTipTest, TheFactsOfTheLinesOwnKindAreReadWithoutWaitingForLinkChecks) {
    FakeCrawlFacts facts;
    // The same URL as an outbound link found elsewhere is not the failed line's link.
    facts.links = {FoundOnPages(LinkKind::Outbound, t.screen.lstFail.line(0), 2)};
    t.spider.facts = &facts;
    t.spider.failedReferrers[0] = QStringLiteral("http://site.test/");
    EXPECT_EQ(tip("lstFail", 0).toString(),
              QStringLiteral("HTTP status 404 \u2014 found on http://site.test/"));
    EXPECT_FALSE(t.spider.CallsOf(QStringLiteral("FactsSoFar")).isEmpty());
    // Facts waits for every link check still running: the window never asks for it.
    EXPECT_TRUE(t.spider.CallsOf(QStringLiteral("Facts")).isEmpty());
}

TEST_F(LinkTipTest, OtherListsHaveNoLineTips) {
    ASSERT_EQ(t.screen.lstSpidered.count(), 1);
    EXPECT_FALSE(tip("lstSpidered", 0).isValid());
}

TEST_F(LinkTipTest, NoTipWhileTheEngineNoLongerHoldsTheLinesEntry) {
    // As after a GoTo that failed once the engine had started anew: the old lines stay shown.
    t.spider.SetDomain(QStringLiteral("other.test"));
    EXPECT_EQ(tip("lstFail", 0).toString(), QString());
    EXPECT_EQ(tip("lstOutbound", 0).toString(), QString());
}

TEST_F(LinkTipTest, AFailingEngineGivesNoTipAndNoFailure) {
    t.spider.failingMember = QStringLiteral("OutboundReferrer");
    EXPECT_EQ(tip("lstOutbound", 0).toString(), QString());
}

}  // namespace
}  // namespace tarnwick::testing
