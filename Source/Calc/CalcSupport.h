#pragma once
// Shared helpers of the totals calculations: money in units of 1/10000 dollar, field reads in
// those units, and tables held in list fields (cells row by row).

#include "FieldStore.h"

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace calc {

// Units of 1/10000 dollar.
using Units = int64_t;
constexpr Units UNITS_PER_DOLLAR = 10000;
constexpr Units ENTERED_ZERO_UNITS = 11;   // 0.0011
constexpr Units COMPUTED_ZERO_UNITS = 49;  // 0.0049

// Dollars to units: nearest unit, halves to even. Values that are not finite or too large for
// the unit range count as no amount.
inline Units ToUnits(double dollars) {
  const double scaled = dollars * 10000.0;
  if (!std::isfinite(scaled) || std::fabs(scaled) > 9.0e18) return 0;
  return static_cast<Units>(std::nearbyint(scaled));
}
inline double FromUnits(Units units) { return static_cast<double>(units) / 10000.0; }

// Truncated toward zero to whole dollars.
inline Units TruncDollars(Units u) { return (u / UNITS_PER_DOLLAR) * UNITS_PER_DOLLAR; }
// Round up to whole dollars: round((U + 4900) / 10000) with halves to even, only when U is not 0.
inline Units RoundUpDollars(Units u) {
  if (u == 0) return 0;
  return ToUnits(std::nearbyint(static_cast<double>(u + 4900) / 10000.0));
}

// A field's amount with entered zeros read as 0, and as stored ("raw").
inline Units Val(int field) { return ToUnits(GetFieldVal(field, true)); }
inline Units Raw(int field) { return ToUnits(GetFieldVal(field, false)); }
inline Units SumVal(std::initializer_list<int> fields) {
  Units s = 0;
  for (int f : fields) s += Val(f);
  return s;
}
inline Units SumRaw(std::initializer_list<int> fields) {
  Units s = 0;
  for (int f : fields) s += Raw(f);
  return s;
}
// Writes an amount given in units.
inline void PutUnits(int field, Units u, bool updateScreen = false) { SetFieldVal(field, FromUnits(u), updateScreen); }

// An amount read from a table cell or a text: 0 for anything that is not a number.
Units TextUnits(const QString& text);

// A stored worksheet's amount (worksheet index + 1), without selecting it; 0 when not stored.
// With zeroTiny the entered-zero markers read as 0.
Units WorksheetUnits(int kind, int index, int field, bool zeroTiny);
// A window field summed over every stored worksheet of a kind, entered zeros read as 0.
Units SumWorksheetUnits(int kind, int field);

// Loads worksheet `number` of a kind into a blank window through the typed setters, for
// reading only: the return's modified flag stays as it was.
void LoadWorksheetForTotals(int kind, int number);

// A number as the default float-to-text conversion writes it (up to 15 significant digits).
inline QString FloatText(double v) { return QString::number(v, 'g', 15); }

// A table held in a list field: `width` cells a row, row by row. A missing list has no rows.
class TTableView {
 public:
  TTableView(int field, int width);
  bool Exists() const { return lines_ != nullptr; }
  int Rows() const;
  QString Cell(int row, int col) const;
  Units CellUnits(int row, int col) const { return TextUnits(Cell(row, col)); }
  Units ColumnSum(int col) const;

 private:
  const QStringList* lines_;
  int width_;
};

}  // namespace calc
