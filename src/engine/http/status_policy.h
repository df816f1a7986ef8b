#pragma once

// Which answers of a link count as working, and which look blocked rather than broken: a bot
// filter's 403, a rate limit's 429, a sign-in that an outside host asks for. A link that is
// neither working nor suspect is broken.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/http/http_response.h"

namespace tarnwick {

// Status codes and ranges of them, as "200-299,403" names them.
struct StatusRanges {
    std::vector<std::pair<long, long>> ranges;
    bool Holds(long status) const;
};

// Reads "200-299,403"; nullopt and `problem` set when a part is no code or range of codes.
std::optional<StatusRanges> ParseStatusRanges(std::string_view text, std::string& problem);

// The answers that count as working for each kind of link; unset: 100 to 399, any answer but
// an error (a page's redirect is followed, so a 3xx left is one without a Location).
struct StatusPolicy {
    std::optional<StatusRanges> page;
    std::optional<StatusRanges> resource;
    std::optional<StatusRanges> outbound;
};

enum class LinkVerdict { Working, Broken, Suspect };

// How an answer of a link counts. Suspect, unless accepted: 429, 999, a 401 of an outside host,
// and a 403 or 503 that looks like a bot filter's challenge (HttpResponse::challenge).
LinkVerdict JudgeAnswer(const HttpResponse& response, const std::optional<StatusRanges>& accepted,
                        bool outsideHost);

// The verdict of a status alone, for a link that got no answer to judge: -1 (not asked) works.
inline LinkVerdict VerdictOfStatus(long status) {
    return status == 0 || status >= 400 ? LinkVerdict::Broken : LinkVerdict::Working;
}

}  // namespace tarnwick
