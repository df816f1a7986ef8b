// An engine that cannot start is told in one sentence, and no crawl is tried.

#include "app/start_engine.h"

#include <gtest/gtest.h>

#include "engine/spider_error.h"
#include "support/fake_spider.h"
#include "support/qt_printers.h"

namespace tarnwick {
namespace {

// No engine comes back, so the callback's sentence is the caller's one sign of failure. Collecting
// into a list rather than a flag makes the comparison below fail on a second sentence as well.
TEST(StartEngine, AnEngineThatCannotStartIsToldInOneSentence) {
    QStringList told;
    const auto spider = StartEngine(
        []() -> std::unique_ptr<Spider> {
            throw SpiderError(QStringLiteral("The network library could not start: out of memory"));
        },
        [&told](const QString& sentence) { told.append(sentence); });
    EXPECT_EQ(spider, nullptr);
    // The engine's message goes between the parentheses as it is, colon included, and the sentence
    // goes on after it.
    EXPECT_EQ(told, QStringList{QStringLiteral(
                        "The crawler could not start (The network library could not start: out "
                        "of memory), so nothing can be crawled.")});
}

// The lambda returns a pointer to the fake, not to Spider, so the factory parameter has to accept
// a converting return.
TEST(StartEngine, AnEngineThatStartsIsHandedOnAndNothingIsTold) {
    bool told = false;
    const auto spider = StartEngine([] { return std::make_unique<testing::FakeSpider>(); },
                                    [&told](const QString&) { told = true; });
    EXPECT_NE(spider, nullptr);
    EXPECT_FALSE(told);
}

}  // namespace
}  // namespace tarnwick
