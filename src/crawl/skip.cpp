#include "crawl/engine_failure.h"
#include "crawl/refresh_queue_list.h"
#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void RunSkip(MainScreen& screen) {
    const int32_t selected = screen.lstUnspidered.selectedIndex();
    // 1.
    if (selected < 0) return;
    // 2. Line i of lstUnspidered is the engine's queue entry i as of the last refill.
    screen.Spider1.DropQueued(selected);
    // 3.
    RefreshQueueList(screen);
}

}  // namespace

void Skip(MainScreen& screen) {
    ReportEngineFailure(screen,
                        QStringLiteral("Could not drop \"%1\" from the crawl queue")
                            .arg(screen.lstUnspidered.line(screen.lstUnspidered.selectedIndex())),
                        [&screen] { RunSkip(screen); });
}

}  // namespace tarnwick
