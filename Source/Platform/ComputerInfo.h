#pragma once
// Facts about the computer the program runs on, shown in the About box and sent with a
// lodgment: the operating system's version (the kernel's release numbers and the
// distribution's name from /etc/os-release) and the total physical memory (/proc/meminfo).

#include <QString>
#include <cstdint>

struct TOSVersion {
  int major = 0, minor = 0, build = 0;  // the kernel release, "6.1.0-18-amd64" -> 6, 1, 0
  QString productName;                  // PRETTY_NAME of /etc/os-release, "Debian GNU/Linux 12 (bookworm)"
};
TOSVersion GetOSVersion();
// Parses a kernel release text into its first three numbers (missing numbers are 0).
void ParseKernelRelease(const QString& release, int& major, int& minor, int& build);
// The version as the About box shows it and a lodgment sends it: "major.minor.build".
QString OSVersionText(const TOSVersion& version);

// The total physical memory in bytes; 0 when it cannot be read.
uint64_t GetPhysicalMemory();
// The "MemTotal:" line of a /proc/meminfo text, in bytes; 0 when there is none.
uint64_t ParseMemTotal(const QString& meminfo);

// The version and memory texts of the About box, sent with a lodgment: "major.minor.build"
// and the memory in kilobytes as decimal text. Set when the About box or the splash is shown.
extern QString WindowsVersionText;
extern QString PhysicalMemoryKB;
