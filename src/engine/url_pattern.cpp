#include "engine/url_pattern.h"

#include <algorithm>

#include "engine/ascii_text.h"

namespace tarnwick {

UrlPattern::UrlPattern(const QString& pattern) : lowered_(AsciiLowered(pattern.toStdString())) {}

bool UrlPattern::Matches(std::string_view url) const {
    return WildcardMatches(lowered_, url, true);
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
