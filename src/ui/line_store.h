#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/crawl_facts.h"

namespace tarnwick {

// The lines of a list that grows at its end and loses lines only at its front, one after
// another in blocks as UTF-8, each named by where it starts (4 bytes): a line costs its UTF-8,
// a byte of its kind and 4 bytes, where a QString of its own cost twice its length and some 50
// bytes. A line but every 16th keeps only what follows the start it shares with the line
// before (the URLs of one site, the fixed start of a record's line), after that start's
// length; reading goes from the 16th before, and reading the lines in order decodes each once.
// A line with a surrogate is kept as its UTF-16 code units, so that every line reads back
// exactly as it was given. A line that holds a text the engine keeps (a page's title) holds it
// by reference, with what stands before and after it. Lines are read on one thread.
class LineStore {
public:
    std::size_t size() const { return starts_.size() - hidden_; }
    QString at(std::size_t index) const;
    void push_back(QStringView line);
    // Adds `line` holding `text` by reference when the line has the text within it; as
    // push_back otherwise.
    void push_back(QStringView line, const SharedPageText& text);
    void pop_front(std::size_t count);
    void clear();

private:
    static constexpr std::uint64_t kWholeEvery = 16;  // the lines kept whole, by number
    // The texts before and after the shared texts of a list's lines: a list has one or two.
    static constexpr std::size_t kMostFrames = 4;
    struct Frame {
        std::string before, after;
    };
    // A line's first byte: its kind.
    enum Kind : char { kWhole, kAfterShared, kUtf16, kFramed };  // kFramed + its frame's number
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::uint32_t used;
        std::uint32_t capacity;
    };
    // A line's bytes, its kind first.
    struct Bytes {
        const char* at;
        std::size_t size;
    };

    // Room for a line of `bytes` bytes at the end of the last block or in a new one.
    char* Room(std::uint32_t bytes);
    Bytes BytesOf(std::size_t line) const;  // counted in starts_
    // Leaves the UTF-8 of line `number` in decoded_.
    void Decode(std::uint64_t number) const;
    // The frame of `text` within the line's UTF-8 in decoded_, known or new; kMostFrames for
    // none.
    std::size_t FrameOf(std::string_view text);
    void DecodeShared(Bytes line) const;

    // Each line's block number (16 bits) and place in its block (16 bits); a line ends where
    // the next in its block starts, or where its block's bytes end.
    std::deque<std::uint32_t> starts_;
    std::deque<Block> blocks_;
    std::uint32_t firstBlock_ = 0;  // the number of blocks_.front()
    // The lines removed from the front that are kept for those after them in their 16.
    std::size_t hidden_ = 0;
    std::uint64_t firstNumber_ = 0;  // of starts_.front(), counted from the first line given
    std::string last_;               // the UTF-8 of the last line given, or empty
    std::vector<std::shared_ptr<const SharedTexts>> stores_;  // of the shared lines
    std::vector<Frame> frames_;
    mutable std::string decoded_;
    mutable std::uint64_t decodedNumber_ = UINT64_MAX;
};

}  // namespace tarnwick
