// The engine's side of a page step, on a page like those of the benchmark's site (11 KB of text
// with 20 links in every spelling): reading a fetched page whole (decoding, the HTML reader,
// title, meta tags and links resolved), and resolving one link. They run on the engine's fetching
// workers, each reading the page it fetched.

#include <benchmark/benchmark.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/html/page_reader.h"
#include "engine/url/web_url.h"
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

// Every link of the page's mix; then the site's own links alone (relative, root-relative and
// same-origin, the resolver's short ways), and the outbound link alone (a plain host: the short way
// for absolute links).
void BM_ResolveLink(benchmark::State& state) {
    const auto base = ParseWebUrl("http://127.0.0.1:8080/sec-000/page-000001.html");
    const UrlResolver resolver(*base);
    std::vector<const char*> links(std::begin(SiteLinks), std::end(SiteLinks));
    const auto outbound = links.begin() + 1;
    if (state.range(0) == 1) links.erase(outbound);
    if (state.range(0) == 2) links = {*outbound};
    std::size_t next = 0;
    for (auto _ : state) benchmark::DoNotOptimize(resolver.Resolve(links[next++ % links.size()]));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ResolveLink)->ArgName("mix_own_outbound")->Arg(0)->Arg(1)->Arg(2);

}  // namespace
}  // namespace tarnwick::bench
