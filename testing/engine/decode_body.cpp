/*
 * Wraps DecodeBodyInPlace, gathering the text and charset into one BodyText.
 */
#include "testing/engine/decode_body.h"

namespace tarnwick {

BodyText DecodeBody(std::string_view body, std::string_view contentType) {
    BodyText text;
    const std::string_view utf8 = DecodeBodyInPlace(body, contentType, text.utf8, &text.charset);
    // When the buffer stayed empty, the text exists only behind the returned view, so it is copied
    // in.
    if (text.utf8.empty()) text.utf8 = utf8;
    return text;
}

}  // namespace tarnwick
