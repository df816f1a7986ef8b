#pragma once

namespace tarnwick {

class MainScreen;

// The Load event of the window: the caption with the version, the four stored boxes filled
// from the settings, and the two outbound-pattern lists emptied. No focus handler runs, so
// nothing is written back and the writer buttons keep their state.
void StartUp(MainScreen& screen);

}  // namespace tarnwick
