#include "pictures/picture_batch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace platform {

PictureBatch::PictureBatch(std::vector<std::string> paths, const std::vector<std::string>& held)
    : prefetch_(PicturePrefetch::Current()) {
  entries_.resize(paths.size());
  std::vector<Entry*> to_read;
  for (size_t i = 0; i < paths.size(); ++i) {
    Entry& entry = entries_[i];
    if (std::find(held.begin(), held.end(), paths[i]) != held.end()) entry.keep = Keep::kFileBytes;
    entry.path = std::move(paths[i]);
    entry.ahead = prefetch_ && prefetch_->Holds(entry.path, entry.keep);
    if (!entry.ahead) {
      entry.result = entry.promise.get_future();
      to_read.push_back(&entry);
    }
  }
  // A few threads take the pictures in the load's order, so the first ones are ready first.
  const size_t threads =
      std::min<size_t>(to_read.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  auto next = std::make_shared<std::atomic<size_t>>(0);
  auto list = std::make_shared<std::vector<Entry*>>(std::move(to_read));
  for (size_t t = 0; t < threads; ++t) {
    workers_.emplace_back([list, next] {
      for (size_t i = next->fetch_add(1); i < list->size(); i = next->fetch_add(1)) {
        Entry& entry = *(*list)[i];
        entry.promise.set_value(ReadPicture(entry.path, entry.keep));
      }
    });
  }
}

PictureBatch::~PictureBatch() {
  for (std::thread& worker : workers_) worker.join();
}

PictureResult PictureBatch::Take(const std::string& path) {
  for (Entry& entry : entries_) {
    if (entry.taken || entry.path != path) continue;
    entry.taken = true;
    if (entry.ahead) {
      if (std::optional<PictureResult> ahead = prefetch_->Take(path, entry.keep)) {
        return std::move(*ahead);
      }
      return ReadPicture(path, entry.keep);
    }
    return entry.result.get();
  }
  return ReadPicture(path);
}

}  // namespace platform
