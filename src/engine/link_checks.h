#pragma once

// The link checks that are still on their way once the crawl has ended, run at the caller's
// pace, so that a run without a window can show how far they are and stop them.

#include <chrono>
#include <cstdint>

namespace tarnwick {

// The checks without their answer yet, and the hosts they wait for.
struct ChecksLeft {
    int32_t resources = 0;
    int32_t outbound = 0;
    int32_t hosts = 0;
    bool none() const { return resources == 0 && outbound == 0; }
};

class LinkChecks {
public:
    virtual ~LinkChecks() = default;
    // Runs the checks, every host side by side within its limits, until each has its answer or
    // `most` has passed; what is then left.
    virtual ChecksLeft RunChecks(std::chrono::milliseconds most) = 0;
    // Ends every check that has no answer yet: its link is listed as not checked.
    virtual void StopChecks() = 0;
};

}  // namespace tarnwick
