#include "FamilyProfiles.h"

#include "DateText.h"
#include "FieldStore.h"
#include "MessageService.h"

int GetBackDisabledScreen() {
  if (FieldEmpty(1281)) return -1;
  bool ok = false;
  const int screen = GetFieldStr(1281).trimmed().toInt(&ok);
  return ok ? screen : -1;
}

bool CheckGridDateOrder(int rowCount, const TGridCellText& cell, int fromCol, int toCol, bool showMessage) {
  bool result = true;
  for (int row = 1; row < rowCount && result; ++row) {
    const QString from = cell(row, fromCol), to = cell(row, toCol);
    if (from.isEmpty() || to.isEmpty()) continue;
    const QDate f = ParseShortDate(from.trimmed()), t = ParseShortDate(to.trimmed());
    if (f.isValid() && t.isValid() && t < f) result = false;
  }
  if (!result && showMessage)
    ShowFTBError(QStringLiteral(
        "You have at least one instance where dates on a table in this screen are in an incorrect order (i.e. from "
        "or start date is later than to or end date) please edit the table to correct this error before moving on."));
  return result;
}

void ShowFTBError(const QString& text) {
  TMessageRequest r;
  r.text = text;
  r.type = mtError;
  ShowMessageRequest(r);
}

void ShowFTBInformation(const QString& text) {
  TMessageRequest r;
  r.text = text;
  r.type = mtInformation;
  ShowMessageRequest(r);
}
