#include "system/freed_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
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

long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Small blocks freed below one still in use stay with the heap, which cannot shrink past it;
// handed back, their pages go to the system.
TEST(FreedMemory, SmallBlocksFreedUnderOneInUseGoBackToTheSystem) {
#if defined(__GLIBC__) && !defined(MORVIK_OWN_ALLOCATOR)
  constexpr int kBlocks = 64 * 1024;  // 64 MB in 1 kB blocks
  std::vector<std::unique_ptr<char[]>> blocks;
  blocks.reserve(kBlocks);
  for (int i = 0; i < kBlocks; ++i) {
    blocks.emplace_back(new char[1024]);
    for (int b = 0; b < 1024; b += 256) blocks.back()[b] = static_cast<char>(i);
  }
  auto last = std::make_unique<char[]>(1024);  // above them all
  last[0] = 1;
  blocks.clear();
  blocks.shrink_to_fit();
  const long before = ResidentKb();
  platform::HandBackFreedMemory();
  EXPECT_LT(ResidentKb(), before - 32 * 1024) << "resident " << before << " kB before";
#else
  GTEST_SKIP() << "only glibc's own heap keeps freed memory so";
#endif
}

}  // namespace
