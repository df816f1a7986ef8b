#pragma once

// One transfer on a libcurl handle as the Fetcher makes it, whichever thread drives it: the
// options of every request and of this one, the body kept, drained or skipped as the request
// asks, and the answer read from the handle once the transfer has ended.

#include <curl/curl.h>

#include <cstddef>
#include <string>

#include "engine/http/engine_settings.h"
#include "engine/http/fetcher.h"

namespace tarnwick {

// One transfer's state, as libcurl's callbacks see it. It stays where it is until it ends.
struct Transfer {
    Transfer(const FetchRequest& request, CURL* easy);
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    const FetchRequest& request;
    CURL* easy;
    enum class Mode { Undecided, Keep, Skip, Drain };
    Mode mode = Mode::Undecided;
    bool stoppedOnPurpose = false;
    std::size_t drained = 0;
    std::string peek;  // the start of a 403's or 503's body, to tell a challenge page
    HttpResponse response;
    char error[CURL_ERROR_SIZE] = {};
};

// The options that are the same for every request of a lane, set once on each handle: a
// staging certificate authority and --insecure hold for the site's own hosts alone.
void SetCommonOptions(CURL* easy, const EngineSettings& settings, curl_slist* resolve,
                      FetchRequest::Lane lane);
// The options of the request of `transfer`, on its handle.
void SetRequestOptions(Transfer& transfer);
// The answer of an ended transfer, or why none came.
Fetched FinishTransfer(Transfer& transfer, CURLcode code, const EngineSettings& settings);
Fetched FailedFetch(std::string error);

}  // namespace tarnwick
