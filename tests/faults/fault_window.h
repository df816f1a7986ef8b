#pragma once

// The window over the real engine with the crawl's handlers, driven as a user drives it (GoTo,
// then Crawl all) against the project's test site on 127.0.0.1.

#include <QString>
#include <QStringList>
#include <deque>
#include <map>

#include "engine/spider/web_spider.h"
#include "settings/memory_settings_store.h"
#include "testsite/test_site.h"
#include "ui/main_screen.h"

namespace tarnwick::testing {

// Limits low enough that a fault costs a test a second or two: timeouts of one second to
// connect and two in all, and a body cap of 4 MiB, which a page of 100,000 links still fits in.
EngineSettings FaultSettings();

class FaultWindow {
public:
    explicit FaultWindow(EngineSettings settings = FaultSettings());
    ~FaultWindow();

    // GoTo on the site, then Crawl all; a page limit of 0 or more switches the limit on.
    void Crawl(const testsite::TestSite& site, int pageLimit = -1);
    void GoTo(const testsite::TestSite& site);
    void CrawlAll(int pageLimit = -1);

    // The crawl's lists each hold what the engine holds, and every page record has its five
    // lines.
    void ExpectListsConsistent();

    // The text length of each page shown, by its URL, as the page step showed it.
    std::map<QString, qsizetype> shownSizes;

    WebSpider spider;
    MemorySettingsStore store;
    MainScreen screen{spider, store};
    QStringList problems;

private:
    class PageWatch;
    std::deque<PageWatch> watches_;
};

// Every line of a list.
QStringList Lines(const ListBox& list);

}  // namespace tarnwick::testing
