#include "CalcFields.h"

#include "FieldTests.h"
#include "Worksheets.h"

TMoneyUnits WorksheetUnits(int kind, int index, int field, bool zeroTiny) {
  // Read from the stored cell: only an amount reads as a number.
  const TFieldCell* cell = GetWorksheetValueCell(kind, index, field);
  if (!cell || (cell->type != dtCurrency && cell->type != dtCurrencyCnt)) return {};
  const double d = cell->value;
  if (zeroTiny && d > 0.0 && d < 0.005) return {};
  return ToUnits(d);
}

TMoneyUnits SumWorksheetUnits(int kind, int field) {
  TMoneyUnits s;
  const int count = GetWorksheetCount(kind);
  for (int i = 0; i < count; ++i) s += WorksheetUnits(kind, i, field, true);
  return s;
}

void LoadWorksheetForTotals(int kind, int number) {
  const bool modified = DataModified;
  // Zeroed cells have no type: the window is as if every field's type were reset.
  ZeroWorksheetWindow();
  LoadWorksheetFields(WorksheetRecords(kind), number);
  DataModified = modified;
}

void LoadWorksheetForTotals(int kind, int number, const TWindowFieldSet& fields) {
  const bool modified = DataModified;
  ZeroWorksheetWindow();
  LoadWorksheetFields(WorksheetRecords(kind), number, fields);
  DataModified = modified;
}
