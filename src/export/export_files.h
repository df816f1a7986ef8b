#pragma once

#include <QString>

#include "export/crawl_document.h"

namespace tarnwick {

class MainScreen;

// The crawl as a JSON document for scripts, written whole as UTF-8. A failure of the file
// reaches the user through ShowProblem.
void WriteCrawlJson(MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run,
                    const QString& fileName);

// The crawl as one self-contained HTML page, written whole as UTF-8; as WriteCrawlJson.
void WriteHtmlReport(MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run,
                     const QString& fileName);

// The links that a run's closing lines count: the failed page links, of the resources and
// the outbound links those whose check gave an answer (a network failure included) and the
// broken ones, and the suspect links of every kind.
struct CheckTally {
    int32_t checked = 0;
    int32_t broken = 0;
};
struct LinkTally {
    int32_t failed = 0;  // broken: a failed page whose status was accepted is not counted
    CheckTally resources;
    CheckTally outbound;
    int32_t suspect = 0;
};
LinkTally TallyLinks(const CrawlFacts& facts);

// The kinds of link a CI job may fail on, as --fail-on names them; --fail-on-broken is the
// first three.
enum FailKind : unsigned {
    FailOnFailed = 1,
    FailOnResource = 2,
    FailOnOutbound = 4,
    FailOnSuspect = 8,
};
inline constexpr unsigned kFailOnBroken = FailOnFailed | FailOnResource | FailOnOutbound;
// Each kind with the name --fail-on and the JSON give it.
struct NamedFailKind {
    FailKind kind;
    const char16_t* name;
};
inline constexpr NamedFailKind kFailKinds[] = {{FailOnFailed, u"failed"},
                                               {FailOnResource, u"resource"},
                                               {FailOnOutbound, u"outbound"},
                                               {FailOnSuspect, u"suspect"}};

// Whether the crawl found a broken link that a CI job should fail on: a failed page link, or a
// resource or outbound link whose check failed (they are checked only under their options).
bool AnyBrokenLink(const CrawlFacts& facts);
// The links of `kinds` counted by kind, for the line that says why a run failed: "1 failed
// link, 2 broken resources and 1 suspect link"; empty when there are none.
QString LinksCounted(const CrawlFacts& facts, unsigned kinds);
inline QString BrokenLinksCounted(const CrawlFacts& facts) {
    return LinksCounted(facts, kFailOnBroken);
}

}  // namespace tarnwick
