#include "crawl/crawl_all.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include "common/text_rules.h"
#include "crawl/crawl_one_page.h"
#include "crawl/page_findings.h"
#include "engine/spider_abilities.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// The pages after the next one that the limit still lets this crawl take: the steps run while
// the engine's count is the limit or less.
int32_t PagesLeftAfterNext(MainScreen& screen) {
    if (!screen.chkLimit.checked()) return INT32_MAX;
    const double left =
        std::floor(LeadingNumber(screen.txtPageLimit.text())) - screen.Spider1.CrawledCount();
    return !(left > 0) ? 0 : left >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(left);
}

// Steps 2 to 4.
void RunPageSteps(MainScreen& screen) {
    Spider& spider = screen.Spider1;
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
        // 4.3 The engine may fetch ahead the pages this crawl is sure to take.
        if (SpiderAbilities* more = AbilitiesOf(spider))
            more->AllowFetchAhead(PagesLeftAfterNext(screen));
        CrawlOnePage(screen);
        // 4.4 After the page step, so the page whose step matched is crawled and recorded; a
        // stop the user asked for meanwhile ends the crawl there too.
        const CrawlHooks& hooks = screen.crawlHooks;
        if (hooks.betweenPages) hooks.betweenPages();
        if (screen.HaltCrawl || (hooks.stopRequested && hooks.stopRequested())) return;
        // 4.5
        screen.txtDidCount.repaint();
        screen.txtDoCount.repaint();
        screen.txtOutCount.repaint();
    }
}

void RunCrawlAll(MainScreen& screen) {
    // 1.
    if (!screen.chkReady.checked()) return;
    // What the page steps of this run show is found by the workers that read their pages, and
    // of no others; input is dropped while the crawl runs, so its settings hold.
    struct Preparing {
        Spider& spider;
        Preparing(Spider& s, const PageSettings& settings) : spider(s) {
            spider.PreparePages([settings](const QString& text, const QString& keywords) {
                return std::make_shared<const PageFindings>(
                    FindPageFindings({text, keywords, settings}));
            });
        }
        ~Preparing() { spider.PreparePages({}); }
    } preparing(screen.Spider1, PageSettingsOf(screen));
    RunPageSteps(screen);
    // Once the crawl stops, what went ahead beyond the next head is dropped.
    if (SpiderAbilities* more = AbilitiesOf(screen.Spider1)) more->AllowFetchAhead(0);
}

}  // namespace

EngineOutcome CrawlAll(MainScreen& screen) {
    return ReportEngineFailure(screen, QStringLiteral("Crawl all stopped"),
                               [&screen] { RunCrawlAll(screen); });
}

}  // namespace tarnwick
