/*
 * Stores the must-match text in the settings, then hands it to the engine if it has at least 2
 * characters. The event handler wraps these steps in its own failure report, while GoTo runs them
 * inside its own.
 */
#include "crawl/engine_failure.h"
#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

void ApplyMustMatch(MainScreen& screen) {
    const QString pattern = screen.txtMustMatch.text();
    // 1. Stored whatever its length, so that the next start-up shows what the user typed.
    screen.Settings.Write(QStringLiteral("vosTarnwick"), QStringLiteral("Main"),
                          QStringLiteral("Match"), pattern);
    // A settings problem is shown but does not keep the pattern from the engine.
    if (const auto problem = screen.Settings.TakeProblem()) screen.ShowProblem(*problem);
    // 2.
    if (pattern.size() >= 2) screen.Spider1.RequireUrlPattern(pattern);
}

void MustMatch(MainScreen& screen) {
    ReportEngineFailure(screen,
                        QStringLiteral("Could not set the must-match pattern \"%1\"")
                            .arg(screen.txtMustMatch.text()),
                        [&screen] { ApplyMustMatch(screen); });
}

}  // namespace tarnwick
