// A row whose text does not fit its list shows it whole in its tooltip, and a failed link tells
// why it failed and where it was found. The two-line lists keep both rows in sight.

#include <QAbstractButton>
#include <QHelpEvent>
#include <QListView>
#include <QScrollBar>
#include <QToolTip>

#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

class RowTipTest : public WindowTest {
protected:
    RowTipTest() {
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The tooltip that hovering over `row` of `list` shows, after a repaint of the list.
    QString tipOf(ListBox& list, int row) {
        list.repaint();
        QApplication::processEvents();
        auto* view = widget<QListView>(list.name().toLatin1().constData());
        const QRect place = view->visualRect(view->model()->index(row, 0));
        EXPECT_TRUE(place.isValid()) << "row " << row << " is not laid out";
        QToolTip::hideText();
        QHelpEvent hover(QEvent::ToolTip, place.center(),
                         view->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(view->viewport(), &hover);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
};

TEST_F(RowTipTest, ARowTooLongForItsListShowsWholeInItsTip) {
    const QString title = QStringLiteral(":: Title=") + QString(80, u'w');
    t.screen.lstPageTitle.append(QStringLiteral(":: Title=Home"));
    t.screen.lstPageTitle.append(title);
    EXPECT_EQ(tipOf(t.screen.lstPageTitle, 1), title);
    // A row that fits shows the list's own tip, where it has one.
    t.screen.lstSpidered.append(QStringLiteral("http://a/"));
    EXPECT_EQ(tipOf(t.screen.lstSpidered, 0), QStringLiteral("URLs crawled since last Init."));
}

TEST_F(RowTipTest, AFailedRowTellsWhyItFailedAndWhereItWasFound) {
    FakePage home;
    home.html = QStringLiteral("<body>home</body>");
    home.links = {QStringLiteral("http://site.test/gone.html"),
                  QStringLiteral("http://site.test/down.html"),
                  QStringLiteral("http://site.test/") + QString(60, u'x')};
    t.spider.pages.insert(QStringLiteral("http://site.test/"), home);
    t.screen.txtStartUrl.setText(QStringLiteral("site.test"));
    widget<QAbstractButton>("cmdInit")->click();
    widget<QAbstractButton>("cmdWholeWeb")->click();
    ASSERT_EQ(t.screen.lstFail.count(), 3);
    for (int i = 0; i < 3; ++i) t.spider.failedReferrers[i] = QStringLiteral("http://site.test/");
    t.spider.failedReasons = {QStringLiteral("404 Not Found"),
                              QStringLiteral("connection refused")};
    t.spider.failedStatuses = {404, 0, 500};

    const QString foundOn = QStringLiteral(" \u2014 found on http://site.test/");
    EXPECT_EQ(tipOf(t.screen.lstFail, 0), QStringLiteral("404 Not Found") + foundOn);
    EXPECT_EQ(tipOf(t.screen.lstFail, 1), QStringLiteral("connection refused") + foundOn);
    // Without the engine's words, the status; a URL too long for the list comes first.
    EXPECT_EQ(tipOf(t.screen.lstFail, 2),
              t.screen.lstFail.line(2) + QStringLiteral("\nHTTP status 500") + foundOn);
}

TEST_F(RowTipTest, TheTwoLineListsShowBothRowsUnderALongOne) {
    for (const char* name : {"lstPageTitle", "lstPageData", "lstDescribe", "lstMapXml"}) {
        auto* list = dynamic_cast<ListBox*>(t.screen.FindControl(QString::fromLatin1(name)));
        list->append(QString(200, u'w'));
        list->append(QStringLiteral("second"));
        list->repaint();
        QApplication::processEvents();
        auto* view = widget<QListView>(name);
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << name;
        const QRect second = view->visualRect(view->model()->index(1, 0));
        EXPECT_LE(second.bottom(), view->viewport()->height()) << name;
    }
}

}  // namespace
}  // namespace tarnwick::testing
