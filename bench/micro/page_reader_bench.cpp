// The engine's side of a page step, on a page like those of the benchmark's site (11 KB of text
// with 20 links in every spelling): reading a fetched page whole (decoding, the HTML reader,
// title, meta tags and links resolved), and resolving one link. They run on the engine's fetching
// workers, each reading the page it fetched.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/page_reader.h"
#include "engine/web_url.h"
#include "micro/page_fixture.h"

namespace tarnwick::bench {
namespace {

void BM_ReadPage(benchmark::State& state) {
    const std::string body = TypicalSitePage();
    const auto url = ParseWebUrl("http://127.0.0.1:8080/sec-000/page-000001.html");
    for (auto _ : state) benchmark::DoNotOptimize(ReadPage(*url, "text/html", body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_ReadPage);

void BM_ResolveLink(benchmark::State& state) {
    const auto base = ParseWebUrl("http://127.0.0.1:8080/sec-000/page-000001.html");
    const UrlResolver resolver(*base);
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(resolver.Resolve(SiteLinks[next++ % 10]));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ResolveLink);

}  // namespace
}  // namespace tarnwick::bench
