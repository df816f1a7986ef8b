#pragma once

// Character references ("&amp;", "&#233;", "&#x2713;") as the HTML tokenizer decodes them, with
// the input stream's newlines made "\n" and NUL made U+FFFD where the tokenizer does so.

#include <string>
#include <string_view>

namespace tarnwick {

enum class RefContext {
    kText,       // data and RCDATA: a reference without ";" is decoded whatever follows
    kAttribute,  // a legacy reference without ";" before "=" or an alphanumeric stays as written
};

enum class NulIs { kKept, kReplaced };

// Whether `raw` holds anything that decoding would change.
bool NeedsDecoding(std::string_view raw);

// `raw` decoded and appended to `out`.
void AppendDecoded(std::string_view raw, RefContext context, NulIs nul, std::string& out);

// `raw` with its newlines made "\n" and, as `nul` says, NUL made U+FFFD: raw text has no
// references.
void AppendNormalised(std::string_view raw, NulIs nul, std::string& out);

// The code point as UTF-8.
void AppendUtf8(char32_t code, std::string& out);

}  // namespace tarnwick
