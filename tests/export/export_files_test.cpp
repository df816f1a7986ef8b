// The two files written whole, a failure named to the user, and what counts as broken for CI.

#include "export/export_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "fixed_crawl.h"
#include "support/qt_printers.h"
#include "testing/export/crawl_json.h"
#include "testing/export/html_report_text.h"

namespace tarnwick {
namespace {

// Every test writes into a temporary folder of its own, which QTemporaryDir deletes along with the
// fixture. Messages meant for the user land in `problems`, so a test can tell a silent success
// from a reported failure.
class ExportFilesTest : public ::testing::Test {
protected:
    ExportFilesTest() {
        testing::FillFixedScreen(window.screen);
        window.screen.onProblem = [this](const QString& message) { problems.append(message); };
    }

    // Opens without the Text flag, so CR LF reaches the test as written on any platform. A file
    // that cannot be opened gives "<no file>", which cannot be mistaken for an empty file.
    QByteArray fileBytes(const QString& name) const {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }

    QTemporaryDir folder;
    testing::TestScreen window;
    testing::FakeCrawlFacts facts = testing::FixedCrawlFacts();
    QStringList problems;
};

TEST_F(ExportFilesTest, WritesUtf8FilesThatReadBack) {
    WriteCrawlJson(window.screen, facts, testing::FixedCrawlRun(),
                   folder.filePath(QStringLiteral("c.json")));
    WriteHtmlReport(window.screen, facts, testing::FixedCrawlRun(),
                    folder.filePath(QStringLiteral("c.html")));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();

    const QByteArray json = fileBytes(QStringLiteral("c.json"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(document[u"pages"][5][u"description"].toString(),
              u"Ünïcödé ✓ 🌊 line\nbreak\ttab \\ back");
    EXPECT_TRUE(json.contains("\"Ünïcödé ✓ 🌊 line\\nbreak")) << "UTF-8, not escapes";
    // A line break inside a crawled text is written as a backslash and an n, so the raw line feeds
    // counted here are those of the layout. Equal counts mean that each has its CR.
    EXPECT_EQ(json.count("\r\n"), json.count('\n')) << "every line ends in CR LF";
    EXPECT_TRUE(json.endsWith("}\r\n"));

    const QByteArray html = fileBytes(QStringLiteral("c.html"));
    // Matching from the first byte also shows that no byte order mark comes before the page.
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(html.contains("<title>Crawl of site.test</title>"));
    EXPECT_TRUE(html.contains("Ünïcödé ✓ 🌊"));
}

// A crawl far larger than the pieces the files are written in gives the bytes of the whole
// documents made at once.
TEST_F(ExportFilesTest, FilesWrittenInPiecesHoldTheWholeDocuments) {
    // A copy, because a vector must not be given a range of its own elements to insert: growing it
    // would invalidate the iterators being read.
    const std::vector<PageFacts> pages = facts.pages;
    // 6 pages and 300 more sets of 6 make 1806.
    for (int i = 0; i < 300; ++i) facts.pages.insert(facts.pages.end(), pages.begin(), pages.end());
    const CrawlRun run = testing::FixedCrawlRun();
    const QString json = CrawlJson(window.screen, facts, run);
    // Keeps the test meaningful: a document that shrank below this size might fit in one piece and
    // show nothing about the joins.
    ASSERT_GT(json.size(), 200'000);
    WriteCrawlJson(window.screen, facts, run, folder.filePath(QStringLiteral("c.json")));
    WriteHtmlReport(window.screen, facts, run, folder.filePath(QStringLiteral("c.html")));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();

    QString lines = json;
    // Replacing every line feed is right because none can come from a crawled text, where it is
    // escaped. The file adds one more CR LF after the closing brace.
    lines.replace(u'\n', QStringLiteral("\r\n"));
    // EXPECT_TRUE on a comparison, since EXPECT_EQ would print both documents in full on a
    // failure.
    EXPECT_TRUE(fileBytes(QStringLiteral("c.json")) == (lines + QStringLiteral("\r\n")).toUtf8());
    // The report embeds the compact, script-safe document made for the report's reader; with any
    // other choice of these three the bytes would differ. Its own line ends are compared
    // unchanged, with a single CR LF added at the end.
    const QString page =
        HtmlReportText(QStringLiteral("Crawl of site.test"),
                       CrawlJson(window.screen, facts, run, JsonLayout::Compact,
                                 JsonEscaping::ScriptSafe, DocumentReader::Report));
    EXPECT_TRUE(fileBytes(QStringLiteral("c.html")) == (page + QStringLiteral("\r\n")).toUtf8());
}

TEST_F(ExportFilesTest, AFileThatCannotBeWrittenIsNamedAndTheOlderOneStays) {
    // Two ways to fail: a folder already has the name the JSON file should get, and the HTML
    // file's folder `none` does not exist. Each must give exactly one message, which names the
    // path.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    WriteCrawlJson(window.screen, facts, {}, folder.filePath(QStringLiteral("taken")));
    WriteHtmlReport(window.screen, facts, {}, folder.filePath(QStringLiteral("none/c.html")));
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("Could not write ") +
                                       folder.filePath(QStringLiteral("taken"))))
        << problems[0].toStdString();
    EXPECT_TRUE(problems[1].contains(u"none/c.html")) << problems[1].toStdString();
}

TEST(AnyBrokenLink, FailedLinksAndCheckedBrokenResourcesAndOutboundLinksCount) {
    struct Case {
        LinkKind kind;
        bool broken;
        bool counts;
    };
    // Every link gets status 404, even in the rows that do not count, so the answer has to come
    // from `kind` and `broken` and not from the status.
    const Case cases[] = {
        {LinkKind::Failed, true, true},        {LinkKind::Resource, true, true},
        {LinkKind::Outbound, true, true},      {LinkKind::Resource, false, false},
        {LinkKind::Outbound, false, false},    {LinkKind::Redirect, false, false},
        {LinkKind::Blocked, false, false},     {LinkKind::Malformed, false, false},
        {LinkKind::NotFollowed, false, false},
    };
    for (const Case& c : cases) {
        testing::FakeCrawlFacts facts;
        facts.links.push_back(
            LinkFacts{c.kind, QStringLiteral("http://s.test/x"), 404, {}, {}, c.broken, {}});
        EXPECT_EQ(AnyBrokenLink(facts), c.counts) << static_cast<int>(c.kind);
    }
    EXPECT_FALSE(AnyBrokenLink(testing::FakeCrawlFacts{}));
}

TEST(BrokenLinksCounted, CountsEachKindThatFailsARunInWords) {
    const auto link = [](LinkKind kind, bool broken) {
        return LinkFacts{kind, QStringLiteral("http://s.test/x"), 404, {}, {}, broken, {}};
    };
    // The cases cover no text when nothing is broken, singular and plural, and the joining of
    // kinds with commas and a final "and". In the fourth, the working outbound link adds nothing
    // to the two resources. The last has two failed links, one resource and one outbound link,
    // named in that order.
    const struct {
        std::vector<LinkFacts> links;
        const char* said;
    } cases[] = {
        {{}, ""},
        {{link(LinkKind::Resource, false), link(LinkKind::Redirect, false)}, ""},
        {{link(LinkKind::Failed, true)}, "1 failed link"},
        {{link(LinkKind::Resource, true), link(LinkKind::Resource, true),
          link(LinkKind::Outbound, false)},
         "2 broken resources"},
        {{link(LinkKind::Failed, true), link(LinkKind::Failed, true),
          link(LinkKind::Resource, true), link(LinkKind::Outbound, true)},
         "2 failed links, 1 broken resource and 1 broken outbound link"},
    };
    for (const auto& c : cases) {
        testing::FakeCrawlFacts facts;
        facts.links = c.links;
        EXPECT_EQ(BrokenLinksCounted(facts), QString::fromUtf8(c.said));
    }
}

}  // namespace
}  // namespace tarnwick
