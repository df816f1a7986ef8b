/*
 * Decides whether an answer deserves another try and how long to wait first. The caller passes the
 * jitter in, so RetryWait itself gives the same wait for the same arguments.
 */
#include "engine/http/retry_wait.h"

#include <algorithm>
#include <random>

namespace tarnwick {

bool WorthRetrying(const HttpResponse& response) {
    switch (response.status) {
        case 0:
            return response.retryable;
        case 429:
        case 502:
        case 503:
        case 504:
            return true;
        default:
            return false;
    }
}

std::chrono::milliseconds RetryWait(int retry, const HttpResponse& response,
                                    const EngineSettings& settings, double jitter) {
    using std::chrono::milliseconds;
    const milliseconds most = std::max(milliseconds(0), settings.maxRetryAfter);
    // Capped at a day before the multiplication, so the product fits even a 32-bit long.
    if (response.retryAfter >= 0)
        return std::min(most, milliseconds(std::min(response.retryAfter, 86'400L) * 1000));
    // Retry 3 on a base of 500 ms doubles to 2000 ms; jitter 0.5 then makes it 1500 ms. `retry`
    // must be at least 1, or the shift is negative.
    const double doubled = static_cast<double>(settings.retryBase.count()) *
                           static_cast<double>(1 << std::min(retry - 1, 20));
    const double wait = doubled * (0.5 + 0.5 * std::clamp(jitter, 0.0, 1.0));
    return std::min(most, milliseconds(static_cast<long long>(wait)));
}

double RetryJitter() {
    thread_local std::minstd_rand numbers{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(numbers);
}

}  // namespace tarnwick
