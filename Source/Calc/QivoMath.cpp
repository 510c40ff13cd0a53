#include "QivoMath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

int64_t TQivoMath::Floor(double X) { return WholeToInt(std::floor(X)); }

int64_t TQivoMath::RoundHalfUp(double X) {
  const double whole = std::trunc(X);
  return WholeToInt(whole + (X - whole >= 0.5 ? 1 : 0));
}

TMoneyUnits RoundUpWholeDollars(TMoneyUnits units) {
  if (units == 0) return 0;
  // round((U + 4900) / 10000) with ties to even, in exact integer arithmetic.
  const int64_t shifted = (units + 4900).Units();
  int64_t q = shifted / UNITS_PER_DOLLAR;
  int64_t r = shifted % UNITS_PER_DOLLAR;
  if (r < 0) {  // floor division
    --q;
    r += UNITS_PER_DOLLAR;
  }
  if (r > UNITS_PER_DOLLAR / 2 || (r == UNITS_PER_DOLLAR / 2 && q % 2 != 0)) ++q;
  return q * UNITS_PER_DOLLAR;
}

namespace {
constexpr int64_t kUnitsPerCent = UNITS_PER_DOLLAR / 100;

// A count of cents as units, held to the money range.
TMoneyUnits CentsToUnits(__int128 cents) {
  const __int128 units = cents * kUnitsPerCent;
  return TMoneyUnits(static_cast<int64_t>(units > MONEY_LIMIT_UNITS    ? MONEY_LIMIT_UNITS
                                          : units < -MONEY_LIMIT_UNITS ? -MONEY_LIMIT_UNITS
                                                                       : units));
}
}  // namespace

TMoneyUnits TruncCents(__int128 units, int64_t divisor) {
  if (divisor <= 0) return 0;
  return CentsToUnits(units / (static_cast<__int128>(divisor) * kUnitsPerCent));
}

TMoneyUnits RaiseCents(__int128 units, int64_t divisor) {
  if (divisor <= 0) return 0;
  const __int128 perCent = static_cast<__int128>(divisor) * kUnitsPerCent;
  const __int128 cents = units / perCent, rest = units % perCent;
  // Adding a cent to an amount with a fraction and truncating: a positive amount goes up; a
  // negative one of a cent or more comes a cent nearer to zero; one above -1 cent becomes 0.
  if (rest > 0 || (rest < 0 && cents != 0)) return CentsToUnits(cents + 1);
  return CentsToUnits(cents);
}

TMoneyUnits RoundCents(__int128 units, int64_t divisor) {
  if (divisor <= 0) return 0;
  return CentsToUnits(RoundRatioEven(units, static_cast<__int128>(divisor) * kUnitsPerCent));
}

__int128 RateTimesUnits(double rate, TMoneyUnits units) {
  return static_cast<__int128>(RoundToInt(rate * static_cast<double>(RATE_SCALE))) * units.Units();
}

double RoundDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%20.*f", decimals, value);
  return std::strtod(buf, nullptr);
}

double RoundDecimals8(double value) { return RoundDecimals(value, 8); }
