/*
 * Checks the text that the copy command puts into txtPortal: the addresses of the recorded pages
 * as a urlList, without their sitemap hints. Pages are recorded through the page step first, since
 * the list is built from those records.
 */
#include "sitemap/copy_url_list.h"

#include <gtest/gtest.h>

#include "sitemap/sitemap_events.h"
#include "sitemap_test_support.h"

namespace tarnwick::testing {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(CopyUrlList, ThreePagesNoindexIncluded) {
    TestScreen t;
    BindSitemapEvents(t.screen);
    RecordThreePages(t);
    t.screen.cmdCopyXml.click();
    EXPECT_EQ(t.screen.txtPortal.text(), QString::fromUtf8(Golden(u"three_pages_url_list.txt"_s)));
    // Parsing undoes the escaping, so the addresses must match the recorded ones with a plain &.
    EXPECT_EQ(ParsedLocations(t.screen.txtPortal.text().toUtf8()),
              QStringList({u"http://www.example.com/"_s, u"http://www.example.com/private.html"_s,
                           u"http://www.example.com/caf\u00e9?q=tide&page=2"_s}));
}

TEST(CopyUrlList, NoRecordOrOneRecord) {
    TestScreen t;
    t.screen.txtPortal.setText(u"old text"_s);
    CopyUrlList(t.screen);
    // Without records the old text gives way to the opening tag alone; the closing tag comes with
    // the first record.
    EXPECT_EQ(t.screen.txtPortal.text(), u"<urlList>"_s);

    ASSERT_TRUE(CrawlPage(t, u"http://www.example.com/a?b=1&c=2"_s,
                          Page(u"<head></head>"_s, u"<body>x"_s)));
    CopyUrlList(t.screen);
    EXPECT_EQ(t.screen.txtPortal.text(),
              u"<urlList><url><loc>http://www.example.com/a?b=1&amp;c=2</loc>\r\n</url>\r\n"
              u"</urlList>\r\n"_s);
}

}  // namespace
}  // namespace tarnwick::testing
