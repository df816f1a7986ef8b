// Interning the URLs of a crawl: 100,000 links of a generated site, every other one a URL seen
// before, as the links of a site's pages mostly repeat. The second figure also reads each new
// URL's text as the queue's mirror does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/spider/crawl_lists.h"

namespace tarnwick::bench {
namespace {

constexpr int kLinks = 100'000;

// Half the links are new URLs in the site's shape, half repeat one seen earlier.
std::vector<std::string> SiteLinks() {
    std::vector<std::string> links;
    links.reserve(kLinks);
    std::mt19937 random(19);
    char url[96];
    for (int i = 0; i < kLinks; ++i) {
        if (i % 2 == 1) {
            links.push_back(links[std::uniform_int_distribution<int>(0, i - 1)(random)]);
            continue;
        }
        const int page = i / 2;
        std::snprintf(url, sizeof url, "http://127.0.0.1:18080/sec-%03d/page-%06d.html", page / 100,
                      page);
        links.emplace_back(url);
    }
    return links;
}

void BM_InternSiteLinks(benchmark::State& state) {
    const std::vector<std::string> links = SiteLinks();
    const bool readText = state.range(0) != 0;
    for (auto _ : state) {
        CrawlLists lists;
        for (const std::string& link : links) {
            const CrawlLists::UrlId id = lists.Intern(link);
            if (readText && lists.MarkKnown(id, CrawlLists::kNoUrl))
                benchmark::DoNotOptimize(lists.QText(id).size());
        }
        benchmark::DoNotOptimize(lists.Intern("http://127.0.0.1:18080/"));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kLinks);
}
BENCHMARK(BM_InternSiteLinks)->Arg(0)->Arg(1)->ArgName("readText")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarnwick::bench
