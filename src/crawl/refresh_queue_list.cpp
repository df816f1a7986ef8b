#include "crawl/refresh_queue_list.h"

#include "common/text_rules.h"
#include "crawl/engine_list.h"
#include "crawl/halt_text.h"
#include "ui/main_screen.h"

namespace tarnwick {

QStringList ReadQueuedUrls(Spider& spider) {
    return ReadEngineList(spider, &Spider::QueuedCount, &Spider::QueuedUrl);
}

void ShowQueuedUrls(MainScreen& screen, const QStringList& queued) {
    // 1.
    screen.lstUnspidered.clear();
    // 2.
    screen.txtDoCount.setText(DecimalText(queued.size()));
    // 3. Every URL is tested on every refill, so a match that stays queued halts again.
    const QString haltText = screen.txtSearchLink.text();
    for (const QString& url : queued) {
        screen.lstUnspidered.append(url);
        if (HaltTextMatches(haltText, url)) screen.HaltCrawl = true;
    }
    // 4.
    screen.lstUnspidered.repaint();
    // 5.
    screen.chkReady.setChecked(!queued.isEmpty());
    screen.chkReady.repaint();
}

void RefreshQueueList(MainScreen& screen) {
    ShowQueuedUrls(screen, ReadQueuedUrls(screen.Spider1));
}

}  // namespace tarnwick
