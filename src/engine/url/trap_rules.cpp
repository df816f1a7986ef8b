#include "engine/url/trap_rules.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace tarnwick {

namespace {

// The segments of a path, without the empty one that a final "/" leaves; as many as are
// followed, and one more for a path that has more.
using Segments = std::array<std::string_view, kMostPathSegmentsFollowed + 1>;
std::span<const std::string_view> SegmentsOf(std::string_view path, Segments& segments) {
    if (path.starts_with('/')) path.remove_prefix(1);
    if (path.ends_with('/')) path.remove_suffix(1);
    if (path.empty()) return {};
    std::size_t count = 0;
    for (std::size_t start = 0; count < segments.size();) {
        const std::size_t slash = path.find('/', start);
        segments[count++] = path.substr(start, slash - start);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return std::span<const std::string_view>(segments).first(count);
}

// The first run of segments that comes three times in a row, as "/a/b"; empty when none does.
// A run of empty segments alone ("a///b") is a slip of the pen, not a trap.
std::string RepeatedRun(std::span<const std::string_view> segments) {
    const std::size_t count = segments.size();
    const auto same = [&](std::size_t a, std::size_t b, std::size_t length) {
        return std::equal(segments.begin() + static_cast<std::ptrdiff_t>(a),
                          segments.begin() + static_cast<std::ptrdiff_t>(a + length),
                          segments.begin() + static_cast<std::ptrdiff_t>(b));
    };
    for (std::size_t length = 1; 3 * length <= count; ++length) {
        for (std::size_t at = 0; at + 3 * length <= count; ++at) {
            if (!same(at, at + length, length) || !same(at, at + 2 * length, length)) continue;
            std::string run;
            for (std::size_t i = at; i < at + length; ++i) (run += '/') += segments[i];
            if (run.size() > length) return run;
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> WhyNotFollowed(WebUrlView url) {
    if (url.text.size() > kLongestUrlFollowed) return std::string(kUrlTooLong);
    const std::string_view path = url.PathAndQuery().substr(0, url.PathAndQuery().find('?'));
    Segments room;
    const std::span<const std::string_view> segments = SegmentsOf(path, room);
    if (segments.size() > kMostPathSegmentsFollowed)
        return std::string("the path has more than the 32 segments followed");
    if (const std::string run = RepeatedRun(segments); !run.empty())
        return "the path repeats " + run + " three times";
    return std::nullopt;
}

}  // namespace tarnwick
