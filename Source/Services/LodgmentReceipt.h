#pragma once
// The receipt of a lodgment, which is never lost: it is kept only for a success reply that
// carries both the lodgment id and its date, written into the return (fields 1479 reference,
// 1480 token, 1478 date, 1490 time; the lock marker 1453 is set by the save) with the word about
// lost super that the printed receipt carries (field 2675), appended to the receipt log in the
// user's data folder, and saved with the return in one atomic save. Everything the lodgment
// writes into the return is in that save, so a lodged return is not left with changes of its
// own that the lock would refuse to save or print.

#include <QString>

struct TLodgmentReceipt {
  QString id, date, time, token;
  bool IsComplete() const { return !id.isEmpty() && id != QStringLiteral("0") && !date.isEmpty() && !time.isEmpty(); }
};

// Writes the receipt and the lost-super text into the return and the receipt into the receipt
// log, then saves the return under its current name; true when the file on disk holds them. A
// failed save has been shown ("Error saving data: ...") and leaves them in the return in memory.
bool KeepLodgmentReceipt(const TLodgmentReceipt& receipt);

// The word about lost super that the lodgment confirmation shows and its receipt prints, chosen
// from the return's answers: 1 the name changed (field 10), 2 the postal address changed (field
// 18), 3 a downloaded payment summary that does not cover the whole income year, 4 otherwise.
int LostSuperCase();
// Stores the text of that case in field 2675. The text follows from the return's own answers:
// storing it again leaves the modified flag as it was.
void StoreLostSuperText();

// The receipt log: one line a lodgment, readable by the user only (0600) in a folder made 0700,
// rewritten by replacing it (never through a link at its name). Appending never fails loudly: a
// log that cannot be written is skipped.
QString ReceiptLogFileName();
void AppendReceiptLog(const TLodgmentReceipt& receipt);
// Removes the temporary files that lodgment saves killed while they wrote the log left beside it
// (RemoveLeftoverTemporaries): the program's start does, once the program runs as the user's only
// one.
void RemoveLeftoverReceiptLogTemporaries();
// Places the log in another folder (tests); empty restores the user's data folder.
void SetReceiptLogFolder(const QString& folder);
