/*
 * Decides whether a Content-Type value counts as HTML, looking only at the part before the first
 * ";".
 */
#include "engine/http_response.h"

#include <algorithm>

#include "engine/ascii_text.h"

namespace tarnwick {

bool IsHtmlType(std::string_view contentType) {
    std::string type(contentType.substr(0, contentType.find(';')));
    // "Text/HTML ; charset=x" is compared as "Text/HTML".
    type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return c == ' ' || c == '\t'; }),
               type.end());
    return type.empty() || EqualsIgnoringCase(type, "text/html") ||
           EqualsIgnoringCase(type, "application/xhtml+xml");
}

}  // namespace tarnwick
