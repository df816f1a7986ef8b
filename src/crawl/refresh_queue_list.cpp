#include "crawl/refresh_queue_list.h"

#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

MirrorRefill ReadQueuedUrls(MainScreen& screen) {
    return ReadMirrorRefill(screen.Spider1, SpiderList::Queued, screen.lstUnspidered,
                            MirrorMarkOf(screen, SpiderList::Queued));
}

void ShowQueuedUrls(MainScreen& screen, const MirrorRefill& queued) {
    // 1. and 3. Every URL is tested on every refill, so a match that stays queued halts again.
    if (ApplyMirrorRefill(screen.lstUnspidered, queued, screen.txtSearchLink.text(),
                          MirrorMarkOf(screen, SpiderList::Queued)))
        screen.HaltCrawl = true;
    // 2.
    screen.txtDoCount.setText(DecimalText(queued.count));
    // 4.
    screen.lstUnspidered.repaint();
    // 5.
    screen.chkReady.setChecked(queued.count > 0);
    screen.chkReady.repaint();
}

void RefreshQueueList(MainScreen& screen) { ShowQueuedUrls(screen, ReadQueuedUrls(screen)); }

}  // namespace tarnwick
