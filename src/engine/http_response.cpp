#include "engine/http_response.h"

#include <algorithm>

namespace tarnwick {

bool IsHtmlType(std::string_view contentType) {
    std::string type(contentType.substr(0, contentType.find(';')));
    type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return c == ' ' || c == '\t'; }),
               type.end());
    std::transform(type.begin(), type.end(), type.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return type.empty() || type == "text/html" || type == "application/xhtml+xml";
}

}  // namespace tarnwick
