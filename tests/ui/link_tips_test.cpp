// The tooltip of a failed or outbound link names the page on which it was found, and why a failed
// one failed.

#include <QAbstractButton>
#include <QAbstractItemView>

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
