/*
 * Runs the given engine work and turns a SpiderError into a problem text on the screen and a
 * Failed outcome; whatever the work did before the throw stays done.
 */
#include "crawl/engine_failure.h"

#include "engine/spider_error.h"
#include "ui/main_screen.h"

namespace tarnwick {

EngineOutcome ReportEngineFailure(MainScreen& screen, const QString& whatFailed,
                                  const std::function<void()>& work) {
    try {
        work();
        return EngineOutcome::Done;
    } catch (const SpiderError& error) {
        screen.ShowProblem(
            QStringLiteral("%1: the crawler engine failed (%2).").arg(whatFailed, error.message()));
        return EngineOutcome::Failed;
    }
}

}  // namespace tarnwick
