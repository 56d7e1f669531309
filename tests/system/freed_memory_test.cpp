#include "system/freed_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

// The sanitizers' allocator keeps freed memory by rules of its own.
#if defined(__SANITIZE_ADDRESS__)
#define MORVIK_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVIK_OWN_ALLOCATOR 1
#endif
#endif

namespace {

[[maybe_unused]] long ResidentKb() {  // unused where the test does not run
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Small blocks freed below one still in use stay with the heap, which cannot shrink past it;
// handed back, their pages go to the system.
TEST(FreedMemory, SmallBlocksFreedUnderOneInUseGoBackToTheSystem) {
#if defined(__GLIBC__) && !defined(MORVIK_OWN_ALLOCATOR)
  // Through pointers the compiler cannot see through, so that it keeps blocks it could tell are
  // never read (clang drops such a new/delete pair altogether).
  void* (*volatile allocate)(size_t) = std::malloc;
  void (*volatile release)(void*) = std::free;
  constexpr int kBlocks = 64 * 1024;  // 64 MB in 1 kB blocks
  std::vector<char*> blocks;
  blocks.reserve(kBlocks);
  for (int i = 0; i < kBlocks; ++i) {
    blocks.push_back(static_cast<char*>(allocate(1024)));
    for (int b = 0; b < 1024; b += 256) blocks.back()[b] = static_cast<char>(i);
  }
  char* last = static_cast<char*>(allocate(1024));  // above them all
  last[0] = 1;
  for (char* block : blocks) release(block);
  const long before = ResidentKb();
  sys::HandBackFreedMemory();
  EXPECT_LT(ResidentKb(), before - 32 * 1024) << "resident " << before << " kB before";
  release(last);
#else
  GTEST_SKIP() << "only glibc's own heap keeps freed memory so";
#endif
}

}  // namespace
