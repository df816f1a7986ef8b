#pragma once

// The micro-syntaxes of attribute values that the HTML readers share: a meta refresh's content,
// a srcset's candidates and a rel's token list.

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The URL of a refresh declaration ("5; url='next.html'"), quotes stripped; empty when it
// names none (a refresh of the page itself) or is not a refresh declaration at all.
// `parsed` tells the two apart: only the first declaration that parses counts.
std::string RefreshUrlOf(std::string_view content, bool* parsed = nullptr);

// Each image candidate's URL of a srcset, in order, descriptors dropped.
std::vector<std::string> SrcsetUrls(std::string_view srcset);

// Whether the space-separated token list holds `lowered`, letter case ignored.
bool HasToken(std::string_view tokens, std::string_view lowered);

}  // namespace tarnwick
