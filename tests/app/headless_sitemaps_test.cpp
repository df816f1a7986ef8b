// --check-sitemaps over the real engine and a site served on 127.0.0.1: robots.txt names an
// index and a sitemap on another host; the index names a gzip file, a plain sitemap sent
// gzip-encoded, a malformed one and a missing one. The rows of the links file and the JSON's
// sitemaps are held to exactly what the site holds.

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "engine/spider/web_spider.h"
#include "headless_run_fixture.h"
#include "support/qt_printers.h"
#include "testsite/site_reply.h"
#include "testsite/test_site.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

// Drives the real engine through the headless run against a site the fixture builds, then compares
// the written links file and JSON with exact expectations. The constructor sets up the site and
// the options; a test switches on checkSitemaps or changes the site before it calls run(), and
// only afterwards reads the files back. A file that cannot be opened reads as a null string, so it
// shows up as a failed comparison. Every run within a test writes to the same two paths, so
// results of a first crawl must be taken before a second one starts, and the second uses a
// WebSpider of its own.
QString ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The body element is there even when links is empty, because the crawler records only pages that
// have one. All pages share the title "t", which is harmless here as the tests look at sitemap
// findings alone.
std::string Page(const std::string& head, const std::string& links) {
    return "<html><head><title>t</title>" + head + "</head><body>" + links + "</body></html>";
}

std::string UrlSet(const std::string& origin, const std::vector<std::string>& paths) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<urlset xmlns=\"http://www.sitemaps.org/"
        "schemas/sitemap/0.9\">\n";
    for (const std::string& path : paths)
        xml += "<url><loc>" + (path[0] == '/' ? origin + path : path) + "</loc></url>\n";
    return xml + "</urlset>\n";
}

// Each address of the site plays one part in the expected findings, and the lists in the tests
// follow from these parts. A page added here, or a link added to the home page, changes the
// expected rows, counts and orders below.
class SitemapsTest : public testing::HeadlessRunTest {
protected:
    SitemapsTest() {
        // The members are built before this body runs, so the server already knows its origin.
        // Sitemap entries need absolute URLs, hence the origin in each of them.
        const std::string o = site.origin();
        site.SetPage("/robots.txt", "User-agent: *\nDisallow: /private/\nSitemap: " + o +
                                        "/sitemap-index.xml\nSitemap: http://other.test/s.xml\n");
        // These five links are all that the crawl can reach by itself. /unlisted.html is linked
        // but stands in no sitemap, and /orphan.html is left out so that only a sitemap leads to
        // it.
        site.SetPage("/", Page("",
                               "<a href=/a.html>a</a><a href=/noindex.html>n</a>"
                               "<a href=/canonical.html>c</a><a href=/unlisted.html>u</a>"
                               "<a href=/moved.html>m</a>"));
        site.SetPage("/a.html", Page("", ""));
        site.SetPage("/noindex.html", Page("<meta name=robots content=noindex>", ""));
        site.SetPage("/canonical.html", Page("<link rel=canonical href=/a.html>", ""));
        site.SetPage("/unlisted.html", Page("", ""));
        site.SetRule("/moved.html", testsite::ParseRuleWords("status=301 location=/a.html"));
        // The child can be reached only through the orphan. It shows that the crawl follows the
        // links of an orphan, and since a page does link to it, it is reported as not_in_sitemap
        // and not as an orphan.
        site.SetPage("/orphan.html", Page("", "<a href=/orphan-child.html>child</a>"));
        site.SetPage("/orphan-child.html", Page("", ""));
        // The order of the four entries is the order in which the sitemaps and their findings are
        // expected later. Nothing is set for /no-such.xml, so the site answers 404 for it.
        site.SetPage("/sitemap-index.xml",
                     "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
                     "<sitemap><loc>" +
                         o +
                         "/pages.xml.gz</loc></sitemap>\n"
                         "<sitemap><loc>" +
                         o +
                         "/more.xml</loc></sitemap>\n"
                         "<sitemap><loc>" +
                         o +
                         "/broken.xml</loc></sitemap>\n"
                         "<sitemap><loc>" +
                         o +
                         "/no-such.xml</loc></sitemap>\n"
                         "</sitemapindex>\n");
        // The stored bytes are themselves compressed and the rule below gives only a content type,
        // so the reader has to unpack the file. For /more.xml the page is plain text and the rule
        // asks for the encoding of the transfer.
        site.SetPage("/pages.xml.gz",
                     testsite::Encoded(UrlSet(o, {"/", "/a.html", "/noindex.html",
                                                  "/canonical.html", "/moved.html"}),
                                       "gzip"));
        site.SetRule("/pages.xml.gz", testsite::ParseRuleWords("type=application/gzip"));
        // /gone.html is never set up and answers 404. /a.html stands in both sitemaps, and the
        // expected rows hold nothing about it, so a URL listed twice is no finding.
        site.SetPage("/more.xml", UrlSet(o, {"/orphan.html", "/gone.html", "/a.html",
                                             "http://elsewhere.test/page"}));
        site.SetRule("/more.xml", testsite::ParseRuleWords("type=application/xml encoding=gzip"));
        site.SetPage("/broken.xml", "<urlset>\n<url><loc>" + o + "/a.html</loc>\n</urlset>\n");
        options.domain = QString::fromStdString(site.domain());
        options.linksCsv = inFolder(u"links.csv"_s);
        options.jsonFile = inFolder(u"crawl.json"_s);
        options.quiet = true;
    }

    // Lists the pages in the order of the JSON written by the latest run. A missing or unreadable
    // file gives an empty list, so callers first assert that the run succeeded.
    QStringList pagesCrawled() {
        QStringList urls;
        const QJsonObject json =
            QJsonDocument::fromJson(ReadAll(options.jsonFile).toUtf8()).object();
        for (const QJsonValue& page : json[u"pages"_s].toArray())
            urls.append(page[u"url"_s].toString());
        return urls;
    }
    QString url(const char* path) const {
        return QString::fromStdString(site.origin()) + QString::fromUtf8(path);
    }

    // Declared before the engine, so the engine is destroyed first, while the server still exists.
    testsite::TestSite site{{}};
    WebSpider engine;
};

TEST_F(SitemapsTest, TheLinksFileGainsARowForEachProblemOfTheSitemaps) {
    options.checkSitemaps = true;
    ASSERT_EQ(run(engine), ExitDone) << err.toStdString();
    QStringList rows = ReadAll(options.linksCsv).split(u"\r\n"_s);
    // Keeps only the rows that the sitemap check adds. The header, the ordinary link rows and the
    // empty piece after the last line break all drop out.
    rows.removeIf([](const QString& row) {
        return !row.startsWith(u"sitemap_"_s) && !row.startsWith(u"not_in_sitemap,"_s);
    });
    const QString index = url("/sitemap-index.xml");
    const QString more = url("/more.xml");
    const QString pages = url("/pages.xml.gz");
    // The columns are kind, url, status, found_on, text, target and reason, and found_on holds the
    // file that names the URL. A reason is quoted only where it has a comma. /gone.html has two
    // rows, one because nothing links to it and one because it fails. The order counts too: unread
    // or malformed sitemaps first, then the URLs sitemap by sitemap, then the pages in none.
    EXPECT_EQ(rows, (QStringList{
                        u"sitemap_error,http://other.test/s.xml,,"_s + url("/robots.txt") +
                            u",,,\"not read: on another host than the crawl's, whose own "
                            u"robots.txt would have to name it\""_s,
                        u"sitemap_error,"_s + url("/broken.xml") + u",200,"_s + index +
                            u",,,line 3: not well-formed XML: Opening and ending tag "
                            u"mismatch."_s,
                        u"sitemap_error,"_s + url("/no-such.xml") + u",404,"_s + index +
                            u",,,not read: answered 404 Not Found"_s,
                        u"sitemap_broken,"_s + url("/noindex.html") + u",200,"_s + pages +
                            u",,,noindex"_s,
                        u"sitemap_broken,"_s + url("/canonical.html") + u",200,"_s + pages +
                            u",,"_s + url("/a.html") + u",canonical URL names another page"_s,
                        u"sitemap_broken,"_s + url("/moved.html") + u",301,"_s + pages + u",,"_s +
                            url("/a.html") + u",redirects"_s,
                        u"sitemap_orphan,"_s + url("/orphan.html") + u",200,"_s + more +
                            u",,,no page of the crawl links to it"_s,
                        u"sitemap_orphan,"_s + url("/gone.html") + u",404,"_s + more +
                            u",,,no page of the crawl links to it"_s,
                        u"sitemap_broken,"_s + url("/gone.html") + u",404,"_s + more +
                            u",,,fails: 404 Not Found"_s,
                        u"sitemap_broken,http://elsewhere.test/page,,"_s + more +
                            u",,,off the crawl's domain: not fetched"_s,
                        u"not_in_sitemap,"_s + url("/unlisted.html") +
                            u",200,,,,\"indexable, and in no sitemap\""_s,
                        u"not_in_sitemap,"_s + url("/orphan-child.html") +
                            u",200,,,,\"indexable, and in no sitemap\""_s,
                    }));
    // Cross-host sitemaps are named, never fetched; elsewhere.test is never asked either.
    EXPECT_EQ(site.RequestCount("/orphan.html"), 1);
}

TEST_F(SitemapsTest, TheJsonNamesEachSitemapWithItsStatusAndCount) {
    options.checkSitemaps = true;
    ASSERT_EQ(run(engine), ExitDone) << err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(ReadAll(options.jsonFile).toUtf8()).object();
    QStringList files;
    // Each sitemap becomes "url status count", with " index" added for an index. A null status, as
    // for a sitemap that was never requested, shows as "-", so it cannot be mistaken for a number.
    for (const QJsonValue& file : json[u"sitemaps"_s].toArray())
        files.append(
            file[u"url"_s].toString() + u' ' +
            (file[u"status"_s].isNull() ? u"-"_s : QString::number(file[u"status"_s].toInt())) +
            u' ' + QString::number(file[u"url_count"_s].toInt()) +
            (file[u"index"_s].toBool() ? u" index"_s : QString()));
    // The two sitemaps named by robots.txt come first and the four named by the index after them.
    // For an index the count is that of the sitemaps it names, here 4.
    EXPECT_EQ(files,
              (QStringList{url("/sitemap-index.xml") + u" 200 4 index"_s,
                           u"http://other.test/s.xml - 0"_s, url("/pages.xml.gz") + u" 200 5"_s,
                           url("/more.xml") + u" 200 4"_s, url("/broken.xml") + u" 200 0"_s,
                           url("/no-such.xml") + u" 404 0"_s}));
    // These are the twelve rows of the links file: 3 errors, 5 broken, 2 orphans and 2 pages in no
    // sitemap.
    EXPECT_EQ(json[u"sitemap_findings"_s].toArray().size(), 12);

    // The overview's issue types of the sitemaps, with the URLs each names in crawl order.
    QStringList issues;
    for (const QJsonValue& issue : json[u"issues"_s].toArray()) {
        const QString type = issue[u"type"_s].toString();
        if (!type.contains(u"sitemap"_s)) continue;
        QStringList urls;
        for (const QJsonValue& url : issue[u"urls"_s].toArray()) urls.append(url.toString());
        issues.append(type + u": "_s + urls.join(u' '));
    }
    // The sitemap_broken rows split in two here: failing or redirecting URLs, and pages that
    // answer but are not to be indexed. /gone.html counts as broken and not as an orphan, and the
    // URL on the foreign host is under no type.
    EXPECT_EQ(
        issues,
        (QStringList{
            u"sitemap_broken_urls: "_s + url("/gone.html") + u' ' + url("/moved.html"),
            u"sitemap_not_indexable: "_s + url("/noindex.html") + u' ' + url("/canonical.html"),
            u"sitemap_orphans: "_s + url("/orphan.html"),
            u"missing_from_sitemaps: "_s + url("/unlisted.html") + u' ' +
                url("/orphan-child.html")}));
}

// The sitemaps' findings are part of the crawl a baseline is compared with: a second crawl of
// the same site finds them still there, neither fixed nor new.
TEST_F(SitemapsTest, ASecondCrawlFindsTheSitemapsProblemsStillThere) {
    options.checkSitemaps = true;
    ASSERT_EQ(run(engine), ExitDone) << err.toStdString();
    const QString baseline = inFolder(u"first.json"_s);
    // The second run writes its JSON to the same path, so the first one is copied aside to serve
    // as the baseline.
    ASSERT_TRUE(QFile::copy(options.jsonFile, baseline));
    options.baseline = baseline;
    WebSpider again;
    ASSERT_EQ(run(again), ExitDone) << err.toStdString();
    const QJsonObject changes = QJsonDocument::fromJson(ReadAll(options.jsonFile).toUtf8())
                                    .object()[u"changes"_s]
                                    .toObject();
    // A list that is absent from the JSON reads as empty. The two checks for an empty list
    // therefore mean something only together with the count of still_there below.
    const auto sitemapTypes = [&changes](const char16_t* list) {
        QStringList types;
        for (const QJsonValue& problem : changes[QString::fromUtf16(list)].toArray())
            if (problem[u"type"_s].toString().contains(u"sitemap"_s))
                types.append(problem[u"type"_s].toString());
        return types;
    };
    EXPECT_EQ(sitemapTypes(u"fixed_problems"), QStringList());
    EXPECT_EQ(sitemapTypes(u"new_problems"), QStringList());
    // Seven is also the number of URLs under the four sitemap issues of the test above: 2 broken,
    // 2 not indexable, 1 orphan and 2 missing.
    EXPECT_EQ(sitemapTypes(u"still_there").size(), 7)
        << sitemapTypes(u"still_there").join(u' ').toStdString();
}

// An index that names more sitemaps than a crawl reads: those past the bound are counted on
// the index rather than kept each as a row, however many indexes name them.
TEST_F(SitemapsTest, SitemapsPastTheBoundAreCountedOnTheIndexThatNamesThem) {
    const std::string o = site.origin();
    std::string index =
        "<?xml version=\"1.0\"?>\n<sitemapindex "
        "xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n";
    for (int i = 0; i < 1200; ++i)
        index += "<sitemap><loc>" + o + "/s" + std::to_string(i) + ".xml</loc></sitemap>\n";
    // Replaces the fixture's robots.txt, so that the big index is the only sitemap the crawl
    // starts from.
    site.SetPage("/robots.txt", "User-agent: *\nSitemap: " + o + "/big-index.xml\n");
    site.SetPage("/big-index.xml", index + "</sitemapindex>\n");
    options.checkSitemaps = true;
    ASSERT_EQ(run(engine), ExitDone) << err.toStdString();
    const QJsonArray files = QJsonDocument::fromJson(ReadAll(options.jsonFile).toUtf8())
                                 .object()[u"sitemaps"_s]
                                 .toArray();
    // The index takes one of the 1000 places, which leaves 999 for its children: 1200 - 999 = 201
    // are not read. The url_count still tells all 1200.
    EXPECT_EQ(files.size(), 1000);
    EXPECT_EQ(files[0][u"problem"_s].toString(),
              u"201 sitemaps past the 1000 that a crawl reads: not read"_s);
    EXPECT_EQ(files[0][u"url_count"_s].toInt(), 1200);
}

// What the crawl lists before the orphans is what it lists without the option.
TEST_F(SitemapsTest, TheOrphansAreCrawledAfterWhatTheLinksReach) {
    ASSERT_EQ(run(engine), ExitDone) << err.toStdString();
    // Must be read before the second run, which overwrites the JSON.
    const QStringList without = pagesCrawled();
    EXPECT_FALSE(QJsonDocument::fromJson(ReadAll(options.jsonFile).toUtf8())
                     .object()
                     .contains(u"sitemaps"_s));
    EXPECT_FALSE(ReadAll(options.linksCsv).contains(u"sitemap"_s));
    EXPECT_FALSE(ReadAll(options.jsonFile).contains(u"sitemap_"_s));

    options.checkSitemaps = true;
    WebSpider second;
    ASSERT_EQ(run(second), ExitDone) << err.toStdString();
    // The orphan and its child are appended, and the order of the pages before them stays as it
    // was.
    EXPECT_EQ(pagesCrawled(),
              without + QStringList({url("/orphan.html"), url("/orphan-child.html")}));
}

// A crawl stopped at its page limit does not go on to the orphans, and says so.
TEST_F(SitemapsTest, ACrawlStoppedAtItsLimitNamesTheOrphansUnfetched) {
    options.checkSitemaps = true;
    options.pageLimit = u"1"_s;
    ASSERT_EQ(run(engine), ExitDone) << err.toStdString();
    const QString csv = ReadAll(options.linksCsv);
    // An orphan that was not fetched has an empty status, and its longer reason holds a comma,
    // hence the quotes.
    EXPECT_TRUE(csv.contains(u"sitemap_orphan,"_s + url("/orphan.html") + u",,"_s +
                             url("/more.xml") +
                             u",,,\"no page of the crawl links to it; not fetched, as the crawl "
                             u"stopped before\"\r\n"_s))
        << csv.toStdString();
    EXPECT_EQ(site.RequestCount("/orphan.html"), 0);
}

}  // namespace
}  // namespace tarnwick
