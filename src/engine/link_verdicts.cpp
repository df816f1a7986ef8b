/*
 * Judges links in input order and appends one verdict for each, so verdict i belongs to link i. A
 * link outside the domain gets only the outbound check; the rest get scope, host and robots
 * checks.
 */
#include "engine/link_verdicts.h"

namespace tarnwick {

bool InScope(const std::vector<UrlPattern>& avoid, const std::vector<UrlPattern>& require,
             std::string_view url) {
    return !AnyMatches(avoid, url) && (require.empty() || AnyMatches(require, url));
}

LinkVerdicts JudgeLinks(const LinkJudge& judge, const std::vector<WebUrl>& links) {
    LinkVerdicts verdicts;
    // Revision stays 0 here, which marks the links as not judged.
    if (!judge.domain) return verdicts;
    verdicts.revision = judge.revision;
    verdicts.links.reserve(links.size());
    std::optional<WebUrl> cut;
    for (const WebUrl& found : links) {
        // The reference needs storage that outlives this line: cut holds the query-free copy until
        // the next link replaces it.
        const WebUrl& link = judge.dropQueries ? cut.emplace(found.WithoutQuery()) : found;
        LinkVerdict& verdict = verdicts.links.emplace_back();
        verdict.inDomain = judge.domain->Contains(link);
        if (!verdict.inDomain) {
            verdict.avoidedOutbound = AnyMatches(judge.avoidOutbound, link.text);
            continue;
        }
        verdict.inScope = InScope(judge.avoid, judge.require, link.text);
        verdict.ownHost =
            link.port == judge.port && link.https == judge.https && link.host == judge.host;
        verdict.allowed = verdict.ownHost && judge.rules.Allows(link.PathAndQuery());
    }
    return verdicts;
}

}  // namespace tarnwick
