/*
 * Checks which URLs the crawl refuses to follow because of their shape, and the exact reason
 * given. Each path in one table is joined to a short origin, parsed and judged, with cases on both
 * sides of each limit.
 */
#include "engine/url/trap_rules.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

std::string Why(const std::string& url) {
    const auto parsed = ParseWebUrl(url);
    if (!parsed) return "(not a URL)";
    return WhyNotFollowed(*parsed).value_or("followed");
}

// Segments(3) gives /0/1/2. The numbers all differ, so only the segment count can trigger a
// refusal, not the repeat rule.
std::string Segments(int count) {
    std::string path;
    for (int i = 0; i < count; ++i) path += '/' + std::to_string(i);
    return path;
}

TEST(TrapRules, ARepeatedRunTooManySegmentsOrTooLongAUrlIsNotFollowed) {
    const std::string origin = "http://h.test";
    // The origin is 13 bytes, so a slash and 2,034 letters make exactly 2,048, still followed; one
    // letter more is refused.
    const std::pair<std::string, const char*> cases[] = {
        {"/a/b/a/b/a/b/", "the path repeats /a/b three times"},
        {"/x/x/x/", "the path repeats /x three times"},
        {"/x/x/x", "the path repeats /x three times"},
        {"/top/x/y/z/x/y/z/x/y/z/end.html", "the path repeats /x/y/z three times"},
        {Segments(33), "the path has more than the 32 segments followed"},
        {"/" + std::string(2048 - origin.size() - 1, 'a'), "followed"},
        {"/" + std::string(2048 - origin.size(), 'a'),
         "the URL is longer than the 2,048 bytes followed"},
        {"/?q=" + std::string(5 * 1024 * 1024, 'q'),
         "the URL is longer than the 2,048 bytes followed"},
        // Followed: a run twice, repeats apart, in the query, or of empty segments alone.
        {"/a/b/a/b/", "followed"},
        {"/docs/en/docs/en/x/docs/en/", "followed"},
        {"/x/y/x/y/x", "followed"},
        {"/cal?m=x/x/x/", "followed"},
        {"/a////b", "followed"},
        {Segments(32), "followed"},
        {"/", "followed"},
    };
    for (const auto& [path, why] : cases) EXPECT_EQ(Why(origin + path), why) << path.substr(0, 80);
}

}  // namespace
}  // namespace tarnwick
