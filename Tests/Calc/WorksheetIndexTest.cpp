// The recalculation and the tax estimate find worksheets through an index of each kind's
// records. On a generated return with many worksheets of every kind the totals walk (with gaps
// in the numbers and one kind's records spread out), the whole store after a recalculation, an
// estimate, an edit and a second recalculation is the same as when every lookup walks the lists.

#include "CalcFixture.h"
#include "RecalcDerivedFields.h"
#include "TableLayouts.h"
#include "TaxEstimate.h"
#include "WorksheetRecordList.h"
#include "WorksheetTotals.h"

namespace {
class WorksheetIndexTest : public CalcFixture {
 protected:
  void TearDown() override {
    TWorksheetRecordList::SetWalkedForTest(false);
    CalcFixture::TearDown();
  }
};

using TStore = std::vector<TFieldCell>;

TStore Snapshot() {
  TStore cells(FIELD_COUNT + 1);
  for (int f = 1; f <= FIELD_COUNT; ++f) cells[static_cast<size_t>(f)] = *FieldCell(f);
  return cells;
}

void Restore(const TStore& cells) {
  for (int f = 1; f <= FIELD_COUNT; ++f) *FieldCell(f) = cells[static_cast<size_t>(f)];
}

// The fields of two stores that differ.
std::vector<int> Differences(const TStore& a, const TStore& b) {
  std::vector<int> fields;
  for (int f = 1; f <= FIELD_COUNT; ++f)
    if (!(a[static_cast<size_t>(f)] == b[static_cast<size_t>(f)])) fields.push_back(f);
  return fields;
}

class TRandom {
 public:
  uint32_t Below(uint32_t n) {
    FSeed = FSeed * 1103515245u + 12345u;
    return (FSeed >> 16) % n;
  }
  // A blank, an entered zero or an amount with cents.
  double Amount() {
    const uint32_t r = Below(10);
    if (r == 0) return 0;
    if (r == 1) return ENTERED_ZERO;
    return static_cast<double>(Below(500000)) / 100.0;
  }

 private:
  uint32_t FSeed = 2010;
};

constexpr int kLumpSumKinds[] = {1680, 1682, 1684};
constexpr int kOtherKinds[] = {2,    4,    5,    10,   12,   13,   16,   602,  605, 799,
                               1486, 1675, 1710, 1725, 1726, 1985, 2023, 2064, 2065};

void FillLumpSumWorksheet(TRandom& random, int n) {
  SetFieldVal(711, random.Amount());
  SetFieldVal(712, random.Amount());
  SetFieldVal(713, random.Amount());
  for (int f : {714, 718, 719})
    if (random.Below(3) == 0) SetFieldChecked(f);
  SetFieldStr(715, QStringLiteral("Fund %1").arg(random.Below(4)));
  SetFieldStr(716, QStringLiteral("%1/0%2/%3").arg(10 + n % 18).arg(1 + n % 9).arg(1940 + random.Below(60)));
}

void FillWorksheet(TRandom& random, int n) {
  for (int f = 711; f <= 737; ++f)
    if (random.Below(2) == 0) SetFieldVal(f, random.Amount());
  for (int f = 1100; f <= 1150; ++f)
    if (f != 1116 && f != 1120 && random.Below(3) == 0) SetFieldVal(f, random.Amount());
  SetFieldStr(739, QStringLiteral("Fund %1").arg(n % 6));
  SetFieldStr(1116, random.Below(2) ? QStringLiteral("Buildings") : QStringLiteral("Plant"));
}

void BuildGeneratedReturn() {
  TRandom random;
  SetFieldChecked(2);
  SetFieldChecked(860);
  SetFieldStr(27, QStringLiteral("12/05/1958"));
  for (int f : {65, 67, 83, 84, 89, 90, 92, 93, 106, 146, 147, 180, 187, 195, 200, 210, 214, 502, 544, 590, 824, 887})
    SetFieldVal(f, random.Amount());
  QStringList salary;
  for (int r = 0; r < 30; ++r) {
    QStringList row{"1111111111" + QString::number(r % 10),
                    "Payer",
                    QString::number(3000 + r * 13.25, 'f', 2),
                    r % 5 ? "" : "200",
                    "R",
                    "",
                    QString::number(600 + r, 'f', 2)};
    while (row.size() < TSalaryTable::Layout.width) row << QString();
    salary << row;
  }
  SetFieldLst(TSalaryTable::Layout.field, salary);
  for (int kind : kLumpSumKinds)
    for (int n = 1; n <= 60; ++n) {
      SelectWorksheet(kind, n);
      FillLumpSumWorksheet(random, n);
      StoreWorksheet(kind, n);
    }
  for (int kind : kOtherKinds)
    for (int n = 1; n <= 40; ++n) {
      if (kind == 16 && n % 3 == 0) continue;  // gaps in the numbers
      SelectWorksheet(kind, n);
      FillWorksheet(random, n);
      StoreWorksheet(kind, n);
    }
  // Worksheet 1 of kind 602 gains a record after the others: its records are spread out.
  TWorksheetRecord late{1, 1140, {}};
  late.cell.type = dtCurrency;
  late.cell.value = 12.5;
  WorksheetRecords(602)->push_back(late);
  ZeroWorksheetWindow();
}

// The user's edits between two recalculations: a salary amount and a lump sum change.
void Edit() {
  (*GetFieldLst(TSalaryTable::Layout.field))[TSalaryTable::Gross] = QStringLiteral("4321.50");
  SelectWorksheet(1682, 7);
  SetFieldVal(712, 9876.54);
  SetFieldChecked(714);
  StoreWorksheet(1682, 7);
}

// The stores after each stage, computed with or without the index.
std::vector<TStore> Stages(const TStore& start, bool indexed) {
  TWorksheetRecordList::SetWalkedForTest(!indexed);
  Restore(start);
  ResetTotalsState();
  ResetTaxCalcState();
  std::vector<TStore> stages;
  RecalcDerivedFields();
  stages.push_back(Snapshot());
  CalcTaxEstimate();
  stages.push_back(Snapshot());
  Edit();
  RecalcDerivedFields();
  CalcTaxEstimate();
  stages.push_back(Snapshot());
  return stages;
}
}  // namespace

TEST_F(WorksheetIndexTest, RecalculationWithTheIndexEqualsTheWalk) {
  BuildGeneratedReturn();
  const TStore start = Snapshot();
  const std::vector<TStore> walked = Stages(start, false);
  const std::vector<TStore> indexed = Stages(start, true);
  ASSERT_EQ(walked.size(), indexed.size());
  for (size_t i = 0; i < walked.size(); ++i)
    EXPECT_EQ(Differences(walked[i], indexed[i]), std::vector<int>{}) << "stage " << i;
  // The worksheets were read: the lump sums and the rental totals are there.
  Restore(indexed.back());
  EXPECT_GT(Val(2442), 0);
  EXPECT_NE(Val(195), 0);
  EXPECT_NE(Val(91), 0);
}

// The lump sums' totals and components store a worksheet only when a store would change it.
// Worksheets as a file or a download may leave them (records in ascending order, unnamed, with
// an empty record) are stored by the recalculation just as when every visit stored them: the
// result equals storing each one first. An edit that changes a derived field is stored.
TEST_F(WorksheetIndexTest, LumpSumWorksheetsAreStoredWhereAStoreChangesThem) {
  BuildGeneratedReturn();
  TWorksheetRecordList& records = *WorksheetRecords(1682);
  std::vector<TWorksheetRecord> raw;
  for (int n : WorksheetNumbers(1682)) {
    std::vector<TWorksheetRecord> block;
    for (const TWorksheetRecord& r : records)
      if (r.number == n && r.field != WORKSHEET_NAME_FIELD) block.insert(block.begin(), r);
    if (n % 2 == 0) {
      TWorksheetRecord blank{static_cast<uint16_t>(n), 1150, {}};
      blank.cell.type = dtSmallStr;
      block.push_back(blank);
    }
    raw.insert(raw.end(), block.begin(), block.end());
  }
  records = TWorksheetRecordList(raw);
  const TStore start = Snapshot();

  // Every worksheet stored first, then recalculated and estimated.
  for (int n : WorksheetNumbers(1682)) {
    SelectWorksheet(1682, n);
    StoreWorksheet(1682, n);
  }
  RecalcDerivedFields();
  CalcTaxEstimate();
  const TStore storedFirst = Snapshot();

  Restore(start);
  ResetTotalsState();
  ResetTaxCalcState();
  RecalcDerivedFields();
  CalcTaxEstimate();
  EXPECT_EQ(Differences(storedFirst, Snapshot()), std::vector<int>{});
  EXPECT_EQ(GetWorksheetFieldStr(1682, 0, WORKSHEET_NAME_FIELD), QStringLiteral("Worksheet No 1"));

  // Worksheet 7 comes to have the taxed element ticked: its derived code follows.
  SelectWorksheet(1682, 7);
  SetFieldUnchecked(714);
  StoreWorksheet(1682, 7);
  RecalcDerivedFields();
  const QString before = GetWorksheetFieldStr(1682, 6, 722);
  SelectWorksheet(1682, 7);
  SetFieldChecked(714);
  StoreWorksheet(1682, 7);
  RecalcDerivedFields();
  EXPECT_NE(before, QStringLiteral("Y"));
  EXPECT_EQ(GetWorksheetFieldStr(1682, 6, 722), QStringLiteral("Y"));
}

// Returns of 10, 1,000 and the most depreciating assets a kind holds: the totals, an asset that
// gains a field and the totals again leave every stored field as when every lookup walks the
// list (assets of a few fields, so that the walk stays quick at the limit).
TEST_F(WorksheetIndexTest, AssetTotalsAtEverySizeEqualTheWalk) {
  for (const int count : {10, 1000, MAX_WORKSHEET_NUMBER}) {
    SCOPED_TRACE(count);
    ResetFieldStoreForTest();
    TRandom random;
    for (int n = 1; n <= count; ++n) {
      SelectWorksheet(10, n);
      for (int f : {719, 720, 725}) SetFieldVal(f, random.Amount());
      StoreWorksheet(10, n);
    }
    const TStore start = Snapshot();
    auto stages = [&](bool indexed) {
      TWorksheetRecordList::SetWalkedForTest(!indexed);
      Restore(start);
      std::vector<TStore> stores;
      RecalcWorksheetTotals(10);
      stores.push_back(Snapshot());
      SelectWorksheet(10, (count + 1) / 2);
      SetFieldVal(1121, 250.5);
      StoreWorksheet(10, (count + 1) / 2);
      RecalcWorksheetTotals(10);
      stores.push_back(Snapshot());
      return stores;
    };
    const std::vector<TStore> walked = stages(false), indexed = stages(true);
    for (size_t i = 0; i < walked.size(); ++i)
      EXPECT_EQ(Differences(walked[i], indexed[i]), std::vector<int>{}) << "stage " << i;
    EXPECT_NE(Val(927), 0);
  }
}
