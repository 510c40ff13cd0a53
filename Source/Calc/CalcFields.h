#pragma once
// Field reads of the calculation in units of 1/10000 dollar and stored worksheet amounts. Tables
// held in list fields are read through TTableView (TableView.h, TableLayouts.h), where a cell text
// that is not a number counts 0.

#include "FieldStore.h"
#include "QivoGrid.h"
#include "QivoMath.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "Worksheets.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

// The grid definition set the calculations read.
inline const QString GRID_DEF = QStringLiteral("GridDef2010");

// A field's amount: the entered-zero and computed-zero markers read as nil. Every amount the
// calculation adds, subtracts or compares with a limit is read through it.
inline TMoneyUnits FieldUnits(int field) { return ToUnits(GetFieldVal(field, true)); }
inline double FieldAmount(int field) { return GetFieldVal(field, true); }
// The amount as stored, markers included: only for telling an entered zero from a blank field
// (a sign test, a copy that keeps the marker), never for arithmetic.
inline TMoneyUnits RawFieldUnits(int field) { return ToUnits(GetFieldVal(field, false)); }
// Sums of fields in units; like every sum of TMoneyUnits they saturate at the money range.
inline TMoneyUnits SumFieldUnits(std::initializer_list<int> fields) {
  TMoneyUnits s;
  for (int f : fields) s += FieldUnits(f);
  return s;
}
// Whether a field holds an amount that reads as nil: an entered or computed zero marker.
inline bool HoldsZeroMarker(int field) { return FieldNotEmpty(field) && FieldUnits(field) == 0; }
// A result to be stored, worked from fields read through FieldUnits: a nil result is the
// entered-zero marker when one of the fields held a marker, so that an entered zero still shows
// as entered.
inline TMoneyUnits KeepZeroMarker(TMoneyUnits result, std::initializer_list<int> fields) {
  if (result != 0) return result;
  for (int f : fields)
    if (HoldsZeroMarker(f)) return ENTERED_ZERO_UNITS;
  return result;
}
// A total to be stored: the sum of the fields, as KeepZeroMarker gives it.
inline TMoneyUnits TotalUnits(std::initializer_list<int> fields) {
  return KeepZeroMarker(SumFieldUnits(fields), fields);
}
// Writes an amount given in units.
inline void PutUnits(int field, TMoneyUnits u, bool updateScreen = false) {
  SetFieldVal(field, FromUnits(u), updateScreen);
}

// A stored worksheet's amount (worksheet index + 1), without selecting it; 0 when not stored.
// With zeroTiny the entered-zero markers read as 0.
TMoneyUnits WorksheetUnits(int kind, int index, int field, bool zeroTiny);
// A window field summed over every stored worksheet of a kind, entered zeros read as 0.
TMoneyUnits SumWorksheetUnits(int kind, int field);

// Loads worksheet `number` of a kind into a blank window through the typed setters, for
// reading only: the return's modified flag stays as it was.
void LoadWorksheetForTotals(int kind, int number);
// The same for the given fields alone: the others read as zero.
void LoadWorksheetForTotals(int kind, int number, const TWindowFieldSet& fields);
