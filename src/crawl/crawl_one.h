#pragma once

namespace tarnwick {

class MainScreen;

// "Crawl 1": one page step while chkReady is checked. No page limit, no halt test.
void CrawlOne(MainScreen& screen);

}  // namespace tarnwick
