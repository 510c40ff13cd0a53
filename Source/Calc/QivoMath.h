#pragma once
// Money arithmetic of the tax calculation. Amounts are doubles in dollars in the field store;
// sums and roundings are done in units of 1/10000 dollar (signed 64-bit integers) by the
// fixed rules below. "Round" is to the nearest integer with ties to even.

#include <cmath>
#include <cstdint>
#include <initializer_list>

using TMoneyUnits = int64_t;
constexpr TMoneyUnits UNITS_PER_DOLLAR = 10000;

class TQivoMath {
 public:
  TQivoMath() = delete;
  // The greatest integer not above X.
  static int64_t Floor(double X);
  // Trunc(X), plus 1 when the fraction of X is 0.5 or more. A negative X has a negative
  // fraction, so it is only truncated: -2.5 and -2.7 both give -2.
  static int64_t RoundHalfUp(double X);
};

// The entered-zero marker 0.0011 and the computed-zero marker 0.0049, in units.
constexpr TMoneyUnits ENTERED_ZERO_UNITS = 11;
constexpr TMoneyUnits COMPUTED_ZERO_UNITS = 49;

// Round: to the nearest integer, ties to even.
inline double RoundEven(double x) { return std::nearbyint(x); }
int64_t RoundToInt(double x);

// Dollars to units, rounding ties to even. A value that is not finite or lies outside the
// unit range counts as no amount (0).
TMoneyUnits ToUnits(double dollars);
double FromUnits(TMoneyUnits units);
// Sum in units: each term rounded to units, summed exactly.
TMoneyUnits SumUnits(std::initializer_list<double> dollars);

// Round up to whole dollars: U := round((U + 4900) / 10000) * 10000, for U other than 0.
// More than one cent above a dollar goes up, less goes down, exactly one cent goes to the
// even dollar (12.01 -> 12, 13.01 -> 14).
TMoneyUnits RoundUpWholeDollars(TMoneyUnits units);
// Whole dollars toward zero, in units.
inline TMoneyUnits TruncDollars(TMoneyUnits units) { return units / UNITS_PER_DOLLAR * UNITS_PER_DOLLAR; }
// Truncate to cents: Trunc(X * 100) / 100.
double TruncCents(double dollars);
// Raise to cents: add 0.01 when X * 100 has a fraction, then Int(X * 100) / 100.
double RaiseCents(double dollars);
// Round to 8 or 10 decimal places as the fixed-point text of width 20 reads back.
double RoundDecimals(double value, int decimals);
double RoundDecimals8(double value);
double RoundDecimals10(double value);
// Clamp (negative as 0).
inline double ClampNegative(double value) { return value < 0.0 ? 0.0 : value; }
inline TMoneyUnits ClampNegativeUnits(TMoneyUnits units) { return units < 0 ? 0 : units; }
