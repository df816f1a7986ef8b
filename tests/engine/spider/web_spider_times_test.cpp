// What the engine measures of each answer, against the test site's delay before every answer.

#include <gtest/gtest.h>

#include "crawl_run.h"
#include "engine/crawl_facts.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

// The wait is before the answer's first byte: both times hold it, the total the body's too.
TEST(ResponseTimes, AServerThatWaitsBeforeEachAnswerGivesEveryPageAtLeastItsWait) {
    TestSite site{{.root = {}, .port = 0, .delayMs = 600}};
    site.SetPage("/", "<a href=a.html>a</a><a href=b.html>b</a>");
    site.SetPage("/a.html", "<title>A</title>");
    site.SetPage("/b.html", "<title>B</title>");
    site.SetRule("/b.html", testsite::ParseRuleWords("pad=4096 slow=100"));
    WebSpider spider;
    GoTo(spider, site.domain());
    CrawlAll(spider, site);

    const CrawlFacts& facts = *spider.Facts();
    ASSERT_EQ(facts.PageFactCount(), 3);
    for (int32_t i = 0; i < facts.PageFactCount(); ++i) {
        const PageFacts page = facts.PageFactAt(i);
        EXPECT_GE(page.ttfbMs, 600) << page.url.toStdString();
        EXPECT_GE(page.responseMs, page.ttfbMs) << page.url.toStdString();
    }
    // A body sent a KiB at a time, 100 ms apart, is timed to its last byte: the wait and three
    // gaps at least. Both are bounds from below, which a loaded machine only makes later.
    EXPECT_GE(facts.PageFactAt(2).responseMs, 600 + 300);
}

}  // namespace
}  // namespace tarnwick::testing
