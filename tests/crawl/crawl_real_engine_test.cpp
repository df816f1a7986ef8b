// From GoTo to the end of "Crawl all" through the real engine and the project's test site:
// the window's lists and counts must be the site's.

#include <gtest/gtest.h>

#include <QStringList>

#include "crawl/crawl_all.h"
#include "crawl/go_to.h"
#include "engine/web_spider.h"
#include "settings/memory_settings_store.h"
#include "testsite/test_site.h"
#include "ui/main_screen.h"

namespace tarnwick::testing {
namespace {

QStringList Lines(const ListBox& list) {
    QStringList lines;
    for (int32_t i = 0; i < list.count(); ++i) lines.append(list.line(i));
    return lines;
}

TEST(CrawlRealEngine, TheWindowShowsTheWholeFixtureSite) {
    testsite::TestSite site{{std::string(TARNWICK_ENGINE_FIXTURES) + "/site", 0, 0}};
    EngineSettings settings;
    settings.connectTimeout = std::chrono::milliseconds(1000);
    settings.totalTimeout = std::chrono::milliseconds(1000);
    WebSpider spider(settings);
    MemorySettingsStore store;
    MainScreen screen(spider, store);
    QStringList problems;
    screen.onProblem = [&problems](const QString& message) { problems.append(message); };
    const QString origin = QString::fromStdString(site.origin());
    const auto url = [&origin](const char* path) { return origin + QString::fromLatin1(path); };

    screen.txtStartUrl.setText(QString::fromStdString(site.domain()));
    ASSERT_EQ(GoTo(screen), EngineOutcome::Done);
    EXPECT_TRUE(screen.chkReady.checked());
    EXPECT_EQ(Lines(screen.lstUnspidered), QStringList{url("/")});
    ASSERT_EQ(CrawlAll(screen), EngineOutcome::Done);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();

    // Every page that read and has a body, in queue order: not the failed links, the
    // redirects out or back, the non-HTML files, nor the frameset page.
    const QStringList recorded = {
        url("/"),
        url("/about.html"),
        url("/products/index.html"),
        url("/news/"),
        url("/contact.html"),
        url("/new-page.html"),
        url("/private/open.html"),
        url("/team.html"),
        url("/history.html"),
        url("/catalogue/widget.html"),
        url("/catalogue/gadget.html"),
        url("/products/prices.html"),
        url("/news/2024/spring.html"),
        url("/news/2024/summer.html?id=2"),
        url("/news/2024/summer.html?id=3"),
        url("/news/archive.html"),
        url("/people/anna.html"),
        url("/people/ben.html"),
        url("/map.html"),
        url("/areas/north.html"),
        url("/charsets/utf8.html"),
        url("/charsets/latin1.html"),
        url("/charsets/cp1252.html"),
        url("/charsets/sjis.html"),
        url("/news/frame-left.html"),
        url("/news/frame-right.html"),
    };
    EXPECT_EQ(Lines(screen.lstSpidered), recorded);
    for (const ListBox* list : {&screen.lstPageTitle, &screen.lstPageData, &screen.lstDescribe,
                                &screen.lstMapXml})
        EXPECT_EQ(list->count(), recorded.size()) << list->name().toStdString();
    EXPECT_EQ(screen.txtDidCount.text(), QString::number(recorded.size()));
    EXPECT_EQ(spider.CrawledCount(), 36);

    EXPECT_EQ(Lines(screen.lstFail),
              (QStringList{url("/missing.html"), url("/loop-a.html"), url("/error.html"),
                           url("/news/gone.html"), url("/people/carl.html")}));
    EXPECT_EQ(screen.txtFailCount.text(), QStringLiteral("5"));
    EXPECT_EQ(Lines(screen.lstOutbound),
              (QStringList{QStringLiteral("http://www.example.org/"),
                           QStringLiteral("https://partner.example.org/about?ref=tw"),
                           QStringLiteral("http://social.example.net/harbour"),
                           QStringLiteral("http://partner.example.org/welcome")}));
    EXPECT_EQ(screen.txtOutCount.text(), QStringLiteral("4"));
    EXPECT_EQ(screen.lstUnspidered.count(), 0);
    EXPECT_EQ(screen.txtDoCount.text(), QStringLiteral("0"));
    EXPECT_FALSE(screen.chkReady.checked());
    EXPECT_FALSE(screen.chkReading.checked());
}

}  // namespace
}  // namespace tarnwick::testing
