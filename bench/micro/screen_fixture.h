#pragma once

// A window over the scripted engine whose last crawled page is `page`, as the page step leaves
// it before its analysis stages run, or, for the stages after the split, after that one.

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

inline void CrawlAndSplitPage(testing::TestScreen& window, const LargePage& page) {
    CrawlPage(window, page);
    window.screen.PageParts = PageSplit{page.head + page.body, page.head.size()};
}

}  // namespace tarnwick::bench
