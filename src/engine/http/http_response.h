#pragma once

// One HTTP answer as the crawl keeps it, from the network or from the page cache.

#include <string>
#include <string_view>

namespace tarnwick {

struct HttpResponse {
    long status = 0;  // 0 when no answer came
    std::string contentType;
    std::string location;    // where a redirect points, resolved against the request's URL
    std::string body;        // only where the crawl reads it: HTML pages, robots.txt, style sheets
    bool truncated = false;  // the body stopped at the cap
    long retryAfter = -1;    // the seconds of a Retry-After header; -1 when there is none
    std::string error;       // why no answer came
    bool noServer = false;   // and no server is there: its name was not found, or it refused
    int responseMs = 0;      // from the start of the request to the answer's last byte
    int ttfbMs = 0;          // from the start of the request to the answer's first byte
    long long bytes = 0;     // of the body after content decoding, read or not
    bool retryable = false;  // no answer, for a reason that a retry may mend (a timeout, a reset)
    bool challenge = false;  // a 403 or 503 that looks like a bot filter's challenge page
    int tries = 1;           // requests made for this answer, retries included
};

inline bool IsSuccess(long status) { return status >= 200 && status < 300; }

inline bool IsRedirect(const HttpResponse& response) {
    return response.status >= 300 && response.status < 400 && !response.location.empty();
}

// Whether a Content-Type names HTML; a response without one is taken as HTML.
bool IsHtmlType(std::string_view contentType);
// Whether it names CSS, as browsers require of a style sheet; none is taken as CSS too.
bool IsCssType(std::string_view contentType);

}  // namespace tarnwick
