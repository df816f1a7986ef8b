/*
 * Inflates the first gzip member of a buffer in steps of at most 64 KiB and stops once the result
 * passes the caller's limit. Gunzip keeps zlib's stream in a guard object, so each return after a
 * successful start frees it. Broken or short data sets a problem text and leaves the bytes
 * inflated so far.
 */
#include "engine/http/gunzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace tarnwick {

namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct Inflating {
    z_stream stream{};
    // Set only once inflateInit2 has succeeded, as inflateEnd needs a stream that was started.
    bool open = false;
    ~Inflating() {
        if (open) inflateEnd(&stream);
    }
};

}  // namespace

bool LooksGzipped(std::string_view bytes) {
    // Plain char may be signed, and 0x8b would then compare as a negative number without the cast.
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

Gunzipped Gunzip(std::string_view bytes, std::size_t most) {
    Gunzipped out;
    Inflating inflating;
    z_stream& z = inflating.stream;
    // 16 + MAX_WBITS: the gzip wrapper alone, with its checksum checked.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return {{}, false, "gzip could not be started"};
    inflating.open = true;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(bytes.size(), UINT_MAX));
    for (;;) {
        // Leaves room for one byte past `most`, which tells an exact fit from an overflow: with
        // `most` at 10, the first step has room for 11, and an 11th byte sets overLimit.
        const std::size_t room = std::min(kChunk, most + 1 - out.bytes.size());
        const std::size_t before = out.bytes.size();
        out.bytes.resize(before + room);
        z.next_out = reinterpret_cast<Bytef*>(out.bytes.data() + before);
        z.avail_out = static_cast<uInt>(room);
        const int result = inflate(&z, Z_NO_FLUSH);
        out.bytes.resize(before + room - z.avail_out);
        if (out.bytes.size() > most) {
            out.bytes.resize(most);
            out.overLimit = true;
            return out;
        }
        if (result == Z_STREAM_END) return out;
        if (result == Z_OK) continue;
        // No input is left and the member has not ended; empty input ends here too.
        if (result == Z_BUF_ERROR && z.avail_in == 0) {
            out.problem = "gzip data that ends too early";
            return out;
        }
        out.problem = std::string("gzip data that cannot be read: ") +
                      (z.msg != nullptr ? z.msg : "error " + std::to_string(result));
        return out;
    }
}

}  // namespace tarnwick
