#pragma once

// A page's bytes as text: decoded by the charset of the HTTP header, else of the page's own
// meta tag, each label read as browsers read it, else as UTF-8 when the bytes are valid UTF-8,
// else as windows-1252, as browsers read pages that declare nothing. A byte-order mark goes
// before all of them.

#include <QString>
#include <string>
#include <string_view>

namespace tarnwick {

struct BodyText {
    std::string utf8;     // always valid UTF-8; undecodable bytes become U+FFFD
    std::string charset;  // the decoder used, by its iconv name ("replacement", "x-user-defined")
};

// The page's text in UTF-8 without a copy where the body is valid UTF-8 already: a view of
// `body` itself, else of `decoded`, which the decoding fills.
std::string_view DecodeBodyInPlace(std::string_view body, std::string_view contentType,
                                   std::string& decoded, std::string* charset = nullptr);

// The same text as 16-bit text, decoded again straight from `body` with the `charset` that
// DecodeBodyInPlace gave: the text of a page that needed a decoded copy, made once that copy is
// freed.
QString DecodeBodyToText(std::string_view body, const std::string& charset);

// The charset parameter of a Content-Type header value; empty when it has none.
std::string CharsetOfContentType(std::string_view contentType);
// The charset that a <meta charset> or <meta http-equiv="Content-Type"> of the head names.
std::string CharsetOfMetaTags(std::string_view body);

bool IsValidUtf8(std::string_view bytes);

}  // namespace tarnwick
