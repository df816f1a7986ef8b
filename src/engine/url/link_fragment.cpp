/*
 * Cuts the text after the first "#" out of a link and decodes its percent escapes, leaving
 * malformed ones as they stand.
 */
#include "engine/url/link_fragment.h"

#include "engine/url/ascii_text.h"

namespace tarnwick {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie within the text: "a%20b" becomes "a b", while "100%", "%4" and
        // "%zz" stay unchanged.
        const int high = i + 2 < text.size() && text[i] == '%' ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low < 0) {
            decoded += text[i];
            continue;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

}  // namespace

std::optional<std::string> NamedFragment(std::string_view href) {
    const std::size_t hash = href.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    // Decoded before the test below, so that "#%74op" also counts as the top.
    std::string fragment = PercentDecoded(href.substr(hash + 1));
    if (fragment.empty() || EqualsIgnoringCase(fragment, "top")) return std::nullopt;
    return fragment;
}

}  // namespace tarnwick
