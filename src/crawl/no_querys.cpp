/*
 * Passes the value of chkQuery to the engine, within the edge that reports an engine failure to
 * the user.
 */
#include "crawl/engine_failure.h"
#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

void NoQuerys(MainScreen& screen) {
    ReportEngineFailure(screen, QStringLiteral("Could not switch the cutting of query strings"),
                        [&screen] { screen.Spider1.DropQueries(screen.chkQuery.value()); });
}

}  // namespace tarnwick
