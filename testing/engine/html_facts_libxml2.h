#pragma once

// The page's facts by libxml2's HTML parser, which recovers from any markup the way browsers do.

#include <string_view>

#include "engine/html/html_facts.h"

namespace tarnwick {

HtmlFacts ReadHtmlFactsLibxml2(std::string_view utf8);

}  // namespace tarnwick
