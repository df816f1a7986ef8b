#pragma once

#include <functional>

namespace tarnwick {

// The value of an environment variable, or null where it is not set.
using Environment = std::function<const char*(const char*)>;

// Whether the user set one of the thresholds of glibc's malloc, by its own variable or in
// GLIBC_TUNABLES; each of them, as ours, keeps glibc from moving its mmap threshold.
bool UserSetMallocThresholds(const Environment& environment);

// The allocator's options of the program, set before any thread starts, where the user has
// set none of them.
void SetAllocatorOptions();

}  // namespace tarnwick
