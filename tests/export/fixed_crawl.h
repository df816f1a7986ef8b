#pragma once

// A small crawl of http://site.test, fixed, with one of every finding the exports show: failed
// links with several pages that link, a broken and a working resource, a redirect, a working
// and a broken outbound link, links never fetched, duplicate and missing titles and
// descriptions, a noindex page, a page without <body>, a file, hostile and non-ASCII texts.

#include "export/crawl_document.h"
#include "support/fake_crawl_facts.h"
#include "support/test_screen.h"

namespace tarnwick::testing {

inline constexpr char16_t FixedOrigin[] = u"http://site.test";
QString SiteUrl(const char* path);  // on FixedOrigin

// The facts of the crawl, and the window's lists and boxes after it; the site's own URLs begin
// with `origin`.
FakeCrawlFacts FixedCrawlFacts(const QString& origin = QString::fromUtf16(FixedOrigin));
void FillFixedScreen(MainScreen& screen, const QString& origin = QString::fromUtf16(FixedOrigin));
CrawlRun FixedCrawlRun();

// The title of the page at /quote: it tries to end the report's script early.
inline constexpr char16_t HostileTitle[] = u"Say \"hi\" </script><script>alert(1)</script>";

}  // namespace tarnwick::testing
