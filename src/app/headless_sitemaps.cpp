/*
 * Reads the site's sitemaps after the main crawl, passes the listed URLs that were not reached
 * through the screen's Add URL box one by one, then runs CrawlAll once for all of them.
 */
#include "app/headless_sitemaps.h"

#include "crawl/crawl_all.h"
#include "ui/main_screen.h"

namespace tarnwick {

EngineOutcome CrawlSitemapOrphans(MainScreen& screen, std::optional<SitemapCheck>& check) {
    SitemapReading* reading = SitemapReadingOf(screen.Spider1);
    if (reading == nullptr) return EngineOutcome::Done;
    const bool endedByItself = !screen.chkReady.checked() && !screen.HaltCrawl;
    // Made before the read, so a failed read still leaves `check` holding a value, while an engine
    // that reads no sitemaps leaves it untouched.
    SitemapCheck& made = check.emplace();
    try {
        made.read = reading->ReadSitemaps();
    } catch (const SpiderError& error) {
        screen.ShowProblem(
            QStringLiteral("The sitemaps could not be read: the crawler engine failed (%1).")
                .arg(error.message()));
        return EngineOutcome::Failed;
    }
    if (!endedByItself) return EngineOutcome::Done;
    made.orphansCrawled = true;
    bool queued = false;
    for (const SitemapUrl& url : made.read.urls) {
        if (!url.onDomain || !url.inScope || url.reached) continue;
        screen.txtAddURL.setText(url.url);
        screen.txtAddURL.lostFocus();
        queued = true;
    }
    return queued ? CrawlAll(screen) : EngineOutcome::Done;
}

}  // namespace tarnwick
