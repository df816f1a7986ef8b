// The HTML report as a reader sees it: rendered from file:// by Debian's headless Chromium,
// with the crawl's own site served on 127.0.0.1 to show that the page asks it for nothing.
// Skipped when chromium is not installed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "export/crawl_changes.h"
#include "export/export_files.h"
#include "fixed_crawl.h"
#include "support/qt_printers.h"
#include "testsite/test_site.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// In milliseconds, as QProcess takes it. The message in render() gives the same limit in seconds
// and has to change with it.
constexpr int ChromiumTimeoutMs = 60000;

// The text of each row of the table in <section id="`id`">, tags dropped.
QStringList TableRows(const QString& dom, const QString& id) {
    // The closing quote belongs to the search, so that an id is found whole and not as the
    // beginning of a longer one.
    const qsizetype start = dom.indexOf(QStringLiteral("<section id=\"") + id + u'"');
    // The name of the missing section is returned as the only row, so it appears in the message of
    // whichever comparison then fails.
    if (start < 0) return {QStringLiteral("<no section ") + id + u'>'};
    const QString section =
        dom.mid(start, dom.indexOf(QStringLiteral("</section>"), start) - start);
    // Takes what follows the first opening tbody tag, then cuts at the first closing one; this
    // leaves out the header row. A section without a tbody gives an empty text and thus no rows.
    const QString body =
        section.section(QStringLiteral("<tbody>"), 1).section(QStringLiteral("</tbody>"), 0, 0);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QStringList rows;
    // Splits at the bare tag, so a row element with attributes would not be seen as the start of a
    // row. The empty piece before the first row is skipped.
    for (QString row : body.split(QStringLiteral("<tr>"), Qt::SkipEmptyParts)) {
        // A space in place of each tag keeps neighbouring cells apart: "<td>200</td><td>1</td>"
        // ends up as "200 1" once the surplus blanks are gone.
        row.replace(tag, QStringLiteral(" "));
        row.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        row.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        row.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        // The ampersand is decoded last. Done first, it would turn "&amp;lt;" into "&lt;" and then
        // into "<", though the page shows "&lt;".
        row.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        rows.append(row.simplified());
    }
    return rows;
}

// The tooltips of the bars of the chart whose caption begins with `caption`: "label: count".
QStringList ChartBars(const QString& dom, const QString& caption) {
    // The caption is left open at its end, so its first words are enough to find the chart.
    const qsizetype start = dom.indexOf(QStringLiteral("<figcaption>") + caption);
    if (start < 0) return {QStringLiteral("<no chart ") + caption + u'>'};
    const QString figure = dom.mid(start, dom.indexOf(QStringLiteral("</figure>"), start) - start);
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    QStringList bars;
    for (auto it = title.globalMatch(figure); it.hasNext();) bars.append(it.next().captured(1));
    return bars;
}

// The width of a PNG image from its header; 0 when the file is none.
quint32 PngWidth(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = file.read(24);
    // The signature takes 8 bytes, the length and type of the first chunk 8 more, and then come
    // width and height with 4 each, which makes 24. A shorter file has no complete header, and the
    // bytes read below would lie outside it.
    if (!head.startsWith("\x89PNG\r\n\x1a\n") || head.size() < 24) return 0;
    // char may be signed; without the step through uchar a byte from 0x80 up would be widened with
    // its sign and set the higher bits too.
    const auto byte = [&head](int i) { return static_cast<quint32>(static_cast<uchar>(head[i])); };
    // The width is stored with its highest byte first. For 1280 the bytes are 0, 0, 5 and 0, and 5
    // << 8 gives 1280.
    return byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19);
}

// Writes the fixed crawl's report before each test and renders it on demand. A test that needs
// other data changes window, facts or a copy of the run, calls WriteHtmlReport again for the same
// file and then render(). Inside this namespace testing:: is tarnwick's own and ::testing is
// GoogleTest's.
class BrowserReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        // A skip in SetUp also keeps the test's body from running, so the tests may rely on
        // chromium being set.
        if (chromium.isEmpty())
            GTEST_SKIP() << "chromium is not installed (scripts/install-deps.sh installs it): "
                            "the report is not rendered";
        // The fixed crawl is filled in with the running site's address, so a report that did fetch
        // one of its links would reach that site and be noticed.
        origin = QString::fromStdString(site.origin());
        testing::FillFixedScreen(window.screen, origin);
        // Problems that are reported to the screen while the report is written become test
        // failures instead of passing unseen.
        window.screen.onProblem = [](const QString& message) {
            ADD_FAILURE() << message.toStdString();
        };
        facts = testing::FixedCrawlFacts(origin);
        WriteHtmlReport(window.screen, facts, testing::FixedCrawlRun(), reportFile);
    }

    // Chromium's output for the report (or `page`), with `arguments` besides the ones every run
    // has: a new profile, no service of its own, and no host name resolved (only the test's site is
    // reachable), so that nothing leaves this machine whatever the page did.
    QString render(const QStringList& arguments, const QString& page = {}) {
        // Declared before the process, so it is destroyed after it: the profile is not deleted
        // under a browser that is still running.
        const QTemporaryDir profile;
        QStringList all = {
            QStringLiteral("--headless"),
            QStringLiteral("--disable-gpu"),
            QStringLiteral("--disable-quic"),
            QStringLiteral("--no-first-run"),
            QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"),
            QStringLiteral("--disable-sync"),
            QStringLiteral("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"),
            QStringLiteral("--user-data-dir=") + profile.path()};
        if (geteuid() == 0) all.append(QStringLiteral("--no-sandbox"));  // root has none
        all += arguments;
        // An empty page stands for the report itself. The conversion to a file URL also escapes
        // characters in the path that would mean something else in a URL.
        all.append(QUrl::fromLocalFile(page.isEmpty() ? reportFile : page).toString());
        QProcess process;
        process.start(chromium, all);
        // This also returns false when the browser could not be started. The second wait lets the
        // killed process end before its QProcess is destroyed.
        if (!process.waitForFinished(ChromiumTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "chromium did not finish within 60 s";
        }
        // Output that arrived before a timeout is returned all the same, so a caller has to check
        // that the page is complete; the tests look for the mark data-render-ms.
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString chromium;
    testsite::TestSite site{{}};
    QString origin;
    testing::TestScreen window;
    testing::FakeCrawlFacts facts;
    // Must stay declared before reportFile, whose initialiser reads it: members are initialised in
    // the order of their declaration. Files written here are not deleted by the fixture, so they
    // can be looked at after a run.
    const QString buildFolder = QStringLiteral(TARNWICK_BUILD_DIR);
    // One page per test, as CTest may run them at once.
    const QString reportFile =
        buildFolder + QStringLiteral("/fixed-crawl-report-") +
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
        QStringLiteral(".html");
};

TEST_F(BrowserReportTest, TheTilesAndEveryTableHoldTheCrawlsRows) {
    const QString netLog = buildFolder + QStringLiteral("/fixed-crawl-report-net.json");
    // A log left by an earlier run must not be taken for this one's if the browser writes none.
    QFile::remove(netLog);
    const QString dom =
        render({QStringLiteral("--dump-dom"), QStringLiteral("--log-net-log=") + netLog});
    // The tables and tiles are built by the script, so without this mark the checks below would
    // fail one by one for the same cause.
    ASSERT_TRUE(dom.contains(u"data-render-ms=")) << "the report's script did not run to its end";

    // Each text starts at the bracket before its number, so ">5<" cannot be found at the end of a
    // 15, and it runs on through the label, which ties the number to its tile.
    for (const char* tile :
         {">5</span><span class=\"label\">pages (1 more without &lt;body&gt;)<",
          ">1</span><span class=\"label\">files<", ">2</span><span class=\"label\">failed links<",
          ">1</span><span class=\"label\">broken resources<",
          ">1</span><span class=\"label\">redirects<",
          ">3</span><span class=\"label\">outbound links (1 broken)<",
          ">1</span><span class=\"label\">keyword problems<",
          ">2</span><span class=\"label\">search hits<",
          ">1 min 15 s</span><span class=\"label\">duration<"})
        EXPECT_TRUE(dom.contains(QString::fromUtf8(tile))) << tile;
    EXPECT_EQ(dom.count(QStringLiteral("<svg")), 4) << "four charts";
    // Every page, file and link that was asked, by its answer; the unchecked link has none.
    EXPECT_EQ(
        ChartBars(dom, QStringLiteral("Status codes")),
        (QStringList{QStringLiteral("200: 9"), QStringLiteral("301: 1"), QStringLiteral("404: 2"),
                     QStringLiteral("500: 1"), QStringLiteral("no answer: 1")}));

    const QString hostile = QString::fromUtf16(testing::HostileTitle);
    const auto at = [this](const char* path) { return origin + QString::fromUtf8(path); };
    const auto t = [](const char* text) { return QString::fromUtf8(text); };
    const auto sp = QStringLiteral(" ");
    // Per table, per row, texts that its row holds.
    const std::vector<std::pair<const char*, std::vector<QStringList>>> tables = {
        {"failed",
         {{at("/gone"), t("404 404 Not Found"), t("“Gone page”"), t("and 2 more")},
          {at("/down"), t("0 connection refused"), t("“Down”")}}},
        {"resources", {{at("/img/missing.png"), t("“Map of the bay”")}}},
        {"redirects", {{at("/old") + t(" 301 ") + at("/a")}}},
        {"outbound", {{t("http://broken.test/x 500"), t("“Broken partner”")}}},
        {"unfetched",
         {{t("blocked ") + at("/private/") + t(" blocked by robots.txt")},
          {t("malformed htp://typo.test/ unknown scheme htp")},
          {t("not_followed ") + at("/cal/cal/cal/") + t(" the path repeats /cal three times")}}},
        {"keywords", {{at("/a") + t(" harbour")}}},
        {"search", {{at("/") + t(" bay body")}, {at("/a") + t(" tide in here head")}}},
        {"dup-titles", {{t("Home 2 ") + at("/") + sp + at("/b")}}},
        {"dup-descriptions", {{t("Tide tables for the bay 2")}}},
        {"missing", {{at("/b") + t(" description")}, {at("/c") + t(" title")}}},
        {"noindex", {{at("/c")}, {at("/quote") + sp + hostile}}},
        {"no-body", {{at("/frames") + t(" 200 text/html")}}},
        {"slowest",
         {{at("/quote") + t(" 2,600 3,600 200")},
          {at("/b") + t(" 1,800")},
          {at("/a") + t(" 340")},
          {at("/") + t(" 120")},
          {at("/frames") + t(" 90")},
          {at("/c") + t(" 60")}}},
    };
    for (const auto& [id, rows] : tables) {
        const QStringList shown = TableRows(dom, QString::fromUtf8(id));
        // Checked with an assertion, because the loop below indexes shown by the positions of the
        // expected rows. The rows found are printed, to show which one is missing or too many.
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(rows.size()))
            << id << ": " << shown.join(u'\n').toStdString();
        for (size_t i = 0; i < rows.size(); ++i)
            for (const QString& text : rows[i])
                EXPECT_TRUE(shown[i].contains(text))
                    << id << " row " << i << ": " << shown[i].toStdString() << " lacks "
                    << text.toStdString();
    }
    // The hostile title is text in its cell, not a script of the page.
    EXPECT_EQ(dom.count(QStringLiteral("<script")), 2);

    // Not one request reached the crawl's site, nor any socket at all.
    EXPECT_TRUE(this->site.Requests().empty()) << this->site.Requests()[0].target;
    QFile logFile(netLog);
    ASSERT_TRUE(logFile.open(QIODevice::ReadOnly)) << "no net log";
    const QJsonObject log = QJsonDocument::fromJson(logFile.readAll()).object();
    // The log gives event types as numbers and carries the table that names them, so the numbers
    // are looked up in the log itself instead of being fixed here.
    const QJsonObject types = log[u"constants"][u"logEventTypes"].toObject();
    const int requestStart = types[u"URL_REQUEST_START_JOB"].toInt(-1);
    const int connect = types[u"TCP_CONNECT"].toInt(-1);
    // With the name unknown the number would be -1 and no event would count as a request, so the
    // check below would pass without looking at one.
    ASSERT_GE(requestStart, 0);
    for (const QJsonValue& event : log[u"events"].toArray()) {
        const int type = event[u"type"].toInt();
        EXPECT_NE(type, connect) << "a TCP connection was opened";
        const QString url = event[u"params"][u"url"].toString();
        // Loading the report from disk may be logged as a request as well, so only addresses of
        // the crawl are refused: those with .test in them and those of the local site.
        if (type == requestStart) {
            EXPECT_FALSE(url.contains(u".test") || url.startsWith(origin)) << url.toStdString();
        }
    }
}

// A crawl that did not check resources or outbound links found none broken, and one without
// the keyword audit or a search text found no problem and no hit: it did not look.
TEST_F(BrowserReportTest, ChecksNotRunSaySoInsteadOfCountingNone) {
    CrawlRun run = testing::FixedCrawlRun();
    // Replaces the run's options as a whole, so what the fixed crawl had switched on cannot leak
    // in.
    run.options = {{QStringLiteral("search"), QString()},
                   {QStringLiteral("audit_keywords"), false},
                   {QStringLiteral("check_resources"), false},
                   {QStringLiteral("check_outbound"), false}};
    // With the checks off these lists would be empty. Empty lists alone would look like a clean
    // result, so the report must take "not run" from the options.
    window.screen.lstProblem.clear();
    window.screen.lstFound.clear();
    WriteHtmlReport(window.screen, facts, run, reportFile);
    const QString dom = render({QStringLiteral("--dump-dom")});
    ASSERT_TRUE(dom.contains(u"data-render-ms=")) << "the report's script did not run to its end";
    // A check that did not run shows a dash instead of 0. Outbound links still show their 3, as
    // the crawl found them without checking them; only the count of broken ones is left out.
    for (const char* shown : {"–</span><span class=\"label\">resources (not checked)<",
                              ">3</span><span class=\"label\">outbound links (not checked)<",
                              "–</span><span class=\"label\">keyword problems (not run)<",
                              "–</span><span class=\"label\">search hits (not run)<",
                              "Keyword problems <span class=\"badge\">not run</span></a>",
                              "Search hits <span class=\"badge\">not run</span></a>",
                              "<p class=\"not-run\">Not run: the keyword audit was off",
                              "<p class=\"not-run\">Not run: no search text was given"})
        EXPECT_TRUE(dom.contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(dom.contains(u"broken resources<"));
    for (const char* id : {"keywords", "search"}) {
        // The section is cut out before the search, since "None." may rightly stand in the
        // sections of checks that did run.
        const qsizetype start = dom.indexOf(u"<section id=\""_s + QString::fromUtf8(id));
        EXPECT_FALSE(dom.mid(start, dom.indexOf(u"</section>"_s, start) - start).contains(u"None."))
            << id;
    }
}

// With a baseline, what changed since it comes first, above the tiles; without one the section
// stays hidden.
TEST_F(BrowserReportTest, TheChangesSinceTheLastCrawlComeFirstAndEachTextStaysText) {
    // Renders the report that SetUp wrote, which has no baseline, before it is overwritten below.
    const QString dom = render({QStringLiteral("--dump-dom")});
    EXPECT_TRUE(dom.contains(
        u"<section id=\"changes\" class=\"changes\" aria-label=\"Since the last crawl\" hidden=\"\"></section>"_s));

    auto changes = std::make_shared<CrawlChanges>();
    changes->baselineStarted = u"2026-12-31T02:00:00Z"_s;
    changes->baselineVersion = u"1.3 build:11"_s;
    // The one new problem fills the tile and the badge with 1. No fixed problem is added, which
    // the last check on this section relies on.
    changes->newProblems = {Problem{
        u"failed"_s, {}, origin + u"/new"_s, 404, u"404 Not Found"_s, {{origin + u"/"_s, u"x"_s}}}};
    // A tag in an address and, in the next line, one in a title: both must come out escaped, as
    // text.
    changes->pagesGone = {origin + u"/<b>gone</b>"_s};
    changes->pagesChanged = {{origin + u"/"_s, u"title"_s, u"Old"_s, u"<i>New</i>"_s}};
    CrawlRun run = testing::FixedCrawlRun();
    run.changes = changes;
    // Not part of the comparison: it feeds the note about the check cache, which is looked for in
    // the whole page and not in the section.
    run.checksFromCache = 7;
    WriteHtmlReport(window.screen, facts, run, reportFile);
    const QString shown = render({QStringLiteral("--dump-dom")});
    ASSERT_TRUE(shown.contains(u"data-render-ms=")) << "the report's script did not run to its end";
    const qsizetype section = shown.indexOf(u"<section id=\"changes\""_s);
    EXPECT_LT(section, shown.indexOf(u"<section id=\"tiles\""_s));
    // Cut to the section, so a text that also stands in another table does not count as found
    // here.
    const QString text = shown.mid(section, shown.indexOf(u"</section>"_s, section) - section);
    for (const QString& part :
         {u"<h2>Since the last crawl</h2>"_s,
          u"Compared with the crawl started 2026-12-31 02:00:00 UTC (Tarnwick 1.3 build:11)."_s,
          u">1</span><span class=\"label\">new problems<"_s,
          u"New problems <span class=\"badge\">1</span>"_s, u"404 Not Found"_s,
          u"&lt;b&gt;gone&lt;/b&gt;"_s, u"“Old” → “&lt;i&gt;New&lt;/i&gt;”"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u"Fixed problems"_s)) << "an empty list is left out";
    EXPECT_TRUE(shown.contains(u" · 7 checks answered from the check cache"_s));
}

// Checks stopped by Ctrl-C are neither broken nor working: counted on their tiles and listed.
TEST_F(BrowserReportTest, LinksWhoseCheckWasStoppedAreCountedAndListedAsNotChecked) {
    // Gives the fixed crawl's unchecked outbound link the reason of a stopped check. The number of
    // outbound links stays 3, of which the tile then counts one as not checked.
    for (LinkFacts& link : facts.links)
        if (link.url == u"http://unchecked.test/") link.reason = QString::fromLatin1(kNotChecked);
    // A status of -1 together with this reason marks a resource without a result. It is not
    // flagged as broken, so the tile still counts 1 broken resource and adds this one in brackets.
    facts.links.push_back(LinkFacts{LinkKind::Resource,
                                    origin + QStringLiteral("/late.png"),
                                    -1,
                                    QString::fromLatin1(kNotChecked),
                                    {},
                                    false,
                                    {{origin + u'/', QStringLiteral("Late")}}});
    WriteHtmlReport(window.screen, facts, testing::FixedCrawlRun(), reportFile);
    const QString dom = render({QStringLiteral("--dump-dom")});
    ASSERT_TRUE(dom.contains(u"data-render-ms=")) << "the report's script did not run to its end";
    for (const char* tile :
         {">1</span><span class=\"label\">broken resources (1 not checked)<",
          ">3</span><span class=\"label\">outbound links (1 broken, 1 not checked)<"})
        EXPECT_TRUE(dom.contains(QString::fromUtf8(tile))) << tile;
    const QStringList rows = TableRows(dom, QStringLiteral("unchecked"));
    // One row for each of the two links above. The size is asserted before the rows are indexed.
    ASSERT_EQ(rows.size(), 2) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows[0].startsWith(u"outbound http://unchecked.test/")) << rows[0].toStdString();
    EXPECT_TRUE(
        rows[1].startsWith(QStringLiteral("resource ") + origin + QStringLiteral("/late.png")))
        << rows[1].toStdString();
}

// With --check-sitemaps the report lists the sitemaps and their findings; without, neither.
TEST_F(BrowserReportTest, TheSitemapsAndWhatTheySayAgainstTheCrawlHaveTablesOfTheirOwn) {
    // The report from SetUp has no sitemap data, and then the section is absent from the page, not
    // merely empty.
    EXPECT_FALSE(render({QStringLiteral("--dump-dom")}).contains(u"id=\"sitemaps\""_s));
    SitemapReport sitemaps;
    // The second file is one that the first names and that could be fetched but not read: it has
    // status 200, no entries and the parser's message. Its row ends with the sitemap that led to
    // it.
    sitemaps.files = {{origin + u"/sitemap.xml"_s, {}, 200, true, 1, {}},
                      {origin + u"/bad.xml"_s, origin + u"/sitemap.xml"_s, 200, false, 0,
                       u"line 3: not well-formed XML: Opening and ending tag mismatch."_s}};
    // The two kinds are opposites: an address in a sitemap that no crawled page links to, and a
    // crawled page that no sitemap lists. The second kind has no sitemap to name, so its row ends
    // with the text.
    sitemaps.findings = {{SitemapFindingKind::Orphan,
                          origin + u"/lonely"_s,
                          200,
                          origin + u"/bad.xml"_s,
                          {},
                          u"no page of the crawl links to it"_s},
                         {SitemapFindingKind::NotInSitemap,
                          origin + u"/a"_s,
                          200,
                          {},
                          {},
                          u"indexable, and in no sitemap"_s}};
    CrawlRun run = testing::FixedCrawlRun();
    run.sitemaps = std::make_shared<const SitemapReport>(sitemaps);
    WriteHtmlReport(window.screen, facts, run, reportFile);
    const QString dom = render({QStringLiteral("--dump-dom")});
    ASSERT_TRUE(dom.contains(u"data-render-ms=")) << "the report's script did not run to its end";
    // Whole rows are compared here, so an added column or a changed order fails the test.
    EXPECT_EQ(TableRows(dom, u"sitemaps"_s),
              (QStringList{origin + u"/sitemap.xml 200 1"_s,
                           origin +
                               u"/bad.xml 200 0 line 3: not well-formed XML: Opening and "
                               u"ending tag mismatch. "_s +
                               origin + u"/sitemap.xml"_s}));
    EXPECT_EQ(TableRows(dom, u"sitemap-findings"_s),
              (QStringList{
                  u"sitemap_orphan "_s + origin +
                      u"/lonely 200 no page of the crawl links to it "_s + origin + u"/bad.xml"_s,
                  u"not_in_sitemap "_s + origin + u"/a 200 indexable, and in no sitemap"_s}));
}

TEST_F(BrowserReportTest, ScreenshotsAreTakenWideAndNarrow) {
    for (const int width : {1280, 400}) {
        const QString shot = buildFolder + QStringLiteral("/fixed-crawl-report-%1.png").arg(width);
        // Removed first, so that a picture from an earlier run cannot pass when the browser takes
        // none; PngWidth then returns 0.
        QFile::remove(shot);
        render({QStringLiteral("--screenshot=") + shot,
                QStringLiteral("--window-size=%1,900").arg(width),
                QStringLiteral("--hide-scrollbars")});
        // The picture is as wide as the window, also at 400, a phone's size; the scrollbars are
        // hidden so they take no part of it.
        EXPECT_EQ(PngWidth(shot), static_cast<quint32>(width)) << shot.toStdString();
    }
}

// A page of the test's own, outside the report's policy, clicks and types in the report's
// tables through an iframe and writes down what each table then shows.
constexpr char HarnessPage[] = R"(<!DOCTYPE html><pre id="out"></pre>
<iframe id="report" src="{{report}}"></iframe>
<script>
const out = [];
const done = () => { document.getElementById('out').textContent = out.join('\n'); };
document.getElementById('report').addEventListener('load', () => {
  const report = document.getElementById('report').contentDocument;
  const section = (id) => report.getElementById(id);
  const shown = (id) => section(id).querySelector('.rows').textContent;
  const firstCell = (id) => section(id).querySelector('tbody td').textContent;
  const click = (id, label) => section(id).querySelector(`button[aria-label="${label}"]`).click();
  out.push('failed ' + shown('failed'));
  click('failed', 'Next page');
  out.push('next ' + shown('failed'));
  click('failed', 'Last page');
  out.push('last ' + shown('failed') + ' ' + firstCell('failed'));
  const rowCount = (id) => section(id).querySelectorAll('tbody tr').length;
  report.defaultView.dispatchEvent(new Event('beforeprint'));
  out.push('on paper ' + rowCount('failed'));
  report.defaultView.dispatchEvent(new Event('afterprint'));
  out.push('on screen ' + rowCount('failed'));
  const time = section('slowest').querySelectorAll('th button')[1];
  time.click();
  out.push('ascending ' + firstCell('slowest'));
  time.click();
  out.push('descending ' + firstCell('slowest'));
  const filter = section('failed').querySelector('input');
  filter.value = 'Missing-11';
  filter.dispatchEvent(new Event('input'));
  setTimeout(() => {
    out.push('filtered ' + shown('failed') + ' ' + firstCell('failed'));
    filter.value = 'zzzz';
    filter.dispatchEvent(new Event('input'));
    setTimeout(() => { out.push('none ' + firstCell('failed')); done(); }, 500);
  }, 500);
});
</script>)";

TEST_F(BrowserReportTest, TablesArePagedSortedByAColumnFilteredByTextAndWholeOnPaper) {
    // With the fixed crawl's two failed links this makes 122 rows. The number is padded to three
    // digits, missing-000 to missing-119, so that the filter text "Missing-11" fits exactly the
    // ten from 110 to 119, missing-011 not among them.
    for (int i = 0; i < 120; ++i)
        facts.links.push_back(
            LinkFacts{LinkKind::Failed,
                      origin + QStringLiteral("/missing-%1").arg(i, 3, 10, QChar(u'0')),
                      404,
                      {},
                      {},
                      true,
                      {{origin + u'/', QString()}}});
    WriteHtmlReport(window.screen, facts, testing::FixedCrawlRun(), reportFile);
    const QString harness = buildFolder + QStringLiteral("/fixed-crawl-harness.html");
    QFile file(harness);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The frame gets the bare file name, which works because the harness lies in the same folder
    // as the report.
    file.write(QString::fromUtf8(HarnessPage)
                   .replace(QStringLiteral("{{report}}"), QFileInfo(reportFile).fileName())
                   .toUtf8());
    file.close();

    const QString dom =
        render({QStringLiteral("--dump-dom"), QStringLiteral("--allow-file-access-from-files"),
                QStringLiteral("--virtual-time-budget=5000")},
               harness);
    const QString at = origin;
    // A page holds 50 rows, so the third begins at row 101. Two rows belong to the fixed crawl, so
    // row 101 is the 99th that was added, missing-098. Paper shows all 122 rows, and the screen
    // then returns to the last page's 22. The first click on the time column sorts upwards and
    // puts /c, the fastest page, on top; the second puts /quote there.
    const QString expected = QStringLiteral(
                                 "failed 1–50 of 122\n"
                                 "next 51–100 of 122\n"
                                 "last 101–122 of 122 %1/missing-098\n"
                                 "on paper 122\n"
                                 "on screen 22\n"
                                 "ascending %1/c\n"
                                 "descending %1/quote\n"
                                 "filtered 1–10 of 10 %1/missing-110\n"
                                 "none No row holds “zzzz”.")
                                 .arg(at);
    // Takes the text between the tags of the harness's own output element, which stands before the
    // frame.
    EXPECT_EQ(
        dom.section(QStringLiteral("<pre id=\"out\">"), 1).section(QStringLiteral("</pre>"), 0, 0),
        expected);
}

// The CSV that a table's button saves, caught where the page hands it to the browser.
constexpr char CsvHarnessPage[] = R"(<!DOCTYPE html><pre id="out"></pre>
<iframe id="report" src="{{report}}"></iframe>
<script>
document.getElementById('report').addEventListener('load', () => {
  const frame = document.getElementById('report');
  const report = frame.contentDocument;
  // Caught as it is made, so that the page is dumped with it whatever the machine's load.
  let saved = '';
  const PageBlob = frame.contentWindow.Blob;
  frame.contentWindow.Blob = function(parts, options) {
    saved = parts.join('');
    return new PageBlob(parts, options);
  };
  frame.contentWindow.URL.createObjectURL = () => 'about:blank';
  const issues = [...report.querySelectorAll('#overview li')].map(
      (li) => li.querySelector('.severity').textContent + ' ' + li.querySelector('a').textContent +
              ' ' + li.querySelector('.badge').textContent + ' ' + li.querySelector('a').hash);
  report.querySelector('#all-urls button.csv').click();
  document.getElementById('out').textContent = issues.join('\n') + '\n--\n' + saved;
});
</script>)";

// The report opens with the issues (after what changed since a baseline, here hidden, as there
// is none), each leading to its table; all URLs are one table, whose
// rows are saved as CSV from the page, a text that would run as a formula made inert.
TEST_F(BrowserReportTest, TheOverviewLeadsToEachIssueAndAllUrlsAreSavedAsCsv) {
    const QString dom = render({QStringLiteral("--dump-dom")});
    const qsizetype changes = dom.indexOf(
        u"<section id=\"changes\" class=\"changes\" "
        u"aria-label=\"Since the last crawl\" hidden=");
    EXPECT_EQ(changes, dom.indexOf(u"<section"));
    // The search starts one character after the hidden section, so it finds the second section of
    // the page, which has to be the overview.
    EXPECT_EQ(dom.indexOf(u"<section id=\"overview\""), dom.indexOf(u"<section", changes + 1))
        << "the report opens with it";
    const QString at = origin;
    EXPECT_EQ(TableRows(dom, QStringLiteral("issue-missing-h1")).size(), 6);
    // Pages, files and links together; the CSV below must have the same 14 rows and one for the
    // header.
    EXPECT_EQ(TableRows(dom, QStringLiteral("all-urls")).size(), 14);
    // A link to a redirect is a row of the page that holds it, with where to link instead.
    EXPECT_EQ(TableRows(dom, QStringLiteral("issue-links-to-redirects")),
              QStringList{at + u"/ Old "_s + at + u"/old "_s + at + u"/a"_s});
    const QStringList byPage = TableRows(dom, QStringLiteral("by-page"));
    ASSERT_FALSE(byPage.isEmpty());
    EXPECT_TRUE(byPage[0].startsWith(at + u'/')) << byPage[0].toStdString();

    // Named differently from the other test's harness, as the two may run at the same time in the
    // same folder.
    const QString harness = buildFolder + QStringLiteral("/fixed-crawl-csv-harness.html");
    QFile file(harness);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QString::fromUtf8(CsvHarnessPage)
                   .replace(QStringLiteral("{{report}}"), QFileInfo(reportFile).fileName())
                   .toUtf8());
    file.close();
    const QString out =
        render({QStringLiteral("--dump-dom"), QStringLiteral("--allow-file-access-from-files"),
                QStringLiteral("--virtual-time-budget=5000")},
               harness)
            .section(QStringLiteral("<pre id=\"out\">"), 1)
            .section(QStringLiteral("</pre>"), 0, 0)
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // The harness puts a line with two hyphens between the issues and the CSV. Each issue is one
    // line: severity, name, count and the anchor of its table.
    const QStringList overview = out.section(QStringLiteral("\n--\n"), 0, 0).split(u'\n');
    // The issues begin with an error and end with a notice, so the first and last lines show that
    // they are ordered by severity.
    EXPECT_EQ(overview.first(), u"error Broken page links 2 #issue-broken-page-links");
    EXPECT_TRUE(overview.contains(u"warning Missing h1 6 #issue-missing-h1"_s))
        << overview.join(u'\n').toStdString();
    EXPECT_EQ(overview.last(), u"notice Duplicate descriptions 2 #issue-duplicate-description");
    // CSV rows end in CRLF, which also tells them from a plain line feed inside a field. The end
    // of the last row leaves an empty piece, which is skipped.
    const QStringList csv =
        out.section(QStringLiteral("\n--\n"), 1).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(csv.size(), 15) << out.toStdString();
    // With the byte-order mark that spreadsheets want to read UTF-8.
    EXPECT_EQ(csv[0],
              u"\ufeffURL,Status,Kind,Indexable,Title,Title length,Description length,h1,"
              u"Canonical,Depth,Links in,Links out,Words,Bytes,Time (ms)"_s);
    // Status, kind, whether it may be indexed, title and the title's length: "Home" has 4
    // characters.
    EXPECT_TRUE(csv[1].startsWith(at + u"/,200,page,yes,Home,4,"_s)) << csv[1].toStdString();
    // An address that was never asked for has no status and no page data, so these fields stay
    // empty but keep their commas, to hold the columns in place. The single 1 is the eleventh
    // field, "Links in".
    EXPECT_TRUE(csv.contains(u"htp://typo.test/,,malformed,no: malformed,,,,,,,1,,,,"_s))
        << out.toStdString();
}

}  // namespace
}  // namespace tarnwick
