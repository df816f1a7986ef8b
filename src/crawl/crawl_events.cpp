#include "crawl/crawl_events.h"

#include "ui/main_screen.h"

namespace tarnwick {

void BindCrawlEvents(MainScreen& screen) { (void)screen; }

}  // namespace tarnwick
