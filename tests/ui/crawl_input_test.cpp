// While a crawl runs the window takes no input but Escape and closing, and input made during
// it is never run afterwards.

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

constexpr int SitePages = 6;

class CrawlInputTest : public WindowTest {
protected:
    // A home page that links to five more; the crawl is started by GoTo through its button.
    CrawlInputTest() {
        QStringList links;
        for (int i = 1; i < SitePages; ++i) {
            const QString url = QStringLiteral("http://site.test/%1.html").arg(i);
            links.append(url);
            FakePage page;
            page.html = QStringLiteral("<body>page</body>");
            t.spider.pages.insert(url, page);
        }
        FakePage home;
        home.html = QStringLiteral("<body>home</body>");
        home.links = links;
        t.spider.pages.insert(QStringLiteral("http://site.test/"), home);
        t.screen.txtStartUrl.setText(QStringLiteral("site.test"));
        window->show();
        widget<QAbstractButton>("cmdInit")->click();
    }

    // Runs `during` as the engine starts to read the second page of "Crawl all".
    void crawlAllWhile(const std::function<void()>& during) {
        t.spider.onCrawlNextPage = [this, during] {
            if (t.spider.crawled == 1) during();
        };
        widget<QAbstractButton>("cmdWholeWeb")->click();
        t.spider.onCrawlNextPage = nullptr;
        QApplication::processEvents();  // whatever is still queued would run now
    }

    // As the window system queues a click: delivered when the window next handles events.
    static void postClick(QWidget* target) {
        const QPointF centre = QRectF(target->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                target,
                new QMouseEvent(type, centre, target->mapToGlobal(centre), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    }

    static void postKey(QWidget* target, Qt::Key key, const QString& text = {}) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(target, new QKeyEvent(type, key, Qt::NoModifier, text));
    }

    int goToCount() const {
        return static_cast<int>(t.spider.CallsOf(QStringLiteral("SetDomain")).size());
    }
};

TEST_F(CrawlInputTest, ClicksAndKeysDuringACrawlAreDroppedNotRunAfterwards) {
    crawlAllWhile([this] {
        postClick(widget("cmdInit"));
        postKey(widget("txtSearch"), Qt::Key_X, QStringLiteral("x"));
    });
    EXPECT_EQ(goToCount(), 1);
    EXPECT_EQ(t.screen.lstSpidered.count(), SitePages);  // no GoTo wiped the crawl
    EXPECT_EQ(t.screen.txtSearch.text(), QString());

    // Once the crawl ended, the window takes input again.
    postClick(widget("cmdInit"));
    QApplication::processEvents();
    EXPECT_EQ(goToCount(), 2);
}

TEST_F(CrawlInputTest, EscapeEndsCrawlAllAfterThePageInProgress) {
    crawlAllWhile([this] { postKey(widget("txtSearch"), Qt::Key_Escape); });
    EXPECT_EQ(t.screen.lstSpidered.count(), 2);
    // As if the queue were empty: what was crawled and queued stays as it is.
    EXPECT_EQ(t.screen.lstUnspidered.count(), SitePages - 2);
    EXPECT_TRUE(t.screen.chkReady.checked());
    EXPECT_FALSE(t.screen.chkReading.checked());

    // A new "Crawl all" goes on from there, to the end.
    widget<QAbstractButton>("cmdWholeWeb")->click();
    EXPECT_EQ(t.screen.lstSpidered.count(), SitePages);
}

TEST_F(CrawlInputTest, EscapeDuringCrawlOneStopsNothingLater) {
    t.spider.onCrawlNextPage = [this] { postKey(widget("txtSearch"), Qt::Key_Escape); };
    widget<QAbstractButton>("cmdCrawlOne")->click();
    t.spider.onCrawlNextPage = nullptr;
    widget<QAbstractButton>("cmdWholeWeb")->click();
    EXPECT_EQ(t.screen.lstSpidered.count(), SitePages);
}

TEST_F(CrawlInputTest, ClosingDuringACrawlClosesTheWindowAfterThePageInProgress) {
    crawlAllWhile([this] { QCoreApplication::postEvent(window.get(), new QCloseEvent); });
    EXPECT_EQ(t.screen.lstSpidered.count(), 2);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CrawlInputTest, AClickDuringTheGoToOfEnterInTheDomainIsDropped) {
    const auto goTo = t.screen.cmdInit.onClick;
    t.screen.cmdInit.onClick = [this, goTo] {
        goTo();
        postClick(widget("cmdInit"));
    };
    QTest::keyClick(widget("txtStartUrl"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(goToCount(), 2);  // the fixture's GoTo and that of Enter, no third
}

}  // namespace
}  // namespace tarnwick::testing
