/*
 * Feeds sitemap files built in memory to ReadSitemap and checks the locs, the index flag, the
 * count of entries passed over and the problem text it gives back. Plain and gzipped bytes go
 * through the same call, which tells them apart by itself. A problem does not always mean empty
 * locs: a file that cannot be read lists nothing, while one with too many entries keeps the first
 * of them. Gunzip, which unzips up to a bound, is also checked alone.
 */
#include "engine/spider/sitemap_reader.h"

#include <gtest/gtest.h>

#include "engine/http/gunzip.h"
#include "testsite/site_reply.h"

namespace tarnwick {
namespace {

using Locs = std::vector<std::string>;

std::string UrlSet(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n" +
           entries + "</urlset>\n";
}

TEST(SitemapReader, ReadsTheLocOfEachUrlAndOfEachSitemapOfAnIndex) {
    SitemapContent set =
        ReadSitemap(UrlSet("<url><loc> http://a.test/ </loc><lastmod>2024-01-01</lastmod></url>\n"
                           "<url><loc>http://a.test/b?x=1&amp;y=2</loc></url>\n"));
    EXPECT_FALSE(set.index);
    EXPECT_EQ(set.locs, (Locs{"http://a.test/", "http://a.test/b?x=1&y=2"}));
    EXPECT_EQ(set.problem, "");

    SitemapContent index = ReadSitemap(
        "<sitemapindex xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"
        "<sitemap><loc>http://a.test/1.xml</loc></sitemap>"
        "<sitemap><loc><![CDATA[http://a.test/2.xml.gz]]></loc></sitemap></sitemapindex>");
    EXPECT_TRUE(index.index);
    EXPECT_EQ(index.locs, (Locs{"http://a.test/1.xml", "http://a.test/2.xml.gz"}));
}

// Extensions live in namespaces of their own; their <loc>s are not pages of the sitemap.
TEST(SitemapReader, PassesOverExtensionsAndEntriesWithoutALoc) {
    // The three passed over are the url without a loc, the one with a blank loc and the one whose
    // loc is longer than kMostLocLength. The image's loc and the stray loc outside a url are
    // neither listed nor counted.
    SitemapContent set = ReadSitemap(
        "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\" "
        "xmlns:image=\"http://www.google.com/schemas/sitemap-image/1.1\">"
        "<url><loc>http://a.test/p</loc><image:image><image:loc>http://a.test/i.png</image:loc>"
        "</image:image></url><url><lastmod>2024</lastmod></url><url><loc>  </loc></url>"
        "<url><loc>http://a.test/" +
        std::string(kMostLocLength, 'x') + "</loc></url><loc>http://a.test/stray</loc></urlset>");
    EXPECT_EQ(set.locs, (Locs{"http://a.test/p"}));
    EXPECT_EQ(set.passedOver, 3);
    EXPECT_EQ(set.problem, "");
}

// A sitemap that cannot be read says why with its line, and lists nothing.
TEST(SitemapReader, NamesTheLineAndTheProblemOfAFileItCannotRead) {
    const struct {
        std::string body;
        std::string problem;
    } cases[] = {
        {UrlSet("<url><loc>http://a.test/</loc></url>\n<url><loc>http://a.test/b</url>\n"),
         "line 4: not well-formed XML: Opening and ending tag mismatch."},
        {"", "line 1: not well-formed XML: Premature end of document."},
        {"<html><body>not found</body></html>",
         "line 1: the root element is <html>, not <urlset> or <sitemapindex>"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE urlset [<!ENTITY a \"aaaaaaaaaa\">]>\n"
         "<urlset><url><loc>http://a.test/&a;</loc></url></urlset>",
         "line 2: a DOCTYPE that declares entities, which a sitemap needs none of"},
        {"<urlset>" + std::string(100, ' ') + std::string(70, 'x'),
         "line 1: not well-formed XML: Premature end of document."},
    };
    for (const auto& c : cases) {
        const SitemapContent content = ReadSitemap(c.body);
        EXPECT_EQ(content.problem, c.problem) << c.body.substr(0, 80);
        // In the first case a good url comes before the broken one, and even that one is not
        // listed.
        EXPECT_TRUE(content.locs.empty()) << c.body.substr(0, 80);
    }
    std::string deep = "<urlset>";
    // The root counts as a level, so this many elements inside it go one past the limit.
    for (int i = 0; i < kMostSitemapDepth; ++i) deep += "<a>";
    EXPECT_EQ(ReadSitemap(deep).problem, "line 1: elements nested more than 64 deep");
}

TEST(SitemapReader, ReadsTheFirst50000EntriesOfALargerFile) {
    std::string entries;
    for (std::size_t i = 0; i <= kMostSitemapEntries; ++i)
        entries += "<url><loc>http://a.test/" + std::to_string(i) + "</loc></url>\n";
    const SitemapContent content = ReadSitemap(UrlSet(entries));
    ASSERT_EQ(content.locs.size(), kMostSitemapEntries);
    EXPECT_EQ(content.locs.back(), "http://a.test/49999");
    EXPECT_EQ(content.problem, "line 50003: more than 50000 entries: the first of them are read");
}

TEST(SitemapReader, UnzipsAGzipFileWithinTheLimit) {
    const std::string plain = UrlSet("<url><loc>http://a.test/z</loc></url>");
    EXPECT_EQ(ReadSitemap(testsite::Encoded(plain, "gzip")).locs, (Locs{"http://a.test/z"}));

    const std::string zipped = testsite::Encoded(plain, "gzip");
    EXPECT_EQ(ReadSitemap(zipped.substr(0, zipped.size() / 2)).problem,
              "gzip data that ends too early");
    std::string corrupt = zipped;
    // A gzip header has 10 fixed bytes, so byte 12 lies beyond them, and the XOR is sure to change
    // it.
    corrupt[12] = static_cast<char>(corrupt[12] ^ 0x55);
    EXPECT_EQ(ReadSitemap(corrupt).problem.rfind("gzip data that cannot be read: ", 0), 0u);

    // A bomb: 60 MiB of blanks in a file of some 60 KiB.
    const std::string bomb = testsite::Encoded(UrlSet(std::string(60u << 20, ' ')), "gzip");
    // The zipped file is small, so the refusal below can only come from its unzipped size.
    ASSERT_LT(bomb.size(), 1u << 20);
    EXPECT_EQ(ReadSitemap(bomb).problem, "larger than 50 MiB once unzipped");
}

TEST(Gunzip, StopsAtTheBoundItIsGiven) {
    const std::string zipped = testsite::Encoded(std::string(1000, 'a'), "gzip");
    EXPECT_TRUE(LooksGzipped(zipped));
    EXPECT_FALSE(LooksGzipped("<urlset"));
    const Gunzipped whole = Gunzip(zipped, 1000);
    EXPECT_EQ(whole.bytes, std::string(1000, 'a'));
    EXPECT_FALSE(whole.overLimit);
    // The bound is inclusive: 1000 bytes fit in 1000, while a bound of 999 sets overLimit and
    // still hands back 999 bytes.
    const Gunzipped cut = Gunzip(zipped, 999);
    EXPECT_TRUE(cut.overLimit);
    EXPECT_EQ(cut.bytes.size(), 999u);
}

}  // namespace
}  // namespace tarnwick
