// The program's arguments: each option fills its box, and every wrong line is a usage error.

#include "app/command_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/usage_text.h"
#include "export/export_files.h"
#include "support/qt_printers.h"

namespace tarnwick {
namespace {

// Takes the arguments without the program's name in front. The words are copied into the list as
// UTF-8 text, so a pointer passed in needs to last no longer than the call.
Invocation Parse(std::initializer_list<const char*> arguments) {
    QStringList list;
    for (const char* argument : arguments) list.append(QString::fromUtf8(argument));
    return ParseArguments(list);
}

// One long line with nearly each value written after a blank; --level=max is the exception.
// Options that depend on others come with them, such as --sitemap with --report and --from-cache
// with --cache, as the parser refuses them alone.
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
                                  "--max-urls",
                                  "5000",
                                  "--quiet"});
    // On a refused line the other fields say nothing useful, so the test stops here and prints the
    // parser's reason.
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    const CrawlOptions& o = run.crawl;
    EXPECT_EQ(o.domain, QStringLiteral("www.example.com"));
    EXPECT_EQ(o.reportPath, QStringLiteral("out/"));
    EXPECT_TRUE(o.sitemap);
    EXPECT_EQ(o.level, ReportLevel::Maximum);
    // The page limit is kept as the text that was typed, while --parallel and --max-urls are
    // stored as numbers.
    EXPECT_EQ(o.pageLimit, QStringLiteral("20"));
    EXPECT_EQ(o.parallel, 2);
    EXPECT_EQ(o.maxUrls, 5000);
    EXPECT_EQ(o.cacheFolder, QStringLiteral("/tmp/pages"));
    EXPECT_TRUE(o.fromCache);
    EXPECT_TRUE(o.noQueries);
    EXPECT_EQ(o.mustMatch, QStringLiteral("*/shop/*"));
    // A repeated --avoid adds to its list in the order typed, unlike a repeated --search, where
    // the later text replaces the earlier one.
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

TEST(CommandLine, TheOptionsOfACiJobFillTheirFieldsAndTheCacheAgeReadsEachUnit) {
    // One dash is accepted here because the Markdown goes to a file. With both outputs set to -
    // the line would be a usage error.
    const Invocation run =
        Parse({"--crawl", "a.test", "--baseline", "old.json", "--junit", "-", "--markdown",
               "summary.md", "--check-cache", "checks.db", "--check-cache-age", "12h"});
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    EXPECT_EQ(run.crawl.baseline, QStringLiteral("old.json"));
    EXPECT_EQ(run.crawl.junitFile, QStringLiteral("-"));
    EXPECT_EQ(run.crawl.markdownFile, QStringLiteral("summary.md"));
    EXPECT_EQ(run.crawl.checkCache, QStringLiteral("checks.db"));
    EXPECT_EQ(run.crawl.checkCacheAgeSeconds, 12 * 3600);
    // Without --check-cache-age the age is one day, the same 86400 seconds that 1d gives.
    EXPECT_EQ(Parse({"--crawl", "a.test", "--check-cache", "c.db"}).crawl.checkCacheAgeSeconds,
              86400);
    struct Age {
        const char* typed;
        int64_t seconds;
    };
    // The number is multiplied by its unit, so 30m is 30 * 60 = 1800, and the unit may be a
    // capital letter. Zero is accepted, and 3650d is the greatest number of days: 3651d is among
    // the wrong lines below.
    for (const Age& age : {Age{"1d", 86400}, Age{"30m", 1800}, Age{"45s", 45}, Age{"2H", 7200},
                           Age{"3650d", 3650LL * 86400}, Age{"0m", 0}}) {
        const Invocation aged =
            Parse({"--crawl", "a.test", "--check-cache", "c.db", "--check-cache-age", age.typed});
        ASSERT_EQ(aged.mode, RunMode::Crawl) << age.typed << " " << aged.error.toStdString();
        EXPECT_EQ(aged.crawl.checkCacheAgeSeconds, age.seconds) << age.typed;
    }
}

// One option written in each form a Qt program takes, and the field it fills.
struct OptionForm {
    // The list does not own its words. They live as long as the array of cases that is initialized
    // with them, so a case should be used in place; a copy that outlives the array would point at
    // words that are gone.
    std::initializer_list<const char*> arguments;
    // A pointer to a member, so one loop can read a different field for each row. Its type admits
    // text fields alone: an option stored as a number or a list cannot be a row here.
    QString CrawlOptions::*field;
    const char* value;
};

TEST(CommandLine, EachOptionTakesItsValueAfterABlankOrAnEqualsSign) {
    using O = CrawlOptions;
    // A value ends the search for options: the word after --halt-queued is taken as it stands,
    // even when it is --quiet. With an equals sign the split is at the first one, so --search=a=b
    // gives a=b. A single dash, as in -crawl, is read like two.
    const OptionForm forms[] = {
        {{"--crawl", "a.test"}, &O::domain, "a.test"},
        {{"--crawl=a.test"}, &O::domain, "a.test"},
        {{"-crawl", "a.test"}, &O::domain, "a.test"},
        {{"--crawl", "a.test", "--report=out/x-"}, &O::reportPath, "out/x-"},
        {{"--crawl", "a.test", "--limit", "7"}, &O::pageLimit, "7"},
        {{"--crawl", "a.test", "--limit=7"}, &O::pageLimit, "7"},
        {{"--crawl", "a.test", "--cache=/tmp/c"}, &O::cacheFolder, "/tmp/c"},
        {{"--crawl", "a.test", "--must-match", "-x*"}, &O::mustMatch, "-x*"},
        {{"--crawl", "a.test", "--search=a=b"}, &O::search, "a=b"},
        {{"--crawl", "a.test", "--halt-queued", "--quiet"}, &O::haltQueued, "--quiet"},
        {{"--crawl", "a.test", "--links-csv", "l.csv"}, &O::linksCsv, "l.csv"},
        // A later text wins, as a box holds one text.
        {{"--crawl", "a.test", "--search", "one", "--search", "two"}, &O::search, "two"},
    };
    for (const OptionForm& form : forms) {
        const Invocation run = Parse(form.arguments);
        ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
        // The row's member pointer picks the field out of this run's options.
        EXPECT_EQ(run.crawl.*form.field, QString::fromUtf8(form.value)) << form.value;
    }
}

// A line and the mode it must end in; the words are held as in OptionForm, with the same limit on
// their lifetime.
struct AskedMode {
    std::initializer_list<const char*> arguments;
    RunMode mode;
};

TEST(CommandLine, HelpAndVersionHaveTheirShortFormsAndWinOverEverythingElse) {
    // Between help and version the one typed first wins: -h --version is Help, --version -h is
    // Version. An unknown option does not turn either into a usage error, whether it stands before
    // or after.
    const AskedMode cases[] = {
        {{"-h"}, RunMode::Help},
        {{"--help"}, RunMode::Help},
        {{"-v"}, RunMode::Version},
        {{"--version"}, RunMode::Version},
        {{"--crawl", "a.test", "--help"}, RunMode::Help},
        {{"--version", "--bogus"}, RunMode::Version},
        {{"--bogus", "-h"}, RunMode::Help},
        {{"-h", "--version"}, RunMode::Help},
        {{"--version", "-h"}, RunMode::Version},
    };
    // A failure prints the first word of the line alone, so rows that begin alike are told apart
    // by their modes.
    for (const AskedMode& asked : cases)
        EXPECT_EQ(Parse(asked.arguments).mode, asked.mode) << *asked.arguments.begin();
}

// The page limit is text, so an empty one means that none was typed; the parser fills in no number
// of its own.
TEST(CommandLine, ACrawlAloneTakesTheWindowsDefaults) {
    const Invocation run = Parse({"--crawl", "www.example.com"});
    ASSERT_EQ(run.mode, RunMode::Crawl);
    EXPECT_EQ(run.crawl.level, ReportLevel::Normal);
    EXPECT_TRUE(run.crawl.pageLimit.isEmpty());
    EXPECT_TRUE(run.crawl.reportPath.isEmpty());
    EXPECT_FALSE(run.crawl.sitemap);
}

TEST(CommandLine, ACrawlStartsAtTheSchemeItNamesWithTheHostAsItsDomain) {
    struct Case {
        const char* typed;
        const char* domain;
        const char* scheme;
    };
    for (const Case& c : {Case{"www.example.com", "www.example.com", "http://"},
                          Case{"127.0.0.1:8080", "127.0.0.1:8080", "http://"},
                          Case{"https://www.example.com", "www.example.com", "https://"},
                          Case{"HTTPS://a.test:8443/", "a.test:8443", "https://"},
                          Case{"http://a.test/", "a.test", "http://"}}) {
        const Invocation run = Parse({"--crawl", c.typed});
        ASSERT_EQ(run.mode, RunMode::Crawl) << c.typed << " " << run.error.toStdString();
        EXPECT_EQ(run.crawl.domain, QString::fromUtf8(c.domain)) << c.typed;
        EXPECT_EQ(run.crawl.startScheme, QString::fromUtf8(c.scheme)) << c.typed;
    }
}

// An empty line opens the window. Qt's own options pass without an error in this mode, whereas
// -platform beside --crawl is an unexpected argument.
TEST(CommandLine, TheWindowLeavesTheToolkitsOptionsAlone) {
    EXPECT_EQ(Parse({}).mode, RunMode::Window);
    const Invocation run = Parse({"-platform", "offscreen", "--screenshot", "w.png"});
    EXPECT_EQ(run.mode, RunMode::Window);
    EXPECT_EQ(run.screenshotFile, QStringLiteral("w.png"));
    // This crawl runs in the window, so the mode stays Window and the domain goes to a field of
    // its own.
    const Invocation timed = Parse({"--crawl-in-window", "a.test"});
    EXPECT_EQ(timed.mode, RunMode::Window);
    EXPECT_EQ(timed.windowCrawlDomain, QStringLiteral("a.test"));
    // Here -style has a value and -reverse has none. The program's own option after them must
    // still be found, so neither may swallow it.
    const Invocation styled = Parse({"-style", "fusion", "-reverse", "--screenshot=w.png"});
    EXPECT_EQ(styled.mode, RunMode::Window) << styled.error.toStdString();
    EXPECT_EQ(styled.screenshotFile, QStringLiteral("w.png"));
}

// The words of a wrong line and a part of the message it must give. The part is looked for
// anywhere in the error, so it can stop before wording that varies, such as the system's reason
// for an unreadable file.
struct WrongLine {
    std::initializer_list<const char*> arguments;
    const char* says;
};

TEST(CommandLine, EachWrongLineIsAUsageErrorThatSaysWhy) {
    // Several rows pin a boundary or a spelling. For --parallel both 0 and 17 are refused, and so
    // is +4. For --max-urls, 1e6 is no whole number, and 3000000000 is more than a signed 32-bit
    // integer holds and must not wrap round. Paths are compared after they are resolved, so
    // r/../out and out are one file, and /dev/stdout counts as a dash.
    const WrongLine cases[] = {
        {{"--verison"}, "unknown option --verison"},
        {{"-x"}, "unknown option -x"},
        {{"--crawl", "a.test", "--bogus=1"}, "unknown option --bogus"},
        {{"--crawl"}, "--crawl needs DOMAIN"},
        {{"--crawl", ""}, "--crawl needs at least 1 character"},
        {{"--report", "out/"}, "--report is for a crawl: give --crawl DOMAIN too"},
        {{"--crawl", "a.test", "--sitemap"}, "--sitemap needs --report"},
        {{"--crawl", "a.test", "--json", "out.json", "--junit", "out.json"},
         "--json and --junit name the same file out.json: each needs one of its own"},
        {{"--crawl", "a.test", "--html", "r/../out", "--check-cache", "out"},
         "--html and --check-cache name the same file r/../out"},
        {{"--crawl", "a.test", "--from-cache"}, "--from-cache needs --cache"},
        {{"--crawl", "a.test", "--report", "r/"}, "--report needs at least 4 characters"},
        {{"--crawl", "a.test", "--level", "high"}, "--level min|normal|max must be min"},
        {{"--crawl", "a.test", "--limit", "ten"}, "--limit N must be a whole number"},
        {{"--crawl", "a.test", "--limit", "-1"}, "--limit N must be a whole number"},
        {{"--crawl", "a.test", "--cache", "c/"}, "--cache needs at least 4 characters"},
        {{"--crawl", "a.test", "--parallel", "0"}, "--parallel N must be a whole number from 1"},
        {{"--crawl", "a.test", "--parallel", "17"}, "--parallel N must be a whole number from 1"},
        {{"--crawl", "a.test", "--parallel", "+4"}, "--parallel N must be a whole number from 1"},
        {{"--crawl", "a.test", "--max-urls", "0"}, "--max-urls N must be a whole number from 1"},
        {{"--crawl", "a.test", "--max-urls", "1e6"}, "--max-urls N must be a whole number from 1"},
        {{"--crawl", "a.test", "--max-urls", "3000000000"},
         "--max-urls N must be a whole number from 1"},
        {{"--crawl", "a.test", "--avoid", "x"}, "--avoid needs at least 2 characters"},
        {{"--crawl", "a.test", "--ignore", "ads"}, "--ignore needs at least 4 characters"},
        {{"--crawl", "a.test", "--reference", "ab"}, "--reference needs at least 4 characters"},
        {{"--crawl", "a.test", "--add-url", "HTTP://a.test/x"}, "--add-url URL must hold http"},
        {{"--crawl", "a.test", "--search", "ab"}, "--search needs at least 3 characters"},
        {{"--crawl", "a.test", "--quiet=yes"}, "--quiet takes no value"},
        {{"--crawl", "a.test", "--limit"}, "--limit needs N"},
        {{"--crawl", "a.test", "--avoid", "*.pdf", "--avoid", "x"},
         "--avoid needs at least 2 characters"},
        {{"--crawl", "a.test", "stray"}, "unexpected argument stray: every value follows"},
        {{"www.example.com"},
         "unexpected argument www.example.com: to crawl that site, give "
         "--crawl www.example.com"},
        {{"--screenshot", "w.png", "extra"}, "unexpected argument extra"},
        {{"--crawl", "a.test", "--", "--report", "out/"},
         "unexpected argument --report: the options end at --"},
        {{"--crawl", "https://a.test/page.html"}, "--crawl DOMAIN takes a site, not a page"},
        {{"--crawl", "http://"}, "--crawl DOMAIN takes a site, not a page"},
        {{"--crawl", "a.test", "-platform", "offscreen"}, "unexpected argument -platform"},
        {{"--screenshot"}, "--screenshot needs the name of a PNG file"},
        {{"--crawl", "a.test", "--screenshot", "w.png"}, "--screenshot and --crawl-in-window"},
        {{"--crawl-in-window"}, "--crawl-in-window needs a domain"},
        {{"--crawl", "a.test", "--json", "-", "--html", "/dev/stdout"},
         "only one of --links-csv, --json, --html, --junit and --markdown can be -"},
        {{"--crawl", "a.test", "--junit", "-", "--markdown", "-"},
         "only one of --links-csv, --json, --html, --junit and --markdown can be -"},
        {{"--crawl", "a.test", "--check-cache-age", "1d"}, "--check-cache-age needs --check-cache"},
        {{"--crawl", "a.test", "--check-cache", "c.db", "--check-cache-age", "1w"},
         "--check-cache-age AGE must be a whole number and d, h, m or s"},
        {{"--crawl", "a.test", "--check-cache", "c.db", "--check-cache-age", "d1"},
         "--check-cache-age AGE must be a whole number"},
        {{"--crawl", "a.test", "--check-cache", "c.db", "--check-cache-age", "3651d"},
         "--check-cache-age AGE must be a whole number"},
        {{"--crawl", "a.test", "--check-cache", "c.db", "--check-cache-age", "-1h"},
         "--check-cache-age AGE must be a whole number"},
        // Retries, pace, status policy and depth.
        {{"--crawl", "a.test", "--retries", "-1"},
         "--retries N must be a whole number from 0 to 10"},
        {{"--crawl", "a.test", "--retries", "11"},
         "--retries N must be a whole number from 0 to 10"},
        {{"--crawl", "a.test", "--max-retry-wait", "1h"},
         "--max-retry-wait SECONDS must be a whole number from 0 to 3600"},
        {{"--crawl", "a.test", "--rate", "0"}, "--rate N must be a number of requests a second"},
        {{"--crawl", "a.test", "--rate", "-2"}, "--rate N must be a number of requests a second"},
        {{"--crawl", "a.test", "--rate", "fast"}, "--rate N must be a number of requests a second"},
        {{"--crawl", "a.test", "--rate", "1e-300"},
         "--rate N must be a number of requests a second"},
        {{"--crawl", "a.test", "--rate", "0.0009"},
         "--rate N must be a number of requests a second"},
        {{"--crawl", "a.test", "--delay", "0.5"},
         "--delay MS must be a whole number from 0 to 600000"},
        {{"--crawl", "a.test", "--accept", "200-"},
         "--accept [KIND:]LIST has \"200-\", which is no status code"},
        {{"--crawl", "a.test", "--accept", "299-200"}, "has \"299-200\", which is no status code"},
        {{"--crawl", "a.test", "--accept", "images:200"},
         "--accept [KIND:]LIST names the kind images, which is none of page, resource and "
         "outbound"},
        {{"--crawl", "a.test", "--fail-on", "failed,broken"},
         "--fail-on KINDS has \"broken\", which is none of failed, resource, outbound and "
         "suspect"},
        {{"--crawl", "a.test", "--max-depth", "-1"}, "--max-depth N must be a whole number"},
        {{"--crawl", "a.test", "--url-list", "/no/such/list.txt"},
         "--url-list FILE cannot be read: "},
    };
    for (const WrongLine& wrong : cases) {
        const Invocation run = Parse(wrong.arguments);
        // The mode is checked apart from the text, since a message alone would not stop the
        // program from going on to crawl.
        EXPECT_EQ(run.mode, RunMode::UsageError) << wrong.says;
        EXPECT_TRUE(run.error.contains(QString::fromUtf8(wrong.says)))
            << run.error.toStdString() << " / " << wrong.says;
    }
}

// Each option of the help, with its short form where it has one, as its words split it.
QStringList HelpOptions() {
    // A row's option text is split at blanks and commas, and the words that begin with a dash are
    // kept. A row "--json FILE" gives --json, and one that joins a short and a long form gives
    // both.
    QStringList options;
    for (const auto& rows : {CrawlHelpRows(), OtherHelpRows()})
        for (const HelpRow& row : rows)
            for (const QString& word :
                 row.option.split(QRegularExpression(QStringLiteral("[ ,]+"))))
                if (word.startsWith(u'-')) options.append(word);
    return options;
}

// The option as a word of the text, not as the start of a longer one (--cache of --cache-x).
bool NamesOption(const QString& text, const QString& option) {
    // The name must have a blank, a backtick, a comma, a bar or an end of the text on either side,
    // and an equals sign may also follow it. A dash is not among these, so --check-cache is not
    // found inside --check-cache-age. The name is escaped so that its characters are matched
    // literally.
    return text.contains(QRegularExpression(QStringLiteral("(^|[\\s`,|])") +
                                            QRegularExpression::escape(option) +
                                            QStringLiteral("([\\s`,=|]|$)")));
}

// Goes from the help rows to the parser: a listed option must stand in the usage text and must be
// known to ParseArguments. A new option therefore needs its help row before this test looks at it.
TEST(CommandLine, TheHelpListsEveryOptionTheParserTakes) {
    const QString usage = UsageText();
    for (const QString& option : HelpOptions()) {
        EXPECT_TRUE(NamesOption(usage, option)) << option.toStdString();
        // These four ask for a mode of their own and have their own test above.
        if (option == u"--help" || option == u"-h" || option == u"--version" || option == u"-v")
            continue;
        // Given alone, many options are still wrong, for want of a value or of --crawl. Any error
        // will do here except the one that says the name is unknown. The temporary bytes last
        // until the end of the full expression, which covers the call.
        EXPECT_NE(Parse({option.toUtf8().constData()}).error,
                  QStringLiteral("unknown option ") + option);
    }
    // The blanks are part of what is looked for: a status stands in a column three characters
    // wide, which keeps "  1 " from matching inside 130.
    for (const char* status : {"  0 ", "  1 ", "  2 ", "130 "})
        EXPECT_TRUE(usage.contains(QString::fromUtf8(status))) << status;
}

TEST(CommandLine, TheReadmeNamesEveryOptionOfTheHelp) {
    // TARNWICK_SOURCE_DIR has to be defined as a quoted string, as it is joined to the file name
    // by the compiler. The README is read from the source tree and not from the folder the test
    // runs in.
    QFile readme(QStringLiteral(TARNWICK_SOURCE_DIR "/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    for (const QString& option : HelpOptions())
        EXPECT_TRUE(NamesOption(text, option)) << option.toStdString();
    // The README must show each exit status in bold, as **3** for status 3, so a status added to
    // the rows needs its entry there too.
    for (const ExitStatusRow& row : ExitStatusRows())
        EXPECT_TRUE(text.contains(QStringLiteral("**%1**").arg(row.status))) << row.status;
}

TEST(CommandLine, TheExportsAndTheirExitStatusAreOptionsOfACrawl) {
    // Covers a value after a blank, a value after an equals sign and a switch without a value on
    // the same line.
    const Invocation run =
        Parse({"--crawl", "a.test", "--json", "c.json", "--html=c.html", "--fail-on-broken"});
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    EXPECT_EQ(run.crawl.jsonFile, QStringLiteral("c.json"));
    EXPECT_EQ(run.crawl.htmlFile, QStringLiteral("c.html"));
    EXPECT_TRUE(run.crawl.failOnBroken);
    // Compared whole, not in part: the message names the placeholder FILE that the help uses for
    // the value.
    EXPECT_EQ(Parse({"--crawl", "a.test", "--json"}).error, QStringLiteral("--json needs FILE"));
    for (const char* help : {"--json FILE", "--html FILE", "--fail-on-broken",
                             "3  with --fail-on-broken: a broken link was found"})
        EXPECT_TRUE(UsageText().contains(QString::fromUtf8(help))) << help;
}

TEST(CommandLine, RetriesPaceStatusPolicyAndDepthFillTheirFields) {
    // The first --accept has a blank after its comma, which must not spoil the 403. It names no
    // kind, while the second one is for outbound links alone.
    const Invocation run =
        Parse({"--crawl", "a.test", "--retries", "0", "--max-retry-wait", "5", "--rate", "0.5",
               "--delay=250", "--accept", "200-299, 403", "--accept", "outbound:200-399",
               "--fail-on", "failed,suspect", "--max-depth", "3"});
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    const CrawlOptions& options = run.crawl;
    EXPECT_EQ(options.retries, 0);
    EXPECT_EQ(options.maxRetryWait, 5);
    EXPECT_EQ(options.rate, 0.5);
    EXPECT_EQ(options.delayMs, 250);
    EXPECT_EQ(options.maxDepth, 3);
    // The last list for a kind wins; one without a kind is for all three.
    ASSERT_TRUE(options.accept.page && options.accept.outbound);
    // The list without a kind gives 200-299 and 403 to pages, resources and outbound links alike.
    // Then outbound:200-399 replaces the outbound list instead of adding to it, so 403 is lost
    // there and 301 is gained.
    EXPECT_TRUE(options.accept.page->Holds(403));
    EXPECT_TRUE(options.accept.resource->Holds(403));
    EXPECT_FALSE(options.accept.outbound->Holds(403));
    EXPECT_TRUE(options.accept.outbound->Holds(301));
    // The kinds are bits of one number, so two of them are joined with a bitwise or. Comparing the
    // whole number also shows that no other kind was switched on.
    EXPECT_EQ(options.failOn, unsigned{FailOnFailed | FailOnSuspect});
    const CrawlOptions defaults = Parse({"--crawl", "a.test"}).crawl;
    EXPECT_EQ(defaults.retries, 2);
    EXPECT_EQ(defaults.maxRetryWait, 60);
    // Minus one stands for a depth that was not given. It cannot be confused with a typed one, as
    // --max-depth -1 is a usage error.
    EXPECT_EQ(defaults.maxDepth, -1);
    // Without --accept there is no list at all, which differs from a list that holds no codes.
    EXPECT_FALSE(defaults.accept.page);
}

TEST(CommandLine, AUrlListIsReadLineByLineAndALineThatIsNoUrlIsNamed) {
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("good.txt"));
    const QString bad = folder.filePath(QStringLiteral("bad.txt"));
    // The good list has a comment, an empty line and a URL with blanks around it; the first two
    // are skipped and the blanks are trimmed. Each file is closed when its turn of the loop ends,
    // so the text is on disk before the parser opens it.
    for (const auto& [name, text] :
         {std::pair{good, "# pages no link leads to\n\nhttp://a.test/x\n  https://b.test/y  \n"},
          std::pair{bad, "http://a.test/x\n# fine\nwww.a.test/z\n"}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const Invocation run = Parse({"--crawl", "a.test", "--url-list", good.toUtf8().constData()});
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    EXPECT_EQ(run.crawl.listUrls,
              (QStringList{QStringLiteral("http://a.test/x"), QStringLiteral("https://b.test/y")}));
    // The name of the list is kept beside the URLs read from it.
    EXPECT_EQ(run.crawl.urlList, good);
    const Invocation wrong = Parse({"--crawl", "a.test", "--url-list", bad.toUtf8().constData()});
    EXPECT_EQ(wrong.mode, RunMode::UsageError);
    EXPECT_EQ(wrong.error,
              QStringLiteral("--url-list FILE line 3 is no http or https URL: www.a.test/z"));
}

// The rule that two outputs may not name the same file is for ordinary files: /dev/null is given
// three times here and the line still stands. The dash appears once, which is within its own limit
// of one output.
TEST(CommandLine, ADeviceMayTakeSeveralOutputs) {
    const Invocation run = Parse({"--crawl", "a.test", "--json", "/dev/null", "--html", "/dev/null",
                                  "--junit", "/dev/null", "--links-csv", "-"});
    EXPECT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
}

// A settings file's lines are checked before the command line is read; standard input, which
// can be read once, is the crawl's list all the same.
TEST(CommandLine, AUrlListFromStandardInputNamedByASettingsFileIsReadWhole) {
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("crawl.conf"));
    const QString list = folder.filePath(QStringLiteral("list.txt"));
    // In a settings file the option is written without its dashes and with an equals sign, and the
    // single dash as its value means standard input, as on the command line.
    for (const auto& [name, text] : {std::pair{config, "url-list = -\n"},
                                     std::pair{list, "http://a.test/x\nhttp://a.test/y\n"}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Keeps a second descriptor for the real standard input, so that it can be put back after the
    // list has been read.
    const int given = dup(STDIN_FILENO);
    const int listed = open(list.toUtf8().constData(), O_RDONLY);
    ASSERT_GE(listed, 0);
    // Descriptor 0 now refers to the list. The first descriptor can be closed at once, because
    // dup2 made one that stays open without it.
    dup2(listed, STDIN_FILENO);
    close(listed);
    const Invocation run = Parse({"--crawl", "a.test", "--config", config.toUtf8().constData()});
    // Put back before the results are checked: a failed ASSERT_EQ leaves the test at once, and
    // later tests in this process would otherwise find the list as their standard input.
    dup2(given, STDIN_FILENO);
    close(given);
    // Reading to the end can leave the end-of-file mark on the C stream, and dup2 changes the
    // descriptor beneath it without clearing that mark.
    clearerr(stdin);
    ASSERT_EQ(run.mode, RunMode::Crawl) << run.error.toStdString();
    // Both URLs must be there. Had the check of the settings file used up the input, a second read
    // would have found nothing left.
    EXPECT_EQ(run.crawl.listUrls,
              (QStringList{QStringLiteral("http://a.test/x"), QStringLiteral("http://a.test/y")}));
}

}  // namespace
}  // namespace tarnwick
