#include "crawl/crawl_one_page.h"

#include <exception>

#include "analysis/lowered_page.h"
#include "analysis/record_page_summary.h"
#include "analysis/search_page_text.h"
#include "analysis/split_page_and_audit_keywords.h"
#include "crawl/prepared_step.h"
#include "crawl/refresh_failed_list.h"
#include "crawl/refresh_outbound_list.h"
#include "crawl/refresh_queue_list.h"
#include "sitemap/build_sitemap_entry.h"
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
    // 8. Throws for a page text without "<body", so such a page gets no record. The page is
    // lower-cased once for the split, the audit, the search and the meta reader, and split,
    // audited, searched and read for its sitemap hints: on the worker that read it during
    // "Crawl all", else here.
    const std::any prepared = spider.PreparedPage();
    const PreparedStep* step = PreparedStepFor(screen.txtHTML.text(), prepared);
    const PreparedPage* made = step != nullptr ? &step->page : nullptr;
    const LoweredPage lowered = PreparedOrLowered(screen.txtHTML.text(), made);
    SplitPageAndAuditKeywords(screen, lowered, made);
    // 9.
    SearchPageText(screen, lowered.head(), lowered.body(), made);
    // 10.
    RecordPageSummary(screen, made);
    // 11.
    BuildSitemapEntry(screen, lowered.head(),
                      step != nullptr && step->sitemapFragment ? &*step->sitemapFragment : nullptr);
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
