#pragma once

// The issues of a site audit: one table of issue types, each with its severity, its advice and
// the rule that finds the pages or links it concerns. A new check is a new row of kIssueTypes
// (site_issues.cpp) and, when it needs facts beside one page or link, a field of IssueContext.

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/crawl_facts.h"
#include "export/sitemap_findings.h"

namespace tarnwick {

enum class IssueSeverity { Error, Warning, Notice };

QString IssueSeverityName(IssueSeverity severity);

// The limits the rules use, named in the advice and the README.
inline constexpr int kTitleLongerThan = 60;
inline constexpr int kTitleShorterThan = 10;
inline constexpr int32_t kSlowerThanMs = 1000;
inline constexpr int64_t kLargerThanBytes = 1 << 20;
inline constexpr int32_t kDeeperThan = 4;

// What a rule of links reads of one link: the link's facts but its sources.
struct LinkSummary {
    LinkKind kind = LinkKind::Failed;
    QString url;
    QString target;
    bool broken = false;
    bool linked = false;  // some page links to it
};

// What a rule reads beside the one page or link it looks at.
struct IssueContext {
    std::vector<bool> duplicateTitle;        // by page index
    std::vector<bool> duplicateDescription;  // by page index
    std::vector<bool> redirectToRedirect;    // by link index: its target redirects again
    // With --check-sitemaps, what its rows say of each page and link; empty without it.
    std::vector<bool> sitemapOrphan;        // by page index
    std::vector<bool> sitemapNotIndexable;  // by page index: noindex or canonical elsewhere
    std::vector<bool> missingFromSitemaps;  // by page index
    std::vector<bool> sitemapBrokenLink;    // by link index
};

// `sitemaps` is what --check-sitemaps found, or nullptr without it.
IssueContext MakeIssueContext(std::span<const PageFacts> pages, std::span<const LinkSummary> links,
                              const SitemapReport* sitemaps = nullptr);

struct IssueType {
    const char* id;  // as the JSON and the report name it
    IssueSeverity severity;
    const char* title;
    const char* advice;  // why it matters and how to fix it, in a sentence or two
    // One of the two: the rule of a page, or of a link; its index is that of the context.
    bool (*page)(const PageFacts& page, std::size_t index, const IssueContext& context);
    bool (*link)(const LinkSummary& link, std::size_t index, const IssueContext& context);
    bool ofSitemaps = false;  // listed only when the run checked the sitemaps
};

std::span<const IssueType> IssueTypes();

// One issue type and what it concerns: page indices or link indices, in crawl order.
struct Issue {
    const IssueType* type = nullptr;
    std::vector<int32_t> items;
};

// Every issue type in the table's order, with or without items; those of the sitemaps only with
// `sitemaps`.
std::vector<Issue> FindIssues(std::span<const PageFacts> pages, std::span<const LinkSummary> links,
                              const SitemapReport* sitemaps = nullptr);

// Why a page is no page a search engine would list: its status, its noindex, or a canonical
// URL that names another page; empty for an indexable one.
QString WhyNotIndexable(const PageFacts& page);

}  // namespace tarnwick
