#include "LodgmentReceipt.h"

#include "Clock.h"
#include "FieldStore.h"
#include "ProgramIdentity.h"
#include "SaveOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& LogFolder() {
  static QString folder;
  return folder;
}

constexpr int kReference = 1479, kToken = 1480, kDate = 1478, kTime = 1490, kLock = 1453;

}  // namespace

void SetReceiptLogFolder(const QString& folder) { LogFolder() = folder; }

QString ReceiptLogFileName() {
  const QString folder =
      LogFolder().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : LogFolder();
  return QDir(folder).filePath(QStringLiteral("lodgment-receipts.txt"));
}

void AppendReceiptLog(const TLodgmentReceipt& r) {
  const QString name = ReceiptLogFileName();
  QDir().mkpath(QFileInfo(name).absolutePath());
  QFile log(name);
  if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
  log.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString line = QStringLiteral("%1\tReference %2\t%3\t%4\t%5 %6\t%7\n")
                           .arg(Now().toString(Qt::ISODate), r.id, r.date, r.time, GetFieldStr(576).trimmed(),
                                GetFieldStr(7).trimmed(), CurrentFileName);
  log.write(line.toUtf8());
}

bool KeepLodgmentReceipt(const TLodgmentReceipt& r) {
  SetFieldStr(kReference, r.id, false);
  SetFieldStr(kToken, r.token, false);
  SetFieldStr(kDate, r.date, false);
  SetFieldStr(kTime, r.time, false);
  ClearField(kLock);
  AppendReceiptLog(r);
  if (!SaveReturnFile(CurrentFileName, false, true)) return false;
  DataModified = false;  // the file holds everything; a lodged return is not saved again
  return true;
}
