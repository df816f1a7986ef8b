#include "crawl/crawl_one_page.h"

#include <exception>

#include "crawl/page_findings.h"
#include "crawl/refresh_failed_list.h"
#include "crawl/refresh_outbound_list.h"
#include "crawl/refresh_queue_list.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// Steps 1 to 11; any of them may throw.
void RunPageStep(MainScreen& screen) {
    Spider& spider = screen.Spider1;
    // 1.
    screen.chkReading.setChecked(true);
    screen.chkReading.repaint();
    // 2.
    screen.txtHTML.setText(spider.CrawlNextPage());
    // 3.
    screen.txtURL.setText(spider.PageUrl());
    screen.txtKeywords.setText(spider.PageKeywords());
    screen.txtTitle.setText(spider.PageTitle());
    // 4.
    screen.txtHTML.repaint();
    screen.txtURL.repaint();
    screen.txtKeywords.repaint();
    screen.txtTitle.repaint();
    // 5.
    RefreshFailedList(screen);
    // 6.
    RefreshOutboundList(screen);
    // 7.
    RefreshQueueList(screen);
    // 8. to 11. What they show was found on the engine's worker that read the page, during
    // "Crawl all", unless it was found for another text, other keywords or other settings.
    const std::shared_ptr<const PageFindings> prepared = spider.PreparedPage();
    ApplyPageFindings(screen, *FindingsFor(prepared, PageStepInputs(screen)));
}

}  // namespace

void CrawlOnePage(MainScreen& screen) {
    try {
        RunPageStep(screen);
    } catch (const std::exception&) {
        // A page that cannot be crawled or analysed ends its own step only; "Crawl all" goes
        // on with the next page, and what the finished steps showed stays.
    }
    // 12.
    screen.lstProblem.repaint();
    screen.chkReading.setChecked(false);
    screen.chkReading.repaint();
}

}  // namespace tarnwick
