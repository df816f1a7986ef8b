#pragma once

// The engine's limits in one place, so that tests can lower them.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/version.h"
#include "engine/http/site_access.h"
#include "engine/http/status_policy.h"

namespace tarnwick {

class CheckMemory;

// "Tarnwick/1.3.11 (+site checker)": the program and its version, as servers see it.
inline std::string DefaultUserAgent() {
    return "Tarnwick/" + std::to_string(AppVersion.major) + '.' + std::to_string(AppVersion.minor) +
           '.' + std::to_string(AppVersion.revision) + " (+site checker)";
}

struct EngineSettings {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // Bytes of a body kept after content decoding; the rest is not read.
    std::size_t bodyCap = 10 * 1024 * 1024;
    // A robots.txt larger than this is read up to here, well above the 500 KiB the RFC asks for.
    std::size_t robotsCap = 512 * 1024;
    int maxRedirects = 10;
    // The crawl ends once it knows this many URLs (queued, read, failed, outbound, resources),
    // so that a trap no rule catches (a calendar's next month) still ends, in bounded memory.
    std::size_t maxKnownUrls = 1'000'000;
    // Requests in flight at a time, each on a worker that also reads the page it fetched; the
    // crawl asks for one at a time whenever robots.txt asks for a Crawl-delay.
    int inFlight = 6;
    // A Crawl-delay above this is held to it, so a crawl cannot stall for hours.
    std::chrono::milliseconds maxCrawlDelay{60'000};
    std::string userAgent = DefaultUserAgent();
    // The product token that robots.txt groups are matched against.
    std::string robotsAgent = "Tarnwick";
    // false: robots.txt is neither read nor obeyed, for a crawl of one's own or a staging site.
    bool honourRobots = true;
    // A bundle of certificate authorities (PEM) to verify the crawl's own hosts with instead of
    // the system's; empty for the system's. Outside hosts are always verified with the system's.
    std::string caFile;
    // Link checking beyond pages: the resources pages use on the crawl's own domain, and the
    // outbound links, each URL asked once by HEAD (GET where HEAD is refused or answered 403 or
    // 404), at most `outsideHostInFlight` requests and connections at once to each outside host.
    bool checkResources = false;
    bool checkOutbound = false;
    // After the crawl, each canonical and hreflang target on the domain that it did not read is
    // fetched by GET as a check, and its head read (AuditTargetChecks).
    bool checkAuditTargets = false;
    int outsideHostInFlight = 2;
    // Whether the ledger keeps each page's ids and a names (PageAudit::anchors), for a check of
    // fragments.
    bool keepAnchors = false;
    // Answers of earlier checks, reused while they are young (a style sheet is always read);
    // none when null. Owned by the caller, and outlives the engine.
    CheckMemory* checkMemory = nullptr;
    // Host names resolved to fixed addresses, as libcurl's "host:port:address" entries, so that
    // tests can reach other names on 127.0.0.1; empty for the system's resolver alone.
    std::vector<std::string> resolve;

    // Retries, pace and status policy: how the crawl treats a site that is busy, fragile or
    // guarded. A network failure that a retry may mend and a 429, 502, 503 or 504 are asked
    // `retries` times more, after retryBase, then twice that, and so on (with jitter), or after
    // the answer's Retry-After; every wait held to maxRetryAfter.
    int retries = 2;
    std::chrono::milliseconds retryBase{1000};
    std::chrono::milliseconds maxRetryAfter{60'000};
    // Per host: the least time between two requests (a larger Crawl-delay wins), and the most
    // requests a second, as a token bucket of one second's requests; 0 for none.
    std::chrono::milliseconds hostDelay{0};
    double hostRate = 0;
    // A link found more than this many clicks from the start page is not followed; -1: none.
    int maxDepth = -1;
    StatusPolicy accept;

    // How the crawl reaches a site as its visitors do.
    // Headers, cookies and a sign-in for the crawl's own origin alone.
    SiteAccess access;
    // false: the crawl's own hosts are not verified (--insecure, for a staging certificate).
    bool verifyTls = true;
    // A proxy for every request; empty for the one the environment names (http_proxy ...).
    std::string proxy;
    // The window's question for a user and password when the crawl's own origin answers 401,
    // asked once a crawl; nothing when the user declines.
    std::function<std::optional<SignIn>(const std::string& origin)> askSignIn;
};

}  // namespace tarnwick
