/*
 * Passes the value of chkCache to the engine, within the edge that reports an engine failure to
 * the user.
 */
#include "crawl/engine_failure.h"
#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

void FromCache(MainScreen& screen) {
    ReportEngineFailure(screen, QStringLiteral("Could not switch reading pages from the cache"),
                        [&screen] { screen.Spider1.FromCache(screen.chkCache.value()); });
}

}  // namespace tarnwick
