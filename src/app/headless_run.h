#pragma once

#include <functional>

#include "app/command_line.h"
#include "app/console.h"

namespace tarnwick {

class CrawlFacts;
class Spider;

// The exit statuses of a crawl without a window.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;  // a file not written, no page of the domain read
inline constexpr int ExitUsage = 2;
// --fail-on-broken, and a broken link found (with a baseline, a new one); files written
inline constexpr int ExitBroken = 3;
inline constexpr int ExitInterrupted = 130;  // the shell's status for Ctrl-C; files written

// Does with the window's screen, and no window, what a user would: fills the boxes from the
// options, starts the crawl (GoTo), adds the avoid patterns and URLs, runs "Crawl all" and
// clicks the writers asked for. It keeps its settings in memory only. `stopRequested` is asked
// at every page step; once it says yes, the crawl stops after that page and the files are
// still written. The JSON and HTML outputs read the engine's facts of pages and links; an engine
// without them gives those outputs what the window's lists know.
int RunHeadless(const CrawlOptions& options, Spider& spider, const Console& console,
                const std::function<bool()>& stopRequested);

}  // namespace tarnwick
