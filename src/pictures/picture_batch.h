#pragma once
// The pictures of one load, decoded side by side on worker threads while the load goes through
// them in its own order. Each result is taken once, by the path it was asked for; taking one
// waits for it, so what the load does with each picture, and the first error it stops at, come
// in the same order as reading them one after another. A path that was not asked for is read
// when it is taken. Whatever is not taken is decoded and dropped with the batch. The paths in
// `held` are read to be kept as their files' bytes (Keep::kFileBytes), the others as pixels. A
// picture the current read-ahead (picture_prefetch.h) holds, kept the same way, is taken from
// there and not decoded again.

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "pictures/picture_prefetch.h"
#include "pictures/picture_reader.h"

namespace platform {

class PictureBatch {
 public:
  explicit PictureBatch(std::vector<std::string> paths, const std::vector<std::string>& held = {});
  ~PictureBatch();
  PictureBatch(const PictureBatch&) = delete;
  PictureBatch& operator=(const PictureBatch&) = delete;

  PictureResult Take(const std::string& path);

 private:
  struct Entry {
    std::string path;
    Keep keep = Keep::kPixels;
    std::promise<PictureResult> promise;
    std::future<PictureResult> result;
    bool taken = false;
    bool ahead = false;  // held by the read-ahead
  };

  PicturePrefetch* prefetch_;
  std::vector<Entry> entries_;
  std::vector<std::thread> workers_;
};

}  // namespace platform
