#pragma once
// Pictures read ahead of the load that will ask for them. While the program starts, the pictures
// its windows' creation needs are read on the worker pool, as early as it can, and a load then
// takes each result from here instead of reading the file itself. A result read from a file is
// taken only while that file is still the one that was read (the same file, size and times of
// change); anything else, and every path that was not read ahead, is read by the load as before.
// So what a load shows, and the first error it stops at with its text, stay what they were: only
// the moment of decoding moves. Reads are given out and results taken on one thread.

#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "pictures/picture_batch.h"
#include "pictures/picture_reader.h"
#include "system/worker_pool.h"

namespace startup {

// One picture to read, kept as a load will keep it.
struct PictureRequest {
  std::string path;
  pictures::Keep keep = pictures::Keep::kPixels;
};

class PicturePrefetch : public pictures::PicturesReadAhead {
 public:
  // Reads one picture; nothing when it cannot tell (the load then reads it itself).
  using Reader =
      std::function<std::optional<pictures::PictureResult>(const PictureRequest& request)>;

  explicit PicturePrefetch(sys::WorkerPool& workers) : workers_(workers) {}
  PicturePrefetch(const PicturePrefetch&) = delete;
  PicturePrefetch& operator=(const PicturePrefetch&) = delete;

  // Reads `requests` on the workers, taken in this order. A path that begins with ":/" names a
  // picture built into the program, which never changes; any other is a file, whose result is
  // kept only while the file stays as it was read.
  void Start(std::vector<PictureRequest> requests, Reader reader);

  // Whether a read of `path`, kept as `keep` says, was started and not taken yet.
  bool Holds(const std::string& path, pictures::Keep keep) const override;
  // The result of the first such read not taken yet, waiting for it while it runs; nothing when
  // there is none, or when the file was changed since it was read.
  std::optional<pictures::PictureResult> Take(const std::string& path,
                                              pictures::Keep keep) override;

  // What identifies the file read: a changed or replaced file has another stamp.
  struct Stamp {
    unsigned long long device = 0, inode = 0;
    long long size = 0, modified_s = 0, modified_ns = 0, changed_s = 0, changed_ns = 0;
    bool operator==(const Stamp&) const = default;
  };

 private:
  struct Outcome {
    std::optional<pictures::PictureResult> result;  // none when the read could not tell
    std::optional<Stamp> stamp;                     // files only: the file as it was read
  };
  struct Entry {
    PictureRequest request;
    std::future<Outcome> outcome;
    bool taken = false;
  };

  sys::WorkerPool& workers_;
  std::vector<Entry> entries_;
};

}  // namespace startup
