#pragma once

// How the links of a page are judged against the crawl's domain, patterns and the robots.txt
// of the page's own host. The reading worker judges them from a copy of those settings taken
// when the page was requested, so that the crawl's thread only applies the verdicts.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/crawl_domain.h"
#include "engine/robots_rules.h"
#include "engine/url_pattern.h"
#include "engine/web_url.h"

namespace tarnwick {

// Neither shut out by an avoid pattern nor missing every must-match pattern.
bool InScope(const std::vector<UrlPattern>& avoid, const std::vector<UrlPattern>& require,
             std::string_view url);

// What the verdicts depend on, as it was at `revision`: never changed once made, so any
// number of workers may read it at once.
struct LinkJudge {
    std::uint64_t revision = 0;
    std::optional<CrawlDomain> domain;
    std::vector<UrlPattern> avoid;
    std::vector<UrlPattern> avoidOutbound;
    std::vector<UrlPattern> require;
    bool dropQueries = false;
    // The page's own host and its robots.txt, read before the page was requested.
    std::string host;
    int port = 0;
    bool https = false;
    RobotsRules rules = RobotsRules::AllowAll();
};

// One link's verdicts, taken after its query is dropped where the crawl drops queries.
struct LinkVerdict {
    bool inDomain = false;
    bool avoidedOutbound = false;  // an outbound link that an outbound pattern avoids
    bool inScope = false;
    bool ownHost = false;  // on the page's own scheme, host and port
    bool allowed = false;  // by that host's robots.txt, when on it
};

struct LinkVerdicts {
    std::uint64_t revision = 0;  // 0: not judged
    std::vector<LinkVerdict> links;
};

LinkVerdicts JudgeLinks(const LinkJudge& judge, const std::vector<WebUrl>& links);

}  // namespace tarnwick
