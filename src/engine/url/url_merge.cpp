#include "engine/url/url_merge.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

namespace {

// The most of a host name, as DNS reads one.
constexpr std::size_t kLongestHost = 253;

// The path and query of a reference merged onto a base of `baseOnlyPath`: libcurl departs from
// the RFC and from browsers where "../?q" keeps its "/", and writes no "?" for an empty query.
void AppendMergedPath(std::string& merged, std::string_view baseOnlyPath,
                      std::string_view reference) {
    const std::size_t queryAt = std::min(reference.find('?'), reference.size());
    const std::string_view path = reference.substr(0, queryAt);
    const std::string_view query = reference.substr(queryAt);
    const std::size_t pathAt = merged.size();
    if (path.empty()) {
        merged += baseOnlyPath;
    } else if (path.front() == '/') {
        merged += path;
    } else {
        // A canonical base's folder has no dot segments of its own.
        merged += baseOnlyPath.substr(0, baseOnlyPath.rfind('/') + 1);
        merged += path;
    }
    if (!path.empty() && MayHaveDotSegments(path)) RemoveDotSegments(merged, pathAt);
    if (query.size() > 1) merged += query;
}

bool IsPlainHost(std::string_view host) {
    if (host.empty() || host.size() > kLongestHost) return false;
    std::size_t labelStart = 0;
    for (std::size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            if (i == labelStart) return false;  // an empty label
            labelStart = i + 1;
            continue;
        }
        const char c = host[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    }
    const char last = host[host.rfind('.') + 1];
    return last >= 'a' && last <= 'z';
}

// The port written after a host: 1 to 65535 in digits without a leading zero; 0 for another.
int PlainPort(std::string_view digits) {
    if (digits.empty() || digits.size() > 5 || digits.front() == '0') return 0;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

}  // namespace

bool MayHaveDotSegments(std::string_view path) {
    return path.find("/.") != std::string_view::npos || (!path.empty() && path.front() == '.');
}

void RemoveDotSegments(std::string& out, std::size_t from) {
    std::size_t write = from;
    const std::size_t end = out.size();
    for (std::size_t read = from; read < end;) {
        // Here out[read] is "/": the segment runs to the next "/" or the end.
        const std::size_t next = std::min(out.find('/', read + 1), end);
        const std::string_view segment(out.data() + read + 1, next - read - 1);
        const bool last = next == end;
        if (segment == ".") {
            if (last) out[write++] = '/';
        } else if (segment == "..") {
            const std::size_t slash = std::string_view(out.data() + from, write - from).rfind('/');
            if (slash != std::string_view::npos) write = from + slash;
            if (last) out[write++] = '/';
        } else {
            std::memmove(out.data() + write, out.data() + read, next - read);
            write += next - read;
        }
        read = next;
    }
    out.resize(write);
    if (write == from) out += '/';
}

void AppendMerged(std::string& merged, std::string_view base, std::string_view basePath,
                  std::string_view reference) {
    merged.reserve(merged.size() + base.size() + reference.size());
    merged += base.substr(0, base.size() - basePath.size());
    AppendMergedPath(merged, basePath.substr(0, basePath.find('?')), reference);
}

int AppendPlainAbsolute(std::string& out, std::string_view reference, bool https) {
    const std::size_t authorityAt = reference.find("://");
    if (authorityAt == std::string_view::npos) return 0;
    const std::string_view rest = reference.substr(authorityAt + 3);
    const std::size_t authorityEnd = std::min(rest.find_first_of("/?"), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view pathAndQuery = rest.substr(authorityEnd);
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    const int defaultPort = https ? 443 : 80;
    const int port =
        colon == std::string_view::npos ? defaultPort : PlainPort(authority.substr(colon + 1));
    if (port == 0 || !IsPlainHost(host)) return 0;
    // libcurl drops empty segments where it removes dot segments; such a path is left to it.
    const std::string_view path = pathAndQuery.substr(0, pathAndQuery.find('?'));
    if (MayHaveDotSegments(path) && path.find("//") != std::string_view::npos) return 0;
    out.reserve(out.size() + reference.size() + 1);
    out += https ? "https://" : "http://";
    out += host;
    if (port != defaultPort) out.append(1, ':').append(authority.substr(colon + 1));
    AppendMergedPath(out, "/", pathAndQuery);
    return port;
}

}  // namespace tarnwick
