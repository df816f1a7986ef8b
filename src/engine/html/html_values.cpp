#include "engine/html/html_values.h"

#include "engine/url/ascii_text.h"

namespace tarnwick {

namespace {

bool IsSpacing(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipSpacing(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsSpacing(text[at])) ++at;
}

// Advances past `letter` in either case; false, without moving, when it is not there.
bool SkipLetter(std::string_view text, std::size_t& at, char letter) {
    if (at >= text.size() || AsciiLower(text[at]) != letter) return false;
    ++at;
    return true;
}

}  // namespace

// The browsers' steps for a declarative refresh, in their order.
std::string RefreshUrlOf(std::string_view content, bool* parsed) {
    if (parsed != nullptr) *parsed = false;
    std::size_t at = 0;
    // 1. The time: digits, then any digits and dots; a value that starts otherwise is no refresh.
    SkipSpacing(content, at);
    const std::size_t timeStart = at;
    while (at < content.size() && IsDigit(content[at])) ++at;
    if (at == timeStart && (at >= content.size() || content[at] != '.')) return {};
    while (at < content.size() && (IsDigit(content[at]) || content[at] == '.')) ++at;
    // 2. A separator, then the URL; the time alone refreshes the page itself.
    if (at < content.size()) {
        if (content[at] != ';' && content[at] != ',' && !IsSpacing(content[at])) return {};
        SkipSpacing(content, at);
        if (at < content.size() && (content[at] == ';' || content[at] == ',')) ++at;
        SkipSpacing(content, at);
    }
    if (parsed != nullptr) *parsed = true;
    if (at >= content.size()) return {};
    // 3. An optional "url =", then an optional quote that ends the URL where it recurs.
    // A "u" not followed by "rl =" is part of the URL.
    const std::string_view whole = content.substr(at);
    if (SkipLetter(content, at, 'u')) {
        if (!SkipLetter(content, at, 'r') || !SkipLetter(content, at, 'l'))
            return std::string(whole);
        SkipSpacing(content, at);
        if (at >= content.size() || content[at] != '=') return std::string(whole);
        ++at;
        SkipSpacing(content, at);
    }
    if (at < content.size() && (content[at] == '"' || content[at] == '\'')) {
        const char quote = content[at++];
        const std::size_t end = content.find(quote, at);
        return std::string(content.substr(at, end == std::string_view::npos ? end : end - at));
    }
    return std::string(content.substr(at));
}

// The candidates' URLs as browsers split them: commas between candidates, and a URL's own
// trailing commas end it; commas inside a descriptor's parentheses do not.
std::vector<std::string> SrcsetUrls(std::string_view srcset) {
    std::vector<std::string> urls;
    std::size_t at = 0;
    while (at < srcset.size()) {
        while (at < srcset.size() && (IsSpacing(srcset[at]) || srcset[at] == ',')) ++at;
        if (at >= srcset.size()) break;
        const std::size_t start = at;
        while (at < srcset.size() && !IsSpacing(srcset[at])) ++at;
        std::string_view url = srcset.substr(start, at - start);
        if (url.back() == ',') {
            while (!url.empty() && url.back() == ',') url.remove_suffix(1);
        } else {
            for (bool inParens = false; at < srcset.size() && (inParens || srcset[at] != ','); ++at)
                if (srcset[at] == '(')
                    inParens = true;
                else if (srcset[at] == ')')
                    inParens = false;
        }
        if (!url.empty()) urls.emplace_back(url);
    }
    return urls;
}

bool HasToken(std::string_view tokens, std::string_view lowered) {
    std::size_t at = 0;
    while (at < tokens.size()) {
        SkipSpacing(tokens, at);
        const std::size_t start = at;
        while (at < tokens.size() && !IsSpacing(tokens[at])) ++at;
        if (at > start && EqualsIgnoringCase(tokens.substr(start, at - start), lowered))
            return true;
    }
    return false;
}

}  // namespace tarnwick
