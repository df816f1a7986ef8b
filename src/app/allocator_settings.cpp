#include "app/allocator_settings.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace tarnwick {

bool UserSetMallocThresholds(const Environment& environment) {
    static constexpr const char* kVariables[] = {"MALLOC_TRIM_THRESHOLD_", "MALLOC_MMAP_THRESHOLD_",
                                                 "MALLOC_TOP_PAD_", "MALLOC_MMAP_MAX_"};
    static constexpr const char* kTunables[] = {
        "glibc.malloc.trim_threshold=", "glibc.malloc.mmap_threshold=", "glibc.malloc.top_pad=",
        "glibc.malloc.mmap_max="};
    for (const char* variable : kVariables)
        if (environment(variable) != nullptr) return true;
    const char* tunables = environment("GLIBC_TUNABLES");
    if (tunables == nullptr) return false;
    for (const char* tunable : kTunables)
        if (std::strstr(tunables, tunable) != nullptr) return true;
    return false;
}

void SetAllocatorOptions() {
    // glibc raises its mmap threshold to the largest block freed, so after one large page the
    // buffers of the next come from the heap and stay there when freed. Setting the trim
    // threshold fixes the mmap threshold: such blocks are mapped and given back at once. (A
    // build with mimalloc tunes the malloc nothing calls.)
    if (!UserSetMallocThresholds(std::getenv)) mallopt(M_TRIM_THRESHOLD, 1 << 20);
}

}  // namespace tarnwick
