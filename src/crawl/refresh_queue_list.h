#pragma once

#include <QStringList>

namespace tarnwick {

class MainScreen;
class Spider;

// The engine's queue as a refill of lstUnspidered shows it: line i is queue entry i.
QStringList ReadQueuedUrls(Spider& spider);

// Shows a queue read by ReadQueuedUrls: lstUnspidered, txtDoCount, the queue halt test and
// chkReady. Callers that must leave the window as it was when the engine fails read the
// queue first and show it once every engine call has succeeded.
void ShowQueuedUrls(MainScreen& screen, const QStringList& queued);

// Refills lstUnspidered from the engine and tests it against the halt text of txtSearchLink.
void RefreshQueueList(MainScreen& screen);

}  // namespace tarnwick
