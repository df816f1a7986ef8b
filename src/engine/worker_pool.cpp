/*
 * Threads take jobs from one queue under mutex_ and run them outside the lock, so jobs may overlap
 * and may post further jobs. Stop joins every thread, so a job must not call it.
 */
#include "engine/worker_pool.h"

#include <algorithm>

namespace tarnwick {

WorkerPool::WorkerPool(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() { Stop(); }

void WorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    posted_.notify_one();
}

void WorkerPool::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    posted_.notify_all();
    // Joined threads are no longer joinable, so the destructor may follow an explicit Stop.
    for (std::thread& thread : threads_)
        if (thread.joinable()) thread.join();
}

void WorkerPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace tarnwick
