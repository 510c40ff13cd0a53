#include "CalcFixture.h"
#include "ForeignIncome.h"
#include "LumpSumComponents.h"

namespace {
// A non-resident without Medicare: the 2010 scale is 29% to 35000 and 30% from there to 80000.
class TaxHooksFixture : public CalcFixture {};

using LumpSumTest = TaxHooksFixture;

TEST_F(LumpSumTest, NoLumpSumsGiveNoOffset) {
  SetFieldVal(62, 5);
  EXPECT_EQ(CalcLumpSumOffset(), 0);
  EXPECT_EQ(Val(62), 0);
  EXPECT_EQ(Val(2770), 0);
  EXPECT_EQ(Val(696), 0);
}

TEST_F(LumpSumTest, TaxedElementBetween55And59IsTaxFreeUpToTheCap) {
  SetFieldStr(27, "01/01/1953");
  AddWorksheet(1682, 1, {{712, 200000.0}, {716, "01/03/2010"}});  // age 57
  TETPSLSTaxRates rates;
  CollectSuperLumpSums(rates);
  EXPECT_EQ(AmountAtRate(rates, 0), 150000);
  EXPECT_EQ(AmountAtRate(rates, 0.15), 50000);
  EXPECT_EQ(Val(2760), 150000);
}

TEST_F(LumpSumTest, UntaxedElementsAreGroupedByFundAndCappedAbove1100000) {
  SetFieldStr(27, "01/01/1948");  // 62 in 2010
  AddWorksheet(1682, 1, {{713, 1200000.0}, {715, "X"}, {716, "01/03/2010"}});
  TETPSLSTaxRates rates;
  CollectSuperLumpSums(rates);
  EXPECT_EQ(AmountAtRate(rates, 0.15), 1100000);
  EXPECT_EQ(AmountAtRate(rates, 0.45), 100000);

  // Keys X, Y, X, Z: X holds two items and crosses the cap only together.
  ResetFieldStoreForTest();
  SetFieldStr(27, "01/01/1970");  // under 55
  AddWorksheet(1682, 1, {{713, 600000.0}, {715, "X"}, {716, "01/03/2010"}});
  AddWorksheet(1682, 2, {{713, 10.0}, {715, "Y"}, {716, "01/03/2010"}});
  AddWorksheet(1682, 3, {{713, 600000.0}, {715, "X"}, {716, "01/03/2010"}});
  AddWorksheet(1682, 4, {{713, 20.0}, {715, "Z"}, {716, "01/03/2010"}});
  rates.clear();
  CollectSuperLumpSums(rates);
  EXPECT_EQ(AmountAtRate(rates, 0.45), 100000);
  EXPECT_EQ(AmountAtRate(rates, 0.30), 1100030);
}

TEST_F(LumpSumTest, TerminationPaymentsSplitAtTheLowRateCap) {
  SetFieldStr(27, "01/01/1960");
  // Two life benefits in one year, then other payments of one payer crossing the cap exactly.
  AddWorksheet(1684, 1, {{712, 100000.0}, {717, "01/02/2010"}});
  AddWorksheet(1684, 2, {{712, 100000.0}, {717, "01/03/2010"}});
  TETPSLSTaxRates rates;
  CollectTerminationPayments(rates);
  EXPECT_EQ(AmountAtRate(rates, 0.30), 150000);
  EXPECT_EQ(AmountAtRate(rates, 0.45), 50000);

  ResetFieldStoreForTest();
  AddWorksheet(1684, 1, {{712, 150000.0}, {714, true}, {720, "P"}});
  AddWorksheet(1684, 2, {{712, 1000.0}, {714, true}, {720, "P"}});
  AddWorksheet(1684, 3, {{712, 2000.0}, {714, true}, {715, true}});
  rates.clear();
  CollectTerminationPayments(rates);
  EXPECT_EQ(AmountAtRate(rates, 0.30), 150000);
  EXPECT_EQ(AmountAtRate(rates, 0.45), 3000);  // from exactly 150000 upward: all at 45%
}

TEST_F(LumpSumTest, OffsetIsOrdinaryTaxLessCappedTax) {
  SetFieldChecked(2);
  TaxCalcState().CalcResident = true;
  TaxCalcState().CalcThreshold = 6000;
  SetTable(404, 12, {{"1", "P", "", "10000"}});  // lump sum A at 30%
  SetFieldVal(695, 60000);
  const double offset = CalcLumpSumOffset();
  // Ordinary tax on the 10000 is 3000; the capped tax is 10000 x 30% in the 35000-80000 band.
  EXPECT_NEAR(offset, 0, 1e-9);
  EXPECT_DOUBLE_EQ(TaxCalcState().CalcTax, 11850);  // the tax on 60000 was worked last
  EXPECT_DOUBLE_EQ(TaxAtCappedRate(0.15, 10000, 40000), 1500);
  EXPECT_DOUBLE_EQ(TaxAtCappedRate(0.45, 10000, 40000), 5000 * 0.30 + 5000 * 0.15);
  SetFieldUnchecked(2);
  EXPECT_DOUBLE_EQ(TaxAtCappedRate(0.45, 10000, 4000), 4000 * 0.29);
}

// ---- foreign income ----------------------------------------------------------------------

using ForeignIncomeTest = TaxHooksFixture;

TEST_F(ForeignIncomeTest, NoForeignIncomeGivesNoOffsetWhateverTheTablesHold) {
  SetTable(2631, 6, {{"x", "", "", "5000"}});
  CalcForeignIncomeTotals();
  EXPECT_EQ(Val(192), 0);
  EXPECT_EQ(Val(2661), 5000);
  EXPECT_EQ(TaxCalcState().CalcTax, 0);  // no tax was worked out
}

TEST_F(ForeignIncomeTest, OffsetLimit) {
  struct Case {
    const char* name;
    const char* taxPaid;
    double taxable;
    QStringList exemptRow;
    double offset;
  } cases[] = {
      {"paid within 1000", "800", 50000, {}, 850},
      {"no net foreign income", "5000", 50000, {}, 1050},
      {"extra tax below the cap", "5000", 50000, {}, 1050},
      {"negative exempt employment", "5000", 50000, {"E", "100", "300"}, 0},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    SetFieldVal(96, c.taxable);
    // Other foreign income: received, deductions, tax paid, franking, tax on earlier income.
    const bool net = QString(c.name) != "no net foreign income";
    SetTable(2631, 6, {{"x", net ? "500" : "", "", c.taxPaid, "", "50"}});
    if (!c.exemptRow.isEmpty()) SetTable(1394, 8, {c.exemptRow});
    SetFieldVal(180, net ? 1 : 0);
    SetFieldVal(1396, net ? 0 : 1);
    if (!net) SetFieldVal(1396, -1);
    CalcForeignIncomeTotals();
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(Val(192), c.offset);
  }
}

TEST_F(ForeignIncomeTest, TheExtraTaxSetsTheLimitAboveTheCap) {
  SetFieldVal(96, 50000);
  SetFieldVal(180, 10000);  // net foreign income 10000: 3000 more tax in the 30% band
  SetTable(2631, 6, {{"x", "", "", "5000", "", "0"}});
  CalcForeignIncomeTotals();
  EXPECT_DOUBLE_EQ(Val(192), 3000);
}

TEST_F(ForeignIncomeTest, EmployeeShareSchemeDiscount) {
  struct Case {
    const char* eligible;
    double taxable;
    double assessable;
  } cases[] = {{"600", 50000, 100}, {"1500", 50000, 600}, {"1500", 180001, 1600}, {"", 50000, 100}};
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    SetFieldVal(96, c.taxable);
    SetTable(2737, 9, {{"Employer", "1", c.eligible, "100", "", "", "7", "", ""}});
    CalcEmployeeShareSchemeAmounts();
    EXPECT_DOUBLE_EQ(Val(2578), c.assessable) << c.eligible << " " << c.taxable;
    EXPECT_EQ(Val(2698), 7);
  }
}
}  // namespace
