/*
 * Checks the adjusted taxable income sums of a taxpayer, a spouse and the couple, and the tests of
 * whether enough has been entered. Inputs go into a shared store by field number, the calculations
 * read them from there, and the results are compared with figures worked by hand. The store
 * outlives each call, so it is emptied before every test.
 */
#include "AdjustedTaxableIncome.h"
#include "FieldStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {
class AdjustedTaxableIncomeTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
  void Set(const std::map<int, double>& values) {
    for (const auto& [f, v] : values) SetFieldVal(f, v);
  }
};

struct SumCase {
  const char* name;
  std::map<int, double> fields;
  double taxpayerATI, rebateIncome;
};

TEST_F(AdjustedTaxableIncomeTest, TaxpayerSums) {
  // The parts are powers of two, so a missing or doubled one shows in the sum: 1 + 2 + 4 + 8 + 16
  // + 32 = 63, less 64 for field 2685. Rebate income gains 60 because 2682 and 2681 stay out, and
  // 2685 is not taken off.
  const SumCase cases[] = {
      {"negative taxable income", {{96, -5000}}, 0, 0},
      {"fringe benefits below threshold", {{126, 3737}}, 0, 0},
      {"fringe benefits at threshold", {{126, 3738}}, 1999, 1999},
      {"fringe benefits 10000", {{126, 10000}}, 5350, 5350},
      {"entered zero counts 0", {{96, ENTERED_ZERO}, {2683, ENTERED_ZERO}}, 0, 0},
      {"all parts",
       {{96, 40000}, {2682, 1}, {2681, 2}, {2683, 4}, {2684, 8}, {2680, 16}, {214, 32}, {2685, 64}},
       40000 + 63 - 64,
       40000 + 60},
      {"child support makes it negative", {{96, 100}, {2685, 1000}}, -900, 100},
  };
  for (const SumCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole loop, so without this the fields of earlier cases would add to
    // later sums.
    ResetFieldStoreForTest();
    Set(c.fields);
    EXPECT_DOUBLE_EQ(CalcTaxpayerATI(), c.taxpayerATI);
    EXPECT_DOUBLE_EQ(CalcRebateIncome(), c.rebateIncome);
  }
}

TEST_F(AdjustedTaxableIncomeTest, SpouseSumsAndShare) {
  Set({{270, 30000}, {808, 3738}, {2689, 1}, {272, 2}, {2688, 4}, {2690, 8}, {2687, 16}, {2691, 32}});
  EXPECT_DOUBLE_EQ(CalcSpouseATI(), 30000 + 1999 + 31 - 32);
  EXPECT_DOUBLE_EQ(CalcSpouseRebateIncome(), 30000 + 1999 + 24);

  ResetFieldStoreForTest();
  SetFieldVal(270, 36500);
  SetFieldStr(268, "01/01/2010");
  SetFieldStr(269, "30/06/2010");
  EXPECT_DOUBLE_EQ(CalcSpouseATIShare(false), 18100);  // 36500 x 181 / 365
  SetFieldVal(2750, 1234.56);
  EXPECT_DOUBLE_EQ(CalcSpouseATIShare(true), 1234);
  SetFieldStr(268, "not a date");  // counts as 1 July 2009: the whole year
  EXPECT_DOUBLE_EQ(CalcSpouseATIShare(false), 36500);
  SetFieldStr(268, "01/01/2010");
  SetFieldChecked(266);  // the whole year whatever the dates
  EXPECT_DOUBLE_EQ(CalcSpouseATIShare(false), 36500);
  // 2750 still holds 1234.56, so the ticked box outranks it even when the argument is true.
  EXPECT_DOUBLE_EQ(CalcSpouseATIShare(true), 36500);
}

TEST_F(AdjustedTaxableIncomeTest, FamilyATIWritesTheSpouseWholeATI) {
  SetFieldVal(96, 50000);
  SetFieldVal(270, 36500);
  SetFieldStr(268, "01/01/2010");
  SetFieldStr(269, "30/06/2010");
  // 50000 plus the spouse's share of 18100.
  EXPECT_DOUBLE_EQ(CalcFamilyATI(false), 68100);
  EXPECT_DOUBLE_EQ(GetFieldVal(2676), 36500);  // the whole ATI, not the share

  SetFieldVal(270, 0);
  EXPECT_DOUBLE_EQ(CalcFamilyATI(false), 50000);
  EXPECT_DOUBLE_EQ(GetFieldVal(2676), ENTERED_ZERO);
  EXPECT_FALSE(FieldEmpty(2676));
}

TEST_F(AdjustedTaxableIncomeTest, Completeness) {
  EXPECT_FALSE(IsTaxpayerATIComplete());
  for (int f = 2728; f <= 2734; ++f) SetFieldChecked(f);
  EXPECT_TRUE(IsTaxpayerATIComplete());
  EXPECT_FALSE(IsSpouseATIComplete());
  // An entered zero counts as an answer; 2691 is still blank, which keeps the family incomplete.
  for (int f : {270, 808, 272, 2687, 2688, 2689, 2690}) SetFieldVal(f, ENTERED_ZERO);
  EXPECT_FALSE(IsFamilyATIComplete());
  SetFieldVal(2691, 5);
  EXPECT_TRUE(IsFamilyATIComplete());
  SetFieldUnchecked(2731);
  EXPECT_FALSE(IsFamilyATIComplete());
  ResetFieldStoreForTest();
  SetFieldChecked(2746);
  EXPECT_TRUE(IsSpouseATIComplete());
}
}  // namespace
