#pragma once

// The parts of a test-site answer that do not touch a socket: rules, bodies and headers.

#include <cstddef>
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

}  // namespace tarnwick::testsite
