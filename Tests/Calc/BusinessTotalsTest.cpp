/*
 * Checks the business totals: net personal services income, primary production results,
 * depreciation pool deductions, the small business pool code and the survival of a stored table.
 * Each test fills fields by number, runs one or more calculation stages, then reads the results
 * back from the same store. Results left by one run are therefore visible to the next unless the
 * store is reset.
 */
#include "BusinessTotals.h"
#include "CalcFixture.h"

namespace {
class BusinessTotalsTest : public CalcFixture {
 protected:
  void RunBothStages() {
    CalcBusinessTotalsFirstStage();
    CalcBusinessTotalsSecondStage();
  }
};

TEST_F(BusinessTotalsTest, NetPersonalServicesIncome) {
  struct Case {
    // Income cancelled out by deductions gives ENTERED_ZERO, while nothing on either side gives a
    // plain 0.
    double income, deductions, net;
  } cases[] = {{10000, 10000, ENTERED_ZERO}, {0, 0, 0}, {10000, 2500.5, 7499.5}, {100, 300, -200}};
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    SetFieldVal(264, c.income);
    SetFieldVal(284, c.deductions);
    CalcBusinessTotalsFirstStage();
    EXPECT_DOUBLE_EQ(Val(387), c.net) << c.income << " " << c.deductions;
  }
}

TEST_F(BusinessTotalsTest, PrimaryProductionResults) {
  // The deferred loss is taken off after 1236: 5000 - 1000 = 4000 there, then 4000 - 1500 = 2500
  // in 163. An income of -0.5 stays as it is in 296, but the total in 299 becomes an entered zero.
  struct Case {
    const char* name;
    double income, expenses, deferred;
    double total299, other296, net1236, net163;
  } cases[] = {
      {"small negative income", -0.5, 0, 0, ENTERED_ZERO, -0.5, ENTERED_ZERO, ENTERED_ZERO},
      {"expenses without income", 0, 500, 0, 0, ENTERED_ZERO, -500, -500},
      {"income equals expenses", 1000, 1000, 0, 1000, 1000, ENTERED_ZERO, ENTERED_ZERO},
      {"deferred loss", 5000, 1000, 1500, 5000, 5000, 4000, 2500},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    SetFieldVal(497, c.income);  // other business income, PP
    SetFieldVal(302, c.expenses);
    SetFieldVal(1239, c.deferred);
    RunBothStages();
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(Val(299), c.total299);
    EXPECT_DOUBLE_EQ(Val(296), c.other296);
    EXPECT_DOUBLE_EQ(Val(1236), c.net1236);
    EXPECT_DOUBLE_EQ(Val(163), c.net163);
  }
}

TEST_F(BusinessTotalsTest, SimplifiedDepreciationWritesThePoolDeductions) {
  // A stale amount that the ticked box must overwrite with 100 + 50 = 150.
  SetFieldVal(1342, 77);
  SetFieldVal(1379, 100);
  SetFieldVal(1380, 50);
  SetFieldVal(1363, 10);
  SetFieldChecked(2577);
  CalcBusinessNetIncome();
  EXPECT_EQ(Val(1342), 150);
  EXPECT_EQ(Val(336), 110);
  SetFieldUnchecked(2577);
  SetFieldVal(1361, 40);
  CalcBusinessNetIncome();
  // With the box unticked the recalculation resets 1342 instead of keeping the earlier 150.
  EXPECT_EQ(Val(1342), 0);
  EXPECT_EQ(Val(1369), 40);  // 110 + 40 less the pool (100) and other (10) deductions
  EXPECT_EQ(Val(374), 40);
}

TEST_F(BusinessTotalsTest, SmallBusinessPoolCode) {
  struct Case {
    std::vector<std::pair<int, double>> amounts;
    const char* flag;
    const char* code;
  } cases[] = {
      {{{336, 2000}, {1381, 300}}, "Y", "S"},
      {{{336, 2000}, {1381, 300}, {1363, 100}}, "Y", "M"},
      {{{336, 2000}, {1381, 300}}, "N", ""},
      {{{336, 2000}}, "Y", ""},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    for (auto [f, v] : c.amounts) SetFieldVal(f, v);
    SetFieldStr(1446, c.flag);
    // Seeds an outdated code, so the cases expecting an empty text prove that it is cleared.
    SetFieldStr(2009, "old");
    CalcBusinessTotalsFirstStage();  // 338 := 336 + 337
    SetSmallBusinessPoolCode();
    EXPECT_EQ(Str(2009), c.code) << c.amounts.size() << c.flag;
  }
}

TEST_F(BusinessTotalsTest, PersonalServicesTableIsNotDeletedByTheRecalculation) {
  SetTable(393, 3, {{"a", "b", "c"}});
  CalcBusinessTotalsFirstStage();
  // Stops the test here on a null list, since the next line dereferences it.
  ASSERT_NE(GetFieldLst(393), nullptr);
  EXPECT_EQ(GetFieldLst(393)->size(), 3);
}
}  // namespace
