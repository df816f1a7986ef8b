// The engine's side of a page step, on a page like those of the benchmark's site (11 KB of text
// with 20 links in every spelling): reading a fetched page whole (decoding, libxml2's parse,
// title, meta tags and links resolved), and resolving one link. They run on the engine's fetching
// workers, each reading the page it fetched.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/page_reader.h"
#include "engine/web_url.h"

namespace tarnwick::bench {
namespace {

const char* const Links[] = {
    "http://127.0.0.1:8080/",        "https://www.partner-02.example/marble.html",
    "../sec-002/page-001167.html",   "http://127.0.0.1:8080/sec-000/page-000020.html",
    "/sec-003/page-001989.html",     "page-000012.html",
    "./page-000013.html",            "../sec-001/page-000987.html#part-9",
    "/sec-000/./page-000016.html",   "files/report-0003.pdf",
};

std::string TypicalPage() {
    std::string page =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>Page 1: Zinnia River Crawler</title>\n"
        "<meta name=\"keywords\" content=\"cedar, crawler, caf\xC3\xA9\">\n"
        "<meta name=\"description\" content=\"A page of the benchmark's site.\">\n"
        "<meta name=\"SMPriority\" content=\"0.9\">\n</head>\n<body>\n<h1>Page 1</h1>\n<ul>\n";
    for (int i = 0; i < 20; ++i)
        page += std::string("<li><a href=\"") + Links[i % 10] + "\">link " + std::to_string(i) +
                "</a></li>\n";
    page += "</ul>\n";
    while (page.size() < 11000)
        page += "<p>Orchard fa\xC3\xA7" "ade jasper \xC3\xBC" "ber grove velvet valley tansy yarrow "
                "zephyr crawler garden meadow nettle umber oyster maple hazel grove fern.</p>\n";
    return page + "</body>\n</html>\n";
}

void BM_ReadPage(benchmark::State& state) {
    const std::string body = TypicalPage();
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
    for (auto _ : state) benchmark::DoNotOptimize(resolver.Resolve(Links[next++ % 10]));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_ResolveLink);

}  // namespace
}  // namespace tarnwick::bench
