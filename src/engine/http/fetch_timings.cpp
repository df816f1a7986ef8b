/*
 * Threads add nanoseconds or plain counts to one process-wide array of atomic counters, which is
 * printed as a single stderr line; unless the environment asks for it, both do nothing.
 */
#include "engine/http/fetch_timings.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace tarnwick {

namespace {

std::atomic<std::int64_t> counts[FetchTimings::kSlots];

// Only for slots filled with nanoseconds: 1,500,000,000 reads as 1.5 s.
double Seconds(FetchTimings::Slot slot) { return static_cast<double>(counts[slot]) / 1e9; }

double ThreadCpuSeconds() {
    timespec cpu{};
    // This clock covers the calling thread alone, so the figure belongs to whichever thread
    // prints.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}

}  // namespace

bool FetchTimings::On() {
    // Looked up once, at the first call; a variable set to nothing still counts as on.
    static const bool on = std::getenv("TARNWICK_FETCH_TIMINGS") != nullptr;
    return on;
}

void FetchTimings::Add(Slot slot, std::int64_t amount) {
    if (On()) counts[slot].fetch_add(amount, std::memory_order_relaxed);
}

void FetchTimings::Print() {
    if (!On()) return;
    std::fprintf(
        stderr,
        "fetch timings: %lld steps; caller: %.3f s in the engine, %.3f s of it waiting "
        "for %lld heads (%lld queued, %lld on the wire, %lld being read), cpu %.3f s; "
        "workers: idle %.3f s, wire %.3f s, reading %.3f s\n",
        static_cast<long long>(counts[Pages]), Seconds(CallerInEngine), Seconds(CallerWaits),
        static_cast<long long>(counts[CallerWaitCount]), static_cast<long long>(counts[HeadQueued]),
        static_cast<long long>(counts[HeadOnWire]), static_cast<long long>(counts[HeadReading]),
        ThreadCpuSeconds(), Seconds(WorkerIdle), Seconds(WorkerWire), Seconds(WorkerRead));
}

}  // namespace tarnwick
