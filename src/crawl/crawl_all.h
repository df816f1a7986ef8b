#pragma once

#include "crawl/engine_failure.h"

namespace tarnwick {

class MainScreen;

// "Crawl all": page steps until the engine's queue is empty, the page limit is passed, a halt
// text matched or the user asked to stop (the screen's crawlHooks). When the engine fails
// between page steps, the user is told and the crawl stops with what its finished page steps
// showed.
EngineOutcome CrawlAll(MainScreen& screen);

}  // namespace tarnwick
