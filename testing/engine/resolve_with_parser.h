#pragma once

#include <optional>
#include <string_view>

#include "engine/url/web_url.h"

namespace tarnwick {

// `reference` resolved against `base` through libcurl's parser alone, without the resolver's
// short ways for a site's own links: what those are checked against.
std::optional<WebUrl> ResolveWithParser(const WebUrl& base, std::string_view reference);

}  // namespace tarnwick
