#pragma once

namespace tarnwick {

class MainScreen;

// The table of handled events: connects every event that the window handles to its handler,
// and no other. The Qt window and the command line both run the window through it.
void BindWindowEvents(MainScreen& screen);

}  // namespace tarnwick
