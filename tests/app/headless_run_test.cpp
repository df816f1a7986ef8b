// A crawl without a window does what a user does in it, over a scripted engine.

#include "app/headless_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "common/text_file_writer.h"
#include "export/export_files.h"
#include "headless_run_fixture.h"
#include "support/fake_crawl_facts.h"
#include "support/qt_printers.h"
#include "testing/engine/null_spider.h"

namespace tarnwick {
namespace {

using testing::FakeSpider;
using testing::HeadlessRunTest;
using testing::Page;
using testing::SiteUrl;

// An unopened file, or one whose text is not a JSON object, gives an empty object, so a missing
// export shows up as failed comparisons and not as a crash. Lookups in it then yield an empty
// text, 0 or false, which means an expectation of false or 0 proves something when another value
// of the same object is checked too.
QJsonObject JsonFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Splits at CRLF, so a file written with bare line feeds comes back as one piece. "a\r\nb\r\n"
// splits into "a", "b" and an empty text, and dropping the last gives the two lines. An empty file
// gives an empty list, while a file that cannot be opened gives the marker line, so the two cases
// stay apart in a failure message.
QStringList FileLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("<no file>")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    lines.removeLast();  // after the last line end
    return lines;
}

TEST_F(HeadlessRunTest, TheScopeReachesTheEngineWhereTheWindowSendsIt) {
    // The ignore and reference texts are given bare and are expected at the engine with an
    // asterisk on both sides, "ads.test" as "*ads.test*". The mustMatch text has its asterisks
    // already and must arrive unchanged.
    options.ignore = {QStringLiteral("ads.test")};
    options.reference = {QStringLiteral("partner")};
    options.mustMatch = QStringLiteral("*site.test*");
    options.noQueries = true;
    options.cacheFolder = inFolder(QStringLiteral("cache"));
    // With the cache folder set above, this one switch is expected to turn on both FromCache and
    // SaveToCache.
    options.fromCache = true;
    options.avoid = {QStringLiteral("*/private/*")};
    options.addUrls = {QStringLiteral("http://site.test/extra")};
    ASSERT_EQ(run(), ExitDone) << err.toStdString();

    const QStringList& calls = spider.calls;
    // Gives -1 for a call that was not made. A "greater than" check then fails as it should, but a
    // "less than" check would pass, so the two "less than" checks below each go with a "greater
    // than" check of the same call.
    const auto at = [&calls](const QString& call) { return calls.lastIndexOf(call); };
    const qsizetype setDomain = at(QStringLiteral("SetDomain(site.test)"));
    const qsizetype firstPage = calls.indexOf(QStringLiteral("CrawlNextPage"));
    // The order checks below measure against this position. If it were -1, a call recorded
    // anywhere would count as coming after SetDomain, so the test ends here instead.
    ASSERT_GE(setDomain, 0);
    // GoTo hands over the switches and both pattern lists; the boxes left after it add the
    // avoid pattern and the URL, before the first page.
    for (const char* call :
         {"DropQueries(1)", "FromCache(1)", "SaveToCache(1)", "AvoidOutboundPattern(*ads.test*)",
          "AvoidOutboundPattern(*partner*)", "RequireUrlPattern(*site.test*)"})
        EXPECT_GT(at(QString::fromUtf8(call)), setDomain) << call;
    // The *.zip pattern is not among the options set above, so it marks the patterns the run sends
    // of its own accord. The user's avoid pattern has to follow it.
    EXPECT_GT(at(QStringLiteral("AvoidUrlPattern(*/private/*)")),
              at(QStringLiteral("AvoidUrlPattern(*.zip)")));
    EXPECT_LT(at(QStringLiteral("AvoidUrlPattern(*/private/*)")), firstPage);
    // A URL queued after the first page would miss the start of the crawl, and one queued before
    // SetDomain would fail the next check.
    EXPECT_LT(at(QStringLiteral("QueueUrl(http://site.test/extra)")), firstPage);
    EXPECT_GT(at(QStringLiteral("QueueUrl(http://site.test/extra)")), setDomain);
    // The whole list is compared, so a second CacheFolder call fails the test as much as a wrong
    // folder does.
    EXPECT_EQ(spider.CallsOf(QStringLiteral("CacheFolder")),
              QStringList{QStringLiteral("CacheFolder(") + options.cacheFolder + u')'});
}

TEST_F(HeadlessRunTest, ASiteNamedWithHttpsStartsThereAndKeepsItsHostAsTheDomain) {
    // The scheme is kept apart from options.domain, which stays "site.test": SetDomain gets the
    // bare host, and the scheme shows up in the queued start URL alone.
    options.startScheme = QStringLiteral("https://");
    run();  // the fake site has no https page, which is not the point here
    EXPECT_TRUE(spider.calls.contains(QStringLiteral("SetDomain(site.test)")));
    EXPECT_TRUE(spider.calls.contains(QStringLiteral("QueueUrl(https://site.test/)")));
    // The https start takes the place of the http one. If both were queued, the same home page
    // would be asked for under two addresses.
    EXPECT_FALSE(spider.calls.contains(QStringLiteral("QueueUrl(http://site.test/)")));
}

TEST_F(HeadlessRunTest, TheCrawlRunsToTheEndAndWritesEachFileAskedFor) {
    options.reportPath = folder.path() + u'/';
    options.sitemap = true;
    options.level = ReportLevel::Minimum;
    options.linksCsv = inFolder(QStringLiteral("links.csv"));
    ASSERT_EQ(run(), ExitDone) << err.toStdString();

    // Four calls but three pages crawled in the summary: /gone is tried as well and counts as the
    // 1 failed.
    EXPECT_EQ(spider.CallsOf(QStringLiteral("CrawlNextPage")).size(), 4);  // home, a, b, gone
    // The report path ends with a slash, so the file name starts right after it: "sit", the first
    // three characters of site.test, and then the ending.
    const QString report = inFolder(QStringLiteral("sit.txt"));
    const QString sitemap = inFolder(QStringLiteral("sit.xml"));
    // The whole text is compared, which fixes the order of the files too: report, sitemap, links.
    EXPECT_EQ(out, QStringLiteral("wrote ") + report + QStringLiteral("\nwrote ") + sitemap +
                       QStringLiteral("\nwrote ") + options.linksCsv + u'\n');
    EXPECT_TRUE(
        err.contains(QStringLiteral("Crawl finished: 3 pages crawled, 0 queued, 1 failed, "
                                    "1 outbound")))
        << err.toStdString();
    const QStringList reportLines = FileLines(report);
    // Guards the index 3 below, which would be out of range in a shorter report or in the one-line
    // answer for a missing file.
    ASSERT_GE(reportLines.size(), 4);
    EXPECT_EQ(reportLines[3], QStringLiteral("3 pages crawled"));
    // The sitemap check below shows that /a was crawled, so its absence here is due to the report
    // level and not to a page left out of the crawl.
    EXPECT_FALSE(reportLines.contains(QStringLiteral("http://site.test/a"))) << "minimum level";
    EXPECT_TRUE(FileLines(sitemap).contains(QStringLiteral("<url><loc>http://site.test/a</loc>")));
    // Crawled pages get no row. The failed link has a status but no found_on, and the outbound
    // link, which was not checked, has a found_on but no status.
    EXPECT_EQ(FileLines(options.linksCsv),
              (QStringList{QStringLiteral("kind,url,status,found_on,text,target,reason"),
                           QStringLiteral("failed,http://site.test/gone,404,,,,"),
                           QStringLiteral("outbound,http://example.org/,,http://site.test/,,,")}));
}

TEST_F(HeadlessRunTest, ASitemapOfMoreThan50000PagesIsNamedFileByFile) {
    QStringList links;
    // 50,001 linked pages and the home page make 50,002. The sitemap protocol allows 50,000 URLs
    // in a file, so two are left for a second file.
    for (int i = 0; i < 50'001; ++i) {
        links.append(SiteUrl("/p") + QString::number(i));
        spider.pages.insert(links.last(), Page(QStringLiteral("P")));
    }
    // Replaces the home page's links, so /a and /b, though still in the fake site, are no longer
    // reached and do not add to the count.
    spider.pages[SiteUrl("/")].links = links;
    spider.reportsRevisions = true;
    options.reportPath = folder.path() + u'/';
    options.sitemap = true;
    ASSERT_EQ(run(), ExitDone) << err.toStdString();
    // The index comes last, after both of the sitemap files.
    EXPECT_EQ(out, QStringLiteral("wrote ") + inFolder(QStringLiteral("sit.txt")) +
                       QStringLiteral("\nwrote ") + inFolder(QStringLiteral("sit.xml")) +
                       QStringLiteral("\nwrote ") + inFolder(QStringLiteral("sit-2.xml")) +
                       QStringLiteral("\nwrote ") + inFolder(QStringLiteral("sit-index.xml")) +
                       u'\n');
}

TEST_F(HeadlessRunTest, ThePageLimitIsTheWindowsOne) {
    options.pageLimit = QStringLiteral("1");
    EXPECT_EQ(run(), ExitDone);
    // A limit of 1 goes with two CrawlNextPage calls here, so the limit is not the number of
    // calls. Stopping at it still counts as a finished run, with ExitDone.
    EXPECT_EQ(spider.CallsOf(QStringLiteral("CrawlNextPage")).size(), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("Crawl stopped at the page limit")))
        << err.toStdString();
}

TEST_F(HeadlessRunTest, AHaltTextStopsTheCrawlAfterThePageThatMatched) {
    // The home page itself links to example.org, so the very first page matches and /a and /b stay
    // uncrawled.
    options.haltOutbound = QStringLiteral("example.org");
    EXPECT_EQ(run(), ExitDone);
    EXPECT_EQ(spider.CallsOf(QStringLiteral("CrawlNextPage")).size(), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Crawl halted by a halt text"))) << err.toStdString();
}

TEST_F(HeadlessRunTest, AStopRequestEndsTheCrawlAfterThePageInProgressAndStillWrites) {
    options.reportPath = folder.path() + u'/';
    // Turns true once the second page is counted, so a third CrawlNextPage call would mean that
    // the request was not asked for between pages.
    stopRequested = [this] { return spider.crawled >= 2; };
    EXPECT_EQ(run(), ExitInterrupted);
    EXPECT_EQ(spider.CallsOf(QStringLiteral("CrawlNextPage")).size(), 2);
    EXPECT_TRUE(err.contains(QStringLiteral("Crawl stopped by Ctrl-C: 2 pages crawled")))
        << err.toStdString();
    // value(3) gives an empty text when the report is shorter or missing, so the check fails
    // without reading past the end of the list.
    EXPECT_EQ(FileLines(inFolder(QStringLiteral("sit.txt"))).value(3),
              QStringLiteral("2 pages crawled"));
}

TEST_F(HeadlessRunTest, AStopRequestedBeforeTheCrawlCrawlsNothingAndStillWrites) {
    options.reportPath = folder.path() + u'/';
    stopRequested = [] { return true; };
    // No page is recorded here either, yet the status is ExitInterrupted and not the ExitFailed of
    // a crawl that reads no page: the stop request takes precedence.
    EXPECT_EQ(run(), ExitInterrupted);
    EXPECT_TRUE(spider.CallsOf(QStringLiteral("CrawlNextPage")).isEmpty());
    EXPECT_EQ(FileLines(inFolder(QStringLiteral("sit.txt"))).value(3),
              QStringLiteral("0 pages crawled"));
}

TEST_F(HeadlessRunTest, AFileNotWrittenIsNamedAndFailsTheRunWhileTheOthersAreWritten) {
    // Nothing creates this folder inside the temporary one, so opening the report there must fail.
    options.reportPath = inFolder(QStringLiteral("missing/folder/"));
    options.linksCsv = inFolder(QStringLiteral("links.csv"));
    EXPECT_EQ(run(), ExitFailed);
    EXPECT_TRUE(err.contains(QStringLiteral("tarnwick: Could not write ") + options.reportPath +
                             QStringLiteral("sit.txt")))
        << err.toStdString();
    // The links file comes after the failed report and is still written, and the report gets no
    // "wrote" line.
    EXPECT_EQ(out, QStringLiteral("wrote ") + options.linksCsv + u'\n');
}

TEST_F(HeadlessRunTest, ADomainThatQueuesNothingFailsBeforeAnyCrawl) {
    NullSpider nothing;
    EXPECT_EQ(run(nothing), ExitFailed);
    // Compared as a whole: no summary of a crawl may follow the problem line.
    EXPECT_EQ(err, QStringLiteral("tarnwick: nothing to crawl at site.test\n"));
    EXPECT_EQ(out, QString());
}

TEST_F(HeadlessRunTest, ACrawlThatReadsNoPageFailsTheRunAndStillWrites) {
    spider.pages.clear();  // the home page fails
    spider.engineText = QStringLiteral("robots.txt could not be read");
    options.reportPath = folder.path() + u'/';
    EXPECT_EQ(run(), ExitFailed);
    // The reason in this line comes from the failed page, its HTTP status, and not from the engine
    // text set above.
    EXPECT_TRUE(
        err.contains(QStringLiteral("tarnwick: no page of site.test was recorded: the "
                                    "home page failed: http://site.test/ (HTTP 404)\n")))
        << err.toStdString();
    EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("sit.txt"))));
}

TEST_F(HeadlessRunTest, AProblemReachesTheTerminalOnOneLineWithoutTheSitesControls) {
    spider.pages.clear();
    // The escape and bell characters are dropped, the visible rest of each sequence stays, and the
    // CR LF pair becomes one space. Were the line break kept, "tarnwick: all fine" would stand on
    // a line of its own and read like a message of the program.
    spider.failedReasons = {QStringLiteral("\x1b]0;owned\a\x1b[2Jgone\r\ntarnwick: all fine")};
    EXPECT_EQ(run(), ExitFailed);
    EXPECT_TRUE(err.contains(QStringLiteral(
        "the home page failed: http://site.test/ (]0;owned[2Jgone tarnwick: all fine)\n")))
        << err.toStdString();
    // Looks at the whole error text, the summary and progress lines included.
    EXPECT_FALSE(err.contains(u'\x1b'));
}

TEST_F(HeadlessRunTest, AnEngineThatFailsInGoToFailsTheRun) {
    spider.failingMember = QStringLiteral("SetDomain");
    options.reportPath = folder.path() + u'/';
    EXPECT_EQ(run(), ExitFailed);
    EXPECT_TRUE(err.contains(QStringLiteral("GoTo could not start the crawl of site.test")))
        << err.toStdString();
    // A crawl that could not be started leaves no report, unlike one that started and read no
    // page.
    EXPECT_FALSE(QFile::exists(inFolder(QStringLiteral("sit.txt"))));
}

TEST_F(HeadlessRunTest, QuietSaysNothingWhenAllGoesWell) {
    options.quiet = true;
    options.reportPath = folder.path() + u'/';
    EXPECT_EQ(run(), ExitDone);
    // Quiet also drops the "wrote" lines, so the file itself is the remaining sign of success.
    EXPECT_EQ(out, QString());
    EXPECT_EQ(err, QString());
    EXPECT_TRUE(QFile::exists(inFolder(QStringLiteral("sit.txt"))));
}

// Without the engine's facts the exports hold what the window and the engine's lists know.
TEST_F(HeadlessRunTest, BothExportsAreWrittenAndABrokenLinkEndsTheRunWithStatus3) {
    options.jsonFile = inFolder(QStringLiteral("c.json"));
    options.htmlFile = inFolder(QStringLiteral("c.html"));
    options.failOnBroken = true;
    EXPECT_EQ(run(), ExitBroken) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("wrote ") + options.jsonFile + QStringLiteral("\nwrote ") +
                       options.htmlFile + u'\n');
    // The reason for the status has to be the last line, after the summary, and the exports are
    // written all the same.
    EXPECT_TRUE(err.endsWith(
        QStringLiteral("tarnwick: 1 failed link found: exit status 3 (--fail-on-broken)\n")))
        << err.toStdString();

    const QJsonObject json = JsonFile(options.jsonFile);
    EXPECT_EQ(json[u"crawl"][u"domain"].toString(), u"site.test");
    EXPECT_TRUE(json[u"crawl"][u"options"][u"fail_on_broken"].toBool());
    EXPECT_EQ(json[u"pages"].toArray().size(), 3);
    // Failed links come before outbound ones in the array, and the checks by index rely on that
    // order.
    const QJsonObject gone = json[u"links"][0].toObject();
    EXPECT_EQ(gone[u"kind"].toString(), u"failed");
    EXPECT_EQ(gone[u"url"].toString(), u"http://site.test/gone");
    EXPECT_EQ(gone[u"status"].toInt(), 404);
    const QJsonObject outbound = json[u"links"][1].toObject();
    EXPECT_EQ(outbound[u"kind"].toString(), u"outbound");
    EXPECT_EQ(outbound[u"found_on"][0][u"url"].toString(), u"http://site.test/");
    QFile html(options.htmlFile);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    // The page carries its data as JSON text, so the link is searched for in that form and not as
    // an HTML anchor.
    EXPECT_TRUE(html.readAll().contains("\"url\":\"http://site.test/gone\""));
}

// The engine's facts decide, not the window's failed list: a broken resource fails the run.
TEST_F(HeadlessRunTest, TheEnginesFactsFeedTheExportsAndTheirBrokenLinksFailTheRun) {
    spider.pages[SiteUrl("/b")].links.clear();  // no failed page link in the window
    testing::FakeCrawlFacts engineFacts;
    PageFacts home;
    home.url = SiteUrl("/");
    home.responseMs = 12;
    engineFacts.pages.push_back(home);
    // The spider holds a pointer, so a link added to engineFacts later is seen by the next run
    // without setting it again.
    spider.facts = &engineFacts;
    options.jsonFile = inFolder(QStringLiteral("c.json"));
    options.failOnBroken = true;
    EXPECT_EQ(run(), ExitDone) << err.toStdString();
    const QJsonArray pages = JsonFile(options.jsonFile)[u"pages"].toArray();
    // The fake site has three pages to crawl but the facts hold one, so a size of 1 shows that the
    // export was filled from the facts.
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0][u"response_ms"].toInt(), 12);

    engineFacts.links.push_back(
        LinkFacts{LinkKind::Resource, SiteUrl("/x.png"), 404, {}, {}, true, {}});
    EXPECT_EQ(run(), ExitBroken);
    // The broken resource is still there; without the switch it no longer affects the status.
    options.failOnBroken = false;
    EXPECT_EQ(run(), ExitDone);
}

// --fail-on names the kinds that fail the run: a suspect link is none of --fail-on-broken's.
TEST_F(HeadlessRunTest, FailOnChoosesTheKindsOfLinkThatEndTheRunWithStatus3) {
    spider.pages[SiteUrl("/b")].links.clear();
    testing::FakeCrawlFacts engineFacts;
    // Status 429 but not marked as broken, so failOnBroken by itself must let the run end with
    // ExitDone.
    LinkFacts limited{LinkKind::Suspect,
                      SiteUrl("/busy"),
                      429,
                      QStringLiteral("429 Too Many Requests (3 tries)"),
                      {},
                      false,
                      {}};
    engineFacts.links.push_back(limited);
    spider.facts = &engineFacts;
    options.jsonFile = inFolder(QStringLiteral("c.json"));
    options.failOnBroken = true;
    EXPECT_EQ(run(), ExitDone) << err.toStdString();
    const QJsonObject link = JsonFile(options.jsonFile)[u"links"][0].toObject();
    EXPECT_EQ(link[u"kind"].toString(), u"suspect");
    EXPECT_EQ(link[u"checked_as"].toString(), u"page");
    // A missing field would read as false too; the kind checked above shows that the link was
    // really found.
    EXPECT_FALSE(link[u"broken"].toBool());

    // failOnBroken stays on, which is why the closing line names both switches although the
    // suspect link is what ends the run with status 3.
    options.failOn = FailOnSuspect;
    options.failOnKinds = QStringList{QStringLiteral("suspect")};
    // The fixture appends the text of every run to err, so the first run's output is cleared away.
    err.clear();
    EXPECT_EQ(run(), ExitBroken);
    EXPECT_TRUE(err.endsWith(QStringLiteral(
        "tarnwick: 1 suspect link found: exit status 3 (--fail-on-broken, --fail-on suspect)\n")))
        << err.toStdString();
    EXPECT_EQ(JsonFile(options.jsonFile)[u"crawl"][u"options"][u"fail_on"].toArray().size(), 1);
}

// Links the engine cannot give: no file that lists them is written, and the older one stays.
TEST_F(HeadlessRunTest, LinksTheEngineCannotGiveLeaveTheOlderFileWhole) {
    options.linksCsv = inFolder(QStringLiteral("links.csv"));
    // WriteTextFile gives a result that counts as true on failure, so ASSERT_FALSE makes sure the
    // older file is in place.
    ASSERT_FALSE(WriteTextFile(options.linksCsv, {QStringLiteral("old")}, TextEncoding::Utf8));
    // The home page's link to example.org makes the run ask for a referrer, and that call fails.
    spider.failingMember = QStringLiteral("OutboundReferrer");
    EXPECT_EQ(run(), ExitFailed);
    EXPECT_EQ(FileLines(options.linksCsv), QStringList{QStringLiteral("old")});
    // The folder holds nothing but the older file, so no partly written or temporary file may be
    // left beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("links.csv")});
    EXPECT_TRUE(
        err.contains(QStringLiteral("tarnwick: The links of the crawl could not be read: "
                                    "the crawler engine failed")))
        << err.toStdString();
}

TEST_F(HeadlessRunTest, AnExportNotWrittenFailsTheRunBeforeABrokenLinkDoes) {
    options.jsonFile = inFolder(QStringLiteral("missing/c.json"));
    options.htmlFile = inFolder(QStringLiteral("c.html"));
    options.failOnBroken = true;
    // The link to /gone is broken and would give ExitBroken by itself; the export that could not
    // be written takes precedence.
    EXPECT_EQ(run(), ExitFailed);
    EXPECT_TRUE(err.contains(QStringLiteral("tarnwick: Could not write ") + options.jsonFile))
        << err.toStdString();
    // The failed JSON export does not keep the HTML one from being written.
    EXPECT_EQ(out, QStringLiteral("wrote ") + options.htmlFile + u'\n');
}

}  // namespace
}  // namespace tarnwick
