/*
 * Finds a stop character and counts word starts in page text, by 16-byte blocks where SSE2 is
 * there and byte by byte otherwise. Block and byte loops must agree, so a change to what counts as
 * spacing or as needing decoding belongs in the byte helper and the vector test alike. State is
 * carried from block to block, and from the blocks to the byte loop.
 */
#include "engine/html/text_scan.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarnwick {

namespace {

unsigned NeedsDecodingByte(char c) { return (c == '&') | (c == '\r') | (c == '\0'); }

unsigned IsSpacing(char c) {
    return (c == ' ') | (c == '\n') | (c == '\t') | (c == '\r') | (c == '\f');
}

#if defined(__SSE2__)
__m128i Load(const char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }

__m128i Equal(__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }

unsigned Mask(__m128i lanes) { return static_cast<unsigned>(_mm_movemask_epi8(lanes)); }

// 0xFF in each lane that holds HTML spacing.
__m128i Spacing(__m128i bytes) {
    return _mm_or_si128(
        _mm_or_si128(Equal(bytes, ' '), Equal(bytes, '\n')),
        _mm_or_si128(_mm_or_si128(Equal(bytes, '\t'), Equal(bytes, '\r')), Equal(bytes, '\f')));
}

// The sum of the 16 lanes, each a count up to 255.
int LaneSum(__m128i counts) {
    // The sum comes in two halves, one for each 8 lanes, so the upper half is shifted down and
    // added.
    const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
    return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
}
#endif

}  // namespace

std::size_t FindNotingDecoding(std::string_view text, std::size_t from, char stop,
                               bool& needsDecoding) {
    const char* const data = text.data();
    std::size_t at = from;
    unsigned found = 0;
#if defined(__SSE2__)
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = Load(data + at);
        const unsigned stops = Mask(Equal(bytes, stop));
        const unsigned decoding = Mask(
            _mm_or_si128(_mm_or_si128(Equal(bytes, '&'), Equal(bytes, '\r')), Equal(bytes, '\0')));
        if (stops != 0) {
            const int first = std::countr_zero(stops);
            // Bytes after the stop must not count: with the stop in lane 5 the mask is 0x1F, which
            // keeps lanes 0 to 4.
            needsDecoding = found != 0 || (decoding & ((1U << first) - 1)) != 0;
            return at + static_cast<std::size_t>(first);
        }
        found |= decoding;
    }
#endif
    for (; at < text.size() && data[at] != stop; ++at) found |= NeedsDecodingByte(data[at]);
    // Without a stop this speaks for everything from `from` to the end.
    needsDecoding = found != 0;
    return at < text.size() ? at : std::string_view::npos;
}

int CountWordStarts(std::string_view text, bool inWord) {
    const char* const data = text.data();
    std::size_t at = 0;
    unsigned afterSpacing = inWord ? 0 : 1;
    int words = 0;
#if defined(__SSE2__)
    // Each lane counts its word starts down from zero as bytes (a start is -1), summed before
    // a lane can wrap.
    const __m128i zero = _mm_setzero_si128();
    // Of `previous` only lane 15, the byte just before the next block, is ever used; 0xFF there
    // means spacing, so a word may start at the first byte.
    __m128i previous = _mm_slli_si128(_mm_cvtsi32_si128(inWord ? 0 : 0xFF), 15);
    while (at + 16 <= text.size()) {
        __m128i counts = zero;
        // A lane gains at most one per block, so 255 blocks are as many as a byte can count.
        for (int block = 0; block < 255 && at + 16 <= text.size(); ++block, at += 16) {
            const __m128i spacing = Spacing(Load(data + at));
            // Each lane gets the spacing flag of the byte before it, and lane 0 that of the last
            // block's lane 15.
            const __m128i before =
                _mm_or_si128(_mm_slli_si128(spacing, 1), _mm_srli_si128(previous, 15));
            counts = _mm_add_epi8(counts, _mm_andnot_si128(spacing, before));
            previous = spacing;
        }
        words += LaneSum(_mm_sub_epi8(zero, counts));
    }
    // The bytes left over, as the last 16 of the text, of which those already counted are left
    // out.
    if (at >= 16 && at < text.size()) {
        // With 20 bytes and `at` 16, `last` is 4 and the threshold 11, so lanes 12 to 15, bytes 16
        // to 19, are counted. More than 16 bytes are certain here, so the load at `last - 1` stays
        // inside the text.
        const std::size_t last = text.size() - 16;
        const __m128i starts =
            _mm_andnot_si128(Spacing(Load(data + last)), Spacing(Load(data + last - 1)));
        const __m128i lanes = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        const __m128i fresh =
            _mm_cmpgt_epi8(lanes, _mm_set1_epi8(static_cast<char>(at - last - 1)));
        return words + LaneSum(_mm_and_si128(_mm_and_si128(starts, fresh), _mm_set1_epi8(1)));
    }
    // Reached when the text is shorter than 16 bytes or the blocks used it up; the byte loop then
    // goes on from the last flag.
    afterSpacing = Mask(previous) >> 15;
#endif
    for (; at < text.size(); ++at) {
        const unsigned spacing = IsSpacing(data[at]);
        words += static_cast<int>(afterSpacing & (spacing ^ 1U));
        afterSpacing = spacing;
    }
    return words;
}

}  // namespace tarnwick
