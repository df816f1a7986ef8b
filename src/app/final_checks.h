#pragma once

#include <QString>
#include <functional>

#include "engine/link_checks.h"

namespace tarnwick {

class CrawlProgress;
struct CrawlOptions;
class Spider;

// The link checks still on their way once the pages are done, run side by side to their end
// with their progress (when `progress` is given), or stopped once `stopRequested` says so: the
// checks then left, listed as not checked; none when every check ended.
ChecksLeft RunFinalChecks(Spider& spider, const std::function<bool()>& stopRequested,
                          CrawlProgress* progress);

// What the checks that `options` asked for found, for the closing line: ", 3 broken resources
// of 120 checked, 2 broken outbound links of 40 checked", each kind also when none is broken;
// empty when none was asked for or the engine keeps no facts.
QString ChecksFoundText(Spider& spider, const CrawlOptions& options);

}  // namespace tarnwick
