#include "crawl/go_to.h"

#include <QScopeGuard>
#include <optional>
#include <utility>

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

// Step 19's text, for which the engine may wait on the network for robots.txt. Once it waits,
// Reading shows, and each look at the wait repaints it and asks the runner whether the user
// asked to stop, which ends the wait. Nothing when it was stopped.
std::optional<QString> AwaitEngineText(MainScreen& screen) {
    CheckBox& reading = screen.chkReading;
    bool waited = false;
    // However the wait ends, a failing engine's included.
    const auto uncheck = qScopeGuard([&] {
        if (!waited) return;
        reading.setChecked(false);
        reading.repaint();
    });
    SpiderAbilities* more = AbilitiesOf(screen.Spider1);
    if (!more) return screen.Spider1.EngineText();
    return more->EngineTextUnlessStopped([&] {
        if (!std::exchange(waited, true)) reading.setChecked(true);
        reading.repaint();
        const auto& stopRequested = screen.crawlHooks.stopRequested;
        return stopRequested && stopRequested();
    });
}

// Steps 1 to 10: the new crawl and its settings handed to the engine.
void HandOverTheCrawl(MainScreen& screen, const QString& domain, const QString& startUrl) {
    Spider& spider = screen.Spider1;
    // 1.
    spider.SetDomain(domain);
    // 2.
    spider.QueueUrl(startUrl);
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
}

// What the engine said in steps 13 to 18, read before the window changes.
struct EngineCounts {
    int32_t outbound = 0;
    int32_t failed = 0;
    int32_t avoid = 0;
};

// Steps 4 and 11 to 18: the window shows the new crawl.
void ShowTheNewCrawl(MainScreen& screen, const EngineCounts& counts, const MirrorRefill& queued) {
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
    screen.txtOutCount.setText(DecimalText(counts.outbound));
    screen.txtFailCount.setText(DecimalText(counts.failed));
    // 15.
    screen.txtAvoidCnt.setText(DecimalText(counts.avoid));
    // 16.
    screen.txtAvoidCnt.repaint();
    screen.txtDidCount.repaint();
    screen.txtOutCount.repaint();
    // 17.
    screen.txtListIndex.setText(QStringLiteral("0"));
    // 18.
    ShowQueuedUrls(screen, queued);
}

// GoTo's steps; false when the user stopped the wait for robots.txt. The crawl then does not
// start: its start URL is dropped, so that the engine's queue, its mirror and Ready all say that
// nothing is to be crawled, and the lists are cleared as for any crawl that starts, since the
// engine no longer holds the one they showed.
bool RunGoTo(MainScreen& screen) {
    Spider& spider = screen.Spider1;
    const QString domain = screen.txtStartUrl.text();
    const QString startUrl = screen.StartScheme + domain + u'/';
    HandOverTheCrawl(screen, domain, startUrl);

    // The engine's part of steps 13 to 19 runs here, in the same order, before step 11 clears
    // the lists: a failing engine then leaves the window showing the crawl it showed.
    EngineCounts counts;
    counts.outbound = spider.OutboundCount();         // 13.
    counts.failed = spider.FailedCount();             // 13.
    ApplyMustMatch(screen);                           // 14. It writes no control.
    counts.avoid = spider.AvoidPatternCount();        // 15.
    MirrorRefill queued = ReadQueuedUrls(screen);     // 18.
    const auto engineText = AwaitEngineText(screen);  // 19.
    if (!engineText) {
        for (int32_t i = spider.QueuedCount(); i > 0; --i) spider.DropQueued(i - 1);
        queued = ReadQueuedUrls(screen);
    }

    ShowTheNewCrawl(screen, counts, queued);
    // 19.
    if (engineText) {
        screen.txtHTML.setText(*engineText);
        return true;
    }
    const QString notStarted = QStringLiteral(
                                   "The crawl was not started: %1 was pressed while "
                                   "robots.txt of %2 was awaited.")
                                   .arg(screen.StopKey, startUrl);
    screen.txtHTML.setText(notStarted);
    screen.ShowProblem(notStarted);
    return false;
}

}  // namespace

EngineOutcome GoTo(MainScreen& screen) {
    bool started = true;
    const EngineOutcome outcome = ReportEngineFailure(
        screen,
        QStringLiteral("GoTo could not start the crawl of %1").arg(screen.txtStartUrl.text()),
        [&] { started = RunGoTo(screen); });
    return started ? outcome : EngineOutcome::Stopped;
}

}  // namespace tarnwick
