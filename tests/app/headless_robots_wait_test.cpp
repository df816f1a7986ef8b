// Ctrl-C while a crawl without a window waits for the site's robots.txt ends the wait: the crawl
// is not started, and the files are written as for a crawl stopped before its first page.

#include <gtest/gtest.h>

#include <QFile>

#include "engine/spider/web_spider.h"
#include "headless_run_fixture.h"
#include "support/qt_printers.h"
#include "testsite/test_site.h"

namespace tarnwick {
namespace {

QString ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

using RobotsWaitTest = testing::HeadlessRunTest;

TEST_F(RobotsWaitTest, CtrlCEndsTheWaitAndTheFilesAreStillWritten) {
    testsite::TestSite site{{}};
    site.SetRule("/robots.txt", testsite::ParseRuleWords("hang"));
    EngineSettings settings;
    settings.totalTimeout = std::chrono::seconds(10);  // a wait not stopped ends all the same
    WebSpider engine(settings);
    options.domain = QString::fromStdString(site.domain());
    options.reportPath = inFolder(QStringLiteral("r-"));
    options.linksCsv = inFolder(QStringLiteral("links.csv"));
    stopRequested = [&site] { return site.RequestCount("/robots.txt") > 0; };

    EXPECT_EQ(run(engine), ExitInterrupted) << err.toStdString();

    EXPECT_TRUE(err.contains(QStringLiteral("tarnwick: The crawl was not started: Ctrl-C was "
                                            "pressed while robots.txt of %1/ was awaited.\n")
                                 .arg(QString::fromStdString(site.origin()))))
        << err.toStdString();
    EXPECT_TRUE(err.contains(
        QStringLiteral("Crawl stopped by Ctrl-C: 0 pages crawled, 0 queued, 0 failed, 0 outbound")))
        << err.toStdString();
    EXPECT_EQ(engine.CrawledCount(), 0);
    EXPECT_TRUE(ReadAll(inFolder(QStringLiteral("r-127.txt")))
                    .contains(QStringLiteral("\r\n0 pages crawled\r\n")));
    EXPECT_TRUE(ReadAll(options.linksCsv).startsWith(QStringLiteral("kind,url,status,found_on")));
}

}  // namespace
}  // namespace tarnwick
