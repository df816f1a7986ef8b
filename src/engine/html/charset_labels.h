#pragma once

// Charset labels as browsers read them: the label table of the WHATWG Encoding Standard, each
// label (without its surrounding blanks, letter case ignored) naming one encoding, and the
// iconv decoder that reads each encoding.

#include <string>
#include <string_view>

namespace tarnwick {

// The encoding that `label` names, by its standard name ("windows-1252", "EUC-KR"); empty for
// a label that the standard does not list (utf-7 among them).
std::string_view EncodingOfLabel(std::string_view label);

// The iconv name that decodes `encoding` as the standard does (EUC-KR as its Windows superset,
// GBK as gb18030, Big5 with HKSCS). Empty for the two the caller decodes itself: "replacement"
// and "x-user-defined".
std::string_view IconvNameOf(std::string_view encoding);

}  // namespace tarnwick
