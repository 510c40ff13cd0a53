/*
 * Checks the totals worked out for each kind of worksheet, and the list routines that save, name,
 * delete and close worksheets. The totals tests put worksheets into the field store through the
 * window, call the recalculation for a kind and read the total fields back. The store, the window
 * and a few globals such as DataModified are shared by everything here, so a test that runs
 * several cases resets the store before each one. The last test installs an object for class kinds
 * and checks from its log which of its methods the list routines call, and in what order.
 */
#include "CalcFixture.h"
#include "RecalcDerivedFields.h"

namespace {
class WorksheetTotalsTest : public CalcFixture {};

TEST_F(WorksheetTotalsTest, RentalTotals) {
  struct Case {
    const char* name;
    std::vector<std::vector<TEntry>> sheets;
    double income, interest, works, other, net;
  };
  // The five numbers are expected at 195 to 199 in that order. In the third case 1113 is the
  // interest, 1105 and 1130 add up to 3000 of other expenses, and the net is 20000 - 5000 - 0 -
  // 3000 = 12000. A net of nothing is an entered zero when worksheets have amounts, but a plain 0
  // when there are none.
  const Case cases[] = {
      {"no worksheets", {}, 0, 0, 0, 0, 0},
      {"income entered as zero", {{{1103, ENTERED_ZERO}}}, ENTERED_ZERO, 0, 0, 0, ENTERED_ZERO},
      {"one property",
       {{{1103, 20000.0}, {1113, 5000.0}, {1105, 1000.0}, {1130, 2000.0}}},
       20000,
       5000,
       0,
       3000,
       12000},
      {"an entered-zero expense then a real one",
       {{{1103, 100.0}, {1105, ENTERED_ZERO}}, {{1103, 20000.0}, {1106, 3000.0}}},
       20100,
       0,
       0,
       3000,
       17100},
      {"expenses equal income", {{{1103, 500.0}, {1119, 500.0}}}, 500, 0, 500, 0, ENTERED_ZERO},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    // Old totals of 7 make a field that the recalculation fails to rewrite show up, above all in
    // the case without worksheets, where zeros are expected.
    for (int f = 195; f <= 199; ++f) SetFieldVal(f, 7);
    for (size_t i = 0; i < c.sheets.size(); ++i) {
      // Worksheet numbers start at 1, the case's list at 0.
      SelectWorksheet(4, static_cast<int>(i) + 1);
      for (const TEntry& e : c.sheets[i]) SetWindowValue(e);
      StoreWorksheet(4, static_cast<int>(i) + 1);
    }
    DataModified = false;
    RecalcWorksheetTotals(4);
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(Val(195), c.income);
    EXPECT_DOUBLE_EQ(Val(196), c.interest);
    EXPECT_DOUBLE_EQ(Val(197), c.works);
    EXPECT_DOUBLE_EQ(Val(198), c.other);
    EXPECT_DOUBLE_EQ(Val(199), c.net);
    // The window has to end up blank by type, which is stricter than reading as zero.
    for (int f : WorksheetWindowFields()) EXPECT_EQ(GetFieldType(f), dtNone) << f;
  }
}

// The schedule's totals come out the same whether its worksheets are read from their records or
// loaded into the window (as a worksheet holding a record outside the window is): markers, tiny
// and negative amounts, a worksheet without amounts, and the modified flag.
TEST_F(WorksheetTotalsTest, RentalTotalsReadFromTheRecordsAsThroughTheWindow) {
  // Builds the same four worksheets either way and returns the five totals with the modified flag,
  // so that one comparison covers both.
  const auto build = [](bool throughWindow) {
    ResetFieldStoreForTest();
    SetFieldVal(198, 3);
    AddWorksheet(4, 1, {{710, "A"}, {1103, ENTERED_ZERO}, {1105, 0.004}, {1113, -20.0}});
    AddWorksheet(4, 2, {{710, "B"}});
    AddWorksheet(4, 3, {{710, "C"}, {1103, 1000.0}, {1119, COMPUTED_ZERO}, {1130, 999.995}, {1122, -0.5}});
    AddWorksheet(4, 4, {{710, "D"}, {1103, 0.002}, {1106, ENTERED_ZERO}});
    if (throughWindow) WorksheetRecords(4)->push_back({1, 750, *FieldCell(195)});
    // Cleared after the setup, so that the flag returned tells of the recalculation alone.
    DataModified = false;
    RecalcWorksheetTotals(4);
    std::vector<double> totals;
    for (int f = 195; f <= 199; ++f) totals.push_back(Val(f));
    return std::pair{totals, DataModified};
  };
  const auto fromRecords = build(false);
  EXPECT_EQ(fromRecords, build(true));
  EXPECT_TRUE(fromRecords.second);
  EXPECT_DOUBLE_EQ(fromRecords.first[0], 1000);  // a tiny amount reads as nil
}

// Worksheet 1 holds nothing but 1143, so its 100 is left out. Worksheet 2 also has 719 and 725, so
// its 40 counts, and 952 goes from the old 999 to 40 rather than 140.
TEST_F(WorksheetTotalsTest, SecondAssetListAddsPoolAmountsOnlyOnceAWorksheetHasAnAmount) {
  SetFieldVal(952, 999);
  AddWorksheet(12, 1, {{1143, 100.0}});
  AddWorksheet(12, 2, {{719, 500.0}, {1143, 40.0}, {725, 10.0}});
  RecalcWorksheetTotals(12);
  EXPECT_TRUE(DepreciationPresent);
  EXPECT_EQ(Val(952), 40);
  EXPECT_EQ(Val(927), 500);
  EXPECT_EQ(Val(929), 10);
  // The flag outlives the recalculation that set it, until the totals state is reset.
  ResetTotalsState();
  EXPECT_FALSE(DepreciationPresent);
}

// The text at 1116 decides where 725 and 720 go: 100 + 50 = 150 at 2174 for buildings, 30 at 2173
// for the rest. 929 and 927 take both worksheets together, whatever the text.
TEST_F(WorksheetTotalsTest, FurtherAssetListsSplitBuildingsFromOtherAssets) {
  AddWorksheet(1725, 1, {{1116, "Buildings"}, {725, 100.0}, {720, 50.0}, {719, 1.0}});
  AddWorksheet(1725, 2, {{1116, "Motor vehicles"}, {725, 30.0}});
  RecalcWorksheetTotals(1725);
  EXPECT_EQ(Val(2174), 150);
  EXPECT_EQ(Val(2173), 30);
  EXPECT_EQ(Val(929), 130);
  EXPECT_EQ(Val(927), 1);
}

TEST_F(WorksheetTotalsTest, ProjectPoolsAndTheFirstAssetListFeedOtherIncome) {
  AddWorksheet(16, 1, {{715, 300.0}, {718, 20.0}, {719, 5.0}});
  AddWorksheet(16, 2, {{715, 200.0}});
  RecalcWorksheetTotals(16);
  EXPECT_EQ(Val(1304), 500);
  EXPECT_EQ(Val(1375), 25);
  EXPECT_EQ(Val(203), 25);  // the proceeds reach other income
  AddWorksheet(10, 1, {{719, 80.0}, {720, 10.0}, {725, 5.0}});
  RecalcWorksheetTotals(10);
  EXPECT_EQ(Val(549), 80);
  EXPECT_EQ(Val(951), 15);
  // The pools' 25 stays in when only kind 10 is recalculated: 25 + 80 = 105.
  EXPECT_EQ(Val(203), 105);
}

// The recalculation keeps the business pools' totals from their projects, as it keeps D14's, before
// the business totals read them: PP 1,000 of deductions against 30 of recoupments nets -970 at 163,
// NPP 200 against proceeds of 5 nets -195 at 164. A project deleted takes its amounts with it.
TEST_F(WorksheetTotalsTest, TheRecalculationKeepsTheBusinessPoolsTotals) {
  AddWorksheet(602, 1, {{710, "Dam"}, {715, 1000.0}, {718, 30.0}});
  AddWorksheet(605, 1, {{710, "Road"}, {715, 150.0}});
  AddWorksheet(605, 2, {{710, "Mine"}, {715, 50.0}, {719, 5.0}});
  RecalcDerivedFields();
  EXPECT_EQ(Val(1233), 1000);
  EXPECT_EQ(Val(1666), 30);
  EXPECT_EQ(Val(1234), 200);
  EXPECT_EQ(Val(1667), 5);
  EXPECT_EQ(Val(1235), 1200);
  EXPECT_EQ(Val(163), -970);
  EXPECT_EQ(Val(164), -195);
  DeleteWorksheetRecord(602, 1);
  RecalcDerivedFields();
  // With its last project gone, kind 602 has its totals written back to zero, while those of kind
  // 605 stand.
  EXPECT_EQ(Val(1233), 0);
  EXPECT_EQ(Val(1666), 0);
  EXPECT_EQ(Val(1234), 200);
}

TEST_F(WorksheetTotalsTest, UnlistedKindChangesNothingButBlanksTheWindow) {
  SetFieldVal(195, 5);
  SetFieldVal(711, 42);
  RecalcWorksheetTotals(3);
  EXPECT_EQ(Val(195), 5);
  EXPECT_EQ(GetFieldType(711), dtNone);
}

// ---- worksheet list routines -------------------------------------------------------------

class WorksheetListTest : public CalcFixture {
 protected:
  // Clears the window first so that nothing from the previous save is stored again. An empty name
  // leaves 710 unset, which makes the save supply a name.
  void SaveNamed(int number, const char* name, double amount) {
    ClearWorksheetFields();
    if (*name) SetFieldStr(710, name);
    SetFieldVal(711, amount);
    SaveWorksheet(nullptr, 9, number, false);
  }
  QStringList Names(bool addNew = false) {
    // The leading entry proves that the names replace what the list held instead of being added to
    // it.
    QStringList names{"stale"};
    GetWorksheetNames(9, names, addNew);
    return names;
  }
};

TEST_F(WorksheetListTest, SaveNamesBlankWorksheetsAndDeleteRenumbers) {
  // CreateWorksheetList takes no kind, so the current kind is set before it is called.
  CurrentWorksheetKind = 9;
  EXPECT_FALSE(WorksheetListExists(9));
  CreateWorksheetList();
  EXPECT_TRUE(WorksheetListExists(9));
  EXPECT_EQ(Names(true), QStringList{CREATE_NEW_WORKSHEET_ENTRY});

  SaveNamed(1, "One", 1);
  SaveNamed(2, "Two", 2);
  SaveNamed(3, "", 3);
  EXPECT_EQ(Names(), (QStringList{"One", "Two", "Worksheet No.3"}));
  EXPECT_EQ(CountWorksheets(9), 3);

  EXPECT_TRUE(DeleteWorksheet(9, 2));
  EXPECT_EQ(CountWorksheets(9), 2);
  LoadWorksheet(9, 2);
  // The supplied name was stored with the worksheet, so it still says 3 after the worksheet has
  // become number 2.
  EXPECT_EQ(Str(710), "Worksheet No.3");
  EXPECT_EQ(Val(711), 3);
}

TEST_F(WorksheetListTest, ResavingKeepsThePlaceAndRemovingRenumbersEvenTheLast) {
  CurrentWorksheetKind = 9;
  CreateWorksheetList();
  SaveNamed(1, "One", 1);
  SaveNamed(2, "Two", 2);
  SaveNamed(3, "Three", 3);
  SaveNamed(1, "First", 10);
  EXPECT_EQ(Names(), (QStringList{"First", "Two", "Three"}));

  ClearWorksheetFields();
  // The last argument set to true removes the worksheet instead of storing the window.
  SaveWorksheet(nullptr, 9, 1, true);
  EXPECT_EQ(Names(), (QStringList{"Two", "Three"}));
  // "Three" has moved down to number 2, so this removes the last of the list.
  SaveWorksheet(nullptr, 9, 2, true);
  EXPECT_EQ(Names(), QStringList{"Two"});
  EXPECT_EQ(CountWorksheets(9), 1);
}

TEST_F(WorksheetListTest, AWindowWithOnlyANameStoresOneRecord) {
  CurrentWorksheetKind = 9;
  CreateWorksheetList();
  SaveNamed(1, "Only", 0);
  // Counts records, not worksheets: the name makes one and the zero amount makes none.
  EXPECT_EQ(WorksheetRecords(9)->size(), 1u);
}

TEST_F(WorksheetListTest, CloseWorksheetClearsTheWindowAndRecomputesTheKind) {
  AddWorksheet(4, 1, {{1103, 900.0}});
  // A stray 5 in the window must not reach the total, which comes from the stored 900.
  SetFieldVal(1103, 5);
  CloseWorksheet(4);
  EXPECT_EQ(Val(195), 900);
  EXPECT_EQ(Val(1103), 0);
  SetFieldVal(195, 1);
  CloseWorksheet(30);  // not a recomputed kind
  EXPECT_EQ(Val(195), 1);
}

// A class kind's object records what the routines ask of it.
class FakeWorksheet : public IWorksheet {
 public:
  QStringList* log;
  explicit FakeWorksheet(QStringList* l) : log(l) {}
  void LoadFromReturn() override { *log << "load"; }
  void SaveToReturn() override { *log << "save"; }
  void SaveItem(int i) override { *log << QString("item>window %1").arg(i); }
  void LoadItem(int i) override { *log << QString("window>item %1").arg(i); }
  QString GetItemName(int) override { return {}; }
  void Add() override {}
  void Delete(int i) override { *log << QString("delete %1").arg(i); }
  QStringList GetNames() override { return {"A", "B"}; }
};

TEST_F(WorksheetListTest, ClassKindsGoThroughTheInstalledWorksheetObject) {
  QStringList log;
  // The scheme is a test for class kinds and a factory; each object the factory makes writes to
  // the same log.
  InstallClassWorksheetScheme(
      {[](int kind) { return kind == 1682; }, [&log](int) { return std::make_unique<FakeWorksheet>(&log); }});
  EXPECT_TRUE(IsClassWorksheet(1682));
  EXPECT_FALSE(IsClassWorksheet(4));
  QStringList names;
  GetWorksheetNames(1682, names, true);
  EXPECT_EQ(names, (QStringList{"A", "B", CREATE_NEW_WORKSHEET_ENTRY}));
  LoadWorksheet(1682, 2);
  DeleteWorksheet(1682, 1);
  FakeWorksheet own(&log);
  SaveWorksheet(&own, 1682, 3, false);
  SaveWorksheet(&own, 1682, 3, true);
  // Items count from 0, so worksheets 2, 1 and 3 appear as 1, 0 and 2. Listing, loading and
  // deleting each load an object from the return first, while the two saves use the object passed
  // in and log no load. The final call, with true, logs no delete.
  EXPECT_EQ(log, (QStringList{"load", "load", "item>window 1", "load", "delete 0", "save", "window>item 2", "save"}));
}
}  // namespace
