#pragma once

#include <QString>
#include <chrono>

#include "app/console.h"
#include "engine/link_checks.h"
#include "ui/control.h"

namespace tarnwick {

class MainScreen;

// "3 resources and 12 outbound links": the links of the checks in `left`.
QString CheckedLinksText(const ChecksLeft& left);

// The progress of a crawl without a window, driven by the repaints of the count boxes that the
// window would show: pages crawled, queued, failed, outbound, and pages per second; then the
// link checks still on their way once the pages are done.
class CrawlProgress : public ControlView {
public:
    // Watches the repaints of txtDidCount, txtDoCount and txtOutCount from now on.
    CrawlProgress(MainScreen& screen, const Console& console);
    ~CrawlProgress() override;
    CrawlProgress(const CrawlProgress&) = delete;
    CrawlProgress& operator=(const CrawlProgress&) = delete;

    void stateChanged() override {}
    void repaintNow() override;

    // "checking 12 outbound links on 5 hosts…": at once the first time, then at the pace.
    void checking(const ChecksLeft& left);

    // The closing line: `verdict` ("Crawl finished") and the counts, what the link checks
    // found (`checksFound`, ChecksFoundText), time and rate.
    void finish(const QString& verdict, const QString& checksFound = {});

    // How often a progress line is written: on a terminal, and to a log.
    static constexpr std::chrono::milliseconds TerminalPace{100};
    static constexpr std::chrono::milliseconds LogPace{5000};

private:
    QString countsText() const;
    QString rateText(std::chrono::steady_clock::time_point at) const;
    // Shows `line` when the pace allows it, or at once with Pace::Now.
    enum class Pace { Kept, Now };
    void show(const QString& line, Pace pace);
    bool due(std::chrono::steady_clock::time_point at, Pace pace) const;
    void showAt(const QString& line, std::chrono::steady_clock::time_point at);

    MainScreen& screen_;
    const Console& console_;
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point lastShown_;
    bool lineOpen_ = false;  // a terminal line waits to be overwritten
    bool checkingShown_ = false;
};

}  // namespace tarnwick
