/*
 * Turns robots.txt text into rules and answers from them whether a path may be crawled. Parse goes
 * through the lines once, gathering the groups for our product token and for "*" side by side, and
 * chooses between them only at the end, because either may come first. MakeRule makes each path a
 * wildcard pattern, which Allows later tries against a URL's path. Where there is no text to
 * parse, AllowAll is an empty rule list and DisallowAll a flag that Allows tests before the rules.
 */
#include "engine/url/robots_rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/url/ascii_text.h"
#include "engine/url/url_pattern.h"
#include "engine/url/web_url.h"

namespace tarnwick {

namespace {

constexpr std::size_t kMostSitemapLines = 1000;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The product token at the start of a user-agent value: its letters, "_" and "-".
std::string_view ProductToken(std::string_view value) {
    std::size_t end = 0;
    while (end < value.size() &&
           ((value[end] >= 'a' && value[end] <= 'z') || (value[end] >= 'A' && value[end] <= 'Z') ||
            value[end] == '_' || value[end] == '-'))
        ++end;
    return value.substr(0, end);
}

}  // namespace

// A rule path matches as a prefix, with "*" for any run; a final "$" anchors it at the end.
RobotsRules::Rule RobotsRules::MakeRule(std::string_view path, bool allow) {
    // The path must not be empty, since back() needs a last character; Parse skips empty values.
    // "/a" becomes "/a*", and "/a$" becomes "/a", which matches only as a whole.
    Rule rule{CanonicalEscapes(path), path.size(), allow};
    if (rule.pattern.back() == '$')
        rule.pattern.pop_back();
    else
        rule.pattern += '*';
    return rule;
}

RobotsRules RobotsRules::AllowAll() { return RobotsRules(); }

RobotsRules RobotsRules::DisallowAll() {
    RobotsRules rules;
    rules.disallowAll_ = true;
    return rules;
}

RobotsRules RobotsRules::Parse(std::string_view text, std::string_view productToken) {
    RobotsRules own, star;
    bool ownSeen = false, starSeen = false;
    // The groups that the current run of user-agent lines opened.
    bool inOwn = false, inStar = false, lastWasAgent = false;
    std::vector<std::string> sitemaps;

    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        const auto end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = line.substr(0, line.find('#'));
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = Trimmed(line.substr(0, colon));
        const std::string_view value = Trimmed(line.substr(colon + 1));

        if (EqualsIgnoringCase(key, "user-agent")) {
            // User-agent lines in a row add up to one group; the first one after a rule closes the
            // old group.
            if (!lastWasAgent) inOwn = inStar = false;
            lastWasAgent = true;
            if (!value.empty() && value[0] == '*' && Trimmed(value.substr(1)).empty()) {
                inStar = starSeen = true;
            } else if (EqualsIgnoringCase(ProductToken(value), productToken)) {
                inOwn = ownSeen = true;
            }
            continue;
        }
        lastWasAgent = false;
        if (EqualsIgnoringCase(key, "sitemap")) {
            // A bound on what a robots.txt may make the crawl read.
            if (!value.empty() && sitemaps.size() < kMostSitemapLines) sitemaps.emplace_back(value);
            continue;
        }
        const bool allow = EqualsIgnoringCase(key, "allow");
        // An empty "Disallow:" adds no rule, so by itself it forbids nothing.
        if ((allow || EqualsIgnoringCase(key, "disallow")) && !value.empty()) {
            const Rule rule = MakeRule(value, allow);
            if (inOwn) own.rules_.push_back(rule);
            if (inStar) star.rules_.push_back(rule);
        } else if (EqualsIgnoringCase(key, "crawl-delay")) {
            double seconds = 0;
            const auto [rest, error] =
                std::from_chars(value.data(), value.data() + value.size(), seconds);
            // from_chars also accepts "inf" and "nan", which are no usable delay. Text after the
            // number is ignored: "10s" gives 10.
            if (error != std::errc() || !std::isfinite(seconds) || seconds < 0) continue;
            if (inOwn && !own.crawlDelay_) own.crawlDelay_ = seconds;
            if (inStar && !star.crawlDelay_) star.crawlDelay_ = seconds;
        }
    }
    // A group of our own wins even when it holds no rules; those for "*" are not merged into it.
    RobotsRules rules = ownSeen ? std::move(own) : starSeen ? std::move(star) : AllowAll();
    rules.ownGroup_ = ownSeen;
    rules.sitemaps_ = std::move(sitemaps);
    return rules;
}

bool RobotsRules::Allows(std::string_view path) const {
    if (path == "/robots.txt") return true;
    if (disallowAll_) return false;
    // A path that no rule matches stays allowed. With "Disallow: /a" (length 2) and "Allow: /a/b"
    // (length 4), "/a/b/c" is allowed and "/a/c" is not.
    std::size_t longest = 0;
    bool allowed = true;
    for (const Rule& rule : rules_) {
        if (!WildcardMatches(rule.pattern, path, false)) continue;
        // The longest path wins; of two as long, the one that allows.
        if (rule.length > longest || (rule.length == longest && rule.allow)) {
            longest = rule.length;
            allowed = rule.allow;
        }
    }
    return allowed;
}

}  // namespace tarnwick
