#pragma once
// Unit conversions used by the tax calculation: amounts are carried as signed 64-bit integers
// of 1/10000 dollar; every conversion and every plain "round" rounds halves to even.

#include "FieldStore.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace CalcUnits {

constexpr int64_t kPerDollar = 10000;

// Nearest integer, halves to even.
inline double RoundEven(double x) { return std::nearbyint(x); }
inline int64_t RoundToInt(double x) { return static_cast<int64_t>(std::nearbyint(x)); }

// Dollars to units and back.
inline int64_t ToUnits(double dollars) { return RoundToInt(dollars * 10000.0); }
inline double ToDollars(int64_t units) { return static_cast<double>(units) / 10000.0; }

// Round up to whole dollars: adds 49 cents, then rounds to the nearest dollar (halves to even).
// Zero stays zero.
inline int64_t RoundUpWholeDollars(int64_t units) {
  if (units == 0) return 0;
  return RoundToInt(static_cast<double>(units + 4900) / 10000.0) * 10000;
}
// The same on a dollar amount.
inline double RoundUpWholeDollars(double dollars) { return ToDollars(RoundUpWholeDollars(ToUnits(dollars))); }

// Truncate to whole cents.
inline double TruncToCents(double x) { return std::trunc(x * 100.0) / 100.0; }

// Raise to the next whole cent when there is a fraction of a cent.
inline double RaiseToCents(double x) {
  double c = x * 100.0;
  if (c != std::trunc(c)) x += 0.01;
  return std::trunc(x * 100.0) / 100.0;
}

// Round to a number of decimals the way the fixed-point text conversion does.
double RoundDecimals(double x, int decimals);

// Negative as zero.
inline double Clamp0(double x) { return x < 0 ? 0.0 : x; }
inline int64_t Clamp0(int64_t x) { return x < 0 ? 0 : x; }

}  // namespace CalcUnits

namespace CalcUnits {
// A field's amount in units, entered zeros read as 0 (or as stored, when raw).
inline int64_t FieldUnits(int field) { return ToUnits(GetFieldVal(field, true)); }
inline int64_t RawFieldUnits(int field) { return ToUnits(GetFieldVal(field, false)); }
// Sum in units of the fields' amounts (entered zeros read as 0).
int64_t SumFieldUnits(std::initializer_list<int> fields);
// Whole dollars toward zero, in units.
inline int64_t TruncDollars(int64_t units) { return units / kPerDollar * kPerDollar; }
}  // namespace CalcUnits
