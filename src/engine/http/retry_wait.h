#pragma once

// When an answer is asked again: a network failure that a retry may mend, or a server that is
// busy (429, 502, 503, 504), after a wait that doubles from try to try, with jitter so that
// many clients turned away together do not come back together, or after the server's own
// Retry-After; each wait held to the settings' longest.

#include <chrono>

#include "engine/http/engine_settings.h"
#include "engine/http/http_response.h"

namespace tarnwick {

bool WorthRetrying(const HttpResponse& response);

// The wait before retry `retry` (1 for the first) of `response`; `jitter` from 0 to 1 picks it
// between half and the whole of the doubled wait.
std::chrono::milliseconds RetryWait(int retry, const HttpResponse& response,
                                    const EngineSettings& settings, double jitter);

// A jitter from 0 to 1, of this thread's own random numbers.
double RetryJitter();

}  // namespace tarnwick
