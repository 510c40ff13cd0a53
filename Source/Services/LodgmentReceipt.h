#pragma once
// The receipt of a lodgment, which is never lost: it is kept only for a success reply that
// carries both the lodgment id and its date, written into the return (fields 1479 reference,
// 1480 token, 1478 date, 1490 time; the lock marker 1453 is set by the save), appended to the
// receipt log in the user's data folder, and saved with the return in one atomic save.

#include <QString>

struct TLodgmentReceipt {
  QString id, date, time, token;
  bool IsComplete() const { return !id.isEmpty() && id != QStringLiteral("0") && !date.isEmpty() && !time.isEmpty(); }
};

// Writes the receipt into the return and the receipt log, then saves the return under its
// current name; true when the file on disk holds the receipt. A failed save has been shown
// ("Error saving data: ...") and leaves the receipt in the return in memory.
bool KeepLodgmentReceipt(const TLodgmentReceipt& receipt);

// The receipt log: one line a lodgment, readable by the user only (0600). Appending never
// fails loudly: a log that cannot be written is skipped.
QString ReceiptLogFileName();
void AppendReceiptLog(const TLodgmentReceipt& receipt);
// Places the log in another folder (tests); empty restores the user's data folder.
void SetReceiptLogFolder(const QString& folder);
