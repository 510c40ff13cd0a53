#pragma once
// Money of the return. Fields hold amounts as doubles in dollars; sums, roundings and
// comparisons are done in units of 1/10000 dollar. A TMoneyUnits is such a count: it always lies
// within the program's money range (at most MONEY_LIMIT_DOLLARS either way) and its arithmetic
// saturates at that range instead of overflowing, so no amount from a file, a cell or a sum can
// make a calculation misbehave.
//
// Rounding, once for every use:
// - dollars to units (ToUnits), and a double to an integer (RoundToInt): to the nearest, ties to
//   even; a value that is not a number gives 0, one beyond the range saturates;
// - texts to units: the text's decimal value rounded as above (TextUnits, NumberCellUnits,
//   CurrencyTextToUnits differ only in what they accept, see there);
// - whole dollars typed into a whole-dollar box or cell: the cents are cut (WholeDollarsOf).

#include <QString>
#include <compare>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <optional>

constexpr int64_t UNITS_PER_DOLLAR = 10000;
// The program's money range: an amount of at most 10^14 dollars either way, in dollars and in units.
constexpr double MONEY_LIMIT_DOLLARS = 1e14;
constexpr int64_t MONEY_LIMIT_UNITS = 1'000'000'000'000'000'000;

class TMoneyUnits {
  // (Defined before their first use, so that every compiler can evaluate them in constants.)
  template <std::integral I>
  static constexpr int64_t Clamp(I v) {
    if constexpr (std::is_signed_v<I>) {
      if (static_cast<__int128>(v) < -MONEY_LIMIT_UNITS) return -MONEY_LIMIT_UNITS;
    }
    if (static_cast<__int128>(v) > MONEY_LIMIT_UNITS) return MONEY_LIMIT_UNITS;
    return static_cast<int64_t>(v);
  }
  static constexpr int64_t Saturate(__int128 v) {
    return v > MONEY_LIMIT_UNITS    ? MONEY_LIMIT_UNITS
           : v < -MONEY_LIMIT_UNITS ? -MONEY_LIMIT_UNITS
                                    : static_cast<int64_t>(v);
  }

 public:
  constexpr TMoneyUnits() = default;
  // Any integer count of units; a count beyond the range saturates. (There is deliberately no
  // conversion from a double: dollars become units through ToUnits.)
  template <std::integral I>
  constexpr TMoneyUnits(I units) : FUnits(Clamp(units)) {}  // NOLINT(google-explicit-constructor)

  constexpr int64_t Units() const { return FUnits; }
  explicit constexpr operator int64_t() const { return FUnits; }
  explicit constexpr operator double() const { return static_cast<double>(FUnits); }

  constexpr TMoneyUnits& operator+=(TMoneyUnits o) { return *this = *this + o; }
  constexpr TMoneyUnits& operator-=(TMoneyUnits o) { return *this = *this - o; }
  friend constexpr TMoneyUnits operator+(TMoneyUnits a, TMoneyUnits b) { return FromWide(a.FUnits + b.FUnits); }
  friend constexpr TMoneyUnits operator-(TMoneyUnits a, TMoneyUnits b) { return FromWide(a.FUnits - b.FUnits); }
  friend constexpr TMoneyUnits operator-(TMoneyUnits a) { return FromWide(-a.FUnits); }
  // Scaling by a whole number, saturating.
  friend constexpr TMoneyUnits operator*(TMoneyUnits a, int64_t k) {
    return TMoneyUnits(Saturate(static_cast<__int128>(a.FUnits) * k));
  }
  friend constexpr TMoneyUnits operator*(int64_t k, TMoneyUnits a) { return a * k; }
  // Division toward zero; a zero divisor gives no amount.
  friend constexpr TMoneyUnits operator/(TMoneyUnits a, int64_t k) {
    return k == 0 ? TMoneyUnits() : FromWide(a.FUnits / k);
  }
  friend constexpr TMoneyUnits operator%(TMoneyUnits a, int64_t k) {
    return k == 0 ? TMoneyUnits() : FromWide(a.FUnits % k);
  }
  friend constexpr TMoneyUnits Abs(TMoneyUnits a) { return a.FUnits < 0 ? -a : a; }
  friend constexpr bool operator==(TMoneyUnits, TMoneyUnits) = default;
  friend constexpr std::strong_ordering operator<=>(TMoneyUnits, TMoneyUnits) = default;

 private:
  // Sums and differences of two values in range cannot leave the 64-bit range.
  static constexpr TMoneyUnits FromWide(int64_t v) { return TMoneyUnits(v); }

  int64_t FUnits = 0;
};

// For test messages.
std::ostream& operator<<(std::ostream& out, TMoneyUnits units);

// The entered-zero marker 0.0011 and the computed-zero marker 0.0049, in units.
constexpr TMoneyUnits ENTERED_ZERO_UNITS = 11;
constexpr TMoneyUnits COMPUTED_ZERO_UNITS = 49;

// A number the return may hold as an amount: finite and within the money range.
bool IsMoneyValue(double dollars);

// Round: to the nearest integer, ties to even.
double RoundEven(double x);
// Round to a 64-bit integer, ties to even; not a number gives 0, values beyond the 64-bit range
// saturate.
int64_t RoundToInt(double x);
// A whole-numbered double as a 64-bit integer: not a number gives 0, values beyond the 64-bit
// range saturate.
int64_t WholeToInt(double whole);

// An exact ratio rounded to the nearest integer, halves to the even neighbour; a zero denominator
// gives 0 and a result beyond the 64-bit range saturates.
int64_t RoundRatioEven(__int128 numerator, __int128 denominator);

// Dollars to units, rounded ties to even; not a number gives 0, beyond the range saturates.
TMoneyUnits ToUnits(double dollars);
double FromUnits(TMoneyUnits units);
// Sum in units: each term rounded to units, summed exactly (saturating).
TMoneyUnits SumUnits(std::initializer_list<double> dollars);

// The calculations' reading of a table cell or a text: the trimmed text read as a decimal number
// in the program's fixed format ("-1234.56"). Anything else (an empty text, a text that is not a
// number, a number beyond the money range) is the neutral value 0.
TMoneyUnits TextUnits(const QString& text);
// The screens' reading of a number cell: only the digits, "-" and the decimal separator of the
// text are kept ("$1,234.50" reads 1234.5); what remains is read as TextUnits does.
TMoneyUnits NumberCellUnits(const QString& text);
// An amount as a service reply or a stored download writes it (a decimal number in the fixed
// format): its units, or nothing when the text is not such a number or lies beyond the money
// range (a reply holding one is damaged). The one conversion of the downloaded amounts.
std::optional<TMoneyUnits> AmountTextUnits(const QString& text);
// The currency conversion: 0 for an empty text; otherwise the trimmed text must be a decimal
// number in the fixed format within the money range, else EConvertError is thrown.
TMoneyUnits CurrencyTextToUnits(const QString& text);
// An amount as a currency text that CurrencyTextToUnits reads back exactly ("-1.2345", "10").
QString UnitsToCurrencyText(TMoneyUnits units);

// A number as the default float-to-text conversion writes it (up to 15 significant digits).
QString FloatText(double v);

// The whole dollars of an amount typed into a whole-dollar box or cell: the cents are cut
// (toward zero), so 20000.50 is 20000 and -7.99 is -7.
double WholeDollarsOf(double dollars);
