#pragma once

namespace tarnwick {

class MainScreen;

// Refills lstFail and txtFailCount from the engine's failed list (step 5 of the page step).
void RefreshFailedList(MainScreen& screen);

}  // namespace tarnwick
