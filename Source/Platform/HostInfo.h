#pragma once
// Facts about the computer, read from the files Linux keeps them in (/etc/os-release, /proc and
// /sys). They stand in for the management classes the revenue office's servers know by their
// names ("Win32_BIOS", "Win32_DiskDrive", ...): HostRows gives the rows of such a class, each a
// map of property name to text.
//
// What identifies the computer or its owner is never read: serial numbers, machine and product
// identifiers, hardware addresses. Values only the administrator may read (some firmware
// files) are missing, as are files that do not exist on the machine; the callers turn a missing
// value into "Unknown".
//
// The files are read through IHostFiles, so that the tests drive every source from a table of
// paths and contents.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class IHostFiles {
 public:
  virtual ~IHostFiles() = default;
  // The file's bytes; nullopt when it is missing or cannot be read.
  virtual std::optional<QByteArray> Read(const QString& path) const = 0;
  // The names in a folder (no "." and ".."), sorted; empty when it is missing.
  virtual QStringList List(const QString& folder) const = 0;
  // The name a symbolic link points to, its last part only; '' when it is none.
  virtual QString LinkName(const QString& path) const = 0;
};

// The machine's own files.
class TRealHostFiles : public IHostFiles {
 public:
  std::optional<QByteArray> Read(const QString& path) const override;
  QStringList List(const QString& folder) const override;
  QString LinkName(const QString& path) const override;
};
const IHostFiles& RealHostFiles();

using THostRow = QMap<QString, QString>;

// The rows of a management class ("Win32_" + name; the name is compared without regard to
// case); none for a class the host has no source for.
std::vector<THostRow> HostRows(const IHostFiles& files, const QString& className);

// The device name of the disk that holds the root file system ("sda", "nvme0n1"); '' when not
// found.
QString SystemDiskName(const IHostFiles& files);
// The text of one file, trimmed; '' when it is missing.
QString HostText(const IHostFiles& files, const QString& path);
