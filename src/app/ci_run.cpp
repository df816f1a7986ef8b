/*
 * Compares a finished crawl with a stored baseline, writes the JUnit and Markdown reports, and
 * words the problems that fail the run. The baseline is read first, then CompareWithBaseline fills
 * the snapshot and the changes, which WriteCiReports and ProblemsFailingRun use. Leaving out the
 * comparison is not an error: the reports are then skipped, and the failing problems are counted
 * over the whole crawl.
 */
#include "app/ci_run.h"

#include "export/baseline_file.h"
#include "export/export_files.h"
#include "export/problem_report.h"
#include "export/run_snapshot.h"
#include "ui/main_screen.h"

namespace tarnwick {

QString ReadCiBaseline(const CrawlOptions& options, CiRun& ci) {
    if (options.baseline.isEmpty()) return {};
    auto read = ReadBaseline(options.baseline, options.domain);
    // The result holds either a problem's text or the snapshot. On a problem ci.baseline stays
    // unset, so a later comparison would be skipped.
    if (const QString* problem = std::get_if<QString>(&read)) return *problem;
    ci.baseline = std::move(std::get<CrawlSnapshot>(read));
    return {};
}

QString CompareWithBaseline(const CrawlOptions& options, const MainScreen& screen,
                            const CrawlFacts& facts, CrawlRun& run, CiRun& ci) {
    // The snapshot is taken only when a baseline or a report needs it; without it WriteCiReports
    // does nothing.
    if (!ci.baseline && options.junitFile.isEmpty() && options.markdownFile.isEmpty()) return {};
    ci.now = SnapshotOfRun(screen, facts, run);
    if (!ci.baseline) return {};
    // A site that did not answer would show every known problem fixed and every page gone.
    if (screen.lstSpidered.count() == 0)
        return QStringLiteral(
            "tarnwick: not compared with the baseline: no page of the site was recorded");
    // Set only here, so after a crawl that recorded no page the reports are still written, but
    // without changes. The returned text is a summary on success and a notice in the case above,
    // so it does not by itself signal failure.
    auto changes = std::make_shared<CrawlChanges>(CompareCrawls(*ci.baseline, *ci.now));
    run.changes = changes;
    return ChangesSummary(*changes);
}

// The jobs handed to `write` hold references to locals of this function, so `write` must run each
// one before it returns.
void WriteCiReports(
    const CrawlOptions& options, MainScreen& screen, const CrawlRun& run, const CiRun& ci,
    const std::function<void(const std::function<void()>&, const QString&)>& write) {
    if (!ci.now) return;
    const ProblemReport report =
        MakeProblemReport(*ci.now, run.changes.get(), ReportedKinds(options));
    const auto show = [&screen](const QString& failure) {
        if (!failure.isEmpty()) screen.ShowProblem(failure);
    };
    if (!options.junitFile.isEmpty())
        write([&] { show(WriteJunitReport(report, options.junitFile)); }, options.junitFile);
    if (!options.markdownFile.isEmpty())
        write([&] { show(WriteMarkdownSummary(report, options.markdownFile)); },
              options.markdownFile);
}

namespace {

// The FailKind bits as the JSON names their kinds.
ProblemKinds KindsNamed(unsigned kinds) {
    // A bit with no entry in kFailKinds adds no name.
    ProblemKinds named;
    for (const auto& [kind, name] : kFailKinds)
        if ((kinds & kind) != 0) named.insert(QString::fromUtf16(name));
    return named;
}

}  // namespace

unsigned FailOnKinds(const CrawlOptions& options) {
    return options.failOn | (options.failOnBroken ? kFailOnBroken : 0);
}

ProblemKinds ReportedKinds(const CrawlOptions& options) {
    // With no kind chosen the reports still cover broken links, although FailOnKinds stays 0.
    return KindsNamed(FailOnKinds(options) != 0 ? FailOnKinds(options) : kFailOnBroken);
}

QString ProblemsFailingRun(unsigned kinds, const CrawlFacts& facts, const CrawlRun& run) {
    if (!run.changes) return LinksCounted(facts, kinds);
    // Each new problem enters as its own pair with the count 1, so a kind may come up several
    // times.
    std::vector<std::pair<QString, int64_t>> fresh;
    for (const Problem& problem : run.changes->newProblems) fresh.emplace_back(problem.kind, 1);
    return ProblemsCounted(fresh, KindsNamed(kinds), QStringLiteral("new"));
}

int64_t ChecksFromCache(const CrawlFacts& facts) {
    int64_t count = 0;
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) count += facts.LinkFactAt(i).fromCache;
    return count;
}

}  // namespace tarnwick
