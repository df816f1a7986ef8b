#include "crawl/refresh_failed_list.h"

#include "common/text_rules.h"
#include "crawl/engine_list.h"
#include "ui/main_screen.h"

namespace tarnwick {

void RefreshFailedList(MainScreen& screen) {
    // The engine is read first, so that a failing read leaves the list as it was.
    const MirrorRefill failed = ReadMirrorRefill(screen.Spider1, SpiderList::Failed, screen.lstFail,
                                                 MirrorMarkOf(screen, SpiderList::Failed));
    ApplyMirrorRefill(screen.lstFail, failed, QString(), MirrorMarkOf(screen, SpiderList::Failed));
    screen.txtFailCount.setText(DecimalText(failed.count));
    // Shown as the page step goes, as the outbound and queue lists are: links fail all through
    // a crawl, not only at its end.
    screen.lstFail.repaint();
    screen.txtFailCount.repaint();
}

}  // namespace tarnwick
