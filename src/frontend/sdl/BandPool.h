#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace hope {

// A few threads kept for drawing a frame in bands of rows, so that a frame costs no thread
// made and joined: started when first asked for, asleep between frames, joined at the end.
// Where no thread can be had (a browser without them), every band is drawn by the caller.
class BandPool {
  public:
    BandPool() = default;
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // How many bands are worth drawing at once on this machine: one a core, at most four.
    static int Bands();

    // task(0) .. task(count - 1), the first on this thread, the others on the pool's; back
    // when every one has returned.
    void Run(int count, const std::function<void(int)>& task);

  private:
    void Work(int index);

    std::vector<std::thread> threads_;
    bool tried_ = false;
    std::mutex mutex_;
    std::condition_variable start_, done_;
    const std::function<void(int)>* task_ = nullptr;
    int count_ = 0;
    unsigned long generation_ = 0;
    int running_ = 0;
    bool stop_ = false;
};

}  // namespace hope
