/*
 * Narrows a crawl's problems to the kinds asked for and notes the keys of those new since a
 * baseline. ProblemsOfKind then serves the report kind by kind.
 */
#include "export/problem_report.h"

#include <algorithm>

namespace tarnwick {

ProblemReport MakeProblemReport(const CrawlSnapshot& now, const CrawlChanges* changes,
                                const ProblemKinds& kinds) {
    ProblemReport report;
    report.domain = now.domain;
    report.kinds = QStringList(kinds.begin(), kinds.end());
    // Kinds of equal rank fall back to their names, so the order is the same on each run.
    std::sort(report.kinds.begin(), report.kinds.end(), [](const QString& a, const QString& b) {
        return std::make_pair(ProblemKindRank(a), a) < std::make_pair(ProblemKindRank(b), b);
    });
    for (const Problem& problem : now.problems)
        if (kinds.contains(problem.kind)) report.problems.push_back(problem);
    // A baseline without new problems still sets the flag, which tells "nothing new" from "nothing
    // to compare with".
    if (changes != nullptr) {
        report.hasBaseline = true;
        for (const Problem& problem : changes->newProblems)
            report.newKeys.insert(ProblemKey(problem));
    }
    return report;
}

QString ProblemStatusText(const Problem& problem) {
    return problem.status.isDouble() ? QString::number(problem.status.toInteger())
                                     : QStringLiteral("no answer");
}

// The pointers lead into report.problems: they hold only while the report lives and that vector is
// unchanged.
std::vector<const Problem*> ProblemsOfKind(const ProblemReport& report, const QString& kind) {
    std::vector<const Problem*> ofKind;
    for (const Problem& problem : report.problems)
        if (problem.kind == kind) ofKind.push_back(&problem);
    std::stable_partition(ofKind.begin(), ofKind.end(),
                          [&report](const Problem* problem) { return report.IsNew(*problem); });
    return ofKind;
}

}  // namespace tarnwick
