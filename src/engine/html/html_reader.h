#pragma once

// The page's facts in one pass of the HTML tokenizer, with no tree: the tree builder's part that
// the facts depend on (which elements hold raw text or RCDATA, where svg and math content begins
// and ends) is kept as a small stack of the open foreign elements.

#include <string_view>

#include "engine/html/html_facts.h"

namespace tarnwick {

// `utf8` is the page's text in UTF-8; any bytes are accepted.
HtmlFacts ReadHtmlFacts(std::string_view utf8);

}  // namespace tarnwick
