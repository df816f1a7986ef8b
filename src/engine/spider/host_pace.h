#pragma once

// When the requests to one host may go: each at least a gap after the one before it (its
// Crawl-delay, or the crawl's own least delay), and no more than a rate a second, as a token
// bucket that holds one second's requests (at least one): a host left alone for a while gets
// a short burst, then the rate.

#include <chrono>

namespace tarnwick {

struct HostPace {
    using Clock = std::chrono::steady_clock;

    // When a request wanted at `wanted` may go, which this request then is; a `rate` of 0
    // sets no rate. `now` is the clock's, given so that the pace can be shown without waiting.
    Clock::time_point Take(Clock::time_point wanted, std::chrono::milliseconds gap, double rate,
                           Clock::time_point now);

    Clock::time_point next{};  // the earliest the next request may go, one gap after the last
    double tokens = -1;        // what the bucket held at `filled`; -1: full, never used
    Clock::time_point filled{};
};

}  // namespace tarnwick
