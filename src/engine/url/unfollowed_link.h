#pragma once

// Why a link that the crawl cannot follow deserves the webmaster's eye: a reference that does
// not read as a URL, a scheme that no browser knows (a mistyped "htp:"), a mailto: whose
// address cannot be. Links to schemes that are meant not to be crawled (a good mailto:, tel:,
// javascript:) deserve none.

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// For a reference that did not resolve to an http(s) URL: the reason to list it, or nullopt.
std::optional<std::string> WhyLinkIsMalformed(std::string_view reference);

}  // namespace tarnwick
