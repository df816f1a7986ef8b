#pragma once

// The part of a page that a link names after its "#": what a check of fragments looks for
// among the page's ids and anchor names.

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// The fragment of `href` as written, percent-decoded as a browser does before it looks for an
// element of that id; none when it names no part ("page", "page#") or the top of the page
// ("#top" in any case, which browsers scroll to without an element).
std::optional<std::string> NamedFragment(std::string_view href);

}  // namespace tarnwick
