/*
 * Checks three income test amounts by writing entry fields, running the calculation and reading
 * the result. A loss is stored as a positive number, or as 0 when the entries give a gain, and an
 * old result survives while nothing is entered. Later expectations in a test build on its earlier
 * entries.
 */
#include "FieldStore.h"
#include "IncomeTestAmounts.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
class IncomeTestAmountsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
};

TEST_F(IncomeTestAmountsTest, NetFinancialInvestmentLoss) {
  SetFieldVal(75, 500);
  UpdateNetFinancialInvestmentLoss();
  EXPECT_EQ(GetFieldVal(2738), 500);
  EXPECT_EQ(GetFieldVal(2683), 0);
  SetFieldVal(2719, 800);
  UpdateNetFinancialInvestmentLoss();
  EXPECT_EQ(GetFieldVal(2683), 300);
  // The negative 2722 adds its size to the loss: 800 + 200.5 - 500 = 500.5.
  SetFieldVal(2722, -200.5);
  CalcNetFinancialInvestmentLoss();
  EXPECT_DOUBLE_EQ(GetFieldVal(2683), 500.5);
}

TEST_F(IncomeTestAmountsTest, UpdateDoesNothingWhileNothingIsEntered) {
  SetFieldVal(2683, 42);
  UpdateNetFinancialInvestmentLoss();
  EXPECT_EQ(GetFieldVal(2683), 42);
}

TEST_F(IncomeTestAmountsTest, NetRentalPropertyLoss) {
  SetFieldVal(2684, 42);
  CalcNetRentalPropertyLoss();
  EXPECT_EQ(GetFieldVal(2684), 42);  // nothing entered: kept
  SetFieldVal(195, 10000);
  SetFieldVal(196, 7000);
  SetFieldVal(197, 5000);
  CalcNetRentalPropertyLoss();
  EXPECT_EQ(GetFieldVal(2745), -2000);
  EXPECT_EQ(GetFieldVal(2684), 2000);
  // -2000 + 2500 = 500 is a gain, so the earlier loss of 2000 is replaced by 0.
  SetFieldVal(2608, 2500);
  CalcNetRentalPropertyLoss();
  EXPECT_EQ(GetFieldVal(2744), 2500);
  EXPECT_EQ(GetFieldVal(2684), 0);
}

TEST_F(IncomeTestAmountsTest, TargetForeignIncome) {
  SetFieldVal(2682, 7);
  CalcTargetForeignIncome();
  EXPECT_EQ(GetFieldVal(2682), 7);  // nothing to take it from: kept
  SetFieldVal(191, 5000);
  CalcTargetForeignIncome();
  EXPECT_EQ(GetFieldVal(2682), 5000);

  // Rows are five cells wide; the Exempt row's 1000 is overwritten with 191, giving 5000 + 250.
  SetFieldLst(2714, QStringList{"Exempt", "1000", "Y", "1", "a", "Other", "250", "", "2", "b"});
  CalcTargetForeignIncome();
  EXPECT_EQ(GetFieldLst(2714)->at(1), "5000");
  EXPECT_EQ(GetFieldVal(2682), 5250);

  // With 191 at 0 the Exempt cell is blanked and the total becomes the marker, not a plain 0.
  SetFieldVal(191, 0);
  SetFieldLst(2714, QStringList{"Exempt", "1000", "Y", "1", "a"});
  CalcTargetForeignIncome();
  EXPECT_EQ(GetFieldLst(2714)->at(1), "");
  EXPECT_EQ(GetFieldVal(2682), ENTERED_ZERO);
}
}  // namespace
