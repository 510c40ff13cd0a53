// The heap main() prepares: grown at once by the pad, with the whole large pages of the new part
// marked for the system's large pages, and what an operation frees kept for the next.

#include "ProgramHeap.h"

#include <dlfcn.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QList>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// The lines of /proc/self/smaps about the mapping that holds `address`.
QList<QByteArray> MappingOf(const void* address) {
  QFile file(QStringLiteral("/proc/self/smaps"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  QList<QByteArray> lines;
  bool inside = false;
  for (const QByteArray& line : file.readAll().split('\n')) {
    const qsizetype dash = line.indexOf('-'), space = line.indexOf(' ');
    bool okFrom = false, okTo = false;
    const std::uintptr_t from = dash > 0 && space > dash ? line.left(dash).toULongLong(&okFrom, 16) : 0;
    const std::uintptr_t to = okFrom ? line.mid(dash + 1, space - dash - 1).toULongLong(&okTo, 16) : 0;
    if (okFrom && okTo) {  // the head line of a mapping
      if (inside) break;
      inside = at >= from && at < to;
    }
    if (inside) lines << line;
  }
  return lines;
}

// Whether the C library's allocator is the one in use: a sanitizer (or another allocator put in
// front of it) replaces malloc, and the heap these tests measure is then not the one it serves.
bool CLibraryAllocatorInUse() {
  void* const library = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!library) return false;
  void* const own = dlsym(library, "malloc");
  dlclose(library);
  return own && own == dlsym(RTLD_DEFAULT, "malloc");
}

#define SKIP_UNLESS_C_LIBRARY_ALLOCATOR() \
  if (!CLibraryAllocatorInUse()) GTEST_SKIP() << "the C library's allocator is not the one in use"

QFile ThpSetting() { return QFile(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")); }

// The allocator's starting values, for the tests after these (its raising them by itself stays off),
// and the free top of the heap given back, as at a program's start.
void RestoreAllocatorSettings() {
  mallopt(M_TOP_PAD, 128 << 10);
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  mallopt(M_TRIM_THRESHOLD, 128 << 10);
  malloc_trim(0);
}

// Whether the system maps pages on request (MADV_POPULATE_WRITE).
bool PopulateCallOffered() {
  void* const scratch = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (scratch == MAP_FAILED) return false;
  const bool offered = madvise(scratch, 4096, MADV_POPULATE_WRITE) == 0;
  munmap(scratch, 4096);
  return offered;
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// What one large operation does to the heap: many small blocks and a few large ones (16 MB and
// 3 MB in all), each filled, then all given back.
void OneLargeOperation() {
  std::vector<char*> blocks;
  for (int i = 0; i < 256; ++i) blocks.push_back(static_cast<char*>(std::malloc(64 << 10)));
  for (int i = 0; i < 3; ++i) blocks.push_back(static_cast<char*>(std::malloc(1 << 20)));
  for (char* block : blocks) {
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, 64 << 10);
  }
  for (int i = 0; i < 3; ++i) std::memset(blocks[256 + i], 1, 1 << 20);
  for (char* block : blocks) std::free(block);
}
}  // namespace

TEST(ProgramHeap, GrowsByThePadAndMarksItsLargePages) {
  SKIP_UNLESS_C_LIBRARY_ALLOCATOR();
  QFile setting = ThpSetting();
  const bool largePages = setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
  malloc_trim(0);  // nothing free at the heap's top, as at a program's start
  void* const before = sbrk(0);
  PrepareProgramHeap();
  void* const after = sbrk(0);
  // Grown, with the pad free at the top of the heap.
  EXPECT_GT(after, before);
  EXPECT_GE(mallinfo2().keepcost, static_cast<size_t>(kProgramHeapPad));
  // The small pages of the new part below its first large page are mapped already, though nothing
  // has touched them (the system maps them on the call, where it has the call). The page looked at
  // is the second above the old top: inside the block whose taking grew the heap (which begins at
  // most one block below the old top), where the allocator writes nothing, and below the first
  // large page when no large page begins within two blocks below it.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto oldTop = reinterpret_cast<std::uintptr_t>(before);
  const std::uintptr_t untouched = ((oldTop + page - 1) & ~(page - 1)) + page;
  const std::uintptr_t largePageBelow = untouched & ~((std::uintptr_t{2} << 20) - 1);
  if (largePageBelow + (128 << 10) <= oldTop && PopulateCallOffered()) {
    unsigned char resident = 0;
    ASSERT_EQ(mincore(reinterpret_cast<void*>(untouched), page, &resident), 0);
    EXPECT_TRUE(resident & 1);
  }

  // The last whole large page of the new part is in a mapping marked for large pages.
  const std::uintptr_t lastLargePage = (reinterpret_cast<std::uintptr_t>(after) & ~((std::uintptr_t{2} << 20) - 1)) - 1;
  const QList<QByteArray> mapping = MappingOf(reinterpret_cast<void*>(lastLargePage));
  RestoreAllocatorSettings();
  ASSERT_FALSE(mapping.isEmpty());
  if (!largePages) GTEST_SKIP() << "the system offers no large pages";
  QByteArray eligible;
  for (const QByteArray& line : mapping)
    if (line.startsWith("THPeligible:")) eligible = line.mid(12).trimmed();
  EXPECT_EQ(eligible, "1") << mapping.join('\n').constData();
}

// After the first, the same operation again finds its memory in the heap: not given back to the
// system when it ends and faulted in afresh page by page each time (some 3,000 faults a time when
// the heap is trimmed back to its pad).
TEST(ProgramHeap, KeepsWhatAnOperationFreedForTheNext) {
  SKIP_UNLESS_C_LIBRARY_ALLOCATOR();
  PrepareProgramHeap();
  OneLargeOperation();
  const long before = MinorFaults();
  for (int i = 0; i < 3; ++i) OneLargeOperation();
  const long faults = MinorFaults() - before;
  RestoreAllocatorSettings();
  EXPECT_LT(faults, 300);
}
