#include "ProgramHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
// Below the allocator's threshold for a block of its own mapping, so that each comes from the heap.
constexpr size_t kBlock = 64 << 10;
// Enough blocks to use up whatever the heap held free before (a few hundred kilobytes at most).
constexpr int kMaxBlocks = 64;
}  // namespace

void PrepareProgramHeap() {
  if (std::getenv("QIVO_SYSTEM_HEAP")) return;
  // Setting any of the allocator's thresholds fixes them all: it no longer raises, as large blocks
  // come and go, its threshold for a block of its own mapping and the free top it keeps before
  // giving memory back to the system. Left at their starting values, every large block of a
  // download or a print would be mapped and faulted in afresh, and the heap trimmed and grown again
  // page by page at each operation. They are set to the highest the allocator raises them to by
  // itself: blocks up to 32 MB come from the heap, and up to 64 MB of free top is kept.
  mallopt(M_MMAP_THRESHOLD, kProgramMmapThreshold);
  mallopt(M_TRIM_THRESHOLD, kProgramTrimThreshold);
  // The heap then grows (and is trimmed back to) this much beyond what is asked of it.
  if (mallopt(M_TOP_PAD, static_cast<int>(kProgramHeapPad)) != 1) return;
  // Take blocks until the heap grows: the growth is the pad, all in one piece above the blocks.
  void* blocks[kMaxBlocks];
  int taken = 0;
  void* const end = sbrk(0);
  while (taken < kMaxBlocks) {
    blocks[taken] = std::malloc(kBlock);
    if (!blocks[taken]) break;
    ++taken;
    if (sbrk(0) != end) break;
  }
  const auto first = taken > 0 ? reinterpret_cast<std::uintptr_t>(blocks[taken - 1]) : 0;
  const bool grew = sbrk(0) != end;
  // (Freed, the blocks join the free top, which is trimmed back to the pad.)
  for (int i = taken - 1; i >= 0; --i) std::free(blocks[i]);
  const auto grown = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (first == 0 || !grew) return;
  // The whole large pages of the new part; what lies outside them stays in small pages.
  const std::uintptr_t from = (first + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t to = grown & ~(kLargePage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  // The small pages below the first large page are the first the start's allocations take (up to
  // 2 MB): mapped now in one call, not one page fault at a time. (A system without the call maps
  // them as they are touched.)
  const auto smallPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t head = first & ~(smallPage - 1);
  if (from > head) madvise(reinterpret_cast<void*>(head), std::min(from, grown) - head, MADV_POPULATE_WRITE);
}
