/*
 * Checks which tax questions count as having data and what review status they report, using
 * fields, lists and worksheets written straight into the global field store. TaxQuestionHasData is
 * asked again after each change, so later checks in a test rest on what earlier lines stored.
 * Worksheets are added through select, fill and store. Hooks and review marks live outside the
 * test object, so the fixture clears them after each test.
 */
#include "FieldRoutines.h"
#include "ReviewManager.h"
#include "TaxQuestions.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
class TaxQuestionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
  void TearDown() override {
    SetQuestionCatalogueHooks({});
    TReviewManager::Clear();
  }
  // The worksheet must be selected before its name is set, because storing packs the fields of the
  // current selection.
  static void StoreSheet(int kind, int number) {
    SelectWorksheet(kind, number);
    SetFieldStr(WORKSHEET_NAME_FIELD, "Sheet");
    StoreWorksheet(kind, number);
  }
};
}  // namespace

TEST_F(TaxQuestionsTest, Names) {
  EXPECT_EQ(TAX_QUESTION_COUNT, 78);
  EXPECT_EQ(StrToTaxQuestion("NetRentalPropertyLoss"), 76);
  EXPECT_EQ(StrToTaxQuestion("salary"), 0);
  EXPECT_EQ(StrToTaxQuestion("summary"), -1);
}

TEST_F(TaxQuestionsTest, PaymentSummariesCountForSalaryAndLumpSums) {
  EXPECT_FALSE(TaxQuestionHasData(salary));
  StoreSheet(9, 1);
  EXPECT_TRUE(TaxQuestionHasData(salary));
  EXPECT_TRUE(TaxQuestionHasData(lumpsums));
  // An amount in field 395 rules out salary although the worksheet is still there, but leaves lump
  // sums alone. Field 394 then brings salary back while 395 still holds 100.
  SetFieldVal(395, 100);
  EXPECT_FALSE(TaxQuestionHasData(salary));
  EXPECT_TRUE(TaxQuestionHasData(lumpsums));
  SetFieldVal(394, ENTERED_ZERO);  // an entered zero is data
  EXPECT_TRUE(TaxQuestionHasData(salary));
}

TEST_F(TaxQuestionsTest, RulesOfSingleQuestions) {
  SetFieldVal(554, 0);
  EXPECT_FALSE(TaxQuestionHasData(car));
  SetFieldVal(556, ENTERED_ZERO);
  EXPECT_TRUE(TaxQuestionHasData(car));

  SetFieldVal(819, 6);  // the spouse reset's value
  EXPECT_FALSE(TaxQuestionHasData(spouseorkid));
  SetFieldVal(818, 2);
  EXPECT_TRUE(TaxQuestionHasData(spouseorkid));

  SetFieldStr(27, "01/01/1955");
  SetFieldVal(2051, 63000);
  EXPECT_FALSE(TaxQuestionHasData(matureage));  // not a resident
  SetFieldChecked(2);
  // The box is now checked, but 63000 still fails: the amount must lie below that limit, so 62999
  // is the first one tried that passes.
  EXPECT_FALSE(TaxQuestionHasData(matureage));
  SetFieldVal(2051, 62999);
  EXPECT_TRUE(TaxQuestionHasData(matureage));

  // Two groups of four cells. The first alone, ending in "0" and an empty text, is no data, so the
  // answer comes from the second group with its 15.
  SetFieldLst(1313, QStringList{"2008", "a", "0", "", "2007", "b", "", "15"});
  EXPECT_TRUE(TaxQuestionHasData(losses));
  SetFieldLst(1313, QStringList{"2008", "a", "0", ""});
  EXPECT_FALSE(TaxQuestionHasData(losses));

  EXPECT_FALSE(TaxQuestionHasData(foreignsource));
  // Tax paid on previous income: the column total of the foreign other-income table (15).
  SetFieldLst(2631, QStringList{"Rent abroad", "", "", "", "", "12"});
  EXPECT_TRUE(TaxQuestionHasData(foreignsource));
  ClearField(2631);
  EXPECT_FALSE(TaxQuestionHasData(foreignsource));
  SetFieldVal(2700, 5);
  EXPECT_TRUE(TaxQuestionHasData(foreignsource));

  SetFieldStr(412, "x");
  EXPECT_TRUE(TaxQuestionHasData(other));
  EXPECT_FALSE(TaxQuestionHasData(partnershipsAndTrusts));
  // No trust worksheet is stored here; the hook's answer alone gives trusts data, and the combined
  // question follows.
  SetQuestionCatalogueHooks({.managedFundsHaveTrustIncome = [] { return true; }});
  EXPECT_TRUE(TaxQuestionHasData(trusts));
  EXPECT_TRUE(TaxQuestionHasData(partnershipsAndTrusts));
}

TEST_F(TaxQuestionsTest, Status) {
  RegisterReviewItems();
  EXPECT_EQ(GetTaxQuestionStatus(interest), 0);
  SetFieldStr(73, "12");
  EXPECT_EQ(GetTaxQuestionStatus(interest), 2);
  MarkForReview("TQ09_01");
  // A review mark outranks data: field 73 is still filled, yet the status goes from 2 to 1.
  EXPECT_EQ(GetTaxQuestionStatus(interest), 1);
  EXPECT_EQ(GetTaxQuestionStatus(funds), 0);
  MarkForReview("TQManagedFunds01|prefill");
  EXPECT_EQ(GetTaxQuestionStatus(funds), 1);  // no worksheet of kind 799 needed
  MarkForReview("TQ10_06");
  EXPECT_EQ(GetTaxQuestionStatus(partnershipsAndTrusts), 1);
  EXPECT_EQ(GetTaxQuestionStatus(partnerships), 0);
}

TEST_F(TaxQuestionsTest, AnyDeductionQuestionReadsTheNavigationDocument) {
  EXPECT_FALSE(AnyDeductionQuestionHasData());
  SetFieldVal(556, 120);  // work-related car expenses
  EXPECT_TRUE(AnyDeductionQuestionHasData());
}
