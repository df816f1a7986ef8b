// During "Crawl all" the window shows the failed links page by page, as it shows the queue and
// the outbound links, not only once the crawl ended.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QThread>
#include <vector>

#include "window_fixture.h"

namespace tarnwick::testing {
namespace {

constexpr int ChainPages = 6;

class FailedListProgressTest : public WindowTest {
protected:
    // A chain of pages, each linking to the next and to a page that cannot be read.
    FailedListProgressTest() {
        for (int i = 0; i < ChainPages; ++i) {
            FakePage page;
            page.html = QStringLiteral("<body>page</body>");
            page.links = {QStringLiteral("http://site.test/missing%1.html").arg(i)};
            if (i + 1 < ChainPages) page.links.append(PageUrl(i + 1));
            t.spider.pages.insert(PageUrl(i), page);
        }
        t.screen.txtStartUrl.setText(QStringLiteral("site.test"));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    static QString PageUrl(int i) {
        return i == 0 ? QStringLiteral("http://site.test/")
                      : QStringLiteral("http://site.test/%1.html").arg(i);
    }

    // What the engine had failed and what the window showed as each page was read.
    struct Seen {
        int engine;
        int rows;
        int count;
    };

    std::vector<Seen> reCrawl() {
        std::vector<Seen> seen;
        auto* rows = widget<QAbstractItemView>("lstFail")->model();
        auto* count = widget<QLineEdit>("txtFailCount");
        t.spider.onCrawlNextPage = [&] {
            seen.push_back({static_cast<int>(t.spider.failed.size()), rows->rowCount(),
                            count->text().isEmpty() ? -1 : count->text().toInt()});
            // Pages a frame apart: each step's repaints may paint the window.
            QThread::msleep(20);
        };
        widget<QAbstractButton>("cmdReCrawl")->click();
        t.spider.onCrawlNextPage = nullptr;
        return seen;
    }
};

TEST_F(FailedListProgressTest, TheFailedListAndCountTrailTheCrawlByAPageAtMost) {
    for (int run = 0; run < 2; ++run) {
        const std::vector<Seen> seen = reCrawl();
        ASSERT_EQ(seen.size(), 2u * ChainPages);
        EXPECT_EQ(t.screen.lstFail.count(), ChainPages);
        // From the third page on, the window shows what had failed as the page before was
        // read, or since: never the figure of the crawl before.
        for (std::size_t page = 2; page < seen.size(); ++page) {
            SCOPED_TRACE(::testing::Message() << "run " << run << ", page " << page);
            for (int shown : {seen[page].rows, seen[page].count}) {
                EXPECT_GE(shown, seen[page - 1].engine);
                EXPECT_LE(shown, seen[page].engine);
            }
        }
    }
}

}  // namespace
}  // namespace tarnwick::testing
