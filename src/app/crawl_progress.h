#pragma once

#include <QString>
#include <chrono>

#include "app/console.h"
#include "ui/control.h"

namespace tarnwick {

class MainScreen;

// The progress of a crawl without a window, driven by the repaints of the count boxes that the
// window would show: pages crawled, queued, failed, outbound, and pages per second.
class CrawlProgress : public ControlView {
public:
    // Watches the repaints of txtDidCount, txtDoCount and txtOutCount from now on.
    CrawlProgress(MainScreen& screen, const Console& console);
    ~CrawlProgress() override;
    CrawlProgress(const CrawlProgress&) = delete;
    CrawlProgress& operator=(const CrawlProgress&) = delete;

    void stateChanged() override {}
    void repaintNow() override;

    // The closing line: `verdict` ("Crawl finished") and the counts, time and rate.
    void finish(const QString& verdict);

    // How often a progress line is written: on a terminal, and to a log.
    static constexpr std::chrono::milliseconds TerminalPace{100};
    static constexpr std::chrono::milliseconds LogPace{5000};

private:
    QString countsText() const;
    QString rateText(std::chrono::steady_clock::time_point at) const;

    MainScreen& screen_;
    const Console& console_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastShown_;
    bool lineOpen_ = false;  // a terminal line waits to be overwritten
};

}  // namespace tarnwick
