#include "ConvertError.h"
#include "Money.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const TMoneyUnits kMax = MONEY_LIMIT_UNITS;

TEST(MoneyTest, ArithmeticSaturatesAtTheMoneyRange) {
  EXPECT_EQ(kMax + 1, kMax);
  EXPECT_EQ(kMax + kMax, kMax);
  EXPECT_EQ(-kMax - kMax, -kMax);
  EXPECT_EQ(kMax - -kMax, kMax);
  EXPECT_EQ(kMax * 535, kMax);
  EXPECT_EQ(-kMax * 3, -kMax);
  EXPECT_EQ(TMoneyUnits(std::numeric_limits<int64_t>::min()), -kMax);
  EXPECT_EQ(TMoneyUnits(std::numeric_limits<uint64_t>::max()), kMax);
  // Sums within the range stay exact.
  EXPECT_EQ(TMoneyUnits(kMax.Units() - 5) + 3, kMax.Units() - 2);
  TMoneyUnits sum;
  for (int i = 0; i < 1000; ++i) sum += kMax;
  EXPECT_EQ(sum, kMax);
  // Division is toward zero; a zero divisor is no amount.
  EXPECT_EQ(TMoneyUnits(-7) / 2, -3);
  EXPECT_EQ(TMoneyUnits(7) / 0, 0);
  EXPECT_EQ(TMoneyUnits(7) % 0, 0);
  EXPECT_EQ(Abs(TMoneyUnits(-11)), 11);
}

TEST(MoneyTest, ConversionsNeverLeaveTheRange) {
  EXPECT_EQ(ToUnits(kNaN), 0);
  EXPECT_EQ(ToUnits(kInf), kMax);
  EXPECT_EQ(ToUnits(-kInf), -kMax);
  EXPECT_EQ(ToUnits(9e14), kMax);
  EXPECT_EQ(ToUnits(MONEY_LIMIT_DOLLARS), kMax);
  EXPECT_EQ(SumUnits({9e14, 9e14}), kMax);
  EXPECT_EQ(RoundToInt(kNaN), 0);
  EXPECT_EQ(RoundToInt(1e300), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(RoundToInt(-kInf), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(RoundToInt(2.5), 2);  // ties to even
  EXPECT_EQ(RoundToInt(-3.5), -4);
  EXPECT_TRUE(IsMoneyValue(-MONEY_LIMIT_DOLLARS));
  EXPECT_FALSE(IsMoneyValue(1.0000001e14));
  EXPECT_FALSE(IsMoneyValue(kNaN));
  EXPECT_EQ(WholeDollarsOf(20000.50), 20000);
  EXPECT_EQ(WholeDollarsOf(-7.99), -7);
  EXPECT_EQ(WholeDollarsOf(kNaN), 0);
}

TEST(MoneyTest, TheThreeReadingsOfAText) {
  // text, calculation reading (TextUnits), screens' number cell (NumberCellUnits),
  // currency conversion (CurrencyTextToUnits; kThrows marks "throws").
  constexpr int64_t kThrows = std::numeric_limits<int64_t>::min();
  const struct {
    const char* text;
    int64_t calc, cell, currency;
  } cases[] = {
      {"", 0, 0, 0},
      {"  ", 0, 0, 0},
      {"12.5", 125000, 125000, 125000},
      {" -0.2 ", -2000, -2000, -2000},
      {"\t7\r\n", 70000, 70000, 70000},      // any blank around the number
      {"12.5\xa0", 125000, 125000, 125000},  // a no-break space is a blank too
      {"0.00005", 0, 0, 0},                  // half a unit: ties to even
      {"1,000", 0, 1000 * 10000, kThrows},
      {"$1,234.50", 0, 12345000, kThrows},
      {"abc", 0, 0, kThrows},
      {"1-2", 0, 0, kThrows},
      {"inf", 0, 0, kThrows},
      {"nan", 0, 0, kThrows},
      {"9e14", 0, 9140000, kThrows},  // beyond the money range; the cell reading keeps "914"
      {"1e3", 10000000, 130000, 10000000},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(TextUnits(text), c.calc) << c.text;
    EXPECT_EQ(NumberCellUnits(text), c.cell) << c.text;
    if (c.currency == kThrows)
      EXPECT_THROW(CurrencyTextToUnits(text), EConvertError) << c.text;
    else
      EXPECT_EQ(CurrencyTextToUnits(text), c.currency) << c.text;
  }
}

TEST(MoneyTest, CurrencyTextReadsBackExactly) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},      {-12345, "-1.2345"}, {50000, "5"}, {101000, "10.1"}, {MONEY_LIMIT_UNITS, "100000000000000"},
      {500, "0.05"}, {-10001, "-1.0001"}, {7, "0.0007"}};
  for (auto [units, text] : cases) {
    EXPECT_EQ(UnitsToCurrencyText(units), QString::fromLatin1(text));
    EXPECT_EQ(CurrencyTextToUnits(UnitsToCurrencyText(units)), units) << text;
  }
}
// FloatText makes the usual amounts without the general formatter: every text must still be the
// general formatter's 15-digit text, at the edges of the short way (the smallest unit, the
// largest magnitude, signs, values that are not whole units) and over many random units.
TEST(MoneyTest, FloatTextIsTheFifteenDigitText) {
  std::vector<double> values{0.0,
                             -0.0,
                             0.0001,
                             -0.0001,
                             0.00005,
                             0.00015,
                             0.1,
                             0.3,
                             1.0 / 3,
                             12.345,
                             -12.345,
                             1234.5,
                             100,
                             1e10,
                             99999999999.9999,
                             1e11,
                             -1e11,
                             123456789012.5,
                             1e15,
                             1e-5,
                             2.5e-7,
                             0.1 + 0.2,
                             5e-324,
                             kInf,
                             -kInf,
                             kNaN,
                             1234567.8901,
                             -0.5,
                             4503599627370496.5};
  std::mt19937_64 random(19);
  for (int i = 0; i < 20000; ++i) {
    const int64_t units = static_cast<int64_t>(random() % 2'000'000'000'000'000) - 1'000'000'000'000'000;
    values.push_back(FromUnits(units >> (random() % 48)));
  }
  for (double v : values) EXPECT_EQ(FloatText(v), QString::number(v, 'g', 15)) << v;
}
}  // namespace
