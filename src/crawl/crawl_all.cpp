#include "crawl/crawl_all.h"

#include "common/text_rules.h"
#include "crawl/crawl_one_page.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void RunCrawlAll(MainScreen& screen) {
    Spider& spider = screen.Spider1;
    // 1.
    if (!screen.chkReady.checked()) return;
    // 2.
    screen.HaltCrawl = false;
    // 3.
    const QString limit = screen.txtPageLimit.text();
    if (limit.isEmpty() || !ReadsAsNumber(limit)) screen.chkLimit.setChecked(false);
    // 4. Each pass crawls a page, and the engine's queue is finite.
    for (;;) {
        // 4.1
        if (spider.QueuedCount() <= 0) return;
        // 4.2 The limit is passed only once the engine has crawled more than it: L + 1 pages.
        if (screen.chkLimit.checked() &&
            LeadingNumber(screen.txtPageLimit.text()) < spider.CrawledCount())
            return;
        // 4.3
        CrawlOnePage(screen);
        // 4.4 After the page step, so the page whose step matched is crawled and recorded.
        if (screen.HaltCrawl) return;
        // 4.5
        screen.txtDidCount.repaint();
        screen.txtDoCount.repaint();
        screen.txtOutCount.repaint();
    }
}

}  // namespace

EngineOutcome CrawlAll(MainScreen& screen) {
    return ReportEngineFailure(screen, QStringLiteral("Crawl all stopped"),
                               [&screen] { RunCrawlAll(screen); });
}

}  // namespace tarnwick
