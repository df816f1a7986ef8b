#include "engine/url/url_pattern.h"

#include <algorithm>

#include "engine/url/ascii_text.h"

namespace tarnwick {

UrlPattern::UrlPattern(const QString& pattern, Against against)
    : lowered_(AsciiLowered(pattern.toStdString())), against_(against) {
    if (against_ == Against::FileExtension) lowered_.erase(0, lowered_.find('.') + 1);
}

bool UrlPattern::Matches(std::string_view url) const {
    if (against_ == Against::WholeUrl) return WildcardMatches(lowered_, url, true);
    const std::string_view extension = FileExtension(url);
    return !extension.empty() && WildcardMatches(lowered_, extension, true);
}

std::string_view FileExtension(std::string_view url) {
    // The path starts after the scheme's "//" and the host; it ends at the query or fragment.
    const std::size_t scheme = url.find("//");
    const std::size_t pathAt = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 2);
    if (pathAt == std::string_view::npos) return {};
    std::string_view path = url.substr(pathAt);
    path = path.substr(0, path.find_first_of("?#"));
    const std::string_view segment = path.substr(path.rfind('/') + 1);
    const std::size_t dot = segment.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : segment.substr(dot + 1);
}

// Greedy matching with one point to return to: on a mismatch the last "*" takes one more
// character. Linear in practice, and never worse than text length times pattern length.
bool WildcardMatches(std::string_view pattern, std::string_view url, bool foldCase) {
    std::size_t p = 0, u = 0;
    std::size_t starAt = std::string_view::npos, resumeAt = 0;
    while (u < url.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = u;
        } else if (p < pattern.size() && pattern[p] == (foldCase ? AsciiLower(url[u]) : url[u])) {
            ++p;
            ++u;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            u = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool AnyMatches(const std::vector<UrlPattern>& patterns, std::string_view url) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const UrlPattern& pattern) { return pattern.Matches(url); });
}

}  // namespace tarnwick
