#pragma once

// Pages of a hostile site, made to size: for the fault suite and the memory figures.

#include <string>

namespace tarnwick::testing {

inline std::string Link(const std::string& href) { return "<a href=\"" + href + "\">x</a>"; }

inline std::string Page(const std::string& title, const std::string& body = {}) {
    return "<html><head><title>" + title + "</title></head><body>" + title + ' ' + body +
           "</body></html>";
}

// `depth` nested elements, a link at the deepest and one after them all.
inline std::string NestedPage(int depth) {
    std::string page = "<html><head><title>Deep</title></head><body>";
    for (int i = 0; i < depth; ++i) page += "<div>";
    page += Link("/deepest.html");
    for (int i = 0; i < depth; ++i) page += "</div>";
    return page + Link("/after-deep.html") + "</body></html>";
}

// Links to /l/0 ... /l/count-1.
inline std::string ManyLinksPage(int count) {
    std::string page = "<html><head><title>Many</title></head><body>";
    for (int i = 0; i < count; ++i) page += Link("/l/" + std::to_string(i));
    return page + "</body></html>";
}

// Disallows /private/, then comments up to `size` bytes, then disallows `lastPath`.
inline std::string LargeRobotsTxt(std::size_t size, const std::string& lastPath) {
    std::string robots = "User-agent: *\nDisallow: /private/\n";
    while (robots.size() < size) robots += "# a comment line to fill it up\n";
    return robots + "Disallow: " + lastPath + "\n";
}

}  // namespace tarnwick::testing
