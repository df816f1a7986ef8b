#pragma once

#include <functional>

#include "engine/link_checks.h"

namespace tarnwick {

class CrawlProgress;
class Spider;

// The link checks still on their way once the pages are done, run side by side to their end
// with their progress (when `progress` is given), or stopped once `stopRequested` says so: the
// checks then left, listed as not checked; none when every check ended.
ChecksLeft RunFinalChecks(Spider& spider, const std::function<bool()>& stopRequested,
                          CrawlProgress* progress);

}  // namespace tarnwick
