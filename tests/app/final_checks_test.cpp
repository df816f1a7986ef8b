// The link checks left when a crawl without a window has read its pages: run with a progress
// line before the summary, which counts their time, or stopped by Ctrl-C with exit status 130;
// and what the checks found, in the summary.

#include <gtest/gtest.h>

#include <QFile>

#include "engine/link_checks.h"
#include "headless_run_fixture.h"
#include "support/fake_crawl_facts.h"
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

// The small site of the crawl tests, and checks left once its pages are read.
class FinalChecksTest : public testing::HeadlessRunTest {
protected:
    FinalChecksTest() {
        spider.checks = &checks;
        options.linksCsv = inFolder(QStringLiteral("links.csv"));
        console.now = [this] { return clock; };
    }

    std::chrono::steady_clock::time_point clock{};
    FakeLinkChecks checks{clock};
};

TEST_F(FinalChecksTest, RunToTheirEndWithAProgressLineBeforeTheSummaryThatCountsThem) {
    ASSERT_EQ(run(), ExitDone) << err.toStdString();
    EXPECT_EQ(checks.runs, 3);
    EXPECT_FALSE(checks.stopped);
    // A log gets the first line at once, the next one only after five seconds.
    EXPECT_TRUE(err.startsWith(
        QStringLiteral("checking 1 resource and 11 outbound links on 5 hosts\u2026\n"
                       "Crawl finished: 3 pages crawled, 0 queued, 1 failed, 1 outbound in "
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
        "Crawl stopped by Ctrl-C (1 resource and 9 outbound links not checked): 3 pages crawled")))
        << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("wrote ") + options.linksCsv + u'\n');
    EXPECT_TRUE(QFile::exists(options.linksCsv));
}

// The closing line names what the checks asked for found, also when none is broken: a check
// that gave no answer (stopped, or blocked by robots.txt) is not among those checked.
using ChecksSummaryTest = testing::HeadlessRunTest;

TEST_F(ChecksSummaryTest, NamesTheBrokenLinksOfEachKindThatWasChecked) {
    testing::FakeCrawlFacts facts;
    const auto link = [&facts](LinkKind kind, int32_t status, bool broken) {
        LinkFacts& added = facts.links.emplace_back();
        added.kind = kind;
        added.status = status;
        added.broken = broken;
    };
    link(LinkKind::Failed, 404, true);
    link(LinkKind::Resource, 404, true);
    link(LinkKind::Resource, 200, false);
    link(LinkKind::Resource, -1, false);
    link(LinkKind::Outbound, 0, true);
    link(LinkKind::Outbound, 0, true);
    link(LinkKind::Outbound, 301, false);
    spider.facts = &facts;
    const struct {
        bool resources;
        bool outbound;
        QString found;
    } cases[] = {
        {false, false, QString()},
        {true, false, QStringLiteral(", 1 broken resource of 2 checked")},
        {false, true, QStringLiteral(", 2 broken outbound links of 3 checked")},
        {true, true,
         QStringLiteral(", 1 broken resource of 2 checked, 2 broken outbound links of 3 checked")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found.toStdString());
        err.clear();
        options.checkResources = c.resources;
        options.checkOutbound = c.outbound;
        ASSERT_EQ(run(), ExitDone) << err.toStdString();
        EXPECT_TRUE(
            err.contains(QStringLiteral("1 failed, 1 outbound") + c.found + QStringLiteral(" in ")))
            << err.toStdString();
    }
}

TEST_F(ChecksSummaryTest, SaysNoneOfAKindCheckedThatHadNoLinks) {
    testing::FakeCrawlFacts none;
    spider.facts = &none;
    options.checkResources = true;
    ASSERT_EQ(run(), ExitDone) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("outbound, 0 broken resources of 0 checked in ")))
        << err.toStdString();
}

}  // namespace
}  // namespace tarnwick
