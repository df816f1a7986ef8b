// The links file: one CSV record per failed and outbound link, with the page it was found on.

#include "app/links_csv.h"

#include <gtest/gtest.h>

#include "support/fake_spider.h"
#include "support/qt_printers.h"

namespace tarnwick {
namespace {

// Checks the links file's text in memory: CsvField for the quoting of one field, and LinksCsvLines
// for the header and the records built from the lists of a fake spider. Lines are compared without
// their line ends, and failed links come before outbound ones.
TEST(LinksCsv, AFieldIsQuotedOnlyWhenItHoldsACommaAQuoteOrALineBreak) {
    // Text first, expected field second. A quote inside a quoted field is doubled, so the last
    // quote of say "hi" ends up as three in a row. Blanks at the ends neither call for quotes nor
    // get trimmed.
    const std::pair<const char*, const char*> cases[] = {
        {"http://a.test/x", "http://a.test/x"},
        {"", ""},
        {"http://a.test/?a=1,2", "\"http://a.test/?a=1,2\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {" blanks stay ", " blanks stay "},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(CsvField(QString::fromUtf8(text)), QString::fromUtf8(field)) << text;
}

TEST(LinksCsv, FailedLinksThenOutboundLinksEachWithTheirPage) {
    testing::FakeSpider spider;
    // Links and referrers are matched by their index. The null referrer of the second link leaves
    // found_on empty, and its comma puts the URL in quotes.
    spider.failed = {QStringLiteral("http://a.test/gone"), QStringLiteral("http://a.test/é,x")};
    spider.failedReferrers = {QStringLiteral("http://a.test/"), QString()};
    spider.outbound = {QStringLiteral("http://example.org/")};
    spider.outboundReferrers = {QStringLiteral("http://a.test/about")};
    EXPECT_EQ(LinksCsvLines(spider),
              (QStringList{
                  QStringLiteral("kind,url,status,found_on,text,target,reason"),
                  QStringLiteral("failed,http://a.test/gone,404,http://a.test/,,,"),
                  QStringLiteral("failed,\"http://a.test/é,x\",404,,,,"),
                  QStringLiteral("outbound,http://example.org/,,http://a.test/about,,,"),
              }));
}

TEST(LinksCsv, NoLinksGiveTheHeaderAlone) {
    testing::FakeSpider spider;
    EXPECT_EQ(LinksCsvLines(spider),
              QStringList{QStringLiteral("kind,url,status,found_on,text,target,reason")});
}

}  // namespace
}  // namespace tarnwick
