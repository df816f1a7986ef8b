// The Fetcher's site workers against the test site: answers whole whatever their size, an
// awaited head that lets the caller start more while it waits, and a cancelled transfer that
// gives its worker back.

#include "engine/http/fetcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsite/test_site.h"

namespace tarnwick {
namespace {

FetchRequest Get(const testsite::TestSite& site, const std::string& path) {
    FetchRequest request;
    request.url = site.origin() + path;
    request.keep = FetchRequest::Keep::Any;
    request.bodyCap = 8 << 20;
    return request;
}

EngineSettings Workers(int count) {
    EngineSettings settings;
    settings.inFlight = count;
    settings.retries = 0;
    return settings;
}

// Sizes about the workers' read buffer and its multiples, each read over a kept-alive
// connection after the others.
TEST(FetcherSite, BodiesOfEverySizeComeBackWholeToTheirTickets) {
    const std::vector<std::size_t> sizes = {1,     16383, 16385,         65535,
                                            65536, 65537, 3 * 65536 + 5, (1 << 20) + 7};
    testsite::TestSite site{{}};
    std::vector<std::string> bodies;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        bodies.emplace_back(sizes[i], static_cast<char>('a' + i));
        bodies.back().front() = '<';
        site.SetPage("/" + std::to_string(i), bodies.back());
    }
    Fetcher fetcher(Workers(2));
    std::vector<Fetcher::Ticket> tickets;
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < sizes.size(); ++i)
            tickets.push_back(fetcher.Start(Get(site, "/" + std::to_string(i))));

    for (std::size_t t = 0; t < tickets.size(); ++t) {
        const Fetched fetched = fetcher.Wait(tickets[t]);
        const std::size_t i = t % sizes.size();
        EXPECT_EQ(fetched.response.status, 200) << "size " << sizes[i];
        EXPECT_EQ(fetched.response.body.size(), sizes[i]);
        EXPECT_TRUE(fetched.response.body == bodies[i]) << "size " << sizes[i];
    }
    EXPECT_LE(site.MostConnectionsAtOnce(), 2);
}

// The head is held back by the site; the others are answered meanwhile, and the caller waiting
// for the head hears of it once its workers run short of requests.
TEST(FetcherSite, AWaitForAHeldHeadEndsWhenTheWorkersRunShort) {
    testsite::TestSite site{{}};
    site.SetPage("/head", "<p>head");
    site.SetRule("/head", testsite::ParseRuleWords("hold"));
    for (int i = 0; i < 4; ++i) site.SetPage("/" + std::to_string(i), "<p>page");
    Fetcher fetcher(Workers(2));
    std::uint64_t answers = fetcher.Answers();
    const Fetcher::Ticket head = fetcher.Start(Get(site, "/head"));
    std::vector<Fetcher::Ticket> others;
    for (int i = 0; i < 4; ++i) others.push_back(fetcher.Start(Get(site, "/" + std::to_string(i))));

    EXPECT_FALSE(fetcher.WaitOrNews(head, answers));
    EXPECT_GE(answers, 1u);
    const std::vector<std::optional<Fetched>> taken = fetcher.TryTake(others);
    EXPECT_TRUE(taken.front().has_value()) << "the first of the others was answered first";
    EXPECT_FALSE(fetcher.TryTake({head}).front().has_value());

    site.Release("/head");
    for (int news = 0; news < 8 && !fetcher.WaitOrNews(head, answers); ++news) {
    }
    EXPECT_EQ(fetcher.Wait(head).response.body, "<p>head");
}

TEST(FetcherSite, ACancelledTransferStopsAndItsWorkerTakesTheNext) {
    testsite::TestSite site{{}};
    site.SetPage("/hang", "<p>never");
    site.SetRule("/hang", testsite::ParseRuleWords("hang"));
    site.SetPage("/next", "<p>next");
    Fetcher fetcher(Workers(1));
    const Fetcher::Ticket hung = fetcher.Start(Get(site, "/hang"));
    ASSERT_TRUE(site.AwaitRequests(1, std::chrono::seconds(10)));

    fetcher.Cancel(hung);
    const Fetched next = fetcher.Wait(fetcher.Start(Get(site, "/next")));

    EXPECT_EQ(next.response.body, "<p>next");
    EXPECT_EQ(site.LeftEarlyCount("/hang"), 1);
}

}  // namespace
}  // namespace tarnwick
