// The link checks left when a crawl without a window has read its pages: run with a progress
// line before the summary, which counts their time, or stopped by Ctrl-C with exit status 130.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/headless_run.h"
#include "engine/link_checks.h"
#include "support/fake_spider.h"
#include "support/qt_printers.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;

// Checks that take two seconds of the console's clock a turn and end after `turns` turns.
class FakeLinkChecks : public LinkChecks {
public:
    explicit FakeLinkChecks(std::chrono::steady_clock::time_point& clock) : clock_(clock) {}

    ChecksLeft RunChecks(std::chrono::milliseconds) override {
        ++runs;
        clock_ += 2s;
        if (stopped || runs >= turns) return {};
        return ChecksLeft{1, 12 - runs, 5};
    }
    void StopChecks() override { stopped = true; }

    int turns = 3;
    int runs = 0;
    bool stopped = false;

private:
    std::chrono::steady_clock::time_point& clock_;
};

class FinalChecksTest : public ::testing::Test {
protected:
    FinalChecksTest() {
        testing::FakePage home;
        home.html = QStringLiteral("<html><body>home</body></html>");
        spider.pages.insert(QStringLiteral("http://site.test/"), home);
        spider.checks = &checks;
        options.domain = QStringLiteral("site.test");
        options.linksCsv = folder.filePath(QStringLiteral("links.csv"));
        console.out = [this](const QString& text) { out += text; };
        console.err = [this](const QString& text) { err += text; };
        console.now = [this] { return clock; };
    }

    int run() { return RunHeadless(options, spider, console, [this] { return stopRequested(); }); }

    std::chrono::steady_clock::time_point clock{};
    FakeLinkChecks checks{clock};
    testing::FakeSpider spider;
    CrawlOptions options;
    Console console;
    QString out;
    QString err;
    std::function<bool()> stopRequested = [] { return false; };
    QTemporaryDir folder;
};

TEST_F(FinalChecksTest, RunToTheirEndWithAProgressLineBeforeTheSummaryThatCountsThem) {
    ASSERT_EQ(run(), ExitDone) << err.toStdString();
    EXPECT_EQ(checks.runs, 3);
    EXPECT_FALSE(checks.stopped);
    // A log gets the first line at once, the next one only after five seconds.
    EXPECT_TRUE(err.startsWith(
        QStringLiteral("checking 1 resource and 11 outbound links on 5 hosts\u2026\n"
                       "Crawl finished: 1 pages crawled, 0 queued, 0 failed, 0 outbound in "
                       "6.00 s")))
        << err.toStdString();
}

TEST_F(FinalChecksTest, CtrlCStopsThoseStillWaitingWritesTheFilesAndExits130) {
    checks.turns = 100;
    stopRequested = [this] { return checks.runs >= 2; };
    ASSERT_EQ(run(), ExitInterrupted) << err.toStdString();
    EXPECT_TRUE(checks.stopped);
    EXPECT_EQ(checks.runs, 3) << "two turns, and the count of what is left";
    EXPECT_TRUE(err.contains(QStringLiteral(
        "Crawl stopped by Ctrl-C (1 resource and 9 outbound links not checked): 1 pages crawled")))
        << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("wrote ") + options.linksCsv + u'\n');
    EXPECT_TRUE(QFile::exists(options.linksCsv));
}

}  // namespace
}  // namespace tarnwick
