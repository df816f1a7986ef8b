/*
 * Cleans a reference, turns down schemes other than http and https, and leaves the rest to
 * UrlResolver's ResolveCleaned.
 */
#include "testing/engine/resolve_with_parser.h"

#include <string>

namespace tarnwick {

std::optional<WebUrl> ResolveWithParser(const WebUrl& base, std::string_view reference) {
    const std::string cleaned = CanonicalReference(reference, base.https ? "https" : "http");
    const std::string scheme = ReferenceScheme(cleaned);
    // An empty scheme is a relative reference, which goes on.
    if (!scheme.empty() && scheme != "http" && scheme != "https") return std::nullopt;
    if (cleaned.empty()) return base;
    return UrlResolver(base).ResolveCleaned(cleaned);
}

}  // namespace tarnwick
