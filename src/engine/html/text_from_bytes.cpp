#include "engine/html/text_from_bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QStringDecoder>
#include <algorithm>
#include <cstdint>

namespace tarnwick {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A step's end moved on to the start of a character, so that each step decodes alone as the
// whole would; a run of stray continuation bytes longer than a character is cut anywhere.
std::size_t StepEnd(std::string_view utf8, std::size_t at, std::size_t step) {
    std::size_t end = std::min(at + step, utf8.size());
    for (int on = 0; on < 3 && end < utf8.size() && IsContinuation(utf8[end]); ++on) ++end;
    return end;
}

// The start of the memory page that holds `at`, or of the next one.
std::uintptr_t PageStart(const char* at, bool next) {
    static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    return (reinterpret_cast<std::uintptr_t>(at) + (next ? page - 1 : 0)) & ~(page - 1);
}

}  // namespace

QString TextFreeingBytes(std::string& bytes, std::string_view utf8, std::size_t step) {
    // As fromUtf8, a byte-order mark at the start is dropped, and one within is text; each step
    // is read alone, so that a character cut off at the end reads as one too.
    if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                     QStringDecoder::Flag::Stateless);
    QString text(decoder.requiredSpace(static_cast<qsizetype>(utf8.size())), Qt::Uninitialized);
    QChar* out = text.data();
    // Only the pages wholly within the bytes: the first and last may hold other blocks. A view
    // that does not lie in them gives nothing back, as nothing else may be cleared.
    const auto first = reinterpret_cast<std::uintptr_t>(bytes.data());
    const auto from = reinterpret_cast<std::uintptr_t>(utf8.data());
    const bool within = from >= first && from + utf8.size() <= first + bytes.size();
    std::uintptr_t given = PageStart(bytes.data(), true);
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t end = StepEnd(utf8, at, step);
        out = decoder.appendToBuffer(out, QByteArrayView(utf8.data() + at, end - at));
        at = end;
        const std::uintptr_t upTo = PageStart(utf8.data() + at, false);
        if (within && upTo > given) {
            madvise(reinterpret_cast<void*>(given), upTo - given, MADV_DONTNEED);
            given = upTo;
        }
    }
    text.resize(out - text.constData());
    std::string().swap(bytes);
    return text;
}

}  // namespace tarnwick
