#pragma once
// Money arithmetic of the tax calculation. Amounts are doubles in dollars in the field store;
// sums and roundings are done in units of 1/10000 dollar (TMoneyUnits, Money.h) by the fixed
// rules below. "Round" is to the nearest integer with ties to even.

#include "Money.h"

#include <QString>

#include <cmath>
#include <cstdint>

class TQivoMath {
 public:
  TQivoMath() = delete;
  // The greatest integer not above X.
  static int64_t Floor(double X);
  // Trunc(X), plus 1 when the fraction of X is 0.5 or more. A negative X has a negative
  // fraction, so it is only truncated: -2.5 and -2.7 both give -2.
  static int64_t RoundHalfUp(double X);
};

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
// Clamp (negative as 0).
inline double ClampNegative(double value) { return value < 0.0 ? 0.0 : value; }
inline TMoneyUnits ClampNegativeUnits(TMoneyUnits units) { return units < 0 ? TMoneyUnits() : units; }
