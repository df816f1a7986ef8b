#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "app/access_options.h"
#include "engine/http/status_policy.h"

namespace tarnwick {

enum class RunMode { Window, Version, Help, Crawl, UsageError };

enum class ReportLevel { Minimum, Normal, Maximum };

// A crawl without the window: each option stands for a box, a check box or a button of it.
struct CrawlOptions {
    QString domain;                                   // txtStartUrl
    QString startScheme = QStringLiteral("http://");  // https:// when --crawl named it
    QString reportPath;                               // txtReportPath; empty: no report
    bool sitemap = false;
    ReportLevel level = ReportLevel::Normal;  // optMin, optNorm, optMax
    QString pageLimit;                        // txtPageLimit, with chkLimit; empty: no limit
    QString cacheFolder;                      // txtCache
    bool fromCache = false;                   // chkCache
    bool noQueries = false;                   // chkQuery
    QString mustMatch;                        // txtMustMatch
    QStringList avoid;                        // txtAvoid, each left after GoTo
    QStringList ignore;                       // txtOutLinkEdit and Ignore, before GoTo
    QStringList reference;                    // txtOutLinkEdit and Reference, before GoTo
    QStringList addUrls;                      // txtAddURL, each left after GoTo
    QString search;                           // txtSearch
    bool auditKeywords = false;               // chkKeyMatch
    QString haltQueued;                       // txtSearchLink
    QString haltOutbound;                     // txtSearchOut
    QString linksCsv;                         // empty: no links file
    QString jsonFile;                         // empty: no JSON
    QString htmlFile;                         // empty: no HTML report
    bool failOnBroken = false;                // exit status 3 when a broken link is found
    bool ignoreRobots = false;
    int parallel = 6;         // requests in flight at once, 1 to 16
    int maxUrls = 1'000'000;  // the URLs known at which the crawl ends
    bool checkResources = false;
    bool checkOutbound = false;
    bool checkFragments = false;  // links page#name to a page whose text has no such part
    bool checkSitemaps = false;   // the site's sitemaps against the crawl
    bool allLinks = false;        // the links file lists working resources too
    bool quiet = false;

    // How the crawl treats a busy, fragile or guarded site, and what exit status 3 means.
    int retries = 2;
    int maxRetryWait = 60;  // seconds
    double rate = 0;        // requests a second to one host; 0: no limit
    int delayMs = 0;        // the least time between two requests to one host
    int maxDepth = -1;      // clicks from the start page; -1: no limit
    StatusPolicy accept;
    QStringList acceptLists;  // as given, for the JSON's options
    unsigned failOn = 0;      // FailKind bits of --fail-on
    QStringList failOnKinds;  // as given
    QString urlList;          // the file of --url-list, and its URLs
    QStringList listUrls;

    // How the crawl reaches the site: identity, sign-in, timeouts, certificates and proxy.
    AccessOptions access;

    // A CI job's: the crawl compared with an earlier one, reports that CI systems show, and the
    // link checks' answers kept between runs.
    QString baseline;      // the JSON of an earlier crawl of the domain; empty: none
    QString junitFile;     // empty: no JUnit report
    QString markdownFile;  // empty: no Markdown summary
    QString checkCache;    // empty: no check cache
    int64_t checkCacheAgeSeconds = 24 * 60 * 60;
};

struct Invocation {
    RunMode mode = RunMode::Window;
    QString screenshotFile;  // --screenshot FILE: save a picture of the window and end
    // --crawl-in-window DOMAIN, left out of the help: "ReCrawl" of DOMAIN in the window, its
    // time printed, and the end; for timing the window against a crawl without one.
    QString windowCrawlDomain;
    CrawlOptions crawl;
    QString error;  // for a usage error
};

// Reads the program's arguments (without the program's name) before any application object
// exists, so that a run without a window needs no display. In the window's mode, options of
// the toolkit take a single dash and are left to it.
Invocation ParseArguments(const QStringList& arguments);

// How many of the crawl's files go to standard output ("-" or /dev/stdout); at most one may.
int FilesToStandardOutput(const CrawlOptions& options);

// One line of the help: the option as typed ("--crawl DOMAIN") and what it does.
struct HelpRow {
    QString option;
    QString help;
};

// The options in the order the help lists them, from the one table the parser reads, so the
// help, the manual page and the parser never disagree.
std::vector<HelpRow> CrawlHelpRows();
std::vector<HelpRow> OtherHelpRows();

}  // namespace tarnwick
