#include "events/window_events.h"

#include "crawl/crawl_events.h"
#include "report/report_events.h"
#include "settings/settings_events.h"
#include "sitemap/sitemap_events.h"

namespace tarnwick {

void BindWindowEvents(MainScreen& screen) {
    BindSettingsEvents(screen);  // Load, and the focus and key handlers of the stored boxes
    BindCrawlEvents(screen);     // the crawl commands and the scope actions
    BindSitemapEvents(screen);   // the sitemap file and the url list
    BindReportEvents(screen);    // the report, the list copies and the record browser
}

}  // namespace tarnwick
