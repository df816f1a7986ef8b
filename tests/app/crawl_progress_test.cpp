// The progress of a crawl without a window, paced by the clock and driven by the repaints.

#include "app/crawl_progress.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "support/test_screen.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

// Drives CrawlProgress by hand: the fixture fills the four count boxes, gathers the error output
// in one string and replaces the clock by a time that moves only when a test adds to it. A repaint
// of a count box gives the progress its chance to write, and the time gone by on that clock
// decides whether it does. The tests then compare the gathered text, rates included.
struct ProgressTest : ::testing::Test {
    ProgressTest() {
        console.err = [this](const QString& text) { written += text; };
        console.now = [this] { return now; };
        t.screen.txtDidCount.setText(QStringLiteral("10"));
        t.screen.txtDoCount.setText(QStringLiteral("5"));
        t.screen.txtFailCount.setText(QStringLiteral("1"));
        t.screen.txtOutCount.setText(QStringLiteral("3"));
    }

    testing::TestScreen t;
    Console console;
    QString written;
    std::chrono::steady_clock::time_point now{};
};

TEST_F(ProgressTest, ATerminalGetsOneLineThatIsRewrittenAndEndsInTheSummary) {
    console.errIsTerminal = true;
    CrawlProgress progress(t.screen, console);
    now += 50ms;
    t.screen.txtDidCount.repaint();
    EXPECT_EQ(written, QString()) << "sooner than the pace";
    // Brings the clock to exactly 2 s after the start, so 10 pages give 5.0 pages/s.
    now += 2s - 50ms;
    t.screen.txtOutCount.repaint();
    EXPECT_EQ(written, QStringLiteral("\r\033[K10 pages crawled, 5 queued, 1 failed, 3 outbound, "
                                      "5.0 pages/s"));
    written.clear();
    now += 2s;
    progress.finish(QStringLiteral("Crawl finished"));
    EXPECT_EQ(written,
              QStringLiteral("\r\033[KCrawl finished: 10 pages crawled, 5 queued, 1 failed,"
                             " 3 outbound in 4.00 s (2.5 pages/s)\n"));
}

TEST_F(ProgressTest, ALogGetsAWholeLineEveryFewSeconds) {
    CrawlProgress progress(t.screen, console);
    now += 4s;
    t.screen.txtDoCount.repaint();
    EXPECT_EQ(written, QString());
    now += 1s;
    t.screen.txtDoCount.repaint();
    // The clock has not moved since the line just written, so this second repaint must add
    // nothing.
    t.screen.txtDoCount.repaint();
    EXPECT_EQ(written, QStringLiteral("10 pages crawled, 5 queued, 1 failed, 3 outbound, "
                                      "2.0 pages/s\n"));
    written.clear();
    progress.finish(QStringLiteral("Crawl stopped by Ctrl-C"));
    EXPECT_TRUE(written.startsWith(QStringLiteral("Crawl stopped by Ctrl-C: 10 pages crawled")));
}

TEST_F(ProgressTest, OnlyTheCountBoxesAreWatchedAndOnlyWhileItLasts) {
    {
        CrawlProgress progress(t.screen, console);
        now += 10s;
        t.screen.txtHTML.repaint();
        EXPECT_EQ(written, QString());
    }
    // The progress has been destroyed by now, so this repaint must write nothing although enough
    // time has passed.
    now += 10s;
    t.screen.txtDidCount.repaint();
    EXPECT_EQ(written, QString());
}

}  // namespace
}  // namespace tarnwick
