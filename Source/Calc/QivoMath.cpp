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

double TruncCents(double dollars) { return std::trunc(dollars * 100.0) / 100.0; }

double RaiseCents(double dollars) {
  double x = dollars;
  const double cents = x * 100.0;
  if (cents != std::trunc(cents)) x += 0.01;
  return std::trunc(x * 100.0) / 100.0;
}

double RoundDecimals(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  char buf[400];
  std::snprintf(buf, sizeof buf, "%20.*f", decimals, value);
  return std::strtod(buf, nullptr);
}

double RoundDecimals8(double value) { return RoundDecimals(value, 8); }
