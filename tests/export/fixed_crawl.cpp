/*
 * Builds the one small crawl that the export tests compare against, in three parts that belong
 * together: the facts of pages and links, the window's boxes and lists, and the run with its times
 * and options. The facts and the window take the same `origin`, and both must be given the same
 * one, or the findings in the window name pages that the facts do not have. Tests pick pages and
 * links by position and compare exact numbers, so the order and the values here are part of what
 * they expect.
 */
#include "fixed_crawl.h"

namespace tarnwick::testing {

namespace {

// Derives the other numbers from the response time so that pages differ in a predictable way: 120
// ms gives a first byte at 30 ms and 1120 bytes. The rest describes an ordinary page that answered
// 200, and the caller then changes what is special about it.
PageFacts Page(const QString& url, const QString& title, const QString& description, int32_t depth,
               int32_t responseMs) {
    PageFacts page;
    page.url = url;
    page.status = 200;
    page.depth = depth;
    page.responseMs = responseMs;
    page.ttfbMs = responseMs / 4;
    page.bytes = 1000 + responseMs;
    page.contentType = QStringLiteral("text/html; charset=utf-8");
    page.title = title;
    page.description = description;
    page.linksOut = 3;
    page.linkedFrom = 1;
    return page;
}

// Sets the first seven fields of LinkFacts in their declared order. `contentType` and `bytes` are
// not among them and keep their defaults until the caller fills them in.
LinkFacts Link(LinkKind kind, const QString& url, int32_t status, bool broken,
               std::vector<LinkSource> foundOn, const QString& reason = {},
               const QString& target = {}) {
    return LinkFacts{kind, url, status, reason, target, broken, std::move(foundOn)};
}

}  // namespace

// Nothing is put between the two parts, so `path` brings its own leading slash. The result matches
// the facts when they were made with the default origin.
QString SiteUrl(const char* path) {
    return QString::fromUtf16(FixedOrigin) + QString::fromUtf8(path);
}

FakeCrawlFacts FixedCrawlFacts(const QString& origin) {
    const auto at = [&origin](const char* path) { return origin + QString::fromUtf8(path); };
    FakeCrawlFacts facts;
    // Shared by /a and /c to make the duplicate description. The duplicate title is "Home" against
    // "Home " with a trailing space.
    const QString tides = QStringLiteral("Tide tables for the bay");
    facts.pages = {
        Page(at("/"), QStringLiteral("Home"), QStringLiteral("Welcome to the bay"), 0, 120),
        Page(at("/a"), QStringLiteral("Tides & times"), tides, 1, 340),
        Page(at("/b"), QStringLiteral("Home "), QString(), 1, 1800),
        Page(at("/c"), QString(), tides, 2, 60),
        Page(at("/frames"), QStringLiteral("Frames"), QStringLiteral("A frameset"), 1, 90),
        Page(at("/quote"), QString::fromUtf16(HostileTitle),
             QStringLiteral("Ünïcödé ✓ 🌊 line\nbreak\ttab \\ back"), 2, 2600),
    };
    // No page links to the start page, so the 1 that Page() sets does not fit it.
    facts.pages[0].linkedFrom = 0;
    facts.pages[3].noindex = true;
    facts.pages[5].noindex = true;
    facts.pages[3].canonical = at("/a");
    facts.pages[4].hasBody = false;

    const LinkSource fromB{at("/b"), QStringLiteral("Gone page")};
    // A status of -1 stands for a link that was never fetched and 0 for one that gave no answer.
    // /gone has four sources, one of them without a text, to show that all are kept and in this
    // order.
    facts.links = {
        Link(LinkKind::Failed, at("/gone"), 404, true,
             {fromB,
              {at("/c"), QStringLiteral("old link")},
              {at("/quote"), QString()},
              {at("/a"), QStringLiteral("see also")}},
             QStringLiteral("404 Not Found")),
        Link(LinkKind::Failed, at("/down"), 0, true, {{at("/"), QStringLiteral("Down")}},
             QStringLiteral("connection refused")),
        Link(LinkKind::Outbound, QStringLiteral("http://elsewhere.test/"), 200, false,
             {{at("/"), QStringLiteral("Partner")}}),
        Link(LinkKind::Outbound, QStringLiteral("http://broken.test/x"), 500, true,
             {{at("/a"), QStringLiteral("Broken partner")}},
             QStringLiteral("500 Internal Server Error")),
        Link(LinkKind::Outbound, QStringLiteral("http://unchecked.test/"), -1, false,
             {{at("/a"), QStringLiteral("Unchecked")}}),
        Link(LinkKind::Resource, at("/img/missing.png"), 404, true,
             {{at("/a"), QStringLiteral("Map of the bay")}}, QStringLiteral("404 Not Found")),
        Link(LinkKind::Resource, at("/style.css"), 200, false, {{at("/"), QString()}}),
        Link(LinkKind::Redirect, at("/old"), 301, false, {{at("/"), QStringLiteral("Old")}}, {},
             at("/a")),
        Link(LinkKind::Blocked, at("/private/"), -1, false, {{at("/"), QStringLiteral("Staff")}},
             QStringLiteral("blocked by robots.txt")),
        Link(LinkKind::Malformed, QStringLiteral("htp://typo.test/"), -1, false,
             {{at("/b"), QStringLiteral("Typo")}}, QStringLiteral("unknown scheme htp")),
        Link(LinkKind::File, at("/tides.pdf"), 200, false,
             {{at("/a"), QStringLiteral("Tide tables")}}),
        Link(LinkKind::NotFollowed, at("/cal/cal/cal/"), -1, false,
             {{at("/c"), QStringLiteral("Next")}},
             QStringLiteral("the path repeats /cal three times")),
    };
    // The file is found by its place, second from the end: index 10 of 12. A link added after it
    // would shift this to the wrong entry. The reference stays valid because the vector does not
    // grow again.
    LinkFacts& file = facts.links[facts.links.size() - 2];
    file.contentType = QStringLiteral("application/pdf");
    file.bytes = 5120;
    return facts;
}

void FillFixedScreen(MainScreen& screen, const QString& origin) {
    const auto at = [&origin](const char* path) { return origin + QString::fromUtf8(path); };
    screen.txtStartUrl.setText(origin.mid(origin.indexOf(u"//") + 2));
    screen.lstProblem.append(at("/a") + QStringLiteral(" is missing harbour"));
    screen.lstFound.append(QStringLiteral("bay in ") + at("/") + QStringLiteral(" Body"));
    // The words found contain " in " themselves, so whoever takes the line apart cannot cut at the
    // first one.
    screen.lstFound.append(QStringLiteral("tide in here in ") + at("/a") + QStringLiteral(" Head"));
}

// The start is given in UTC, so the written times do not depend on the time zone of the machine
// that runs the tests.
CrawlRun FixedCrawlRun() {
    const QDateTime started(QDate(2026, 1, 2), QTime(10, 0), Qt::UTC);
    return CrawlRun{started,
                    started.addSecs(75),
                    {{QStringLiteral("search"), QStringLiteral("bay")},
                     {QStringLiteral("audit_keywords"), true},
                     {QStringLiteral("avoid"), QStringList{QStringLiteral("*/private/*")}}}};
}

}  // namespace tarnwick::testing
