/*
 * Checks how hosts are told apart and how their requests are spaced in time. Entry makes a host
 * when its URL first turns up and hands back the same one later; Find and UrlOn read what Entry
 * made, and Pace says when a host's next request may go. The current time is passed in, so spacing
 * is checked on computed time points without sleeping.
 */
#include "engine/spider/host_table.h"

#include <gtest/gtest.h>

#include <chrono>

namespace tarnwick {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// The parse result is dereferenced without a check, so the text must be a URL that ParseWebUrl
// accepts.
WebUrl Url(const char* text) { return *ParseWebUrl(text); }

TEST(HostTable, EachSchemeHostAndPortIsOneHostNumberedInTheOrderMet) {
    HostTable hosts;
    SpiderHost& first = hosts.Entry(Url("http://a.test/x"));
    EXPECT_EQ(&hosts.Entry(Url("http://a.test/y?q")), &first);
    const SpiderHost& https = hosts.Entry(Url("https://a.test/"));
    const SpiderHost& port = hosts.Entry(Url("http://a.test:8080/"));
    EXPECT_EQ(first.number, 0u);
    EXPECT_EQ(https.number, 1u);
    EXPECT_EQ(port.number, 2u);
    EXPECT_EQ(hosts.Find(Url("http://b.test/")), nullptr);

    // A queued URL is rebuilt from its host's parts, which outlive later hosts.
    for (int i = 0; i < 100; ++i)
        hosts.Entry(Url(("http://h" + std::to_string(i) + ".test/").c_str()));
    // Number 2 is a.test:8080, the third host met; the hundred added since do not shift it.
    const WebUrl on = hosts.UrlOn(2, "http://a.test:8080/page");
    EXPECT_EQ(on.host(), "a.test");
    EXPECT_EQ(on.port, 8080);
    EXPECT_FALSE(on.https);
    EXPECT_EQ(on.text, "http://a.test:8080/page");
}

TEST(HostTable, ACrawlDelaySpacesTheRequestsOfItsHostOnly) {
    HostTable hosts;
    hosts.Entry(Url("http://slow.test/")).delay = milliseconds(500);
    hosts.Entry(Url("http://quick.test/"));
    const steady_clock::time_point now = steady_clock::now();

    EXPECT_EQ(hosts.Pace(Url("http://quick.test/a"), now), now);
    EXPECT_EQ(hosts.Pace(Url("http://quick.test/b"), now), now);
    EXPECT_EQ(hosts.Pace(Url("http://unknown.test/"), now), now);

    const steady_clock::time_point first = hosts.Pace(Url("http://slow.test/a"), now);
    EXPECT_EQ(first, now);
    // The clock stays at now, so the 500 ms can only come from the turn remembered for the first
    // request; the third then lands at least 1000 ms after now.
    const steady_clock::time_point second = hosts.Pace(Url("http://slow.test/b"), now);
    EXPECT_GE(second, first + milliseconds(500));
    const steady_clock::time_point third = hosts.Pace(Url("http://slow.test/c"), now);
    EXPECT_GE(third, second + milliseconds(500));
}

TEST(HostTable, TheLargerOfACrawlDelayAndTheCrawlsDelayWins) {
    HostTable hosts;
    hosts.Entry(Url("http://slow.test/")).delay = milliseconds(500);
    hosts.Entry(Url("http://quick.test/"));
    const steady_clock::time_point now = steady_clock::now();
    for (const char* origin : {"http://slow.test/", "http://quick.test/"}) {
        const steady_clock::time_point first = hosts.Pace(Url(origin), now, milliseconds(100));
        const steady_clock::time_point second = hosts.Pace(Url(origin), now, milliseconds(100));
        EXPECT_GE(second - first, milliseconds(origin[7] == 's' ? 500 : 100)) << origin;
    }
}

// The pace of one host on a clock the test sets: time points in ms after `zero`.
TEST(HostPace, ARateIsATokenBucketOfOneSecondsRequestsAndAGapSpacesEachRequest) {
    const steady_clock::time_point zero{};
    const auto at = [&](int ms) { return zero + milliseconds(ms); };
    // A gap or rate of 0 sets no limit of its kind. Rate 2 lets two requests go at 0 and spaces
    // the next by 500 ms; rate 0.5 still lets one go at once, then one every 2000 ms. After the
    // quiet spell the bucket holds two again and no more, so the third request at 5000 goes at
    // 5500.
    const struct {
        const char* name;
        milliseconds gap;
        double rate;
        std::vector<int> asked;  // when each request is wanted, and the clock then
        std::vector<int> going;  // when each may go
    } cases[] = {
        {"gap", milliseconds(100), 0, {0, 0, 0}, {0, 100, 200}},
        {"rate 2", milliseconds(0), 2, {0, 0, 0, 0}, {0, 0, 500, 1000}},
        {"rate 0.5", milliseconds(0), 0.5, {0, 0, 0}, {0, 2000, 4000}},
        {"a quiet host's bucket fills again",
         milliseconds(0),
         2,
         {0, 0, 0, 5000, 5000, 5000},
         {0, 0, 500, 5000, 5000, 5500}},
        {"the larger of gap and rate", milliseconds(300), 10, {0, 0, 0}, {0, 300, 600}},
    };
    for (const auto& c : cases) {
        HostPace pace;
        std::vector<int> going;
        for (const int asked : c.asked)
            going.push_back(
                static_cast<int>(std::chrono::duration_cast<milliseconds>(
                                     pace.Take(at(asked), c.gap, c.rate, at(asked)) - zero)
                                     .count()));
        EXPECT_EQ(going, c.going) << c.name;
    }
}

}  // namespace
}  // namespace tarnwick
