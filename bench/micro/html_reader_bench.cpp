// The HTML readers alone, the one-pass tokenizer against libxml2's parser, on a page like those
// of the benchmark's site and on a large page (a megabyte, with a long inline script): µs per
// page, and bytes per second.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/html/html_reader.h"
#include "micro/page_fixture.h"
#include "testing/engine/html_facts_libxml2.h"

namespace tarnwick::bench {
namespace {

template <HtmlFacts (*Read)(std::string_view)>
void Run(benchmark::State& state, const std::string& page) {
    for (auto _ : state) benchmark::DoNotOptimize(Read(page));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page.size()));
}

template <HtmlFacts (*Read)(std::string_view)>
void BM_ReadSitePage(benchmark::State& state) {
    Run<Read>(state, TypicalSitePage());
}

template <HtmlFacts (*Read)(std::string_view)>
void BM_ReadLargePage(benchmark::State& state) {
    Run<Read>(state, MakeLargePage().html().toStdString());
}

BENCHMARK(BM_ReadSitePage<ReadHtmlFacts>)->Name("BM_HtmlReader/OnePass/SitePage");
BENCHMARK(BM_ReadSitePage<ReadHtmlFactsLibxml2>)->Name("BM_HtmlReader/Libxml2/SitePage");
BENCHMARK(BM_ReadLargePage<ReadHtmlFacts>)
    ->Name("BM_HtmlReader/OnePass/LargePage")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargePage<ReadHtmlFactsLibxml2>)
    ->Name("BM_HtmlReader/Libxml2/LargePage")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
