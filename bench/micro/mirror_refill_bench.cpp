// The refill of the queue's mirror list, lstUnspidered, from an engine that holds a long queue:
// the work that the page step repeats on every page.

#include <benchmark/benchmark.h>

#include "common/text_rules.h"
#include "support/test_screen.h"

namespace tarnwick::bench {
namespace {

// The refill that the crawl controller's RefreshQueueList does, written out here until that
// operation is on this branch; the benchmark's name says that this copy is the one measured.
// The scripted engine records each call, which a real engine does not: that is in the figure.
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

}  // namespace
}  // namespace tarnwick::bench
