#include "app/command_line.h"

#include <variant>

#include "common/text_rules.h"

namespace tarnwick {

namespace {

// Where an option's value goes: a switch, a text, one more line of a list, or a function that
// reads a value with a form of its own.
using ReadValue = QString (*)(CrawlOptions&, const QString&);
using OptionField = std::variant<bool CrawlOptions::*, QString CrawlOptions::*,
                                 QStringList CrawlOptions::*, ReadValue>;

struct OptionRule {
    QStringView name;
    QStringView valueName;  // empty for a switch
    // The writers and scope actions of the window pass over shorter texts without a word, so
    // the command line refuses them instead of ignoring them.
    int minLength;
    QStringView help;
    OptionField field;
};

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
    for (QChar c : value)
        if (!c.isDigit()) return QStringLiteral("must be a whole number, like 100");
    options.pageLimit = value;
    return {};
}

QString ReadParallel(CrawlOptions& options, const QString& value) {
    bool isNumber = false;
    const int parallel = value.toInt(&isNumber);
    if (!isNumber || parallel < 1 || parallel > 16 || !value[0].isDigit())
        return QStringLiteral("must be a whole number from 1 to 16");
    options.parallel = parallel;
    return {};
}

// Add URL passes over a text without "http".
QString ReadAddUrl(CrawlOptions& options, const QString& value) {
    if (Find(value, QStringLiteral("http")) == 0) return QStringLiteral("must hold http");
    options.addUrls.append(value);
    return {};
}

using O = CrawlOptions;
const OptionRule CrawlRules[] = {
    {u"--crawl", u"DOMAIN", 1, u"crawl the site DOMAIN (a host[:port], without http://)",
     &O::domain},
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
     u"(broken ones), redirect, blocked (by robots.txt) and malformed",
     &O::linksCsv},
    {u"--check-resources", u"", 0,
     u"also check the images, stylesheets, scripts and media that pages use on the domain "
     u"(HEAD, or GET where HEAD is refused); they are never crawled as pages",
     &O::checkResources},
    {u"--check-outbound", u"", 0,
     u"also check each outbound link once, at most 2 requests at a time to each outside host, "
     u"obeying its robots.txt",
     &O::checkOutbound},
    {u"--all-links", u"", 0,
     u"the links file lists the working resources too, not only the broken ones",
     &O::allLinks},
    {u"--ignore-robots", u"", 0,
     u"do not obey robots.txt (for your own or a staging site; the window always obeys it)",
     &O::ignoreRobots},
    {u"--parallel", u"N", 1,
     u"requests in flight at once, 1 to 16 (6 when not given; 1: one page at a time); a "
     u"Crawl-delay in robots.txt still wins",
     ReadParallel},
    {u"--quiet", u"", 0, u"print errors only", &O::quiet},
};

// Takes the value into the options; gives the reason when the value cannot stand.
QString ApplyRule(const OptionRule& rule, CrawlOptions& options, const QString& value) {
    if (const auto* on = std::get_if<bool CrawlOptions::*>(&rule.field)) options.*(*on) = true;
    if (const auto* text = std::get_if<QString CrawlOptions::*>(&rule.field))
        options.*(*text) = value;
    if (const auto* list = std::get_if<QStringList CrawlOptions::*>(&rule.field))
        (options.*(*list)).append(value);
    if (const auto* read = std::get_if<ReadValue>(&rule.field)) return (*read)(options, value);
    return {};
}

const OptionRule* RuleNamed(QStringView name) {
    for (const OptionRule& rule : CrawlRules)
        if (rule.name == name) return &rule;
    return nullptr;
}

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

// The options that only make sense together, once all are read.
QString CrawlConflict(const CrawlOptions& options, bool crawlGiven, const QString& firstOption) {
    if (!crawlGiven)
        return firstOption + QStringLiteral(" is for a crawl: give --crawl DOMAIN too");
    if (options.sitemap && options.reportPath.isEmpty())
        return QStringLiteral("--sitemap needs --report PATH, beside which it is written");
    if (options.fromCache && options.cacheFolder.isEmpty())
        return QStringLiteral("--from-cache needs --cache DIR to read from");
    return {};
}

// One option of the usage text: its name in a column, its help wrapped beside it.
QString HelpEntry(const QString& left, const QString& help) {
    constexpr qsizetype Column = 25;
    constexpr qsizetype Width = 80;
    QString text = left.leftJustified(Column - 1) + u' ';
    qsizetype lineLength = text.size();
    if (left.size() >= Column) {
        text = left + u'\n' + QString(Column, u' ');
        lineLength = Column;
    }
    bool first = true;
    for (const QString& word : help.split(u' ')) {
        if (!first && lineLength + 1 + word.size() > Width) {
            text += u'\n' + QString(Column, u' ');
            lineLength = Column;
        } else if (!first) {
            text += u' ';
            ++lineLength;
        }
        text += word;
        lineLength += word.size();
        first = false;
    }
    return text + u'\n';
}

}  // namespace

Invocation ParseArguments(const QStringList& arguments) {
    Invocation invocation;
    bool crawlGiven = false;
    QString firstCrawlOption;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--version" || argument == u"--help") {
            invocation.mode = argument == u"--version" ? RunMode::Version : RunMode::Help;
            return invocation;
        }
        if (argument == u"--screenshot") {
            if (i + 1 == arguments.size())
                return UsageError(QStringLiteral("--screenshot needs the name of a PNG file"));
            invocation.screenshotFile = arguments[++i];
            continue;
        }
        if (argument == u"--crawl-in-window") {
            if (i + 1 == arguments.size())
                return UsageError(QStringLiteral("--crawl-in-window needs a domain"));
            invocation.windowCrawlDomain = arguments[++i];
            continue;
        }
        if (!argument.startsWith(u"--")) {
            // The toolkit's own options and their values, for the window.
            if (crawlGiven) return UsageError(QStringLiteral("unexpected argument ") + argument);
            continue;
        }

        // --name VALUE, or --name=VALUE.
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        const OptionRule* rule = RuleNamed(name);
        if (rule == nullptr) return UsageError(QStringLiteral("unknown option ") + name);
        QString value;
        if (rule->valueName.isEmpty()) {
            if (equals >= 0) return UsageError(name + QStringLiteral(" takes no value"));
        } else if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            return UsageError(name + QStringLiteral(" needs ") + rule->valueName.toString());
        }
        if (value.size() < rule->minLength)
            return UsageError(name + QStringLiteral(" needs at least ") +
                              CharactersText(rule->minLength));
        if (const QString problem = ApplyRule(*rule, invocation.crawl, value); !problem.isEmpty())
            return UsageError(name + u' ' + rule->valueName.toString() + u' ' + problem);

        if (name == u"--crawl")
            crawlGiven = true;
        else if (firstCrawlOption.isEmpty())
            firstCrawlOption = name;
    }

    if (!crawlGiven && firstCrawlOption.isEmpty()) return invocation;
    if (const QString conflict = CrawlConflict(invocation.crawl, crawlGiven, firstCrawlOption);
        !conflict.isEmpty())
        return UsageError(conflict);
    if (!invocation.screenshotFile.isEmpty() || !invocation.windowCrawlDomain.isEmpty())
        return UsageError(
            QStringLiteral("--screenshot and --crawl-in-window are for the window, "
                           "not for a crawl"));
    invocation.mode = RunMode::Crawl;
    return invocation;
}

QString UsageText() {
    QString text = QStringLiteral(
        "usage: tarnwick                            open the window\n"
        "       tarnwick --crawl DOMAIN [options]   crawl without a window\n"
        "       tarnwick --version | --help\n"
        "\n"
        "options of a crawl:\n");
    for (const OptionRule& rule : CrawlRules) {
        QString left = QStringLiteral("  ") + rule.name.toString();
        if (!rule.valueName.isEmpty()) left += u' ' + rule.valueName.toString();
        text += HelpEntry(left, rule.help.toString());
    }
    text += QStringLiteral("\nother options:\n");
    text += HelpEntry(QStringLiteral("  --screenshot FILE"),
                      QStringLiteral("save a picture of the window as it opens (PNG), and end"));
    text += HelpEntry(QStringLiteral("  --version"), QStringLiteral("print the version line"));
    text += HelpEntry(QStringLiteral("  --help"), QStringLiteral("print this text"));
    text += QStringLiteral(
        "\n"
        "A crawl reads and writes none of the window's stored settings. Ctrl-C stops it after\n"
        "the page in progress and still writes the files asked for.\n"
        "\n"
        "exit status:   0  the crawl ran and every file asked for was written\n"
        "               1  a file could not be written, or no page of the domain was recorded\n"
        "               2  the command line was wrong\n"
        "             130  stopped by Ctrl-C, the files written\n");
    return text;
}

}  // namespace tarnwick
