// The canonical and hreflang targets that no link of the site reaches: checked once after the
// crawl, under robots.txt, read for their head, and never made pages of the crawl.

#include <gtest/gtest.h>

#include "link_checks_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

// Each checked target as "url status reason -> redirect [noindex] canonical: c hreflang: a b".
std::vector<std::string> TargetsOf(WebSpider& spider, const TestSite& site) {
    // The result is dropped: Facts() is asked first so that CheckedTargets() is read after the
    // facts of the finished crawl have been called for. CrawlAll must therefore have run before
    // this helper.
    spider.Facts();
    std::vector<std::string> lines;
    for (const TargetFacts& target : spider.CheckedTargets()) {
        // A target that was not asked for shows as -1 followed by its reason, such as
        // "/private/en.html -1 blocked by robots.txt".
        std::string line = Local(site, target.url) + ' ' + std::to_string(target.status);
        if (!target.reason.isEmpty()) line += ' ' + target.reason.toStdString();
        if (!target.redirect.isEmpty()) line += " -> " + Local(site, target.redirect);
        if (target.noindex) line += " noindex";
        if (!target.canonical.isEmpty()) line += " canonical: " + Local(site, target.canonical);
        for (const HreflangLink& alternate : target.hreflang)
            line += " hreflang: " + Local(site, alternate.url);
        lines.push_back(line);
    }
    return lines;
}

// An anchor joins / to /page.html and nothing else that is crawled, so the other addresses are
// known from head links alone. /page.html is also named as an hreflang target, and because a link
// reaches it, it must stay out of the target list.
void ServeTargets(TestSite& site) {
    site.SetPage("/robots.txt", "User-agent: *\nDisallow: /private/\n");
    site.SetPage("/",
                 "<html><head><link rel=canonical href='/hidden.html'>"
                 "<link rel=alternate hreflang=fr href='/fr.html'>"
                 "<link rel=alternate hreflang=de href='/page.html'></head>"
                 "<body><a href='/page.html'>Page</a></body></html>");
    // Gives one target for each outcome: a redirect, an address closed by robots.txt, an address
    // with no page behind it (404), and /fr.html, which / has already named and which must not be
    // checked twice.
    site.SetPage("/page.html",
                 "<html><head><link rel=canonical href='/moved.html'>"
                 "<link rel=alternate hreflang=en href='/private/en.html'>"
                 "<link rel=alternate hreflang=it href='/gone.html'>"
                 "<link rel=alternate hreflang=fr href='/fr.html'></head><body>Page</body></html>");
    // Its own canonical is read and reported, yet /elsewhere.html gets no line of its own in the
    // expected list: the targets of a target are not checked in turn.
    site.SetPage("/hidden.html",
                 "<html><head><meta name=robots content=noindex>"
                 "<link rel=canonical href='/elsewhere.html'></head><body>Hidden</body></html>");
    // /never.html is linked from the body of a target and from nowhere else, so a request for it
    // would mean that a target had been treated as a page.
    site.SetPage("/fr.html",
                 "<html><head><link rel=alternate hreflang=fr href='/fr.html'></head>"
                 "<body><a href='/never.html'>Jamais</a></body></html>");
    // Leads to a page that is a target in its own right. A single request for /hidden.html then
    // shows that the redirect is noted without being followed to a second fetch.
    site.SetRule("/moved.html", testsite::ParseRuleWords("status=301 location=/hidden.html"));
}

TEST(AuditTargets, EachTargetNoLinkReachesIsCheckedOnceAndReadForItsHead) {
    TestSite site{{}};
    ServeTargets(site);
    EngineSettings settings = QuickSettings();
    settings.checkAuditTargets = true;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site)), (std::vector<std::string>{"/", "/page.html"}));
    // The order is that of discovery: the canonical of / and then its hreflang, followed by those
    // of /page.html. /fr.html keeps the place where it was first named.
    EXPECT_EQ(TargetsOf(spider, site), (std::vector<std::string>{
                                           "/hidden.html 200 noindex canonical: /elsewhere.html",
                                           "/fr.html 200 hreflang: /fr.html",
                                           "/moved.html 301 -> /hidden.html",
                                           "/private/en.html -1 blocked by robots.txt",
                                           "/gone.html 404 404 Not Found",
                                       }));
    // Each asked once, by GET; none becomes a page, a failure or a link of the crawl.
    EXPECT_EQ(site.RequestCount("/hidden.html"), 1);
    EXPECT_EQ(site.RequestCount("/fr.html"), 1);
    EXPECT_EQ(site.RequestCount("/private/en.html"), 0);
    EXPECT_EQ(site.RequestCount("/never.html"), 0);
    // A HEAD answer would carry no markup, and the noindex, canonical and hreflang values above
    // come from the markup.
    for (const std::string& asked : Asked(site)) EXPECT_TRUE(asked.starts_with("GET ")) << asked;
    // Two pages were crawled although five targets are listed, so the targets are kept out of the
    // counts, the failures and the queue.
    EXPECT_EQ(spider.CrawledCount(), 2);
    EXPECT_EQ(Failed(spider, site), std::vector<std::string>{});
    EXPECT_EQ(Queue(spider, site), std::vector<std::string>{});
    EXPECT_EQ(spider.Facts()->PageFactCount(), 2);
}

TEST(AuditTargets, WithoutTheSwitchNoTargetIsFetched) {
    TestSite site{{}};
    ServeTargets(site);
    WebSpider spider(QuickSettings());
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    // TargetsOf asks for the facts as well, so this also shows that asking for them starts no
    // check while the switch is off.
    EXPECT_EQ(TargetsOf(spider, site), std::vector<std::string>{});
    // /private/en.html is left out because it gets no request even with the switch on, and so
    // would prove nothing here.
    for (const char* path : {"/hidden.html", "/fr.html", "/moved.html", "/gone.html"})
        EXPECT_EQ(site.RequestCount(path), 0) << path;
}

}  // namespace
}  // namespace tarnwick::testing
