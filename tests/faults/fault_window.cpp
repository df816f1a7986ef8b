/*
 * Drives the crawl's own handlers over a real engine and records what the screen shows along the
 * way. A crawl types the site's domain, runs GoTo, then CrawlAll, and both steps expect the
 * outcome Done. Meanwhile a repaint listener notes page sizes and the problem callback gathers
 * messages, which the consistency check reads once the crawl is over.
 */
#include "fault_window.h"

#include <gtest/gtest.h>

#include "crawl/crawl_all.h"
#include "crawl/go_to.h"

namespace tarnwick::testing {

EngineSettings FaultSettings() {
    EngineSettings settings;
    settings.connectTimeout = std::chrono::milliseconds(1000);
    settings.totalTimeout = std::chrono::milliseconds(2000);
    settings.bodyCap = 4 * 1024 * 1024;
    settings.retries = 0;  // each fault met once: the retries have tests of their own
    return settings;
}

// Notes the page text when the page step shows the page's URL, which comes right after it.
class FaultWindow::PageWatch : public ControlView {
public:
    explicit PageWatch(FaultWindow& window) : window_(window) {}
    void stateChanged() override {}
    void repaintNow() override {
        window_.shownSizes[window_.screen.txtURL.text()] = window_.screen.txtHTML.text().size();
    }

private:
    FaultWindow& window_;
};

FaultWindow::FaultWindow(EngineSettings settings) : spider(std::move(settings)) {
    screen.onProblem = [this](const QString& message) { problems.append(message); };
    // The URL box is given the address of this element, so it has to stay where it is while the
    // window lives.
    watches_.emplace_back(*this);
    screen.txtURL.setRepaintListener(&watches_.back());
}

// Members die in reverse order, so watches_ goes before screen; without this the box would be left
// pointing at a dead listener.
FaultWindow::~FaultWindow() { screen.txtURL.setRepaintListener(nullptr); }

void FaultWindow::Crawl(const testsite::TestSite& site, int pageLimit) {
    GoTo(site);
    CrawlAll(pageLimit);
}

void FaultWindow::GoTo(const testsite::TestSite& site) {
    screen.txtStartUrl.setText(QString::fromStdString(site.domain()));
    EXPECT_EQ(tarnwick::GoTo(screen), EngineOutcome::Done);
}

void FaultWindow::CrawlAll(int pageLimit) {
    // The default of -1 unticks the box, while 0 ticks it and is a real limit.
    screen.chkLimit.setChecked(pageLimit >= 0);
    screen.txtPageLimit.setText(QString::number(pageLimit));
    EXPECT_EQ(tarnwick::CrawlAll(screen), EngineOutcome::Done);
}

void FaultWindow::ExpectListsConsistent() {
    // The record count is the yardstick: four parallel lists and the count box must match it.
    const int32_t records = screen.lstSpidered.count();
    for (const ListBox* list :
         {&screen.lstPageTitle, &screen.lstPageData, &screen.lstDescribe, &screen.lstMapXml})
        EXPECT_EQ(list->count(), records) << list->name().toStdString();
    EXPECT_EQ(screen.lstUnspidered.count(), spider.QueuedCount());
    EXPECT_EQ(screen.lstFail.count(), spider.FailedCount());
    EXPECT_EQ(screen.lstOutbound.count(), spider.OutboundCount());
    EXPECT_EQ(screen.txtDidCount.text(), QString::number(records));
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

QStringList Lines(const ListBox& list) {
    QStringList lines;
    for (int32_t i = 0; i < list.count(); ++i) lines.append(list.line(i));
    return lines;
}

}  // namespace tarnwick::testing
