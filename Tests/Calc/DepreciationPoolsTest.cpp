// The pools of depreciating assets and the indexation of a further balancing adjustment, worked by
// hand: the small business immediate write-off, the general and long-life pools with their
// categories, the low-value pool, and the cost elements indexed by the price index.

#include "DepreciationIndexation.h"
#include "DepreciationPools.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TMoneyUnits D(double dollars) { return ToUnits(dollars); }

TEST(DepreciationPoolsTest, ImmediateWriteOffRows) {
  // 999 at 100 % is deductible whole; 60 % of 205 is 123; no termination value, no assessable.
  EXPECT_EQ(CalcWriteOffRow({D(100), D(999), D(0)}).deductible, D(999));
  const TWriteOffResult r = CalcWriteOffRow({D(60), D(205), D(50)});
  EXPECT_EQ(r.deductible, D(123));
  EXPECT_EQ(r.assessable, D(30));
  EXPECT_EQ(CalcWriteOffRow({D(60), D(205), ENTERED_ZERO_UNITS}).assessable, D(0));
}

TEST(DepreciationPoolsTest, SmallBusinessPools) {
  struct Case {
    const char* what;
    TPoolKind pool;
    std::vector<TPoolRow> rows;
    double pp, npp;
    double deduction, closing, ppDeduction, nppDeduction, ppAssessable, nppAssessable;
  };
  const Case cases[] = {
      // A balance below $1,000 is deducted whole.
      {"general, opening 900", TPoolKind::General, {{0, D(0), D(900), D(0)}}, 100, 0, 900, 0, 900, 0, 0, 0},
      // 30 % of 10,000 and 15 % of a new asset of 2,000: 3,300; closing 8,700.
      {"general, a new asset",
       TPoolKind::General,
       {{0, D(0), D(10000), D(0)}, {1, D(100), D(2000), D(0)}},
       60,
       40,
       3300,
       8700,
       1980,
       1320,
       0,
       0},
      // 5 % of 100,000; a category 3 cost of 10,000 at 50 %: 5,000 taxable, 2.5 % of it 125.
      {"long-life",
       TPoolKind::LongLife,
       {{0, D(0), D(100000), D(0)}, {3, D(50), D(10000), D(0)}},
       100,
       0,
       5125,
       99875,
       5125,
       0,
       0,
       0},
      // Reduced terminations above the pool: the closing balance is 0, the rest is assessable.
      {"terminations above the pool",
       TPoolKind::General,
       {{0, D(0), D(2000), D(0)}, {7, D(100), D(0), D(5000)}},
       50,
       50,
       600,
       0,
       300,
       300,
       1800,
       1800},
      // The NPP share is the remainder, so the two always make the whole.
      {"PP 33.333 %", TPoolKind::General, {{0, D(0), D(10000), D(0)}}, 33.333, 66.667, 3000, 7000, 1000, 2000, 0, 0},
      // Percentages that do not make 100 split nothing.
      {"no split", TPoolKind::General, {{0, D(0), D(10000), D(0)}}, 50, 40, 3000, 7000, 0, 0, 0, 0},
      // The pass ends at a row without a category.
      {"a row without a category",
       TPoolKind::General,
       {{0, D(0), D(5000), D(0)}, {0, D(100), D(9999), D(0)}, {1, D(100), D(2000), D(0)}},
       100,
       0,
       1500,
       3500,
       1500,
       0,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TPoolResult r = CalcSmallBusinessPool(c.pool, c.rows, D(c.pp), D(c.npp));
    EXPECT_EQ(r.deduction, D(c.deduction));
    EXPECT_EQ(r.closingBalance, D(c.closing));
    EXPECT_EQ(r.ppDeduction, D(c.ppDeduction));
    EXPECT_EQ(r.nppDeduction, D(c.nppDeduction));
    EXPECT_EQ(r.ppAssessable, D(c.ppAssessable));
    EXPECT_EQ(r.nppAssessable, D(c.nppAssessable));
  }
}

TEST(DepreciationPoolsTest, LowValuePool) {
  // A low-value asset with an opening value of 800 at 50 %: 400; a low-cost asset of 600 at 100 %.
  TLowValueRowResult row = CalcLowValueRow({true, D(800), D(0), D(0), D(50), D(0)});
  EXPECT_TRUE(row.reducedOpening);
  EXPECT_EQ(row.opening, D(400));
  row = CalcLowValueRow({true, D(0), D(600), D(0), D(100), D(90)});
  EXPECT_FALSE(row.reducedOpening);
  EXPECT_EQ(row.cost, D(600));
  EXPECT_EQ(row.termination, D(90));
  EXPECT_FALSE(CalcLowValueRow({false, D(800), D(0), D(0), D(100), D(0)}).reducedOpening);
  // L 1,000 + A 400: C 1,400, D 525, P 875.
  TLowValuePoolFigures p = CalcLowValuePool(D(1000), D(400), D(0), D(0));
  EXPECT_EQ(p.totalReduced, D(1400));
  EXPECT_EQ(p.declineLowValue, D(525));
  EXPECT_EQ(p.closingBalance, D(875));
  // E 600: 600 × 18.75 % = 112.5 goes to the even 112; P 488.
  p = CalcLowValuePool(D(0), D(0), D(600), D(0));
  EXPECT_EQ(p.declineLowCost, D(112));
  EXPECT_EQ(p.decline, D(112));
  EXPECT_EQ(p.closingBalance, D(488));
  // Terminations beyond the pool: P an entered zero, the excess assessable.
  p = CalcLowValuePool(D(1000), D(0), D(0), D(2000));
  EXPECT_EQ(p.closingBalance, ENTERED_ZERO_UNITS);
  EXPECT_EQ(p.assessable, D(2000 - 625));
  // An empty pool: nothing.
  p = CalcLowValuePool(D(0), D(0), D(0), D(0));
  EXPECT_EQ(p.closingBalance, D(0));
  EXPECT_EQ(p.assessable, D(0));
}

TEST(DepreciationPoolsTest, IndexationOfTheCostBase) {
  // Disposed of this year: the September 1999 quarter's index, 123.4. The cost (Q1 1990, 100.9)
  // gets 1.223; an element of 500 from November 1999 1.000; 300 less 100 excluded from May 1995
  // (116.2) 1.062.
  TIndexationEntries e;
  e.disposalDate = QStringLiteral("31/12/2009");
  e.elements = {{QStringLiteral("15/02/1990"), D(1000), D(0)},
                {QStringLiteral("01/11/1999"), D(500), D(0)},
                {QStringLiteral("01/05/1995"), D(300), D(100)}};
  e.ratioText = QStringLiteral("0.8");
  e.cost = D(1000);
  e.further = D(1000);
  QString bad;
  std::optional<TIndexation> r = CalcIndexation(e, bad);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->elements[0].factor, D(1.223));
  EXPECT_EQ(r->elements[0].amount, D(1223));
  EXPECT_EQ(r->elements[1].factor, D(1));
  EXPECT_EQ(r->elements[2].amount, D(212));  // round(200 × 1.062)
  // O = 1800 − 100 − 1000 = 700, U = 1935 − 1000 − 700 = 235; 80 % of each: 560 + 188.
  EXPECT_EQ(r->reduction, D(748));
  EXPECT_EQ(r->total, D(252));
  // A reduction beyond the further adjustment takes it whole; nothing (an entered zero) is left.
  e.further = D(500);
  r = CalcIndexation(e, bad);
  EXPECT_EQ(r->reduction, D(500));
  EXPECT_EQ(r->total, ENTERED_ZERO_UNITS);
  // No negative indexation; an excluded amount larger than the amount indexes nothing.
  e.disposalDate = QStringLiteral("15/08/1997");  // 119.7
  e.elements = {{QStringLiteral("15/02/1997"), D(1000), D(0)}, {QStringLiteral("15/02/1997"), D(300), D(400)}};
  r = CalcIndexation(e, bad);
  EXPECT_EQ(r->elements[0].factor, D(1));
  EXPECT_EQ(r->elements[1].amount, D(0));
  // A date that is not a date is refused, named.
  e.elements.push_back({QStringLiteral("31/02/1998"), D(10), D(0)});
  EXPECT_FALSE(CalcIndexation(e, bad).has_value());
  EXPECT_EQ(bad, QStringLiteral("31/02/1998"));
  e.disposalDate = QStringLiteral("1/13/2009");
  EXPECT_FALSE(CalcIndexation(e, bad).has_value());
  EXPECT_EQ(bad, QStringLiteral("1/13/2009"));
}

}  // namespace
