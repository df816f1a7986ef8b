// The program in a CI job: a crawl, a change to the site, and a second crawl compared with the
// first; the JUnit report read back by a JUnit consumer; the check cache reused between runs and
// a damaged one started anew.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "program_run.h"
#include "testsite/test_site.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;
using testsite::TestSite;

// A page the audit finds nothing wrong with, so that only the changes of links and facts show.
std::string Html(const std::string& title, const std::string& body,
                 const std::string& description = {}) {
    // Html("Home", "") has the title "Home of the site", the description "Home, described" and the
    // heading "Home". A description given separately stays the same when the title changes. The
    // description stands in single quotes, so neither it nor a title used in its place may hold an
    // apostrophe.
    return "<html><head><title>" + title + " of the site</title><meta name=description content='" +
           (description.empty() ? title : description) + ", described'></head><body><h1>" + title +
           "</h1>" + body + "</body></html>";
}

// Each test has its own site and two fresh folders, so what one run leaves behind is seen by later
// runs of the same test and by no other test.
class CiProgramTest : public ::testing::Test {
protected:
    CiProgramTest() : site(TestSite::Options{}), domain(QString::fromStdString(site.domain())) {}

    // The home folder is the same for each call within a test, and --quiet is part of the line: a
    // test of the summary on standard error has to call RunProgram itself.
    Finished crawl(const QStringList& more) const {
        return RunProgram(QStringList{u"--crawl"_s, domain, u"--quiet"_s} + more,
                          Headless(home.path()));
    }
    QString inOut(const QString& name) const { return output.filePath(name); }
    // Text that is not a JSON object gives an empty object here, so a bad report shows as failed
    // expectations on its fields and not as a parse error.
    QJsonObject json(const QString& name) const {
        return QJsonDocument::fromJson(ReadAll(inOut(name)).toUtf8()).object();
    }
    // The URLs of a list of the changes, the origin left out.
    QStringList urls(const QJsonArray& list) const {
        QStringList urls;
        for (const QJsonValue& entry : list) {
            // The lists come in two shapes. A problem is an object and becomes "failed
            // /broken.html", its kind and URL; a page is a plain string and becomes "/fixed.html".
            QString url = entry.isObject()
                              ? entry[u"kind"].toString() + u' ' + entry[u"url"].toString()
                              : entry.toString();
            urls.append(url.replace(QString::fromStdString(site.origin()), QString()));
        }
        return urls;
    }

    // Must stay declared before domain: members are initialized in the order of declaration, and
    // domain is read from the running site.
    TestSite site;
    QString domain;
    QTemporaryDir home;
    QTemporaryDir output;
};

// The home page links to /fixed.html (missing at first), /broken.html, /retitled.html and
// /removed.html; then the first is served, the second is not, the third has a new title and the
// home page drops the last.
TEST_F(CiProgramTest, ASecondCrawlWithABaselineHasExactlyTheChangesAndFailsOnlyOnTheNewProblem) {
    // Shared by both versions of the home page, so that the link to /removed.html is all that
    // differs between them.
    const std::string links =
        "<a href=/fixed.html>Fixed</a><a href=/broken.html>Broken</a>"
        "<a href=/retitled.html>Retitled</a>";
    site.SetPage("/", Html("Home", links + "<a href=/removed.html>Removed</a>"));
    site.SetPage("/broken.html", Html("Broken", ""));
    site.SetPage("/retitled.html", Html("Old title", "", "Retitled"));
    site.SetPage("/removed.html", Html("Removed", ""));
    // /fixed.html is linked but not served yet, so this baseline already holds one failed link.
    // The status is still 0, as no --fail-on-broken is given.
    const Finished first = crawl({u"--json"_s, inOut(u"first.json"_s)});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();

    site.SetPage("/", Html("Home", links));
    site.SetPage("/fixed.html", Html("Fixed", ""));
    // The home page keeps its link to this page, so the 404 becomes a failed link that the
    // baseline does not have.
    site.SetRule("/broken.html", testsite::ParseRuleWords("status=404"));
    site.SetPage("/retitled.html", Html("New title", "", "Retitled"));
    // Written out instead of going through crawl(), which would add --quiet: the summary on
    // standard error is checked below.
    const Finished second = RunProgram(
        {u"--crawl"_s, domain, u"--baseline"_s, inOut(u"first.json"_s), u"--json"_s,
         inOut(u"second.json"_s), u"--html"_s, inOut(u"second.html"_s), u"--fail-on-broken"_s},
        Headless(home.path()));
    // Status 3 comes from /broken.html alone; the failure of /fixed.html was in the baseline and
    // is gone now.
    EXPECT_EQ(second.exitCode, 3) << second.err.toStdString();
    EXPECT_TRUE(second.err.contains(u"Since the last crawl (started "_s))
        << second.err.toStdString();
    EXPECT_TRUE(
        second.err.contains(u"): 1 new problem (1 failed link), 1 fixed, 0 still there; 1 "
                            u"page appeared, 2 went away and 1 changed.\n"_s));
    EXPECT_TRUE(second.err.contains(
        u"tarnwick: 1 new failed link found: exit status 3 (--fail-on-broken)\n"_s));

    const QJsonObject changes = json(u"second.json"_s)[u"changes"_s].toObject();
    EXPECT_EQ(urls(changes[u"new_problems"].toArray()), QStringList{u"failed /broken.html"_s});
    EXPECT_EQ(urls(changes[u"fixed_problems"].toArray()), QStringList{u"failed /fixed.html"_s});
    EXPECT_EQ(urls(changes[u"still_there"].toArray()), QStringList());
    EXPECT_EQ(urls(changes[u"pages_appeared"].toArray()), QStringList{u"/fixed.html"_s});
    // A page that starts to fail is counted twice over, as a new problem and as a page gone.
    EXPECT_EQ(urls(changes[u"pages_gone"].toArray()),
              (QStringList{u"/broken.html"_s, u"/removed.html"_s}));
    const QJsonArray changed = changes[u"pages_changed"].toArray();
    // One entry is expected although the heading of /retitled.html changed with its title and the
    // home page lost a link. The assertion also guards the indexing below.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][u"field"].toString(), u"title"_s);
    EXPECT_EQ(changed[0][u"before"].toString(), u"Old title of the site"_s);
    EXPECT_EQ(changed[0][u"after"].toString(), u"New title of the site"_s);
    // The HTML report carries the changes as JSON within its text, with the same key as the JSON
    // export.
    EXPECT_TRUE(
        ReadAll(inOut(u"second.html"_s)).contains(u"\"new_problems\":[{\"kind\":\"failed\""_s));

    // Against the second crawl, the broken page is known: the run passes.
    const Finished third = crawl({u"--baseline"_s, inOut(u"second.json"_s), u"--fail-on-broken"_s,
                                  u"--json"_s, inOut(u"third.json"_s)});
    EXPECT_EQ(third.exitCode, 0) << third.err.toStdString();
    EXPECT_EQ(urls(json(u"third.json"_s)[u"changes"_s][u"still_there"].toArray()),
              QStringList{u"failed /broken.html"_s});

    // A site that does not answer has fixed nothing: it is not compared at all.
    site.SetRule("/", testsite::ParseRuleWords("status=503"));
    // Without --retries 0 the 503 could be tried again, as the default is two retries.
    const Finished down = crawl({u"--baseline"_s, inOut(u"second.json"_s), u"--retries"_s, u"0"_s,
                                 u"--json"_s, inOut(u"down.json"_s)});
    EXPECT_EQ(down.exitCode, 1) << down.err.toStdString();
    EXPECT_TRUE(down.err.contains(
        u"tarnwick: not compared with the baseline: no page of the site was recorded\n"_s))
        << down.err.toStdString();
    EXPECT_FALSE(down.err.contains(u"Since the last crawl"_s));
    EXPECT_FALSE(json(u"down.json"_s).contains(u"changes"_s));
}

// Two baselines are refused: a well-formed report of another domain, and a file that does not
// exist.
TEST_F(CiProgramTest, ABaselineThatCannotStandIsOneLineAndTheUsageStatusBeforeAnyRequest) {
    site.SetPage("/", Html("Home", ""));
    QFile other(inOut(u"other.json"_s));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // Valid JSON with the fields of a report, so that the foreign domain is the reason it is
    // refused and not its syntax.
    other.write(R"({"crawl": {"domain": "elsewhere.test"}, "pages": []})");
    other.close();
    for (const QString& name : {u"other.json"_s, u"none.json"_s}) {
        const Finished run = crawl({u"--baseline"_s, inOut(name), u"--json"_s, inOut(u"c.json"_s)});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(u"tarnwick: the baseline "_s + inOut(name)))
            << run.err.toStdString();
        // One line break in the whole of standard error means the message is a single line, with
        // no usage text after it.
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    }
    // Counted after both runs: the baseline is judged before the crawl starts, and no report is
    // left behind either.
    EXPECT_EQ(site.Requests().size(), 0u);
    EXPECT_FALSE(QFile::exists(inOut(u"c.json"_s)));
}

TEST_F(CiProgramTest, TheJunitReportIsReadByAJunitConsumerAndMarkdownGoesToStandardOutput) {
    // Neither target is served, so there is one failed link and one broken resource. The quotes,
    // ampersands and angle brackets in the URL and the link text must survive the trip through
    // XML.
    site.SetPage("/", Html("Home",
                           "<a href='/missing?a=1&amp;b=<2>'>Missing &amp; \"gone\" &lt;here></a>"
                           "<img src=/logo.png alt='Logo'>"));
    // The dash sends the Markdown to standard output while the JUnit report goes to a file;
    // --quiet, which crawl() adds, does not hold the Markdown back.
    const Finished run =
        crawl({u"--check-resources"_s, u"--junit"_s, inOut(u"j.xml"_s), u"--markdown"_s, u"-"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(u"## Tarnwick: crawl of "_s)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(u"| Failed links | 1 |"_s));
    EXPECT_TRUE(run.out.contains(u"| Broken resources | 1 |"_s));

    // junitparser (Debian's python3-junitparser) reads each suite, case and failure.
    const char* script = R"(
import sys
from junitparser import JUnitXml, Failure
for suite in JUnitXml.fromfile(sys.argv[1]):
    print('suite', suite.name, suite.tests, suite.failures)
    for case in suite:
        for result in case.result:
            print(' case', case.classname, case.name.replace(sys.argv[2], ''),
                  type(result).__name__, result.message.replace(sys.argv[2], ''))
            print('  ' + result.text.splitlines()[-1])
)";
    // The script gets the report as argv[1] and the site's origin as argv[2]. It cuts the origin
    // out of names and messages, so the expected text does not depend on where the test site
    // listens.
    QProcess python;
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, QString::fromUtf8(script), inOut(u"j.xml"_s),
                                         QString::fromStdString(site.origin())});
    const Finished read = Collect(python);
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    // The numbers after a suite's name are its tests and failures, and a suite with nothing in it
    // is still listed, as 0 0. In the URL the angle brackets are percent-encoded, <2> becoming
    // %3C2%3E, while the link text comes back as plain characters.
    EXPECT_EQ(read.out,
              u"suite Failed links 1 1\n"
              u" case failed / Failure /missing?a=1&b=%3C2%3E: 404 404 Not Found\n"
              u"  link text: Missing & \"gone\" <here>\n"
              u"suite Broken resources 1 1\n"
              u" case resource / Failure /logo.png: 404 404 Not Found\n"
              u"  link text: Logo\n"
              u"suite Broken outbound links 0 0\n"_s);
}

TEST_F(CiProgramTest, TheCheckCacheIsReusedByTheNextRunAndADamagedOneIsStartedAnew) {
    site.SetPage("/", Html("Home", "<img src=/logo.png alt='Logo'>"));
    site.SetPage("/logo.png", "png");
    const QStringList options{u"--check-resources"_s, u"--check-cache"_s, inOut(u"checks.db"_s),
                              u"--json"_s, inOut(u"c.json"_s)};
    // A missing field gives -1, so it cannot pass for a run that took 0 checks from the cache.
    const auto fromCache = [this] {
        const QJsonObject crawl = json(u"c.json"_s)[u"crawl"_s].toObject();
        return crawl[u"checks_from_cache"].toInt(-1);
    };
    ASSERT_EQ(crawl(options).exitCode, 0);
    EXPECT_EQ(fromCache(), 0);
    // The same options again: the report c.json is written over, while checks.db is carried on
    // from the first run.
    const Finished reused = crawl(options);
    ASSERT_EQ(reused.exitCode, 0) << reused.err.toStdString();
    EXPECT_EQ(fromCache(), 1);
    EXPECT_EQ(json(u"c.json"_s)[u"links"][0][u"from_cache"].toBool(), true);
    // Still the one request of the first run: the second answer for the image came from the cache.
    EXPECT_EQ(site.RequestCount("/logo.png"), 1);

    QFile database(inOut(u"checks.db"_s));
    ASSERT_TRUE(database.open(QIODevice::ReadWrite));
    // Half a database file is left, so the program finds a file that exists but cannot be read as
    // a cache.
    ASSERT_TRUE(database.resize(database.size() / 2));
    database.close();
    const Finished rebuilt = crawl(options);
    ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.err.toStdString();
    // A damaged cache costs a warning and not the run: the status stays 0 and the image is
    // requested a second time.
    EXPECT_TRUE(rebuilt.err.startsWith(u"tarnwick: the check cache "_s + inOut(u"checks.db"_s) +
                                       u" could not be read ("_s))
        << rebuilt.err.toStdString();
    EXPECT_EQ(fromCache(), 0);
    EXPECT_EQ(site.RequestCount("/logo.png"), 2);
    // With --quiet an intact cache leaves standard error empty, so an empty text here shows that
    // the previous run left a readable file in place of the damaged one.
    EXPECT_EQ(crawl(options).err, QString()) << "the cache written anew is read";
    EXPECT_EQ(fromCache(), 1);
}

}  // namespace
}  // namespace tarnwick
