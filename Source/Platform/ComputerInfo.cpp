// Operating system version and physical memory from the system's own files.

#include "ComputerInfo.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

void ParseKernelRelease(const QString& release, int& major, int& minor, int& build) {
  // Cleared first, so a text that does not begin with a digit leaves three zeros.
  major = minor = build = 0;
  // The second and third numbers are optional: "5.15-rc1" gives 5, 15 and 0, because an empty
  // capture converts to 0.
  static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
  const QRegularExpressionMatch m = numbers.match(release.trimmed());
  if (!m.hasMatch()) return;
  major = m.captured(1).toInt();
  minor = m.captured(2).toInt();
  build = m.captured(3).toInt();
}

TOSVersion GetOSVersion() {
  TOSVersion v;
  ParseKernelRelease(QSysInfo::kernelVersion(), v.major, v.minor, v.build);
  v.productName = QSysInfo::prettyProductName();  // read from /etc/os-release
  return v;
}

QString OSVersionText(const TOSVersion& version) {
  return QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.build);
}

uint64_t ParseMemTotal(const QString& meminfo) {
  // The multiline option lets ^ match at the start of each line, so MemTotal need not come first.
  static const QRegularExpression line(QStringLiteral("^MemTotal:\\s+(\\d+)\\s*kB"),
                                       QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = line.match(meminfo);
  // The file counts in units of 1024 bytes: 16384 kB gives 16777216. The 64-bit conversion keeps
  // sizes above 4 GB whole.
  return m.hasMatch() ? m.captured(1).toULongLong() * 1024u : 0;
}

uint64_t GetPhysicalMemory() {
  QFile file(QStringLiteral("/proc/meminfo"));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  return ParseMemTotal(QString::fromLatin1(file.readAll()));
}

QString WindowsVersionText;
QString PhysicalMemoryKB;
