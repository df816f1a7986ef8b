#pragma once

#include "crawl/engine_failure.h"

namespace tarnwick {

class MainScreen;

// "ReCrawl": GoTo, then "Crawl all".
EngineOutcome ReCrawl(MainScreen& screen);

}  // namespace tarnwick
