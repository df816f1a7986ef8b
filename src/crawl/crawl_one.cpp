#include "crawl/crawl_one.h"

#include "crawl/crawl_one_page.h"
#include "engine/spider_abilities.h"
#include "ui/main_screen.h"

namespace tarnwick {

void CrawlOne(MainScreen& screen) {
    if (!screen.chkReady.checked()) return;
    // One page: nothing is requested ahead that a Skip or a pattern might still keep out.
    if (SpiderAbilities* more = AbilitiesOf(screen.Spider1)) more->AllowFetchAhead(0);
    CrawlOnePage(screen);
}

}  // namespace tarnwick
