#pragma once

// A fetched style sheet read for the URLs it refers to: its body decoded as browsers decode
// CSS (a byte-order mark, else the charset of the HTTP header, else that of its own leading
// @charset, else UTF-8), each reference resolved against the style sheet's own URL.

#include <string_view>
#include <vector>

#include "engine/html/css_references.h"
#include "engine/url/web_url.h"

namespace tarnwick {

struct StylesheetReference {
    WebUrl url;
    CssReferenceKind kind = CssReferenceKind::Url;  // an Import is a style sheet to read in turn
};

// http and https references only, in order; any bytes are accepted. A pure function of the
// response, so it may run on any thread.
std::vector<StylesheetReference> ReadStylesheet(const WebUrl& url, std::string_view contentType,
                                                std::string_view body);

}  // namespace tarnwick
