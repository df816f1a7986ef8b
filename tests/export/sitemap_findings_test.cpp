/*
 * Checks how the URLs listed in sitemaps are compared with what a crawl found. The fixture holds a
 * small crawl and one sitemap that was read; each test changes the check, passes both to
 * ReportSitemaps and compares every finding as a line of text. Since whole lists are compared, a
 * finding too many fails as well.
 */
#include "export/sitemap_findings.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/fake_crawl_facts.h"
#include "support/qt_printers.h"

namespace tarnwick {
namespace {

using namespace Qt::Literals::StringLiterals;

PageFacts Page(const QString& url, bool noindex = false, const QString& canonical = {}) {
    PageFacts page;
    page.url = url;
    page.status = 200;
    page.noindex = noindex;
    page.canonical = canonical;
    return page;
}

// kind url status reason, one line a finding.
QStringList Lines(const SitemapReport& report) {
    QStringList lines;
    for (const SitemapFinding& f : report.findings)
        lines.append(SitemapFindingKindName(f.kind) + u' ' + f.url + u' ' +
                     QString::number(f.status) + u' ' + f.reason);
    return lines;
}

// By default a URL the crawl reached and the user's patterns let in; tests turn off only what they
// are about.
SitemapUrl Listed(const QString& url, bool reached = true, bool inScope = true) {
    return SitemapUrl{url, u"http://a/s.xml"_s, true, reached, inScope};
}

class SitemapFindingsTest : public ::testing::Test {
protected:
    SitemapFindingsTest() {
        // Two indexable pages and one noindex page. Only the first two can be reported as missing
        // from the sitemaps.
        facts.pages = {Page(u"http://a/"_s), Page(u"http://a/self"_s, false, u"http://a/self"_s),
                       Page(u"http://a/hidden"_s, true)};
        facts.links = {LinkFacts{LinkKind::Blocked, u"http://a/private"_s, -1, {}, {}, false, {}},
                       LinkFacts{LinkKind::File, u"http://a/doc.pdf"_s, 200, {}, {}, false, {}}};
        check.read.files = {{u"http://a/s.xml"_s, {}, 200, false, 3, {}}};
        check.orphansCrawled = true;
    }
    testing::FakeCrawlFacts facts;
    SitemapCheck check;
};

// A page that names itself as canonical is indexable; a file is fine in a sitemap; a URL the
// user's patterns keep out is not judged, reached or not.
TEST_F(SitemapFindingsTest, JudgesEachListedUrlByWhatTheCrawlKnowsOfIt) {
    check.read.urls = {Listed(u"http://a/self"_s), Listed(u"http://a/private"_s),
                       Listed(u"http://a/doc.pdf"_s), Listed(u"http://a/out"_s, false, false)};
    EXPECT_EQ(Lines(ReportSitemaps(check, facts)),
              (QStringList{u"sitemap_broken http://a/private -1 disallowed by robots.txt"_s,
                           u"not_in_sitemap http://a/ 200 indexable, and in no sitemap"_s}));
}

// Without one sitemap read, every page would be missing from the sitemaps.
TEST_F(SitemapFindingsTest, NoPageIsMissingFromSitemapsThatCouldNotBeRead) {
    // Replaces the fixture's sitemap that was read, so both indexable pages are in no list and
    // still must not be reported.
    check.read.files = {
        {u"http://a/sitemap.xml"_s, {}, 404, false, 0, u"not read: answered 404 Not Found"_s}};
    EXPECT_EQ(Lines(ReportSitemaps(check, facts)),
              (QStringList{u"sitemap_error http://a/sitemap.xml 404 not read: answered 404 Not "
                           u"Found"_s}));
}

TEST_F(SitemapFindingsTest, AnOrphanNotFetchedHasNoStatusAndSaysWhy) {
    check.orphansCrawled = false;
    // Both indexable pages are listed, which leaves the unreached URL as the only finding.
    check.read.urls = {Listed(u"http://a/"_s), Listed(u"http://a/self"_s),
                       Listed(u"http://a/lonely"_s, false)};
    EXPECT_EQ(Lines(ReportSitemaps(check, facts)),
              (QStringList{u"sitemap_orphan http://a/lonely -1 no page of the crawl links to it; "
                           u"not fetched, as the crawl stopped before"_s}));
}

}  // namespace
}  // namespace tarnwick
