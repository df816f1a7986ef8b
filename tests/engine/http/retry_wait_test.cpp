/*
 * Checks the two decisions behind a retry: whether an answer is worth another try, and how long to
 * wait before it. The jitter is passed in as a number, so the waits can be compared exactly; the
 * random source is checked only for its range.
 */
#include "engine/http/retry_wait.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using std::chrono::milliseconds;

// A retryAfter of -1 means that the answer named no wait. It cannot be 0, which is a real request
// to retry at once.
HttpResponse Answer(long status, long retryAfter = -1, bool retryable = false) {
    HttpResponse response;
    response.status = status;
    response.retryAfter = retryAfter;
    response.retryable = retryable;
    return response;
}

TEST(WorthRetrying, BusyAnswersAndNetworkFailuresARetryMayMend) {
    // Status 0 stands for no answer at all, and there the retryable flag decides. A 500 is not
    // retried, unlike 502, 503 and 504.
    const struct {
        HttpResponse response;
        bool retried;
    } cases[] = {
        {Answer(429), true},           {Answer(502), true},  {Answer(503), true},
        {Answer(504), true},           {Answer(500), false}, {Answer(404), false},
        {Answer(403), false},          {Answer(200), false}, {Answer(0, -1, true), true},
        {Answer(0, -1, false), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorthRetrying(c.response), c.retried) << c.response.status;
}

TEST(RetryWait, DoublesFromTheBaseWithJitterOrTakesRetryAfterHeldToTheLongest) {
    EngineSettings settings;
    settings.retryBase = milliseconds(1000);
    settings.maxRetryAfter = milliseconds(60'000);
    // The base doubles with each retry, and jitter picks a point between half of that and the
    // whole: retry 2 gives 2000 ms, and jitter 0.5 takes three quarters of it, 1500 ms.
    // Retry-After is in seconds and ignores jitter. Both kinds are held to 60 seconds, which also
    // covers retry 40, where plain doubling would be enormous.
    const struct {
        int retry;
        HttpResponse response;
        double jitter;
        milliseconds wait;
    } cases[] = {
        {1, Answer(503), 0.0, milliseconds(500)},
        {1, Answer(503), 1.0, milliseconds(1000)},
        {2, Answer(503), 0.5, milliseconds(1500)},
        {3, Answer(503), 1.0, milliseconds(4000)},
        {40, Answer(503), 1.0, milliseconds(60'000)},
        {1, Answer(429, 5), 0.0, milliseconds(5000)},
        {1, Answer(429, 0), 1.0, milliseconds(0)},
        {1, Answer(429, 600), 0.0, milliseconds(60'000)},
        {2, Answer(0, -1, true), 0.0, milliseconds(1000)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RetryWait(c.retry, c.response, settings, c.jitter), c.wait)
            << c.retry << ' ' << c.response.retryAfter << ' ' << c.jitter;
    const double jitter = RetryJitter();
    EXPECT_GE(jitter, 0.0);
    EXPECT_LT(jitter, 1.0);
}

}  // namespace
}  // namespace tarnwick
