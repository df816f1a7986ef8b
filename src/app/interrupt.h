#pragma once

namespace tarnwick {

// Ctrl-C during a crawl without a window: the first asks the crawl to stop after the page in
// progress, so that the files are still written; a second ends the program at once.
void CatchInterrupt();
bool InterruptRequested();

}  // namespace tarnwick
