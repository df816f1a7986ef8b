/*
 * Turns the user's list of accepted status codes into ranges and judges answers by them. A list
 * that is given replaces the default rule entirely, and acceptance is tested before suspicion, so
 * a listed 429 works.
 */
#include "engine/http/status_policy.h"

#include <charconv>

namespace tarnwick {

namespace {

std::optional<long> ReadCode(std::string_view text) {
    long code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (error != std::errc() || end != text.data() + text.size() || code < 100 || code > 999)
        return std::nullopt;
    return code;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

bool StatusRanges::Holds(long status) const {
    for (const auto& [first, last] : ranges)
        if (status >= first && status <= last) return true;
    return false;
}

// For "200-299, 403" the first pass stores 200 to 299 and the second 403 to 403. An empty part, as
// in "" or after a trailing comma, is refused, and so is a reversed range. `problem` starts with a
// verb, so the caller puts the subject before it.
std::optional<StatusRanges> ParseStatusRanges(std::string_view text, std::string& problem) {
    StatusRanges accepted;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view part = Trimmed(text.substr(0, comma));
        const std::size_t dash = part.find('-');
        const auto first = ReadCode(Trimmed(part.substr(0, dash)));
        // Only the first dash splits: "200-299-300" leaves "299-300", which ReadCode refuses.
        const auto last =
            dash == std::string_view::npos ? first : ReadCode(Trimmed(part.substr(dash + 1)));
        if (!first || !last || *last < *first) {
            problem = "has \"" + std::string(part) +
                      "\", which is no status code from 100 to 999 nor a range of them like "
                      "200-299";
            return std::nullopt;
        }
        accepted.ranges.emplace_back(*first, *last);
        if (comma == std::string_view::npos) return accepted;
        text.remove_prefix(comma + 1);
    }
}

LinkVerdict JudgeAnswer(const HttpResponse& response, const std::optional<StatusRanges>& accepted,
                        bool outsideHost) {
    const long status = response.status;
    // With "200-299" accepted, a 301 is broken, though without a list it would work.
    if (accepted ? accepted->Holds(status) : VerdictOfStatus(status) == LinkVerdict::Working)
        return LinkVerdict::Working;
    const bool suspect = status == 429 || status == 999 || (status == 401 && outsideHost) ||
                         ((status == 403 || status == 503) && response.challenge);
    return suspect ? LinkVerdict::Suspect : LinkVerdict::Broken;
}

}  // namespace tarnwick
