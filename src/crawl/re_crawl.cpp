#include "crawl/re_crawl.h"

#include "crawl/crawl_all.h"
#include "crawl/go_to.h"

namespace tarnwick {

EngineOutcome ReCrawl(MainScreen& screen) {
    // A crawl that did not start is not crawled on.
    if (const EngineOutcome started = GoTo(screen); started != EngineOutcome::Done) return started;
    return CrawlAll(screen);
}

}  // namespace tarnwick
