#include "CalcFields.h"
#include "QivoMath.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include "DecimalReader.h"

#include <cmath>

namespace {
TEST(QivoMathTest, FloorAndRoundHalfUp) {
  const struct {
    double x;
    int64_t floor, halfUp;
  } cases[] = {{2.5, 2, 3}, {2.4999, 2, 2}, {-2.5, -3, -2}, {-2.7, -3, -2},
               {0.0, 0, 0}, {3.0, 3, 3},    {-3.0, -3, -3}, {1e12 + 0.5, 1000000000000, 1000000000001}};
  for (const auto& c : cases) {
    EXPECT_EQ(TQivoMath::Floor(c.x), c.floor) << c.x;
    EXPECT_EQ(TQivoMath::RoundHalfUp(c.x), c.halfUp) << c.x;
  }
}

// The quick reader of plain decimals gives what the locale's reader gives, for every text: the
// plain ones it reads itself and the rest it hands on.
TEST(QivoMathTest, ReadDecimalReadsAsToDouble) {
  const char* texts[] = {"0",
                         "-0",
                         "1234",
                         "-56.78",
                         "0.1",
                         "0.30000000000000004",
                         "007.50",
                         "12345678901234567890123456789",
                         "99999999.99",
                         "1e3",
                         "1.5E-2",
                         "+5",
                         ".5",
                         "5.",
                         "-.5",
                         "-",
                         ".",
                         "",
                         " 12 ",
                         "12 ",
                         "1,234",
                         "1.2.3",
                         "--1",
                         "1-",
                         "inf",
                         "nan",
                         "0x10",
                         "12a",
                         "\t7",
                         "123456789012345678901234567890123",
                         "4.9406564584124654e-324"};
  for (const char* t : texts) {
    const QString text = QString::fromLatin1(t);
    bool expectedOk = false, ok = !expectedOk;
    const double expected = text.toDouble(&expectedOk);
    const double v = ReadDecimal(text, &ok);
    EXPECT_EQ(ok, expectedOk) << t;
    if (expectedOk && !std::isnan(expected)) {
      EXPECT_EQ(v, expected) << t;
      EXPECT_EQ(std::signbit(v), std::signbit(expected)) << t;
    }
  }
  // A non-ASCII digit or a blank inside is no plain decimal either.
  for (const QString& text : {QStringLiteral("1\u00A02"), QStringLiteral("\u0661")}) {
    bool expectedOk = false, ok = false;
    const double expected = text.toDouble(&expectedOk);
    EXPECT_EQ(ReadDecimal(text, &ok), expected);
    EXPECT_EQ(ok, expectedOk);
  }
}

TEST(QivoMathTest, UnitsRoundTiesToEven) {
  const std::pair<double, TMoneyUnits> cases[] = {{10.10, 101000}, {0.0011, 11},     {-0.20, -2000},
                                                  {0.00005, 0},    {1.23456, 12346}, {-1.23455, -12346}};
  for (auto [d, u] : cases) EXPECT_EQ(ToUnits(d), u) << d;
  EXPECT_EQ(FromUnits(103000), 10.3);
  // Summing in units is exact where doubles are not.
  EXPECT_EQ(SumUnits({0.1, 0.2}), 3000);
  EXPECT_EQ(FromUnits(SumUnits({0.1, 0.2})), 0.3);
  EXPECT_NE(0.1 + 0.2, 0.3);
}

TEST(QivoMathTest, RoundUpWholeDollars) {
  const std::pair<double, double> cases[] = {{600.00, 600}, {600.0150, 601}, {600.0099, 600}, {12.01, 12},
                                             {13.01, 14},   {0.0, 0},        {0.02, 1},       {0.0001, 0}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundUpWholeDollars(ToUnits(in)), ToUnits(out)) << in;
}

TEST(QivoMathTest, CentRulesWorkInWholeUnits) {
  // Amounts exact in cents keep every cent: on doubles 2163.24 * 100 is 216323.99999999997 and
  // 0.29 * 100 is 28.999999999999996, which a cut to the cent took a cent off.
  const struct {
    double x, trunc, raise, round;
  } cases[] = {
      {2163.24, 2163.24, 2163.24, 2163.24},
      {0.29, 0.29, 0.29, 0.29},
      {2249.99, 2249.99, 2249.99, 2249.99},
      {12.349, 12.34, 12.35, 12.35},
      {12.345, 12.34, 12.35, 12.34},
      {12.355, 12.35, 12.36, 12.36},
      {12.0, 12.0, 12.0, 12.0},
      {0.001, 0.0, 0.01, 0.0},
      {-1.239, -1.23, -1.22, -1.24},
      {-0.005, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TruncCents(ToUnits(c.x)), ToUnits(c.trunc)) << c.x;
    EXPECT_EQ(RaiseCents(ToUnits(c.x)), ToUnits(c.raise)) << c.x;
    EXPECT_EQ(RoundCents(ToUnits(c.x)), ToUnits(c.round)) << c.x;
  }
  // A ratio is cut or raised as it is: 1234.56 / 8 = 154.32 exactly; 1234.57 / 8 = 154.32125.
  EXPECT_EQ(TruncCents(ToUnits(1234.56).Units(), 8), ToUnits(154.32));
  EXPECT_EQ(RaiseCents(ToUnits(1234.56).Units(), 8), ToUnits(154.32));
  EXPECT_EQ(TruncCents(ToUnits(1234.57).Units(), 8), ToUnits(154.32));
  EXPECT_EQ(RaiseCents(ToUnits(1234.57).Units(), 8), ToUnits(154.33));
  // 0.00995 is below the cent: cut to nothing, raised to a cent, rounded to it.
  EXPECT_EQ(TruncCents(199, 2), 0);
  EXPECT_EQ(RaiseCents(199, 2), 100);
  EXPECT_EQ(RoundCents(199, 2), 100);
  // Beyond the money range the result saturates.
  EXPECT_EQ(TruncCents(static_cast<__int128>(MONEY_LIMIT_UNITS) * 365, 1), MONEY_LIMIT_UNITS);
}

TEST(QivoMathTest, RoundDecimalsAndClamp) {
  EXPECT_EQ(RoundDecimals8(0.123456789), 0.12345679);
  EXPECT_EQ(RoundDecimals8(1.0 / 3.0), 0.33333333);
  EXPECT_EQ(RoundDecimals8(-2.000000004), -2.0);
  EXPECT_EQ(ClampNegative(-0.01), 0.0);
  EXPECT_EQ(ClampNegative(5.5), 5.5);
  EXPECT_EQ(ClampNegativeUnits(-1), 0);
  EXPECT_EQ(ClampNegativeUnits(7), 7);
}
TEST(QivoMathTest, SumsOfHugeFieldsSaturateInsteadOfOverflowing) {
  ResetFieldStoreForTest();
  SetFieldVal(1000, 9e14);
  SetFieldVal(1001, 9e14);
  EXPECT_EQ(SumFieldUnits({1000, 1001}), MONEY_LIMIT_UNITS);
  EXPECT_GT(FromUnits(SumFieldUnits({1000, 1001})), 0);
  ResetFieldStoreForTest();
}
}  // namespace
