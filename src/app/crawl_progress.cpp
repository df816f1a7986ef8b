/*
 * Reports a crawl's progress on the console by listening to the repaints of three count boxes. A
 * repaint prints the counts and the rate unless the last line is too recent; finish prints the
 * closing line whatever the pace. The screen must outlive the object, whose destructor still uses
 * the boxes.
 */
#include "app/crawl_progress.h"

#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// Back to the start of the terminal line, and blank the rest of it.
const QString RewriteLine = QStringLiteral("\r\033[K");

}  // namespace

// lastShown_ copies started_, which must therefore be declared before it; the first line waits a
// full pace.
CrawlProgress::CrawlProgress(MainScreen& screen, const Console& console)
    : screen_(screen), console_(console), started_(console.now()), lastShown_(started_) {
    for (Control* box : {&screen_.txtDidCount, &screen_.txtDoCount, &screen_.txtOutCount})
        box->setRepaintListener(this);
}

// Takes the listener off, so that a later repaint does not call an object that is gone.
CrawlProgress::~CrawlProgress() {
    for (Control* box : {&screen_.txtDidCount, &screen_.txtDoCount, &screen_.txtOutCount})
        box->setRepaintListener(nullptr);
}

QString CrawlProgress::countsText() const {
    return screen_.txtDidCount.text() + QStringLiteral(" pages crawled, ") +
           screen_.txtDoCount.text() + QStringLiteral(" queued, ") + screen_.txtFailCount.text() +
           QStringLiteral(" failed, ") + screen_.txtOutCount.text() + QStringLiteral(" outbound");
}

QString CrawlProgress::rateText(std::chrono::steady_clock::time_point at) const {
    const double seconds = std::chrono::duration<double>(at - started_).count();
    const double pages = LeadingNumber(screen_.txtDidCount.text());
    // 30 pages in 12 seconds give 2.5; with no time passed the rate is 0 instead of a division by
    // zero.
    const double rate = seconds > 0 ? pages / seconds : 0;
    return QString::number(rate, 'f', 1) + QStringLiteral(" pages/s");
}

void CrawlProgress::repaintNow() {
    const auto at = console_.now();
    const auto pace = console_.errIsTerminal ? TerminalPace : LogPace;
    // A repaint that comes too early is dropped, not put off; a later one shows the newer counts.
    if (at - lastShown_ < pace) return;
    lastShown_ = at;
    const QString line = countsText() + QStringLiteral(", ") + rateText(at);
    if (console_.errIsTerminal) {
        console_.err(RewriteLine + line);
        // This line has no line feed yet, so finish must blank it before writing its own.
        lineOpen_ = true;
    } else {
        console_.err(line + u'\n');
    }
}

void CrawlProgress::finish(const QString& verdict) {
    const auto at = console_.now();
    const double seconds = std::chrono::duration<double>(at - started_).count();
    // Shows 9.5 seconds as "9.50 s" and 42 seconds as "42.0 s".
    QString line = verdict + QStringLiteral(": ") + countsText() + QStringLiteral(" in ") +
                   QString::number(seconds, 'f', seconds < 10 ? 2 : 1) + QStringLiteral(" s (") +
                   rateText(at) + QStringLiteral(")\n");
    if (lineOpen_) line.prepend(RewriteLine);
    lineOpen_ = false;
    console_.err(line);
}

}  // namespace tarnwick
