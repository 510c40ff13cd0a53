// The gains deferred or exempt, the small business concessions kept per row and their totals in
// the CGT schedule, and the scrip for scrip rollovers.

#include "../Calc/CalcFixture.h"
#include "CGTConcessions.h"
#include "FieldTests.h"
#include "Worksheets.h"

namespace {

// Drives the deferral, concession and scrip rollover code through real worksheets instead of
// mocks. A test stores assets with StoreAsset, builds grid rows with Row and Elect, runs the code
// under test, then reads back the rows, the worksheets or the totals in worksheet 469. Fields act
// on whichever worksheet is currently selected, so the helpers pair SelectWorksheet with
// StoreWorksheet around their field access. Numbers passed to SelectWorksheet start at 1, while
// the index given to the GetWorksheet functions starts at 0, so asset 1 is read back at index 0.
class CGTConcessionsTest : public CalcFixture {
 protected:
  struct TAssetValue {
    int field;
    QVariant value;  // a number, a text, or true for a ticked box
  };
  // Stores worksheet `number` of a kind with the given values.
  static void StoreAsset(int kind, int number, std::initializer_list<TAssetValue> values) {
    // The worksheet must be selected before its fields are set and stored afterwards, since the
    // setters take no worksheet argument.
    SelectWorksheet(kind, number);
    for (const TAssetValue& v : values) {
      // The type held in the variant picks the setter. A bool ticks the box without its value
      // being looked at, so pass only true, and leave a field out to keep it unticked.
      if (v.value.typeId() == QMetaType::Bool)
        SetFieldChecked(v.field);
      else if (v.value.typeId() == QMetaType::QString)
        SetFieldStr(v.field, v.value.toString());
      else
        SetFieldVal(v.field, v.value.toDouble());
    }
    StoreWorksheet(kind, number);
  }
  static double Schedule(int field) { return GetWorksheetFieldVal(469, 0, field); }
  static QStringList StoredList(int kind, int number, int field) {
    SelectWorksheet(kind, number);
    // GetFieldLst can return null for a field without a list, which becomes an empty list here.
    // The copy is taken before StoreWorksheet so that the result doesn't depend on the field
    // buffer afterwards.
    const QStringList list = GetFieldLst(field) ? *GetFieldLst(field) : QStringList();
    StoreWorksheet(kind, number);
    return list;
  }
  // Amounts are passed as text because the grid holds text, and blank means no gain by that
  // method. For asset kinds such as 452, number is the worksheet number from 1; for kinds 1201 and
  // 1215 it is a row index from 0. The concession columns are left unset until Elect fills them.
  static TConcessionRow Row(const QString& description, const QString& i, const QString& d, const QString& o,
                            int source, int number) {
    TConcessionRow row;
    row[TConcessionGrid::Description] = description;
    row[TConcessionGrid::IndexedGain] = i;
    row[TConcessionGrid::DiscountGain] = d;
    row[TConcessionGrid::OtherGain] = o;
    row[TConcessionGrid::Wsheet] = QString::number(source);
    row[TConcessionGrid::Number] = QString::number(number);
    return row;
  }
  // Overwrites the three concession columns together, so passing blanks clears what a row held
  // before.
  static void Elect(TConcessionRow& row, const QString& a, const QString& e, const QString& r) {
    row[TConcessionGrid::SBAAR] = a;
    row[TConcessionGrid::SBRE] = e;
    row[TConcessionGrid::SBRO] = r;
  }
};

// ---- deferred gains --------------------------------------------------------------------------------

TEST_F(CGTConcessionsTest, TheAmountDeferredFollowsTheGainsOfTheAsset) {
  // The half-discount comparison applies only when there is an indexed gain. With 0 indexed and
  // 1000 discount, half is 500 and above 0, yet the full 1000 is deferred, not 0.
  struct {
    double indexed, discount, other, deferred;
  } cases[] = {
      {400, 1000, 0, 400},                         // half the discount gain is above the indexed gain
      {600, 1000, 0, 1000}, {500, 1000, 0, 1000},  // half equal to the indexed gain: the discount gain
      {0, 1000, 0, 1000},   {0, 0, 300, 300},     {500, 0, 0, 500},  // an indexed gain alone defers itself
      {0, 0, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DeferredAmount(c.indexed, c.discount, c.other), c.deferred) << c.indexed << "/" << c.discount;
}

TEST_F(CGTConcessionsTest, TheSummaryListsDeferredManualRowsAndAssetsWithTheirReasons) {
  // A manual row the user defers, one that is not deferred and one without a description.
  QStringList manual;
  const auto manualRow = [&](const char* description, const char* type, const char* i, const char* d,
                             const char* defer) {
    // The row is created with 21 blank cells because the manual list is flat: a row's cells are
    // found by position, and a shorter row would shift the ones after it.
    QStringList row(21);
    row[1] = description;
    row[2] = type;
    row[3] = i;
    row[4] = d;
    row[10] = defer;
    // Appending one string list to another adds its cells, not a nested list, so three calls give
    // 63 strings.
    manual << row;
  };
  manualRow("Farm", "RA", "", "2000", "Yes");
  manualRow("Boat", "P", "", "900", "No");
  manualRow("", "SN", "", "700", "Yes");
  SetFieldLst(1201, manual);
  StoreAsset(451, 1, {{710, "Bank shares"}, {714, "SN"}, {1132, 400.0}, {1135, 1000.0}, {724, true}, {1148, true}});
  StoreAsset(451, 2, {{710, "Lost shares"}, {714, "SN"}, {1141, 300.0}, {1148, true}});  // a loss: not listed
  StoreAsset(454, 1, {{710, "Shop"}, {714, "RA"}, {1135, 5000.0}, {746, true}});
  // Both a marriage breakdown and a 15-year exemption are ticked, to show which reason wins. Half
  // the discount gain is 500, not above the indexed 800, so the whole 1000 is deferred.
  StoreAsset(454, 2, {{710, "House"}, {714, "RN"}, {1132, 800.0}, {1135, 1000.0}, {722, true}, {746, true}});
  StoreAsset(454, 3, {{710, "Plain"}, {714, "RN"}, {1135, 1000.0}});  // nothing deferred
  const TDeferredGains gains = CollectDeferredGains();
  // Four of the eight entries remain: Boat is not deferred, one manual row has no description,
  // Lost shares is a loss and Plain has no deferral ticked. The assertion is fatal because the
  // lines below index the rows.
  ASSERT_EQ(gains.rows.size(), 4u);
  // Highest indexed gain first; rows without one keep their order.
  EXPECT_EQ(gains.rows[0].description, "House");
  EXPECT_EQ(gains.rows[0].reason, "Marriage breakdown");
  EXPECT_EQ(gains.rows[0].deferred.trimmed(), "1000");
  EXPECT_EQ(gains.rows[1].description, "Bank shares");
  EXPECT_EQ(gains.rows[1].reason, "Scrip for scrip rollover");
  EXPECT_EQ(gains.rows[1].deferred.trimmed(), "400");
  // Amounts taken from an asset are padded on the left to ten characters, which is why other
  // checks trim them first.
  EXPECT_EQ(gains.rows[1].indexed, QStringLiteral("       400"));
  EXPECT_EQ(gains.rows[2].description, "Farm");
  EXPECT_EQ(gains.rows[2].reason, "Other");
  // A manual row without an indexed gain shows "0", whereas an asset row without one shows a
  // blank, as Shop does below. Both rank after the rows that have an indexed gain.
  EXPECT_EQ(gains.rows[2].indexed, "0");
  EXPECT_EQ(gains.rows[2].discount, "2000");
  EXPECT_EQ(gains.rows[3].description, "Shop");
  EXPECT_EQ(gains.rows[3].reason, "Small business 15-year exemption");
  EXPECT_EQ(gains.rows[3].indexed, "");
  // Only the 15-year exemption counts towards the exempt total (marriage breakdown comes first).
  EXPECT_EQ(gains.exemptTotal, 5000);
  EXPECT_EQ(gains.exemptionCode, "R");
  StoreDeferredGains(gains);
  EXPECT_EQ(Schedule(1134), 5000);
  EXPECT_EQ(GetWorksheetFieldStr(469, 0, 1135), "R");
  // Storing an empty result must clear the total and code left by the previous store, or a removed
  // exemption would stay in the schedule.
  StoreDeferredGains({});
  EXPECT_EQ(Schedule(1134), 0);
  EXPECT_EQ(GetWorksheetFieldStr(469, 0, 1135), "");
}

// ---- small business concessions ------------------------------------------------------------------

TEST_F(CGTConcessionsTest, EachRowKeepsItsOwnConcessions) {
  // A trust worksheet with its own disposal and an active-asset category, a trust distribution with
  // two active-asset categories, and the third manual row.
  StoreAsset(452, 1, {{710, "Unit trust"}, {714, "UA"}});
  // Three stores are mixed here. The two Unit trust rows share worksheet 452/1 and the two Family
  // trust rows share one 1215 worksheet, so a store needs to tell its rows apart by category.
  std::vector<TConcessionRow> rows = {
      Row("Unit trust - Disposal", "", "  1000.00", "", 452, 1),
      Row("Unit trust - Trust SBAA/Ind", "   600.00", "", "", 452, 1),
      Row("Family trust - Trust SBAA/Ind", "   400.00", "", "", 1215, 0),
      Row("Family trust - Trust SBAA/Dis", "", "  2000.00", "", 1215, 0),
      Row("Goodwill", "", "", "   900.00", 1201, 2),
  };
  Elect(rows[0], "500", "100", "");
  Elect(rows[1], "300", "", "");
  Elect(rows[2], "", "40", "");
  Elect(rows[3], "1000", "", "500");
  Elect(rows[4], "", "", "900");
  StoreConcessions(rows);

  // The copy is blanked before loading, so a match below can only come from what was stored.
  std::vector<TConcessionRow> shown = rows;
  for (TConcessionRow& r : shown) Elect(r, "", "", "");
  LoadConcessions(shown);
  for (size_t i = 0; i < rows.size(); ++i)
    for (int c = TConcessionGrid::SBAAR; c <= TConcessionGrid::SBRO; ++c)
      EXPECT_EQ(shown[i][c], rows[i][c]) << rows[i][TConcessionGrid::Description].toStdString() << " column " << c;

  // The manual and trust rows are kept in worksheets numbered from 1 (row + 1), without a gap.
  EXPECT_EQ(StoredList(452, 1, 719), QStringList({"SBAA concessions", "500", "100", "", "A3", "300", "", ""}));
  // Goodwill has row index 2, so it goes to worksheet 3, and worksheets 1 and 2 are created ahead
  // of it although no row elects anything for them.
  EXPECT_EQ(WorksheetNumbers(1201), std::vector<int>({1, 2, 3}));
  EXPECT_EQ(StoredList(1201, 3, 719), QStringList({"SBAA concessions", "", "", "900"}));
  EXPECT_EQ(WorksheetNumbers(1215), std::vector<int>({1}));
  // There is no disposal row for this trust, yet its three places stay as blanks so that the coded
  // groups begin at the same position.
  EXPECT_EQ(StoredList(1215, 1, 719),
            QStringList({"SBAA concessions", "", "", "", "A3", "", "40", "", "A6", "1000", "", "500"}));
  // The asset's other fields are kept.
  EXPECT_EQ(GetWorksheetFieldStr(452, 0, 714), "UA");
}

TEST_F(CGTConcessionsTest, RowsOfOneStoreApartInTheTableGoTogether) {
  StoreAsset(452, 1, {{710, "Unit trust"}, {714, "UA"}});
  StoreAsset(452, 2, {{710, "Other trust"}, {714, "UA"}});
  // A row of 452/2 splits the rows of 452/1, and the disposal row comes after a category row, so
  // neither neighbouring rows nor the first row met can be relied on for grouping.
  std::vector<TConcessionRow> rows = {
      Row("Unit trust - Trust SBAA/Dis", "", "   800.00", "", 452, 1),
      Row("Other trust - Disposal", "", "  1000.00", "", 452, 2),
      Row("Unit trust - Disposal", "", "  1000.00", "", 452, 1),
      Row("Unit trust - Trust SBAA/Ind", "   600.00", "", "", 452, 1),
  };
  Elect(rows[0], "400", "", "");
  Elect(rows[1], "", "70", "");
  Elect(rows[2], "500", "", "");
  Elect(rows[3], "", "", "300");
  StoreConcessions(rows);
  // The disposal amounts move to the front even though that row is third in the table. The coded
  // groups keep table order, so A6 comes before A3.
  EXPECT_EQ(StoredList(452, 1, 719),
            QStringList({"SBAA concessions", "500", "", "", "A6", "400", "", "", "A3", "", "", "300"}));
  EXPECT_EQ(StoredList(452, 2, 719), QStringList({"SBAA concessions", "", "70", ""}));

  std::vector<TConcessionRow> shown = rows;
  for (TConcessionRow& r : shown) Elect(r, "", "", "");
  LoadConcessions(shown);
  for (size_t i = 0; i < rows.size(); ++i)
    for (int c = TConcessionGrid::SBAAR; c <= TConcessionGrid::SBRO; ++c)
      EXPECT_EQ(shown[i][c], rows[i][c]) << rows[i][TConcessionGrid::Description].toStdString() << " column " << c;
}

TEST_F(CGTConcessionsTest, AStoreOfOneSetOfAmountsFillsItsFirstRowOnly) {
  StoreAsset(452, 1, {{710, "Unit trust"}, {714, "UA"}});
  SelectWorksheet(452, 1);
  // This list has a single set of amounts and no category code, so nothing in it says which row it
  // belongs to.
  SetFieldLst(719, QStringList{"SBAA concessions", "200", "", "50"});
  StoreWorksheet(452, 1);
  std::vector<TConcessionRow> rows = {Row("Unit trust - Trust SBAA/Ind", "   600.00", "", "", 452, 1),
                                      Row("Unit trust - Trust SBAA/Oth", "", "", "   900.00", 452, 1)};
  // The first row naming the worksheet takes the amounts. Giving them to both rows would count the
  // 200 twice in the totals.
  LoadConcessions(rows);
  EXPECT_EQ(rows[0][TConcessionGrid::SBAAR], "200");
  EXPECT_EQ(rows[0][TConcessionGrid::SBRO], "50");
  EXPECT_EQ(rows[1][TConcessionGrid::SBAAR], "");
  EXPECT_EQ(rows[1][TConcessionGrid::SBRO], "");
}

TEST_F(CGTConcessionsTest, ARowNamingNoAssetThatExistsKeepsNothing) {
  StoreAsset(451, 1, {{710, "Shares"}, {714, "SA"}});
  // Three ways to miss: a worksheet number beyond those stored, a kind that holds no concessions,
  // and a negative row index, which would become worksheet 0 after adding 1.
  std::vector<TConcessionRow> rows = {Row("Ghost - Disposal", "", "1000", "", 451, 7),
                                      Row("Odd - Disposal", "", "1000", "", 803, 1),
                                      Row("Odd - Disposal", "", "1000", "", 1201, -1)};
  for (TConcessionRow& r : rows) Elect(r, "100", "", "");
  StoreConcessions(rows);
  // Storing must not create a worksheet to hold the amounts, so the count stays at the one asset
  // stored above.
  EXPECT_EQ(GetWorksheetCount(451), 1);
  EXPECT_TRUE(NoWorksheets(803));
  EXPECT_TRUE(NoWorksheets(1201));
}

TEST_F(CGTConcessionsTest, ConcessionsCannotExceedWhatTheGainAllows) {
  using G = TConcessionGrid;
  // For a gain of 1000, SBAAR may reach 500, and what is left limits the other two: 300 + 200
  // passes, 300 + 201 fails on the total and is reported at SBRE. A single amount over the limit
  // is reported ahead of the total, so 1001 alone gets the SBRE message although the total is
  // exceeded too.
  struct {
    const char *indexed, *discount, *sbaar, *sbre, *sbro;
    int column;  // -1: passes
    const char* message;
  } cases[] = {
      {"", "1000", "500", "300", "200", -1, ""},
      {"", "1000", "501", "", "", G::SBAAR, "The SBAA reduction cannot be greater than 50% of the capital gain shown."},
      {"", "1000", "500", "300", "201", G::SBRE,
       "The total SBRE and SBRO concession applied cannot be greater than the amount of the capital gain shown less "
       "any SBAA reduction applied."},
      {"", "1000", "", "1001", "", G::SBRE,
       "The SBRE concession cannot exceed the amount of the capital gain shown less any SBAA reduction applied."},
      {"", "1000", "400", "", "601", G::SBRO,
       "The SBRO concession cannot exceed the amount of the capital gain shown less any SBAA reduction applied."},
      {"600", "", "300.50", "", "", G::SBAAR,
       "The SBAA reduction cannot be greater than 50% of the capital gain shown."},  // on the cent
      {"", "1000", "", "-5", "", G::SBRE, "A concession cannot be a negative amount."},
  };
  for (const auto& c : cases) {
    // The first row has a gain but blank concessions and must pass, so a fault is expected at row
    // 1, which also proves that checking goes on past the first row.
    std::vector<TConcessionRow> rows = {Row("Blank concessions", "", "500", "", 451, 1),
                                        Row("Shop", c.indexed, c.discount, "", 451, 1)};
    Elect(rows[1], c.sbaar, c.sbre, c.sbro);
    const TConcessionFault fault = CheckConcessions(rows);
    EXPECT_EQ(fault.row, c.column < 0 ? -1 : 1) << c.sbaar << " " << c.sbre << " " << c.sbro;
    // A pass is signalled by row -1 with column 0, so callers must test the row, not the column.
    EXPECT_EQ(fault.column, c.column < 0 ? 0 : c.column);
    EXPECT_EQ(fault.message, QString::fromLatin1(c.message));
  }
}

TEST_F(CGTConcessionsTest, TheTotalsByMethodReduceTheNetCapitalGain) {
  // The choice table's schedule: gains after losses 3000 indexed, 4000 discount (CGT discount 2000),
  // 500 other; gains 1579 of 7500.
  SelectWorksheet(469, 1);
  SetFieldVal(1111, 3000);
  SetFieldVal(1112, 4000);
  SetFieldVal(1113, 500);
  SetFieldVal(1114, 1500);
  SetFieldVal(1115, 500);
  StoreWorksheet(469, 1);
  SetFieldVal(1579, 7500);
  std::vector<TConcessionRow> rows = {Row("A", "2000.00", "", "", 451, 1), Row("B", "1000.00", "", "", 451, 2),
                                      Row("C", "", "2000.00", "", 451, 3), Row("D", "", "", "500.00", 451, 4),
                                      Row("", "1000.00", "", "", 451, 5)};  // no description: not counted
  Elect(rows[0], "50.25", "100", "");
  Elect(rows[1], "50.25", "", "101.50");
  Elect(rows[2], "1000", "", "");
  Elect(rows[3], "", "", "500");
  Elect(rows[4], "400", "400", "");
  StoreConcessionTotals(rows);
  // Indexed SBAAR adds up to 50.25 + 50.25 = 100.50. The undescribed row would have raised it by
  // 400.
  EXPECT_EQ(Schedule(1116), 100);  // 100.5 to the even dollar
  EXPECT_EQ(Schedule(1119), 100);
  EXPECT_EQ(Schedule(1122), 102);  // 101.5
  EXPECT_EQ(Schedule(1117), 1000);
  EXPECT_EQ(Schedule(1124), 500);
  // Concessions by method: indexed 100 + 100 + 102 = 302, discount 2000 CGT discount + 1000 SBAAR
  // = 3000, other 500.
  EXPECT_EQ(Schedule(1125), 302);
  EXPECT_EQ(Schedule(1126), 3000);
  EXPECT_EQ(Schedule(1127), 500);
  // What is left by method is 3000 - 302 = 2698, 4000 - 3000 = 1000 and 500 - 500 = 0, which add
  // up to the 3698 carried to 1578 and 174.
  EXPECT_EQ(Schedule(1128), 2698);
  EXPECT_EQ(Schedule(1129), 1000);
  EXPECT_EQ(Schedule(1130), 0);
  EXPECT_EQ(Schedule(1131), 3698);
  EXPECT_EQ(GetFieldVal(1578), 3698);
  EXPECT_EQ(GetFieldVal(174), 3698);  // 18A

  // Concessions that take the whole gain: a zero net gain beside gains is the entered-zero marker.
  SelectWorksheet(469, 1);
  SetFieldVal(1111, 0);
  SetFieldVal(1112, 2000);
  SetFieldVal(1113, 0);
  SetFieldVal(1114, 2000);
  SetFieldVal(1115, 0);
  StoreWorksheet(469, 1);
  // Nothing is elected on this row, so the whole reduction comes from the 2000 in field 1114: 2000
  // - 2000 = 0. The totals of the earlier call must be replaced, not added to.
  StoreConcessionTotals({Row("C", "", "2000.00", "", 451, 3)});
  EXPECT_EQ(Schedule(1131), 0);
  // A plain value check can't tell an entered zero from an empty field, so the marker itself is
  // tested, and 174 must count as filled in.
  EXPECT_TRUE(FieldZero(1578, false));
  EXPECT_TRUE(FieldNotEmpty(174));
}

// ---- scrip for scrip ----------------------------------------------------------------------------------

TEST_F(CGTConcessionsTest, ScripForScripRowsMustAddUpAndGoBackToTheirAssets) {
  // A row needs both the rollover tick (724) and the deferral tick (1148). Kind 451 keeps proceeds
  // and cost base in 1133 and 1134, while kind 452 uses 1136 and 1137.
  StoreAsset(451, 1, {{710, "Old Co"}, {1133, 5000.0}, {1134, 3000.0}, {724, true}, {1148, true}});
  StoreAsset(451, 2, {{710, "Not rolled"}, {724, true}});  // the gain is not deferred
  StoreAsset(452, 1, {{710, "Trust units"}, {1136, 800.0}, {1137, 600.0}, {1146, 500.0}, {724, true}, {1148, true}});
  std::vector<TScripRow> rows = CollectScripRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][TScripGrid::Description], "Old Co");
  EXPECT_EQ(rows[0][TScripGrid::CostBase], "      3000");
  EXPECT_EQ(rows[0][TScripGrid::Proceeds], "      5000");
  EXPECT_EQ(rows[1][TScripGrid::CostBase].trimmed(), "600");
  EXPECT_EQ(rows[1][TScripGrid::MarketValue].trimmed(), "500");
  EXPECT_EQ(rows[1][TScripGrid::Wsheet].trimmed(), "452");
  EXPECT_EQ(rows[1][TScripGrid::Number].trimmed(), "1");

  rows[0][TScripGrid::MarketValue] = "4000";
  rows[0][TScripGrid::Cash] = "999";
  rows[1][TScripGrid::Cash] = "300";
  // Market value plus cash must equal the proceeds. Row 0 gives 4000 + 999 = 4999 against 5000, so
  // its index is returned; row 1 agrees at 500 + 300 = 800.
  EXPECT_EQ(FirstScripMismatch(rows), 0);
  // The sum is now 5000.75 and still matches 5000, so cents are dropped; rounding would give 5001.
  rows[0][TScripGrid::Cash] = "1000.75";  // whole dollars are compared
  EXPECT_EQ(FirstScripMismatch(rows), -1);

  // The Wsheet and Number columns lead the amounts back to their assets. Cents ignored by the
  // comparison are still stored, as the 1000.75 shows.
  StoreScripRows(rows);
  EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1146), 4000);
  EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1147), 1000.75);
  EXPECT_EQ(GetWorksheetFieldVal(452, 0, 1147), 300);
  EXPECT_EQ(GetWorksheetValue(469, 0, 1136).toBool(), true);
  // Totals over both rows: cost base 3000 + 600, market value 4000 + 500 and cash 1000.75 + 300.
  EXPECT_EQ(Schedule(1137), 3600);
  EXPECT_EQ(Schedule(1138), 4500);
  EXPECT_EQ(Schedule(1139), 1300.75);
  // With no rows left, the schedule's tick and totals must be cleared, not left from the previous
  // store.
  StoreScripRows({});
  EXPECT_FALSE(GetWorksheetValue(469, 0, 1136).toBool());
  EXPECT_EQ(Schedule(1138), 0);
}

}  // namespace
