#include "crawl/crawl_one.h"

#include "crawl/crawl_one_page.h"
#include "ui/main_screen.h"

namespace tarnwick {

void CrawlOne(MainScreen& screen) {
    if (screen.chkReady.checked()) CrawlOnePage(screen);
}

}  // namespace tarnwick
