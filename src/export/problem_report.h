#pragma once

// The problems the CI reports (JUnit, Markdown) list: those of the kinds that count, kind by
// kind, with a baseline marked new or known.

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "export/crawl_changes.h"

namespace tarnwick {

struct ProblemReport {
    QString domain;
    QStringList kinds;  // the kinds that count, in the order of the links file
    std::vector<Problem> problems;
    bool hasBaseline = false;
    QSet<QString> newKeys;  // ProblemKey of each problem new since the baseline
    bool IsNew(const Problem& problem) const { return newKeys.contains(ProblemKey(problem)); }
};

// `changes` is null without a baseline.
ProblemReport MakeProblemReport(const CrawlSnapshot& now, const CrawlChanges* changes,
                                const ProblemKinds& kinds);

// A problem's status as the reports write it: the number, or "no answer".
QString ProblemStatusText(const Problem& problem);

// The problems of one kind, the new ones first.
std::vector<const Problem*> ProblemsOfKind(const ProblemReport& report, const QString& kind);

// Writes the report as JUnit XML to `fileName` ("-": standard output); the failure in words,
// or empty.
QString WriteJunitReport(const ProblemReport& report, const QString& fileName);
// Writes the summary for a CI job's page as Markdown; the same.
QString WriteMarkdownSummary(const ProblemReport& report, const QString& fileName);

}  // namespace tarnwick
