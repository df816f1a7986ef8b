/*
 * Turns the program's arguments into an Invocation that asks for help, the version line, a crawl
 * or the window, or that carries a usage error in words. Two tables of rules tie option names to
 * the member or function that takes the value; the same tables set up the parser and give the help
 * its rows. ParseArguments parses what was given, puts a settings file's options in front of it
 * and parses again, then ReadCrawl walks the crawl's table and fills CrawlOptions. Refusals travel
 * upward as texts, an empty one meaning accepted, and the first that is not empty becomes the
 * usage error.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <variant>

#include "app/config_file.h"
#include "common/bounded_read.h"
#include "common/output_file.h"
#include "common/text_rules.h"
#include "engine/url/web_url.h"
#include "export/export_files.h"

namespace tarnwick {

namespace {

// Where an option's value goes: a switch, a text, one more line of a list, or a function that
// reads a value with a form of its own.
using ReadValue = QString (*)(CrawlOptions&, const QString&);
using OptionField = std::variant<bool CrawlOptions::*, QString CrawlOptions::*,
                                 QStringList CrawlOptions::*, ReadValue>;

// One option of a crawl. The name must start with two dashes, which Bare and RuleNamed cut off by
// position. A switch needs a minLength of 0: ReadRule hands it one empty text, which a minimum of
// 1 would refuse.
struct OptionRule {
    QStringView name;
    QStringView valueName;  // empty for a switch
    // The writers and scope actions of the window pass over shorter texts without a word, so
    // the command line refuses them instead of ignoring them.
    int minLength;
    QStringView help;
    OptionField field;
};

// Like the other readers, gives an empty text when the value is taken, else the end of a sentence.
// ReadRule puts the option and its value name in front, so --level high is answered with "--level
// min|normal|max must be min, normal or max". The comparison is exact: Max is refused.
QString ReadLevel(CrawlOptions& options, const QString& value) {
    if (value == u"min")
        options.level = ReportLevel::Minimum;
    else if (value == u"normal")
        options.level = ReportLevel::Normal;
    else if (value == u"max")
        options.level = ReportLevel::Maximum;
    else
        return QStringLiteral("must be min, normal or max");
    return {};
}

QString ReadPageLimit(CrawlOptions& options, const QString& value) {
    // An empty text would pass this loop; the rule's minLength of 1 stops it before the reader is
    // called.
    for (QChar c : value)
        if (!c.isDigit()) return QStringLiteral("must be a whole number, like 100");
    options.pageLimit = value;
    return {};
}

QString ReadParallel(CrawlOptions& options, const QString& value) {
    bool isNumber = false;
    const int parallel = value.toInt(&isNumber);
    // toInt accepts a leading sign, so +4 would come out as 4; the test of the first character
    // refuses it. isNumber has to be tested first: it is false for an empty text, whose first
    // character must not be read.
    if (!isNumber || parallel < 1 || parallel > 16 || !value[0].isDigit())
        return QStringLiteral("must be a whole number from 1 to 16");
    options.parallel = parallel;
    return {};
}

QString ReadMaxUrls(CrawlOptions& options, const QString& value) {
    bool isNumber = false;
    const qlonglong most = value.toLongLong(&isNumber);
    // The upper bound lies below the largest 32-bit int, 2147483647, so the cast after this check
    // loses nothing.
    if (!isNumber || most < 1 || most > 2'000'000'000 || !value[0].isDigit())
        return QStringLiteral("must be a whole number from 1 to 2000000000, like 50000");
    options.maxUrls = static_cast<int>(most);
    return {};
}

// A host with an optional port, or the same after http:// or https:// with an optional "/":
// the window's domain box takes only the first form, but a site served only over https must
// start there.
QString ReadDomain(CrawlOptions& options, const QString& value) {
    for (const QString& scheme : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        if (!value.startsWith(scheme, Qt::CaseInsensitive)) continue;
        QString host = value.mid(scheme.size());
        if (host.endsWith(u'/')) host.chop(1);
        if (host.isEmpty() || host.contains(u'/') || host.contains(u'?') || host.contains(u'#'))
            return QStringLiteral(
                "takes a site, not a page: a host[:port], alone or after "
                "http:// or https://, like https://www.example.com");
        options.domain = host;
        options.startScheme = scheme;
        return {};
    }
    options.domain = value;
    return {};
}

// Add URL passes over a text without "http".
QString ReadAddUrl(CrawlOptions& options, const QString& value) {
    // A result of 0 from Find is read as not found, so http may stand anywhere in the text, not
    // only at its start.
    if (Find(value, QStringLiteral("http")) == 0) return QStringLiteral("must hold http");
    options.addUrls.append(value);
    return {};
}

// A whole number of days, hours, minutes or seconds: "1d", "12h", "30m", "90s".
QString ReadCheckCacheAge(CrawlOptions& options, const QString& value) {
    const QString problem = QStringLiteral(
        "must be a whole number and d, h, m or s, like 1d or 12h, of at most 3650 days");
    constexpr int64_t Most = 3650LL * 24 * 60 * 60;
    // Two characters are the least that can hold a number and its unit. The digit test also keeps
    // out a sign, so the number below is never negative.
    if (value.size() < 2 || !value[0].isDigit()) return problem;
    const qsizetype unitAt = value.size() - 1;
    bool isNumber = false;
    const qlonglong number = value.left(unitAt).toLongLong(&isNumber);
    // The place of a letter in this text is its index in Seconds, so the two must keep the same
    // order. For 12h the number is 12 and the unit 2, which gives 12 * 3600 = 43200 seconds. An
    // upper-case unit works too.
    const QString units = QStringLiteral("smhd");
    const qsizetype unit = units.indexOf(value[unitAt].toLower());
    static constexpr int64_t Seconds[] = {1, 60, 60 * 60, 24 * 60 * 60};
    // The order of these tests matters: the unit is known to be found before it indexes Seconds,
    // and the number is held to Most (315360000) before it is multiplied, so the product stays
    // near 2.7e13 at the largest and cannot overflow 64 bits. 3650d is exactly the limit and
    // passes; 3651d does not.
    if (!isNumber || unit < 0 || number > Most || number * Seconds[unit] > Most) return problem;
    options.checkCacheAgeSeconds = number * Seconds[unit];
    return {};
}

// A whole number from `least` to `most`, written with digits alone, into `field`.
template <int CrawlOptions::*field, int least, int most>
QString ReadWholeNumber(CrawlOptions& options, const QString& value) {
    // With the field and the bounds as template arguments, each use in the table is a plain
    // function that fits ReadValue. The range is tested on the 64-bit number, before the cast:
    // 4294967297 would otherwise wrap to 1 and look valid.
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    if (!isNumber || value.isEmpty() || !value[0].isDigit() || number < least || number > most)
        return QStringLiteral("must be a whole number from %1 to %2").arg(least).arg(most);
    options.*field = static_cast<int>(number);
    return {};
}

QString ReadRate(CrawlOptions& options, const QString& value) {
    bool isNumber = false;
    const double rate = value.toDouble(&isNumber);
    // Below one request in 1000 s the wait for the next one would outgrow the clock.
    if (!isNumber || value.isEmpty() || !value[0].isDigit() || !(rate >= 0.001) || rate > 1000)
        return QStringLiteral(
            "must be a number of requests a second from 0.001 to 1000, "
            "like 2 or 0.5");
    options.rate = rate;
    return {};
}

// "[KIND:]LIST": the statuses that count as working for one kind of link, or for all three.
QString ReadAccept(CrawlOptions& options, const QString& value) {
    // In page:200-299,403 the kind is page and the rest is the list. Without a colon the index is
    // -1, so the kind is empty and colon + 1 is 0, which passes the whole text on as the list. An
    // empty kind selects all three targets.
    const qsizetype colon = value.indexOf(u':');
    const QString kind = colon < 0 ? QString() : value.left(colon);
    std::vector<std::optional<StatusRanges>*> kinds;
    if (kind.isEmpty() || kind == u"page") kinds.push_back(&options.accept.page);
    if (kind.isEmpty() || kind == u"resource") kinds.push_back(&options.accept.resource);
    if (kind.isEmpty() || kind == u"outbound") kinds.push_back(&options.accept.outbound);
    if (kinds.empty())
        return QStringLiteral("names the kind ") + kind +
               QStringLiteral(", which is none of page, resource and outbound");
    std::string problem;
    const auto ranges = ParseStatusRanges(value.mid(colon + 1).toStdString(), problem);
    // No target has been written up to here, so a bad list leaves the accepted statuses as they
    // were.
    if (!ranges) return QString::fromStdString(problem);
    // The pointers lead into options.accept, so this replaces what an earlier --accept set for the
    // same kind. After 200-299 and then page:200, pages accept only 200 while resources and
    // outbound links keep 200-299.
    for (std::optional<StatusRanges>* accepted : kinds) *accepted = ranges;
    options.acceptLists.append(value);
    return {};
}

QString ReadFailOn(CrawlOptions& options, const QString& value) {
    // split keeps empty pieces, so a comma at the end yields an empty name, which is looked up
    // like the others.
    for (const QString& name : value.split(u',')) {
        const auto known =
            std::find_if(std::begin(kFailKinds), std::end(kFailKinds),
                         [&](const NamedFailKind& kind) { return QStringView(kind.name) == name; });
        if (known == std::end(kFailKinds))
            return QStringLiteral("has \"") + name +
                   QStringLiteral("\", which is none of failed, resource, outbound and suspect");
        // The bits are joined, so several --fail-on options add up. Naming a kind twice leaves
        // failOn unchanged but puts the name into failOnKinds twice. Names ahead of an unknown one
        // are already taken when the error is returned; the callers then drop the whole set of
        // options.
        options.failOn |= known->kind;
        options.failOnKinds.append(name);
    }
    return {};
}

// One URL a line, from a file or standard input (-); blank lines and # comments are skipped.
QString ReadUrlList(CrawlOptions& options, const QString& value) {
    QFile file(value);
    // A value of - reads the process's standard input, which can be consumed only once.
    // CheckFileOption therefore passes over that case and leaves it to this call.
    const bool opened = value == u"-" ? file.open(stdin, QIODevice::ReadOnly | QIODevice::Text)
                                      : file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!opened) return QStringLiteral("cannot be read: ") + file.errorString();
    // The bound is 268435456 bytes. It matters above all for standard input, which may have no end
    // and would otherwise be gathered in memory without limit.
    const std::optional<QByteArray> text = ReadAtMost(file, 256 << 20);
    if (!text) return QStringLiteral("is larger than 256 MiB");
    int number = 0;
    for (const QByteArray& raw : text->split('\n')) {
        ++number;
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        if (!ParseWebUrl(line.toStdString()))
            return QStringLiteral("line %1 is no http or https URL: ").arg(number) + line;
        // The URLs of several --url-list options gather in one list, while urlList keeps the name
        // of the last file alone.
        options.listUrls.append(line);
    }
    options.urlList = value;
    return {};
}

// The access options' readers, on the options' own part.
template <QString (*Read)(AccessOptions&, const QString&)>
QString Access(CrawlOptions& options, const QString& value) {
    // The reader is a template argument rather than a captured value, so each instance is still a
    // plain function whose address fits ReadValue.
    return Read(options.access, value);
}

// The file is read before the other options, in ParseArguments.
QString ReadConfig(CrawlOptions&, const QString&) { return {}; }

using O = CrawlOptions;
// The order of the rows counts: ReadCrawl applies the options in this order, not as typed, so of
// two bad values the one higher up is reported, and the help lists them the same way. A new row is
// picked up by the parser, the settings file check and the help without further code, but a file
// it writes is compared with the other outputs only if SharedOutput lists it too.
const OptionRule CrawlRules[] = {
    {u"--crawl", u"DOMAIN", 1,
     u"crawl the site DOMAIN: a host[:port], starting at http://DOMAIN/, or "
     u"https://HOST[:PORT] for a site served over https",
     ReadDomain},
    {u"--report", u"PATH", 4,
     u"write the report to PATH + the first 3 characters of DOMAIN + .txt; a PATH ending in / "
     u"is a folder",
     &O::reportPath},
    {u"--sitemap", u"", 0, u"also write the sitemap, named as the report but ending in .xml",
     &O::sitemap},
    {u"--level", u"min|normal|max", 1,
     u"the report's detail: no page, one line per page (normal), or each page's whole record",
     ReadLevel},
    {u"--limit", u"N", 1,
     u"stop once more than N pages are crawled (the window's Limit: N + 1 pages)", ReadPageLimit},
    {u"--cache", u"DIR", 4, u"save each page fetched in the folder DIR", &O::cacheFolder},
    {u"--from-cache", u"", 0,
     u"read the pages from the cache folder instead of the site; needs --cache", &O::fromCache},
    {u"--no-queries", u"", 0, u"cut the query string off every URL", &O::noQueries},
    {u"--must-match", u"PATTERN", 2,
     u"crawl only the URLs that match PATTERN (* stands for any text)", &O::mustMatch},
    {u"--avoid", u"PATTERN", 2,
     u"crawl no URL that matches PATTERN; repeatable. Files whose extension is .zip or starts "
     u"with .ac (.ace, .accdb, .ac3) are always left out",
     &O::avoid},
    {u"--ignore", u"TEXT", 4,
     u"leave the links out of the domain that hold TEXT out of the lists; repeatable", &O::ignore},
    {u"--reference", u"TEXT", 4,
     u"the same, but the report names *TEXT* among the link partners; repeatable", &O::reference},
    {u"--add-url", u"URL", 3, u"queue URL as well (a page no link leads to); repeatable",
     ReadAddUrl},
    {u"--search", u"TEXT", 3,
     u"look for TEXT in each page; the report lists the pages that hold it", &O::search},
    {u"--audit-keywords", u"", 0, u"report each meta keyword of a page that its text lacks",
     &O::auditKeywords},
    {u"--halt-queued", u"TEXT", 1, u"stop after the page that queued a URL holding TEXT",
     &O::haltQueued},
    {u"--halt-outbound", u"TEXT", 1, u"stop after the page that links out to a URL holding TEXT",
     &O::haltOutbound},
    {u"--links-csv", u"FILE", 1,
     u"write the links to FILE (CSV), one row per link and page that links to it, with the "
     u"columns kind,url,status,found_on,text,target,reason; kinds: failed, outbound, resource "
     u"(broken ones), redirect, blocked (by robots.txt), malformed, not_followed (a URL "
     u"shaped like a spider trap's, or deeper than --max-depth) and suspect (an answer that "
     u"looks blocked rather than broken). A FILE of - is standard output, as it is for --json "
     u"and --html",
     &O::linksCsv},
    {u"--json", u"FILE", 1,
     u"write the crawl to FILE as JSON: its pages, links, keyword problems, search hits, "
     u"duplicate titles and descriptions, and the site audit's issues (broken links and "
     u"resources, redirect chains, links to redirects, missing, duplicate, long and short "
     u"titles, missing and duplicate descriptions, missing and several h1, images without alt, "
     u"linked noindex pages, mixed content, pages slower than 1 s, over 1 MiB or deeper than "
     u"4 clicks), each with its severity, advice and URLs",
     &O::jsonFile},
    {u"--html", u"FILE", 1,
     u"write a report to FILE as one HTML page, which loads nothing from anywhere: the issues "
     u"overview, all URLs in one table, the problems by page, charts and tables, each table "
     u"saved as CSV from the page",
     &O::htmlFile},
    {u"--fail-on-broken", u"", 0,
     u"end with exit status 3 when a link fails (or a resource or outbound link checked is "
     u"broken; a suspect link is not; with --baseline, only one new since then counts); the "
     u"files are still written",
     &O::failOnBroken},
    {u"--check-resources", u"", 0,
     u"also check the images, stylesheets, scripts and media that pages use on the domain, "
     u"and what their CSS names (HEAD, or GET where HEAD is refused; a stylesheet by the GET "
     u"that reads it); they are never crawled as pages",
     &O::checkResources},
    {u"--check-outbound", u"", 0,
     u"also check each outbound link once, at most 2 requests at a time to each outside host, "
     u"obeying its robots.txt",
     &O::checkOutbound},
    {u"--check-fragments", u"", 0,
     u"also check each link page#name to a page of the site that the crawl reads: kind "
     u"fragment when the page has no element with that id nor an a with that name (# and #top "
     u"are the page's top; no page is fetched for it)",
     &O::checkFragments},
    {u"--check-sitemaps", u"", 0,
     u"read the sitemaps that robots.txt names (else /sitemap.xml; indexes and gzip followed, "
     u"on the domain only); crawl the URLs they list that no page links to, once the crawl "
     u"ends by itself; and add to the links file, --json and --html the kinds sitemap_error, "
     u"sitemap_orphan, sitemap_broken (fails, redirects, noindex or canonical elsewhere) and "
     u"not_in_sitemap",
     &O::checkSitemaps},
    {u"--all-links", u"", 0,
     u"the links file lists the working resources too, not only the broken ones", &O::allLinks},
    {u"--ignore-robots", u"", 0,
     u"do not obey robots.txt (for your own or a staging site; the window always obeys it)",
     &O::ignoreRobots},
    {u"--parallel", u"N", 1,
     u"requests in flight at once, 1 to 16 (6 when not given; 1: one page at a time); a "
     u"Crawl-delay in robots.txt still wins",
     ReadParallel},
    {u"--max-urls", u"N", 1,
     u"end the crawl once it knows N URLs, pages and links alike (1000000 when not given), and "
     u"write every file: a site whose links grow without end still ends",
     ReadMaxUrls},
    {u"--quiet", u"", 0, u"print errors only", &O::quiet},
    // Retries, pace, status policy, depth and lists of URLs.
    {u"--retries", u"N", 1,
     u"ask again, up to N times (2 when not given; 0 to 10), after a network failure that a "
     u"retry may mend (a timeout, a reset) or a 429, 502, 503 or 504: first after about 1 s, "
     u"then twice as long each time, or after the answer's Retry-After. A link that still "
     u"fails says how many tries were made",
     ReadWholeNumber<&CrawlOptions::retries, 0, 10>},
    {u"--max-retry-wait", u"SECONDS", 1,
     u"wait at most SECONDS before a retry, whatever Retry-After asks (60 when not given; 0 "
     u"to 3600)",
     ReadWholeNumber<&CrawlOptions::maxRetryWait, 0, 3600>},
    {u"--rate", u"N", 1,
     u"send at most N requests a second to each host (0.001 to 1000, a fraction like 0.5 too), "
     u"as a token bucket that holds one second's requests",
     ReadRate},
    {u"--delay", u"MS", 1,
     u"wait at least MS milliseconds (0 to 600000) between two requests to one host; a longer "
     u"Crawl-delay in robots.txt still wins",
     ReadWholeNumber<&CrawlOptions::delayMs, 0, 600'000>},
    {u"--accept", u"[KIND:]LIST", 1,
     u"the statuses that count as working, as codes and ranges like 200-299,403, for one KIND "
     u"of link (page, resource or outbound) or for all; repeatable. When not given: 100-399",
     ReadAccept},
    {u"--fail-on", u"KINDS", 1,
     u"end with exit status 3 when a link of KINDS is found, a list of failed, resource, "
     u"outbound and suspect (--fail-on-broken is failed,resource,outbound)",
     ReadFailOn},
    {u"--max-depth", u"N", 1,
     u"follow no link found more than N clicks from the start page (0 to 1000000; 0: the "
     u"start page alone); those links are listed as not_followed",
     ReadWholeNumber<&CrawlOptions::maxDepth, 0, 1'000'000>},
    {u"--url-list", u"FILE", 1,
     u"queue the URLs of FILE as --add-url does, one a line (- for standard input; blank lines "
     u"and lines starting with # are skipped)",
     ReadUrlList},

    // How the crawl reaches the site. What signs in goes to the crawl's own site alone: its
    // host, with or without www., on its port; never to another host, nor after a redirect to one.
    {u"--user-agent", u"TEXT", 1,
     u"the User-Agent of every request (the program's name and version when not given); "
     u"robots.txt is still read for Tarnwick",
     Access<ReadUserAgent>},
    {u"--header", u"HEADER", 1,
     u"send HEADER, a 'Name: value' line, to the crawl's own site, never to another host; "
     u"repeatable",
     Access<ReadHeader>},
    {u"--cookie", u"NAME=VALUE", 1, u"send this cookie to the crawl's own site; repeatable",
     Access<ReadCookie>},
    {u"--cookie-file", u"FILE", 1,
     u"send the cookies of FILE (the Netscape format libcurl and browsers' exports write) that "
     u"fit the crawl's own site; the file is read, never written",
     Access<ReadCookieFile>},
    {u"--auth", u"USER", 1,
     u"sign in to the crawl's own site as USER by basic authentication, with the password in "
     u"the TARNWICK_PASSWORD variable (or in ~/.netrc with --netrc), never on the command line",
     Access<ReadAuth>},
    {u"--netrc", u"", 0, u"take the sign-in for the crawl's own site from ~/.netrc",
     Access<ReadNetrc>},
    {u"--timeout", u"SECONDS", 1,
     u"the longest one request may take, all of it (30 when not given; up to 86400)",
     Access<ReadTimeout>},
    {u"--connect-timeout", u"SECONDS", 1,
     u"the longest a connection may take to open (10 when not given; up to 86400)",
     Access<ReadConnectTimeout>},
    {u"--ca-file", u"FILE", 1,
     u"verify the crawl's own site with the certificate authorities in FILE (PEM), such as a "
     u"staging site's, instead of the system's",
     Access<ReadCaFile>},
    {u"--insecure", u"", 0,
     u"do not verify the certificate of the crawl's own site (warned of at every run, recorded "
     u"in the JSON); outside hosts are still verified",
     Access<ReadInsecure>},
    {u"--proxy", u"URL", 1,
     u"send every request through the proxy at URL (when not given: the one that the "
     u"http_proxy and https_proxy variables name, but for the hosts of no_proxy)",
     Access<ReadProxy>},
    {u"--config", u"FILE", 1,
     u"read options from FILE, one a line: 'name = value', or a switch's name alone, # for a "
     u"comment; an option on the command line replaces the file's lines of that option",
     ReadConfig},

    // A CI job's options.
    {u"--baseline", u"OLD.json", 1,
     u"compare the crawl with OLD.json, which --json wrote of an earlier crawl of the same "
     u"domain: the problems new, fixed and still there, the pages that appeared, went away or "
     u"changed, in the JSON's \"changes\", at the top of the HTML report and in a paragraph "
     u"on stderr; --fail-on-broken then counts only the new problems",
     &O::baseline},
    {u"--junit", u"FILE", 1,
     u"write the problems to FILE as JUnit XML: a test suite per kind, a test case per page "
     u"that holds problems, a failure per problem",
     &O::junitFile},
    {u"--markdown", u"FILE", 1,
     u"write a summary of the problems to FILE as Markdown, for a CI job's page: a table of the "
     u"kinds and the first 50 problems of each",
     &O::markdownFile},
    {u"--check-cache", u"FILE", 1,
     u"keep the answers of the resource and outbound checks in the SQLite database FILE: a "
     u"working answer younger than --check-cache-age is used instead of a request; a failure "
     u"is always checked again",
     &O::checkCache},
    {u"--check-cache-age", u"AGE", 2,
     u"how long a working answer in the check cache holds: a whole number and d, h, m or s "
     u"(1d when not given; at most 3650d)",
     ReadCheckCacheAge},
};

// The window's own options, left out of a crawl.
struct WindowRule {
    QStringView name;
    QStringView valueName;
    QStringView help;  // empty: left out of the help
    // The words that Refusal puts after "needs" when the option ends the line without a value, as
    // in "--screenshot needs the name of a PNG file".
    QStringView missingValue;
    // ParseArguments fills this member for each rule; it stays empty when the option was not
    // given.
    QString Invocation::*field;
};

// ReadCrawl tests the members of both rows by name to refuse them beside a crawl, so a new row
// needs a test there as well.
const WindowRule WindowRules[] = {
    {u"--screenshot", u"FILE", u"save a picture of the window as it opens (PNG), and end",
     u"the name of a PNG file", &Invocation::screenshotFile},
    // For timing the window against a crawl without one.
    {u"--crawl-in-window", u"DOMAIN", u"", u"a domain", &Invocation::windowCrawlDomain},
};

// The toolkit's options, for the window: read here only so that they are not taken for ours.
const QStringView ToolkitOptionsWithValue[] = {
    u"platform",    u"platformpluginpath", u"platformtheme",
    u"plugin",      u"qmljsdebugger",      u"qwindowgeometry",
    u"qwindowicon", u"qwindowtitle",       u"session",
    u"display",     u"geometry",           u"style",
    u"stylesheet"};
// These take no value. A name moved between this list and the one above changes whether the parser
// consumes the argument after it.
const QStringView ToolkitSwitches[] = {u"reverse", u"widgetcount", u"nograb", u"dograb", u"sync"};

// Cuts two characters without looking at them, so it is only for names that begin with two dashes.
// QCommandLineOption wants its names without them.
QString Bare(QStringView name) { return name.mid(2).toString(); }

// Takes the value into the options; gives the reason when the value cannot stand.
QString ApplyRule(const OptionRule& rule, CrawlOptions& options, const QString& value) {
    // The variant holds one alternative at a time, so just one of these four tests succeeds. A
    // switch ignores the value, a text is replaced by a later one, a list grows, and only a reader
    // function can refuse.
    if (const auto* on = std::get_if<bool CrawlOptions::*>(&rule.field)) options.*(*on) = true;
    if (const auto* text = std::get_if<QString CrawlOptions::*>(&rule.field))
        options.*(*text) = value;
    if (const auto* list = std::get_if<QStringList CrawlOptions::*>(&rule.field))
        (options.*(*list)).append(value);
    if (const auto* read = std::get_if<ReadValue>(&rule.field)) return (*read)(options, value);
    return {};
}

// The rule of a name as the parser reports it, without its dashes.
const OptionRule* RuleNamed(const QString& bareName) {
    // The result is null for the options of the window, of the toolkit and of the parser itself.
    // FirstCrawlOption and CheckFileOption rely on that to tell a crawl's options from the rest.
    for (const OptionRule& rule : CrawlRules)
        if (rule.name.mid(2) == bareName) return &rule;
    return nullptr;
}

// Builds a new Invocation, so options that were read before the mistake do not travel with the
// error.
Invocation UsageError(const QString& error) {
    Invocation invocation;
    invocation.mode = RunMode::UsageError;
    invocation.error = error;
    return invocation;
}

QString CharactersText(int count) {
    return DecimalText(count) +
           (count == 1 ? QStringLiteral(" character") : QStringLiteral(" characters"));
}

// Two outputs in one file would leave only the one written last; a device such as /dev/null
// may take several.
QString SharedOutput(const CrawlOptions& options) {
    const std::pair<QStringView, const QString*> outputs[] = {
        {u"--links-csv", &options.linksCsv},    {u"--json", &options.jsonFile},
        {u"--html", &options.htmlFile},         {u"--junit", &options.junitFile},
        {u"--markdown", &options.markdownFile}, {u"--check-cache", &options.checkCache}};
    for (auto first = std::begin(outputs); first != std::end(outputs); ++first) {
        // Only the first of a pair is tested for being a device or unset device name; the second
        // must have the same path to matter, so it needs no such test of its own.
        if (first->second->isEmpty() || IsWrittenInPlace(*first->second)) continue;
        // Paths are compared as absolute, cleaned text, so the files need not exist yet. With
        // /work as the current folder, out/../a.json and a.json both become /work/a.json.
        const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(*first->second));
        // Starting behind the first compares each pair once, and the message names the two in the
        // order of the table above.
        for (auto second = first + 1; second != std::end(outputs); ++second)
            if (!second->second->isEmpty() &&
                QDir::cleanPath(QDir::current().absoluteFilePath(*second->second)) == path)
                return first->first.toString() + QStringLiteral(" and ") +
                       second->first.toString() + QStringLiteral(" name the same file ") +
                       *first->second + QStringLiteral(": each needs one of its own");
    }
    return {};
}

// The options that only make sense together, once all are read.
QString CrawlConflict(const CrawlOptions& options, bool crawlGiven, const QString& firstOption) {
    // Tested first, because the conflicts below presume a crawl. firstOption is not empty here:
    // ParseArguments returns before ReadCrawl when neither --crawl nor another option of a crawl
    // was given.
    if (!crawlGiven)
        return firstOption + QStringLiteral(" is for a crawl: give --crawl DOMAIN too");
    if (options.sitemap && options.reportPath.isEmpty())
        return QStringLiteral("--sitemap needs --report PATH, beside which it is written");
    if (options.fromCache && options.cacheFolder.isEmpty())
        return QStringLiteral("--from-cache needs --cache DIR to read from");
    // Comes before SharedOutput, so two outputs that are both - get this message and not the one
    // about a shared file.
    if (FilesToStandardOutput(options) > 1)
        return QStringLiteral(
            "only one of --links-csv, --json, --html, --junit and --markdown can be - (standard "
            "output)");
    return SharedOutput(options);
}

void AddOptions(QCommandLineParser& parser) {
    // Makes -style one long option instead of the letters s, t, y, l and e, as the toolkit's
    // options are usually typed. It also lets -crawl stand for --crawl, which is why Refusal
    // strips one dash or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // This and the next call only register the names. parse() neither prints nor ends the program
    // for them, so ParseArguments looks for them itself.
    parser.addHelpOption();
    parser.addVersionOption();
    // The value name decides how the parser reads the line: with one, the option consumes a value;
    // with an empty one, it is a switch.
    for (const OptionRule& rule : CrawlRules)
        parser.addOption(
            QCommandLineOption(Bare(rule.name), rule.help.toString(), rule.valueName.toString()));
    for (const WindowRule& rule : WindowRules)
        parser.addOption(
            QCommandLineOption(Bare(rule.name), rule.help.toString(), rule.valueName.toString()));
    for (QStringView name : ToolkitOptionsWithValue) {
        // The value name makes the parser take the next argument along, so in -style fusion the
        // word fusion is not left over as a stray argument.
        QCommandLineOption option(name.toString(), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (QStringView name : ToolkitSwitches) {
        QCommandLineOption option(name.toString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

bool IsToolkitOption(const QString& name) {
    for (QStringView known : ToolkitOptionsWithValue)
        if (known == name) return true;
    for (QStringView known : ToolkitSwitches)
        if (known == name) return true;
    return false;
}

// The parser names what it refused in its own words; this says it in ours, with the option
// spelled as it was typed.
QString Refusal(const QCommandLineParser& parser, const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A value can be missing only at the end of the line, since the parser takes whatever
        // follows as the value, even a text with dashes: in --report --json out.json the report
        // path is --json.
        const bool last = i + 1 == arguments.size();
        const QString name = argument.section(u'=', 0, 0);
        // The name ends before the equals sign, so --limt=5 is reported as --limt. A lone - or --
        // leaves nothing here and is skipped.
        const QString bare = name.mid(name.startsWith(u"--") ? 2 : 1);
        if (!argument.startsWith(u'-') || bare.isEmpty()) continue;
        if (parser.unknownOptionNames().contains(bare))
            return QStringLiteral("unknown option ") + name;
        const bool hasValue = argument.contains(u'=');
        if (const OptionRule* rule = RuleNamed(bare)) {
            if (rule->valueName.isEmpty() && hasValue)
                return name + QStringLiteral(" takes no value");
            if (!rule->valueName.isEmpty() && !hasValue && last)
                return name + QStringLiteral(" needs ") + rule->valueName.toString();
        }
        for (const WindowRule& rule : WindowRules)
            if (rule.name.mid(2) == bare && !hasValue && last)
                return name + QStringLiteral(" needs ") + rule.missingValue.toString();
    }
    // Reached when no argument explains the failure in the terms above; the parser's own words are
    // then the answer.
    return parser.errorText();
}

// Reads every value of one option into the options, in the order given.
QString ReadRule(const OptionRule& rule, const QCommandLineParser& parser, CrawlOptions& options) {
    const QString name = Bare(rule.name);
    // A switch gets one round with an empty text however often it was typed. Another option gets a
    // round for each time it was given, so two --avoid options append two patterns, while of two
    // --search texts the last one stays.
    const QStringList values =
        rule.valueName.isEmpty() ? QStringList{QString()} : parser.values(name);
    for (const QString& value : values) {
        // The length is tested before the reader runs, so --limit= with nothing behind it is
        // refused here.
        if (value.size() < rule.minLength)
            return rule.name.toString() + QStringLiteral(" needs at least ") +
                   CharactersText(rule.minLength);
        if (const QString problem = ApplyRule(rule, options, value); !problem.isEmpty())
            return rule.name.toString() + u' ' + rule.valueName.toString() + u' ' + problem;
    }
    return {};
}

// The first option of a crawl but --crawl itself, as it is named in the help; or none.
QString FirstCrawlOption(const QCommandLineParser& parser) {
    // The parser reports names in the order it met them, and a settings file's options stand in
    // front of the typed ones, so the name may come from the file. --config counts too, as it has
    // a row in CrawlRules.
    for (const QString& name : parser.optionNames())
        if (const OptionRule* rule = RuleNamed(name); rule != nullptr && name != u"crawl")
            return rule->name.toString();
    return {};
}

// Takes the crawl's options into the invocation; gives the first reason the line cannot stand.
QString ReadCrawl(const QCommandLineParser& parser, const QString& firstCrawlOption,
                  Invocation& invocation) {
    // Options that were not given are skipped, which leaves their defaults in CrawlOptions
    // untouched.
    for (const OptionRule& rule : CrawlRules) {
        if (!parser.isSet(Bare(rule.name))) continue;
        if (const QString problem = ReadRule(rule, parser, invocation.crawl); !problem.isEmpty())
            return problem;
    }
    // Has to follow the loop: --sitemap and --report may come in either order, and only now are
    // both known.
    if (const QString conflict = CrawlConflict(
            invocation.crawl, parser.isSet(QStringLiteral("crawl")), firstCrawlOption);
        !conflict.isEmpty())
        return conflict;
    // Stands here and not in CrawlConflict because it needs the parser, which knows whether the
    // age was given; CrawlConflict sees only the options.
    if (parser.isSet(QStringLiteral("check-cache-age")) && invocation.crawl.checkCache.isEmpty())
        return QStringLiteral("--check-cache-age needs --check-cache FILE, whose answers it ages");
    // These act on a window, which a crawl does not open, so they are refused here instead of
    // passing without effect. The message shows one dash, however the option was typed.
    for (const QString& name : parser.optionNames())
        if (IsToolkitOption(name)) return QStringLiteral("unexpected argument -") + name;
    if (!invocation.screenshotFile.isEmpty() || !invocation.windowCrawlDomain.isEmpty())
        return QStringLiteral(
            "--screenshot and --crawl-in-window are for the window, "
            "not for a crawl");
    return {};
}

// The program takes no argument outside its options; one is a mistake, most often a domain
// typed without --crawl, or an option after "--", which ends them.
QString StrayArgument(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList stray = parser.positionalArguments();
    if (stray.isEmpty()) return {};
    const QString& first = stray.first();
    QString problem = QStringLiteral("unexpected argument ") + first;
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    // The text is sought behind the -- because the same text may also stand earlier as an option's
    // value. For the line -- --json, end is 0 and the text is found at 1; a search that fails
    // gives -1 and so fails this test.
    if (end >= 0 && arguments.indexOf(first, end + 1) > end && first.startsWith(u'-'))
        return problem + QStringLiteral(": the options end at --, so it is not read as one");
    if (!first.startsWith(u'-') && !first.contains(u' ') &&
        (first.contains(u'.') || first.contains(u':')) && !parser.isSet(QStringLiteral("crawl")))
        return problem + QStringLiteral(": to crawl that site, give --crawl ") + first;
    return problem + QStringLiteral(": every value follows its option");
}

// Why an option of a settings file cannot stand, as the command line would say it.
QString CheckFileOption(const QString& name, const QString& value, bool hasValue) {
    // ParseArguments hands this function to ConfigArguments. Names come without dashes, and since
    // only CrawlRules is searched, the options of the window and the toolkit are unknown in a
    // settings file.
    const OptionRule* rule = RuleNamed(name);
    if (rule == nullptr) return QStringLiteral("unknown option ") + name;
    if (rule->valueName.isEmpty())
        return hasValue ? name + QStringLiteral(" takes no value") : QString();
    if (!hasValue) return name + QStringLiteral(" needs ") + rule->valueName.toString();
    if (value.size() < rule->minLength)
        return name + QStringLiteral(" needs at least ") + CharactersText(rule->minLength);
    // Standard input can be read once: a list from it is read with the other options.
    if (name == u"url-list" && value == u"-") return {};
    // Only the refusal counts here, so the value goes into options that are thrown away. ReadRule
    // reads it again from the joined arguments, which means that a file named by url-list is
    // opened twice.
    CrawlOptions scratch;
    if (const QString problem = ApplyRule(*rule, scratch, value); !problem.isEmpty())
        return name + u' ' + rule->valueName.toString() + u' ' + problem;
    return {};
}

// The help's lines of a table of rules, the hidden ones left out.
std::vector<HelpRow> RowsOf(auto& rules) {
    // Works on both tables because it touches only name, valueName and help, which OptionRule and
    // WindowRule share. The row of --limit starts with "--limit N", that of --quiet with the bare
    // name.
    std::vector<HelpRow> rows;
    for (const auto& rule : rules) {
        if (rule.help.isEmpty()) continue;
        QString option = rule.name.toString();
        if (!rule.valueName.isEmpty()) option += u' ' + rule.valueName.toString();
        rows.push_back({option, rule.help.toString()});
    }
    return rows;
}

}  // namespace

Invocation ParseArguments(const QStringList& given) {
    QCommandLineParser parser;
    AddOptions(parser);
    // The parser skips the first element as the program's name, which `given` does not hold;
    // without the one put in front, the first real argument would be lost.
    bool parsed = parser.parse(QStringList{QStringLiteral("tarnwick")} + given);

    // --help and --version answer whatever else the line holds, the first of them first.
    for (const QString& name : parser.optionNames()) {
        // Looked for before the result of the parse is tested, because the parser goes on after an
        // unknown option: --nonsense --help still shows the help.
        if (name == u"h" || name == u"help" || name == u"v" || name == u"version") {
            Invocation asked;
            asked.mode = name.startsWith(u'h') ? RunMode::Help : RunMode::Version;
            return asked;
        }
    }
    // Mistakes in the typed line are reported before the settings file is opened.
    if (!parsed) return UsageError(Refusal(parser, given));
    // A settings file's options go first, but for those the command line names itself.
    QStringList arguments = given;
    if (parser.isSet(QStringLiteral("config"))) {
        // value() would give the last file alone and drop the others without a word.
        if (parser.values(QStringLiteral("config")).size() > 1)
            return UsageError(QStringLiteral("--config can be given once"));
        QString problem;
        // The typed names go along so that the file's lines for them are left out: with limit = 50
        // in the file and --limit 10 typed, the crawl gets 10. `given` is appended whole, --config
        // included, which is why that option has a reader that does nothing.
        arguments = ConfigArguments(parser.value(QStringLiteral("config")), parser.optionNames(),
                                    CheckFileOption, problem) +
                    given;
        if (!problem.isEmpty()) return UsageError(problem);
        // The second parse replaces the results of the first, so from here on the parser answers
        // for the file and the typed line together.
        parsed = parser.parse(QStringList{QStringLiteral("tarnwick")} + arguments);
    }
    // Tests the second parse, when there was one. Refusal gets the joined arguments, since the
    // option at fault may stand in the file's part.
    if (!parsed) return UsageError(Refusal(parser, arguments));
    if (const QString stray = StrayArgument(parser, arguments); !stray.isEmpty())
        return UsageError(stray);

    Invocation invocation;
    for (const WindowRule& rule : WindowRules)
        invocation.*rule.field = parser.value(Bare(rule.name));
    const QString firstCrawlOption = FirstCrawlOption(parser);
    // With no option of a crawl the result is for the window, with its mode as constructed and
    // toolkit options left alone. One such option without --crawl still goes on to ReadCrawl,
    // which refuses it instead of ignoring it.
    if (!parser.isSet(QStringLiteral("crawl")) && firstCrawlOption.isEmpty()) return invocation;
    if (const QString problem = ReadCrawl(parser, firstCrawlOption, invocation); !problem.isEmpty())
        return UsageError(problem);
    // Set last, so this mode comes only with options that passed the checks above.
    invocation.mode = RunMode::Crawl;
    return invocation;
}

// Counts the five outputs that CrawlConflict's message names; a new output that may be - has to be
// added in both places. The text report and the check cache are not counted.
int FilesToStandardOutput(const CrawlOptions& options) {
    int count = 0;
    for (const QString* file : {&options.linksCsv, &options.jsonFile, &options.htmlFile,
                                &options.junitFile, &options.markdownFile})
        count += IsStandardOutput(*file) ? 1 : 0;
    return count;
}

std::vector<HelpRow> CrawlHelpRows() { return RowsOf(CrawlRules); }

// The last two options belong to the parser and have no row in a table, so they are added by hand.
// --crawl-in-window has an empty help text and is left out by RowsOf.
std::vector<HelpRow> OtherHelpRows() {
    std::vector<HelpRow> rows = RowsOf(WindowRules);
    rows.push_back({QStringLiteral("-v, --version"), QStringLiteral("print the version line")});
    rows.push_back({QStringLiteral("-h, --help"), QStringLiteral("print this text")});
    return rows;
}

}  // namespace tarnwick
