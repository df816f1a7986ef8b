/*
 * Tells from a Content-Type whether a body is to be read as HTML or CSS, by cutting the header
 * down to its media type and comparing that in any letter case; an empty type passes both tests.
 */
#include "engine/http/http_response.h"

#include <algorithm>

#include "engine/url/ascii_text.h"

namespace tarnwick {

namespace {

// The type and subtype of a Content-Type, without its parameters and blanks.
std::string MediaType(std::string_view contentType) {
    // "text/html ; charset=utf-8" becomes "text/html"; without a ';' the whole text is kept.
    std::string type(contentType.substr(0, contentType.find(';')));
    type.erase(
        std::remove_if(type.begin(), type.end(), [](char c) { return c == ' ' || c == '\t'; }),
        type.end());
    return type;
}

}  // namespace

bool IsHtmlType(std::string_view contentType) {
    const std::string type = MediaType(contentType);
    return type.empty() || EqualsIgnoringCase(type, "text/html") ||
           EqualsIgnoringCase(type, "application/xhtml+xml");
}

bool IsCssType(std::string_view contentType) {
    const std::string type = MediaType(contentType);
    return type.empty() || EqualsIgnoringCase(type, "text/css");
}

}  // namespace tarnwick
