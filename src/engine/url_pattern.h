#pragma once

// The crawl's URL patterns: "*" stands for any run of characters (none included), every other
// character for itself, letter case does not count, and a pattern matches the whole URL.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class UrlPattern {
public:
    explicit UrlPattern(const QString& pattern);

    bool Matches(std::string_view url) const;

private:
    std::string lowered_;  // UTF-8, ASCII letters lower-cased
};

// Whether `text` matches the whole of `pattern`, "*" standing for any run of characters; with
// `foldCase`, ASCII letters of `text` are lower-cased first (the pattern already is).
bool WildcardMatches(std::string_view pattern, std::string_view text, bool foldCase);

// True when any of `patterns` matches `url`.
bool AnyMatches(const std::vector<UrlPattern>& patterns, std::string_view url);

}  // namespace tarnwick
