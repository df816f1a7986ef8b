#pragma once

#include "crawl/engine_list.h"

namespace tarnwick {

class MainScreen;

// The engine's queue as the next refill of lstUnspidered will show it.
MirrorRefill ReadQueuedUrls(MainScreen& screen);

// Shows a queue read by ReadQueuedUrls: lstUnspidered, txtDoCount, the queue halt test and
// chkReady. Callers that must leave the window as it was when the engine fails read the
// queue first and show it once every engine call has succeeded.
void ShowQueuedUrls(MainScreen& screen, const MirrorRefill& queued);

// Refills lstUnspidered from the engine and tests it against the halt text of txtSearchLink.
void RefreshQueueList(MainScreen& screen);

}  // namespace tarnwick
