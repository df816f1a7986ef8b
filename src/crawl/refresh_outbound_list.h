#pragma once

namespace tarnwick {

class MainScreen;

// Refills lstOutbound from the engine, tests it against the halt text of txtSearchOut and
// shows the outbound lines plus the referenced patterns in txtOutCount.
void RefreshOutboundList(MainScreen& screen);

}  // namespace tarnwick
