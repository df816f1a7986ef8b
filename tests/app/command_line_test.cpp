// The program's arguments: each option fills its box, and every wrong line is a usage error.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"

namespace tarnwick {
namespace {

Invocation Parse(std::initializer_list<const char*> arguments) {
    QStringList list;
    for (const char* argument : arguments) list.append(QString::fromUtf8(argument));
    return ParseArguments(list);
}

TEST(CommandLine, EveryOptionOfACrawlFillsItsField) {
    const Invocation run = Parse({"--crawl",
                                  "www.example.com",
                                  "--report",
                                  "out/",
                                  "--sitemap",
                                  "--level=max",
                                  "--limit",
                                  "20",
                                  "--cache",
                                  "/tmp/pages",
                                  "--from-cache",
                                  "--no-queries",
                                  "--must-match",
                                  "*/shop/*",
                                  "--avoid",
                                  "*.pdf",
                                  "--avoid",
                                  "*?print*",
                                  "--ignore",
                                  "facebook",
                                  "--reference",
                                  "partner",
                                  "--add-url",
                                  "http://www.example.com/hidden.html",
                                  "--search",
                                  "offer",
                                  "--audit-keywords",
                                  "--halt-queued",
                                  "/tmp/",
                                  "--halt-outbound",
                                  "evil",
                                  "--links-csv",
                                  "links.csv",
                                  "--ignore-robots",
                                  "--parallel",
                                  "2",
                                  "--quiet"});
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    const CrawlOptions& o = run.crawl;
    EXPECT_EQ(o.domain, QStringLiteral("www.example.com"));
    EXPECT_EQ(o.reportPath, QStringLiteral("out/"));
    EXPECT_TRUE(o.sitemap);
    EXPECT_EQ(o.level, ReportLevel::Maximum);
    EXPECT_EQ(o.pageLimit, QStringLiteral("20"));
    EXPECT_EQ(o.parallel, 2);
    EXPECT_EQ(o.cacheFolder, QStringLiteral("/tmp/pages"));
    EXPECT_TRUE(o.fromCache);
    EXPECT_TRUE(o.noQueries);
    EXPECT_EQ(o.mustMatch, QStringLiteral("*/shop/*"));
    EXPECT_EQ(o.avoid, (QStringList{QStringLiteral("*.pdf"), QStringLiteral("*?print*")}));
    EXPECT_EQ(o.ignore, QStringList{QStringLiteral("facebook")});
    EXPECT_EQ(o.reference, QStringList{QStringLiteral("partner")});
    EXPECT_EQ(o.addUrls, QStringList{QStringLiteral("http://www.example.com/hidden.html")});
    EXPECT_EQ(o.search, QStringLiteral("offer"));
    EXPECT_TRUE(o.auditKeywords);
    EXPECT_EQ(o.haltQueued, QStringLiteral("/tmp/"));
    EXPECT_EQ(o.haltOutbound, QStringLiteral("evil"));
    EXPECT_EQ(o.linksCsv, QStringLiteral("links.csv"));
    EXPECT_TRUE(o.ignoreRobots);
    EXPECT_TRUE(o.quiet);
}

TEST(CommandLine, ACrawlAloneTakesTheWindowsDefaults) {
    const Invocation run = Parse({"--crawl", "www.example.com"});
    ASSERT_EQ(run.mode, RunMode::Crawl);
    EXPECT_EQ(run.crawl.level, ReportLevel::Normal);
    EXPECT_TRUE(run.crawl.pageLimit.isEmpty());
    EXPECT_TRUE(run.crawl.reportPath.isEmpty());
    EXPECT_FALSE(run.crawl.sitemap);
}

TEST(CommandLine, TheWindowLeavesTheToolkitsOptionsAlone) {
    EXPECT_EQ(Parse({}).mode, RunMode::Window);
    const Invocation run = Parse({"-platform", "offscreen", "--screenshot", "w.png"});
    EXPECT_EQ(run.mode, RunMode::Window);
    EXPECT_EQ(run.screenshotFile, QStringLiteral("w.png"));
    const Invocation timed = Parse({"--crawl-in-window", "a.test"});
    EXPECT_EQ(timed.mode, RunMode::Window);
    EXPECT_EQ(timed.windowCrawlDomain, QStringLiteral("a.test"));
    EXPECT_EQ(Parse({"--crawl", "a.test", "--help"}).mode, RunMode::Help);
    EXPECT_EQ(Parse({"--version", "--bogus"}).mode, RunMode::Version);
}

struct WrongLine {
    std::initializer_list<const char*> arguments;
    const char* says;
};

TEST(CommandLine, EachWrongLineIsAUsageErrorThatSaysWhy) {
    const WrongLine cases[] = {
        {{"--verison"}, "unknown option --verison"},
        {{"--crawl"}, "--crawl needs DOMAIN"},
        {{"--crawl", ""}, "--crawl needs at least 1 character"},
        {{"--report", "out/"}, "--report is for a crawl: give --crawl DOMAIN too"},
        {{"--crawl", "a.test", "--sitemap"}, "--sitemap needs --report"},
        {{"--crawl", "a.test", "--from-cache"}, "--from-cache needs --cache"},
        {{"--crawl", "a.test", "--report", "r/"}, "--report needs at least 4 characters"},
        {{"--crawl", "a.test", "--level", "high"}, "--level min|normal|max must be min"},
        {{"--crawl", "a.test", "--limit", "ten"}, "--limit N must be a whole number"},
        {{"--crawl", "a.test", "--limit", "-1"}, "--limit N must be a whole number"},
        {{"--crawl", "a.test", "--cache", "c/"}, "--cache needs at least 4 characters"},
        {{"--crawl", "a.test", "--parallel", "0"}, "--parallel N must be a whole number from 1"},
        {{"--crawl", "a.test", "--parallel", "17"}, "--parallel N must be a whole number from 1"},
        {{"--crawl", "a.test", "--parallel", "+4"}, "--parallel N must be a whole number from 1"},
        {{"--crawl", "a.test", "--avoid", "x"}, "--avoid needs at least 2 characters"},
        {{"--crawl", "a.test", "--ignore", "ads"}, "--ignore needs at least 4 characters"},
        {{"--crawl", "a.test", "--reference", "ab"}, "--reference needs at least 4 characters"},
        {{"--crawl", "a.test", "--add-url", "HTTP://a.test/x"}, "--add-url URL must hold http"},
        {{"--crawl", "a.test", "--search", "ab"}, "--search needs at least 3 characters"},
        {{"--crawl", "a.test", "--quiet=yes"}, "--quiet takes no value"},
        {{"--crawl", "a.test", "stray"}, "unexpected argument stray"},
        {{"--crawl", "a.test", "--screenshot", "w.png"}, "--screenshot and --crawl-in-window"},
        {{"--crawl-in-window"}, "--crawl-in-window needs a domain"},
    };
    for (const WrongLine& wrong : cases) {
        const Invocation run = Parse(wrong.arguments);
        EXPECT_EQ(run.mode, RunMode::UsageError) << wrong.says;
        EXPECT_TRUE(run.error.contains(QString::fromUtf8(wrong.says)))
            << run.error.toStdString() << " / " << wrong.says;
    }
}

}  // namespace
}  // namespace tarnwick
