#pragma once

// The URLs that CSS refers to, read by the tokenizer rules of CSS (comments, strings, escapes,
// url tokens, blocks) in one pass with no tree: the references of a style sheet, a <style>
// element or a style attribute.

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// An @import names a style sheet, to be read in turn; url() anything else (an image, a font).
enum class CssReferenceKind { Import, Url };

struct CssReference {
    std::string url;  // escapes decoded, blanks at the ends dropped; never empty
    CssReferenceKind kind = CssReferenceKind::Url;
    bool operator==(const CssReference&) const = default;
};

// In order. Left out: data: URLs, references to a fragment of the same document (an SVG
// filter's url(#id)), and the namespace names of @namespace, which nothing fetches. `css` is
// UTF-8, any bytes accepted; the work is linear in its length.
std::vector<CssReference> ReadCssReferences(std::string_view css);

}  // namespace tarnwick
