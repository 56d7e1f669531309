#pragma once
// Pictures read ahead of the load that will ask for them. While the program starts, it reads
// the pictures its windows' creation needs on threads of their own, as early as it can, and a
// load then takes each result from here instead of reading the file itself. A result read from
// a file is taken only while that file is still the one that was read (the same file, size and
// times of change); anything else, and every path that was not read ahead, is read by the load
// as before. So what a load shows, and the first error it stops at with its text, stay what
// they were: only the moment of decoding moves.
// Reads are started and results taken on one thread (the program's main thread).

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_reader.h"

namespace platform {

// One picture to read, kept as a load will keep it.
struct PictureRequest {
  std::string path;
  Keep keep = Keep::kPixels;
};

class PicturePrefetch {
 public:
  // Reads one picture; nothing when it cannot tell (the load then reads it itself).
  using Reader = std::function<std::optional<PictureResult>(const PictureRequest& request)>;

  PicturePrefetch() = default;
  // Waits for every read still running; what was not taken is dropped.
  ~PicturePrefetch();
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // Reads `requests` on up to `threads` threads of their own, taken in this order. A path that
  // begins with ":/" names a picture built into the program, which never changes; any other is
  // a file, whose result is kept only while the file stays as it was read.
  void Start(std::vector<PictureRequest> requests, Reader reader, size_t threads);
  // As Start, with the requests given by `plan`, which runs first on the first of the threads.
  // The calls below wait for the plan where they need it.
  void StartPlanned(std::function<std::vector<PictureRequest>()> plan, Reader reader,
                    size_t threads);

  // Whether a read of `path`, kept as `keep` says, was started and not taken yet.
  bool Holds(const std::string& path, Keep keep = Keep::kPixels) const;
  // The result of the first such read not taken yet, waiting for it while it runs; nothing when
  // there is none, or when the file was changed since it was read.
  std::optional<PictureResult> Take(const std::string& path, Keep keep = Keep::kPixels);

  // The read-ahead the loads look in; none unless the program made one current for its start.
  static PicturePrefetch* Current();

  // While it lives, the given read-ahead is the current one.
  class Use {
   public:
    explicit Use(PicturePrefetch& prefetch);
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    PicturePrefetch* previous_;
  };

  // What identifies the file read: a changed or replaced file has another stamp.
  struct Stamp {
    unsigned long long device = 0, inode = 0;
    long long size = 0, modified_s = 0, modified_ns = 0, changed_s = 0, changed_ns = 0;
    bool operator==(const Stamp&) const = default;
  };

 private:
  struct Outcome {
    std::optional<PictureResult> result;  // none when the read could not tell
    std::optional<Stamp> stamp;           // files only: the file as it was read
  };
  struct Entry {
    PictureRequest request;
    std::promise<Outcome> promise;
    std::future<Outcome> outcome;
    bool taken = false;
  };
  // One Start's reads; its threads only touch its own entries.
  struct Batch {
    std::vector<Entry> entries;
    std::vector<std::thread> workers;
    std::vector<std::thread> helpers;  // a planned batch's, started by its first thread
    std::shared_future<void> planned;  // valid for a planned batch: its entries are in place
    void WaitForPlan() const {
      if (planned.valid()) planned.wait();
    }
  };
  // Reads the entries of `batch`, taking the next one from `next`.
  static void Read(Batch& batch, std::atomic<size_t>& next, const Reader& reader);

  std::vector<std::unique_ptr<Batch>> batches_;
};

}  // namespace platform
