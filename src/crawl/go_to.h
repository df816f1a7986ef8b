#pragma once

#include "crawl/engine_failure.h"

namespace tarnwick {

class MainScreen;

// "GoTo": starts a crawl of the domain in txtStartUrl. It hands the crawl's scope to the engine
// again, clears the crawl lists and shows the new queue. When the engine fails, the user is told
// and the window's lists and boxes stay as they were. While it waits for the site's robots.txt,
// Reading shows and the user may stop it (Stopped): the user is told, the lists are cleared and
// nothing is queued.
EngineOutcome GoTo(MainScreen& screen);

}  // namespace tarnwick
