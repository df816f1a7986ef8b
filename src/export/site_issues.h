#pragma once

// The issues of a site audit: one table of issue types, each with its severity, its advice and
// the rule that finds the pages or links it concerns. A new check is a new row of kIssueTypes
// (site_issues.cpp) and, when it needs facts beside one page or link, a field of IssueContext.

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audit_targets.h"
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
    // A redirect's pages, with the link each has to update; none kept for other links.
    std::vector<LinkSource> foundOn = {};
};

// What a rule reads beside the one page or link it looks at.
struct IssueContext {
    std::span<const PageFacts> pages;
    std::span<const LinkSummary> links;
    QHash<QString, int32_t> pageAt;           // a page's index by its URL
    QHash<QString, int32_t> linkAt;           // the first link of each URL, by its index
    std::vector<bool> duplicateTitle;         // by page index
    std::vector<bool> duplicateDescription;   // by page index
    QHash<QString, QString> redirectTargets;  // each redirecting URL's target
    // With --check-sitemaps, what its rows say of each page and link; empty without it.
    std::vector<bool> sitemapOrphan;        // by page index
    std::vector<bool> sitemapNotIndexable;  // by page index: noindex or canonical elsewhere
    std::vector<bool> missingFromSitemaps;  // by page index
    std::vector<bool> sitemapBrokenLink;    // by link index
    // The canonical and hreflang targets the crawl did not read, as checked after it; empty
    // where they were not checked.
    std::span<const TargetFacts> targets;
    QHash<QString, int32_t> targetAt;  // by URL
};

// Where a link that redirects leads, hop by hop: from its URL to the first URL that does not
// redirect, or, for a loop, to the hop that comes again.
struct RedirectPath {
    std::vector<QString> hops;
    bool loop = false;
};

RedirectPath FollowRedirects(const LinkSummary& link, const IssueContext& context);

// The pages' duplicate titles and descriptions, as DuplicateGroups makes them.
struct DuplicateTexts {
    std::vector<QStringList> titles;
    std::vector<QStringList> descriptions;
};

// `sitemaps` is what --check-sitemaps found, or nullptr without it.
IssueContext MakeIssueContext(std::span<const PageFacts> pages, std::span<const LinkSummary> links,
                              const DuplicateTexts& duplicates,
                              const SitemapReport* sitemaps = nullptr,
                              std::span<const TargetFacts> targets = {});

struct IssueType {
    const char* id;  // as the JSON and the report name it
    IssueSeverity severity;
    const char* title;
    const char* advice;  // why it matters and how to fix it, in a sentence or two
    // One of the two: the rule of a page, or of a link; its index is that of the context.
    bool (*page)(const PageFacts& page, std::size_t index, const IssueContext& context);
    bool (*link)(const LinkSummary& link, std::size_t index, const IssueContext& context);
    bool ofSitemaps = false;  // listed only when the run checked the sitemaps
    // Of a rule of redirects: each item's path, and whether its rows are the links to update
    // (each page that links to the redirect) rather than the redirects themselves.
    bool hasPaths = false;
    bool rowsAreUpdates = false;
    // Or instead of `page`, the rule of a page that says why: empty where it holds no issue.
    QString (*pageWhy)(const PageFacts& page, const IssueContext& context) = nullptr;
    bool OfPages() const { return page != nullptr || pageWhy != nullptr; }
};

std::span<const IssueType> IssueTypes();

// One issue type and what it concerns: page indices or link indices, in crawl order.
struct Issue {
    const IssueType* type = nullptr;
    std::vector<int32_t> items;
    std::vector<RedirectPath> paths;  // beside items, for a type that has them
    std::vector<QString> reasons;     // beside items, for a rule that says why
};

// Every issue type in the table's order, with or without items; those of the sitemaps only with
// `sitemaps`.
std::vector<Issue> FindIssues(std::span<const PageFacts> pages, std::span<const LinkSummary> links,
                              const DuplicateTexts& duplicates,
                              const SitemapReport* sitemaps = nullptr,
                              std::span<const TargetFacts> targets = {});

// Why a page is no page a search engine would list: its status, its noindex, or a canonical
// URL that names another page; empty for an indexable one.
QString WhyNotIndexable(const PageFacts& page);

}  // namespace tarnwick
