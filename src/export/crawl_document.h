#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "engine/audit_targets.h"
#include "engine/crawl_facts.h"
#include "export/json_writer.h"
#include "export/sitemap_findings.h"

namespace tarnwick {

class MainScreen;
struct CrawlChanges;

// One option of the run as the user gave it, under its name without the dashes.
struct RunOption {
    QString name;
    std::variant<bool, QString, QStringList> value;
};

// What the window does not know of its crawl: when it ran and how it was asked for.
struct CrawlRun {
    QDateTime started;
    QDateTime finished;
    std::vector<RunOption> options;
    // With --baseline: what changed since the crawl it names, written as "changes".
    std::shared_ptr<const CrawlChanges> changes = {};
    // With --check-cache: how many link checks took their answer from it.
    std::optional<int64_t> checksFromCache = {};
    // With --check-sitemaps: what the site's sitemaps say against the crawl.
    std::shared_ptr<const SitemapReport> sitemaps = {};
    // With the JSON or HTML report: the canonical and hreflang targets the crawl did not read,
    // as the engine checked them after it.
    std::shared_ptr<const std::vector<TargetFacts>> targets = {};
};

// Who reads the document: a script gets every fact; the HTML report's own script what its
// tiles, charts and tables show, so that the links it only counts are in "link_counts" alone.
enum class DocumentReader { Script, Report };

// The crawl as one JSON document written into `json`, which may give it away in pieces as it
// goes; members in the documented order: "crawl", "pages", "links", "link_counts",
// "keyword_problems", "search_hits", "duplicates", "issues", "sitemaps" and "sitemap_findings"
// with --check-sitemaps, and "changes" with a baseline. The window's controls give the domain,
// the keyword problems and the search hits; `facts` the pages and links.
void WriteCrawlDocument(JsonWriter& json, const MainScreen& screen, const CrawlFacts& facts,
                        const CrawlRun& run, DocumentReader reader = DocumentReader::Script);

}  // namespace tarnwick
