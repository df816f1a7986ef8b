// The refill of the queue's mirror list, lstUnspidered, from an engine that holds a long queue:
// the work that the page step repeats on every page.

#include <benchmark/benchmark.h>

#include "common/text_rules.h"
#include "crawl/refresh_queue_list.h"
#include "support/test_screen.h"

namespace tarnwick::bench {
namespace {

// The refill that copies the queue whole, as a refill without the engine's revisions does; the
// scripted engine records each call, which a real engine does not: that is in the figure.
void RefillQueueListByHand(MainScreen& screen) {
    Spider& spider = screen.Spider1;
    screen.lstUnspidered.clear();
    const int32_t queued = spider.QueuedCount();
    screen.txtDoCount.setText(DecimalText(queued));
    const QString& halt = screen.txtSearchLink.text();
    for (int32_t index = 0; index < queued; ++index) {
        const QString url = spider.QueuedUrl(index);
        screen.lstUnspidered.append(url);
        if (!halt.isEmpty() && url.contains(halt)) screen.HaltCrawl = true;
    }
    screen.lstUnspidered.repaint();
    screen.chkReady.setChecked(spider.QueuedCount() > 0);
    screen.chkReady.repaint();
}

void BM_RefreshQueueListByHand(benchmark::State& state) {
    testing::TestScreen window;
    const auto queued = static_cast<int>(state.range(0));
    for (int index = 0; index < queued; ++index)
        window.spider.queue.append(QStringLiteral("http://127.0.0.1:8080/sec-%1/page-%2.html")
                                       .arg(index / 500, 3, 10, QChar(u'0'))
                                       .arg(index, 6, 10, QChar(u'0')));
    // A halt text that no URL holds: every URL is tested, none matches.
    window.screen.txtSearchLink.setText(QStringLiteral("no-such-page"));
    for (auto _ : state) {
        RefillQueueListByHand(window.screen);
        window.spider.calls.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * queued);
}
BENCHMARK(BM_RefreshQueueListByHand)->ArgName("queued")->Arg(10000)->Arg(100000);

// The page step's refill as the crawl does it, over an engine that tells how its queue changed:
// each pass, the queue loses its head and gains three URLs, as a page step leaves it, and the
// halt text is tested against every line. The work follows what changed, not the queue's length.
void BM_RefreshQueueListByRevision(benchmark::State& state) {
    testing::TestScreen window;
    window.spider.reportsRevisions = true;
    const auto queued = static_cast<int>(state.range(0));
    int next = 0;
    const auto url = [&next] {
        const int index = next++;
        return QStringLiteral("http://127.0.0.1:8080/sec-%1/page-%2.html")
            .arg(index / 500, 3, 10, QChar(u'0'))
            .arg(index, 6, 10, QChar(u'0'));
    };
    for (int index = 0; index < queued; ++index) window.spider.queue.append(url());
    window.screen.txtSearchLink.setText(QStringLiteral("no-such-page"));
    RefreshQueueList(window.screen);
    for (auto _ : state) {
        window.spider.queue.removeFirst();
        ++window.spider.queueRemovedFromFront;
        for (int i = 0; i < 3; ++i) window.spider.queue.append(url());
        RefreshQueueList(window.screen);
        window.spider.calls.clear();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_RefreshQueueListByRevision)->ArgName("queued")->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace tarnwick::bench
