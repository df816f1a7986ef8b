#include "crawl/re_crawl.h"

#include "crawl/crawl_all.h"
#include "crawl/go_to.h"

namespace tarnwick {

EngineOutcome ReCrawl(MainScreen& screen) {
    // A crawl that did not start is not crawled on: the window still shows the previous one.
    if (GoTo(screen) == EngineOutcome::Failed) return EngineOutcome::Failed;
    return CrawlAll(screen);
}

}  // namespace tarnwick
