#pragma once

#include <optional>

#include "crawl/engine_failure.h"
#include "export/sitemap_findings.h"

namespace tarnwick {

class MainScreen;

// --check-sitemaps, once "Crawl all" has followed the site's links: the engine reads the site's
// sitemaps, and the URLs they list that the crawl never reached are typed into Add URL, as the
// user's own URLs are, and crawled, so that what the crawl lists before them is what a crawl
// without the option lists. Only a crawl that ended by itself goes on to them, not one stopped
// at its page limit or by a halt text. What was read is left in `check`; nothing is for an
// engine that reads no sitemaps.
EngineOutcome CrawlSitemapOrphans(MainScreen& screen, std::optional<SitemapCheck>& check);

}  // namespace tarnwick
