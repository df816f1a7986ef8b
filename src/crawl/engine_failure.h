#pragma once

#include <QString>
#include <functional>

namespace tarnwick {

class MainScreen;

// Stopped: the user stopped the command while the engine waited, and it ended before its work.
enum class EngineOutcome { Done, Failed, Stopped };

// The edge of a handler outside the page step: runs its work, and when the engine fails the
// work ends there and the user reads `whatFailed` with the engine's reason. Only SpiderError
// is caught; anything else is a fault of the program and goes on up.
EngineOutcome ReportEngineFailure(MainScreen& screen, const QString& whatFailed,
                                  const std::function<void()>& work);

}  // namespace tarnwick
