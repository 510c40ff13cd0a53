/*
 * Checks the totals that CalcReturnTotals writes to the field store, and the figures that
 * TotalIncome, TaxableIncome and SpousePeriodDays work out from it. The tests store inputs by
 * field number, run the calculation and read the results back. A nil result is often held as
 * ENTERED_ZERO or COMPUTED_ZERO instead of a plain 0, so the choice of marker is checked as well.
 */
#include "CalcFixture.h"
#include "ReturnTotals.h"

namespace {
class ReturnTotalsTest : public CalcFixture {};

TEST_F(ReturnTotalsTest, BlankReturnGetsTheZeroMarkers) {
  CalcReturnTotals();
  EXPECT_EQ(Val(80), 0);
  EXPECT_EQ(Val(95), 0);
  EXPECT_DOUBLE_EQ(Val(127), ENTERED_ZERO);
  EXPECT_DOUBLE_EQ(Val(96), ENTERED_ZERO);
  EXPECT_DOUBLE_EQ(Val(112), COMPUTED_ZERO);
  // Without salary in 42 the tax withheld is a plain 0; the marker needs an amount there.
  EXPECT_EQ(Val(72), 0);
  EXPECT_EQ(GetFieldType(72), dtCurrencyCnt);
}

TEST_F(ReturnTotalsTest, IncomeDeductionsAndLosses) {
  // Net is income less deductions, and taxable is net less losses: 50000.25 - 1000.10 = 49000.15,
  // less 500 = 48500.15. A net of nil puts ENTERED_ZERO in both 127 and 96; a nil that only the
  // losses bring about puts COMPUTED_ZERO in 96.
  struct Case {
    double income, deductions, losses, net, taxable;
  } cases[] = {
      {1000, 1000, 0, ENTERED_ZERO, ENTERED_ZERO},
      {1000, 0, 1000, 1000, COMPUTED_ZERO},
      {50000.25, 1000.10, 500, 49000.15, 48500.15},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    SetFieldVal(42, c.income);
    SetFieldVal(81, c.deductions);
    SetFieldVal(208, c.losses);
    CalcReturnTotals();
    SCOPED_TRACE(c.income);
    EXPECT_DOUBLE_EQ(Val(80), c.income);
    EXPECT_DOUBLE_EQ(Val(2389), c.income);
    EXPECT_DOUBLE_EQ(Val(95), c.deductions);
    EXPECT_DOUBLE_EQ(Val(127), c.net);
    EXPECT_DOUBLE_EQ(Val(96), c.taxable);
    EXPECT_DOUBLE_EQ(Val(378), c.losses);
  }
}

TEST_F(ReturnTotalsTest, TaxWithheldMarksSalaryWithNothingWithheldAndAddsTheTerminationPayment) {
  SetFieldVal(42, 50000);
  CalcReturnTotals();
  EXPECT_DOUBLE_EQ(Val(72), COMPUTED_ZERO);

  SetFieldVal(41, 100);
  SetFieldVal(63, 30);
  SetFieldVal(2413, 70);
  CalcReturnTotals();
  EXPECT_EQ(Val(72), 130);  // fewer than two termination payments: 63
  // The second worksheet of kind 1684 switches the amount added to 41: 100 + 30 becomes 100 + 70.
  AddWorksheet(1684, 1, {{711, 1.0}});
  AddWorksheet(1684, 2, {{711, 2.0}});
  CalcReturnTotals();
  EXPECT_EQ(Val(72), 170);    // two or more: 2413
  EXPECT_EQ(Val(1352), 130);  // from the previous run's 72
}

// An amount typed as 0 is held as the entered-zero marker and takes nothing off: the taxable
// income stays whole dollars.
TEST_F(ReturnTotalsTest, AnAmountTypedAsZeroTakesNothingOff) {
  SetFieldVal(42, 76992);
  SetFieldVal(208, ENTERED_ZERO);
  CalcReturnTotals();
  EXPECT_EQ(Val(127), 76992);
  EXPECT_EQ(Val(96), 76992);
}

TEST_F(ReturnTotalsTest, SubtotalsFeedTheTotals) {
  SetFieldVal(150, 100);  // partnership: via 79
  SetFieldVal(2465, 50);  // only in 79
  SetFieldVal(599, 25);   // only in 80
  SetFieldVal(217, 40);   // via 94
  SetFieldVal(219, 10);   // via 111
  SetFieldVal(2628, 5);
  CalcReturnTotals();
  EXPECT_EQ(Val(79), 150);
  EXPECT_EQ(Val(80), 175);
  EXPECT_EQ(Val(94), 40);
  EXPECT_EQ(Val(95), 40);
  EXPECT_EQ(Val(98), 40);
  EXPECT_EQ(Val(112), 15);
  EXPECT_DOUBLE_EQ(TotalIncome(), 100);  // its own table leaves 599 and 2465 out
}

TEST_F(ReturnTotalsTest, TaxableIncomeSkipsMarkers) {
  SetFieldVal(42, ENTERED_ZERO);
  SetFieldVal(45, COMPUTED_ZERO);
  EXPECT_EQ(TaxableIncome(), 0);
  SetFieldVal(42, 1000.55);
  SetFieldVal(81, 200.20);
  // Field 45 still holds its marker, which must not disturb 1000.55 - 200.20 - 100.
  SetFieldVal(209, 100);
  EXPECT_DOUBLE_EQ(TaxableIncome(), 700.35);
}

TEST_F(ReturnTotalsTest, SpousePeriodDays) {
  // Both end days count, and the compare dates narrow the period to the overlap: 1 to 15 December
  // gives 15, no overlap gives 0. Empty or unreadable dates set no limit, so the whole year of 365
  // days remains.
  struct Case {
    const char *from, *to, *compareFrom, *compareTo;
    int days;
  } cases[] = {
      {"1/01/2010", "31/01/2010", "", "", 31},
      {"", "", "", "", 365},
      {"01/07/2009", "30/06/2010", "  /  /    ", "garbage", 365},
      {"1/07/2009", "31/07/2009", "01/08/2009", "", 0},
      {"1/07/2009", "31/12/2009", "01/12/2009", "15/12/2009", 15},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    SetFieldStr(268, c.from);
    SetFieldStr(269, c.to);
    SetFieldStr(467, c.compareFrom);
    SetFieldStr(468, c.compareTo);
    EXPECT_EQ(SpousePeriodDays(), c.days) << c.from << "-" << c.to;
  }
}
}  // namespace
