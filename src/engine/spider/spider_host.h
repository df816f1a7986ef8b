#pragma once

// One scheme, host and port of a crawl: what its robots.txt said, and when it may be asked next.

#include <chrono>
#include <optional>
#include <string>

#include "engine/spider/check_queue.h"
#include "engine/spider/crawl_lists.h"
#include "engine/spider/host_pace.h"
#include "engine/url/robots_rules.h"

namespace tarnwick {

struct SpiderHost {
    std::string name;
    int port = 0;
    bool https = false;
    CrawlLists::HostNumber number = CrawlLists::kNoHost;
    // Unknown: not read yet; Asking: an outside host's, on its way.
    enum class Robots { Unknown, Asking, Found, Missing, Unreadable, Ignored };
    Robots robots = Robots::Unknown;
    RobotsRules rules = RobotsRules::DisallowAll();
    std::string robotsUrl;
    long status = 0;
    std::string error;
    bool noServer = false;   // robots.txt found no server there at all
    std::string unreadable;  // why every URL of an Unreadable host fails
    std::chrono::milliseconds delay{0};
    HostPace pace;
    std::optional<CheckQueue::HostId> checks;  // its queue of link checks, once it has one
};

}  // namespace tarnwick
