/*
 * Starts a pool read for each path the read-ahead does not hold, then hands the results out by
 * path, reading on the calling thread when neither has one.
 */
#include "pictures/picture_batch.h"

#include <algorithm>

namespace pictures {

PictureBatch::PictureBatch(sys::WorkerPool& workers, PicturesReadAhead* ahead,
                           std::vector<std::string> paths, const std::vector<std::string>& held)
    : ahead_(ahead) {
  entries_.resize(paths.size());
  // Given to the pool in the load's order, so the first ones are ready first.
  for (size_t i = 0; i < paths.size(); ++i) {
    Entry& entry = entries_[i];
    // This lookup must come before the path is moved out of the list below.
    if (std::find(held.begin(), held.end(), paths[i]) != held.end()) entry.keep = Keep::kFileBytes;
    entry.path = std::move(paths[i]);
    if (ahead_ && ahead_->Holds(entry.path, entry.keep)) continue;
    entry.result =
        workers.Run([path = entry.path, keep = entry.keep] { return ReadPicture(path, keep); });
  }
}

PictureResult PictureBatch::Take(const std::string& path) {
  for (Entry& entry : entries_) {
    // A path listed twice has two entries, so each can be taken once.
    if (entry.taken || entry.path != path) continue;
    entry.taken = true;
    if (entry.result.valid()) return entry.result.get();
    // An entry without a valid future was left to the read-ahead by the constructor, so the
    // pointer is not null here.
    if (std::optional<PictureResult> read = ahead_->Take(path, entry.keep)) return std::move(*read);
    return ReadPicture(path, entry.keep);
  }
  return ReadPicture(path);
}

}  // namespace pictures
