#include "startup/picture_prefetch.h"

#include <sys/stat.h>

#include <memory>

#include "system/paths.h"

namespace startup {

namespace {

bool IsFile(const std::string& path) { return !path.starts_with(":/"); }

std::optional<PicturePrefetch::Stamp> StampOf(const std::string& path) {
  struct stat info {};
  // The paths read ahead are found paths already, so the one look is nearly always enough; a
  // path that needs its separators mapped or its case matched is resolved as any load does.
  const bool as_written = path.find('\\') == std::string::npos && stat(path.c_str(), &info) == 0;
  if (!as_written && stat(sys::ResolvePath(path).c_str(), &info) != 0) return std::nullopt;
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  PicturePrefetch::Stamp stamp;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified_s = info.st_mtim.tv_sec;
  stamp.modified_ns = info.st_mtim.tv_nsec;
  stamp.changed_s = info.st_ctim.tv_sec;
  stamp.changed_ns = info.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace

void PicturePrefetch::Start(std::vector<PictureRequest> requests, Reader reader) {
  auto read = std::make_shared<const Reader>(std::move(reader));
  for (PictureRequest& request : requests) {
    Entry& entry = entries_.emplace_back();
    entry.request = std::move(request);
    entry.outcome = workers_.Run([request = entry.request, read] {
      Outcome outcome;
      // A file is stamped before and after its read: one that changed while it was read is left
      // to the load.
      if (!IsFile(request.path)) {
        outcome.result = (*read)(request);
        return outcome;
      }
      outcome.stamp = StampOf(request.path);
      if (!outcome.stamp) return outcome;
      outcome.result = (*read)(request);
      if (StampOf(request.path) != outcome.stamp) outcome.result.reset();
      return outcome;
    });
  }
}

bool PicturePrefetch::Holds(const std::string& path, pictures::Keep keep) const {
  for (const Entry& entry : entries_) {
    if (!entry.taken && entry.request.path == path && entry.request.keep == keep) return true;
  }
  return false;
}

std::optional<pictures::PictureResult> PicturePrefetch::Take(const std::string& path,
                                                             pictures::Keep keep) {
  for (Entry& entry : entries_) {
    if (entry.taken || entry.request.path != path || entry.request.keep != keep) continue;
    entry.taken = true;
    Outcome outcome = entry.outcome.get();
    if (!outcome.result) return std::nullopt;
    if (IsFile(path) && StampOf(path) != outcome.stamp) return std::nullopt;
    return std::move(outcome.result);
  }
  return std::nullopt;
}

}  // namespace startup
