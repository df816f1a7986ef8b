// EngineText's wait for the site's robots.txt, which asks its caller whether to go on while the
// answer is awaited.

#include <gtest/gtest.h>

#include <thread>

#include "crawl_run.h"

namespace tarnwick::testing {
namespace {

using namespace std::chrono_literals;
using testsite::TestSite;

// A wait that is not stopped ends all the same, by the request's own timeout.
EngineSettings GivingUpAfterTenSeconds() {
    EngineSettings settings;
    settings.totalTimeout = 10s;
    return settings;
}

TEST(EngineTextWait, TheCallerIsAskedWhileRobotsTxtIsAwaitedAndTheAnswerIsTaken) {
    TestSite site{{}};
    site.SetPage("/robots.txt", "User-agent: *\nDisallow: /private/\n");
    site.SetRule("/robots.txt", testsite::ParseRuleWords("delay=300"));
    WebSpider spider(GivingUpAfterTenSeconds());
    GoTo(spider, site.domain());
    int looks = 0;

    const std::optional<QString> text = spider.EngineTextUnlessStopped([&looks] {
        ++looks;
        return false;
    });

    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QStringLiteral("robots.txt found at"))) << text->toStdString();
    EXPECT_GE(looks, 2);  // about one a 50 ms
}

TEST(EngineTextWait, AStopDropsTheRequestAndLeavesRobotsTxtToBeReadAgain) {
    TestSite site{{}};
    site.SetPage("/robots.txt", "User-agent: *\nDisallow: /private/\n");
    site.SetRule("/robots.txt", testsite::ParseRuleWords("hang times=1"));
    WebSpider spider(GivingUpAfterTenSeconds());
    GoTo(spider, site.domain());
    int looks = 0;

    EXPECT_FALSE(spider.EngineTextUnlessStopped([&looks] { return ++looks == 3; }));

    EXPECT_EQ(looks, 3);
    EXPECT_EQ(Queue(spider, site), std::vector<std::string>{"/"});  // the caller's to drop
    for (int wait = 0; wait < 500 && site.LeftEarlyCount("/robots.txt") == 0; ++wait)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(site.LeftEarlyCount("/robots.txt"), 1) << "the request was not dropped";
    EXPECT_TRUE(spider.EngineText().contains(QStringLiteral("robots.txt found at")));
    EXPECT_EQ(site.RequestCount("/robots.txt"), 2);
}

}  // namespace
}  // namespace tarnwick::testing
