#pragma once

// The HTML named character references ("&amp;", "&eacute;", the legacy ones without ";").

#include <span>
#include <string_view>

namespace tarnwick {

struct NamedReference {
    std::string_view name;  // with its ";" where it has one
    std::string_view utf8;
};

std::span<const NamedReference> NamedReferences();

}  // namespace tarnwick
