#pragma once

// What the site's own sitemaps say against what the crawl found (--check-sitemaps): the
// sitemaps that could not be read, the URLs they list that no page links to (orphans), those
// that fail, redirect, are noindex or name another page as canonical, and the indexable pages
// that no sitemap lists. The links file, the JSON and the HTML report show the same rows.

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/crawl_facts.h"
#include "engine/sitemap_reading.h"

namespace tarnwick {

// The sitemaps as read once the crawl had followed its links; the URLs they list that it had
// not reached are the orphans.
struct SitemapCheck {
    SitemapsRead read;
    // The crawl went on to the orphans: it had ended by itself, not at a limit or a halt text.
    bool orphansCrawled = false;
};

enum class SitemapFindingKind { Error, Orphan, Broken, NotInSitemap };

// As the links file and the JSON name it: sitemap_error, sitemap_orphan, sitemap_broken,
// not_in_sitemap.
QString SitemapFindingKindName(SitemapFindingKind kind);

struct SitemapFinding {
    SitemapFindingKind kind = SitemapFindingKind::Error;
    QString url = {};      // the sitemap (an error) or the page
    int32_t status = -1;   // HTTP status; 0 when no answer came; -1 when not fetched
    QString sitemap = {};  // the sitemap that lists it; for an error, what names the sitemap
    QString target = {};   // a redirect's target, or the canonical URL named instead
    QString reason = {};
};

struct SitemapReport {
    std::vector<SitemapFile> files;
    // The sitemaps' errors, then each listed URL's orphan and problem rows in the sitemaps'
    // order, then the pages missing from them in crawl order.
    std::vector<SitemapFinding> findings;
};

SitemapReport ReportSitemaps(const SitemapCheck& check, const CrawlFacts& facts);

}  // namespace tarnwick
