// The resources that a page's CSS names, in its style elements, its style attributes and the
// style sheets it links (read in turn, each once), checked with the page's other resources
// against the test site.

#include <gtest/gtest.h>

#include <algorithm>

#include "link_checks_run.h"

namespace tarnwick::testing {
namespace {

using testsite::TestSite;

EngineSettings CheckingResources() {
    EngineSettings settings = QuickSettings();
    settings.checkResources = true;
    return settings;
}

// The requests of the site for style sheets, as "METHOD target", by target, then method.
std::vector<std::string> SheetsAsked(const TestSite& site) {
    std::vector<std::string> asked = Asked(site);
    std::erase_if(asked, [](const std::string& request) { return !request.ends_with(".css"); });
    const auto key = [](const std::string& request) {
        const std::size_t blank = request.find(' ');
        return std::pair(request.substr(blank), request.substr(0, blank));
    };
    std::sort(asked.begin(), asked.end(),
              [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
    return asked;
}

TEST(StyleResources, ABrokenImageOfAPagesCssNamesThePage) {
    TestSite site{{}};
    site.SetPage("/", "<html><body><a href='docs/guide.html'>Guide</a></body></html>");
    site.SetPage("/docs/guide.html",
                 "<html><head><base href='/theme/'><style>\n"
                 "@import 'print.css' print;\n"
                 "body { background: url( \"back.png\" ) }\n"
                 "/* .old { background: url(old.png) } */\n"
                 ".mark { filter: url(#glow) }\n"
                 "</style></head><body>"
                 "<div style=\"background-image: url('../icons/missing.png')\">Guide</div>"
                 "</body></html>");
    site.SetPage("/theme/print.css", "p { color: black }");
    WebSpider spider(CheckingResources());
    GoTo(spider, site.domain());
    EXPECT_EQ(Pages(CrawlAll(spider, site)), (std::vector<std::string>{"/", "/docs/guide.html"}));
    EXPECT_EQ(FactsOf(spider, LinkKind::Resource, site.origin()),
              (std::vector<std::string>{
                  "/theme/print.css 200 <- /docs/guide.html: <style>",
                  "/theme/back.png 404 404 Not Found <- /docs/guide.html: <style>",
                  "/icons/missing.png 404 404 Not Found <- /docs/guide.html: style attribute"}));
    EXPECT_EQ(site.RequestCount("/theme/old.png"), 0);
}

// Two sheets that import each other: each is asked once, by the GET that reads it (a preload
// of it before its link included), and each missing file is found on the sheet that names it.
TEST(StyleResources, SheetsThatImportEachOtherAreReadOnceAndNameTheirBrokenFiles) {
    TestSite site{{}};
    site.SetPage("/",
                 "<html><head><link rel=preload as=style href='/css/a.css'>"
                 "<link rel=stylesheet href='/css/a.css'></head><body>Home</body></html>");
    site.SetPage("/css/a.css",
                 "@import 'b.css';\n"
                 "@font-face { font-family: A; src: url(../fonts/a.woff2) format('woff2') }\n"
                 ".home { background: url(\"/icons/home.png\") }");
    site.SetPage("/css/b.css",
                 "@import url(a.css);\n"
                 "@font-face { font-family: B; src: url('../fonts/b.woff') }\n"
                 ".nav { background: url(../icons/home.png) }");
    WebSpider spider(CheckingResources());
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(
        FactsOf(spider, LinkKind::Resource, site.origin()),
        (std::vector<std::string>{
            "/css/a.css 200 <- /:  <- /css/b.css: @import", "/css/b.css 200 <- /css/a.css: @import",
            "/fonts/a.woff2 404 404 Not Found <- /css/a.css: url() in stylesheet",
            "/icons/home.png 404 404 Not Found <- /css/a.css: url() in stylesheet"
            " <- /css/b.css: url() in stylesheet",
            "/fonts/b.woff 404 404 Not Found <- /css/b.css: url() in stylesheet"}));
    EXPECT_EQ(SheetsAsked(site), (std::vector<std::string>{"GET /css/a.css", "GET /css/b.css"}));
}

// A sheet first checked as another resource, a preload on an earlier page, is still read
// where a later page links it as a style sheet.
TEST(StyleResources, ASheetPreloadedOnAnEarlierPageIsReadWhereALaterOneLinksIt) {
    TestSite site{{}};
    site.SetPage("/",
                 "<html><head><link rel=preload as=style href='/c.css'></head>"
                 "<body><a href=two.html>Two</a></body></html>");
    site.SetPage("/two.html", "<html><head><link rel=stylesheet href='/c.css'></head></html>");
    site.SetPage("/c.css", ".c { background: url(c.png) }");
    WebSpider spider(CheckingResources());
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(
        FactsOf(spider, LinkKind::Resource, site.origin()),
        (std::vector<std::string>{"/c.css 200 <- /:  <- /two.html: ",
                                  "/c.png 404 404 Not Found <- /c.css: url() in stylesheet"}));
    EXPECT_EQ(SheetsAsked(site), (std::vector<std::string>{"GET /c.css", "HEAD /c.css"}));
}

TEST(StyleResources, ASheetThatRobotsTxtDisallowsIsNotFetched) {
    TestSite site{{}};
    site.SetPage("/robots.txt", "User-agent: *\nDisallow: /private/\n");
    site.SetPage("/",
                 "<html><head><link rel=stylesheet href='/private/p.css'>"
                 "<link rel=stylesheet href='/css/open.css'></head><body></body></html>");
    site.SetPage("/private/p.css", ".p { background: url(/icons/p.png) }");
    site.SetPage("/private/q.css", ".q { background: url(/icons/q.png) }");
    site.SetPage("/css/open.css", "@import '/private/q.css';");
    WebSpider spider(CheckingResources());
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(FactsOf(spider, LinkKind::Blocked, site.origin()),
              (std::vector<std::string>{"/private/p.css -1 blocked by robots.txt <- /: ",
                                        "/private/q.css -1 blocked by robots.txt <- "
                                        "/css/open.css: @import"}));
    EXPECT_EQ(SheetsAsked(site), std::vector<std::string>{"GET /css/open.css"});
}

// A sheet is read as browsers read it: where its redirects end, its references resolved
// against that URL, and only when it is CSS. What it names on another host is not checked,
// as no resource of another host is.
TEST(StyleResources, ASheetIsReadWhereItsRedirectsEndAndOnlyAsCss) {
    TestSite site{{}};
    TestSite partner{{}};
    site.SetPage("/",
                 "<html><head><link rel=stylesheet href='/old.css'>"
                 "<link rel=stylesheet href='/plain.css'></head><body></body></html>");
    site.SetRule("/old.css", testsite::ParseRuleWords("status=301 location=/theme/new.css"));
    site.SetPage("/theme/new.css", ".a { background: url(back.png) }\n.b { background: url(" +
                                       OriginAs("partner.test", partner) + "/logo.png) }");
    site.SetPage("/plain.css", ".c { background: url(/never.png) }");
    site.SetRule("/plain.css", testsite::ParseRuleWords("type=text/plain"));
    EngineSettings settings = CheckingResources();
    settings.resolve = {Mapped("partner.test", partner)};
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(FactsOf(spider, LinkKind::Resource, site.origin()),
              (std::vector<std::string>{
                  "/old.css 200 <- /: ", "/plain.css 200 <- /: ",
                  "/theme/back.png 404 404 Not Found <- /old.css: url() in stylesheet"}));
    EXPECT_EQ(SheetsAsked(site),
              (std::vector<std::string>{"GET /old.css", "GET /plain.css", "GET /theme/new.css"}));
    EXPECT_TRUE(partner.Requests().empty());
}

// A sheet that imports ever new sheets ends with the crawl's bound on the URLs it knows.
TEST(StyleResources, AChainOfImportsEndsAtTheUrlLimit) {
    constexpr int kSheets = 50;
    TestSite site{{}};
    site.SetPage("/", "<html><head><link rel=stylesheet href='/s/1.css'></head></html>");
    for (int i = 1; i <= kSheets; ++i)
        site.SetPage("/s/" + std::to_string(i) + ".css",
                     "@import '" + std::to_string(i + 1) + ".css';");
    EngineSettings settings = CheckingResources();
    settings.maxKnownUrls = 10;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    spider.Facts();
    EXPECT_LE(SheetsAsked(site).size(), settings.maxKnownUrls);
    EXPECT_EQ(site.RequestCount("/s/" + std::to_string(kSheets) + ".css"), 0);
}

}  // namespace
}  // namespace tarnwick::testing
