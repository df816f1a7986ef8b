#pragma once

#include "app/command_line.h"
#include "app/console.h"

namespace tarnwick {

// The crawl without a window: its engine started with the options' settings and check cache,
// the site crawled and the files written; the program's exit status.
int RunCrawl(const CrawlOptions& crawl, const Console& console);

}  // namespace tarnwick
