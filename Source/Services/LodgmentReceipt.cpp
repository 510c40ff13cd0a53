#include "LodgmentReceipt.h"

#include "Clock.h"
#include "FieldStore.h"
#include "PrivateFiles.h"
#include "ProgramIdentity.h"
#include "SaveOpen.h"
#include "StoredDownload.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <optional>

namespace {

QString& LogFolder() {
  static QString folder;
  return folder;
}

// A log larger than this is not one this program keeps: it is left alone.
constexpr qint64 kMostReceiptLogBytes = 64 * 1024 * 1024;

constexpr int kReference = 1479, kToken = 1480, kDate = 1478, kTime = 1490, kLock = 1453, kLostSuperText = 2675;

// A downloaded individual non-business payment summary with both period dates that does not
// cover the whole income year.
bool PartYearPaymentSummary() {
  const TStoredDownload stored(2406, TStoredRefusal::NoData);
  const TStoredElement records = ChildElementAt(stored.Data(), QStringLiteral("IndividualNonBusinessPaymentSummary"));
  if (records.IsNull()) return false;
  for (const TStoredElement& record : ArrayItems(records)) {
    const QDate from = ItemDate(record, QStringLiteral("PaymentPeriodStartDate"));
    const QDate to = ItemDate(record, QStringLiteral("PaymentPeriodEndDate"));
    if (from.isValid() && to.isValid() && (from > QDate(2009, 7, 1) || to < QDate(2010, 6, 30))) return true;
  }
  return false;
}

// The stored texts run their sentences together, as the printed receipt has always shown them.
const char* const kLostSuper[] = {
    "Have you told your super fund you’ve changed your name?If not, your super could be lost.Finding your lost "
    "super could save you money as you can combine your super accounts.Use our free and easy Pensfind to find your "
    "lost super.",
    "Have you told your super fund you’ve changed your address?If not, your super could be lost.Finding your lost "
    "super could save you money as you can combine your super accounts.Use our free and easy Pensfind to find your "
    "lost super.",
    "Lost track of your super with your new job?Pensfind will search for your lost super for free.If you have "
    "super balance less than $200 you may be able to take it out tax-free.",
    "It’s free and easy to find your lost super using Pensfind.Finding your lost super and combining your super "
    "accounts could save you money.If you have super balances less than $200 you may be able to take it out "
    "tax-free."};

}  // namespace

int LostSuperCase() {
  if (FieldChecked(10)) return 1;
  if (FieldChecked(18)) return 2;
  return PartYearPaymentSummary() ? 3 : 4;
}

void StoreLostSuperText() {
  const bool modified = DataModified;
  SetFieldStr(kLostSuperText, QString::fromUtf8(kLostSuper[LostSuperCase() - 1]), false);
  DataModified = modified;
}

void SetReceiptLogFolder(const QString& folder) { LogFolder() = folder; }

QString ReceiptLogFileName() {
  const QString folder =
      LogFolder().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : LogFolder();
  return QDir(folder).filePath(QStringLiteral("lodgment-receipts.txt"));
}

void AppendReceiptLog(const TLodgmentReceipt& r) {
  const QString name = ReceiptLogFileName();
  // The log is rewritten whole with the new line at its end, by replacing it: a link planted at
  // its name is replaced, never written through. A log that cannot be read whole is left as it is.
  QByteArray log;
  struct stat st {};
  if (::lstat(QFile::encodeName(name).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
    const std::optional<QByteArray> old = ReadOwnFile(name, kMostReceiptLogBytes);
    if (!old) return;
    log = *old;
  }
  const QString line = QStringLiteral("%1\tReference %2\t%3\t%4\t%5 %6\t%7\n")
                           .arg(Now().toString(Qt::ISODate), r.id, r.date, r.time, GetFieldStr(576).trimmed(),
                                GetFieldStr(7).trimmed(), CurrentFileName);
  log += line.toUtf8();
  if (MakePrivateFolder(QFileInfo(name).absolutePath())) WritePrivateFile(name, log);
}

void RemoveLeftoverReceiptLogTemporaries() { RemoveLeftoverTemporaries(ReceiptLogFileName()); }

bool KeepLodgmentReceipt(const TLodgmentReceipt& r) {
  SetFieldStr(kReference, r.id, false);
  SetFieldStr(kToken, r.token, false);
  SetFieldStr(kDate, r.date, false);
  SetFieldStr(kTime, r.time, false);
  ClearField(kLock);
  StoreLostSuperText();
  AppendReceiptLog(r);
  if (!SaveReturnFile(CurrentFileName, false, true)) return false;
  DataModified = false;  // the file holds everything; a lodged return is not saved again
  return true;
}
