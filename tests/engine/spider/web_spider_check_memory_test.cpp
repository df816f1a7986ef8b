// Link checks and the check memory: a check whose URL has a young working answer ends at once
// with it, asking nothing of its host (not even its robots.txt); a style sheet is still read;
// every answer a check gets is told to the memory.

#include <gtest/gtest.h>

#include "engine/check_cache/check_cache.h"
#include "link_checks_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

TEST(CheckMemory, AYoungWorkingAnswerEndsItsCheckAtOnceAndEveryNewAnswerIsTold) {
    TestSite site{{}};
    TestSite partner{{}};
    const std::string out = OriginAs("partner.test", partner);
    site.SetPage("/",
                 "<html><head><link rel=stylesheet href=/s.css></head><body>"
                 "<img src=/logo.png alt=Logo><a href='" +
                     out +
                     "/kept.html'>kept</a>"
                     "<a href='" +
                     out + "/new.html'>new</a><a href='" + out +
                     "/gone.html'>gone</a></body></html>");
    site.SetPage("/s.css", "body { color: black }");
    site.SetPage("/logo.png", "png");
    partner.SetPage("/kept.html", "ok");
    partner.SetPage("/new.html", "ok");
    int64_t now = 1'000'000;
    CheckCache memory(QString(), 3600, [&now] { return now; });
    memory.Remember(site.origin() + "/logo.png", 200, "");
    memory.Remember(site.origin() + "/s.css", 200, "");
    memory.Remember(out + "/kept.html", 200, "");

    EngineSettings settings = Checking(partner);
    settings.checkMemory = &memory;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    std::vector<std::string> fromMemory;
    const CrawlFacts& facts = *spider.Facts();
    for (int32_t i = 0; i < facts.LinkFactCount(); ++i) {
        const LinkFacts link = facts.LinkFactAt(i);
        if (link.fromCache)
            fromMemory.push_back(link.url.toStdString() + ' ' + std::to_string(link.status));
    }
    EXPECT_EQ(fromMemory,
              (std::vector<std::string>{out + "/kept.html 200", site.origin() + "/logo.png 200"}));
    EXPECT_EQ(site.RequestCount("/logo.png"), 0);
    EXPECT_EQ(site.RequestCount("/s.css"), 1) << "a style sheet is read for what it names";
    EXPECT_EQ(partner.RequestCount("/kept.html"), 0);
    EXPECT_EQ(Asked(partner), (std::vector<std::string>{"GET /robots.txt", "HEAD /new.html",
                                                        "HEAD /gone.html", "GET /gone.html"}));
    EXPECT_TRUE(memory.Recall(out + "/new.html"));
    EXPECT_FALSE(memory.Recall(out + "/gone.html"));
}

}  // namespace
}  // namespace tarnwick::testing
