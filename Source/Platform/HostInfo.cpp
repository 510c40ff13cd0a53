/*
 * Answers queries for Windows management class names with facts taken from Linux's text files and
 * links. HostRows lowercases the class name, picks one branch and builds its rows from small
 * helpers, which all reach the machine through the IHostFiles they are handed. Text normally
 * passes through HostText, which turns a missing file into an empty string, so a row keeps its
 * keys even when its values are unknown. SystemDiskName shares the block device helpers with the
 * disk rows. Nothing is cached: each call reads the files again.
 */
#include "HostInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// ---- the machine's files -------------------------------------------------------------------------

std::optional<QByteArray> TRealHostFiles::Read(const QString& path) const {
  QFile f(path);
  // A file that opens but yields nothing gives an empty array, not nullopt; callers that test for
  // presence rely on the difference.
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  // Files of /proc and /sys report no size: read what they give, up to a sane limit.
  QByteArray bytes = f.read(1024 * 1024);
  return bytes;
}

QStringList TRealHostFiles::List(const QString& folder) const {
  // QDir::System keeps device files and broken links in the list, which QDir would otherwise leave
  // out.
  return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
}

QString TRealHostFiles::LinkName(const QString& path) const {
  const QString target = QFileInfo(path).symLinkTarget();
  // Only the last part of the target is kept: a driver link ending in "/drivers/e1000e" gives
  // "e1000e".
  return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

const IHostFiles& RealHostFiles() {
  // The object has no state, so one instance, made on the first call, can serve every caller.
  static const TRealHostFiles files;
  return files;
}

// An empty result means either a missing or a blank file. Code that must tell the two apart, such
// as IsWholeDisk, calls Read itself.
QString HostText(const IHostFiles& files, const QString& path) {
  const std::optional<QByteArray> bytes = files.Read(path);
  return bytes ? QString::fromUtf8(*bytes).trimmed() : QString();
}

namespace {

const QString kDmi = QStringLiteral("/sys/class/dmi/id/");
const QString kBlock = QStringLiteral("/sys/class/block/");

// "KEY=value" lines, values with or without quotes.
QString OsReleaseValue(const IHostFiles& files, const QString& key) {
  const QString text = HostText(files, QStringLiteral("/etc/os-release"));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    // The "=" is part of the comparison, so asking for VERSION does not stop at a VERSION_ID line.
    if (!line.startsWith(key + QLatin1Char('='))) continue;
    QString v = line.mid(key.size() + 1).trimmed();
    // The closing quote must match the opening one, and the size test keeps a lone quote character
    // from counting as both. PRETTY_NAME="Some Linux 1" gives Some Linux 1.
    if (v.size() >= 2 && (v.startsWith(QLatin1Char('"')) || v.startsWith(QLatin1Char('\''))) && v.endsWith(v.front()))
      v = v.mid(1, v.size() - 2);
    return v;
  }
  return {};
}

// The "key : value" pairs of the first processor of /proc/cpuinfo.
QMap<QString, QString> FirstProcessor(const IHostFiles& files) {
  QMap<QString, QString> out;
  const QString text = HostText(files, QStringLiteral("/proc/cpuinfo"));
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    // A blank line ends a processor's block. Blank lines before the first pair are skipped; the
    // first one after it stops the reading, so further processors are ignored.
    if (line.trimmed().isEmpty()) {
      if (!out.isEmpty()) break;
      continue;
    }
    // The split is at the first colon, so a value may hold colons of its own.
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0) continue;
    const QString key = line.left(colon).trimmed();
    if (!out.contains(key)) out.insert(key, line.mid(colon + 1).trimmed());
  }
  return out;
}

QString Joined(const QString& a, const QString& b) { return (a + QLatin1Char(' ') + b).trimmed(); }

// Tells a disk from its partitions: the kernel puts a "partition" file in the folder of sda1 but
// not in that of sda. Names of loop, memory, optical, floppy, mapper and RAID devices are turned
// away first, since they have no such file either.
bool IsWholeDisk(const IHostFiles& files, const QString& name) {
  static const QRegularExpression virtualDevice(QStringLiteral("^(loop|ram|zram|sr|fd|dm-|md)"));
  if (virtualDevice.match(name).hasMatch()) return false;
  return !files.Read(kBlock + name + QStringLiteral("/partition"));
}

// Either part may be missing; Joined trims the result, so a disk without a vendor file gives its
// model with no leading space.
QString DiskModel(const IHostFiles& files, const QString& name) {
  const QString device = kBlock + name + QStringLiteral("/device/");
  return Joined(HostText(files, device + QStringLiteral("vendor")), HostText(files, device + QStringLiteral("model")));
}

QString PciId(const IHostFiles& files, const QString& device) {
  const auto hex = [&](const char* file) {
    QString v = HostText(files, device + QLatin1String(file)).toUpper();
    // The text is already in upper case here, so the prefix to drop is "0X": "0x8086" becomes
    // "8086", and the result starts "PCI\VEN_8086&DEV_".
    if (v.startsWith(QLatin1String("0X"))) v = v.mid(2);
    return v;
  };
  const QString vendor = hex("vendor"), id = hex("device");
  if (vendor.isEmpty() || id.isEmpty()) return {};
  return QStringLiteral("PCI\\VEN_%1&DEV_%2").arg(vendor, id);
}

}  // namespace

QString SystemDiskName(const IHostFiles& files) {
  QString source;
  // The loop runs to the end, so the last mount on "/" wins; a later mount covers an earlier one
  // at the same place.
  for (const QString& line : HostText(files, QStringLiteral("/proc/self/mounts")).split(QLatin1Char('\n'))) {
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() >= 2 && parts[1] == QLatin1String("/") && parts[0].startsWith(QLatin1String("/dev/")))
      source = parts[0].mid(5);
  }
  if (source.isEmpty()) return {};
  source = QFileInfo(source).fileName();
  if (IsWholeDisk(files, source)) return source;
  // A partition's folder lies inside its disk's folder. For a root on /dev/nvme0n1p2, source is
  // "nvme0n1p2", and the disk whose folder lists that name is nvme0n1.
  for (const QString& disk : files.List(kBlock))
    if (IsWholeDisk(files, disk) && files.List(kBlock + disk).contains(source)) return disk;
  return {};
}

std::vector<THostRow> HostRows(const IHostFiles& files, const QString& className) {
  const QString c = className.toLower();
  std::vector<THostRow> rows;
  if (c == QLatin1String("win32_operatingsystem")) {
    rows.push_back({{QStringLiteral("Caption"), OsReleaseValue(files, QStringLiteral("PRETTY_NAME"))},
                    {QStringLiteral("Version"), HostText(files, QStringLiteral("/proc/sys/kernel/osrelease"))},
                    {QStringLiteral("CSDVersion"), OsReleaseValue(files, QStringLiteral("VERSION"))}});
  } else if (c == QLatin1String("win32_computersystem")) {
    rows.push_back({{QStringLiteral("Manufacturer"), HostText(files, kDmi + QStringLiteral("sys_vendor"))},
                    {QStringLiteral("Model"), HostText(files, kDmi + QStringLiteral("product_name"))}});
  } else if (c == QLatin1String("win32_bios")) {
    rows.push_back({{QStringLiteral("Manufacturer"), HostText(files, kDmi + QStringLiteral("bios_vendor"))},
                    {QStringLiteral("Name"), HostText(files, kDmi + QStringLiteral("bios_version"))},
                    {QStringLiteral("ReleaseDate"), HostText(files, kDmi + QStringLiteral("bios_date"))}});
  } else if (c == QLatin1String("win32_baseboard")) {
    rows.push_back({{QStringLiteral("Manufacturer"), HostText(files, kDmi + QStringLiteral("board_vendor"))},
                    {QStringLiteral("Product"), HostText(files, kDmi + QStringLiteral("board_name"))}});
  } else if (c == QLatin1String("win32_processor")) {
    const QMap<QString, QString> cpu = FirstProcessor(files);
    QString caption;
    // Not every processor type reports a family; without one the caption stays empty instead of
    // showing a pattern with gaps.
    if (cpu.contains(QStringLiteral("cpu family")))
      caption = QStringLiteral("%1 Family %2 Model %3 Stepping %4")
                    .arg(cpu.value(QStringLiteral("vendor_id")), cpu.value(QStringLiteral("cpu family")),
                         cpu.value(QStringLiteral("model")), cpu.value(QStringLiteral("stepping")));
    rows.push_back(
        {{QStringLiteral("Name"), cpu.value(QStringLiteral("model name"))}, {QStringLiteral("Caption"), caption}});
  } else if (c == QLatin1String("win32_diskdrive")) {
    // Read is used here as a test for presence: a block device without a model file gets no row.
    for (const QString& disk : files.List(kBlock))
      if (IsWholeDisk(files, disk) && files.Read(kBlock + disk + QStringLiteral("/device/model")))
        rows.push_back({{QStringLiteral("Model"), DiskModel(files, disk)},
                        {QStringLiteral("DeviceID"), QStringLiteral("/dev/") + disk}});
  } else if (c == QLatin1String("win32_cdromdrive")) {
    for (const QString& dev : files.List(kBlock))
      if (dev.startsWith(QLatin1String("sr"))) rows.push_back({{QStringLiteral("Name"), DiskModel(files, dev)}});
  } else if (c == QLatin1String("win32_videocontroller")) {
    // The anchored pattern takes "card0" but not its connectors, such as "card0-HDMI-A-1", which
    // are listed in the same folder.
    static const QRegularExpression card(QStringLiteral("^card\\d+$"));
    for (const QString& name : files.List(QStringLiteral("/sys/class/drm/"))) {
      if (!card.match(name).hasMatch()) continue;
      const QString device = QStringLiteral("/sys/class/drm/") + name + QStringLiteral("/device/");
      const QString driver = files.LinkName(device + QStringLiteral("driver"));
      rows.push_back({{QStringLiteral("Caption"), driver},
                      {QStringLiteral("Name"), driver},
                      {QStringLiteral("Description"), driver},
                      {QStringLiteral("VideoProcessor"), driver},
                      {QStringLiteral("PNPDeviceID"), PciId(files, device)}});
    }
  } else if (c == QLatin1String("win32_scsicontroller")) {
    for (const QString& host : files.List(QStringLiteral("/sys/class/scsi_host/")))
      rows.push_back({{QStringLiteral("Name"),
                       HostText(files, QStringLiteral("/sys/class/scsi_host/") + host + QStringLiteral("/proc_name"))},
                      {QStringLiteral("Manufacturer"), QString()}});
  } else if (c == QLatin1String("win32_pointingdevice")) {
    // Blocks of /proc/bus/input/devices whose handlers include a mouse.
    const QString text = HostText(files, QStringLiteral("/proc/bus/input/devices"));
    for (const QString& block : text.split(QStringLiteral("\n\n"))) {
      static const QRegularExpression name(QStringLiteral("N: Name=\"([^\"]*)\""));
      // The dot does not match a line break, so the mouse handler must stand on the Handlers line
      // itself.
      static const QRegularExpression mouse(QStringLiteral("H: Handlers=.*\\bmouse\\d+"));
      const QRegularExpressionMatch m = name.match(block);
      if (m.hasMatch() && mouse.match(block).hasMatch())
        rows.push_back({{QStringLiteral("HardwareType"), m.captured(1)}});
    }
  } else if (c == QLatin1String("win32_networkadapter")) {
    for (const QString& nic : files.List(QStringLiteral("/sys/class/net/"))) {
      if (nic == QLatin1String("lo")) continue;
      const QString base = QStringLiteral("/sys/class/net/") + nic;
      const QString driver = files.LinkName(base + QStringLiteral("/device/driver"));
      // The kernel gives "1" with a link and "0" without; the text is passed on as it is, and is
      // empty when the file cannot be read.
      const QString carrier = HostText(files, base + QStringLiteral("/carrier"));
      rows.push_back({{QStringLiteral("Name"), nic},
                      {QStringLiteral("ProductName"), driver},
                      {QStringLiteral("ServiceName"), driver},
                      {QStringLiteral("NetConnectionStatus"), carrier}});
    }
  } else if (c == QLatin1String("win32_process")) {
    static const QRegularExpression pid(QStringLiteral("^\\d+$"));
    for (const QString& p : files.List(QStringLiteral("/proc/")))
      if (pid.match(p).hasMatch()) {
        const QString comm = HostText(files, QStringLiteral("/proc/") + p + QStringLiteral("/comm"));
        // A process can end between the listing and this read; its name is then empty and it gets
        // no row.
        if (!comm.isEmpty()) rows.push_back({{QStringLiteral("Name"), comm}});
      }
  } else if (c == QLatin1String("win32_systemdriver")) {
    for (const QString& line : HostText(files, QStringLiteral("/proc/modules")).split(QLatin1Char('\n'))) {
      const QString name = line.section(QLatin1Char(' '), 0, 0);
      // Splitting an empty text still gives one empty line, which must not become a driver row.
      if (!name.isEmpty())
        rows.push_back({{QStringLiteral("Name"), name},
                        {QStringLiteral("Description"), name},
                        {QStringLiteral("ServiceType"), QStringLiteral("Kernel Driver")}});
    }
  }
  // An unknown class name matches no branch and arrives here with no rows.
  return rows;
}
