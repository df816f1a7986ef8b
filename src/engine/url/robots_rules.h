#pragma once

// robots.txt (RFC 9309): the rules of the group that names our product token, else of the
// groups for "*"; Allow and Disallow decided by the longest matching path, "*" and "$" in
// paths, and the Crawl-delay of that group. The parser accepts any text and skips what it does
// not understand. Sitemap lines belong to no group and are kept whatever the groups say.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class RobotsRules {
public:
    // No robots.txt (a 4xx answer): every path may be crawled.
    static RobotsRules AllowAll();
    // A robots.txt that could not be read (5xx or a network failure): no path may be crawled.
    static RobotsRules DisallowAll();
    static RobotsRules Parse(std::string_view robotsTxt, std::string_view productToken);

    // `pathAndQuery` as a canonical URL spells it, from its first "/".
    bool Allows(std::string_view pathAndQuery) const;

    std::optional<double> crawlDelaySeconds() const { return crawlDelay_; }
    std::size_t ruleCount() const { return rules_.size(); }
    // Whether the rules come from a group that names our product token rather than "*".
    bool forOwnAgent() const { return ownGroup_; }
    // The values of the Sitemap lines, as written, in their order.
    const std::vector<std::string>& sitemaps() const { return sitemaps_; }

private:
    struct Rule {
        std::string pattern;  // canonical escapes, "*" for any run, matched whole
        std::size_t length;   // of the path as written: the longer path wins
        bool allow;
    };
    static Rule MakeRule(std::string_view path, bool allow);

    std::vector<Rule> rules_;
    std::optional<double> crawlDelay_;
    bool disallowAll_ = false;
    bool ownGroup_ = false;
    std::vector<std::string> sitemaps_;
};

}  // namespace tarnwick
