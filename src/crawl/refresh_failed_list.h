#pragma once

namespace tarnwick {

class MainScreen;

// Refills lstFail and txtFailCount from the engine's failed list (step 5 of the page step) and
// repaints them.
void RefreshFailedList(MainScreen& screen);

}  // namespace tarnwick
