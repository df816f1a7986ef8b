/*
 * Checks how a list of accepted status codes is parsed, and how an answer is then judged as
 * working, suspect or broken. The judgement depends on the status, on whether the answer is a
 * challenge, on the accepted ranges if any are given, and on whether the link leads outside.
 */
#include "engine/http/status_policy.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

TEST(ParseStatusRanges, CodesAndRangesAreReadAndAnythingElseIsRefused) {
    std::string problem;
    const auto read = ParseStatusRanges("200-299, 403 ,999", problem);
    ASSERT_TRUE(read);
    // A single code becomes a range with equal ends, and blanks around an item are ignored.
    EXPECT_EQ(read->ranges,
              (std::vector<std::pair<long, long>>{{200, 299}, {403, 403}, {999, 999}}));
    // Codes have three digits, so 99 and 1000 are refused, as are a reversed range and an empty
    // item. The last text has two letters O in place of zeros.
    for (const char* bad :
         {"", "200-", "-300", "299-200", "abc", "200,,300", "99", "1000", "200-299x", "2OO"}) {
        // Cleared each time, so that a message left from the text before cannot satisfy the check
        // below.
        problem.clear();
        EXPECT_FALSE(ParseStatusRanges(bad, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }
}

TEST(JudgeAnswer, AcceptedWorksBlockedLooksSuspectTheRestIsBroken) {
    const auto answer = [](long status, bool challenge = false) {
        HttpResponse response;
        response.status = status;
        response.challenge = challenge;
        return response;
    };
    const StatusRanges only2xx{{{200, 299}}};
    const StatusRanges with403{{{200, 299}, {403, 403}}};
    // Accepted ranges come first: a listed 429 or challenged 403 works, and 304 is broken when
    // only 200-299 is accepted, though it works when no ranges are given. Otherwise a 429 is
    // suspect, a 401 only on an outside link, and a 403 only with a challenge.
    const struct {
        HttpResponse response;
        std::optional<StatusRanges> accepted;
        bool outside;
        LinkVerdict verdict;
    } cases[] = {
        {answer(200), std::nullopt, false, LinkVerdict::Working},
        {answer(304), std::nullopt, false, LinkVerdict::Working},
        {answer(304), only2xx, false, LinkVerdict::Broken},
        {answer(404), std::nullopt, false, LinkVerdict::Broken},
        {answer(0), std::nullopt, false, LinkVerdict::Broken},
        {answer(429), std::nullopt, false, LinkVerdict::Suspect},
        {answer(999), std::nullopt, true, LinkVerdict::Suspect},
        {answer(401), std::nullopt, true, LinkVerdict::Suspect},
        {answer(401), std::nullopt, false, LinkVerdict::Broken},
        {answer(403), std::nullopt, true, LinkVerdict::Broken},
        {answer(403, true), std::nullopt, true, LinkVerdict::Suspect},
        {answer(503, true), std::nullopt, false, LinkVerdict::Suspect},
        {answer(403, true), with403, true, LinkVerdict::Working},
        {answer(429), StatusRanges{{{429, 429}}}, true, LinkVerdict::Working},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JudgeAnswer(c.response, c.accepted, c.outside), c.verdict)
            << c.response.status << ' ' << c.outside;
}

}  // namespace
}  // namespace tarnwick
