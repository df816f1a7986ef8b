// A sitemap file read whole, plain or gzipped: any bytes. What it lists is within the
// protocol's limits, each <loc> trimmed and not empty, and a file with a problem lists nothing
// unless the problem is one of too many entries.

#include <string>

#include "engine/spider/sitemap_reader.h"
#include "fuzz_input.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SitemapContent content = ReadSitemap(Bytes(data, size));
    Require(content.locs.size() <= kMostSitemapEntries, "at most 50000 entries");
    for (const std::string& loc : content.locs) {
        Require(!loc.empty() && loc.size() <= 4 * kMostLocLength, "a loc within its bound");
        Require(loc.front() != ' ' && loc.back() != ' ', "a loc trimmed");
    }
    const bool tooMany = content.problem.find("entries: the first") != std::string::npos;
    Require(content.problem.empty() || tooMany || content.locs.empty(),
            "a file that cannot be read lists nothing");
    return 0;
}
