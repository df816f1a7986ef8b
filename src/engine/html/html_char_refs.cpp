/*
 * Turns raw HTML text into UTF-8 by resolving character references, making CR and CR LF into LF
 * and replacing NUL when asked. The decoding loop tries a reference at each "&"; when none is
 * recognised, the "&" goes through the same one-character step as other text, so the loop always
 * advances. Numeric references are computed and named ones looked up in a sorted table, both
 * appending to the caller's string. No state is kept between calls, so a reference or a CR LF pair
 * must lie whole within one `raw`.
 */
#include "engine/html/html_char_refs.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/html/html_named_references.h"

namespace tarnwick {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::size_t kLongestName = 32;  // "CounterClockwiseContourIntegral;" less one

bool IsAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The -1 for a character that is not a hex digit is what ends the digit loop in DecodeReference.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What browsers put for the C1 controls that windows-1252 gives a character; 0 for none.
constexpr std::array<char16_t, 32> kC1Replacements = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t NumericReferenceValue(char32_t code) {
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0xFFFD;
    // "&#128;" gives U+20AC, while "&#129;" has a 0 entry and stays U+0081.
    if (code >= 0x80 && code <= 0x9F && kC1Replacements[code - 0x80] != 0)
        return kC1Replacements[code - 0x80];
    return code;
}

// The longest reference name that starts `text`, or null.
const NamedReference* LongestNamedReference(std::string_view text) {
    const std::span<const NamedReference> table = NamedReferences();
    std::size_t length = 0;
    while (length < text.size() && length < kLongestName && IsAlnum(text[length])) ++length;
    if (length < text.size() && text[length] == ';') ++length;
    // Tries the longest candidate first and drops a character each time, so "notit;" can still
    // match a listed "not". The binary search relies on the table being sorted by name in byte
    // order.
    for (; length > 1; --length) {
        const std::string_view name = text.substr(0, length);
        auto found = std::lower_bound(
            table.begin(), table.end(), name,
            [](const NamedReference& r, std::string_view n) { return r.name < n; });
        if (found != table.end() && found->name == name) return &*found;
    }
    return nullptr;
}

// Decodes the reference after the "&" at `raw[at]`; returns the bytes it spans, 0 when it is
// no reference (the "&" is then text).
std::size_t DecodeReference(std::string_view raw, std::size_t at, RefContext context,
                            std::string& out) {
    const std::string_view rest = raw.substr(at + 1);
    if (rest.empty()) return 0;
    if (rest[0] == '#') {
        const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
        std::size_t digits = hex ? 2 : 1;
        const std::size_t first = digits;
        char32_t code = 0;
        for (int value;
             digits < rest.size() &&
             (value = hex ? HexValue(rest[digits])
                          : (rest[digits] >= '0' && rest[digits] <= '9' ? rest[digits] - '0'
                                                                        : -1)) >= 0;
             ++digits)
            code = std::min<char32_t>(code * (hex ? 16 : 10) + value, 0x110000);
        // Without a digit, as in "&#;" or "&#x", nothing has been appended yet and the "&" stays
        // text.
        if (digits == first) return 0;
        if (digits < rest.size() && rest[digits] == ';') ++digits;
        AppendUtf8(NumericReferenceValue(code), out);
        // `digits` counts from after the "&", hence the one more: "&#65;" spans 5 bytes.
        return digits + 1;
    }
    const NamedReference* reference = LongestNamedReference(rest);
    if (reference == nullptr) return 0;
    const std::size_t length = reference->name.size();
    // Keeps query strings in attributes intact: in "?a=1&copy=2" the name "copy" lacks its ";" and
    // is followed by "=", so it stays text. Outside an attribute the same characters decode.
    if (context == RefContext::kAttribute && reference->name.back() != ';' &&
        length < rest.size() && (rest[length] == '=' || IsAlnum(rest[length])))
        return 0;
    out += reference->utf8;
    return length + 1;
}

// Appends `c`, with CR and CR LF made LF and NUL as asked.
void AppendPlain(std::string_view raw, std::size_t& at, NulIs nul, std::string& out) {
    const char c = raw[at++];
    if (c == '\r') {
        out += '\n';
        if (at < raw.size() && raw[at] == '\n') ++at;
    } else if (c == '\0' && nul == NulIs::kReplaced) {
        out += kReplacement;
    } else {
        out += c;
    }
}

}  // namespace

// Every byte of a page's text passes here: three scans by memchr cost a twentieth of one loop
// that tests each byte for the three.
bool NeedsDecoding(std::string_view raw) {
    const char* const at = raw.data();
    // When this is false, AppendDecoded would copy `raw` unchanged. True only means that it might
    // differ, since a lone "&" also counts.
    return std::memchr(at, '&', raw.size()) != nullptr ||
           std::memchr(at, '\r', raw.size()) != nullptr ||
           std::memchr(at, '\0', raw.size()) != nullptr;
}

void AppendDecoded(std::string_view raw, RefContext context, NulIs nul, std::string& out) {
    for (std::size_t at = 0; at < raw.size();) {
        if (raw[at] == '&') {
            // Decoded output is not scanned again: "&amp;lt;" gives "&lt;", and the CR from
            // "&#13;" stays a CR.
            if (std::size_t used = DecodeReference(raw, at, context, out)) {
                at += used;
                continue;
            }
        }
        AppendPlain(raw, at, nul, out);
    }
}

void AppendNormalised(std::string_view raw, NulIs nul, std::string& out) {
    for (std::size_t at = 0; at < raw.size();) AppendPlain(raw, at, nul, out);
}

// `code` must be a Unicode scalar value, as neither surrogates nor values above 0x10FFFF are
// checked here; callers map those to U+FFFD first. U+20AC takes the three-byte branch and gives E2
// 82 AC.
void AppendUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace tarnwick
