#include "app/headless_run.h"

#include <memory>
#include <optional>

#include "app/ci_run.h"
#include "app/crawl_progress.h"
#include "app/final_checks.h"
#include "app/headless_sitemaps.h"
#include "app/run_options.h"
#include "common/output_file.h"
#include "common/text_rules.h"
#include "crawl/crawl_all.h"
#include "crawl/go_to.h"
#include "engine/audit_targets.h"
#include "engine/spider_abilities.h"
#include "events/window_events.h"
#include "export/export_files.h"
#include "export/links_csv.h"
#include "export/window_facts.h"
#include "settings/memory_settings_store.h"
#include "sitemap/write_sitemap_file.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void CheckAndClick(CheckBox& box) {
    box.setChecked(true);
    box.click();
}

void TypeAndLeave(TextBox& box, const QString& text) {
    box.setText(text);
    box.lostFocus();
}

// What the user sets before GoTo: the boxes, the check boxes and the outbound-link patterns.
void FillBoxes(MainScreen& screen, const CrawlOptions& options) {
    screen.txtStartUrl.setText(options.domain);
    screen.StartScheme = options.startScheme;
    screen.txtCache.setText(options.cacheFolder);
    if (options.fromCache) CheckAndClick(screen.chkCache);
    if (options.noQueries) CheckAndClick(screen.chkQuery);
    screen.txtMustMatch.setText(options.mustMatch);
    for (const QString& text : options.ignore) {
        screen.txtOutLinkEdit.setText(text);
        screen.cmdIgnore.click();
    }
    for (const QString& text : options.reference) {
        screen.txtOutLinkEdit.setText(text);
        screen.cmdIsRef.click();
    }
    if (!options.pageLimit.isEmpty()) {
        screen.txtPageLimit.setText(options.pageLimit);
        screen.chkLimit.setChecked(true);
    }
    screen.txtSearch.setText(options.search);
    if (options.auditKeywords) CheckAndClick(screen.chkKeyMatch);
    screen.txtSearchLink.setText(options.haltQueued);
    screen.txtSearchOut.setText(options.haltOutbound);
    switch (options.level) {
        case ReportLevel::Minimum:
            screen.optMin.setChecked(true);
            break;
        case ReportLevel::Normal:
            screen.optNorm.setChecked(true);
            break;
        case ReportLevel::Maximum:
            screen.optMax.setChecked(true);
            break;
    }
    screen.txtReportPath.setText(options.reportPath);
}

// What the user does after GoTo: the avoid patterns and the further URLs, each box left.
void WidenOrNarrow(MainScreen& screen, const CrawlOptions& options) {
    for (const QString& pattern : options.avoid) TypeAndLeave(screen.txtAvoid, pattern);
    for (const QString& url : options.addUrls) TypeAndLeave(screen.txtAddURL, url);
    for (const QString& url : options.listUrls) TypeAndLeave(screen.txtAddURL, url);
}

QString Verdict(const MainScreen& screen, EngineOutcome outcome, bool stopped) {
    if (outcome == EngineOutcome::Failed) return QStringLiteral("Crawl stopped by the engine");
    if (stopped) return QStringLiteral("Crawl stopped by Ctrl-C");
    if (SpiderAbilities* more = AbilitiesOf(screen.Spider1); more && more->StoppedAtUrlLimit())
        return QStringLiteral("Crawl stopped at --max-urls");
    if (!screen.chkReady.checked()) return QStringLiteral("Crawl finished");
    if (screen.HaltCrawl) return QStringLiteral("Crawl halted by a halt text");
    return QStringLiteral("Crawl stopped at the page limit");
}

// The options that asked for exit status 3, as they were given.
QString FailOnText(const CrawlOptions& options) {
    QStringList given;
    if (options.failOnBroken) given.append(QStringLiteral("--fail-on-broken"));
    if (options.failOn != 0)
        given.append(QStringLiteral("--fail-on ") + options.failOnKinds.join(u','));
    return given.join(QStringLiteral(", "));
}

QString NotCheckedText(const ChecksLeft& notChecked) {
    return notChecked.none() ? QString()
                             : QStringLiteral(" (") + CheckedLinksText(notChecked) +
                                   QStringLiteral(" not checked)");
}

// Why a crawl that ran recorded no page, from what became of the URLs the user queued (they
// are the only entries with no referrer) and from what the engine said at the start.
QString WhyNoPage(Spider& spider, const QString& engineTextAtStart) {
    for (int32_t i = 0; i < spider.FailedCount(); ++i) {
        if (!spider.FailedReferrer(i).isEmpty()) continue;
        const int32_t status = spider.FailedStatus(i);
        QString reason = FailedReasonOf(spider, i);
        if (reason.isEmpty())
            reason = status == 0 ? QStringLiteral("no answer")
                                 : QStringLiteral("HTTP ") + DecimalText(status);
        return (status == 0 ? QStringLiteral("the site did not answer: ")
                            : QStringLiteral("the home page failed: ")) +
               spider.FailedUrl(i) + QStringLiteral(" (") + reason + u')';
    }
    for (int32_t i = 0; i < spider.OutboundCount(); ++i)
        if (spider.OutboundReferrer(i).isEmpty())
            return QStringLiteral("the home page redirected out of the domain, to ") +
                   spider.OutboundUrl(i);
    if (engineTextAtStart.contains(QStringLiteral(" It disallows ")))
        return QStringLiteral(
                   "robots.txt disallows the home page; at the start the engine said: ") +
               engineTextAtStart;
    if (spider.CrawledCount() > 0)
        return QStringLiteral("no page crawled had a <body>, which a page needs to be recorded");
    return QStringLiteral("at the start the engine said: ") + engineTextAtStart;
}

// The file names the writers build: the report path is a prefix of both.
QString WriterFileName(const MainScreen& screen, const QString& extension) {
    return screen.txtReportPath.text() + FirstChars(screen.txtStartUrl.text(), 3) + extension;
}

// The facts the exports read: the engine's own, or else what the window and the engine's lists
// know. Nothing when that fails; the failure has been named.
const CrawlFacts* ExportFacts(MainScreen& screen, std::optional<WindowFacts>& fromWindow) {
    try {
        SpiderAbilities* more = AbilitiesOf(screen.Spider1);
        if (const CrawlFacts* facts = more ? more->Facts() : nullptr) return facts;
        return &fromWindow.emplace(screen);
    } catch (const SpiderError& error) {
        screen.ShowProblem(QStringLiteral("The links of the crawl could not be read: the crawler "
                                          "engine failed (%1).")
                               .arg(error.message()));
        return nullptr;
    }
}

// What the steps of one headless run share.
struct HeadlessCrawl {
    const CrawlOptions& options;
    const Console& console;
    MainScreen& screen;
    int problems = 0;
    std::optional<SitemapCheck> sitemaps = {};  // read under --check-sitemaps
};

void PrepareScreen(HeadlessCrawl& crawl, const std::function<bool()>& stopRequested) {
    MainScreen& screen = crawl.screen;
    screen.StopKey = QStringLiteral("Ctrl-C");
    // Ctrl-C ends GoTo's wait for robots.txt, or "Crawl all" after the page in progress.
    screen.crawlHooks.stopRequested = stopRequested;
    BindWindowEvents(screen);
    screen.onProblem = [&crawl](const QString& message) {
        // On a terminal the message takes the place of a progress line, which follows below.
        const Console& console = crawl.console;
        const QString lineStart = console.errIsTerminal ? QStringLiteral("\r\033[K") : QString();
        console.err(lineStart + QStringLiteral("tarnwick: ") + PlainLine(message) + u'\n');
        ++crawl.problems;
    };
    screen.frmMainScreen.load();
    FillBoxes(screen, crawl.options);
}

// What the engine tells once (a cache that cannot be written) leaves the crawl going.
void TellNotice(const HeadlessCrawl& crawl) {
    SpiderAbilities* more = AbilitiesOf(crawl.screen.Spider1);
    if (const QString notice = more ? more->TakeNotice() : QString(); !notice.isEmpty())
        crawl.console.err(QStringLiteral("tarnwick: ") + PlainLine(notice) + u'\n');
}

// GoTo and the scope: what the engine said at the start, or nothing when the crawl cannot go on.
std::optional<QString> StartCrawl(HeadlessCrawl& crawl) {
    MainScreen& screen = crawl.screen;
    const int problemsBeforeGoTo = crawl.problems;
    const EngineOutcome started = GoTo(screen);
    if (started == EngineOutcome::Failed) return std::nullopt;
    // No failure of the run: GoTo said why nothing is crawled, and the files are written as for
    // a crawl stopped before its first page.
    if (started == EngineOutcome::Stopped) crawl.problems = problemsBeforeGoTo;
    if (started == EngineOutcome::Done && !screen.chkReady.checked()) {
        // A domain the engine cannot crawl queues nothing; its text says why.
        const QString why = screen.txtHTML.text();
        screen.ShowProblem(QStringLiteral("nothing to crawl at ") + crawl.options.domain +
                           (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
        return std::nullopt;
    }
    QString engineTextAtStart = screen.txtHTML.text();
    TellNotice(crawl);
    WidenOrNarrow(screen, crawl.options);
    // A crawl without the scope asked for is no answer.
    if (crawl.problems > 0) return std::nullopt;
    return engineTextAtStart;
}

// "Crawl all", then the link checks still open, under a progress line unless quiet.
EngineOutcome CrawlAndCheck(HeadlessCrawl& crawl, const std::function<bool()>& stopRequested) {
    EngineOutcome outcome = EngineOutcome::Done;
    std::unique_ptr<CrawlProgress> progress;
    if (!crawl.options.quiet)
        progress = std::make_unique<CrawlProgress>(crawl.screen, crawl.console);
    if (!stopRequested()) outcome = CrawlAll(crawl.screen);
    if (crawl.options.checkSitemaps && outcome == EngineOutcome::Done && !stopRequested())
        outcome = CrawlSitemapOrphans(crawl.screen, crawl.sitemaps);
    // An engine that failed is not waited for.
    const ChecksLeft notChecked = RunFinalChecks(
        crawl.screen.Spider1, [&] { return outcome == EngineOutcome::Failed || stopRequested(); },
        progress.get());
    if (progress)
        progress->finish(
            Verdict(crawl.screen, outcome, stopRequested()) + NotCheckedText(notChecked),
            ChecksFoundText(crawl.screen.Spider1, crawl.options));
    return outcome;
}

// The writers, each as its button; a file not written has been named by ShowProblem. A file
// sent to standard output has it to itself: the others are named on stderr then. The facts
// the exports read, when they were asked for and could be read; what changed since a baseline
// is told before the files that hold it are written.
const CrawlFacts* WriteFiles(HeadlessCrawl& crawl, CrawlRun& run, CiRun& ci,
                             std::optional<WindowFacts>& windowFacts) {
    const CrawlOptions& options = crawl.options;
    MainScreen& screen = crawl.screen;
    const auto& tellWritten =
        FilesToStandardOutput(options) > 0 ? crawl.console.err : crawl.console.out;
    const auto write = [&](const std::function<void()>& click, const QString& fileName) {
        const int before = crawl.problems;
        click();
        if (crawl.problems == before && !options.quiet && !IsStandardOutput(fileName))
            tellWritten(QStringLiteral("wrote ") + fileName + u'\n');
    };
    if (!options.reportPath.isEmpty())
        write([&] { screen.cmdWriteReport.click(); },
              WriterFileName(screen, QStringLiteral(".txt")));
    if (options.sitemap) {
        // A large crawl makes a set of files: each one is named.
        for (const QString& fileName : WriteSitemapFile(screen))
            if (!options.quiet) tellWritten(QStringLiteral("wrote ") + fileName + u'\n');
    }
    const bool exports = !options.linksCsv.isEmpty() || !options.jsonFile.isEmpty() ||
                         !options.htmlFile.isEmpty() || !options.junitFile.isEmpty() ||
                         !options.markdownFile.isEmpty() || !options.baseline.isEmpty();
    const CrawlFacts* known =
        exports || FailOnKinds(options) != 0 ? ExportFacts(screen, windowFacts) : nullptr;
    if (known == nullptr) return nullptr;
    if (!options.checkCache.isEmpty()) run.checksFromCache = ChecksFromCache(*known);
    // What the sitemaps and the audit's targets found is part of the crawl the baseline is
    // compared with, so it is made first.
    if (crawl.sitemaps)
        run.sitemaps =
            std::make_shared<const SitemapReport>(ReportSitemaps(*crawl.sitemaps, *known));
    if (const AuditTargetChecks* targets = AuditTargetChecksOf(screen.Spider1))
        run.targets = std::make_shared<const std::vector<TargetFacts>>(targets->CheckedTargets());
    // A baseline left uncompared is told even when quiet; the summary of the changes is not.
    if (const QString changed = CompareWithBaseline(options, screen, *known, run, ci);
        !changed.isEmpty() && (!options.quiet || !run.changes))
        crawl.console.err(changed + u'\n');
    const ResourceRows rows = options.allLinks ? ResourceRows::All : ResourceRows::Broken;
    if (!options.linksCsv.isEmpty())
        write([&] { WriteLinksCsv(screen, *known, options.linksCsv, rows, run.sitemaps.get()); },
              options.linksCsv);
    if (!options.jsonFile.isEmpty())
        write([&] { WriteCrawlJson(screen, *known, run, options.jsonFile); }, options.jsonFile);
    if (!options.htmlFile.isEmpty())
        write([&] { WriteHtmlReport(screen, *known, run, options.htmlFile); }, options.htmlFile);
    WriteCiReports(options, screen, run, ci, write);
    return known;
}

// Exit 3 for a link of the kinds of --fail-on-broken and --fail-on (with a baseline, one new
// since it), with its reason on stderr, since the exit status alone would leave a CI log
// without it.
bool FailedOnBroken(const HeadlessCrawl& crawl, const CrawlFacts* known, const CrawlRun& run) {
    const unsigned kinds = FailOnKinds(crawl.options);
    if (kinds == 0 || known == nullptr) return false;
    const QString found = ProblemsFailingRun(kinds, *known, run);
    if (found.isEmpty()) return false;
    if (!crawl.options.quiet)
        crawl.console.err(QStringLiteral("tarnwick: ") + found +
                          QStringLiteral(" found: exit status 3 (") + FailOnText(crawl.options) +
                          QStringLiteral(")\n"));
    return true;
}

}  // namespace

int RunHeadless(const CrawlOptions& options, Spider& spider, const Console& console,
                const std::function<bool()>& stopRequested) {
    MemorySettingsStore settings;
    MainScreen screen(spider, settings);
    HeadlessCrawl crawl{options, console, screen};
    CiRun ci;
    if (const QString problem = ReadCiBaseline(options, ci); !problem.isEmpty()) {
        console.err(QStringLiteral("tarnwick: ") + PlainLine(problem) + u'\n');
        return ExitUsage;
    }
    PrepareScreen(crawl, stopRequested);

    CrawlRun run{QDateTime::currentDateTime(), {}, RunOptions(options)};
    const std::optional<QString> engineTextAtStart = StartCrawl(crawl);
    if (!engineTextAtStart) return ExitFailed;
    const EngineOutcome outcome = CrawlAndCheck(crawl, stopRequested);
    const bool stopped = stopRequested();
    run.finished = QDateTime::currentDateTime();
    TellNotice(crawl);
    if (outcome == EngineOutcome::Failed) ++crawl.problems;
    // A site that is down, or that robots.txt closes, is no site checked.
    if (outcome == EngineOutcome::Done && !stopped && screen.lstSpidered.count() == 0)
        screen.ShowProblem(QStringLiteral("no page of ") + options.domain +
                           QStringLiteral(" was recorded: ") +
                           WhyNoPage(spider, *engineTextAtStart));

    std::optional<WindowFacts> windowFacts;
    const CrawlFacts* known = WriteFiles(crawl, run, ci, windowFacts);
    if (crawl.problems > 0) return ExitFailed;
    if (FailedOnBroken(crawl, known, run)) return ExitBroken;
    return stopped ? ExitInterrupted : ExitDone;
}

}  // namespace tarnwick
