/*
 * Adds texts to one shared buffer and notes each by offset and length, all by way of Append.
 */
#include "engine/html/text_list.h"

#include <algorithm>

namespace tarnwick {

TextList::TextList(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) push_back(text);
}

void TextList::reserve(std::size_t texts, std::size_t bytes) {
    spans_.reserve(spans_.size() + texts);
    chars_.reserve(chars_.size() + bytes);
}

// The span is made before the append, while the buffer's size is still the new text's offset: with
// 5 bytes held, "abc" gets {5, 3}.
TextList::Span TextList::Append(std::string_view text) {
    const Span span{static_cast<std::uint32_t>(chars_.size()),
                    static_cast<std::uint32_t>(text.size())};
    chars_.append(text);
    return span;
}

void TextList::push_back(std::string_view text) { spans_.push_back(Append(text)); }

void TextList::Set(std::size_t index, std::string_view text) { spans_[index] = Append(text); }

bool TextList::operator==(const TextList& other) const {
    // Texts are compared, not spans, so bytes left unused by Set make no difference.
    return std::equal(begin(), end(), other.begin(), other.end());
}

}  // namespace tarnwick
