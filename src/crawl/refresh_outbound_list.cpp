#include "crawl/refresh_outbound_list.h"

#include "common/text_rules.h"
#include "crawl/engine_list.h"
#include "ui/main_screen.h"

namespace tarnwick {

void RefreshOutboundList(MainScreen& screen) {
    // The engine is read first, so that a failing read leaves the list as it was.
    const MirrorRefill outbound =
        ReadMirrorRefill(screen.Spider1, SpiderList::Outbound, screen.lstOutbound,
                         MirrorMarkOf(screen, SpiderList::Outbound));
    // 1. and 2. Every URL is tested on every refill, so a match that stays listed halts again.
    if (ApplyMirrorRefill(screen.lstOutbound, outbound, screen.txtSearchOut.text(),
                          MirrorMarkOf(screen, SpiderList::Outbound)))
        screen.HaltCrawl = true;
    // 3. Referenced links are left out of the engine's list but still count as outbound.
    screen.txtOutCount.setText(
        DecimalText(screen.lstOutbound.count() + screen.lstReference.count()));
    // 4.
    screen.lstOutbound.repaint();
    screen.txtOutCount.repaint();
}

}  // namespace tarnwick
