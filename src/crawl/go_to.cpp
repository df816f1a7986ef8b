#include "crawl/go_to.h"

#include "common/text_rules.h"
#include "crawl/refresh_queue_list.h"
#include "crawl/scope_actions.h"
#include "engine/spider_abilities.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void SendOutboundPatterns(Spider& spider, const ListBox& patterns) {
    for (int32_t i = 0; i < patterns.count(); ++i) spider.AvoidOutboundPattern(patterns.line(i));
}

void RunGoTo(MainScreen& screen) {
    Spider& spider = screen.Spider1;
    const QString domain = screen.txtStartUrl.text();
    // 1.
    spider.SetDomain(domain);
    // 2.
    spider.QueueUrl(screen.StartScheme + domain + u'/');
    // 3. They name file types: matched against a URL's file extension, they keep archives out
    // and leave alone hosts and pages whose names hold ".ac" or ".zip".
    // An engine that knows no file types takes them as URL patterns.
    SpiderAbilities* more = AbilitiesOf(spider);
    for (const QString& type : {QStringLiteral("*.ac*"), QStringLiteral("*.zip")}) {
        if (more)
            more->AvoidFileType(type);
        else
            spider.AvoidUrlPattern(type);
    }
    // 4. With the window's changes below.
    // 5.
    spider.DropQueries(screen.chkQuery.value());
    // 6.
    spider.CacheFolder(screen.txtCache.text());
    // 7. A folder text of 3 characters or fewer means no cache.
    spider.SaveToCache(screen.txtCache.text().size() > 3 ? 1 : 0);
    // 8.
    spider.FromCache(screen.chkCache.value());
    // 9.
    SendOutboundPatterns(spider, screen.lstIgnore);
    // 10.
    SendOutboundPatterns(spider, screen.lstReference);

    // The engine's part of steps 13 to 19 runs here, in the same order, before step 11 clears
    // the lists: a failing engine then leaves the window showing the crawl it showed.
    const int32_t outboundCount = spider.OutboundCount();   // 13.
    const int32_t failedCount = spider.FailedCount();       // 13.
    ApplyMustMatch(screen);                                 // 14. It writes no control.
    const int32_t avoidCount = spider.AvoidPatternCount();  // 15.
    const MirrorRefill queued = ReadQueuedUrls(screen);     // 18.
    const QString engineText = spider.EngineText();         // 19.

    // 4.
    screen.HaltCrawl = false;
    // 11.
    for (ListBox* list : {&screen.lstOutbound, &screen.lstSpidered, &screen.lstFound,
                          &screen.lstFail, &screen.lstPageData, &screen.lstPageTitle,
                          &screen.lstProblem, &screen.lstDescribe, &screen.lstMapXml})
        list->clear();
    // 12.
    screen.txtDidCount.setText(DecimalText(screen.lstSpidered.count()));
    // 13.
    screen.txtOutCount.setText(DecimalText(outboundCount));
    screen.txtFailCount.setText(DecimalText(failedCount));
    // 15.
    screen.txtAvoidCnt.setText(DecimalText(avoidCount));
    // 16.
    screen.txtAvoidCnt.repaint();
    screen.txtDidCount.repaint();
    screen.txtOutCount.repaint();
    // 17.
    screen.txtListIndex.setText(QStringLiteral("0"));
    // 18.
    ShowQueuedUrls(screen, queued);
    // 19.
    screen.txtHTML.setText(engineText);
}

}  // namespace

EngineOutcome GoTo(MainScreen& screen) {
    return ReportEngineFailure(
        screen,
        QStringLiteral("GoTo could not start the crawl of %1").arg(screen.txtStartUrl.text()),
        [&screen] { RunGoTo(screen); });
}

}  // namespace tarnwick
