#pragma once

// The parts of a test-site answer that do not touch a socket: rules, bodies and headers.

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "testsite/test_site.h"

namespace tarnwick::testsite {

std::string AsciiLowered(std::string text);
const char* ReasonPhrase(int status);
// The Content-Type of a path by its extension; a folder is an HTML page.
std::string TypeByExtension(const std::string& path);
// The same bytes on every run, so that a binary body is reproducible.
std::string PseudoRandomBytes(std::size_t count);
std::string PercentDecode(const std::string& text);
// `data` in the content encoding "gzip", "deflate" or "br".
std::string Encoded(const std::string& data, const std::string& encoding);

// A body made while it is sent, so that gigabytes cost no memory: `start`, then filler text
// up to `total` bytes, and with `gzip` in that encoding.
class FillerStream {
public:
    static constexpr std::uint64_t kEndless = UINT64_MAX;

    FillerStream(std::string start, std::uint64_t total, bool gzip);
    ~FillerStream();
    FillerStream(const FillerStream&) = delete;
    FillerStream& operator=(const FillerStream&) = delete;

    // The next bytes to send; empty once the body has ended.
    std::string Next();

private:
    std::string Plain(std::size_t most);

    std::string start_;
    std::uint64_t left_;
    std::unique_ptr<z_stream> zip_;
    bool zipEnded_ = false;
};

}  // namespace tarnwick::testsite
