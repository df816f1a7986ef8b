#include "crawl/refresh_outbound_list.h"

#include "common/text_rules.h"
#include "crawl/engine_list.h"
#include "crawl/halt_text.h"
#include "ui/main_screen.h"

namespace tarnwick {

void RefreshOutboundList(MainScreen& screen) {
    // The engine is read whole first, so that a failing read leaves the list as it was.
    const QStringList outbound =
        ReadEngineList(screen.Spider1, &Spider::OutboundCount, &Spider::OutboundUrl);
    // 1.
    screen.lstOutbound.clear();
    // 2. Every URL is tested on every refill, so a match that stays listed halts again.
    const QString haltText = screen.txtSearchOut.text();
    for (const QString& url : outbound) {
        screen.lstOutbound.append(url);
        if (HaltTextMatches(haltText, url)) screen.HaltCrawl = true;
    }
    // 3. Referenced links are left out of the engine's list but still count as outbound.
    screen.txtOutCount.setText(
        DecimalText(screen.lstOutbound.count() + screen.lstReference.count()));
    // 4.
    screen.lstOutbound.repaint();
    screen.txtOutCount.repaint();
}

}  // namespace tarnwick
