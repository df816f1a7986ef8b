/*
 * Scripts pages into the test engine and runs the page step on them, with the TestScreen carrying
 * the lists and the page's cut from one step to the next.
 */
#include "page_step_driver.h"

#include <exception>

#include "crawl/page_findings.h"

namespace tarnwick::testing {

void ServePage(TestScreen& t, const QString& url, const FakePage& page) {
    t.spider.pages.insert(url, page);
    t.spider.queue.append(url);
}

bool RunPageStep(TestScreen& t) {
    MainScreen& screen = t.screen;
    try {
        screen.txtHTML.setText(screen.Spider1.CrawlNextPage());
        // The inputs are read after the crawl, and the findings are complete before the first of
        // them is shown.
        return ApplyPageFindings(screen, FindPageFindings(PageStepInputs(screen)));
    } catch (const std::exception&) {
        // What the step had already set, such as txtHTML, stays as it is.
        return false;
    }
}

bool CrawlPage(TestScreen& t, const QString& url, const FakePage& page) {
    ServePage(t, url, page);
    return RunPageStep(t);
}

QStringList Lines(const ListBox& list) {
    QStringList lines;
    for (int32_t i = 0; i < list.count(); ++i) lines.append(list.line(i));
    return lines;
}

FakePage Page(const QString& head, const QString& body, const QString& keywords,
              const QString& description, const QString& title) {
    FakePage page;
    page.html = head + body;
    page.keywords = keywords;
    page.description = description;
    page.title = title;
    return page;
}

}  // namespace tarnwick::testing
