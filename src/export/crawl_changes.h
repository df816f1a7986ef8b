#pragma once

// What changed between an earlier crawl of a domain (the baseline) and this one, URL by URL and
// link by link, each crawl's pages and problems joined by hash on their URL: linear in the two
// crawls' sizes.

#include <QSet>
#include <QString>
#include <vector>

#include "export/crawl_snapshot.h"

namespace tarnwick {

class JsonWriter;

struct PageChange {
    QString url;
    QString field;  // the page's member, as ComparedPageFields names it
    QJsonValue before;
    QJsonValue after;
};

struct CrawlChanges {
    QString baselineStarted;
    QString baselineVersion;
    std::vector<Problem> newProblems;    // in this crawl's order
    std::vector<Problem> fixedProblems;  // in the baseline's order
    std::vector<Problem> stillThere;
    std::vector<QString> pagesAppeared;
    std::vector<QString> pagesGone;
    std::vector<PageChange> pagesChanged;  // page by page, field by field
};

CrawlChanges CompareCrawls(const CrawlSnapshot& baseline, const CrawlSnapshot& now);

// The kinds of problem that count, as the JSON names them ("failed", "resource", "issue").
using ProblemKinds = QSet<QString>;
// What --fail-on-broken counts: failed links, and broken resources and outbound links.
ProblemKinds BrokenKinds();

// The problems of `kinds` (each of kind and count), counted by kind for the line that says why a
// run failed: "1 new failed link and 2 new broken resources" with the adjective "new"; empty when
// there are none.
QString ProblemsCounted(const std::vector<std::pair<QString, int64_t>>& problems,
                        const ProblemKinds& kinds, const QString& adjective = {});
// The order of kinds in the reports: the broken links first (failed, resource, outbound), the
// links file's other kinds, issues, then any other kind.
int ProblemKindRank(const QString& kind);

// The JSON member "changes", written where the writer stands.
void WriteChanges(JsonWriter& json, const CrawlChanges& changes);

// One paragraph for stderr: what is new, fixed and still there, and how the pages changed.
QString ChangesSummary(const CrawlChanges& changes);

}  // namespace tarnwick
