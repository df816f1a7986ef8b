#pragma once

#include "export/crawl_document.h"
#include "export/crawl_snapshot.h"

namespace tarnwick {

class MainScreen;

// The snapshot of this run's crawl, read from its document as --json would write it, so that
// it is compared with a baseline by the same reading as the baseline's.
CrawlSnapshot SnapshotOfRun(const MainScreen& screen, const CrawlFacts& facts, const CrawlRun& run);

}  // namespace tarnwick
