#pragma once

// The crawl's URL patterns: "*" stands for any run of characters (none included), every other
// character for itself, letter case does not count, and a pattern matches the whole URL, or,
// for a file-type pattern, the file extension of the URL's path.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class UrlPattern {
public:
    // A file-type pattern drops everything up to its first "." ("*.zip" names "zip") and is
    // matched against the text after the last "." of the path's last segment, so that
    // "*.ac*" holds ".ace" and ".ac3" but neither "www.acme.test" nor "Desktop.Action.html".
    enum class Against { WholeUrl, FileExtension };
    explicit UrlPattern(const QString& pattern, Against against = Against::WholeUrl);

    bool Matches(std::string_view url) const;

private:
    std::string lowered_;  // UTF-8, ASCII letters lower-cased
    Against against_;
};

// The text after the last "." of the last segment of the URL's path; empty when it has none.
std::string_view FileExtension(std::string_view url);

// Whether `text` matches the whole of `pattern`, "*" standing for any run of characters; with
// `foldCase`, ASCII letters of `text` are lower-cased first (the pattern already is).
bool WildcardMatches(std::string_view pattern, std::string_view text, bool foldCase);

// True when any of `patterns` matches `url`.
bool AnyMatches(const std::vector<UrlPattern>& patterns, std::string_view url);

}  // namespace tarnwick
