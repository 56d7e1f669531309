/*
 * Worker threads share one locked queue: posting appends a job and wakes one thread, and
 * destruction sets a flag, wakes all and joins them.
 */
#include "system/worker_pool.h"

#include <algorithm>

namespace sys {

WorkerPool::WorkerPool(size_t threads) {
  for (size_t t = 0; t < std::max<size_t>(threads, 1); ++t)
    threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

size_t WorkerPool::DefaultThreads() {
  // hardware_concurrency may return 0 when unknown, which becomes 1.
  return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

void WorkerPool::Post(std::function<void()> job) {
  {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
      // An empty queue here means ending_ is set; remaining jobs are run first.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Run without the lock, so other threads can take jobs meanwhile.
    job();
  }
}

}  // namespace sys
