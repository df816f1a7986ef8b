#include "engine/url/web_url.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "engine/url/ascii_text.h"
#include "engine/url/url_merge.h"

namespace tarnwick {

namespace {

bool IsAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(unsigned char c) { return IsAlpha(c) || (c >= '0' && c <= '9'); }

bool IsUnreserved(unsigned char c) {
    return IsAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool MustBeEscaped(unsigned char c) {
    return c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
           c == '`' || c == '{' || c == '|' || c == '}';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendEscaped(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

// The scheme a reference starts with, lower-cased; empty for a relative reference.
std::string SchemeOf(std::string_view reference) {
    const auto end = reference.find_first_of(":/?");
    if (end == std::string_view::npos || end == 0 || reference[end] != ':') return {};
    if (!IsAlpha(static_cast<unsigned char>(reference[0]))) return {};
    for (char c : reference.substr(0, end))
        if (!IsAlnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    return AsciiLowered(reference.substr(0, end));
}

// Step 2: the escapes of `text` made canonical, appended to `out`.
void AppendCanonicalEscapes(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            const auto decoded =
                static_cast<unsigned char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            if (IsUnreserved(decoded))
                out += static_cast<char>(decoded);
            else
                AppendEscaped(out, decoded);
            i += 2;
        } else if (c == '%' || MustBeEscaped(c)) {
            AppendEscaped(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
}

std::size_t LeadingSlashes(std::string_view text) {
    return std::min(text.find_first_not_of('/'), text.size());
}

// The WHATWG URL parser's reading of http(s) and of relative references against an http(s)
// base: "\" is "/" before the query; after "http:" or "https:" any number of slashes leads to
// the host, except that the base's own scheme without "//" starts a relative reference; and
// "///" at the start is "//".
std::string ReadAsBrowsers(std::string kept, std::string_view baseScheme) {
    const std::string scheme = SchemeOf(kept);
    if (!scheme.empty() && scheme != "http" && scheme != "https") return kept;
    std::replace(kept.begin(), std::find(kept.begin(), kept.end(), '?'), '\\', '/');
    if (scheme.empty()) {
        if (const std::size_t slashes = LeadingSlashes(kept); slashes > 2)
            kept.erase(0, slashes - 2);
        return kept;
    }
    std::string_view rest = std::string_view(kept).substr(scheme.size() + 1);
    if (scheme == baseScheme && !rest.starts_with("//")) {
        // A colon in the first segment would read as a scheme of its own.
        const bool colon =
            rest.substr(0, rest.find_first_of("/?")).find(':') != std::string_view::npos;
        return (colon ? "./" : "") + std::string(rest);
    }
    rest.remove_prefix(LeadingSlashes(rest));
    return scheme + "://" + std::string(rest);
}

// A reference that CanonicalReference would leave as it is, up to its fragment: no blank or
// control character anywhere, no escape to make canonical, no character to escape ("\"
// among them), and slashes that browsers read as written.
bool IsClean(std::string_view reference) {
    const bool plain = std::none_of(reference.begin(), reference.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u == '%' || MustBeEscaped(u);
    });
    if (!plain) return false;
    const std::size_t schemeEnd = StartsWithIgnoringCase(reference, "http:")    ? 5
                                  : StartsWithIgnoringCase(reference, "https:") ? 6
                                                                                : 0;
    const std::size_t slashes = LeadingSlashes(reference.substr(schemeEnd));
    return schemeEnd == 0 ? slashes <= 2 : slashes == 2;
}

std::optional<std::string> Part(CURLU* handle, CURLUPart part, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(handle, part, &value, flags) != CURLUE_OK) return std::nullopt;
    std::string text(value);
    curl_free(value);
    return text;
}

// Steps 3 and 4: the parsed URL read back in its canonical spelling.
std::optional<WebUrl> Canonical(CURLU* handle, bool reread = false) {
    const auto scheme = Part(handle, CURLUPART_SCHEME);
    if (!scheme || (*scheme != "http" && *scheme != "https")) return std::nullopt;
    auto host = Part(handle, CURLUPART_HOST);
    // libcurl lets DEL through in a host name; no name server knows such a host.
    if (!host || host->empty() || host->find('\x7F') != std::string::npos) return std::nullopt;
    // A zone in an IPv6 address ("[fe80::1%eth0]") names a network card of one machine, not a
    // site; browsers refuse it, and libcurl would keep or drop it depending on the path taken.
    if (Part(handle, CURLUPART_ZONEID)) return std::nullopt;
    std::string canonicalHost;
    if (std::any_of(host->begin(), host->end(), [](char c) { return c & 0x80; })) {
        canonicalHost = QUrl::toAce(QString::fromUtf8(*host)).toStdString();
        if (canonicalHost.empty()) return std::nullopt;
    }
    canonicalHost = AsciiLowered(canonicalHost.empty() ? *host : canonicalHost);
    if (canonicalHost != *host &&
        curl_url_set(handle, CURLUPART_HOST, canonicalHost.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    curl_url_set(handle, CURLUPART_FRAGMENT, nullptr, 0);

    WebUrl url;
    auto text = Part(handle, CURLUPART_URL, CURLU_NO_DEFAULT_PORT);
    const auto port = Part(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!text || !port) return std::nullopt;
    url.text = std::move(*text);
    url.port = std::stoi(*port);
    // Port 0 names no server: such a link could only fail.
    if (url.port == 0) return std::nullopt;
    url.https = *scheme == "https";
    // A host that was percent-decoded or mapped from Unicode ("%36", "\u00B3") may spell an
    // IPv4 number only now, and libcurl writes IPv4 in dotted form only as it reads a URL.
    if (!reread && canonicalHost[0] >= '0' && canonicalHost[0] <= '9') {
        CurlUrl again(curl_url());
        if (!again || curl_url_set(again.get(), CURLUPART_URL, url.text.c_str(), 0) != CURLUE_OK)
            return std::nullopt;
        return Canonical(again.get(), true);
    }
    return url;
}

}  // namespace

std::string CanonicalReference(std::string_view reference, std::string_view baseScheme) {
    while (!reference.empty() && static_cast<unsigned char>(reference.front()) <= 0x20)
        reference.remove_prefix(1);
    while (!reference.empty() && static_cast<unsigned char>(reference.back()) <= 0x20)
        reference.remove_suffix(1);
    std::string kept;
    kept.reserve(reference.size());
    for (char c : reference) {
        if (c == '#') break;
        if (c != '\t' && c != '\n' && c != '\r') kept += c;
    }
    kept = ReadAsBrowsers(std::move(kept), baseScheme);

    std::size_t authorityBegin = 0, authorityEnd = 0;
    const std::string scheme = SchemeOf(kept);
    const std::size_t afterScheme = scheme.empty() ? 0 : scheme.size() + 1;
    if (kept.compare(afterScheme, 2, "//") == 0) {
        authorityBegin = afterScheme + 2;
        authorityEnd = std::min(kept.find_first_of("/?", authorityBegin), kept.size());
    }
    const std::string_view all(kept);
    std::string out;
    out.reserve(kept.size() + 16);
    AppendCanonicalEscapes(out, all.substr(0, authorityBegin));
    out.append(all.substr(authorityBegin, authorityEnd - authorityBegin));
    AppendCanonicalEscapes(out, all.substr(authorityEnd));
    return out;
}

std::string CanonicalEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendCanonicalEscapes(out, text);
    return out;
}

std::string_view UrlHost(std::string_view text) {
    const std::size_t scheme = text.find("://");
    const std::size_t begin = scheme == std::string_view::npos ? 0 : scheme + 3;
    // A loop, as find_first_of calls memchr on its set for every character: the crawl's thread
    // asks each link's host.
    std::size_t end = begin;
    while (end < text.size() && text[end] != '/' && text[end] != '?' && text[end] != '#') ++end;
    const std::string_view authority = text.substr(begin, end - begin);
    const std::string_view host = authority.substr(authority.rfind('@') + 1);
    if (host.starts_with('[')) return host.substr(0, host.find(']') + 1);
    return host.substr(0, host.find(':'));
}

std::string WebUrlView::Origin() const {
    std::string origin;
    OriginInto(origin);
    return origin;
}

void WebUrlView::OriginInto(std::string& out) const {
    out = https ? "https://" : "http://";
    out += host();
    out += ':';
    out += std::to_string(port);
}

std::string_view WebUrlView::PathAndQuery() const {
    const auto authority = text.find("://");
    const auto path = text.find('/', authority == std::string_view::npos ? 0 : authority + 3);
    return path == std::string_view::npos ? std::string_view("/") : text.substr(path);
}

std::string WebUrl::Origin() const { return WebUrlView(*this).Origin(); }

std::string_view WebUrl::PathAndQuery() const { return WebUrlView(*this).PathAndQuery(); }

WebUrl WebUrl::WithoutQuery() const {
    WebUrl cut = *this;
    cut.text = text.substr(0, text.find('?'));
    return cut;
}

std::string ReferenceScheme(std::string_view reference) {
    while (!reference.empty() && static_cast<unsigned char>(reference.front()) <= 0x20)
        reference.remove_prefix(1);
    return SchemeOf(reference);
}

std::optional<WebUrl> ParseWebUrl(std::string_view absolute) {
    const std::string reference = CanonicalReference(absolute, {});
    const std::string scheme = SchemeOf(reference);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    CurlUrl handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    return Canonical(handle.get());
}

UrlResolver::UrlResolver(const WebUrl& base)
    : base_(base),
      // A canonical base has a path after its host: "/" at the least. A path that starts with
      // "//" libcurl merges in a way of its own, so such a base is left to it.
      mergeRelative_(base_.text.find('/', base_.text.find("://") + 3) != std::string::npos &&
                     base_.PathAndQuery().substr(0, 2) != "//") {}

std::optional<WebUrl> UrlResolver::Resolve(std::string_view reference) const {
    std::string text;
    const std::optional<WebUrlView> resolved = ResolveInto(reference, text);
    if (!resolved) return std::nullopt;
    return WebUrl{std::move(text), resolved->port, resolved->https};
}

std::optional<WebUrlView> UrlResolver::ResolveInto(std::string_view reference,
                                                   std::string& out) const {
    const std::size_t at = out.size();
    const auto appended = [&](int port, bool https) {
        return WebUrlView(std::string_view(out).substr(at), port, https);
    };
    // Most links need no cleaning: they are read where they lie, up to their fragment.
    std::string_view cleaned = reference.substr(0, reference.find('#'));
    std::string owned;
    if (!IsClean(cleaned)) {
        owned = CanonicalReference(reference, base_.https ? "https" : "http");
        cleaned = owned;
    }
    const std::string scheme = SchemeOf(cleaned);
    if (!scheme.empty() && scheme != "http" && scheme != "https") return std::nullopt;
    // A reference to the page itself ("", "#part"): libcurl would drop the last segment.
    if (cleaned.empty()) {
        out += base_.text;
        return appended(base_.port, base_.https);
    }
    if (const std::string_view relative = MergedPart(cleaned, scheme); !relative.empty()) {
        AppendMerged(out, base_.text, base_.PathAndQuery(), relative);
        return appended(base_.port, base_.https);
    }
    if (!scheme.empty())
        if (const int port = AppendPlainAbsolute(out, cleaned, scheme == "https"))
            return appended(port, scheme == "https");
    std::optional<WebUrl> url = ResolveCleaned(cleaned);
    if (!url) return std::nullopt;
    if (out.empty())
        out = std::move(url->text);
    else
        out += url->text;
    return appended(url->port, url->https);
}

// Most links name neither scheme nor host, or the base's own origin as the base spells it
// (with its scheme or without): the base's stand, and only the path is new.
std::string_view UrlResolver::MergedPart(std::string_view cleaned, std::string_view scheme) const {
    if (!mergeRelative_) return {};
    const std::string_view basePath = base_.PathAndQuery();
    const std::string_view origin(base_.text.data(), base_.text.size() - basePath.size());
    const std::string_view authority = origin.substr(origin.find("://") + 1);  // "//host:port"
    const auto after = [&](std::string_view prefix) {
        return cleaned.size() > prefix.size() && cleaned.compare(0, prefix.size(), prefix) == 0 &&
                       cleaned[prefix.size()] == '/'
                   ? cleaned.substr(prefix.size())
                   : std::string_view();
    };
    std::string_view relative;
    if (scheme.empty() && cleaned.compare(0, 2, "//") != 0)
        relative = cleaned;
    else if (scheme.empty())
        relative = after(authority);
    else
        relative = after(origin);
    // libcurl drops empty segments where it removes dot segments ("./" + "/x"); such a path is
    // left to it, so that both ways give one spelling.
    const bool emptySegments =
        MayHaveDotSegments(relative) && (relative.find("//") != std::string_view::npos ||
                                         basePath.find("//") != std::string_view::npos);
    return emptySegments ? std::string_view() : relative;
}

std::optional<WebUrl> UrlResolver::ResolveCleaned(std::string_view cleaned) const {
    if (!std::exchange(handleMade_, true)) {
        handle_.reset(curl_url());
        if (handle_) curl_url_set(handle_.get(), CURLUPART_URL, base_.text.c_str(), 0);
    }
    if (!handle_) return std::nullopt;
    CurlUrl handle(curl_url_dup(handle_.get()));
    const std::string text(cleaned);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    return Canonical(handle.get());
}

}  // namespace tarnwick
