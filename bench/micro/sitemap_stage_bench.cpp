// The sitemap stage of the page step, on the head of the 1 MiB page: the priority stands last,
// after an inline script, so each read scans the whole head.

#include <benchmark/benchmark.h>

#include "common/text_rules.h"
#include "micro/screen_fixture.h"
#include "sitemap/build_sitemap_entry.h"
#include "sitemap/read_meta_attribute.h"

namespace tarnwick::bench {
namespace {

void BM_ReadMetaAttribute(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    const QString key = QStringLiteral("SMPriority");
    const QString attribute = QStringLiteral("value");
    for (auto _ : state) benchmark::DoNotOptimize(ReadMetaAttribute(page.head, key, attribute));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page.head.size()));
}
BENCHMARK(BM_ReadMetaAttribute);

void BM_BuildSitemapEntry(benchmark::State& state) {
    const LargePage page = MakeLargePage();
    testing::TestScreen window;
    CrawlAndSplitPage(window, page);
    for (auto _ : state) {
        const QStringView head = window.screen.PageHead();
        BuildSitemapEntry(window.screen, FindSitemapFragment(head, LowerCase(head)));
        window.screen.lstMapXml.clear();
    }
}
BENCHMARK(BM_BuildSitemapEntry);

}  // namespace
}  // namespace tarnwick::bench
