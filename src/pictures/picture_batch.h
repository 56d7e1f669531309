#pragma once
// The pictures of one load, decoded side by side on the worker pool while the load goes through
// them in its own order. Each result is taken once, by the path it was asked for; taking one
// waits for it, so what the load does with each picture, and the first error it stops at, come
// in the same order as reading them one after another. A path that was not asked for is read
// when it is taken. Whatever is not taken is decoded and dropped. The paths in `held` are read
// to be kept as their files' bytes (Keep::kFileBytes), the others as pixels. A picture that the
// read-ahead holds, kept the same way, is taken from there and not decoded again.

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "pictures/picture_reader.h"
#include "system/worker_pool.h"

namespace pictures {

// Pictures read before a load asked for them (the read-ahead of start-up). A load takes a
// picture from here where it is held, kept the same way, and reads the others itself.
class PicturesReadAhead {
 public:
  virtual ~PicturesReadAhead() = default;
  virtual bool Holds(const std::string& path, Keep keep) const = 0;
  // The picture as it was read ahead, waiting for it while it is read; nothing when the load is
  // to read it itself (not read ahead, taken already, or its file changed since).
  virtual std::optional<PictureResult> Take(const std::string& path, Keep keep) = 0;
};

class PictureBatch {
 public:
  // `ahead` may be null.
  PictureBatch(sys::WorkerPool& workers, PicturesReadAhead* ahead, std::vector<std::string> paths,
               const std::vector<std::string>& held = {});
  PictureBatch(const PictureBatch&) = delete;
  PictureBatch& operator=(const PictureBatch&) = delete;

  PictureResult Take(const std::string& path);

 private:
  struct Entry {
    std::string path;
    Keep keep = Keep::kPixels;
    std::future<PictureResult> result;  // not valid for a picture held by the read-ahead
    bool taken = false;
  };

  PicturesReadAhead* ahead_;
  std::vector<Entry> entries_;
};

}  // namespace pictures
