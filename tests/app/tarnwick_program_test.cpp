// The built program, run as a user runs it: the window's picture, and crawls without a window
// of a small site served on 127.0.0.1 by the project's test-site server.

#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <thread>

#include "common/device_node.h"
#include "program_run.h"
#include "support/qt_printers.h"
#include "testsite/test_site.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;
using testsite::TestSite;

// The file's text with the site's address and the time stamps put back as the placeholders
// of the golden file.
QString Generalised(const QString& text, const TestSite& site) {
    // The origin is replaced first because it contains the domain. The other way round, its tail
    // would turn into {domain} and no {origin} would ever appear.
    QString general = text;
    general.replace(QString::fromStdString(site.origin()), QStringLiteral("{origin}"));
    general.replace(QString::fromStdString(site.domain()), QStringLiteral("{domain}"));
    // Matches a stamp from the year down to the minute, whatever its value. Anything that follows
    // the minutes stays in the text and must agree with the golden file.
    general.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d")),
                    QStringLiteral("{stamp}"));
    return general;
}

// Every line of a written file ends in CR LF, the last one included.
void ExpectGolden(const QString& fileName, const QString& golden, const TestSite& site) {
    const QString text = ReadAll(fileName);
    // Equal counts mean that no line feed stands without its carriage return. This is checked on
    // the raw text, since the comparison below would report such a slip only as a difference of
    // the whole file.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(u'\n')) << fileName.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n"))) << fileName.toStdString();
    QString expected = ReadAll(QStringLiteral(TARNWICK_FIXTURES "/expected/") + golden);
    // The golden files are kept with plain line feeds and get their carriage returns here. A
    // golden file saved with CR LF would end up with two carriage returns a line and never match.
    expected.replace(u'\n', QStringLiteral("\r\n"));
    EXPECT_EQ(Generalised(text, site), expected) << golden.toStdString();
}

// Gives each test a freshly started site and two empty folders. The crawls run in the program's
// own process, so a test sees only what a user would: the exit status, both output streams, the
// files, and the requests that reached the site.
class CrawlProgramTest : public ::testing::Test {
protected:
    // The domain is read from the running site, so site has to stay declared before domain:
    // members are initialised in the order of their declaration.
    CrawlProgramTest()
        : site(TestSite::Options{TARNWICK_FIXTURES "/site", 0, 0}),
          domain(QString::fromStdString(site.domain())) {}

    QStringList crawl(const QStringList& more) const {
        return QStringList{u"--crawl"_s, domain} + more;
    }
    // The home folder is the same for every run of one test, so whatever a run leaves there is
    // visible to the checks afterwards and to the next run.
    Finished run(const QStringList& arguments) const {
        return RunProgram(arguments, Headless(home.path()));
    }
    QString inOut(const QString& name) const { return output.filePath(name); }

    TestSite site;
    QString domain;
    // Kept apart from the output folder, so that a stray settings file cannot hide among the files
    // that the crawl was asked to write.
    QTemporaryDir home;
    QTemporaryDir output;
};

TEST_F(CrawlProgramTest, ACrawlWritesTheReportTheSitemapAndTheLinksAndNoSettings) {
    // --report takes a prefix that is put straight before the file name. With the slash the report
    // is 127.txt inside the folder, while a prefix such as "shop-" gives shop-127.txt.
    const QString prefix = output.path() + u'/';
    // The local variable hides the fixture's method of the same name even in its own initialiser,
    // hence this-> here and in the tests below.
    const Finished run = this->run(
        crawl({u"--report"_s, prefix, u"--sitemap"_s, u"--links-csv"_s, inOut(u"links.csv"_s),
               u"--audit-keywords"_s, u"--search"_s, u"harbour"_s}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    ExpectGolden(inOut(u"127.txt"_s), QStringLiteral("report.txt"), site);
    ExpectGolden(inOut(u"127.xml"_s), QStringLiteral("sitemap.xml"), site);
    ExpectGolden(inOut(u"links.csv"_s), QStringLiteral("links.csv"), site);
    // Standard output is compared as a whole, so it holds one line for each file, in this order,
    // and nothing else. Progress and the summary belong on standard error.
    EXPECT_EQ(run.out, u"wrote "_s + inOut(u"127.txt"_s) + u"\nwrote "_s + inOut(u"127.xml"_s) +
                           u"\nwrote "_s + inOut(u"links.csv"_s) + u'\n');
    // The text stops before the elapsed time, which differs from run to run.
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("Crawl finished: 5 pages crawled, 0 queued, 2 failed, 2 outbound in ")))
        << run.err.toStdString();
    // The window's stored settings are neither read nor written.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

// What a CI job runs: every file asked for written, with the engine's facts of each page and
// every page that links with the link's text, and the broken links in the exit status.
TEST_F(CrawlProgramTest, FailOnBrokenExitsWith3AndWritesTheEnginesFactsToEveryFile) {
    const Finished run = this->run(crawl({u"--check-resources"_s, u"--json"_s, inOut(u"c.json"_s),
                                          u"--html"_s, inOut(u"c.html"_s), u"--links-csv"_s,
                                          inOut(u"l.csv"_s), u"--fail-on-broken"_s, u"--quiet"_s}));
    // Status 3 means that the crawl itself went well and broken links were found. The files are
    // read below all the same, as the status must not keep them from being written.
    EXPECT_EQ(run.exitCode, 3) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());

    QJsonParseError error;
    const QJsonDocument json =
        QJsonDocument::fromJson(ReadAll(inOut(u"c.json"_s)).toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(json[u"crawl"][u"domain"].toString(), domain);
    EXPECT_TRUE(json[u"crawl"][u"options"][u"check_resources"].toBool());
    const QJsonArray pages = json[u"pages"].toArray();
    ASSERT_EQ(pages.size(), 5);
    // A key that is missing or null is no number for QJsonValue, so this also proves that each
    // fact is present on each page.
    for (const QJsonValue& page : pages)
        for (const char16_t* fact : {u"status", u"depth", u"response_ms", u"bytes"})
            EXPECT_TRUE(page[fact].isDouble()) << page[u"url"].toString().toStdString();
    // Hides the fixture's home folder for the rest of this test: from here on, home is the first
    // page crawled.
    const QJsonValue home = pages[0];
    EXPECT_EQ(home[u"url"].toString(), QString::fromStdString(site.origin()) + u'/');
    EXPECT_EQ(home[u"status"].toInt(), 200);
    EXPECT_EQ(home[u"depth"].toInt(), 0);
    // The size is taken from the fixture's file on disk, so the page can be edited without a
    // change here.
    EXPECT_EQ(home[u"bytes"].toInteger(),
              QFileInfo(QStringLiteral(TARNWICK_FIXTURES "/site/index.html")).size());
    EXPECT_EQ(pages[1][u"depth"].toInt(), 1);

    // Each link as "kind url status: page “text”, …"; the JSON holds the working stylesheet too.
    QStringList links;
    // Flattens the nested JSON to one line a link, so that a failure prints a readable difference.
    // A null status becomes -1 through the default of toInt, which keeps it apart from a real
    // status and from 0.
    for (const QJsonValue& link : json[u"links"].toArray()) {
        QStringList foundOn;
        for (const QJsonValue& source : link[u"found_on"].toArray())
            foundOn.append(source[u"url"].toString() + u" “"_s + source[u"text"].toString() +
                           u"”"_s);
        links.append(link[u"kind"].toString() + u' ' + link[u"url"].toString() + u' ' +
                     QString::number(link[u"status"].toInt(-1)) + u": "_s + foundOn.join(u", "_s));
    }
    // The home page is crawled both as / and as /index.html, which is why most links have two
    // sources. The kinds come in a fixed order: failed, outbound, resource, redirect, blocked. The
    // icon is found in the stylesheet and not in a page, so the stylesheet is its source and the
    // text says how it was found.
    EXPECT_EQ(Generalised(links.join(u'\n'), site),
              QStringLiteral("failed {origin}/missing.html 404: {origin}/ “Missing”, "
                             "{origin}/index.html “Missing”\n"
                             "failed {origin}/shop/gone.html 404: {origin}/shop/widget.html "
                             "“Spare parts”\n"
                             "outbound http://example.org/ -1: {origin}/ “Example”, "
                             "{origin}/index.html “Example”\n"
                             "outbound http://partner.example.net/page?a=1,b=2 -1: "
                             "{origin}/about.html “Partner”\n"
                             "resource {origin}/site.css 200: {origin}/ “”, {origin}/index.html "
                             "“”\n"
                             "resource {origin}/logo.png 404: {origin}/ “Harbour logo”, "
                             "{origin}/index.html “Harbour logo”\n"
                             "resource {origin}/icons/mark.png 404: {origin}/site.css "
                             "“url() in stylesheet”\n"
                             "redirect {origin}/moved.html 301: {origin}/ “Old about”, "
                             "{origin}/index.html “Old about”\n"
                             "blocked {origin}/private/staff.html -1: {origin}/ “Staff”, "
                             "{origin}/index.html “Staff”"));
    const QString csv = Generalised(ReadAll(inOut(u"l.csv"_s)), site);
    EXPECT_FALSE(csv.contains(u"resource,{origin}/site.css"))
        << "a working resource, without --all-links";
    // The line breaks on both sides pin the whole record. It names only the first page that uses
    // the picture, where the JSON lists both.
    EXPECT_TRUE(
        csv.contains(u"\r\nresource,{origin}/logo.png,404,{origin}/,Harbour logo,,"
                     u"404 Not Found\r\n"));
    EXPECT_TRUE(
        csv.contains(u"\r\nresource,{origin}/icons/mark.png,404,{origin}/site.css,"
                     u"url() in stylesheet,,404 Not Found\r\n"));
    const QString html = ReadAll(inOut(u"c.html"_s));
    EXPECT_TRUE(html.startsWith(u"<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains(u"Harbour logo"));
    EXPECT_TRUE(html.contains(u"url() in stylesheet"));

    // The same site, with the same broken links, ends with 0 when --fail-on-broken is not given.
    // This run overwrites c.json, so the checks on the first one have to come before it.
    const Finished withoutFlag = this->run(crawl({u"--json"_s, inOut(u"c.json"_s), u"--quiet"_s}));
    EXPECT_EQ(withoutFlag.exitCode, 0) << withoutFlag.err.toStdString();
}

TEST_F(CrawlProgramTest, ACrawlInTheWindowPrintsItsTimeAndLeavesNoSettings) {
    QProcessEnvironment environment = Headless(home.path());
    // Headless() removes the platform setting, so it has to be put back after that call. The
    // offscreen platform lets the window exist without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Finished run = RunProgram({u"--crawl-in-window"_s, domain}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The time that follows is left out of the comparison, as it varies.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("crawled 5 pages in the window in ")))
        << run.out.toStdString();
    // The window is the part of the program that keeps settings, so the home folder is checked for
    // this kind of crawl too, hidden entries included.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

TEST_F(CrawlProgramTest, RobotsTxtIsObeyedUnlessIgnored) {
    // The home page links to this address and the site's robots.txt disallows it, so whether it
    // turns up depends on the option alone.
    const QString staff =
        QString::fromStdString(site.origin()) + QStringLiteral("/private/staff.html");
    // The two crawls use different prefixes, so the second report cannot replace the first.
    ASSERT_EQ(run(crawl({u"--report"_s, inOut(u"obeyed-"_s)})).exitCode, 0);
    EXPECT_FALSE(ReadAll(inOut(u"obeyed-127.txt"_s)).contains(staff));
    const Finished ignoring =
        run(crawl({u"--report"_s, inOut(u"ignored-"_s), u"--ignore-robots"_s}));
    ASSERT_EQ(ignoring.exitCode, 0) << ignoring.err.toStdString();
    // The line break after the address ties the match to a line that ends with it, so a longer URL
    // that begins the same would not count.
    EXPECT_TRUE(ReadAll(inOut(u"ignored-127.txt"_s)).contains(staff + QStringLiteral("\r\n")));
}

TEST_F(CrawlProgramTest, AMustMatchPatternKeepsTheCrawlInOneFolder) {
    // The pattern also holds back the home page's links, so --add-url supplies a way into the
    // folder. From /shop/ the crawl gets to widget.html, which matches as well, and that makes
    // three pages with the home page.
    const Finished run = this->run(crawl({u"--must-match"_s, u"*/shop/*"_s, u"--add-url"_s,
                                          QString::fromStdString(site.origin()) + u"/shop/"_s,
                                          u"--report"_s, inOut(u"shop-"_s), u"--quiet"_s}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Joined, the two streams are empty only if each of them is.
    EXPECT_EQ(run.out + run.err, QString()) << "quiet";
    const QString report = Generalised(ReadAll(inOut(u"shop-127.txt"_s)), site);
    // The home page is queued by GoTo whatever the pattern says; the links it holds are not.
    EXPECT_TRUE(
        report.contains(QStringLiteral("\r\n3 pages crawled\r\n{origin}/\r\n{origin}/shop/"
                                       "\r\n{origin}/shop/widget.html\r\n")))
        << report.toStdString();
}

TEST_F(CrawlProgramTest, AFileThatCannotBeWrittenFailsTheRunWithItsName) {
    // A folder in the report's place: its own folder is there, so the crawl runs.
    const QString prefix = inOut(u"blocked-"_s);
    // A folder cannot be opened as a file for writing, whatever the user's rights, so the failure
    // comes about as root too.
    ASSERT_TRUE(QDir().mkpath(prefix + u"127.txt"_s));
    const Finished run =
        this->run(crawl({u"--report"_s, prefix, u"--links-csv"_s, inOut(u"links.csv"_s)}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("tarnwick: Could not write ") + prefix +
                                 QStringLiteral("127.txt")))
        << run.err.toStdString();
    // The file that could not be written does not stop the ones after it: the links are saved
    // although the run ends with 1.
    EXPECT_TRUE(QFileInfo::exists(inOut(u"links.csv"_s)));
}

TEST_F(CrawlProgramTest, AFileOfDashGoesToStandardOutputAndTheOthersAreNamedOnStderr) {
    const Finished run =
        this->run(crawl({u"--json"_s, u"-"_s, u"--links-csv"_s, inOut(u"links.csv"_s)}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The whole of standard output is parsed as one document. A stray "wrote" line in it would
    // make the parse fail and leave no pages to count, which is why such lines move to standard
    // error here.
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(json[u"pages"_s].toArray().size(), 5) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(u"wrote "_s + inOut(u"links.csv"_s) + u'\n'))
        << run.err.toStdString();
}

// As root the devices are the test's own nodes: a writer that replaced them spoils no other.
TEST_F(CrawlProgramTest, ADeviceStaysADeviceAndAFullOneFailsTheRun) {
    // The numbers are Linux's major and minor device numbers: 1, 3 is the null device, which takes
    // everything, and 1, 7 is the full device, which refuses each write for lack of space.
    const QString null = testing::CharacterDevice(output.path(), u"null"_s, 1, 3);
    const QString full = testing::CharacterDevice(output.path(), u"full"_s, 1, 7);
    // An empty path means that the node could not be made, and the test is then skipped, not
    // failed.
    if (null.isEmpty() || full.isEmpty()) GTEST_SKIP() << "root may make no device node here";
    const Finished run = this->run(crawl({u"--json"_s, null, u"--links-csv"_s, full}));
    EXPECT_EQ(run.exitCode, 1);
    // The device accepts being opened and fails only on the write, so the program has to check the
    // result of writing or flushing and not just that of opening.
    EXPECT_TRUE(
        run.err.contains(u"tarnwick: Could not write "_s + full + u": no space left on device\n"_s))
        << run.err.toStdString();
    // Only the file that was written is announced; the full device is named on standard error
    // instead.
    EXPECT_EQ(run.out, u"wrote "_s + null + u'\n');
    // A writer that saves to a temporary file and renames it into place would leave an ordinary
    // file here. Both nodes must still be devices, including the one whose write failed.
    EXPECT_TRUE(testing::IsCharacterDevice(null));
    EXPECT_TRUE(testing::IsCharacterDevice(full));
}

TEST_F(CrawlProgramTest, ADomainThatCannotBeCrawledFailsTheRunWithTheEnginesReason) {
    const Finished run = this->run({u"--crawl"_s, u"x@y"_s, u"--report"_s, inOut(u"x-"_s)});
    EXPECT_EQ(run.exitCode, 1);
    // Only the start is compared: the engine's own reason follows the colon.
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("tarnwick: nothing to crawl at x@y: ")))
        << run.err.toStdString();
    // The name is the prefix followed by the domain as given. A run that never crawled must not
    // leave a report behind, not even an empty one.
    EXPECT_FALSE(QFileInfo::exists(inOut(u"x-x@y.txt"_s)));
}

TEST_F(CrawlProgramTest, ASiteThatIsDownIsOneFailedLinkWithItsReason) {
    // The domain was read when the fixture was built, so it still names the port that the server
    // has just given up, and connections to it are refused.
    site.Stop();
    const Finished run = this->run(crawl({u"--links-csv"_s, inOut(u"links.csv"_s)}));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.err.contains(QStringLiteral(": 0 pages crawled, 0 queued, 1 failed, 0 outbound")))
        << run.err.toStdString();
    const QString home = QString::fromStdString(site.origin()) + u'/';
    EXPECT_TRUE(run.err.contains(QStringLiteral("tarnwick: no page of ") + domain +
                                 QStringLiteral(" was recorded: the site did not answer: ") + home +
                                 QStringLiteral(" (connection refused)\n")))
        << run.err.toStdString();
    // The links file is written even though no page was recorded. The status is 0 because no HTTP
    // answer came, in contrast to the empty field of a link that was never checked, and found_on
    // is empty as no page led to the home page.
    EXPECT_EQ(ReadAll(inOut(u"links.csv"_s)),
              QStringLiteral("kind,url,status,found_on,text,target,reason\r\nfailed,") + home +
                  QStringLiteral(",0,,,,connection refused\r\n"));
}

TEST_F(CrawlProgramTest, ACrawlThatRecordsNoPageSaysWhy) {
    // One way for a crawl to end without a page. The three settings are empty where a case does
    // not need them, and says is the beginning of the explanation that the program must give.
    struct Case {
        const char* rules;  // for "/"; empty for a page of its own
        const char* page;   // "/" and the robots.txt, when not empty
        const char* robots;
        const char* says;
    };
    const Case cases[] = {
        {"location=http://elsewhere.example/", "", "",
         "the home page redirected out of the domain, to http://elsewhere.example/"},
        {"", "<html><head><title>No body</title></head></html>", "",
         "no page crawled had a <body>, which a page needs to be recorded"},
        {"", "", "User-agent: *\nDisallow: /\n", "robots.txt disallows the home page; "},
        {"status=404", "", "", "the home page failed: {origin}/ (404 Not Found)"},
    };
    // Every case has a server of its own, so a rule or a robots.txt from one case cannot change
    // the outcome of the next.
    for (const Case& c : cases) {
        TestSite own(TestSite::Options{});
        // An empty setting is skipped and not passed on, so that the server's own answer stays in
        // force for that address.
        if (*c.rules != '\0') own.SetRule("/", testsite::ParseRuleWords(c.rules));
        if (*c.page != '\0') own.SetPage("/", c.page);
        if (*c.robots != '\0') own.SetPage("/robots.txt", c.robots);
        const QString ownDomain = QString::fromStdString(own.domain());
        const Finished run = this->run({u"--crawl"_s, ownDomain});
        EXPECT_EQ(run.exitCode, 1) << c.says;
        QString says = QString::fromUtf8(c.says);
        // The table is written before any server runs and so cannot know the address; the
        // placeholder is filled in once the case's server is up.
        says.replace(QStringLiteral("{origin}"), QString::fromStdString(own.origin()));
        EXPECT_TRUE(run.err.contains(QStringLiteral("tarnwick: no page of ") + ownDomain +
                                     QStringLiteral(" was recorded: ") + says))
            << run.err.toStdString();
    }
}

TEST_F(CrawlProgramTest, ACacheFolderThatCannotBeWrittenIsToldOnceAndTheCrawlGoesOn) {
    QFile blocker(inOut(u"file"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A path below an ordinary file can never be created. Taking away write permission would not
    // do the same, since root is not held back by it.
    const QString cache = inOut(u"file/cache"_s);
    const Finished run = this->run(crawl({u"--cache"_s, cache}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString told = QStringLiteral("tarnwick: The cache folder \"") + cache +
                         QStringLiteral(
                             "\" cannot be written (it cannot be created): pages are "
                             "not cached.\n");
    // The exact count matters: five pages are crawled and each could have met the same trouble,
    // but the user is told once. The crawl also keeps its status of 0, as the cache is only an
    // aid.
    EXPECT_EQ(run.err.count(told), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Crawl finished: 5 pages crawled")))
        << run.err.toStdString();
}

// A calendar whose every month links to the next: --max-urls ends the crawl, says so, and every
// file is written as after any crawl.
TEST_F(CrawlProgramTest, ASiteWithoutEndStopsAtMaxUrlsAndWritesEveryFile) {
    // The page is made from the requested address: /cal?m=1 yields a link to /cal?m=2, and so on
    // without end. The maker relies on an equals sign followed by a number, which each link it
    // writes provides.
    site.SetPageMaker("/cal", [](const std::string& target) {
        const int month = std::stoi(target.substr(target.find('=') + 1));
        return "<html><body><a href='/cal?m=" + std::to_string(month + 1) +
               "'>next</a></body></html>";
    });
    const QString prefix = output.path() + u'/';
    const Finished run = this->run(crawl(
        {u"--add-url"_s, QString::fromStdString(site.origin()) + u"/cal?m=1"_s, u"--max-urls"_s,
         u"40"_s, u"--report"_s, prefix, u"--sitemap"_s, u"--links-csv"_s, inOut(u"l.csv"_s),
         u"--json"_s, inOut(u"c.json"_s), u"--html"_s, inOut(u"c.html"_s)}));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"Crawl stopped at --max-urls: "_s)) << run.err.toStdString();
    // The limit counts the URLs that the crawl knows, not those it has read. The one found last
    // brings the number to 40 and is still queued when the crawl stops, hence 1 URL not crawled.
    EXPECT_TRUE(
        run.err.contains(u"\ntarnwick: the crawl stopped once it knew 40 URLs (its "
                         u"limit: 40); 1 queued URL was not crawled\n"_s))
        << run.err.toStdString();
    for (const QString& file : {u"127.txt"_s, u"127.xml"_s, u"l.csv"_s, u"c.json"_s, u"c.html"_s})
        EXPECT_TRUE(run.out.contains(u"wrote "_s + inOut(file) + u'\n')) << file.toStdString();
    const QJsonDocument json = QJsonDocument::fromJson(ReadAll(inOut(u"c.json"_s)).toUtf8());
    // Options that take a value are recorded as text, so this is the string 40 and not a number.
    EXPECT_EQ(json[u"crawl"][u"options"][u"max_urls"].toString(), u"40"_s);
    // Only a lower bound, since the 40 known URLs also include links that are never recorded as
    // pages. It is enough to show that the crawl went well into the calendar.
    EXPECT_GT(json[u"pages"].toArray().size(), 10);
}

TEST_F(CrawlProgramTest, CtrlCStopsAfterThePageInProgressAndStillWritesTheFiles) {
    // The home page answers late, so that the interrupt comes while it is being crawled.
    testsite::SiteRule late;
    late.delayMs = 1500;
    // The rule only delays the answer. The page itself still comes from the site's folder and is
    // counted as crawled below.
    site.SetRule("/", late);
    QProcess program;
    program.setProcessEnvironment(Headless(home.path()));
    // Started by hand, because RunProgram() returns only after the program has ended and the
    // signal must arrive before that.
    program.start(
        QStringLiteral(TARNWICK_PROGRAM),
        crawl({u"--report"_s, output.path() + u'/', u"--links-csv"_s, inOut(u"links.csv"_s)}));
    ASSERT_TRUE(program.waitForStarted());
    // Waits up to 3000 times 10 ms, which is 30 seconds, for the request to reach the server. A
    // fixed pause could send the signal before the program has set up its handling of it, or after
    // the page is done.
    for (int wait = 0; wait < 3000 && site.RequestCount("/") == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Without the request the interrupt would hit some other phase, so the test ends here instead
    // of sending it.
    ASSERT_EQ(site.RequestCount("/"), 1);
    ::kill(static_cast<pid_t>(program.processId()), SIGINT);

    const Finished run = Collect(program);
    // By the shell's convention a program ended by a signal reports 128 plus its number, and
    // SIGINT is 2. The program returns 130 by itself: a death by the signal would be read as -1 in
    // Collect().
    EXPECT_EQ(run.exitCode, 130) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Crawl stopped by Ctrl-C: 1 pages crawled")))
        << run.err.toStdString();
    // The page that was in progress is finished and reported; it is not thrown away with the
    // interrupt.
    EXPECT_TRUE(ReadAll(inOut(u"127.txt"_s)).contains(QStringLiteral("\r\n1 pages crawled\r\n")));
    EXPECT_TRUE(
        ReadAll(inOut(u"links.csv"_s)).startsWith(QStringLiteral("kind,url,status,found_on")));
}

TEST_F(CrawlProgramTest, CtrlCDuringTheLinkChecksListsThoseLeftAsNotCheckedAndExits130) {
    // The pages are read at once; the outbound links lead to a host that never answers.
    TestSite outside{{}};
    const QString out = QString::fromStdString(outside.origin());
    QString links = u"<html><body>"_s;
    for (const char* page : {"/p1.html", "/p2.html", "/p3.html"}) {
        // The connection is accepted and no answer ever comes, so the checks are sure to be still
        // open when the signal is sent.
        outside.SetRule(page, testsite::ParseRuleWords("hang"));
        links += u"<a href='"_s + out + QString::fromLatin1(page) + u"'>out</a>"_s;
    }
    // Replaces the home page of the fixture. Its only links lead to the outside host, so the crawl
    // has one page and is into its link checks almost at once.
    site.SetPage("/", (links + u"</body></html>"_s).toStdString());
    QProcess program;
    program.setProcessEnvironment(Headless(home.path()));
    program.start(QStringLiteral(TARNWICK_PROGRAM),
                  crawl({u"--check-outbound"_s, u"--links-csv"_s, inOut(u"l.csv"_s), u"--json"_s,
                         inOut(u"c.json"_s)}));
    ASSERT_TRUE(program.waitForStarted());
    // robots.txt, then the two checks that an outside host gets at once.
    ASSERT_TRUE(outside.AwaitRequests(3, std::chrono::seconds(20)));
    ::kill(static_cast<pid_t>(program.processId()), SIGINT);

    const Finished run = Collect(program);
    EXPECT_EQ(run.exitCode, 130) << run.err.toStdString();
    // All three are counted as not checked: the two whose requests were under way and the third,
    // which had not been sent.
    EXPECT_TRUE(
        run.err.contains(u"Crawl stopped by Ctrl-C (3 outbound links not checked): "
                         u"1 pages crawled"_s))
        << run.err.toStdString();
    const QString csv = ReadAll(inOut(u"l.csv"_s));
    // The status field stays empty, and the page and the text of the link are kept, so the record
    // still tells where the unchecked link is.
    for (const char* page : {"/p1.html", "/p2.html", "/p3.html"})
        EXPECT_TRUE(csv.contains(u"\r\noutbound,"_s + out + QString::fromLatin1(page) + u",,"_s +
                                 QString::fromStdString(site.origin()) +
                                 u"/,out,,not checked\r\n"_s))
            << csv.toStdString();
    const QJsonArray facts =
        QJsonDocument::fromJson(ReadAll(inOut(u"c.json"_s)).toUtf8())[u"links"].toArray();
    ASSERT_EQ(facts.size(), 3);
    for (const QJsonValue& link : facts) {
        EXPECT_EQ(link[u"reason"].toString(), u"not checked"_s);
        EXPECT_TRUE(link[u"status"].isNull());
        // Not checked is not the same as broken: the reason is given, the status is null, and the
        // link must not count as a failure.
        EXPECT_FALSE(link[u"broken"].toBool());
    }
}

// A command line that must be refused, and the words that its message begins with after the
// program's name.
struct UsageCase {
    QStringList arguments;
    const char* says;
};

// A wrong line, or a file that could not be written where it is named, is said in one line
// with where the help is, before any crawl: no server is started for these.
// A staging site behind a sign-in, crawled as a CI job does: its options in a file of the
// repository, the password in the environment, and none of it in what the crawl writes.
TEST_F(CrawlProgramTest, AStagingSiteIsCrawledFromAConfigFileWithItsPasswordKeptSecret) {
    // Only these two paths ask for the sign-in, and the password has to match the one put into the
    // environment below.
    for (const char* path : {"/", "/about.html"})
        site.SetRule(path, testsite::ParseRuleWords("basic=ci:s3cret-pw"));
    const QString config = inOut(u"staging.conf"_s);
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file names the options without their dashes, and a line that starts with a hash is a
    // comment. The auth line holds the user name alone, since the password must not be in a file
    // of the repository.
    file.write("# the staging check\nauth = ci\nheader = X-Env: st4ging\ntimeout = 5\n");
    file.close();
    // Headless() drops any password inherited from the real environment, so the one for the test
    // has to be inserted after it.
    QProcessEnvironment environment = Headless(home.path());
    environment.insert(u"TARNWICK_PASSWORD"_s, u"s3cret-pw"_s);
    const Finished run =
        RunProgram(crawl({u"--config"_s, config, u"--insecure"_s, u"--json"_s, inOut(u"c.json"_s),
                          u"--links-csv"_s, inOut(u"l.csv"_s), u"--all-links"_s}),
                   environment);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(u"tarnwick: warning: --insecure"_s)) << run.err.toStdString();
    const QString json = ReadAll(inOut(u"c.json"_s));
    const QJsonObject options =
        QJsonDocument::fromJson(json.toUtf8())[u"crawl"][u"options"].toObject();
    // Options that can carry a secret are recorded only as "set", while a harmless one such as the
    // timeout keeps its value. A reader can thus see that they were used without learning what
    // they held.
    EXPECT_EQ(options[u"auth"].toString(), u"set"_s);
    EXPECT_EQ(options[u"header"].toString(), u"set"_s);
    EXPECT_EQ(options[u"timeout"].toString(), u"5"_s);
    EXPECT_TRUE(options[u"insecure"].toBool());
    // Looks through both files and both streams, because a secret could slip out in a message as
    // easily as in a record. The value of the extra header is held to the same rule as the
    // password.
    for (const QString& written : {json, ReadAll(inOut(u"l.csv"_s)), run.out, run.err})
        for (const QString& secret : {u"s3cret-pw"_s, u"st4ging"_s})
            EXPECT_FALSE(written.contains(secret)) << secret.toStdString();
    // A single request means that the credentials went with the first one. A client that waits to
    // be asked would show up twice, once refused and once let in.
    EXPECT_EQ(site.RequestCount("/about.html"), 1);
    // The header has to be on whatever the program asked the site for, not only on the pages.
    for (const auto& request : site.Requests())
        EXPECT_EQ(request.Header("x-env"), "st4ging") << request.target;
}

// The demo's audit folder served as a site of its own holds one case of each issue type that
// a crawl of http pages can have (mixed content needs an https page): each type names exactly
// its case, and every other type none.
TEST_F(CrawlProgramTest, EachIssueTypeNamesExactlyItsCase) {
    TestSite audit(TestSite::Options{TARNWICK_DEMO_SITE "/audit", 0, 0});
    const QString json = inOut(u"audit.json"_s);
    const Finished run =
        this->run({u"--crawl"_s, QString::fromStdString(audit.domain()), u"--check-resources"_s,
                   u"--check-outbound"_s, u"--check-fragments"_s, u"--json"_s, json});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString at = QString::fromStdString(audit.origin());
    // Joins absolute URLs with blanks, the same form in which the found issues are stored below,
    // so that both sides can be compared as plain strings.
    const auto urls = [&](std::initializer_list<const char*> paths) {
        QStringList list;
        for (const char* path : paths) list.append(at + QString::fromUtf8(path));
        return list.join(u' ');
    };
    // The maps are compared whole, so a type that is missing, an extra one or one with other URLs
    // fails the test. A type without a case still needs its entry, with an empty string. An
    // address may stand under several types: /loop-a.html is a broken link, a redirect chain and a
    // link to a redirect.
    const std::map<QString, QString> expected = {
        {u"broken_page_links"_s, urls({"/gone.html", "/loop-a.html"})},
        {u"broken_resources"_s, urls({"/lost-picture.png"})},
        {u"broken_outbound_links"_s, u"http://127.0.0.1:1/"_s},
        {u"missing_title"_s, urls({"/no-title.html"})},
        {u"broken_fragments"_s, urls({"/sections.html#timetable"})},
        {u"suspect_links"_s, urls({"/suspect.html"})},
        {u"redirect_chains"_s, urls({"/moved.html", "/loop-a.html"})},
        {u"canonical_problems"_s, urls({"/canonical-moved.html", "/canonical-old-address.html",
                                        "/canonical-gone.html", "/canonical-noindex.html"})},
        {u"hreflang_problems"_s, urls({"/hreflang.html"})},
        {u"duplicate_title"_s, urls({"/same-title-1.html", "/same-title-2.html"})},
        {u"title_too_long"_s, urls({"/long-title.html"})},
        {u"missing_description"_s, urls({"/no-description.html"})},
        {u"missing_h1"_s, urls({"/no-h1.html"})},
        {u"noindex_linked"_s, urls({"/hidden.html"})},
        {u"mixed_content"_s, QString()},
        {u"slow_pages"_s, urls({"/slow.html"})},
        {u"links_to_redirects"_s, urls({"/moved.html", "/renamed.html", "/loop-a.html"})},
        {u"title_too_short"_s, urls({"/short-title.html"})},
        {u"duplicate_description"_s,
         urls({"/same-description-1.html", "/same-description-2.html"})},
        {u"several_h1"_s, urls({"/two-h1.html"})},
        {u"images_without_alt"_s, urls({"/image-without-alt.html"})},
        {u"large_pages"_s, urls({"/large.html"})},
        {u"deep_pages"_s, urls({"/deep-5.html"})},
    };
    // A target no link reaches is asked once, after the crawl, for the issues alone.
    EXPECT_EQ(audit.RequestCount("/unlinked-noindex.html"), 1);
    const QJsonDocument document = QJsonDocument::fromJson(ReadAll(json).toUtf8());
    // A broken fragment names every page that links so, with the link's text; the fine ones,
    // the top, and a part of a page that failed are not listed.
    QStringList fragments;
    // Each broken fragment gives one line with its reason, followed by a line for every page that
    // links to it. The flat list fixes the order of both.
    for (const QJsonValue& link : document[u"links"].toArray()) {
        if (link[u"kind"] != u"fragment"_s) continue;
        fragments.append(link[u"url"].toString() + u' ' + link[u"reason"].toString());
        for (const QJsonValue& page : link[u"found_on"].toArray())
            fragments.append(page[u"url"].toString() + u" \""_s + page[u"text"].toString() + u'"');
    }
    EXPECT_EQ(fragments,
              (QStringList{at + u"/sections.html#timetable no element has this id or name"_s,
                           at + u"/ \"the timetable, a part that is not there\""_s,
                           at + u"/sections.html \"timetable\""_s}));
    std::map<QString, QString> found;
    std::map<QString, QJsonArray> redirects;
    QStringList updates;
    QStringList reasons;
    // One pass sorts the issues into the four collections that are compared afterwards: URLs by
    // type, redirects by type, the reasons, and the links to update.
    for (const QJsonValue& issue : document[u"issues"].toArray()) {
        for (const QJsonValue& reason : issue[u"reasons"].toArray())
            reasons.append(issue[u"type"].toString() + u": "_s + reason.toString());
        QStringList listed;
        for (const QJsonValue& url : issue[u"urls"].toArray()) listed.append(url.toString());
        // The count is stored beside the list in the JSON and must agree with it for every type.
        EXPECT_EQ(issue[u"count"].toInt(), listed.size());
        found[issue[u"type"].toString()] = listed.join(u' ');
        // Only the types about redirects carry this array. Testing for it keeps the map free of
        // empty entries for the others.
        if (issue[u"redirects"].isArray())
            redirects[issue[u"type"].toString()] = issue[u"redirects"].toArray();
        // A target that is null becomes the word null, so that it can be told from an empty
        // address.
        for (const QJsonValue& update : issue[u"updates"].toArray())
            updates.append(update[u"page"].toString() + u" \""_s + update[u"text"].toString() +
                           u"\" "_s + update[u"link"].toString() + u" -> "_s +
                           (update[u"target"].isNull() ? u"null"_s : update[u"target"].toString()));
    }
    EXPECT_EQ(found, expected);
    // The targets no link reaches are checked after the crawl, and read for their own head.
    EXPECT_EQ(
        reasons,
        (QStringList{
            u"canonical_problems: "_s + at + u"/renamed.html redirects to "_s + at +
                u"/arrived.html"_s,
            u"canonical_problems: "_s + at + u"/old-address.html redirects to "_s + at +
                u"/arrived.html"_s,
            u"canonical_problems: "_s + at + u"/retired.html fails: 404 Not Found"_s,
            u"canonical_problems: "_s + at + u"/unlinked-noindex.html is noindex"_s,
            u"hreflang_problems: de: "_s + at + u"/hreflang-de.html does not link back; fr: "_s +
                at + u"/hreflang-fr.html does not link back; en_GB: malformed language code"_s}));

    // A chain is one row with every hop, a loop ends at the hop that comes again; each page
    // that links to a redirect is told where to link instead.
    const auto path = [&](std::initializer_list<const char*> hops, bool loop) {
        QJsonArray list;
        for (const char* hop : hops) list.append(at + QString::fromUtf8(hop));
        return QJsonObject{{u"hops"_s, list}, {u"loop"_s, loop}};
    };
    // Both expected paths run from the linked address to the last hop. The loop ends with
    // /loop-a.html, its own first hop, and that repetition is what the flag stands for.
    const QJsonObject twice = path({"/moved.html", "/moved-again.html", "/arrived.html"}, false);
    const QJsonObject loop = path({"/loop-a.html", "/loop-b.html", "/loop-a.html"}, true);
    // /renamed.html takes a single hop to /arrived.html, so it is no chain and appears only in the
    // list of links to redirects.
    EXPECT_EQ(redirects[u"redirect_chains"_s], (QJsonArray{twice, loop}));
    EXPECT_EQ(redirects[u"links_to_redirects"_s],
              (QJsonArray{twice, path({"/renamed.html", "/arrived.html"}, false), loop}));
    // The advice goes straight to the end of the chain: /moved.html is to become /arrived.html,
    // and the hop between them is not mentioned. A loop has no end, so there is no address to
    // suggest and the target is null.
    EXPECT_EQ(updates,
              (QStringList{
                  at + u"/ \"a page that moved twice\" "_s + at + u"/moved.html -> "_s + at +
                      u"/arrived.html"_s,
                  at + u"/ \"a page that was renamed\" "_s + at + u"/renamed.html -> "_s + at +
                      u"/arrived.html"_s,
                  at + u"/ \"a page that redirects in a loop\" "_s + at + u"/loop-a.html -> null"_s,
              }));
}

// Without the JSON or the HTML report nothing lists the canonical and hreflang issues, so the
// targets no link reaches are not fetched.
TEST_F(CrawlProgramTest, TheTargetsNoLinkReachesAreLeftAloneWithoutAnOutputOfTheIssues) {
    TestSite audit(TestSite::Options{TARNWICK_DEMO_SITE "/audit", 0, 0});
    // --links-csv is an output too, but it has no rows for these issues, so it must not set off
    // the extra requests.
    const Finished run = this->run({u"--crawl"_s, QString::fromStdString(audit.domain()),
                                    u"--links-csv"_s, inOut(u"links.csv"_s)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Two of these are targets of canonical URLs and one is a translation named by hreflang. The
    // server's own count proves that they were left alone, which the links file could not show.
    for (const char* path : {"/unlinked-noindex.html", "/retired.html", "/hreflang-fr.html"})
        EXPECT_EQ(audit.RequestCount(path), 0) << path;
}

TEST(TarnwickProgram, AWrongCommandLineIsOneLineAndAHintToTheHelp) {
    QTemporaryDir home;
    // This path is never created, while the one below becomes an ordinary file. They stand for the
    // two ways in which an output folder can be wrong.
    const QString missing = home.filePath(u"missing"_s);
    const QString file = home.filePath(u"file"_s);
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(file).open(QIODevice::WriteOnly);
    // The cases cover an unknown option, options that need another one, a stray argument, folders
    // that cannot take a file, and values that are incomplete. For the folders only the name of
    // the option is compared here; the wording is checked after the loop.
    const UsageCase cases[] = {
        {{u"--verison"_s}, "unknown option --verison"},
        {{u"--crawl"_s, u"a.test"_s, u"--sitemap"_s}, "--sitemap needs --report"},
        {{u"--report"_s, u"out/"_s}, "--report is for a crawl"},
        {{u"a.test"_s}, "unexpected argument a.test: to crawl that site, give --crawl a.test"},
        {{u"--crawl"_s, u"a.test"_s, u"--report"_s, missing + u"/r/"_s}, "--report"},
        {{u"--crawl"_s, u"a.test"_s, u"--json"_s, missing + u"/crawl.json"_s}, "--json"},
        {{u"--crawl"_s, u"a.test"_s, u"--html"_s, file + u"/report.html"_s}, "--html"},
        {{u"--crawl"_s, u"a.test"_s, u"--links-csv"_s, missing + u"/l.csv"_s}, "--links-csv"},
        {{u"--crawl"_s, u"a.test"_s, u"--auth"_s, u"ann"_s}, "--auth needs the password"},
        {{u"--crawl"_s, u"a.test"_s, u"--header"_s, u"X-Env"_s}, "--header HEADER must"},
    };
    for (const UsageCase& wrong : cases) {
        const Finished run = RunProgram(wrong.arguments, Headless(home.path()));
        // Status 2 is kept for a command line that cannot be used, apart from the 1 of a crawl
        // that failed.
        EXPECT_EQ(run.exitCode, 2) << wrong.says;
        EXPECT_TRUE(
            run.err.startsWith(QStringLiteral("tarnwick: ") + QString::fromUtf8(wrong.says)))
            << run.err.toStdString();
        // Exactly two line ends: one for the message and one for the hint, so the message itself
        // cannot run over several lines.
        EXPECT_EQ(run.err.count(u'\n'), 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith(u"\nTry 'tarnwick --help' for more information.\n"_s))
            << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
    // The message must tell a folder that is missing from a name that belongs to a file, since the
    // user mends the two differently.
    const Finished noFolder =
        RunProgram({u"--crawl"_s, u"a.test"_s, u"--json"_s, missing + u"/crawl.json"_s},
                   Headless(home.path()));
    EXPECT_TRUE(noFolder.err.contains(u"the folder "_s + missing + u" does not exist"_s))
        << noFolder.err.toStdString();
    const Finished notFolder = RunProgram(
        {u"--crawl"_s, u"a.test"_s, u"--html"_s, file + u"/report.html"_s}, Headless(home.path()));
    EXPECT_TRUE(notFolder.err.contains(file + u" is not a folder"_s))
        << notFolder.err.toStdString();
}

// A file that the user names and that never ends, such as a device, is read up to a bound and
// refused, before any request is made.
TEST(TarnwickProgram, AnEndlessFileGivenForAnOptionIsRefusedAtItsBound) {
    QTemporaryDir home;
    // Each option has its own bound, fitted to its kind of file, and the message must name it.
    // Reading /dev/zero never reaches an end, so without a bound the program would go on until
    // memory or the time allowed by Collect() ran out.
    const std::pair<QString, const char*> cases[] = {
        {u"--config"_s, "--config /dev/zero is larger than 1 MiB"},
        {u"--cookie-file"_s, "--cookie-file /dev/zero is larger than 16 MiB"},
        {u"--url-list"_s, "--url-list FILE is larger than 256 MiB"},
        {u"--baseline"_s, "the baseline /dev/zero is larger than 1 GiB"},
    };
    for (const auto& [option, says] : cases) {
        // The status of 2 shows that the file was refused as a matter of the command line; a crawl
        // that got as far as a dead address would end with 1.
        const Finished run = RunProgram({u"--crawl"_s, u"127.0.0.1:1"_s, option, u"/dev/zero"_s},
                                        Headless(home.path()));
        EXPECT_EQ(run.exitCode, 2) << says;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("tarnwick: ") + QString::fromUtf8(says)))
            << run.err.toStdString();
    }
}

TEST(TarnwickProgram, HelpListsEveryOption) {
    QTemporaryDir home;
    const Finished run = RunProgram({u"--help"_s}, Headless(home.path()));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QString());
    // Every entry must begin a line after two blanks and be followed by a blank. A mention of the
    // option inside another description does not count, and neither does a longer option that
    // begins the same. An option that is renamed, or whose value is called something else, has to
    // be changed here too.
    for (const char* option : {"--crawl DOMAIN",
                               "--report PATH",
                               "--sitemap",
                               "--level min|normal|max",
                               "--limit N",
                               "--cache DIR",
                               "--from-cache",
                               "--no-queries",
                               "--must-match PATTERN",
                               "--avoid PATTERN",
                               "--ignore TEXT",
                               "--reference TEXT",
                               "--add-url URL",
                               "--search TEXT",
                               "--audit-keywords",
                               "--halt-queued TEXT",
                               "--halt-outbound TEXT",
                               "--links-csv FILE",
                               "--json FILE",
                               "--html FILE",
                               "--fail-on-broken",
                               "--ignore-robots",
                               "--quiet",
                               "-h, --help",
                               "-v, --version",
                               "--screenshot FILE"})
        EXPECT_TRUE(run.out.contains(QStringLiteral("\n  ") + QString::fromUtf8(option) + u' '))
            << option;
}

TEST(TarnwickProgram, TheShortHelpIsTheHelp) {
    QTemporaryDir home;
    const Finished shortForm = RunProgram({u"-h"_s}, Headless(home.path()));
    EXPECT_EQ(shortForm.exitCode, 0);
    // Compared with the output of the long form and not with a fixed text, so the help can be
    // reworded without touching this test.
    EXPECT_EQ(shortForm.out, RunProgram({u"--help"_s}, Headless(home.path())).out);
    EXPECT_TRUE(shortForm.out.startsWith(u"usage: tarnwick"_s));
}

TEST(TarnwickProgram, TheWindowWithoutADisplaySaysSoInOneLineAndEndsWithTheUsageStatus) {
    QTemporaryDir home;
    // Starts from the same cleared environment and then names a display that does not answer.
    // Having no display and having one that cannot be reached must end in the same way.
    QProcessEnvironment unreachable = Headless(home.path());
    unreachable.insert(u"DISPLAY"_s, u":7734"_s);  // no X server listens there
    for (const QProcessEnvironment& environment : {Headless(home.path()), unreachable}) {
        // Without arguments the program opens its window, which is what needs the display.
        const Finished run = RunProgram({}, environment);
        EXPECT_EQ(run.exitCode, 2) << "a crash or abort reads as -1: " << run.err.toStdString();
        // Only one line here, without the hint to the help that a wrong option gets, because the
        // message itself names the way to crawl without a window.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(u"tarnwick: there is no display"_s))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(u"tarnwick --crawl DOMAIN"_s));
        EXPECT_EQ(run.out, QString());
    }
}

TEST(TarnwickProgram, VersionPrintsTheVersionLineWithoutADisplay) {
    QTemporaryDir home;
    // Headless() leaves no display to connect to, so the version has to be printed before anything
    // of the window is set up.
    const Finished run = RunProgram({u"--version"_s}, Headless(home.path()));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Tarnwick web crawler by Vostrel - 1.3 build:11\n"));
    EXPECT_EQ(run.err, QString());
    // The short form is run as well and must print the same line.
    EXPECT_EQ(RunProgram({u"-v"_s}, Headless(home.path())).out, run.out);
}

TEST(TarnwickProgram, AScreenshotIsThePictureOfTheWholeClientArea) {
    QTemporaryDir folder;
    // Keeps the rest of the user's environment but moves the config folder into the temporary one,
    // so the user's own settings can neither shape the picture nor be changed by it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.path());
    const QString picture = folder.filePath(QStringLiteral("window.png"));
    const Finished run = RunProgram({QStringLiteral("--screenshot"), picture}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // An image that is missing or cannot be read has the size 0 by 0, so this also proves that the
    // picture was written. The numbers have to follow when the window's layout changes.
    EXPECT_EQ(QImage(picture).size(), QSize(689, 491));
    // Taking a picture must not leave settings behind, just as a crawl must not.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("vosTarnwick"))));
}

}  // namespace
}  // namespace tarnwick
