/*
 * Counts allocation calls, frees and requested bytes by standing in for the C allocation
 * functions: a wrapper passes the request to glibc's own function and adds to process-wide
 * counters. AllocationsSoFar reads the totals, and a caller subtracts two readings to get the cost
 * of the work between them. With TARNWICK_COUNT_AT_EXIT defined, the main thread is also counted
 * apart, the totals are printed at exit, and C++ new and delete go through the same wrappers. The
 * counting path must not call malloc itself, or it would re-enter the wrapper.
 */
#include "micro/counting_malloc.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <new>

// glibc's allocator under its own names, which the wrappers below call.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

// Constant-initialized, so the counters are ready for allocations made before any static
// constructor has run.
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> frees{0};
std::atomic<std::uint64_t> bytes{0};

std::atomic<std::uint64_t> mainAllocations{0};
std::atomic<std::uint64_t> mainFrees{0};

#ifdef TARNWICK_COUNT_AT_EXIT
// Loaded with LD_PRELOAD into a whole program: its totals on standard error as it ends, and
// those of its main thread (the crawl's own in a headless run).
bool OnMainThread() {
    // Set up with the thread itself, so that reading it allocates nothing.
    static thread_local __attribute__((tls_model("initial-exec"))) int main = -1;
    // On Linux the thread id equals the process id only in the initial thread. The answer is kept
    // per thread, with -1 for not asked yet, so the system call is made once a thread.
    if (main < 0) main = syscall(SYS_gettid) == getpid() ? 1 : 0;
    return main == 1;
}

struct PrintAtExit {
    ~PrintAtExit() {
        // The totals are loaded before fprintf is entered, so what the printing itself allocates
        // is not in them.
        std::fprintf(stderr,
                     "allocations: %llu calls, %llu frees, %llu bytes; on the main thread %llu "
                     "calls, %llu frees\n",
                     static_cast<unsigned long long>(allocations.load()),
                     static_cast<unsigned long long>(frees.load()),
                     static_cast<unsigned long long>(bytes.load()),
                     static_cast<unsigned long long>(mainAllocations.load()),
                     static_cast<unsigned long long>(mainFrees.load()));
    }
} printAtExit;
#else
bool OnMainThread() { return false; }
#endif

void* Counted(void* block, std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    if (OnMainThread()) mainAllocations.fetch_add(1, std::memory_order_relaxed);
    return block;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept { return Counted(__libc_malloc(size), size); }
void* calloc(std::size_t count, std::size_t size) noexcept {
    return Counted(__libc_calloc(count, size), count * size);
}
void* realloc(void* block, std::size_t size) noexcept {
    // Counts as one allocation of the full new size and no free: growing a block from 100 to 200
    // bytes adds 200 to the bytes, not 100.
    return Counted(__libc_realloc(block, size), size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return Counted(__libc_memalign(alignment, size), size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    // Goes through the memalign wrapper, which does the counting; counting here too would count
    // the call twice.
    return memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    void* made = memalign(alignment, size);
    // The failure is reported by the return value, and the caller's pointer is left as it was.
    if (made == nullptr) return ENOMEM;
    *block = made;
    return 0;
}
void free(void* block) noexcept {
    if (block == nullptr) return;
    frees.fetch_add(1, std::memory_order_relaxed);
    if (OnMainThread()) mainFrees.fetch_add(1, std::memory_order_relaxed);
    __libc_free(block);
}

}  // extern "C"

namespace tarnwick::bench {

AllocationCount AllocationsSoFar() {
    // Three separate loads, so while other threads allocate, the figures may not belong to one
    // instant.
    return {allocations.load(std::memory_order_relaxed), frees.load(std::memory_order_relaxed),
            bytes.load(std::memory_order_relaxed)};
}

}  // namespace tarnwick::bench

#ifdef TARNWICK_COUNT_AT_EXIT
// A program linked against another allocator (mimalloc) sends its C++ allocations there
// straight: preloaded, they come through malloc and free here too.
void* operator new(std::size_t size) {
    if (void* block = malloc(size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* block = memalign(static_cast<std::size_t>(alignment), size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, std::size_t) noexcept { free(block); }
void operator delete[](void* block, std::size_t) noexcept { free(block); }
// glibc's free also takes blocks from memalign, so aligned deletes need no path of their own.
void operator delete(void* block, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { free(block); }
#endif
