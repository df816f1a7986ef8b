#include "engine/spider/host_pace.h"

#include <algorithm>

namespace tarnwick {

HostPace::Clock::time_point HostPace::Take(Clock::time_point wanted, std::chrono::milliseconds gap,
                                           double rate, Clock::time_point now) {
    using Seconds = std::chrono::duration<double>;
    // Requests are paced in the order they are made: none goes before one made earlier.
    Clock::time_point at = std::max({wanted, next, filled});
    if (rate > 0) {
        at = std::max(at, now);
        const double room = std::max(1.0, rate);
        tokens = tokens < 0 ? room : std::min(room, tokens + Seconds(at - filled).count() * rate);
        if (tokens < 1) {
            at += std::chrono::duration_cast<Clock::duration>(Seconds((1 - tokens) / rate));
            tokens = 1;
        }
        tokens -= 1;
        filled = at;
    }
    next = std::max(at, now) + gap;
    return at;
}

}  // namespace tarnwick
