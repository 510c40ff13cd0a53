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
// Cents, worked exactly in whole units (a cent is 100 units), never on a double: each takes the
// amount Units / Divisor (Divisor above 0; 1 for an amount already in units), so that an amount
// worked as a ratio (a share of days, an eighth) is cut or raised as it is, and an amount that is
// exact in cents keeps every cent. A result beyond the money range saturates.
// Truncate to cents: toward zero.
TMoneyUnits TruncCents(__int128 units, int64_t divisor = 1);
inline TMoneyUnits TruncCents(TMoneyUnits units) { return TruncCents(units.Units()); }
// Raise to cents: an amount with a fraction of a cent gains a cent and is then truncated toward
// zero, so a positive amount goes up to the next cent (12.341 -> 12.35, -1.239 -> -1.22).
TMoneyUnits RaiseCents(__int128 units, int64_t divisor = 1);
inline TMoneyUnits RaiseCents(TMoneyUnits units) { return RaiseCents(units.Units()); }
// Round to cents: to the nearest cent, halves to the even cent.
TMoneyUnits RoundCents(__int128 units, int64_t divisor = 1);
inline TMoneyUnits RoundCents(TMoneyUnits units) { return RoundCents(units.Units()); }
// A rate kept to 8 decimal places (RoundDecimals8) times an amount, exactly: the product in units
// times RATE_SCALE, for the cent rules above with the divisor RATE_SCALE.
constexpr int64_t RATE_SCALE = 100'000'000;
__int128 RateTimesUnits(double rate, TMoneyUnits units);
// Round to 8 or 10 decimal places as the fixed-point text of width 20 reads back.
double RoundDecimals(double value, int decimals);
double RoundDecimals8(double value);
// Clamp (negative as 0).
inline double ClampNegative(double value) { return value < 0.0 ? 0.0 : value; }
inline TMoneyUnits ClampNegativeUnits(TMoneyUnits units) { return units < 0 ? TMoneyUnits() : units; }
