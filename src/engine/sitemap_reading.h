#pragma once

// The site's own sitemaps, read by the engine on the caller's asking once the crawl has
// followed its links: the files as they were read, and each URL they list with what the crawl
// knew of it then, so that the caller can tell the pages no link leads to.

#include <QString>
#include <cstdint>
#include <vector>

#include "engine/spider.h"

namespace tarnwick {

// One sitemap file or index, read or not.
struct SitemapFile {
    QString url = {};
    QString listedIn = {};  // robots.txt or the index that names it; empty for /sitemap.xml
    int32_t status = -1;    // HTTP status of its answer; 0 when none came; -1 when not fetched
    bool index = false;     // a sitemap index: it lists sitemaps, not pages
    int32_t urlCount = 0;   // the URLs (an index: the sitemaps) it lists, as they were taken
    QString problem = {};   // why it was not read, or not read whole; empty when it was
};

// One URL that a sitemap lists, once however many list it.
struct SitemapUrl {
    QString url = {};      // in the crawl's canonical spelling
    QString sitemap = {};  // the first sitemap that lists it
    // On the crawl's domain; one elsewhere is reported, never fetched.
    bool onDomain = true;
    // Known to the crawl when the sitemaps were read: linked to, queued, read or redirected to.
    bool reached = false;
    // The avoid and must-match patterns let it in.
    bool inScope = true;
};

struct SitemapsRead {
    std::vector<SitemapFile> files;  // in the order they were read
    std::vector<SitemapUrl> urls;    // in the order first listed
};

class SitemapReading {
public:
    virtual ~SitemapReading() = default;
    // Reads the sitemaps that the start host's robots.txt names, else its /sitemap.xml,
    // following indexes; waits for the answers, which are cached as pages are.
    virtual SitemapsRead ReadSitemaps() = 0;
};

// nullptr for an engine that reads no sitemaps.
inline SitemapReading* SitemapReadingOf(Spider& spider) {
    return dynamic_cast<SitemapReading*>(&spider);
}

}  // namespace tarnwick
