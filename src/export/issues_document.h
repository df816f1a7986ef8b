#pragma once

// The site audit's issues as the crawl document writes them: the "issues" member, after the
// pages and links it refers to.

#include <span>
#include <vector>

#include "export/crawl_document.h"
#include "export/site_issues.h"

namespace tarnwick {

// What the issues read of the document's links: those a rule may list, each with its index in
// the document's "links" (-1 for one the report only counts). The many that work (files,
// resources and outbound links) are left out: no rule lists them, and a large site has tens of
// thousands.
struct IssueLinks {
    std::vector<LinkSummary> summaries;
    std::vector<int32_t> written;

    void Add(const LinkFacts& link, int32_t writtenAt);
};

void WriteIssues(JsonWriter& json, std::span<const PageFacts> pages, const IssueLinks& links,
                 const DuplicateTexts& duplicates, const SitemapReport* sitemaps,
                 std::span<const TargetFacts> targets, DocumentReader reader);

}  // namespace tarnwick
