#pragma once

// Scans that every byte of a page's text passes: 16 bytes at a time where the processor has
// SSE2 (every x86-64 one), a byte at a time elsewhere.

#include <cstddef>
#include <string_view>

namespace tarnwick {

// The place of the first `stop` in `text` from `from` on (npos when there is none), and in
// `needsDecoding` whether the bytes before it hold what NeedsDecoding looks for (a "&", a CR
// or a NUL), found in the same pass.
std::size_t FindNotingDecoding(std::string_view text, std::size_t from, char stop,
                               bool& needsDecoding);

// The words that start in `text`: bytes other than HTML spacing that follow spacing, the byte
// before the text being spacing unless `inWord`.
int CountWordStarts(std::string_view text, bool inWord);

}  // namespace tarnwick
