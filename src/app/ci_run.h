#pragma once

// What a CI job adds to a crawl without a window: the baseline read before the crawl, the
// comparison with it, the JUnit and Markdown reports, and the problems that fail the job.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/command_line.h"
#include "export/crawl_changes.h"
#include "export/crawl_document.h"

namespace tarnwick {

class MainScreen;

struct CiRun {
    std::optional<CrawlSnapshot> baseline;
    std::optional<CrawlSnapshot> now;  // made once the crawl ended, when anything reads it
};

// Reads the baseline that the options name, if any; the reason in words when it cannot stand.
QString ReadCiBaseline(const CrawlOptions& options, CiRun& ci);

// Once the crawl has ended: this crawl's snapshot, when a baseline, a JUnit or a Markdown report
// reads it, and what changed since the baseline into `run`, for the JSON and the HTML report.
// The paragraph of what changed, for stderr; empty without a baseline.
QString CompareWithBaseline(const CrawlOptions& options, const MainScreen& screen,
                            const CrawlFacts& facts, CrawlRun& run, CiRun& ci);

// The JUnit and Markdown reports that the options ask for, each through `write` with its file
// name; a failure is shown by ShowProblem.
void WriteCiReports(const CrawlOptions& options, MainScreen& screen, const CrawlRun& run,
                    const CiRun& ci,
                    const std::function<void(const std::function<void()>&, const QString&)>& write);

// The kinds that exit status 3 is for (FailKind bits of --fail-on-broken and --fail-on); 0
// when neither was given.
unsigned FailOnKinds(const CrawlOptions& options);
// The kinds that the JUnit and Markdown reports list: those that fail the run, or when none
// was asked for, those of --fail-on-broken.
ProblemKinds ReportedKinds(const CrawlOptions& options);

// What fails the run, of the FailKind bits `kinds`, counted in words; empty when nothing. With
// a baseline only the problems new since it count.
QString ProblemsFailingRun(unsigned kinds, const CrawlFacts& facts, const CrawlRun& run);

// How many of the crawl's checks took their answer from the check cache.
int64_t ChecksFromCache(const CrawlFacts& facts);

}  // namespace tarnwick
