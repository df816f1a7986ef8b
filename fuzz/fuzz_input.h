#pragma once

// What the fuzz targets share: the input cut into parts and read as text the way the window
// holds it, and a check that stops the run when a property does not hold.

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace tarnwick::fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input cut at its first `count - 1` NUL bytes: the last part keeps the rest, NULs and all.
inline std::vector<std::string_view> Parts(std::string_view bytes, size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const size_t nul = bytes.find('\0');
        if (nul == std::string_view::npos) break;
        parts.push_back(bytes.substr(0, nul));
        bytes.remove_prefix(nul + 1);
    }
    parts.push_back(bytes);
    return parts;
}

// UTF-8, or raw 16-bit units (lone surrogates included) after a "\xFF\xFE" mark, so that every
// text a QString can hold is reachable.
inline QString Text(std::string_view bytes) {
    if (bytes.substr(0, 2) != "\xFF\xFE")
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    bytes.remove_prefix(2);
    QString text(static_cast<qsizetype>(bytes.size() / 2), Qt::Uninitialized);
    std::memcpy(text.data(), bytes.data(), static_cast<size_t>(text.size()) * 2);
    return text;
}

inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

}  // namespace tarnwick::fuzz
