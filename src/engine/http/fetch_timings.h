#pragma once

// Where the crawl's threads spend their time, for the benchmark: counted only when the
// environment sets TARNWICK_FETCH_TIMINGS, and printed on stderr as the Fetcher ends.

#include <atomic>
#include <chrono>
#include <cstdint>

namespace tarnwick {

class FetchTimings {
public:
    enum Slot {
        CallerInEngine,   // the caller's time in CrawlNextPage
        CallerWaits,      // of it, blocked for the head's answer
        CallerWaitCount,  // heads not answered when first looked for
        HeadQueued,       // of those, the head not started yet
        HeadOnWire,       // the head's transfer under way
        HeadReading,      // the head's page being read
        WorkerIdle,       // workers waiting for a request
        WorkerWire,       // workers' transfers
        WorkerRead,       // workers reading what they fetched
        Pages,            // the caller's steps, one a queue entry
        kSlots
    };
    static bool On();
    static void Add(Slot slot, std::int64_t amount);
    static void Print();

    // Adds the time from its making to its end to `slot`.
    class Span {
    public:
        explicit Span(Slot slot)
            : slot_(slot),
              start_(On() ? std::chrono::steady_clock::now()
                          : std::chrono::steady_clock::time_point{}) {}
        ~Span() {
            if (start_ != std::chrono::steady_clock::time_point{})
                Add(slot_, (std::chrono::steady_clock::now() - start_).count());
        }
        Span(const Span&) = delete;
        Span& operator=(const Span&) = delete;

    private:
        Slot slot_;
        std::chrono::steady_clock::time_point start_;
    };
};

}  // namespace tarnwick
