#pragma once

// A window over the scripted engine whose last crawled page is `page`, as the page step leaves
// it before the analysis stages run.

#include "micro/page_fixture.h"
#include "support/test_screen.h"

namespace tarnwick::bench {

inline void CrawlPage(testing::TestScreen& window, const LargePage& page) {
    testing::FakePage crawled;
    crawled.html = page.html();
    crawled.title = page.title;
    crawled.keywords = page.keywords;
    crawled.description = page.description;
    window.spider.pages.insert(page.url, crawled);
    window.spider.QueueUrl(page.url);
    window.screen.txtHTML.setText(window.spider.CrawlNextPage());
    window.spider.calls.clear();
}

}  // namespace tarnwick::bench
