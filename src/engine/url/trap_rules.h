#pragma once

// The shapes that the links of a spider trap take as they grow without end (a relative link
// that adds a folder to every page it is on, a query that grows with each page): URLs of these
// shapes are not followed, and are listed with why. What no shape gives away (a calendar's next
// month) ends at the most URLs a crawl may know.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/url/web_url.h"

namespace tarnwick {

constexpr std::size_t kLongestUrlFollowed = 2048;
constexpr std::size_t kMostPathSegmentsFollowed = 32;

// Why a URL longer than kLongestUrlFollowed is neither followed nor fetched.
constexpr std::string_view kUrlTooLong = "the URL is longer than the 2,048 bytes followed";

// Why a link of the site is not followed: a URL too long, a path of too many segments, or one
// that repeats a run of segments three times in a row ("/a/b/a/b/a/b/"); nullopt for the rest.
std::optional<std::string> WhyNotFollowed(WebUrlView url);

}  // namespace tarnwick
