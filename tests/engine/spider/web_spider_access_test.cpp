// What the user gives the crawl to reach a site (headers, cookies, a sign-in) goes to the
// crawl's own origin alone: an outside host never sees it, be it linked, checked, asked for its
// robots.txt or reached by a redirect from the site. A proxy carries every request.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "link_checks_run.h"
#include "support/test_proxy.h"

namespace tarnwick::testing {
namespace {

using testsite::ParseRuleWords;
using testsite::TestSite;

// What of the user's access a request carried, as "name=value" lines of the headers it names.
std::vector<std::string> AccessSeen(const testsite::SeenRequest& request) {
    std::vector<std::string> seen;
    for (const auto& [name, value] : request.headers)
        if (name == "authorization" || name == "cookie" || name == "x-env")
            seen.push_back(name + '=' + value);
    return seen;
}

// The site behind a sign-in and a cookie, linking out to partner.test (on `outside`) and
// redirecting to it.
void ServeStaging(TestSite& site, TestSite& outside) {
    const std::string partner = OriginAs("partner.test", outside);
    site.SetPage("/", "<a href='/old.html'>p</a><a href='/go.html'>go</a><a href='" + partner +
                          "/linked.html'>out</a>");
    // libcurl would make the relative Location absolute with the sign-in in it.
    site.SetRule("/old.html", ParseRuleWords("location=/private.html"));
    site.SetRule("/", ParseRuleWords("basic=ann:s3cret"));
    site.SetPage("/private.html", "<p>private</p>");
    site.SetRule("/private.html", ParseRuleWords("basic=ann:s3cret cookie=session=abc"));
    site.SetRule("/go.html", ParseRuleWords("location=" + partner + "/landing.html"));
    outside.SetPage("/linked.html", "ok");
    outside.SetPage("/landing.html", "ok");
}

EngineSettings StagingAccess(const TestSite& outside) {
    EngineSettings settings = Checking(outside);
    settings.access.headers = {"X-Env: staging"};
    settings.access.cookies = {"session=abc"};
    // The file's cookie for the outside host stays home all the same.
    settings.access.fileCookies = {{"partner.test", true, "/", false, "leak", "1"}};
    settings.access.signIn = true;
    settings.access.credentials = {"ann", "s3cret"};
    settings.userAgent = "StagingCheck/1";
    return settings;
}

TEST(SiteAccess, TheOwnSiteGetsTheSignInHeadersAndCookiesAndNoOutsideHostDoes) {
    TestSite site{{}};
    TestSite outside{{}};
    ServeStaging(site, outside);
    auto spider = std::make_unique<WebSpider>(StagingAccess(outside));
    GoTo(*spider, site.domain());
    CrawlAll(*spider, site);
    EXPECT_EQ(Failed(*spider, site), std::vector<std::string>{});
    EXPECT_EQ(FactsOf(*spider, LinkKind::Redirect, site.origin()),
              (std::vector<std::string>{"/old.html 302 -> /private.html <- /: p",
                                        "/go.html 302 -> " + OriginAs("partner.test", outside) +
                                            "/landing.html <- /: go"}));
    EXPECT_EQ(FactsOf(*spider, LinkKind::Outbound, OriginAs("partner.test", outside)),
              (std::vector<std::string>{"/linked.html 200 <- " + site.origin() + "/: out",
                                        "/landing.html 200 <- " + site.origin() + "/: "}));
    spider.reset();
    for (const auto& request : site.Requests())
        EXPECT_EQ(AccessSeen(request),
                  (std::vector<std::string>{"authorization=Basic YW5uOnMzY3JldA==",
                                            "cookie=session=abc", "x-env=staging"}))
            << request.target;
    // robots.txt, the linked page and the redirect's target, each in the user agent given.
    ASSERT_GE(outside.Requests().size(), 3u);
    for (const auto& request : outside.Requests()) {
        EXPECT_EQ(AccessSeen(request), std::vector<std::string>{}) << request.target;
        EXPECT_EQ(request.userAgent, "StagingCheck/1");
    }
}

// A crawl started at https keeps its secrets from an http page of its own host.
TEST(SiteAccess, ACrawlStartedAtHttpsSendsNothingOverHttp) {
    TestSite site{{}};
    TestSite outside{{}};
    ServeStaging(site, outside);
    EngineSettings settings = StagingAccess(outside);
    settings.access.httpsOnly = true;
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(Failed(spider, site), std::vector<std::string>{"/ 401 <- "});
    for (const auto& request : site.Requests())
        EXPECT_EQ(AccessSeen(request), std::vector<std::string>{}) << request.target;
}

TEST(SiteAccess, TheNetrcFileSignsInToTheOwnSiteAlone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    TestSite site{{}};
    TestSite outside{{}};
    ServeStaging(site, outside);
    site.SetRule("/private.html", ParseRuleWords("basic=ann:s3cret"));
    QFile netrc(home.filePath(QStringLiteral(".netrc")));
    ASSERT_TRUE(netrc.open(QIODevice::WriteOnly));
    netrc.write(
        "machine 127.0.0.1 login ann password s3cret\n"
        "machine partner.test login ann password s3cret\n");
    netrc.close();
    EngineSettings settings = Checking(outside);
    settings.access.netrc = true;
    settings.access.netrcFile = netrc.fileName().toStdString();
    auto spider = std::make_unique<WebSpider>(settings);
    GoTo(*spider, site.domain());
    CrawlAll(*spider, site);
    EXPECT_EQ(Failed(*spider, site), std::vector<std::string>{});
    spider->Facts();  // the outbound checks run to their end
    spider.reset();
    ASSERT_GE(outside.Requests().size(), 3u);
    for (const auto& request : outside.Requests())
        EXPECT_EQ(AccessSeen(request), std::vector<std::string>{}) << request.target;
}

// The window's question: once a crawl, for the own origin's 401 alone, and the page asked again.
TEST(SiteAccess, TheWindowAsksOnceACrawlForTheOwnSitesSignIn) {
    TestSite site{{}};
    TestSite outside{{}};
    ServeStaging(site, outside);
    site.SetRule("/private.html", ParseRuleWords("basic=ann:s3cret"));
    outside.SetRule("/linked.html", ParseRuleWords("basic=bob:other"));
    std::vector<std::string> asked;
    EngineSettings settings = Checking(outside);
    settings.askSignIn = [&asked](const std::string& origin) -> std::optional<SignIn> {
        asked.push_back(origin);
        return asked.size() == 1 ? std::optional<SignIn>({"ann", "s3cret"}) : std::nullopt;
    };
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(Failed(spider, site), std::vector<std::string>{});
    EXPECT_EQ(asked, std::vector<std::string>{site.origin()});
    // A new crawl forgets the sign-in, and asks again; declined, the page stays refused.
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(Failed(spider, site), std::vector<std::string>{"/ 401 <- "});
    EXPECT_EQ(asked, (std::vector<std::string>{site.origin(), site.origin()}));
}

TEST(SiteAccess, AProxyCarriesEveryRequest) {
    TestSite site{{}};
    site.SetPage("/", "<a href='/a.html'>a</a>");
    site.SetPage("/a.html", "a");
    TestProxy proxy;
    EngineSettings settings = QuickSettings();
    settings.proxy = proxy.url();
    WebSpider spider(settings);
    GoTo(spider, site.domain());
    CrawlAll(spider, site);
    EXPECT_EQ(Failed(spider, site), std::vector<std::string>{});
    EXPECT_EQ(proxy.RequestLines(),
              (std::vector<std::string>{"GET " + site.origin() + "/robots.txt HTTP/1.1",
                                        "GET " + site.origin() + "/ HTTP/1.1",
                                        "GET " + site.origin() + "/a.html HTTP/1.1"}));
    EXPECT_EQ(site.Requests().size(), 3u);
}

// libcurl's own reading of http_proxy is left on.
TEST(SiteAccess, TheProxyOfTheEnvironmentIsUsed) {
    TestSite site{{}};
    TestProxy proxy;
    ASSERT_EQ(::setenv("http_proxy", proxy.url().c_str(), 1), 0);
    {
        WebSpider spider(QuickSettings());
        GoTo(spider, site.domain());
        CrawlAll(spider, site);
    }
    ::unsetenv("http_proxy");
    EXPECT_EQ(proxy.RequestLines().size(), 2u);
}

}  // namespace
}  // namespace tarnwick::testing
