// The crawl's glob patterns against a plain rule: "*" any run, every other character itself,
// ASCII letter case not counting. Input: the pattern, NUL, the URL.

#include <vector>

#include "engine/url/ascii_text.h"
#include "engine/url/url_pattern.h"
#include "fuzz_input.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

namespace {

// The rule by dynamic programming over every prefix pair: slow and plainly right.
bool PlainMatch(std::string_view pattern, std::string_view text) {
    std::vector<char> row(text.size() + 1, 0), next(text.size() + 1, 0);
    row[0] = 1;
    for (size_t u = 1; u <= text.size(); ++u) row[u] = 0;
    for (const char p : pattern) {
        next.assign(text.size() + 1, 0);
        next[0] = p == '*' && row[0];
        for (size_t u = 1; u <= text.size(); ++u)
            next[u] = p == '*' ? (row[u] || next[u - 1]) : (row[u - 1] && p == text[u - 1]);
        row.swap(next);
    }
    return row[text.size()] != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = Parts(Bytes(data, size), 2);
    if (parts.size() < 2 || parts[0].size() > 512 || parts[1].size() > 512) return 0;
    const QString typed = Text(parts[0]);
    const std::string_view url = parts[1];

    const std::string lowered = AsciiLowered(typed.toStdString());
    Require(UrlPattern(typed).Matches(url) == PlainMatch(lowered, AsciiLowered(url)),
            "a pattern matches as the rule says");
    Require(WildcardMatches(parts[0], url, false) == PlainMatch(parts[0], url),
            "an exact pattern matches as the rule says");
    return 0;
}
