#pragma once
// A few worker threads, made once for the whole program, that run the jobs given to them in the
// order they were given. Every picture decoded beside the main thread is decoded here: the
// read-ahead of start-up, the skin's and the manual's loads and the windows' own pictures. A job
// never waits for another job. The pool's end lets every job given to it finish first.

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace sys {

class WorkerPool {
 public:
  explicit WorkerPool(size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Runs `job` on one of the threads; the future gives what it returns.
  template <class Job>
  std::future<std::invoke_result_t<Job>> Run(Job job) {
    using Result = std::invoke_result_t<Job>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> result = task->get_future();
    Post([task] { (*task)(); });
    return result;
  }

  // As many threads as a few decodes beside the main thread want: more would only slow down
  // the toolkit's own start, which runs beside the first of them.
  static size_t DefaultThreads();

 private:
  void Post(std::function<void()> job);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace sys
