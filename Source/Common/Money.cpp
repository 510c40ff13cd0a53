#include "Money.h"

#include "ConvertError.h"
#include "Identifiers.h"

#include <QLocale>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>

namespace {
// The usual amount text, trimmed: digits with at most four decimals and an optional minus sign,
// read straight into units. Up to 15 digits of units the result is the one
// the locale's reading gives; any other text is left to the locale (false).
bool PlainDecimalUnits(QStringView t, int64_t& units) {
  qsizetype i = 0;
  const bool negative = i < t.size() && t[i] == u'-';
  if (negative) ++i;
  int64_t value = 0;
  int digits = 0, decimals = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    if (c >= u'0' && c <= u'9') {
      if (++digits > 15 || (point && ++decimals > 4)) return false;
      value = value * 10 + (c - u'0');
    } else if (c == u'.' && !point && digits > 0) {
      point = true;
    } else {
      return false;
    }
  }
  // Units of at most 15 digits: exact in a double, far from the limit of the conversion.
  if (digits == 0 || (point && decimals == 0) || digits + (4 - decimals) > 15) return false;
  for (int d = decimals; d < 4; ++d) value *= 10;
  units = negative ? -value : value;
  return true;
}

// The fixed-format reading of a decimal number: C locale, no group separators, blanks around
// it allowed; not finite or beyond the money range is no amount. The usual plain amounts are
// read without the locale, to the same result.
std::optional<TMoneyUnits> ReadUnits(const QString& text) {
  QStringView t(text);
  // Trimming changes only a text that begins or ends with something other than a visible
  // ASCII character.
  const auto visibleAscii = [](QChar c) { return c.unicode() > u' ' && c.unicode() < 0x7F; };
  if (!t.isEmpty() && !(visibleAscii(t.front()) && visibleAscii(t.back()))) t = t.trimmed();
  if (t.isEmpty()) return std::nullopt;  // a blank text is no number to the locale either
  if (int64_t plain = 0; PlainDecimalUnits(t, plain)) return TMoneyUnits(plain);
  static const QLocale c = [] {
    QLocale l = QLocale::c();
    l.setNumberOptions(QLocale::RejectGroupSeparator);
    return l;
  }();
  bool ok = false;
  const double v = c.toDouble(text.trimmed(), &ok);
  if (!ok || !IsMoneyValue(v)) return std::nullopt;
  return ToUnits(v);
}
}  // namespace

std::ostream& operator<<(std::ostream& out, TMoneyUnits units) { return out << units.Units() << " units"; }

bool IsMoneyValue(double dollars) { return std::isfinite(dollars) && std::fabs(dollars) <= MONEY_LIMIT_DOLLARS; }

double RoundEven(double x) { return std::nearbyint(x); }

int64_t RoundToInt(double x) { return WholeToInt(std::nearbyint(x)); }

int64_t RoundRatioEven(__int128 numerator, __int128 denominator) {
  if (denominator == 0) return 0;
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  __int128 q = numerator / denominator;
  __int128 r = numerator % denominator;
  const int sign = numerator < 0 ? -1 : 1;
  if (r < 0) r = -r;
  if (2 * r > denominator || (2 * r == denominator && q % 2 != 0)) q += sign;
  constexpr __int128 hi = std::numeric_limits<int64_t>::max(), lo = std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(q > hi ? hi : q < lo ? lo : q);
}

int64_t WholeToInt(double whole) {
  if (std::isnan(whole)) return 0;
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (whole >= kLimit) return std::numeric_limits<int64_t>::max();
  if (whole < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(whole);
}

TMoneyUnits ToUnits(double dollars) {
  if (std::isnan(dollars)) return {};
  if (dollars > MONEY_LIMIT_DOLLARS) return MONEY_LIMIT_UNITS;
  if (dollars < -MONEY_LIMIT_DOLLARS) return -MONEY_LIMIT_UNITS;
  return RoundToInt(dollars * static_cast<double>(UNITS_PER_DOLLAR));
}

double FromUnits(TMoneyUnits units) { return static_cast<double>(units) / static_cast<double>(UNITS_PER_DOLLAR); }

TMoneyUnits SumUnits(std::initializer_list<double> dollars) {
  TMoneyUnits sum;
  for (double d : dollars) sum += ToUnits(d);
  return sum;
}

TMoneyUnits TextUnits(const QString& text) { return ReadUnits(text).value_or(TMoneyUnits()); }

std::optional<TMoneyUnits> AmountTextUnits(const QString& text) { return ReadUnits(text); }

TMoneyUnits NumberCellUnits(const QString& text) { return TextUnits(NumberChars(text)); }

TMoneyUnits CurrencyTextToUnits(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  if (const auto units = ReadUnits(text)) return *units;
  throw EConvertError(("'" + text + "' is not a valid floating point value").toStdString());
}

QString UnitsToCurrencyText(TMoneyUnits units) {
  // Exact in whole units: no detour through a double. The text is written from its right end
  // into a buffer and made once: the cents without their trailing zeros, the point, the dollars
  // and the sign.
  const int64_t u = units.Units();
  const bool negative = u < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(u) : static_cast<uint64_t>(u);
  char16_t text[32];
  char16_t* const end = std::end(text);
  char16_t* at = end;
  if (uint64_t fraction = magnitude % UNITS_PER_DOLLAR) {
    int digits = 4;
    for (; fraction % 10 == 0; fraction /= 10) --digits;
    for (; digits > 0; --digits, fraction /= 10) *--at = static_cast<char16_t>(u'0' + fraction % 10);
    *--at = u'.';
  }
  uint64_t whole = magnitude / UNITS_PER_DOLLAR;
  do {
    *--at = static_cast<char16_t>(u'0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  if (negative) *--at = u'-';
  return QString(reinterpret_cast<const QChar*>(at), static_cast<qsizetype>(end - at));
}

QString FloatText(double v) {
  // A whole number of units below 10^15 has at most 15 significant digits and is the nearest
  // double to them, so its 15-digit text is those digits with the trailing zeros dropped, in
  // plain notation (from 0.0001 up): the text of the units, made without the general formatter.
  if (std::fabs(v) < 1e11 && !(v == 0 && std::signbit(v))) {
    const double units = std::nearbyint(v * static_cast<double>(UNITS_PER_DOLLAR));
    if (units / static_cast<double>(UNITS_PER_DOLLAR) == v)
      return UnitsToCurrencyText(TMoneyUnits(static_cast<int64_t>(units)));
  }
  return QString::number(v, 'g', 15);
}

double WholeDollarsOf(double dollars) { return std::isfinite(dollars) ? std::trunc(dollars) : 0.0; }
