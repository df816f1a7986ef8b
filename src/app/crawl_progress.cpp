/*
 * Writes the progress and closing lines of a crawl without a window. The object listens to the
 * screen's count boxes, and a repaint makes a line from their texts once enough time has passed
 * since the last one. The link checks report through checking(), and finish() writes the last line
 * past the pace. The screen and the console are held by reference and must outlive the object.
 */
#include "app/crawl_progress.h"

#include <QStringList>
#include <utility>

#include "common/text_rules.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

// Back to the start of the terminal line, and blank the rest of it.
const QString RewriteLine = QStringLiteral("\r\033[K");

QString Counted(int32_t count, const char* one, const char* many) {
    return QString::number(count) + u' ' + QString::fromLatin1(count == 1 ? one : many);
}

}  // namespace

// A kind with nothing left is not named, so the text is empty when both counts are 0.
QString CheckedLinksText(const ChecksLeft& left) {
    QStringList kinds;
    if (left.resources > 0) kinds.append(Counted(left.resources, "resource", "resources"));
    if (left.outbound > 0) kinds.append(Counted(left.outbound, "outbound link", "outbound links"));
    return kinds.join(QStringLiteral(" and "));
}

// lastShown_ copies started_, which works because started_ is declared first. The first paced line
// thus comes a full pace after the start: 5 seconds in a log.
CrawlProgress::CrawlProgress(MainScreen& screen, const Console& console)
    : screen_(screen), console_(console), started_(console.now()), lastShown_(started_) {
    for (Control* box : {&screen_.txtDidCount, &screen_.txtDoCount, &screen_.txtOutCount})
        box->setRepaintListener(this);
}

// The screen is still used after the progress is gone, and a repaint would then call a destroyed
// listener.
CrawlProgress::~CrawlProgress() {
    for (Control* box : {&screen_.txtDidCount, &screen_.txtDoCount, &screen_.txtOutCount})
        box->setRepaintListener(nullptr);
}

QString CrawlProgress::countsText() const {
    return screen_.txtDidCount.text() + QStringLiteral(" pages crawled, ") +
           screen_.txtDoCount.text() + QStringLiteral(" queued, ") + screen_.txtFailCount.text() +
           QStringLiteral(" failed, ") + screen_.txtOutCount.text() + QStringLiteral(" outbound");
}

// The average since the start, not the current speed: 30 pages after 4 seconds give "7.5 pages/s".
// Time spent on link checks counts as well, so the rate sinks while they run. At the very start it
// is 0 rather than a division by zero.
QString CrawlProgress::rateText(std::chrono::steady_clock::time_point at) const {
    const double seconds = std::chrono::duration<double>(at - started_).count();
    const double pages = LeadingNumber(screen_.txtDidCount.text());
    const double rate = seconds > 0 ? pages / seconds : 0;
    return QString::number(rate, 'f', 1) + QStringLiteral(" pages/s");
}

void CrawlProgress::repaintNow() {
    // Most repaints come between two lines at the pace: the line is made only for those shown.
    const auto at = console_.now();
    if (due(at, Pace::Kept)) showAt(countsText() + QStringLiteral(", ") + rateText(at), at);
}

// std::exchange returns the old flag, so the first call gets Pace::Now and later ones Pace::Kept.
void CrawlProgress::checking(const ChecksLeft& left) {
    show(QStringLiteral("checking ") + CheckedLinksText(left) + QStringLiteral(" on ") +
             Counted(left.hosts, "host", "hosts") + QStringLiteral("\u2026"),
         std::exchange(checkingShown_, true) ? Pace::Kept : Pace::Now);
}

bool CrawlProgress::due(std::chrono::steady_clock::time_point at, Pace pace) const {
    return pace == Pace::Now ||
           at - lastShown_ >= (console_.errIsTerminal ? TerminalPace : LogPace);
}

void CrawlProgress::show(const QString& line, Pace pace) {
    const auto at = console_.now();
    if (due(at, pace)) showAt(line, at);
}

void CrawlProgress::showAt(const QString& line, std::chrono::steady_clock::time_point at) {
    // Lines shown at once restart the pace too, so the next paced line keeps its full distance.
    lastShown_ = at;
    if (console_.errIsTerminal) {
        console_.err(RewriteLine + line);
        // The line has no newline, so the cursor stays on it until the next line, or finish(),
        // overwrites it.
        lineOpen_ = true;
    } else {
        console_.err(line + u'\n');
    }
}

void CrawlProgress::finish(const QString& verdict, const QString& checksFound) {
    const auto at = console_.now();
    const double seconds = std::chrono::duration<double>(at - started_).count();
    // Short runs get two decimals and others one: 3.456 seconds read "3.46", 12.34 read "12.3".
    QString line = verdict + QStringLiteral(": ") + countsText() + checksFound +
                   QStringLiteral(" in ") + QString::number(seconds, 'f', seconds < 10 ? 2 : 1) +
                   QStringLiteral(" s (") + rateText(at) + QStringLiteral(")\n");
    if (lineOpen_) line.prepend(RewriteLine);
    lineOpen_ = false;
    console_.err(line);
}

}  // namespace tarnwick
