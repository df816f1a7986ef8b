#pragma once

// Why a request got no answer, or what its answer said, in the few words a webmaster reads in
// a list of broken links: "connection refused", "host not found", "timed out after 30 s",
// "TLS: certificate expired", "404 Not Found".

#include <curl/curl.h>

#include <chrono>
#include <string>

#include "engine/http/http_response.h"

namespace tarnwick {

// The reason of a failed transfer on `easy`; `detail` is libcurl's error buffer, used where no
// shorter words fit.
std::string NetworkReason(CURL* easy, CURLcode code, const char* detail,
                          std::chrono::milliseconds connectTimeout,
                          std::chrono::milliseconds totalTimeout);

// "404 Not Found": the status with its standard reason phrase (HTTP/2 sends none).
std::string StatusText(long status);

// What a failed or error answer says, with the tries made when there was more than one:
// "503 Service Unavailable (3 tries)".
std::string AnswerReason(const HttpResponse& response);

}  // namespace tarnwick
