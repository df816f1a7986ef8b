#include "ui/line_store.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstring>
#include <string_view>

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

std::size_t SharedStart(std::string_view a, std::string_view b) {
    const std::size_t most = std::min(a.size(), b.size());
    std::size_t n = 0;
    while (n < most && a[n] == b[n]) ++n;
    return n;
}

std::uint32_t VarintBytes(std::size_t value) {
    std::uint32_t bytes = 1;
    for (; value >= 0x80; value >>= 7) ++bytes;
    return bytes;
}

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

void EncodeUtf8(QStringView line, std::size_t bytes, std::string& out, std::size_t at) {
    out.resize(at + bytes);
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    encoder.appendToBuffer(out.data() + at, line);
}

}  // namespace

const char* LineStore::BytesOf(const Line& line) const {
    return blocks_[line.block - firstBlock_].bytes.get() + line.offset;
}

QString LineStore::at(std::size_t index) const {
    const std::uint64_t number = firstNumber_ + hidden_ + index;
    const Line& line = lines_[static_cast<std::size_t>(number - firstNumber_)];
    if ((line.size & kUtf16) != 0)
        return QString(reinterpret_cast<const QChar*>(BytesOf(line)),
                       static_cast<qsizetype>((line.size & ~kUtf16) / sizeof(char16_t)));
    if ((line.size & kShared) != 0)
        DecodeShared(BytesOf(line));
    else
        Decode(number);
    return QString::fromUtf8(decoded_.data(), static_cast<qsizetype>(decoded_.size()));
}

void LineStore::Decode(std::uint64_t number) const {
    const std::uint64_t whole = number - number % kWholeEvery;
    std::uint64_t from = whole;
    if (decodedNumber_ != UINT64_MAX && decodedNumber_ >= whole && decodedNumber_ <= number)
        from = decodedNumber_ + 1;
    for (std::uint64_t n = from; n <= number; ++n) {
        const Line& line = lines_[static_cast<std::size_t>(n - firstNumber_)];
        const char* bytes = BytesOf(line);
        if ((line.size & (kUtf16 | kShared)) != 0) {
            decoded_.clear();  // the line after it shares nothing
            continue;
        }
        const char* const start = bytes;
        const std::size_t shared = n % kWholeEvery == 0 ? 0 : GetVarint(bytes);
        decoded_.resize(shared);
        decoded_.append(bytes, line.size - static_cast<std::size_t>(bytes - start));
    }
    decodedNumber_ = number;
}

void LineStore::DecodeShared(const char* bytes) const {
    const Frame& frame = frames_[static_cast<unsigned char>(*bytes++)];
    const SharedTexts& texts = *stores_[GetVarint(bytes)];
    std::uint32_t handle = 0;
    std::memcpy(&handle, bytes, sizeof handle);
    bytes += sizeof handle;
    const std::size_t begin = GetVarint(bytes);
    const std::string_view text = texts.Text(handle).substr(begin, GetVarint(bytes));
    decoded_.assign(frame.before).append(text).append(frame.after);
    decodedNumber_ = UINT64_MAX;  // not a line the next one shares a start with
}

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
    if (stores_.empty() || stores_.back() != text.texts) stores_.push_back(text.texts);
    char record[32];
    char* out = record;
    *out++ = static_cast<char>(frame);
    out = PutVarint(out, stores_.size() - 1);
    std::memcpy(out, &text.handle, sizeof text.handle);
    out = PutVarint(out + sizeof text.handle, text.begin);
    out = PutVarint(out, text.size);
    const auto bytes = static_cast<std::uint32_t>(out - record);
    Line& added = lines_.emplace_back(Room(bytes, 1));
    std::memcpy(blocks_.back().bytes.get() + added.offset, record, bytes);
    added.size |= kShared;
    last_.clear();
}

void LineStore::push_back(QStringView line) {
    const Utf8Size utf8 = Utf8SizeOf(line);
    if (utf8.surrogate) {
        const auto bytes = static_cast<std::uint32_t>(line.size() * sizeof(char16_t));
        Line& added = lines_.emplace_back(Room(bytes, alignof(char16_t)));
        std::memcpy(blocks_.back().bytes.get() + added.offset, line.utf16(), bytes);
        added.size |= kUtf16;
        last_.clear();
        return;
    }
    // The line is made after the last one in last_, compared with it, and left there alone.
    const std::size_t before = last_.size();
    EncodeUtf8(line, utf8.bytes, last_, before);
    const std::string_view text = std::string_view(last_).substr(before);
    const bool whole = (firstNumber_ + lines_.size()) % kWholeEvery == 0;
    const std::size_t shared =
        whole ? 0 : SharedStart(std::string_view(last_).substr(0, before), text);
    const std::uint32_t lengthBytes = whole ? 0 : VarintBytes(shared);
    const auto rest = static_cast<std::uint32_t>(text.size() - shared);
    Line& added = lines_.emplace_back(Room(lengthBytes + rest, 1));
    char* out = blocks_.back().bytes.get() + added.offset;
    if (!whole) out = PutVarint(out, shared);
    std::memcpy(out, text.data() + (text.size() - rest), rest);
    last_.erase(0, before);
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
    hidden_ += std::min(count, size());
    if (size() == 0) {
        clear();
        return;
    }
    // What goes is the lines before the first's 16, which no line left is read from.
    const std::uint64_t first = firstNumber_ + hidden_;
    const auto gone = static_cast<std::size_t>(first - first % kWholeEvery - firstNumber_);
    lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(gone));
    firstNumber_ += gone;
    hidden_ -= gone;
    while (firstBlock_ < lines_.front().block) {
        blocks_.pop_front();
        ++firstBlock_;
    }
}

void LineStore::clear() {
    lines_.clear();
    blocks_.clear();
    firstBlock_ = 0;
    hidden_ = 0;
    firstNumber_ = 0;
    last_.clear();
    stores_.clear();
    frames_.clear();
    decoded_.clear();
    decodedNumber_ = UINT64_MAX;
}

}  // namespace tarnwick
