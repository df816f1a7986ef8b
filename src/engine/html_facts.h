#pragma once

// What the crawl reads from a page's HTML, by libxml2's HTML parser, which recovers from any
// markup the way browsers do: the title, the meta keywords and description, the base URL and
// the links.

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct HtmlFacts {
    // Entities decoded; runs of spacing made one blank and the ends trimmed, so that each is
    // one line of text.
    std::string title;
    std::string keywords;
    std::string description;
    std::string baseHref;            // of the first <base href>, as written
    std::vector<std::string> links;  // a and area href, frame and iframe src, in document order
};

// `utf8` is the page's text in UTF-8; any bytes are accepted.
HtmlFacts ReadHtmlFacts(std::string_view utf8);

// Runs of ASCII spacing made one blank, the ends trimmed.
std::string CollapseSpacing(std::string_view text);

}  // namespace tarnwick
