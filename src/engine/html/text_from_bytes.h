#pragma once

// A page's 16-bit text made from its UTF-8 while its bytes are given back, for a page large
// enough that holding both at once sets the crawl's peak.

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

namespace tarnwick {

// The step in which TextFreeingBytes converts and gives back.
inline constexpr std::size_t kTextStep = 256 * 1024;

// QString::fromUtf8(utf8), where `utf8` lies in `bytes`: converted a step at a time, the whole
// memory pages of each step done given back to the system before the next, and `bytes` freed
// at the end. What `bytes` held is not read again.
QString TextFreeingBytes(std::string& bytes, std::string_view utf8, std::size_t step = kTextStep);

}  // namespace tarnwick
