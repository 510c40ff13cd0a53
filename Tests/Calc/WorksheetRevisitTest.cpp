// The totals that visit every worksheet of a kind read its fields without storing it back when
// a store would change nothing: a worksheet the program stored stays as it is, one whose records
// stand otherwise (in another order, without a name, as a file may hold them) is stored as every
// visit stored it, the totals come out the same either way and the window is left empty.

#include "CalcFixture.h"
#include "CoContributionIncomeTests.h"
#include "ItemTotals.h"
#include "LumpSumComponents.h"
#include "WorksheetRecordList.h"

#include <algorithm>

namespace {

constexpr int kTerminationKind = 1684, kJointKind = 2023;

// The records of a kind put in ascending field order, so that no worksheet reads as stored by
// the program.
void ShuffleRecords(int kind) {
  TWorksheetRecordList& records = *WorksheetRecords(kind);
  std::vector<TWorksheetRecord>& items = records.Edit();
  std::stable_sort(items.begin(), items.end(), [](const TWorksheetRecord& a, const TWorksheetRecord& b) {
    return a.number != b.number ? a.number < b.number : a.field < b.field;
  });
}

// What a visit that selects and stores every worksheet leaves.
TWorksheetRecordList StoredEveryOne(int kind) {
  const TWorksheetRecordList before = *WorksheetRecords(kind);
  for (int n : WorksheetNumbers(kind)) {
    SelectWorksheet(kind, n);
    StoreWorksheet(kind, n);
  }
  TWorksheetRecordList stored = *WorksheetRecords(kind);
  *WorksheetRecords(kind) = before;
  return stored;
}

void ExpectWindowEmpty() {
  EXPECT_EQ(CurrentWorksheetKind, 0);
  EXPECT_EQ(CurrentWorksheetNumber, 0);
  for (int f = 710; f <= 749; ++f) EXPECT_TRUE(FieldEmpty(f)) << f;
}

class WorksheetRevisitTest : public CalcFixture {
 protected:
  void AddTerminationPayments() {
    AddWorksheet(kTerminationKind, 1, {{711, 100.0}, {712, 1000.0}, {714, true}, {720, "Death"}});
    AddWorksheet(kTerminationKind, 2, {{711, 50.0}, {712, 2500.0}, {714, true}, {715, true}});
    AddWorksheet(kTerminationKind, 3, {{711, 7.0}, {712, 300.0}, {713, true}});
  }
};

TEST_F(WorksheetRevisitTest, TerminationPaymentsAreStoredOnlyWhereAStoreChangesThem) {
  for (const bool shuffled : {false, true}) {
    ResetFieldStoreForTest();
    AddTerminationPayments();
    if (shuffled) ShuffleRecords(kTerminationKind);
    const TWorksheetRecordList expected = StoredEveryOne(kTerminationKind);

    CalcETPTotals();
    EXPECT_EQ(*WorksheetRecords(kTerminationKind), expected) << shuffled;
    EXPECT_EQ(GetFieldVal(63), 157.0);
    EXPECT_EQ(GetFieldVal(599), 3800.0);
    EXPECT_EQ(GetFieldStr(2416), QStringLiteral("M"));
    ExpectWindowEmpty();

    if (shuffled) ShuffleRecords(kTerminationKind);
    TETPSLSTaxRates rates;
    CollectTerminationPayments(rates);
    EXPECT_EQ(*WorksheetRecords(kTerminationKind), expected) << shuffled;
    EXPECT_EQ(AmountAtRate(rates, 0.45), 2500.0);
    ExpectWindowEmpty();
  }
}

TEST_F(WorksheetRevisitTest, OneTerminationPaymentIsReadAsStored) {
  AddWorksheet(kTerminationKind, 1, {{711, 100.0}, {712, 1000.0}, {713, true}, {717, "01/07/2009"}});
  ShuffleRecords(kTerminationKind);
  const TWorksheetRecordList expected = StoredEveryOne(kTerminationKind);
  CalcETPTotals();
  EXPECT_EQ(*WorksheetRecords(kTerminationKind), expected);
  EXPECT_EQ(GetFieldStr(2416), QStringLiteral("T"));
  EXPECT_EQ(GetFieldStr(2412), QStringLiteral("01/07/2009"));
  ExpectWindowEmpty();
  // Stored as the program stores it, the worksheet is left alone.
  CalcETPTotals();
  EXPECT_EQ(*WorksheetRecords(kTerminationKind), expected);
  ExpectWindowEmpty();
}

// The joint worksheets' row totals are stored when they change and left as they are otherwise.
TEST_F(WorksheetRevisitTest, JointWorksheetRowTotalsFollowTheirAmounts) {
  AddWorksheet(kJointKind, 1, {{711, 100.0}, {712, 50.0}, {721, 20.0}, {723, 30.0}, {734, 5.0}});
  AddWorksheet(kJointKind, 2, {{713, 10.0}});
  ShuffleRecords(kJointKind);
  const auto stored = [](int n, int field) {
    double value = 0;
    for (const TWorksheetRecord& r : *WorksheetRecords(kJointKind))
      if (r.number == n && r.field == field) value = r.cell.value;
    return value;
  };
  const auto expectTotals = [&](int n, std::initializer_list<double> totals) {
    int field = 739;
    for (double t : totals) EXPECT_EQ(stored(n, field++), t) << n << " " << field - 1;
  };
  CalcSCCJointWorksheetRowTotals();
  expectTotals(1, {150, 20, 30, 5, 120, 15, 135});
  expectTotals(2, {10, 0, 0, 0, 10, 0, 10});
  ExpectWindowEmpty();

  const TWorksheetRecordList settled = *WorksheetRecords(kJointKind);
  CalcSCCJointWorksheetRowTotals();
  EXPECT_EQ(*WorksheetRecords(kJointKind), settled);

  // A changed amount changes the totals that follow from it.
  SelectWorksheet(kJointKind, 1);
  SetFieldVal(723, 200.0);
  StoreWorksheet(kJointKind, 1);
  CalcSCCJointWorksheetRowTotals();
  expectTotals(1, {150, 20, 200, 5, -50, 15, -35});
  expectTotals(2, {10, 0, 0, 0, 10, 0, 10});
  ExpectWindowEmpty();
}

// The worksheets' amounts against the return's: the last record of a field counts and an entered
// zero adds nothing.
TEST_F(WorksheetRevisitTest, JointAmountsAboveTheReturnAmountsAreFound) {
  EXPECT_FALSE(SCCWorksheetsExceedReturnAmounts());
  AddWorksheet(kJointKind, 1, {{711, 0.0}, {712, 0.0}});
  AddWorksheet(kJointKind, 2, {{711, 0.0}});
  EXPECT_FALSE(SCCWorksheetsExceedReturnAmounts());
  // A later record of the same field wins over the one before it.
  TWorksheetRecord later = WorksheetRecords(kJointKind)->front();
  later.number = 2;
  later.field = 711;
  later.cell.type = dtCurrency;
  later.cell.value = 5;
  WorksheetRecords(kJointKind)->push_back(later);
  EXPECT_TRUE(SCCWorksheetsExceedReturnAmounts());
}

}  // namespace
