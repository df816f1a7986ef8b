// robots.txt parsing accepts any text. Input: the robots.txt, NUL, paths to ask about, one a
// line. robots.txt itself is always allowed, and a Crawl-delay is a finite, positive number.

#include <cmath>

#include "engine/url/robots_rules.h"
#include "engine/url/web_url.h"
#include "fuzz_input.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = Parts(Bytes(data, size), 2);
    const RobotsRules rules = RobotsRules::Parse(parts[0], "Tarnwick");
    Require(rules.Allows("/robots.txt"), "robots.txt is always allowed");
    if (const auto delay = rules.crawlDelaySeconds())
        Require(std::isfinite(*delay) && *delay >= 0, "a usable Crawl-delay");

    std::string_view paths = parts.size() > 1 ? parts[1] : std::string_view("/\n/a/b?c=d\n/x*$");
    for (int asked = 0; asked < 32 && !paths.empty(); ++asked) {
        const size_t end = std::min(paths.find('\n'), paths.size());
        (void)rules.Allows("/" + CanonicalEscapes(paths.substr(0, end)));
        paths.remove_prefix(std::min(end + 1, paths.size()));
    }
    return 0;
}
