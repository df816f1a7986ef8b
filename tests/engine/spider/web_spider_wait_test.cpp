// EngineText's wait for the site's robots.txt, which asks its caller whether to go on while the
// answer is awaited.

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "crawl_run.h"

namespace tarnwick::testing {
namespace {

using namespace std::chrono_literals;
using testsite::TestSite;

// The site's robots.txt answered as `rule` says; a wait that is not stopped ends all the same,
// by the request's own timeout.
class EngineTextWait : public ::testing::Test {
protected:
    void start(const std::string& rule) {
        site.SetPage("/robots.txt", "User-agent: *\nDisallow: /private/\n");
        site.SetRule("/robots.txt", testsite::ParseRuleWords(rule));
        EngineSettings settings;
        settings.totalTimeout = 10s;
        spider = std::make_unique<WebSpider>(settings);
        GoTo(*spider, site.domain());
    }

    TestSite site{{}};
    std::unique_ptr<WebSpider> spider;
    int looks = 0;
};

TEST_F(EngineTextWait, TheCallerIsAskedWhileRobotsTxtIsAwaitedAndTheAnswerIsTaken) {
    start("delay=300");

    const std::optional<QString> text = spider->EngineTextUnlessStopped([this] {
        ++looks;
        return false;
    });

    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->contains(QStringLiteral("robots.txt found at"))) << text->toStdString();
    EXPECT_GE(looks, 2);  // about one a 50 ms
}

TEST_F(EngineTextWait, AStopDropsTheRequestAndLeavesRobotsTxtToBeReadAgain) {
    start("hang times=1");

    EXPECT_FALSE(spider->EngineTextUnlessStopped([this] { return ++looks == 3; }));

    EXPECT_EQ(looks, 3);
    EXPECT_EQ(Queue(*spider, site), std::vector<std::string>{"/"});  // the caller's to drop
    for (int wait = 0; wait < 500 && site.LeftEarlyCount("/robots.txt") == 0; ++wait)
        std::this_thread::sleep_for(10ms);
    EXPECT_EQ(site.LeftEarlyCount("/robots.txt"), 1) << "the request was not dropped";
    EXPECT_TRUE(spider->EngineText().contains(QStringLiteral("robots.txt found at")));
    EXPECT_EQ(site.RequestCount("/robots.txt"), 2);
}

}  // namespace
}  // namespace tarnwick::testing
