#include "ui/line_store.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstring>

namespace tarnwick {

namespace {

// Blocks grow from the first, so that the many short lists of the window cost little.
constexpr std::uint32_t kFirstBlock = 1024;
constexpr std::uint32_t kLargestBlock = 64 * 1024;

struct Utf8Size {
    std::size_t bytes = 0;
    bool surrogate = false;
};

Utf8Size Utf8SizeOf(QStringView line) {
    std::size_t bytes = 0;
    bool surrogate = false;
    for (const QChar qc : line) {
        const char16_t c = qc.unicode();
        bytes += 1 + static_cast<std::size_t>(c >= 0x80) + static_cast<std::size_t>(c >= 0x800);
        surrogate |= (c & 0xF800) == 0xD800;
    }
    return {bytes, surrogate};
}

}  // namespace

QString LineStore::at(std::size_t index) const {
    const Line& line = lines_[index];
    const char* bytes = blocks_[line.block - firstBlock_].bytes.get() + line.offset;
    if ((line.size & kUtf16) != 0)
        return QString(reinterpret_cast<const QChar*>(bytes),
                       static_cast<qsizetype>((line.size & ~kUtf16) / sizeof(char16_t)));
    return QString::fromUtf8(bytes, static_cast<qsizetype>(line.size));
}

void LineStore::push_back(QStringView line) {
    const Utf8Size utf8 = Utf8SizeOf(line);
    if (utf8.surrogate) {
        const auto bytes = static_cast<std::uint32_t>(line.size() * sizeof(char16_t));
        Line& added = lines_.emplace_back(Room(bytes, alignof(char16_t)));
        std::memcpy(blocks_.back().bytes.get() + added.offset, line.utf16(), bytes);
        added.size |= kUtf16;
        return;
    }
    Line& added = lines_.emplace_back(Room(static_cast<std::uint32_t>(utf8.bytes), 1));
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    encoder.appendToBuffer(blocks_.back().bytes.get() + added.offset, line);
}

LineStore::Line LineStore::Room(std::uint32_t bytes, std::uint32_t align) {
    if (!blocks_.empty()) {
        Block& last = blocks_.back();
        const std::uint32_t at = (last.used + align - 1) & ~(align - 1);
        if (at <= last.capacity && last.capacity - at >= bytes) {
            last.used = at + bytes;
            return {firstBlock_ + static_cast<std::uint32_t>(blocks_.size() - 1), at, bytes};
        }
    }
    const std::uint32_t grown =
        blocks_.empty() ? kFirstBlock : std::min(kLargestBlock, 2 * blocks_.back().capacity);
    const std::uint32_t capacity = std::max(grown, bytes);
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), bytes, capacity});
    return {firstBlock_ + static_cast<std::uint32_t>(blocks_.size() - 1), 0, bytes};
}

void LineStore::pop_front(std::size_t count) {
    count = std::min(count, lines_.size());
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(count));
    if (lines_.empty()) {
        clear();
        return;
    }
    while (firstBlock_ < lines_.front().block) {
        blocks_.pop_front();
        ++firstBlock_;
    }
}

void LineStore::clear() {
    lines_.clear();
    blocks_.clear();
    firstBlock_ = 0;
}

}  // namespace tarnwick
