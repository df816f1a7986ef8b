/*
 * Turns the text of a cookie file into cookies, and builds from them the Cookie header's value for
 * a URL. ReadCookieText cuts the text into lines; ReadLine makes a cookie of each, passes over an
 * expired one, or gives a reason that refuses the whole text. CookieHeaderFor then picks by
 * domain, path and secure flag. Expiry is judged on reading and not again for each request.
 */
#include "engine/http/cookie_file.h"

#include <algorithm>
#include <charconv>

#include "engine/url/web_url.h"

namespace tarnwick {

namespace {

// Empty fields are kept, so "a\t\tb" gives three and a cookie with an empty value still has its
// seven.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// DomainFits compares bytes exactly, so the file's domain is lowered first. The unsigned char
// matters, as tolower is undefined for negative values.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// A cookie of one line; nullopt with `problem` set when it is not one, and with it empty when
// the cookie has expired.
std::optional<FileCookie> ReadLine(std::string_view line, std::time_t now, std::string& problem) {
    // A line break inside a value would end the Cookie header and start another.
    if (std::any_of(line.begin(), line.end(),
                    [](char c) { return (c >= 0 && c < 0x20 && c != '\t') || c == 0x7f; })) {
        // Tabs pass, as they part the fields, and so do bytes from 0x80 up, whether char is signed
        // or not.
        problem = "a control character";
        return std::nullopt;
    }
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 7) {
        problem = "not 7 fields apart by tabs";
        return std::nullopt;
    }
    long long expires = 0;
    const auto [end, error] =
        std::from_chars(fields[4].data(), fields[4].data() + fields[4].size(), expires);
    // The number must fill its field: "12x" stops early and is refused, as is an empty field.
    if (error != std::errc() || end != fields[4].data() + fields[4].size() || fields[5].empty()) {
        problem = fields[5].empty() ? "a cookie without a name" : "an expiry that is no number";
        return std::nullopt;
    }
    // An expiry of 0 marks a cookie without an end, which is kept. `problem` stays empty, which
    // tells the caller to skip this line and not to fail.
    if (expires != 0 && expires < now) return std::nullopt;
    std::string_view domain = fields[0];
    // The leading dot is dropped for the comparison; whether subdomains fit is decided by the
    // second field alone.
    if (domain.substr(0, 1) == ".") domain.remove_prefix(1);
    return FileCookie{Lowered(domain),     fields[1] == "TRUE",    std::string(fields[2]),
                      fields[3] == "TRUE", std::string(fields[5]), std::string(fields[6])};
}

bool DomainFits(const FileCookie& cookie, std::string_view host) {
    if (host == cookie.domain) return true;
    return cookie.subdomains && host.size() > cookie.domain.size() &&
           host.substr(host.size() - cookie.domain.size()) == cookie.domain &&
           host[host.size() - cookie.domain.size() - 1] == '.';
}

// RFC 6265's path-match: the same path, or one below it.
bool PathFits(std::string_view cookiePath, std::string_view path) {
    if (cookiePath.empty() || cookiePath == "/") return true;
    if (path.substr(0, cookiePath.size()) != cookiePath) return false;
    // "/docs" fits "/docs" and "/docs/a" but not "/docsold"; a cookie path that ends in "/" has
    // its boundary already.
    return path.size() == cookiePath.size() || cookiePath.back() == '/' ||
           path[cookiePath.size()] == '/';
}

}  // namespace

std::optional<std::vector<FileCookie>> ReadCookieText(std::string_view text, std::time_t now,
                                                      std::string& problem) {
    static constexpr std::string_view kHttpOnly = "#HttpOnly_";
    std::vector<FileCookie> cookies;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Blank and comment lines count too, so that the number in `problem` is the line's place
        // in the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // This must come before the test for "#", which would otherwise drop the cookie as a
        // comment.
        if (line.substr(0, kHttpOnly.size()) == kHttpOnly) line.remove_prefix(kHttpOnly.size());
        if (line.empty() || line[0] == '#') continue;
        std::string why;
        if (auto cookie = ReadLine(line, now, why)) cookies.push_back(std::move(*cookie));
        if (why.empty()) continue;
        problem = "line " + std::to_string(number) + " is not a cookie: " + why;
        return std::nullopt;
    }
    return cookies;
}

std::string CookieHeaderFor(std::string_view url, const std::vector<std::string>& cookies,
                            const std::vector<FileCookie>& fileCookies) {
    std::string header;
    const auto add = [&header](std::string_view cookie) {
        if (!header.empty()) header += "; ";
        header += cookie;
    };
    // These go in untested, and are still returned when the URL cannot be parsed.
    for (const std::string& cookie : cookies) add(cookie);
    if (fileCookies.empty()) return header;
    const auto parsed = ParseWebUrl(url);
    if (!parsed) return header;
    const std::string_view pathAndQuery = parsed->PathAndQuery();
    const std::string_view path = pathAndQuery.substr(0, pathAndQuery.find('?'));
    for (const FileCookie& cookie : fileCookies)
        if (DomainFits(cookie, parsed->host()) && PathFits(cookie.path, path) &&
            (parsed->https || !cookie.secure))
            add(cookie.name + '=' + cookie.value);
    return header;
}

}  // namespace tarnwick
