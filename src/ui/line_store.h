#pragma once

#include <QString>
#include <QStringView>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

namespace tarnwick {

// The lines of a list that grows at its end and loses lines only at its front, one after
// another in blocks as UTF-8: a line costs its UTF-8 and 12 bytes where a QString of its own
// cost twice its length and some 50 bytes. A line with a surrogate is kept as its UTF-16 code
// units, so that every line reads back exactly as it was given.
class LineStore {
public:
    std::size_t size() const { return lines_.size(); }
    QString at(std::size_t index) const;
    void push_back(QStringView line);
    void pop_front(std::size_t count);
    void clear();

private:
    static constexpr std::uint32_t kUtf16 = 0x8000'0000;  // in Line::size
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

    std::deque<Line> lines_;
    std::deque<Block> blocks_;
    std::uint32_t firstBlock_ = 0;  // the number of blocks_.front()
};

}  // namespace tarnwick
