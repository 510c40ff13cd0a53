// The totals walk the worksheets that exist: a worksheet number nobody entered is never filled
// with a new worksheet, however high the numbers around it.

#include "CalcFixture.h"
#include "ItemTotals.h"
#include "LumpSumComponents.h"
#include "RecalcDerivedFields.h"

class WorksheetWalkTest : public CalcFixture {};

TEST_F(WorksheetWalkTest, TotalsStoreOnlyTheWorksheetsThatExist) {
  for (int kind : {1684, 1682}) {
    for (int n : {1, 5000}) {
      SelectWorksheet(kind, n);
      SetFieldVal(711, 1000.0 * n);
      SetFieldVal(712, 10.0 * n);
      StoreWorksheet(kind, n);
    }
  }
  RecalcDerivedFields();
  TETPSLSTaxRates rates;
  CollectTerminationPayments(rates);
  CollectSuperLumpSums(rates);
  for (int kind : {1684, 1682}) {
    EXPECT_EQ(WorksheetNumbers(kind), (std::vector<int>{1, 5000})) << kind;
    EXPECT_EQ(GetWorksheetCount(kind), 5000) << kind;
  }
  // The sums are those of the two worksheets.
  EXPECT_EQ(GetFieldVal(63), 1000.0 + 5000000.0);
  EXPECT_EQ(GetFieldVal(599), 10.0 + 50000.0);
}
