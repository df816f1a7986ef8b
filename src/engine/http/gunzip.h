#pragma once

// A gzip file's bytes made plain, as a file served without a gzip Content-Encoding is: bounded,
// so that a small file cannot make the crawl hold gigabytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// Whether `bytes` start as a gzip file does.
bool LooksGzipped(std::string_view bytes);

struct Gunzipped {
    std::string bytes;
    bool overLimit = false;  // more than `most` bytes: `bytes` holds the first of them
    std::string problem;     // why the gzip data could not be read whole
};

// The plain bytes of the gzip file `bytes`, at most `most` of them; what follows the first
// member is not read.
Gunzipped Gunzip(std::string_view bytes, std::size_t most);

}  // namespace tarnwick
