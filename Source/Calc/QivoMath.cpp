#include "QivoMath.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

int64_t TQivoMath::Floor(double X) { return static_cast<int64_t>(std::floor(X)); }

int64_t TQivoMath::RoundHalfUp(double X) {
  const double whole = std::trunc(X);
  return static_cast<int64_t>(whole) + (X - whole >= 0.5 ? 1 : 0);
}

int64_t RoundToInt(double x) {
  if (!std::isfinite(x) || std::fabs(x) > 9.0e18) return 0;
  return static_cast<int64_t>(std::nearbyint(x));
}

TMoneyUnits ToUnits(double dollars) { return RoundToInt(dollars * static_cast<double>(UNITS_PER_DOLLAR)); }

double FromUnits(TMoneyUnits units) { return static_cast<double>(units) / static_cast<double>(UNITS_PER_DOLLAR); }

TMoneyUnits SumUnits(std::initializer_list<double> dollars) {
  TMoneyUnits sum = 0;
  for (double d : dollars) sum += ToUnits(d);
  return sum;
}

TMoneyUnits RoundUpWholeDollars(TMoneyUnits units) {
  if (units == 0) return 0;
  // round((U + 4900) / 10000) with ties to even, in exact integer arithmetic.
  const TMoneyUnits shifted = units + 4900;
  TMoneyUnits q = shifted / UNITS_PER_DOLLAR;
  TMoneyUnits r = shifted % UNITS_PER_DOLLAR;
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
double RoundDecimals10(double value) { return RoundDecimals(value, 10); }
