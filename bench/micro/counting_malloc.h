#pragma once

// Counts of the C library's allocation calls, by every thread of the process (operator new,
// Qt's and libcurl's allocations among them): counting_malloc.cpp replaces malloc and its kin
// with wrappers of glibc's own in the executable that links it.

#include <cstdint>

namespace tarnwick::bench {

struct AllocationCount {
    std::uint64_t allocations = 0;  // malloc, calloc, realloc and the aligned kinds
    std::uint64_t frees = 0;        // free of a block, not of a null pointer
    std::uint64_t bytes = 0;        // asked for

    AllocationCount operator+(const AllocationCount& more) const {
        return {allocations + more.allocations, frees + more.frees, bytes + more.bytes};
    }
    AllocationCount operator-(const AllocationCount& before) const {
        return {allocations - before.allocations, frees - before.frees, bytes - before.bytes};
    }
};

AllocationCount AllocationsSoFar();

}  // namespace tarnwick::bench
