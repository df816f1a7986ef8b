#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "engine/crawl_facts.h"
#include "export/json_writer.h"
#include "export/sitemap_findings.h"

namespace tarnwick {

class MainScreen;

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
    // What --check-sitemaps found; nullptr without it.
    const SitemapReport* sitemaps = nullptr;
};

// Who reads the document: a script gets every fact; the HTML report's own script what its
// tiles, charts and tables show, so that the links it only counts are in "link_counts" alone.
enum class DocumentReader { Script, Report };

// The crawl as one JSON document written into `json`, which may give it away in pieces as it
// goes; members in the documented order: "crawl", "pages", "links", "link_counts",
// "keyword_problems", "search_hits", "duplicates", "issues", and "sitemaps" and
// "sitemap_findings" where the run checked the sitemaps. The window's controls give the domain,
// the keyword problems and the search hits; `facts` the pages and links.
void WriteCrawlDocument(JsonWriter& json, const MainScreen& screen, const CrawlFacts& facts,
                        const CrawlRun& run, DocumentReader reader = DocumentReader::Script);

}  // namespace tarnwick
