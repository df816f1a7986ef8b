#include "fixed_crawl.h"

namespace tarnwick::testing {

namespace {

PageFacts Page(const char* path, const QString& title, const QString& description, int32_t depth,
               int32_t responseMs) {
    PageFacts page;
    page.url = SiteUrl(path);
    page.status = 200;
    page.depth = depth;
    page.responseMs = responseMs;
    page.bytes = 1000 + responseMs;
    page.contentType = QStringLiteral("text/html; charset=utf-8");
    page.title = title;
    page.description = description;
    page.linksOut = 3;
    page.linkedFrom = 1;
    return page;
}

LinkFacts Link(LinkKind kind, const QString& url, int32_t status, bool broken,
               std::vector<LinkSource> foundOn, const QString& reason = {},
               const QString& target = {}) {
    return LinkFacts{kind, url, status, reason, target, broken, std::move(foundOn)};
}

}  // namespace

QString SiteUrl(const char* path) {
    return QStringLiteral("http://site.test") + QString::fromUtf8(path);
}

FakeCrawlFacts FixedCrawlFacts() {
    FakeCrawlFacts facts;
    const QString tides = QStringLiteral("Tide tables for the bay");
    facts.pages = {
        Page("/", QStringLiteral("Home"), QStringLiteral("Welcome to the bay"), 0, 120),
        Page("/a", QStringLiteral("Tides & times"), tides, 1, 340),
        Page("/b", QStringLiteral("Home "), QString(), 1, 1800),
        Page("/c", QString(), tides, 2, 60),
        Page("/frames", QStringLiteral("Frames"), QStringLiteral("A frameset"), 1, 90),
        Page("/quote", QString::fromUtf16(HostileTitle),
             QStringLiteral("Ünïcödé ✓ 🌊 line\nbreak\ttab \\ back"), 2, 2600),
    };
    facts.pages[0].linkedFrom = 0;
    facts.pages[3].noindex = true;
    facts.pages[3].canonical = SiteUrl("/a");
    facts.pages[4].hasBody = false;

    const LinkSource fromB{SiteUrl("/b"), QStringLiteral("Gone page")};
    facts.links = {
        Link(LinkKind::Failed, SiteUrl("/gone"), 404, true,
             {fromB,
              {SiteUrl("/c"), QStringLiteral("old link")},
              {SiteUrl("/quote"), QString()},
              {SiteUrl("/a"), QStringLiteral("see also")}},
             QStringLiteral("404 Not Found")),
        Link(LinkKind::Failed, SiteUrl("/down"), 0, true, {{SiteUrl("/"), QStringLiteral("Down")}},
             QStringLiteral("connection refused")),
        Link(LinkKind::Outbound, QStringLiteral("http://elsewhere.test/"), 200, false,
             {{SiteUrl("/"), QStringLiteral("Partner")}}),
        Link(LinkKind::Outbound, QStringLiteral("http://broken.test/x"), 500, true,
             {{SiteUrl("/a"), QStringLiteral("Broken partner")}},
             QStringLiteral("500 Internal Server Error")),
        Link(LinkKind::Outbound, QStringLiteral("http://unchecked.test/"), -1, false,
             {{SiteUrl("/a"), QStringLiteral("Unchecked")}}),
        Link(LinkKind::Resource, SiteUrl("/img/missing.png"), 404, true,
             {{SiteUrl("/a"), QStringLiteral("Map of the bay")}}, QStringLiteral("404 Not Found")),
        Link(LinkKind::Resource, SiteUrl("/style.css"), 200, false, {{SiteUrl("/"), QString()}}),
        Link(LinkKind::Redirect, SiteUrl("/old"), 301, false,
             {{SiteUrl("/"), QStringLiteral("Old")}}, {}, SiteUrl("/a")),
        Link(LinkKind::Blocked, SiteUrl("/private/"), -1, false,
             {{SiteUrl("/"), QStringLiteral("Staff")}}, QStringLiteral("blocked by robots.txt")),
        Link(LinkKind::Malformed, QStringLiteral("htp://typo.test/"), -1, false,
             {{SiteUrl("/b"), QStringLiteral("Typo")}}, QStringLiteral("unknown scheme htp")),
    };
    return facts;
}

void FillFixedScreen(MainScreen& screen) {
    screen.txtStartUrl.setText(QStringLiteral("site.test"));
    screen.lstProblem.append(SiteUrl("/a") + QStringLiteral(" is missing harbour"));
    screen.lstFound.append(QStringLiteral("bay in ") + SiteUrl("/") + QStringLiteral(" Body"));
    screen.lstFound.append(QStringLiteral("tide in here in ") + SiteUrl("/a") +
                           QStringLiteral(" Head"));
}

CrawlRun FixedCrawlRun() {
    const QDateTime started(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC);
    return CrawlRun{started,
                    started.addSecs(75),
                    {{QStringLiteral("search"), QStringLiteral("bay")},
                     {QStringLiteral("audit_keywords"), true},
                     {QStringLiteral("avoid"), QStringList{QStringLiteral("*/private/*")}}}};
}

}  // namespace tarnwick::testing
