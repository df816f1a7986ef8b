#pragma once

// What one crawl of one domain knows: its lists and facts, its scope, its hosts and its last
// page. A new domain starts from a new one, so nothing of the crawl before it is left over.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audit_targets.h"
#include "engine/spider.h"
#include "engine/spider/crawl_domain.h"
#include "engine/spider/crawl_ledger.h"
#include "engine/spider/crawl_lists.h"
#include "engine/spider/host_table.h"
#include "engine/url/url_pattern.h"

namespace tarnwick {

struct CrawlState {
    // The values of the page crawled last.
    struct Page {
        QString url;
        QString title;
        QString keywords;
        QString description;
        std::shared_ptr<const PageFindings> prepared;
    };

    CrawlState() = default;
    // A crawl after another: the lists' epochs count on, so that no mirror takes it for the old.
    explicit CrawlState(uint64_t epochsBefore) : lists(epochsBefore) {}
    // The ledger reads the lists it sits beside.
    CrawlState(const CrawlState&) = delete;
    CrawlState& operator=(const CrawlState&) = delete;

    std::optional<CrawlDomain> domain;
    QString domainProblem;
    CrawlLists lists;
    CrawlLedger ledger{lists};
    int32_t crawled = 0;
    std::vector<UrlPattern> avoid;
    std::vector<UrlPattern> avoidOutbound;
    std::vector<UrlPattern> require;
    HostTable hosts;
    std::unordered_set<CrawlLists::UrlId> stylesheets;  // asked to be read, once a crawl
    Page page;
    // The canonical and hreflang targets checked after the crawl, and each one's place there.
    std::vector<TargetFacts> targets;
    std::unordered_map<CrawlLists::UrlId, std::size_t> targetAt;
    bool targetsQueued = false;
    bool stoppedAtUrlLimit = false;
    bool signInAsked = false;  // the window asks for a sign-in once a crawl
    QString urlLimitNotice;    // until TakeNotice gives it
};

}  // namespace tarnwick
