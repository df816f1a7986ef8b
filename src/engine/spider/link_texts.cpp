#include "engine/spider/link_texts.h"

#include <cstring>
#include <stdexcept>
#include <utility>

namespace tarnwick {

namespace {

// The length before a text, seven bits a byte: most link texts take one byte more.
std::size_t LengthBytes(std::size_t length) {
    std::size_t bytes = 1;
    for (; length >= 0x80; length >>= 7) ++bytes;
    return bytes;
}

}  // namespace

std::size_t LinkTexts::BytesOf(std::string_view text) {
    return text.empty() ? 0 : LengthBytes(text.size()) + text.size();
}

char* LinkTexts::Room(std::size_t bytes, Handle& handle) {
    // A text longer than a block has a block of its own.
    if (usedInLast_ + bytes > kBlockBytes) {
        if (blocks_.size() >= (std::size_t{1} << (32 - kOffsetBits)) - 1)
            throw std::length_error("too many link texts");
        blocks_.push_back(std::make_unique<char[]>(bytes > kBlockBytes ? bytes : kBlockBytes));
        usedInLast_ = 0;
    }
    // Blocks are numbered from 1 in a handle, so that 0 stays the empty text.
    handle = static_cast<Handle>((blocks_.size() << kOffsetBits) | usedInLast_);
    char* room = blocks_.back().get() + usedInLast_;
    usedInLast_ += bytes;
    bytes_ += bytes;
    return room;
}

LinkTexts::Handle LinkTexts::Add(std::string_view text) {
    if (text.empty()) return kEmpty;
    Handle handle = kEmpty;
    char* out = Room(BytesOf(text), handle);
    for (std::size_t length = text.size();; length >>= 7) {
        *out++ = static_cast<char>((length & 0x7F) | (length >= 0x80 ? 0x80 : 0));
        if (length < 0x80) break;
    }
    std::memcpy(out, text.data(), text.size());
    return handle;
}

std::string_view LinkTexts::View(Handle handle) const {
    if (handle == kEmpty) return {};
    const char* in = blocks_[(handle >> kOffsetBits) - 1].get() + (handle & (kBlockBytes - 1));
    std::size_t length = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        length |= std::size_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) break;
    }
    return {in, length};
}

LinkTexts::Handle LinkTexts::Packer::Keep(Handle handle) {
    if (handle == kEmpty) return kEmpty;
    const std::size_t from = (handle >> kOffsetBits) - 1;
    const std::size_t offset = handle & (kBlockBytes - 1);
    const std::size_t size = BytesOf(texts.View(handle));
    if (used > 0 && used + size > kBlockBytes) {
        ++block;
        used = 0;
    }
    if (size > kBlockBytes) {
        // A text longer than a block has its block to itself: the block moves, not the text.
        std::swap(texts.blocks_[block], texts.blocks_[from]);
    } else {
        char* base = texts.blocks_[block].get();
        std::memmove(base + used, texts.blocks_[from].get() + offset, size);
    }
    const auto kept = static_cast<Handle>(((block + 1) << kOffsetBits) | used);
    used += size;
    bytes += size;
    return kept;
}

void LinkTexts::Packer::Finish() {
    if (bytes == 0) {
        texts.Clear();
        return;
    }
    texts.blocks_.resize(block + 1);
    texts.usedInLast_ = used;
    texts.bytes_ = bytes;
}

void LinkTexts::Clear() {
    blocks_.clear();
    usedInLast_ = kBlockBytes;
    bytes_ = 0;
}

}  // namespace tarnwick
