// The crawl as one JSON document: its members in the documented order, every text as read.

#include "export/crawl_document.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "fixed_crawl.h"
#include "support/qt_printers.h"
#include "testing/export/crawl_json.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::SiteUrl;

// GoogleTest makes a new fixture for each test, so a test may change `facts` or the window's lists
// without touching the next one. `text` stays empty until document() runs or a test assigns it.
class CrawlDocumentTest : public ::testing::Test {
protected:
    CrawlDocumentTest() { testing::FillFixedScreen(window.screen); }

    // Writes the document from the window and facts as they stand at the call, keeps the raw text
    // in `text` for checks of lines and order, and returns it parsed for checks of values. Text
    // that does not parse is a failure here and gives an empty object, so the caller's own checks
    // go on to run against nothing.
    QJsonObject document(JsonLayout layout = JsonLayout::Lines,
                         JsonEscaping escaping = JsonEscaping::Plain) {
        text = CrawlJson(window.screen, facts, testing::FixedCrawlRun(), layout, escaping);
        QJsonParseError error;
        const QJsonDocument parsed = QJsonDocument::fromJson(text.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        return parsed.object();
    }

    // The names of the members that `line` holds, in the order written.
    static QStringList memberNames(const QString& line) {
        // A quote inside a JSON text is written with a backslash before it, so a page title such
        // as "a": cannot pass for a member: the backslash stands between the name and its closing
        // quote. The pattern needs a space after the colon, and names of lower-case letters and
        // underscores.
        static const QRegularExpression member(QStringLiteral("\"([a-z_]+)\": "));
        QStringList names;
        for (auto it = member.globalMatch(line); it.hasNext();) names.append(it.next().captured(1));
        return names;
    }

    testing::TestScreen window;
    testing::FakeCrawlFacts facts = testing::FixedCrawlFacts();
    QString text;
};

// The document a line per member of its two outer levels, and a record (a page, a link) a line.
TEST_F(CrawlDocumentTest, MembersAreInTheDocumentedOrderAndEachRecordOnALine) {
    document();
    const QStringList lines = text.split(u'\n');
    QStringList topLevel;
    // Two spaces and then a quote mark a member of the outermost object; a member one level in has
    // four spaces and fails the test. mid(0, 1) keeps the first name, should the line hold an
    // object with names of its own.
    for (const QString& line : lines)
        if (line.startsWith(u"  \"")) topLevel += memberNames(line).mid(0, 1);
    EXPECT_EQ(topLevel.join(u' '),
              u"crawl pages links link_counts keyword_problems search_hits duplicates issues");

    const qsizetype crawl = lines.indexOf(QStringLiteral("  \"crawl\": {"));
    ASSERT_GE(crawl, 0) << text.toStdString();
    QStringList crawlMembers;
    // The options object sits on one line with its members, so the first line that is exactly a
    // closing brace at two spaces ends `crawl`. From the options line mid(0, 1) takes `options`
    // and drops `search` and the rest.
    for (qsizetype i = crawl + 1; lines[i] != u"  },"; ++i)
        crawlMembers += memberNames(lines[i]).mid(0, 1);
    EXPECT_EQ(crawlMembers.join(u' '),
              u"domain start_url started finished version json_version options");

    const qsizetype pages = lines.indexOf(QStringLiteral("  \"pages\": ["));
    ASSERT_GE(pages, 0);
    // The opening bracket is at `pages`, the six records at +1 to +6, so the closing bracket falls
    // at +7.
    EXPECT_EQ(lines[pages + 7], u"  ],") << "six pages, one a line";
    for (qsizetype i = pages + 1; i <= pages + 6; ++i) {
        EXPECT_TRUE(lines[i].startsWith(u"    {\"url\": ")) << lines[i].toStdString();
        // The same list holds for all six pages, so a member is written even where the page has
        // nothing for it: the home page has no canonical URL and still names `canonical`.
        EXPECT_EQ(
            memberNames(lines[i]).join(u' '),
            u"url status depth response_ms ttfb_ms bytes content_type title keywords description "
            u"noindex canonical links_out linked_from has_body indexable why_not_indexable "
            u"words images_without_alt images_with_empty_alt nofollow nofollow_links lang "
            u"hreflang insecure_resources");
    }
    const qsizetype links = lines.indexOf(QStringLiteral("  \"links\": ["));
    ASSERT_GE(links, 0);
    // The first link is /gone, which four pages link to, hence four pairs of `url` and `text`
    // after `found_on`. It is a failed link and so names no content type or size.
    EXPECT_EQ(memberNames(lines[links + 1]).join(u' '),
              u"kind url status reason target broken found_on url text url text url text url text");
}

TEST_F(CrawlDocumentTest, HoldsTheCrawlAndEveryTextAsRead) {
    for (const JsonEscaping escaping : {JsonEscaping::Plain, JsonEscaping::ScriptSafe}) {
        const QJsonObject json = document(JsonLayout::Compact, escaping);
        const QJsonObject crawl = json[u"crawl"].toObject();
        EXPECT_EQ(crawl[u"domain"].toString(), u"site.test");
        EXPECT_EQ(crawl[u"start_url"].toString(), u"http://site.test/");
        EXPECT_EQ(crawl[u"started"].toString(), u"2026-01-02T10:00:00Z");
        // The run starts at 10:00:00 and lasts 75 seconds, which gives 10:01:15.
        EXPECT_EQ(crawl[u"finished"].toString(), u"2026-01-02T10:01:15Z");
        EXPECT_EQ(crawl[u"version"].toString(), u"1.3 build:11");
        // The three options cover the value types a run carries here: a text, a yes or no, and a
        // list, each of which must arrive as the matching JSON type.
        const QJsonObject options = crawl[u"options"].toObject();
        EXPECT_EQ(options[u"search"].toString(), u"bay");
        EXPECT_TRUE(options[u"audit_keywords"].toBool());
        EXPECT_EQ(options[u"avoid"].toArray()[0].toString(), u"*/private/*");

        const QJsonArray pages = json[u"pages"].toArray();
        ASSERT_EQ(pages.size(), 6);
        // Pages keep the order of the facts, so the positions used here are those in
        // FixedCrawlFacts: 5 is /quote, 3 is /c, 4 is /frames and 0 is the home page.
        const QJsonObject quote = pages[5].toObject();
        EXPECT_EQ(quote[u"title"].toString(), QString::fromUtf16(testing::HostileTitle));
        EXPECT_EQ(quote[u"description"].toString(), u"Ünïcödé ✓ 🌊 line\nbreak\ttab \\ back");
        EXPECT_EQ(quote[u"response_ms"].toInt(), 2600);
        EXPECT_EQ(quote[u"ttfb_ms"].toInt(), 2600 / 4);
        const QJsonObject c = pages[3].toObject();
        EXPECT_TRUE(c[u"noindex"].toBool());
        EXPECT_EQ(c[u"canonical"].toString(), SiteUrl("/a"));
        EXPECT_EQ(c[u"depth"].toInt(), 2);
        EXPECT_FALSE(pages[4].toObject()[u"has_body"].toBool());
        EXPECT_EQ(pages[0].toObject()[u"content_type"].toString(), u"text/html; charset=utf-8");
    }
}

TEST_F(CrawlDocumentTest, LinksKeepEveryPageThatLinksAndAnUncheckedStatusIsNull) {
    const QJsonArray links = document()[u"links"].toArray();
    ASSERT_EQ(links.size(), 12);
    const QJsonObject gone = links[0].toObject();
    EXPECT_EQ(gone[u"kind"].toString(), u"failed");
    EXPECT_EQ(gone[u"status"].toInt(), 404);
    EXPECT_EQ(gone[u"reason"].toString(), u"404 Not Found");
    // The sources keep the order of the facts: /b, /c, /quote, /a. The third link, from /quote,
    // has no text of its own and reads as an empty one.
    const QJsonArray foundOn = gone[u"found_on"].toArray();
    ASSERT_EQ(foundOn.size(), 4);
    EXPECT_EQ(foundOn[0].toObject()[u"url"].toString(), SiteUrl("/b"));
    EXPECT_EQ(foundOn[0].toObject()[u"text"].toString(), u"Gone page");
    EXPECT_EQ(foundOn[2].toObject()[u"text"].toString(), u"");

    // No answer at all is a status of 0; a link never checked has none.
    EXPECT_EQ(links[1].toObject()[u"status"], QJsonValue(0));
    EXPECT_TRUE(links[4].toObject()[u"status"].isNull());
    const QJsonObject redirect = links[7].toObject();
    EXPECT_EQ(redirect[u"kind"].toString(), u"redirect");
    EXPECT_EQ(redirect[u"target"].toString(), SiteUrl("/a"));
    QStringList kinds;
    for (const QJsonValue& link : links) kinds.append(link[u"kind"].toString());
    EXPECT_EQ(kinds.join(u' '),
              u"failed failed outbound outbound outbound resource resource "
              u"redirect blocked malformed file not_followed");
    // A file keeps what a page would of its answer; no other kind has these members.
    const QJsonObject file = links[10].toObject();
    EXPECT_EQ(file[u"status"].toInt(), 200);
    EXPECT_EQ(file[u"content_type"].toString(), u"application/pdf");
    EXPECT_EQ(file[u"bytes"].toInt(), 5120);
    EXPECT_EQ(file[u"found_on"][0][u"url"].toString(), SiteUrl("/a"));
    EXPECT_FALSE(gone.contains(u"content_type") || gone.contains(u"bytes"));
}

// The report's own document lists the links its tables show, and counts every link as the
// document for scripts does.
TEST_F(CrawlDocumentTest, TheReportsDocumentListsWhatItShowsAndCountsTheRest) {
    // document() overwrites `text`, so the parsed document for scripts is taken before `text` is
    // filled again for the report. Both come from the same facts.
    const QJsonObject forScripts = document();
    text = CrawlJson(window.screen, facts, testing::FixedCrawlRun(), JsonLayout::Lines,
                     JsonEscaping::Plain, DocumentReader::Report);
    const QJsonObject forReport = QJsonDocument::fromJson(text.toUtf8()).object();

    QStringList listed;
    // Eight of the twelve links remain. The four left out are the working and the unchecked
    // outbound link, the working stylesheet and the PDF file.
    for (const QJsonValue& link : forReport[u"links"].toArray())
        listed.append(link[u"kind"].toString() + u' ' + link[u"url"].toString());
    EXPECT_EQ(listed,
              (QStringList{
                  u"failed "_s + SiteUrl("/gone"), u"failed "_s + SiteUrl("/down"),
                  u"outbound http://broken.test/x"_s, u"resource "_s + SiteUrl("/img/missing.png"),
                  u"redirect "_s + SiteUrl("/old"), u"blocked "_s + SiteUrl("/private/"),
                  u"malformed htp://typo.test/"_s, u"not_followed "_s + SiteUrl("/cal/cal/cal/")}));
    EXPECT_EQ(forReport[u"link_counts"], forScripts[u"link_counts"]);
    QStringList counts;
    // A row counts the links that share kind, status and broken. Rows of one kind go by rising
    // status with the unchecked first: the facts list outbound as 200, 500, unchecked, and the
    // rows come as null, 200, 500. The count has its own arg() call because the overload that
    // takes several arguments at once accepts strings and no numbers.
    for (const QJsonValue& c : forReport[u"link_counts"].toArray())
        counts.append(
            QStringLiteral("%1 %2 %3 %4")
                .arg(c[u"kind"].toString(),
                     c[u"status"].isNull() ? u"null"_s : QString::number(c[u"status"].toInt()),
                     c[u"broken"].toBool() ? u"broken"_s : u"ok"_s)
                .arg(c[u"count"].toInt()));
    EXPECT_EQ(
        counts,
        (QStringList{u"failed 0 broken 1"_s, u"failed 404 broken 1"_s, u"outbound null ok 1"_s,
                     u"outbound 200 ok 1"_s, u"outbound 500 broken 1"_s, u"resource 200 ok 1"_s,
                     u"resource 404 broken 1"_s, u"redirect 301 ok 1"_s, u"blocked null ok 1"_s,
                     u"malformed null ok 1"_s, u"file 200 ok 1"_s, u"not_followed null ok 1"_s}));

    // What no table or chart shows of a page stays out, and so does a member at its default.
    const QJsonObject page = forReport[u"pages"][0].toObject();
    // keys() returns the names sorted, so this shows which members are present and not the order
    // they were written in. `ttfb_ms` is absent although the page has a value for it, 120 / 4 =
    // 30.
    EXPECT_EQ(QStringList(page.keys()).join(u' '),
              u"bytes content_type depth description has_body links_out noindex "
              u"response_ms status title url");
    // The report drops members of a page but no page: both documents hold all six.
    EXPECT_EQ(forReport[u"pages"].toArray().size(), forScripts[u"pages"].toArray().size());
}

TEST_F(CrawlDocumentTest, FindingsComeFromTheWindowsListsAndDuplicatesFromThePages) {
    const QJsonObject json = document();
    const QJsonArray problems = json[u"keyword_problems"].toArray();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems[0][u"url"].toString(), SiteUrl("/a"));
    EXPECT_EQ(problems[0][u"keyword"].toString(), u"harbour");
    const QJsonArray hits = json[u"search_hits"].toArray();
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[1][u"text"].toString(), u"tide in here");
    EXPECT_EQ(hits[1][u"part"].toString(), u"head");

    const QJsonObject duplicates = json[u"duplicates"].toObject();
    // The home page is titled "Home" and /b "Home " with a space at the end, and they still form
    // one group. Below, /c is marked noindex and is grouped with /a all the same.
    EXPECT_EQ(duplicates[u"titles"].toArray(),
              QJsonArray({QJsonArray({SiteUrl("/"), SiteUrl("/b")})}));
    EXPECT_EQ(duplicates[u"descriptions"].toArray(),
              QJsonArray({QJsonArray({SiteUrl("/a"), SiteUrl("/c")})}));
}

TEST_F(CrawlDocumentTest, AnEmptyCrawlIsAWholeDocument) {
    facts = {};
    // Keyword problems and search hits come from the window's lists, so emptying the facts alone
    // would leave them in the document. document() also checks that the text still parses with
    // nothing to list.
    window.screen.lstProblem.clear();
    window.screen.lstFound.clear();
    const QJsonObject json = document();
    EXPECT_TRUE(json[u"pages"].toArray().isEmpty());
    EXPECT_TRUE(json[u"links"].toArray().isEmpty());
    EXPECT_TRUE(json[u"duplicates"][u"titles"].toArray().isEmpty());
}

}  // namespace
}  // namespace tarnwick
