// A worker's reading of the realistic site's pages, a hundred different ones in turn: the page
// read whole (the HTML reader, its facts, the links resolved), and the page step's findings made
// from the page's text (its head lower-cased, the snippet, the sitemap fragment's meta tags).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "crawl/page_findings.h"
#include "engine/html/page_reader.h"
#include "engine/url/web_url.h"
#include "micro/realistic_page.h"

namespace tarnwick::bench {
namespace {

constexpr int kPages = 100;

struct Page {
    WebUrl url;
    std::string body;
};

const std::vector<Page>& Pages() {
    static const std::vector<Page> pages = [] {
        std::vector<Page> made;
        for (int index = 1; index <= kPages; ++index)
            made.push_back({*ParseWebUrl(kRealisticSiteOrigin + RealisticPagePath(index)),
                            RealisticSitePage(index)});
        return made;
    }();
    return pages;
}

void BM_ReadRealisticPages(benchmark::State& state) {
    std::int64_t bytes = 0;
    for (auto _ : state)
        for (const Page& page : Pages()) {
            benchmark::DoNotOptimize(ReadPage(page.url, "text/html; charset=utf-8", page.body));
            bytes += static_cast<std::int64_t>(page.body.size());
        }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ReadRealisticPages)->Unit(benchmark::kMillisecond);

void BM_RealisticPageFindings(benchmark::State& state) {
    std::vector<PageRead> read;
    for (const Page& page : Pages()) read.push_back(ReadPage(page.url, "text/html", page.body));
    for (auto _ : state)
        for (const PageRead& page : read)
            benchmark::DoNotOptimize(FindPageFindings({page.text, page.keywords, {}}));
}
BENCHMARK(BM_RealisticPageFindings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
