#pragma once

// Texts side by side in one buffer, each by its place: a page's links and their texts cost a
// few allocations in all where strings of their own cost one or two each.

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class TextList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TextList& list, std::size_t index) : list_(&list), index_(index) {}
        std::string_view operator*() const { return (*list_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const TextList* list_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;

    TextList() = default;
    TextList(std::initializer_list<std::string_view> texts);

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    // Valid while the list is and is not added to.
    std::string_view operator[](std::size_t index) const {
        return std::string_view(chars_).substr(spans_[index].at, spans_[index].size);
    }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }

    void reserve(std::size_t texts, std::size_t bytes);
    void push_back(std::string_view text);
    // The text at `index` made `text`; the bytes of the one it replaces stay unused.
    void Set(std::size_t index, std::string_view text);
    // Empty texts added, or the last ones left out, up to `texts`.
    void resize(std::size_t texts) { spans_.resize(texts); }

    bool operator==(const TextList& other) const;

private:
    struct Span {
        std::uint32_t at = 0;
        std::uint32_t size = 0;
    };
    Span Append(std::string_view text);

    std::string chars_;
    std::vector<Span> spans_;
};

}  // namespace tarnwick
