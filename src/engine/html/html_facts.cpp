#include "engine/html/html_facts.h"

#include <algorithm>
#include <cstdint>

namespace tarnwick {

namespace {

bool IsSpacing(char c) {
    constexpr std::uint64_t kSpacing =
        1ULL << ' ' | 1ULL << '\t' | 1ULL << '\n' | 1ULL << '\r' | 1ULL << '\f';
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' && ((kSpacing >> byte) & 1U) != 0;
}

// From a non-spacing byte at `at`: the end of the words that follow it each after one blank,
// which the collapsed text holds as they are written.
std::size_t EndOfPlainWords(std::string_view piece, std::size_t at) {
    const std::size_t size = piece.size();
    while (at < size) {
        if (!IsSpacing(piece[at]))
            ++at;
        else if (piece[at] == ' ' && at + 1 < size && !IsSpacing(piece[at + 1]))
            at += 2;
        else
            break;
    }
    return at;
}

// The bytes of a UTF-8 sequence that starts with `lead`; 1 for any other byte.
std::size_t SequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

}  // namespace

std::string CollapseSpacing(std::string_view text) {
    CollapsedText collapsed;
    collapsed.Append(text);
    return collapsed.Take();
}

void CollapsedText::Append(std::string_view piece) {
    if (text_.empty()) text_.reserve(std::min(piece.size(), kMaxFactText));
    for (std::size_t at = 0; at < piece.size() && !full_;) {
        if (IsSpacing(piece[at])) {
            pendingBlank_ = !text_.empty();
            ++at;
            continue;
        }
        const std::size_t end = EndOfPlainWords(piece, at);
        const std::string_view words = piece.substr(at, end - at);
        at = end;
        const std::size_t blank = pendingBlank_ ? 1 : 0;
        if (text_.size() + blank >= kMaxFactText) {
            full_ = true;
            break;
        }
        if (pendingBlank_) text_ += ' ';
        pendingBlank_ = false;
        const std::size_t room = kMaxFactText - text_.size();
        text_.append(words.substr(0, room));
        if (words.size() > room) {
            DropCutCharacter();
            full_ = true;
        }
    }
}

// A character the cut went through, and the blank before it, are not kept.
void CollapsedText::DropCutCharacter() {
    std::size_t start = text_.size();
    while (start > 0 && text_.size() - start < 3 &&
           (static_cast<unsigned char>(text_[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start > 0 &&
        start - 1 + SequenceLength(static_cast<unsigned char>(text_[start - 1])) > text_.size())
        text_.resize(start - 1);
    if (!text_.empty() && text_.back() == ' ') text_.pop_back();
}

std::string CollapsedText::Take() {
    std::string taken = std::move(text_);
    Clear();
    return taken;
}

void CollapsedText::Clear() {
    text_.clear();
    pendingBlank_ = false;
    full_ = false;
}

}  // namespace tarnwick
