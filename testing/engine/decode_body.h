#pragma once

#include <string_view>

#include "engine/html/body_text.h"

namespace tarnwick {

// A page's text in UTF-8 and the decoder used, as a value of its own.
BodyText DecodeBody(std::string_view body, std::string_view contentType);

}  // namespace tarnwick
