/*
 * Run publishes a task under the mutex as a new generation, wakes the workers, does its own share
 * and waits until running_ is back to zero. Each worker remembers the last generation it saw, so
 * it takes a round at most once. One set of fields holds the round, so calls to Run must neither
 * overlap nor nest.
 */
#include "frontend/sdl/BandPool.h"

#include <algorithm>
#include <system_error>

namespace hope {

namespace {
constexpr int kMostBands = 4;
}

int BandPool::Bands() {
    // May be 0 when the count is unknown; the clamp makes that one band.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kMostBands);
}

BandPool::~BandPool() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void BandPool::Run(int count, const std::function<void(int)>& task) {
    if (!tried_) {
        tried_ = true;
        try {
            for (int i = 1; i < kMostBands; ++i) threads_.emplace_back(&BandPool::Work, this, i);
        } catch (const std::system_error&) {
            // Fewer threads, or none: the caller draws the bands they would have.
        }
    }
    // With count 4 and one thread, pooled is 1: the worker draws band 1, the caller 0, 2 and 3.
    const int pooled = std::min(count - 1, static_cast<int>(threads_.size()));
    if (pooled > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        task_ = &task;
        count_ = pooled + 1;
        running_ = pooled;
        ++generation_;
    }
    if (pooled > 0) start_.notify_all();
    task(0);
    for (int b = pooled + 1; b < count; ++b) task(b);
    if (pooled > 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        // The workers hold only a pointer to the caller's task, so it must outlive their calls.
        done_.wait(lock, [this] { return running_ == 0; });
        task_ = nullptr;
    }
}

void BandPool::Work(int index) {
    unsigned long seen = 0;
    for (;;) {
        const std::function<void(int)>* task = nullptr;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            start_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            // A worker beyond the count sits the round out and leaves running_ alone, which never
            // counted it.
            if (index < count_) task = task_;
        }
        if (task == nullptr) continue;
        (*task)(index);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
        }
        done_.notify_one();
    }
}

}  // namespace hope
