// URL reading, resolution and the crawl's domain over any text. Input: a reference, or a base
// URL, NUL, a reference. Whatever comes out is canonical: it reads back as itself, has no
// fragment, blank or control character, and its query cut leaves no "?"; and an absolute
// reference resolves to what it reads as on its own (but for "http:x" against an http base,
// which browsers read as relative); and the resolver's short ways for the site's own links give
// what libcurl's URL API gives.

#include <algorithm>

#include "engine/spider/crawl_domain.h"
#include "engine/url/web_url.h"
#include "fuzz_input.h"
#include "testing/engine/resolve_with_parser.h"

using namespace tarnwick;
using namespace tarnwick::fuzz;

namespace {

void RequireCanonical(const WebUrl& url) {
    Require(url.text.rfind(url.https ? "https://" : "http://", 0) == 0, "a web scheme");
    Require(!url.host().empty() && url.port > 0 && url.port < 65536, "a host and a port");
    for (const char c : url.text)
        Require(c != '#' && static_cast<unsigned char>(c) > 0x20 && c != 0x7F,
                "no fragment, blank or control character");
    const auto again = ParseWebUrl(url.text);
    Require(
        again && again->text == url.text && again->host() == url.host() && again->port == url.port,
        "reads back as itself");
    Require(url.WithoutQuery().text.find('?') == std::string::npos, "the query cut");
    Require(!url.PathAndQuery().empty() && url.PathAndQuery()[0] == '/', "a path from /");
}

// The reference as the resolver reads it before its steps: trimmed, without tabs, line breaks
// or fragment, "\\" before the query as "/", and "http:" dropped before a relative reference
// against an http base, as browsers read "http:x"; `relative` tells whether it was dropped, after
// which what is left is a path even where it spells a scheme again ("http:http:/x").
std::string AsRead(std::string_view reference, const WebUrl& base, bool& relative) {
    while (!reference.empty() && static_cast<unsigned char>(reference.front()) <= 0x20)
        reference.remove_prefix(1);
    std::string kept;
    for (const char c : reference) {
        if (c == '#') break;
        if (c != '\t' && c != '\n' && c != '\r') kept += c;
    }
    std::replace(kept.begin(), std::find(kept.begin(), kept.end(), '?'), '\\', '/');
    const std::string scheme = base.https ? "https" : "http";
    relative = ReferenceScheme(kept) == scheme && kept.compare(scheme.size() + 1, 2, "//") != 0;
    if (relative) kept.erase(0, scheme.size() + 1);
    return kept;
}

// The relative references that libcurl reads unlike RFC 3986 and browsers, which the resolver
// follows: a first segment with a colon ("a.b:80/x"), which libcurl refuses, and dot segments
// alone before a query ("../?q"), where libcurl drops the last "/".
bool LibcurlReadsOtherwise(const std::string& kept) {
    if (!ReferenceScheme(kept).empty()) return false;
    const std::size_t end = kept.find_first_of("/?");
    if (kept.substr(0, end).find(':') != std::string::npos) return true;
    const std::size_t query = kept.find('?');
    // "%2e" is a dot to the resolver, as to browsers.
    std::string path = kept.substr(0, query);
    for (std::size_t dot; (dot = path.find("%2")) != std::string::npos && dot + 2 < path.size() &&
                          (path[dot + 2] | 0x20) == 'e';)
        path.replace(dot, 3, ".");
    return query != std::string::npos && !path.empty() && path.back() == '/' &&
           path.find_first_not_of("./") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const WebUrl fixedBase = *ParseWebUrl("http://www.example.com/a/b/c?x=1");
    const auto parts = Parts(Bytes(data, size), 2);
    const std::string_view reference = parts.back();

    const auto absolute = ParseWebUrl(reference);
    if (absolute) RequireCanonical(*absolute);
    const auto base = parts.size() > 1 ? ParseWebUrl(parts[0]) : std::nullopt;
    if (base) RequireCanonical(*base);
    const UrlResolver resolver(base ? *base : fixedBase);
    const auto resolved = resolver.Resolve(reference);
    if (resolved) RequireCanonical(*resolved);
    const auto parsed = ResolveWithParser(base ? *base : fixedBase, reference);
    bool readAsRelative = false;
    const std::string read = AsRead(reference, base ? *base : fixedBase, readAsRelative);
    if (!LibcurlReadsOtherwise(read))
        Require(resolved.has_value() == parsed.has_value() &&
                    (!resolved ||
                     (resolved->text == parsed->text && resolved->host() == parsed->host() &&
                      resolved->port == parsed->port && resolved->https == parsed->https)),
                "resolved as libcurl resolves it");
    // Whatever the base, an absolute reference resolves to itself.
    if (absolute && !readAsRelative && !ReferenceScheme(read).empty())
        Require(resolved && resolved->text == absolute->text, "an absolute reference as itself");

    QString problem;
    const auto domain = CrawlDomain::Read(Text(reference), problem);
    Require(domain.has_value() == problem.isEmpty(), "a domain or a sentence why not");
    if (domain && absolute) (void)domain->Contains(*absolute);
    return 0;
}
