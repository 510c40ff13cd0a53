/*
 * Checks how losses of earlier years are deducted from net income, primary production (PP) first.
 * Each test fills the loss lists and income fields, runs the calculation, then reads both the
 * stored grid and the result fields. Rows typed into the grid are input to the next run, so some
 * tests load it, change one cell, save it and calculate again.
 */
#include "CalcFields.h"
#include "FieldStore.h"
#include "TaxLosses.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
class TaxLossesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
  static double Cell(int row, int column) { return TTableView(CalculationsGrid5102).Row(row).Amount(column); }
  // The first two are the PP and other losses deducted; the last three are the PP, other and total
  // losses available, which income does not limit.
  static void ExpectResults(double f208, double f209, double f2040, double f2041, double f2042) {
    EXPECT_DOUBLE_EQ(GetFieldVal(208), f208);
    EXPECT_DOUBLE_EQ(GetFieldVal(209), f209);
    EXPECT_DOUBLE_EQ(GetFieldVal(2040), f2040);
    EXPECT_DOUBLE_EQ(GetFieldVal(2041), f2041);
    EXPECT_DOUBLE_EQ(GetFieldVal(2042), f2042);
  }
};

TEST_F(TaxLossesTest, NoLossesGiveAnEmptyTableOfSixRows) {
  CalcTaxLossesOfEarlierYears(false);
  ASSERT_NE(GetFieldLst(1313), nullptr);
  EXPECT_EQ(GetFieldLst(1313)->size(), 24);
  for (int row : {0, 2, 4, 5})
    for (int col : {2, 3}) EXPECT_EQ(Cell(row, col), 0);
  ExpectResults(0, 0, 0, 0, 0);
}

TEST_F(TaxLossesTest, NetIncomeLimitsTheDeductionPPFirst) {
  // Entries run in threes: name, PP loss, other loss. With the 500 from 2637, other losses are
  // 1000 + 1500 + 500 = 3000.
  SetFieldLst(516, QStringList{"Farm", "5000", "1000", "Shop", "", "1500"});
  SetFieldLst(2637, QStringList{"Abroad", "500"});
  SetFieldVal(127, 7000);
  SetFieldVal(1318, 1000);  // net income available 6000
  CalcTaxLossesOfEarlierYears(false);
  EXPECT_DOUBLE_EQ(GetFieldVal(1323), 6000);
  EXPECT_EQ(Cell(0, 2), 5000);
  EXPECT_EQ(Cell(0, 3), 3000);
  // The maximum is the lesser of income 6000 and losses 8000; PP takes 5000, leaving 1000 for the
  // rest.
  EXPECT_EQ(Cell(4, 1), 6000);
  EXPECT_EQ(Cell(4, 2), 5000);
  EXPECT_EQ(Cell(4, 3), 1000);
  EXPECT_EQ(Cell(5, 2), 0);
  EXPECT_EQ(Cell(5, 3), 2000);
  EXPECT_EQ(Cell(5, 1), 2000);
  ExpectResults(5000, 1000, 5000, 3000, 8000);

  // Losses already used (row 1) come off what is available.
  TQivoGrid t(CalculationsGrid5102, "GridDef2010");
  t.LoadFromField();
  t.Rows.GetItem(1).Cells.GetItem(2).SetAsString("4500");
  t.SaveToField();
  CalcTaxLossesOfEarlierYears(false);
  EXPECT_EQ(Cell(2, 2), 500);
  // PP 5000 - 4500 = 500, so the total 3500 fits within the income of 6000 and is deducted whole.
  ExpectResults(500, 3000, 500, 3000, 3500);
}

TEST_F(TaxLossesTest, NegativeNetIncomeDeductsNothing) {
  SetFieldLst(516, QStringList{"Farm", "5000", "3000"});
  SetFieldVal(127, -2000);
  CalcTaxLossesOfEarlierYears(false);
  EXPECT_DOUBLE_EQ(GetFieldVal(1323), 0);
  ExpectResults(0, 0, 5000, 3000, 8000);
}

TEST_F(TaxLossesTest, TypedMaximumRedoesOnlyTheSplit) {
  SetFieldLst(516, QStringList{"Farm", "5000", "3000"});
  SetFieldVal(127, 10000);
  CalcTaxLossesOfEarlierYears(false);
  ExpectResults(5000, 3000, 5000, 3000, 8000);
  TQivoGrid t(CalculationsGrid5102, "GridDef2010");
  t.LoadFromField();
  t.Rows.GetItem(4).Cells.GetItem(1).SetAsString("2000");
  t.SaveToField();
  // Passing true keeps the typed 2000 instead of working out 8000 again; PP absorbs it all.
  CalcTaxLossesOfEarlierYears(true);
  EXPECT_EQ(Cell(4, 2), 2000);
  EXPECT_EQ(Cell(4, 3), 0);
  EXPECT_EQ(Cell(5, 2), 3000);
  EXPECT_EQ(Cell(5, 3), 3000);
  ExpectResults(2000, 0, 5000, 3000, 8000);
  // A cell that is not a number counts as nothing.
  t = TQivoGrid(CalculationsGrid5102, "GridDef2010");
  t.LoadFromField();
  t.Rows.GetItem(4).Cells.GetItem(1).SetAsString("lots");
  t.SaveToField();
  CalcTaxLossesOfEarlierYears(true);
  ExpectResults(0, 0, 5000, 3000, 8000);
}
}  // namespace
