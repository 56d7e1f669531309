/*
 * Reads a list of pictures on worker threads while the caller collects them by path. One worker
 * fulfils each entry's promise, and Take waits on its future. The entries are complete before any
 * worker starts, as no lock guards them.
 */
#include "platform/picture_batch.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

namespace platform {

PictureBatch::PictureBatch(std::vector<std::string> paths, const std::vector<std::string>& held) {
  entries_.resize(paths.size());
  for (size_t i = 0; i < paths.size(); ++i) {
    if (std::find(held.begin(), held.end(), paths[i]) != held.end()) {
      entries_[i].keep = Keep::kFileBytes;
    }
    entries_[i].path = std::move(paths[i]);
    entries_[i].result = entries_[i].promise.get_future();
  }
  // A few threads take the pictures in the load's order, so the first ones are ready first.
  const size_t threads =
      std::min<size_t>(entries_.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  // Shared ownership, since the workers outlive this constructor's locals.
  auto next = std::make_shared<std::atomic<size_t>>(0);
  for (size_t t = 0; t < threads; ++t) {
    workers_.emplace_back([this, next] {
      for (size_t i = next->fetch_add(1); i < entries_.size(); i = next->fetch_add(1)) {
        entries_[i].promise.set_value(ReadPicture(entries_[i].path, entries_[i].keep));
      }
    });
  }
}

PictureBatch::~PictureBatch() {
  // Workers stop only when the indexes run out, so this waits even for pictures nobody took.
  for (std::thread& worker : workers_) worker.join();
}

PictureResult PictureBatch::Take(const std::string& path) {
  // A path listed twice serves two calls; a third reads the file on the calling thread.
  for (Entry& entry : entries_) {
    if (entry.taken || entry.path != path) continue;
    entry.taken = true;
    return entry.result.get();
  }
  return ReadPicture(path);
}

}  // namespace platform
