#pragma once

// URLs as the crawl keeps them: absolute http or https URLs in one canonical spelling, so that
// two spellings of one page are one URL. Resolution and the syntax itself are libcurl's URL API;
// this file adds what it leaves to the caller.

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

struct CurlUrlFree {
    void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlFree>;

// The host of an absolute URL's text, between "//" (and any user name) and the port or path.
std::string_view UrlHost(std::string_view text);

struct WebUrl {
    // Scheme and host in lower case (an international host in its ASCII form), no default port,
    // dot segments removed, percent-encoding canonical, no fragment.
    std::string text;
    int port = 0;  // the port in effect: 80 or 443 where none is written
    bool https = false;

    // The host as the text spells it (an IPv6 address in its brackets): read from the text
    // where it lies, so that a URL is one string.
    std::string_view host() const { return UrlHost(text); }

    // "http://host:port": what a robots.txt speaks for.
    std::string Origin() const;
    // The path and query, from the first "/" after the host.
    std::string_view PathAndQuery() const;
    WebUrl WithoutQuery() const;
};

// A WebUrl whose text is held elsewhere (in a page's links, say): what the crawl's thread reads
// of a link without a copy of it. Valid while that text is.
struct WebUrlView {
    std::string_view text;
    int port = 0;
    bool https = false;

    WebUrlView() = default;
    WebUrlView(std::string_view text, int port, bool https)
        : text(text), port(port), https(https) {}
    // So that whatever reads a URL reads either.
    WebUrlView(const WebUrl& url) : text(url.text), port(url.port), https(url.https) {}

    std::string_view host() const { return UrlHost(text); }
    std::string Origin() const;
    // Origin() written over `out`, which keeps its room: a look-up by origin makes no string.
    void OriginInto(std::string& out) const;
    std::string_view PathAndQuery() const;
    WebUrlView WithoutQuery() const { return {text.substr(0, text.find('?')), port, https}; }
};

// `text` with every escape made canonical (unreserved characters decoded, hex digits in upper
// case) and every character that a URL cannot hold escaped; "*" and "$" stay as they are.
std::string CanonicalEscapes(std::string_view text);

// The scheme a reference starts with, lower-cased, once its blanks at the ends are dropped;
// empty for a relative reference.
std::string ReferenceScheme(std::string_view reference);

// Steps 1 and 2 of reading a reference as browsers do, against a base of `baseScheme`: blanks and
// control characters at the ends dropped, tabs and line breaks removed, the fragment cut off, the
// slashes read as browsers read them, the escapes made canonical everywhere but in the host.
std::string CanonicalReference(std::string_view reference, std::string_view baseScheme);

// An absolute URL; nullopt for other schemes and for what cannot be read as a URL.
std::optional<WebUrl> ParseWebUrl(std::string_view absolute);

// Resolves the references found on one page against its base URL.
class UrlResolver {
public:
    explicit UrlResolver(const WebUrl& base);
    const WebUrl& base() const { return base_; }

    // nullopt for a reference to another scheme (mailto:, javascript:, tel:, data: ...) and for
    // one that cannot be read as a URL.
    std::optional<WebUrl> Resolve(std::string_view reference) const;
    // The same, the URL's text appended to `out` (left as it was on nullopt), so that many
    // links share one buffer; the view is valid until `out` changes.
    std::optional<WebUrlView> ResolveInto(std::string_view reference, std::string& out) const;
    // A reference already read as browsers read it (CanonicalReference), through libcurl's parser
    // alone.
    std::optional<WebUrl> ResolveCleaned(std::string_view cleaned) const;

private:
    // The part of `cleaned` that merges with the base's origin; empty for one that does not.
    std::string_view MergedPart(std::string_view cleaned, std::string_view scheme) const;

    WebUrl base_;
    // Made at the first reference that needs libcurl: most pages' links take the short ways.
    // So a resolver serves one thread.
    mutable CurlUrl handle_;
    mutable bool handleMade_ = false;
    bool mergeRelative_;
};

}  // namespace tarnwick
