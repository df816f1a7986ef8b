// The memory a large page costs while it is read: builds a page of N MiB like those of the
// benchmark's site (the default 10), reads it once with the reader named, and prints the peak
// resident size that the reading added, against the page's own size.
//
//     tarnwick_html_memory onepass|libxml2|page [MiB] [site|nested|text] [charset]
//
// "nested" is a page of unclosed elements each inside the one before, "text" one long title
// with references and an anchor around the rest: the worst cases of a parser's stack and of
// the texts a reader keeps.
// "page" is the engine's whole reading of a fetched page (decoding, the HTML reader, the page's
// text kept for the page step, links resolved), of a page served as the charset named (utf-8 by
// default; another one, windows-1252, is decoded into a copy for the reader). Run one reader per
// process: the peak only grows.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/html/html_reader.h"
#include "engine/html/page_reader.h"
#include "micro/page_fixture.h"
#include "testing/engine/html_facts_libxml2.h"

namespace {

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    using namespace tarnwick;
    const std::string reader = argc > 1 ? argv[1] : "onepass";
    const std::size_t mib = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10;
    const std::string kind = argc > 3 ? argv[3] : "site";
    const std::string type = std::string("text/html; charset=") + (argc > 4 ? argv[4] : "utf-8");
    const std::string unit = kind == "nested" ? "<div><span class=\"x\">"
                             : kind == "text" ? "caf&eacute; &amp; tea "
                                              : bench::TypicalSitePage();
    std::string page;
    page.reserve(mib << 20);
    if (kind == "text") page = "<title>";
    while (page.size() + unit.size() <= page.capacity()) page += unit;
    // Touched once, so that the page itself is in the peak before reading starts.
    const auto url = ParseWebUrl("http://127.0.0.1:8080/sec-000/page-000001.html");
    const double before = PeakMiB();
    std::size_t links = 0;
    if (reader == "page")
        links = ReadPage(*url, type, page).links.size();
    else if (reader == "libxml2")
        links = ReadHtmlFactsLibxml2(page).links.size();
    else
        links = ReadHtmlFacts(page).links.size();
    const double added = PeakMiB() - before;
    const double size = static_cast<double>(page.size()) / (1 << 20);
    std::printf(
        "%s, %s page of %.1f MiB (%s), %zu links: peak +%.1f MiB while read (%.2f x its size)\n",
        reader.c_str(), kind.c_str(), size, type.c_str(), links, added, added / size);
    return 0;
}
