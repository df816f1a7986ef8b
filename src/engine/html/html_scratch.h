#pragma once

// The HTML tokenizer's one arena per page for the texts it decodes or lower-cases: blocks that
// never move, reused after each token, so that it holds at most one token's texts.

#include <cstddef>
#include <list>
#include <string>
#include <string_view>

#include "engine/html/html_char_refs.h"

namespace tarnwick {

// How a kind of text is decoded.
struct HtmlDecoding {
    bool references;
    RefContext context;
    NulIs nul;
};

class HtmlScratch {
public:
    HtmlScratch() = default;
    HtmlScratch(const HtmlScratch&) = delete;  // it holds a place in its own list
    HtmlScratch& operator=(const HtmlScratch&) = delete;

    // `raw` decoded: a view of `raw` itself when decoding changes nothing, else of the arena.
    std::string_view Decoded(std::string_view raw, HtmlDecoding decoding) {
        return NeedsDecoding(raw) ? Decode(raw, decoding) : raw;
    }
    // `raw` decoded into the arena, for a caller whose scan found it holds what decoding changes.
    std::string_view Decode(std::string_view raw, HtmlDecoding decoding);
    // A block with room for `bytes` more, that does not move while they are appended.
    std::string& For(std::size_t bytes);
    // Every text of the arena is done with.
    void Rewind();

private:
    static constexpr std::size_t kBlockSize = 64 * 1024;
    // Lists, whose elements never move and which allocate nothing for a page that decodes
    // nothing.
    std::list<std::string> blocks_;
    std::list<std::string>::iterator block_ = blocks_.begin();  // the one written now
    std::list<std::string> large_;  // a text too long for a block has one of its own
    bool used_ = false;             // since the last rewind
};

}  // namespace tarnwick
