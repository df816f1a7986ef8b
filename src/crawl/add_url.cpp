#include "common/text_rules.h"
#include "crawl/engine_failure.h"
#include "crawl/refresh_queue_list.h"
#include "crawl/scope_actions.h"
#include "ui/main_screen.h"

namespace tarnwick {

namespace {

void RunAddUrl(MainScreen& screen) {
    Spider& spider = screen.Spider1;
    const QString text = screen.txtAddURL.text();
    // The engine is asked first and the window changed after, so a failing engine changes
    // nothing that the window shows.
    const bool queueHadUrls = spider.QueuedCount() > 0;                                // 1.
    const bool accepted = text.size() >= 3 && Find(text, QStringLiteral("http")) > 0;  // 2.
    MirrorRefill queued;
    if (accepted) {
        spider.QueueUrl(text);            // 3. Whole, as typed: nothing before "http" is cut.
        queued = ReadQueuedUrls(screen);  // 5.
    }

    // 1.
    screen.chkReady.setChecked(queueHadUrls);
    // 2. A text that is too short or holds no "http" stays in the box, without a message.
    if (!accepted) return;
    // 4.
    screen.txtAddURL.setText(QString());
    // 5.
    ShowQueuedUrls(screen, queued);
}

}  // namespace

void AddUrl(MainScreen& screen) {
    ReportEngineFailure(
        screen,
        QStringLiteral("Could not add \"%1\" to the crawl queue").arg(screen.txtAddURL.text()),
        [&screen] { RunAddUrl(screen); });
}

}  // namespace tarnwick
