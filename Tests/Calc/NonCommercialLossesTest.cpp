/*
 * Checks the income used for the non-commercial loss test, the losses added back to it, and the
 * calculation that turns business worksheets into activities and totals. The income tests fill
 * fields and read one returned number. The calculation tests store worksheets of kind 6, run
 * Calculate, and look in three places: the total fields, the activity objects and the worksheets,
 * which the calculation also writes to. Worksheets are added and selected by numbers from 1 but
 * read back, like activities, by index from 0.
 */
#include "CalcFixture.h"
#include "NonCommercialLosses.h"

namespace {
class NonCommercialLossesTest : public CalcFixture {};

TEST_F(NonCommercialLossesTest, IncomeRequirementCases) {
  struct TCase {
    double taxable, fringe, activityLoss;
    double expected;
  };
  const TCase cases[] = {
      {100000, 3737, 0, 100000},  // fringe benefits below 3738 add nothing
      {100000, 3738, 0, 103738},  // from 3738 they count whole
      {-5000, 0, 2000, 0},        // a taxable loss larger than the added-back losses floors at 0
      {50000, 0, 2000, 52000},    // allowed activity losses are added back
  };
  for (const TCase& c : cases) {
    ResetFieldStoreForTest();
    SetFieldVal(96, c.taxable);
    SetFieldVal(126, c.fringe);
    if (c.activityLoss != 0)
      SetTable(582, 14, {{"a", "Sole trader", "1 - Turnover test", "0", QString::number(c.activityLoss)}});
    EXPECT_EQ(CalcNonCommercialLossIncome(), c.expected) << c.taxable << " " << c.fringe;
  }
  ResetFieldStoreForTest();
  SetFieldVal(96, 1000);
  SetFieldVal(2680, 10);
  // The marker for a typed zero must not leak into the sum, which stays 1000 + 10.
  SetFieldVal(126, 0.0011);  // entered zero
  EXPECT_EQ(CalcNonCommercialLossIncome(), 1010);
}

TEST_F(NonCommercialLossesTest, AllowedLossesCountOnlyPassingCodes) {
  SetTable(582, 14,
           {{"a", "", "1 - Turnover test", "10", "20", "30"},
            {"b", "", "0 - Passive investment income", "100", "100", "100"},
            {"c", "", "8 - Deferred loss", "100", "100", "100"},
            {"d", "", "Error", "100", "100", "100"},
            {"e", "", "9 - Small and general business tax break", "1", "", "x"}});
  // Codes 1 and 9 pass: 10 + 20 + 30 from the first row and 1 from the last, where the empty cell
  // and the x count as 0.
  EXPECT_DOUBLE_EQ(SumAllowedActivityLosses(), 61);
}

TEST_F(NonCommercialLossesTest, NonResidentTakesOutInvestmentIncome) {
  SetFieldVal(96, 10000);
  SetFieldVal(89, 500);
  SetFieldVal(73, 3000);
  SetFieldVal(2006, 1000);
  SetFieldVal(214, 7);
  // 10000 less net investment income of 3000 + 1000 - 500, plus 7.
  EXPECT_DOUBLE_EQ(CalcNonCommercialLossIncomeNonResident(), 6507);
  SetFieldVal(77, 20000);
  // The income left after taking out investment income is floored at 0 before the 7 is added, so
  // the result is 7 and not negative.
  EXPECT_DOUBLE_EQ(CalcNonCommercialLossIncomeNonResident(), 7);
}

TEST_F(NonCommercialLossesTest, DeferredLossTotalsAndTexts) {
  AddWorksheet(6, 1, {{710, " Farm "}, {711, true}, {721, true}, {728, 100.0}, {729, 50.0}, {725, 12.5}});
  AddWorksheet(6, 2, {{710, "Shop"}, {712, true}, {721, true}});
  AddWorksheet(6, 3, {{710, "Idle"}, {728, 999.0}, {724, "PR"}});
  AddWorksheet(6, 4, {{710, "Art"}, {720, true}, {724, "PR"}, {727, 2009.0}, {726, 45.0}, {729, 2000.0}});
  TNonCommercialBusinessLossCalculation calc;
  calc.Calculate(true);
  EXPECT_EQ(Val(2216), 100);
  EXPECT_EQ(Val(2217), 50);
  // Only Farm's 100 + 50 counts. Idle has no valid loss type and Art's code is not a deferred
  // loss, so their 999 and 2000 stay out.
  EXPECT_EQ(Val(392), 150);
  EXPECT_EQ(Val(383), 150);
  // No sole trader loss was found, and the total is stored as the zero marker.
  EXPECT_DOUBLE_EQ(Val(391), 0.0011);
  EXPECT_EQ(Val(381), 4);
  ASSERT_EQ(calc.Count(), 4);
  const auto* farm = calc.Activity(0);
  EXPECT_EQ(farm->Description, "Farm");
  EXPECT_EQ(farm->BusinessType, "Partnership");
  EXPECT_EQ(farm->LossType, "8 - Deferred loss");
  EXPECT_EQ(farm->DeferredPriorYear, "12");  // halves to even
  EXPECT_EQ(farm->LossAmount, "150");
  EXPECT_EQ(farm->RulingDetails, "");
  EXPECT_EQ(calc.Activity(1)->BusinessType, "Sole trader");
  const auto* idle = calc.Activity(2);
  EXPECT_EQ(idle->LossType, "Error");
  EXPECT_EQ(idle->BusinessType, " ");
  EXPECT_EQ(idle->RulingCode, "");  // ruling fields kept only for code 5
  // The ruling is blanked in the stored worksheet too, not just in the activity.
  EXPECT_EQ(GetWorksheetFieldStr(6, 2, 724), "");
  EXPECT_EQ(calc.Activity(3)->RulingDetails, "PR2009/45");
  EXPECT_EQ(calc.Activity(4), nullptr);
  EXPECT_DOUBLE_EQ(GetWorksheetFieldVal(6, 0, 713), 150);
}
// Calculated again, each worksheet is stored as the calculation leaves it: a loss that changed and
// a ruling that may not be kept are written, and no worksheet is left in the window.
TEST_F(NonCommercialLossesTest, CalculatedAgainStoresWhatChanged) {
  AddWorksheet(6, 1, {{710, "Farm"}, {711, true}, {721, true}, {728, 100.0}});
  AddWorksheet(6, 2, {{710, "Shop"}, {712, true}, {721, true}, {729, 40.0}});
  // A temporary object does the first run, so only the stored worksheets carry anything over to
  // the second.
  TNonCommercialBusinessLossCalculation().Calculate(true);
  // Selecting brings the worksheet into the window fields, where it is edited; StoreWorksheet then
  // puts it back. Without that last step the calculation would not see the change.
  SelectWorksheet(6, 1);
  SetFieldVal(729, 20);
  StoreWorksheet(6, 1);
  SelectWorksheet(6, 2);
  SetFieldStr(724, "PR");  // a ruling without the commissioner's discretion
  StoreWorksheet(6, 2);
  TNonCommercialBusinessLossCalculation calc;
  calc.Calculate(true);
  EXPECT_DOUBLE_EQ(GetWorksheetFieldVal(6, 0, 713), 120);
  EXPECT_DOUBLE_EQ(GetWorksheetFieldVal(6, 1, 713), 40);
  EXPECT_EQ(GetWorksheetFieldStr(6, 1, 724), "");
  // Farm's partnership loss is now 100 + 20; Shop's 40 goes to the sole trader total in 391.
  EXPECT_EQ(Val(383), 120);
  EXPECT_EQ(Val(391), 40);
  EXPECT_EQ(calc.Activity(1)->LossAmount, "40");
  EXPECT_EQ(CurrentWorksheetKind, 0);
  EXPECT_EQ(GetFieldStr(710), "");
}
}  // namespace
