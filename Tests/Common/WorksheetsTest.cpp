#include "FieldStore.h"
#include "TestSupport.h"
#include "Worksheets.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {
constexpr int kKind = 9;  // a rental-property-like kind: field 760

class WorksheetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }

  // Creates worksheet n of the kind with a name and an amount in field 711.
  static void MakeWorksheet(int kind, int n, const QString& name, double amount) {
    SelectWorksheet(kind, n);
    if (!name.isEmpty()) SetFieldStr(WORKSHEET_NAME_FIELD, name);
    if (amount != 0) SetFieldVal(711, amount);
    StoreWorksheet(kind, n);
  }
  static std::vector<std::pair<int, int>> NumbersAndFields(int kind) {
    std::vector<std::pair<int, int>> out;
    if (const auto* r = WorksheetRecords(kind))
      for (const auto& rec : *r) out.emplace_back(rec.number, rec.field);
    return out;
  }
};

TEST_F(WorksheetsTest, StoringAHigherNumberAloneSetsTheCount) {
  EXPECT_EQ(GetWorksheetCount(kKind), 0);
  EXPECT_FALSE(HasWorksheets(kKind));
  SelectWorksheet(kKind, 3);
  EXPECT_EQ(GetFieldType(WORKSHEET_LIST_BASE + kKind), dtWorksheet);
  EXPECT_TRUE(FieldEmpty(WORKSHEET_LIST_BASE + kKind));
  StoreWorksheet(kKind, 3);
  EXPECT_EQ(GetWorksheetCount(kKind), 3);
  EXPECT_TRUE(HasWorksheets(kKind));
  EXPECT_FALSE(FieldEmpty(WORKSHEET_LIST_BASE + kKind));
  // An empty window still creates the worksheet under its default name.
  EXPECT_EQ(GetWorksheetFieldStr(kKind, 2, WORKSHEET_NAME_FIELD), "Worksheet No 3");
  EXPECT_EQ(CurrentWorksheetKind, 0);
  EXPECT_EQ(CurrentWorksheetNumber, 0);
}

TEST_F(WorksheetsTest, StoreUnpacksAndEmptiesTheWindow) {
  WorksheetNameCache = std::make_unique<QStringList>(QStringList{"cached"});
  SelectWorksheet(kKind, 1);
  EXPECT_EQ(CurrentWorksheetKind, kKind);
  SetFieldVal(711, 100.5);
  SetFieldVal(712, 0);  // blank: no record
  SetFieldVal(713, ENTERED_ZERO);
  SetFieldStr(1120, "a long text in the window");
  SetFieldChecked(1150);
  SetFieldLst(1160, QStringList{"r1", "r2"});
  StoreWorksheet(kKind, 1);
  EXPECT_EQ(WorksheetNameCache, nullptr);
  for (int f : WorksheetWindowFields()) ASSERT_EQ(GetFieldType(f), dtNone) << f;

  // Descending field order within the worksheet's block.
  const std::vector<std::pair<int, int>> expected = {{1, 1160}, {1, 1150}, {1, 1120}, {1, 713}, {1, 711}, {1, 710}};
  EXPECT_EQ(NumbersAndFields(kKind), expected);
  EXPECT_EQ(GetWorksheetFieldVal(kKind, 0, 711), 100.5);
  EXPECT_EQ(GetWorksheetFieldVal(kKind, 0, 713), 0.0);      // the entered zero reads 0 ...
  EXPECT_TRUE(GetWorksheetValue(kKind, 0, 713).isValid());  // ... but is stored
  EXPECT_FALSE(GetWorksheetValue(kKind, 0, 712).isValid());
  EXPECT_EQ(GetWorksheetValue(kKind, 0, 1150), QVariant(true));
  EXPECT_EQ(GetWorksheetFieldStr(kKind, 0, 1120), "a long text in the window");
  EXPECT_EQ(GetWorksheetFieldStr(kKind, 0, 711), "");

  SelectWorksheet(kKind, 1);
  EXPECT_EQ(GetFieldVal(711), 100.5);
  EXPECT_EQ(GetFieldStr(710), "Worksheet No 1");
  EXPECT_TRUE(FieldChecked(1150));
  ASSERT_NE(GetFieldLst(1160), nullptr);
  EXPECT_EQ(*GetFieldLst(1160), (QStringList{"r1", "r2"}));
  StoreWorksheet(kKind, 1);
}

// Packing and zeroing visit only the window cells reached since the window was last zeroed: the
// first and last cells of both runs and those on either side of every 64 cells must be stored,
// and left zero, whichever way they were reached, and a worksheet stored after another takes
// nothing of the one before.
TEST_F(WorksheetsTest, EveryReachedWindowCellIsStoredAndZeroed) {
  const int edges[] = {711, 749, 1100, 1123, 1124, 1187, 1188, 1199};
  SelectWorksheet(kKind, 1);
  for (int f : edges)
    if (f != 749) SetFieldVal(f, f);
  SetFieldStr(WORKSHEET_NAME_FIELD, QStringLiteral("first"));
  *FieldCell(749) = *FieldCell(WORKSHEET_NAME_FIELD);  // a cell copied in whole
  StoreWorksheet(kKind, 1);
  for (int f : WorksheetWindowFields()) ASSERT_EQ(*FieldCell(f), TFieldCell()) << f;

  SelectWorksheet(kKind, 2);
  SetFieldVal(1124, 5);
  StoreWorksheet(kKind, 2);
  const std::vector<std::pair<int, int>> expected = {{1, 1199}, {1, 1188}, {1, 1187}, {1, 1124}, {1, 1123}, {1, 1100},
                                                     {1, 749},  {1, 711},  {1, 710},  {2, 1124}, {2, 710}};
  EXPECT_EQ(NumbersAndFields(kKind), expected);

  SelectWorksheet(kKind, 1);
  for (int f : edges) {
    if (f != 749) {
      EXPECT_EQ(GetFieldVal(f), f) << f;
    }
  }
  EXPECT_EQ(GetFieldStr(749), QStringLiteral("first"));
  FieldChecked(1150);  // only read
  ZeroWorksheetWindow();
  for (int f : WorksheetWindowFields()) ASSERT_EQ(*FieldCell(f), TFieldCell()) << f;
}

TEST_F(WorksheetsTest, SelectingAndStoringUnchangedKeepsTheRecords) {
  MakeWorksheet(kKind, 1, "One", 10);
  MakeWorksheet(kKind, 2, "Two", 20);
  SelectWorksheet(kKind, 2);
  SetFieldLst(1160, QStringList{"r"});
  StoreWorksheet(kKind, 2);
  const TWorksheetRecordList before = *WorksheetRecords(kKind);
  for (int n : {1, 2}) {
    SelectWorksheet(kKind, n);
    StoreWorksheet(kKind, n);
  }
  EXPECT_EQ(*WorksheetRecords(kKind), before);
}

// Settling the window leaves every window cell, the modified flag and the selection as storing
// the worksheet and selecting it again does, and the records are written once it is stored: a
// worksheet without a name, a field cleared to an empty text, an amount below a cent, an empty
// text cell that an amount is then set into (refused by its type either way), a box unchecked.
TEST_F(WorksheetsTest, SettlingTheWindowLeavesItAsAStoreAndASelect) {
  const auto run = [](bool settle) {
    ResetFieldStoreForTest();
    MakeWorksheet(kKind, 1, "First", 5);
    SelectWorksheet(kKind, 2);
    SetFieldStr(712, "Kept text");
    SetFieldStr(713, "A long text to be cleared");
    SetFieldChecked(716);
    StoreWorksheet(kKind, 2);
    SelectWorksheet(kKind, 2);
    ClearField(713);
    SetFieldVal(714, 0.0004);
    SetFieldStr(715, "");
    ClearField(716);
    SetFieldUnchecked(717);
    DataModified = false;
    if (settle) {
      SettleWorksheetWindow(kKind, 2);
    } else {
      StoreWorksheet(kKind, 2);
      SelectWorksheet(kKind, 2);
    }
    std::vector<TFieldCell> window;
    for (int f : WorksheetWindowFields()) window.push_back(*FieldCell(f));
    const std::vector<int> state{DataModified, CurrentWorksheetKind, CurrentWorksheetNumber};
    SetFieldVal(715, 3);
    SetFieldVal(718, 4);
    StoreWorksheet(kKind, 2);
    return std::tuple{window, state, *WorksheetRecords(kKind)};
  };
  const auto settled = run(true);
  EXPECT_TRUE(settled == run(false));
  EXPECT_EQ(GetWorksheetFieldStr(kKind, 1, WORKSHEET_NAME_FIELD), "Worksheet No 2");
}

TEST_F(WorksheetsTest, RestoringAWorksheetKeepsItsPlace) {
  MakeWorksheet(kKind, 1, "One", 10);
  MakeWorksheet(kKind, 2, "Two", 20);
  MakeWorksheet(kKind, 3, "Three", 30);
  SelectWorksheet(kKind, 2);
  SetFieldVal(711, 0);  // cleared: its record goes
  SetFieldVal(715, 7);
  StoreWorksheet(kKind, 2);
  const std::vector<std::pair<int, int>> expected = {{1, 711}, {1, 710}, {2, 715}, {2, 710}, {3, 711}, {3, 710}};
  EXPECT_EQ(NumbersAndFields(kKind), expected);
  EXPECT_EQ(GetWorksheetCount(kKind), 3);
}

TEST_F(WorksheetsTest, StoringReplacesTheRecordsWhereTheyStood) {
  auto record = [](int number, int field) {
    TWorksheetRecord r{static_cast<uint16_t>(number), field, {}};
    r.cell.type = dtSmallStr;
    r.cell.text = QStringLiteral("x");
    return r;
  };
  using TLayout = std::vector<std::pair<int, int>>;
  const struct {
    TLayout before;  // numbers and fields as stored
    int number;      // the worksheet stored again with 710, 711 and 712 filled
    TLayout after;
  } cases[] = {
      // One run that grows, at the start, in the middle and at the end.
      {{{1, 710}, {2, 710}, {3, 710}}, 1, {{1, 712}, {1, 711}, {1, 710}, {2, 710}, {3, 710}}},
      {{{1, 710}, {2, 710}, {3, 710}}, 2, {{1, 710}, {2, 712}, {2, 711}, {2, 710}, {3, 710}}},
      {{{1, 710}, {2, 710}, {3, 710}}, 3, {{1, 710}, {2, 710}, {3, 712}, {3, 711}, {3, 710}}},
      // One run that shrinks.
      {{{1, 740}, {1, 730}, {1, 720}, {1, 715}, {2, 710}}, 1, {{1, 712}, {1, 711}, {1, 710}, {2, 710}}},
      // Records spread out: the new ones go where the last of them stood.
      {{{1, 711}, {2, 710}, {1, 710}, {3, 710}}, 1, {{2, 710}, {1, 712}, {1, 711}, {1, 710}, {3, 710}}},
      // A worksheet without records goes after the others.
      {{{2, 710}, {1, 710}}, 3, {{2, 710}, {1, 710}, {3, 712}, {3, 711}, {3, 710}}},
  };
  for (const auto& c : cases) {
    ResetFieldStoreForTest();
    SelectWorksheet(kKind, 1);  // makes the kind's list
    ZeroWorksheetWindow();
    for (auto [number, field] : c.before) WorksheetRecords(kKind)->push_back(record(number, field));
    SelectWorksheet(kKind, c.number);
    ZeroWorksheetWindow();
    for (int f : {710, 711, 712}) SetFieldStr(f, QStringLiteral("y"));
    StoreWorksheet(kKind, c.number);
    EXPECT_EQ(NumbersAndFields(kKind), c.after) << "worksheet " << c.number;
  }
}

TEST_F(WorksheetsTest, DeletingRenumbersTheLaterWorksheets) {
  for (int n = 1; n <= 4; ++n) MakeWorksheet(kKind, n, QString("WS %1").arg(n), n * 10);
  EXPECT_TRUE(DeleteWorksheetRecord(kKind, 2));
  EXPECT_EQ(GetWorksheetCount(kKind), 3);
  const QStringList names = {GetWorksheetFieldStr(kKind, 0, 710), GetWorksheetFieldStr(kKind, 1, 710),
                             GetWorksheetFieldStr(kKind, 2, 710)};
  EXPECT_EQ(names, (QStringList{"WS 1", "WS 3", "WS 4"}));
  EXPECT_EQ(SumWorksheetField(kKind, 711), 10 + 30 + 40);
  EXPECT_TRUE(DeleteWorksheetRecord(kKind + 1, 1));  // a kind without worksheets
  EXPECT_TRUE(DeleteWorksheetRecord(kKind, 9));
  EXPECT_EQ(GetWorksheetCount(kKind), 3);
}

TEST_F(WorksheetsTest, SumsAndEmptinessOverWorksheets) {
  EXPECT_EQ(SumWorksheetField(kKind, 711), 0.0);
  EXPECT_TRUE(WorksheetFieldsEmpty(kKind, {711}));
  MakeWorksheet(kKind, 1, "", 0);
  MakeWorksheet(kKind, 2, "", 2.5);
  EXPECT_EQ(SumWorksheetField(kKind, 711), 2.5);
  EXPECT_FALSE(WorksheetFieldsEmpty(kKind, {711}));
  EXPECT_TRUE(WorksheetFieldsEmpty(kKind, {712, 713}));
  EXPECT_FALSE(WorksheetFieldsEmpty(kKind, {712, 711}));
  EXPECT_TRUE(HasManagedFundWorksheets() == false);
  MakeWorksheet(799, 1, "Fund", 1);
  EXPECT_TRUE(HasManagedFundWorksheets());
}

TEST_F(WorksheetsTest, StoreWithoutASelectionStoresNothing) {
  SetFieldVal(711, 5);
  WorksheetNameCache = std::make_unique<QStringList>();
  StoreWorksheet(kKind, 1);
  EXPECT_EQ(WorksheetRecords(kKind), nullptr);
  EXPECT_EQ(WorksheetNameCache, nullptr);
  EXPECT_EQ(GetFieldType(711), dtNone);
}

TEST_F(WorksheetsTest, LoadingThroughSettersRetypesAndFlags) {
  SelectWorksheet(kKind, 1);
  ResetField(711, dtCurrencyCnt);
  SetFieldVal(711, 1.25);
  SetFieldStr(1120, "a long text in the window");
  SetFieldChecked(1150);
  StoreWorksheet(kKind, 1);

  DataModified = false;
  LoadWorksheetFields(WorksheetRecords(kKind), 1);
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(GetFieldType(711), dtCurrency);  // numbers come back as plain amounts
  EXPECT_EQ(GetFieldVal(711), 1.25);
  EXPECT_EQ(GetFieldStr(1120), "a long text in the window");
  EXPECT_TRUE(FieldChecked(1150));

  DataModified = false;
  CopyWorksheetCells(WorksheetRecords(kKind), 1);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(GetFieldType(711), dtCurrencyCnt);  // raw cells keep their type
  LoadWorksheetFields(nullptr, 1);
  CopyWorksheetCells(nullptr, 1);
  EXPECT_EQ(GetFieldType(711), dtCurrencyCnt);
}

TEST_F(WorksheetsTest, CopyWorksheetCellsSkipsRecordsOfInvalidFields) {
  TWorksheetRecordList records;
  records.push_back({1, 0, {}});
  records.push_back({1, 2844, {}});
  TFieldCell cell;
  cell.type = dtCurrency;
  cell.value = 3;
  records.push_back({1, 712, cell});
  CopyWorksheetCells(&records, 1);
  EXPECT_EQ(GetFieldVal(712), 3.0);
}

TEST_F(WorksheetsTest, CopyWorksheetsAddsToTheDestinationKind) {
  MakeWorksheet(kKind, 1, "One", 10);
  MakeWorksheet(kKind, 2, "Two", 20);
  SelectWorksheet(kKind + 1, 2);
  SetFieldVal(715, 5);
  SetFieldVal(711, 1);
  StoreWorksheet(kKind + 1, 2);
  CopyWorksheets(kKind, kKind + 1);
  EXPECT_EQ(GetWorksheetCount(kKind + 1), 2);
  EXPECT_EQ(GetWorksheetFieldStr(kKind + 1, 1, 710), "Two");
  EXPECT_EQ(GetWorksheetFieldVal(kKind + 1, 1, 711), 20.0);  // overwritten field by field
  EXPECT_EQ(GetWorksheetFieldVal(kKind + 1, 1, 715), 5.0);   // kept
  EXPECT_EQ(GetWorksheetCount(kKind), 2);                    // the source stays

  CopyWorksheets(kKind, kKind);  // onto itself: unchanged
  EXPECT_EQ(GetWorksheetFieldVal(kKind, 0, 711), 10.0);
  CopyWorksheets(kKind + 5, kKind);  // nothing to copy
  EXPECT_EQ(GetWorksheetCount(kKind), 2);
}

TEST_F(WorksheetsTest, CopyWorksheetRecordIsADeepCopyUnderANewNumber) {
  TWorksheetRecord r{4, 1160, {}};
  r.cell.type = dtList;
  r.cell.list = std::make_unique<QStringList>(QStringList{"a"});
  const TWorksheetRecord copy = CopyWorksheetRecord(r, 7);
  EXPECT_EQ(copy.number, 7);
  EXPECT_EQ(copy.field, 1160);
  EXPECT_EQ(copy.cell.declaredType, dtList);
  r.cell.list->append("b");
  EXPECT_EQ(*copy.cell.list, QStringList{"a"});
}

TEST_F(WorksheetsTest, CellTextOfCopiedCells) {
  TFieldCell c;
  c.type = dtSmallStr;
  c.text = "abc";
  EXPECT_EQ(GetCellText(c), "abc");
  c.type = dtCurrency;
  EXPECT_EQ(GetCellText(c), "");
  c.type = dtString;
  EXPECT_EQ(GetCellText(c), "");  // no text held
  c.hasText = true;
  EXPECT_EQ(GetCellText(c), "abc");
}
}  // namespace

// Every lookup and store through the lists' index gives what the walk over the list gives: a
// random run of stores that grow, shrink and add worksheets (with gaps), deletions, reads and
// selections over three kinds, one of them with its records spread out, done both ways.
TEST_F(WorksheetsTest, TheIndexedLookupsGiveWhatTheWalkGives) {
  constexpr int kKinds[] = {kKind, kKind + 1, kKind + 2};
  struct TStep {
    std::vector<std::string> reads;  // what the lookups gave after the step
    TWorksheetRecordList records[3];
  };
  auto run = [&](bool indexed) {
    ResetFieldStoreForTest();
    TWorksheetRecordList::SetWalkedForTest(!indexed);
    std::vector<TStep> steps;
    // The third kind starts with its worksheets' records spread out.
    SelectWorksheet(kKinds[2], 1);
    ZeroWorksheetWindow();
    for (int i = 0; i < 12; ++i) {
      TWorksheetRecord r{static_cast<uint16_t>(1 + i % 3), 711 + i, {}};
      r.cell.type = dtCurrency;
      r.cell.value = i + 1;
      WorksheetRecords(kKinds[2])->push_back(r);
    }
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t below) {
      seed = seed * 1103515245u + 12345u;
      return (seed >> 16) % below;
    };
    for (int i = 0; i < 400; ++i) {
      const int kind = kKinds[next(3)];
      const int number = 1 + static_cast<int>(next(i < 100 ? 8 : 14));
      const uint32_t op = next(10);
      TStep step;
      if (op < 6) {
        SelectWorksheet(kind, number);
        step.reads.push_back((GetFieldAsText(711) + "|" + GetFieldAsText(WORKSHEET_NAME_FIELD)).toStdString());
        // Fill a varying number of fields: the worksheet's run grows or shrinks.
        const int filled = static_cast<int>(next(6));
        for (int k = 0; k < 6; ++k) SetFieldVal(711 + k, k < filled ? double(i + k) : 0.0);
        if (next(4) == 0) SetFieldStr(1120, QStringLiteral("text %1").arg(i));
        StoreWorksheet(kind, number);
      } else if (op == 6) {
        DeleteWorksheetRecord(kind, number);
      } else if (op == 7) {
        LoadWorksheetFields(WorksheetRecords(kind), number);
        step.reads.push_back((GetFieldAsText(712) + "|" + GetFieldAsText(1120)).toStdString());
        ZeroWorksheetWindow();
      } else {
        for (int f : {710, 711, 713, 1120})
          step.reads.push_back(GetWorksheetValue(kind, number - 1, f).toString().toStdString());
      }
      step.reads.push_back(std::to_string(GetWorksheetCount(kind)));
      for (int n : WorksheetNumbers(kind)) step.reads.push_back(std::to_string(n));
      step.reads.push_back(std::to_string(SumWorksheetField(kind, 712)));
      // The whole lists, read every tenth step: worksheets stored with another number of records
      // in between are put in their places together.
      if (i % 10 == 9)
        for (int k = 0; k < 3; ++k)
          if (const auto* records = WorksheetRecords(kKinds[k])) step.records[k] = *records;
      steps.push_back(std::move(step));
    }
    return steps;
  };
  const std::vector<TStep> walked = run(false);
  const std::vector<TStep> indexed = run(true);
  ASSERT_EQ(walked.size(), indexed.size());
  for (size_t i = 0; i < walked.size(); ++i) {
    ASSERT_EQ(walked[i].reads, indexed[i].reads) << "step " << i;
    for (int k = 0; k < 3; ++k) ASSERT_EQ(walked[i].records[k], indexed[i].records[k]) << "step " << i << " kind " << k;
  }
}
