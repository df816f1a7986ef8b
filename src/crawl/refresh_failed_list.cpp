#include "crawl/refresh_failed_list.h"

#include "common/text_rules.h"
#include "crawl/engine_list.h"
#include "ui/main_screen.h"

namespace tarnwick {

void RefreshFailedList(MainScreen& screen) {
    // The engine is read whole first, so that a failing read leaves the list as it was.
    const QStringList failed =
        ReadEngineList(screen.Spider1, &Spider::FailedCount, &Spider::FailedUrl);
    screen.lstFail.clear();
    screen.txtFailCount.setText(DecimalText(failed.size()));
    for (const QString& url : failed) screen.lstFail.append(url);
}

}  // namespace tarnwick
