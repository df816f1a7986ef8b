#pragma once

// A map from texts to their numbers that is searched with a string_view, so that a look-up
// makes no string.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarnwick {

struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>()(text);
    }
};

template <typename Id>
using TextIdMap = std::unordered_map<std::string, Id, TextKeyHash, std::equal_to<>>;

}  // namespace tarnwick
