/*
 * Checks which allocator variables make UserSetMallocThresholds answer true. Each case holds its
 * own small environment, handed over as a lookup function, so the variables of the test process
 * play no part.
 */
#include "app/allocator_settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tarnwick {
namespace {

TEST(AllocatorSettings, AThresholdTheUserSetIsLeftAsSet) {
    struct Case {
        std::map<std::string, std::string> environment;
        bool userSet;
    };
    // A setting of the arena count alone answers false. In a joined GLIBC_TUNABLES one threshold
    // is enough: arena_max=2:mmap_threshold=1 answers true.
    const Case cases[] = {
        {{}, false},
        {{{"MALLOC_TRIM_THRESHOLD_", "0"}}, true},
        {{{"MALLOC_MMAP_THRESHOLD_", "65536"}}, true},
        {{{"MALLOC_TOP_PAD_", "1"}}, true},
        {{{"MALLOC_MMAP_MAX_", "0"}}, true},
        {{{"MALLOC_ARENA_MAX", "2"}}, false},
        {{{"GLIBC_TUNABLES", "glibc.malloc.arena_max=2"}}, false},
        {{{"GLIBC_TUNABLES", "glibc.malloc.trim_threshold=4096"}}, true},
        {{{"GLIBC_TUNABLES", "glibc.malloc.arena_max=2:glibc.malloc.mmap_threshold=1"}}, true},
        {{{"GLIBC_TUNABLES", "glibc.malloc.top_pad=0"}}, true},
        {{{"GLIBC_TUNABLES", "glibc.malloc.mmap_max=0"}}, true},
    };
    for (const Case& c : cases) {
        // Null for an absent name, as getenv gives. The text belongs to the case's map, which
        // outlives the call.
        const auto environment = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        // The first entry names the whole case, since no case has more than one.
        const std::string shown = c.environment.empty() ? "none"
                                                        : c.environment.begin()->first + "=" +
                                                              c.environment.begin()->second;
        EXPECT_EQ(UserSetMallocThresholds(environment), c.userSet) << shown;
    }
}

}  // namespace
}  // namespace tarnwick
