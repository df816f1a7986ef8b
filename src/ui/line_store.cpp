/*
 * Packs a list's lines into byte blocks and turns them back into text when asked. push_back
 * chooses how a line is kept: as UTF-16, as a reference to a shared text, or as UTF-8, either
 * whole or after the start it shares with the line before. Room then supplies the bytes and
 * records where the line starts. Reading finds the bytes through BytesOf and rebuilds the UTF-8 in
 * decoded_, a scratch buffer that doubles as a cache, so even the const at() changes state. Lines
 * have running numbers that removals at the front leave unchanged, and decoding never needs to go
 * back past a number divisible by 16.
 */
#include "ui/line_store.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "common/utf8_text.h"

namespace tarnwick {

namespace {

// Blocks grow from the first, so that the many short lists of the window cost little.
constexpr std::uint32_t kFirstBlock = 1024;
constexpr std::uint32_t kLargestBlock = 64 * 1024;
// A line's start: its block's number, then its place in the block.
constexpr unsigned kPlaceBits = 16;
constexpr std::uint32_t kPlaceMask = (1u << kPlaceBits) - 1;
constexpr std::uint32_t kMostBlocks = 1u << (32 - kPlaceBits);
// Places run from 0 to 65,535. A line longer than that gets a block of exactly its own size, so it
// starts at place 0 and leaves no room for a second start.
static_assert(kLargestBlock <= kPlaceMask + 1);

struct Utf8Size {
    std::size_t bytes = 0;
    bool surrogate = false;
};

Utf8Size Utf8SizeOf(QStringView line) {
    std::size_t bytes = 0;
    bool surrogate = false;
    for (const QChar qc : line) {
        const char16_t c = qc.unicode();
        // "é" (0xE9) counts 2 and "€" (0x20AC) counts 3. A surrogate pair would count 6 although
        // it takes 4 bytes, so the sum holds only while `surrogate` is false.
        bytes += 1 + static_cast<std::size_t>(c >= 0x80) + static_cast<std::size_t>(c >= 0x800);
        surrogate |= (c & 0xF800) == 0xD800;
    }
    return {bytes, surrogate};
}

// Counts bytes, so the shared start may end inside a multi-byte character; Decode joins both
// pieces before the text is read as UTF-8.
std::size_t SharedStart(std::string_view a, std::string_view b) {
    const std::size_t most = std::min(a.size(), b.size());
    std::size_t n = 0;
    while (n < most && a[n] == b[n]) ++n;
    return n;
}

// Writes seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02.
char* PutVarint(char* out, std::size_t value) {
    for (;; value >>= 7) {
        *out++ = static_cast<char>((value & 0x7F) | (value >= 0x80 ? 0x80 : 0));
        if (value < 0x80) return out;
    }
}

std::size_t GetVarint(const char*& in) {
    std::size_t value = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*in++);
        value |= std::size_t{byte & 0x7Fu} << shift;
        if (byte < 0x80) return value;
    }
}

// `bytes` must be the exact size from Utf8SizeOf, as the buffer is not trimmed afterwards. What
// `out` holds before `at` stays.
void EncodeUtf8(QStringView line, std::size_t bytes, std::string& out, std::size_t at) {
    out.resize(at + bytes);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    encoder.appendToBuffer(out.data() + at, line);
}

}  // namespace

LineStore::Bytes LineStore::BytesOf(std::size_t line) const {
    const std::uint32_t start = starts_[line];
    const Block& block = blocks_[(start >> kPlaceBits) - firstBlock_];
    const std::uint32_t place = start & kPlaceMask;
    std::uint32_t end = block.used;
    // Sizes are not stored: with starts 0x00020010 and 0x00020030, both in block 2, the first line
    // runs from place 16 to 48 and has 32 bytes.
    if (line + 1 < starts_.size() && (starts_[line + 1] >> kPlaceBits) == (start >> kPlaceBits))
        end = starts_[line + 1] & kPlaceMask;
    return {block.bytes.get() + place, end - place};
}

QString LineStore::at(std::size_t index) const {
    const std::uint64_t number = firstNumber_ + hidden_ + index;
    const Bytes line = BytesOf(hidden_ + index);
    if (line.at[0] == kUtf16) {
        QString text(static_cast<qsizetype>((line.size - 1) / sizeof(char16_t)), Qt::Uninitialized);
        std::memcpy(text.data(), line.at + 1, line.size - 1);
        return text;
    }
    if (line.at[0] >= kFramed)
        DecodeShared(line);
    else
        Decode(number);
    return FromUtf8(decoded_);
}

void LineStore::Decode(std::uint64_t number) const {
    const std::uint64_t whole = number - number % kWholeEvery;
    std::uint64_t from = whole;
    // Goes on from an earlier line of the same 16 if decoded_ holds one: for number 37 with 35
    // decoded, only 36 and 37 are read, otherwise 32 to 37. If 37 itself is there, the loop does
    // not run.
    if (decodedNumber_ != UINT64_MAX && decodedNumber_ >= whole && decodedNumber_ <= number)
        from = decodedNumber_ + 1;
    for (std::uint64_t n = from; n <= number; ++n) {
        const Bytes line = BytesOf(static_cast<std::size_t>(n - firstNumber_));
        const char* bytes = line.at + 1;
        if (line.at[0] == kWhole) {
            decoded_.assign(bytes, line.size - 1);
        } else if (line.at[0] == kAfterShared) {
            // decoded_ still holds the line before, so cutting it to the shared length leaves the
            // start this line needs.
            decoded_.resize(GetVarint(bytes));
            decoded_.append(bytes, line.size - static_cast<std::size_t>(bytes - line.at));
        } else {
            decoded_.clear();  // never read: the line after it is whole
        }
    }
    decodedNumber_ = number;
}

void LineStore::DecodeShared(Bytes line) const {
    const Frame& frame = frames_[static_cast<std::size_t>(line.at[0] - kFramed)];
    const char* bytes = line.at + 1;
    const SharedTexts& texts = *stores_[GetVarint(bytes)];
    std::uint32_t handle = 0;
    std::memcpy(&handle, bytes, sizeof handle);
    bytes += sizeof handle;
    // Read in a statement of its own, because the fields must be taken in the order push_back
    // wrote them and C++ does not fix the order of two calls among one call's arguments.
    const std::size_t begin = GetVarint(bytes);
    const std::string_view text = texts.Text(handle).substr(begin, GetVarint(bytes));
    decoded_.assign(frame.before).append(text).append(frame.after);
    decodedNumber_ = UINT64_MAX;  // not a line the next one shares a start with
}

// "Title: Home" holding "Home" gives the frame "Title: " and "", which "Title: News" holding
// "News" then uses again. Once four frames exist, a line that fits none of them is kept without a
// reference.
std::size_t LineStore::FrameOf(std::string_view text) {
    const std::string_view line = decoded_;
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Frame& frame = frames_[i];
        if (line.size() == frame.before.size() + text.size() + frame.after.size() &&
            line.starts_with(frame.before) && line.ends_with(frame.after) &&
            line.substr(frame.before.size(), text.size()) == text)
            return i;
    }
    const std::size_t at = line.find(text);
    if (at == std::string_view::npos || frames_.size() == kMostFrames) return kMostFrames;
    frames_.push_back(
        {std::string(line.substr(0, at)), std::string(line.substr(at + text.size()))});
    return frames_.size() - 1;
}

void LineStore::push_back(QStringView line, const SharedPageText& text) {
    const std::string_view shared = text.View();
    const Utf8Size utf8 = Utf8SizeOf(line);
    if (shared.empty() || utf8.surrogate || utf8.bytes < shared.size()) {
        push_back(line);
        return;
    }
    decodedNumber_ = UINT64_MAX;  // decoded_ holds the line to compare
    EncodeUtf8(line, utf8.bytes, decoded_, 0);
    const std::size_t frame = FrameOf(shared);
    if (frame == kMostFrames) {
        push_back(line);
        return;
    }
    // Records name a store by its position here, so entries stay until clear(), and the shared
    // pointer keeps the texts alive for the lines that refer to them.
    if (stores_.empty() || stores_.back() != text.texts) stores_.push_back(text.texts);
    char record[32];
    char* out = record;
    *out++ = static_cast<char>(kFramed + frame);
    out = PutVarint(out, stores_.size() - 1);
    std::memcpy(out, &text.handle, sizeof text.handle);
    out = PutVarint(out + sizeof text.handle, text.begin);
    out = PutVarint(out, text.size);
    const auto bytes = static_cast<std::uint32_t>(out - record);
    std::memcpy(Room(bytes), record, bytes);
    // With last_ empty the next line finds no shared start and is kept whole, which Decode relies
    // on when it passes over this record.
    last_.clear();
}

void LineStore::push_back(QStringView line) {
    const Utf8Size utf8 = Utf8SizeOf(line);
    if (utf8.surrogate) {
        const auto bytes = static_cast<std::uint32_t>(line.size() * sizeof(char16_t));
        char* out = Room(1 + bytes);
        *out = kUtf16;
        std::memcpy(out + 1, line.utf16(), bytes);
        last_.clear();
        return;
    }
    // The line is made after the last one in last_, compared with it, and left there alone.
    const std::size_t before = last_.size();
    EncodeUtf8(line, utf8.bytes, last_, before);
    const std::string_view text = std::string_view(last_).substr(before);
    const bool whole = (firstNumber_ + starts_.size()) % kWholeEvery == 0;
    const std::size_t shared =
        whole ? 0 : SharedStart(std::string_view(last_).substr(0, before), text);
    char length[16];
    const char* lengthEnd = shared == 0 ? length : PutVarint(length, shared);
    const auto lengthBytes = static_cast<std::uint32_t>(lengthEnd - length);
    const auto rest = static_cast<std::uint32_t>(text.size() - shared);
    char* out = Room(1 + lengthBytes + rest);
    *out++ = shared == 0 ? kWhole : kAfterShared;
    std::memcpy(out, length, lengthBytes);
    std::memcpy(out + lengthBytes, text.data() + shared, rest);
    last_.erase(0, before);
}

// Also adds the line's start, so it is called once for each line kept, and the caller must fill
// all the bytes.
char* LineStore::Room(std::uint32_t bytes) {
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().used < bytes) {
        // Block numbers have 16 bits, and blocks dropped from the front use them up. At 65,536 the
        // blocks left are numbered from 0 again; it throws only when that many are still held.
        if (firstBlock_ + blocks_.size() >= kMostBlocks) {
            // Numbered again from the first block left, as its lines' starts say.
            for (std::uint32_t& start : starts_) start -= firstBlock_ << kPlaceBits;
            firstBlock_ = 0;
            if (blocks_.size() >= kMostBlocks) throw std::length_error("too many list lines");
        }
        const std::uint32_t grown =
            blocks_.empty() ? kFirstBlock : std::min(kLargestBlock, 2 * blocks_.back().capacity);
        const std::uint32_t capacity = std::max(grown, bytes);
        blocks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), 0, capacity});
    }
    Block& last = blocks_.back();
    const auto number = static_cast<std::uint32_t>(firstBlock_ + blocks_.size() - 1);
    starts_.push_back(number << kPlaceBits | last.used);
    char* room = last.bytes.get() + last.used;
    last.used += bytes;
    return room;
}

void LineStore::pop_front(std::size_t count) {
    hidden_ += std::min(count, size());
    if (size() == 0) {
        clear();
        return;
    }
    // What goes is the lines before the first's 16, which no line left is read from.
    const std::uint64_t first = firstNumber_ + hidden_;
    const auto gone = static_cast<std::size_t>(first - first % kWholeEvery - firstNumber_);
    starts_.erase(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(gone));
    firstNumber_ += gone;
    hidden_ -= gone;
    while (firstBlock_ < starts_.front() >> kPlaceBits) {
        blocks_.pop_front();
        ++firstBlock_;
    }
}

void LineStore::clear() {
    starts_.clear();
    blocks_.clear();
    firstBlock_ = 0;
    hidden_ = 0;
    firstNumber_ = 0;
    last_.clear();
    stores_.clear();
    frames_.clear();
    decoded_.clear();
    // Numbers start again from 0, so a decoded line still marked valid would be given out for a
    // new line of the same number.
    decodedNumber_ = UINT64_MAX;
}

}  // namespace tarnwick
