// The heap main() prepares: grown at once by the pad, with the whole large pages of the new part
// marked for the system's large pages.

#include "ProgramHeap.h"

#include <malloc.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QFile>
#include <QList>

#include <cstdint>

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

QFile ThpSetting() { return QFile(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")); }
}  // namespace

TEST(ProgramHeap, GrowsByThePadAndMarksItsLargePages) {
  QFile setting = ThpSetting();
  const bool largePages = setting.open(QIODevice::ReadOnly) && !setting.readAll().contains("[never]");
  void* const before = sbrk(0);
  PrepareProgramHeap();
  void* const after = sbrk(0);
  // Grown, with the pad free at the top of the heap.
  EXPECT_GT(after, before);
  EXPECT_GE(mallinfo2().keepcost, static_cast<size_t>(kProgramHeapPad));

  // The last whole large page of the new part is in a mapping marked for large pages.
  const std::uintptr_t lastLargePage = (reinterpret_cast<std::uintptr_t>(after) & ~((std::uintptr_t{2} << 20) - 1)) - 1;
  const QList<QByteArray> mapping = MappingOf(reinterpret_cast<void*>(lastLargePage));
  mallopt(M_TOP_PAD, 128 << 10);  // the allocator's own pad, for the tests after this one
  ASSERT_FALSE(mapping.isEmpty());
  if (!largePages) GTEST_SKIP() << "the system offers no large pages";
  QByteArray eligible;
  for (const QByteArray& line : mapping)
    if (line.startsWith("THPeligible:")) eligible = line.mid(12).trimmed();
  EXPECT_EQ(eligible, "1") << mapping.join('\n').constData();
}
