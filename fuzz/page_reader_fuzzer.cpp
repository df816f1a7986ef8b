// A fetched page read whole, with the engine's HTML reader and the charset rules. Input: the
// Content-Type, NUL, the body (any bytes; without a NUL the whole input is an HTML body).
// Every link comes out as a canonical http(s) URL that reads back as itself.

#include "engine/html/page_reader.h"
#include "fuzz_input.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const WebUrl base = *ParseWebUrl("http://www.example.com/dir/page.html?q=1");
    const auto parts = Parts(Bytes(data, size), 2);
    const std::string_view type = parts.size() > 1 ? parts[0] : std::string_view("text/html");

    const PageRead page = ReadPage(base, type, parts.back());
    for (const QString* line : {&page.title, &page.keywords, &page.description})
        Require(!line->contains(u'\n') && !line->contains(u'\r'), "one line each");
    for (const PageLinks::Link found : page.links) {
        const WebUrlView link = found.url;
        Require(link.text.starts_with("http://") || link.text.starts_with("https://"),
                "only web links");
        const auto again = ParseWebUrl(link.text);
        Require(again && again->text == link.text && again->port == link.port,
                "a link reads back as itself");
    }
    return 0;
}
