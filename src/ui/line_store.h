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
// another in blocks as UTF-8: a line costs its UTF-8 and 12 bytes where a QString of its own
// cost twice its length and some 50 bytes. A line but every 16th keeps only what follows the
// start it shares with the line before (the URLs of one site, the fixed start of a record's
// line), after that start's length; reading goes from the 16th before, and reading the lines in
// order decodes each once. A line with a surrogate is kept as its UTF-16 code units, so that
// every line reads back exactly as it was given. A line that holds a text the engine keeps
// (a page's title) holds it by reference, with what stands before and after it. Lines are read
// on one thread.
class LineStore {
public:
    std::size_t size() const { return lines_.size() - hidden_; }
    QString at(std::size_t index) const;
    void push_back(QStringView line);
    // Adds `line` holding `text` by reference when the line has the text within it; as
    // push_back otherwise.
    void push_back(QStringView line, const SharedPageText& text);
    void pop_front(std::size_t count);
    void clear();

private:
    static constexpr std::uint32_t kUtf16 = 0x8000'0000;  // in Line::size
    static constexpr std::uint32_t kShared = 0x4000'0000;
    // The texts before and after the shared texts of a list's lines: a list has one or two.
    static constexpr std::size_t kMostFrames = 4;
    struct Frame {
        std::string before, after;
    };
    static constexpr std::uint64_t kWholeEvery = 16;  // the lines kept whole, by number
    struct Line {
        std::uint32_t block;  // counted from the first block made
        std::uint32_t offset;
        std::uint32_t size;  // bytes, with kUtf16 for a line kept as UTF-16
    };
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::uint32_t used;
        std::uint32_t capacity;
    };

    // Where `bytes` more bytes go, at an offset aligned to `align`: the last block or a new one.
    Line Room(std::uint32_t bytes, std::uint32_t align);
    const char* BytesOf(const Line& line) const;
    // Leaves the UTF-8 of line `number` in decoded_.
    void Decode(std::uint64_t number) const;
    // The frame of `text` within `line`'s UTF-8 in last_, known or new; kMostFrames for none.
    std::size_t FrameOf(std::string_view text);
    void DecodeShared(const char* bytes) const;

    std::deque<Line> lines_;
    std::deque<Block> blocks_;
    std::uint32_t firstBlock_ = 0;  // the number of blocks_.front()
    // The lines removed from the front that are kept for those after them in their 16.
    std::size_t hidden_ = 0;
    std::uint64_t firstNumber_ = 0;  // of lines_.front(), counted from the first line given
    std::string last_;               // the UTF-8 of the last line given, or empty
    std::vector<std::shared_ptr<const SharedTexts>> stores_;  // of the shared lines
    std::vector<Frame> frames_;
    mutable std::string decoded_;
    mutable std::uint64_t decodedNumber_ = UINT64_MAX;
};

}  // namespace tarnwick
