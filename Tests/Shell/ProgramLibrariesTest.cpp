// What the program loads when it starts: the libraries its executable names. The network,
// printing and cipher libraries are the modules' alone (opened when first used), so that the
// start does not load them and their own dependencies.

#include <elf.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace {
// The libraries an executable names (DT_NEEDED); empty when the file is no 64-bit ELF file.
QStringList NeededLibraries(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray image = file.readAll();
  const auto at = [&](quint64 offset, quint64 size) {
    return offset <= static_cast<quint64>(image.size()) && size <= static_cast<quint64>(image.size()) - offset;
  };
  if (!at(0, sizeof(Elf64_Ehdr)) || !image.startsWith(ELFMAG) || image[EI_CLASS] != ELFCLASS64) return {};
  const auto* header = reinterpret_cast<const Elf64_Ehdr*>(image.constData());
  if (!at(header->e_phoff, quint64{header->e_phnum} * sizeof(Elf64_Phdr))) return {};
  const auto* segments = reinterpret_cast<const Elf64_Phdr*>(image.constData() + header->e_phoff);
  // A virtual address of a loaded segment as an offset in the file.
  const auto fileOffset = [&](quint64 address) -> quint64 {
    for (int i = 0; i < header->e_phnum; ++i) {
      const Elf64_Phdr& s = segments[i];
      if (s.p_type == PT_LOAD && address >= s.p_vaddr && address < s.p_vaddr + s.p_filesz)
        return address - s.p_vaddr + s.p_offset;
    }
    return ~quint64{0};
  };
  for (int i = 0; i < header->e_phnum; ++i) {
    if (segments[i].p_type != PT_DYNAMIC || !at(segments[i].p_offset, segments[i].p_filesz)) continue;
    const auto* entries = reinterpret_cast<const Elf64_Dyn*>(image.constData() + segments[i].p_offset);
    const quint64 count = segments[i].p_filesz / sizeof(Elf64_Dyn);
    quint64 strings = ~quint64{0};
    for (quint64 e = 0; e < count && entries[e].d_tag != DT_NULL; ++e)
      if (entries[e].d_tag == DT_STRTAB) strings = fileOffset(entries[e].d_un.d_ptr);
    QStringList needed;
    for (quint64 e = 0; e < count && entries[e].d_tag != DT_NULL; ++e)
      if (entries[e].d_tag == DT_NEEDED && at(strings + entries[e].d_un.d_val, 1))
        needed << QString::fromLatin1(image.constData() + strings + entries[e].d_un.d_val);
    return needed;
  }
  return {};
}
}  // namespace

TEST(ProgramLibraries, TheProgramStartsWithoutTheNetworkPrintingAndCipherLibraries) {
  // The program is built one folder over from the tests.
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/qivo");
  const QStringList needed = NeededLibraries(program);
  ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Widgets.so.6")))
      << program.toStdString() << ": " << needed.join(' ').toStdString();
  for (const char* library : {"libQt6Network.so.6", "libQt6PrintSupport.so.6", "libcrypto.so.3", "libssl.so.3"})
    EXPECT_FALSE(needed.contains(QLatin1String(library))) << library;
}
