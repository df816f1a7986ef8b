#pragma once

// Cookie files in the Netscape format that libcurl reads and browsers' exporters write: one
// cookie a line, seven fields apart by tabs (domain, subdomains too, path, secure only, expiry,
// name, value), "#" lines comments but for "#HttpOnly_" before a domain.
//
// The file is read here rather than by libcurl's cookie engine, so that its cookies go to the
// crawl's own origin alone whatever domains the file names, and the file is never written.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/site_access.h"

namespace tarnwick {

// The cookies of `text` that have not expired at `now`; nullopt, with the line and why in
// `problem`, when a line is not a cookie.
std::optional<std::vector<FileCookie>> ReadCookieText(std::string_view text, std::time_t now,
                                                      std::string& problem);

// The Cookie header's value for `url`: `cookies` as given, then those of the file whose domain,
// path and secure flag fit; empty when none does.
std::string CookieHeaderFor(std::string_view url, const std::vector<std::string>& cookies,
                            const std::vector<FileCookie>& fileCookies);

}  // namespace tarnwick
