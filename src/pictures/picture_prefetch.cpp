/*
 * Reads pictures on threads of its own and hands each result over through its entry's promise and
 * future. The threads of a batch share one counter that deals out the entries, while the taken
 * flags are touched by the calling thread alone and need no lock. A planned batch fills its
 * entries on its first thread, so whoever looks inside waits for the plan first. File stamps are
 * compared around the read and again in Take.
 */
#include "pictures/picture_prefetch.h"

#include <sys/stat.h>

#include <algorithm>

#include "system/paths.h"

namespace platform {

namespace {

PicturePrefetch* current = nullptr;

bool IsFile(const std::string& path) { return !path.starts_with(":/"); }

std::optional<PicturePrefetch::Stamp> StampOf(const std::string& path) {
  struct stat info {};
  // The paths read ahead are found paths already, so the one look is nearly always enough; a
  // path that needs its separators mapped or its case matched is resolved as any load does.
  const bool as_written = path.find('\\') == std::string::npos && stat(path.c_str(), &info) == 0;
  if (!as_written && stat(ResolvePath(path).c_str(), &info) != 0) return std::nullopt;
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

PicturePrefetch::~PicturePrefetch() {
  for (const auto& batch : batches_) {
    // The helpers are in place once the plan is.
    batch->WaitForPlan();
    for (std::thread& worker : batch->workers) worker.join();
    for (std::thread& helper : batch->helpers) helper.join();
  }
}

// fetch_add gives each index to one thread only: with 3 entries and 2 threads, 0, 1 and 2 are
// read, and 3 and 4 each end a thread.
void PicturePrefetch::Read(Batch& batch, std::atomic<size_t>& next, const Reader& reader) {
  for (size_t i = next.fetch_add(1); i < batch.entries.size(); i = next.fetch_add(1)) {
    Entry& entry = batch.entries[i];
    const std::string& path = entry.request.path;
    Outcome outcome;
    // A file is stamped before and after its read: one that changed while it was read is left
    // to the load.
    if (IsFile(path)) {
      outcome.stamp = StampOf(path);
      if (outcome.stamp) {
        outcome.result = reader(entry.request);
        if (StampOf(path) != outcome.stamp) outcome.result.reset();
      }
    } else {
      outcome.result = reader(entry.request);
    }
    // Set even when there is no result, since Take would otherwise wait for this entry without
    // end.
    entry.promise.set_value(std::move(outcome));
  }
}

namespace {

// Sizes the entries once, before the threads that read them start, because those keep references
// into the vector. The `auto` parameter avoids naming Entry, which is private to the class.
void FillEntries(std::vector<PictureRequest> requests, auto& entries) {
  entries.resize(requests.size());
  for (size_t i = 0; i < requests.size(); ++i) {
    entries[i].request = std::move(requests[i]);
    entries[i].outcome = entries[i].promise.get_future();
  }
}

}  // namespace

void PicturePrefetch::Start(std::vector<PictureRequest> requests, Reader reader, size_t threads) {
  if (requests.empty()) return;
  auto batch = std::make_unique<Batch>();
  FillEntries(std::move(requests), batch->entries);
  Batch* reading = batch.get();
  auto next = std::make_shared<std::atomic<size_t>>(0);
  auto read = std::make_shared<Reader>(std::move(reader));
  // With 8 threads asked for and 3 entries, 3 are started; with 0 asked for, 1.
  const size_t count = std::clamp<size_t>(threads, 1, reading->entries.size());
  for (size_t t = 0; t < count; ++t) {
    reading->workers.emplace_back([reading, next, read] { Read(*reading, *next, *read); });
  }
  batches_.push_back(std::move(batch));
}

void PicturePrefetch::StartPlanned(std::function<std::vector<PictureRequest>()> plan, Reader reader,
                                   size_t threads) {
  auto batch = std::make_unique<Batch>();
  Batch* reading = batch.get();
  auto planned = std::make_shared<std::promise<void>>();
  reading->planned = planned->get_future().share();
  auto read = std::make_shared<Reader>(std::move(reader));
  reading->workers.emplace_back([reading, planned, plan = std::move(plan), read, threads] {
    FillEntries(plan(), reading->entries);
    auto next = std::make_shared<std::atomic<size_t>>(0);
    // An empty plan still needs an upper bound of 1, as clamp's upper bound must not be below its
    // lower one.
    const size_t count =
        std::clamp<size_t>(threads, 1, std::max<size_t>(reading->entries.size(), 1));
    for (size_t t = 1; t < count; ++t) {
      reading->helpers.emplace_back([reading, next, read] { Read(*reading, *next, *read); });
    }
    // Comes after the last change to entries and helpers, and before this thread's own reading, so
    // that waiting for the plan does not wait for pictures.
    planned->set_value();
    Read(*reading, *next, *read);
  });
  batches_.push_back(std::move(batch));
}

bool PicturePrefetch::Holds(const std::string& path, Keep keep) const {
  for (const auto& batch : batches_) {
    batch->WaitForPlan();
    for (const Entry& entry : batch->entries) {
      if (!entry.taken && entry.request.path == path && entry.request.keep == keep) return true;
    }
  }
  return false;
}

std::optional<PictureResult> PicturePrefetch::Take(const std::string& path, Keep keep) {
  for (const auto& batch : batches_) {
    batch->WaitForPlan();
    for (Entry& entry : batch->entries) {
      if (entry.taken || entry.request.path != path || entry.request.keep != keep) continue;
      // Marked before the result is looked at: the future gives its value only once, so a result
      // turned down below is used up too.
      entry.taken = true;
      Outcome outcome = entry.outcome.get();
      if (!outcome.result) return std::nullopt;
      if (IsFile(path) && StampOf(path) != outcome.stamp) return std::nullopt;
      return std::move(outcome.result);
    }
  }
  return std::nullopt;
}

PicturePrefetch* PicturePrefetch::Current() { return current; }

// Nested uses must end in the reverse order of their start, or an outdated pointer is put back.
PicturePrefetch::Use::Use(PicturePrefetch& prefetch) : previous_(current) { current = &prefetch; }

PicturePrefetch::Use::~Use() { current = previous_; }

}  // namespace platform
