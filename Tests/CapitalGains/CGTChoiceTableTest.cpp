// The capital-gains choice table without widgets: its rows from the trust distributions, the manual
// table and the asset worksheets; the net gains; the automatic method choices and loss passes; the
// check; the choices written back; and the CGT schedule with the labels 18A, 18H and 18V.

#include "../Calc/CalcFixture.h"
#include "CGTChoiceTable.h"
#include "CGTCommon.h"
#include "CGTRegisterEntries.h"
#include "CGTSchedule.h"

namespace {
using G = TCGTChoiceGrid;

// The tests write the sources into the field store, build the table from them and compare its
// cells as text, so padding matters: a calculated amount is right-aligned to ten characters, while
// a copied one keeps the text it was entered with.
class CGTChoiceTableTest : public CalcFixture {
 protected:
  // The base class has to set up first; the shared message list is then emptied so that nothing
  // from an earlier test is left in it.
  void SetUp() override {
    CalcFixture::SetUp();
    Messages().Clear();
  }
  // A disposal of an asset worksheet: its name, type and the gains of the calculation.
  static void AddDisposal(int kind, int number, const char* name, const char* type, double indexed, double discount,
                          double other = 0, double loss = 0) {
    // Field 1196 marks the worksheet as having a disposal, which is what yields a " - Disposal"
    // row. A non-assessable receipt is marked by 1198 instead, and one worksheet can have both.
    AddWorksheet(
        kind, number,
        {{710, name}, {714, type}, {1196, true}, {1132, indexed}, {1135, discount}, {1138, other}, {1141, loss}});
  }
  // A manual calculation row: description, type, indexed, discount, other and loss cells.
  static QStringList ManualRow(const char* name, const char* type, const char* indexed, const char* discount,
                               const char* other = "", const char* loss = "") {
    // A manual row has 21 cells. Besides those filled here, the tests use 6 for the method, 10 to
    // keep the row out of the table, 11 for a deferred gain, and 12, 14 and 15 for collectable
    // losses, other losses and transferred-in losses applied.
    QStringList row(21);
    row[1] = name;
    row[2] = type;
    row[3] = indexed;
    row[4] = discount;
    row[7] = other;
    row[8] = loss;
    return row;
  }
  // Field 1201 holds the rows end to end in one flat list, so cell c of row n is at 21 x n + c.
  static void SetManualRows(std::initializer_list<QStringList> rows) { SetTable(1201, 21, rows); }
  // Returns the first match, or null when there is none. The pointer leads into the table's own
  // rows, so it must not be used after they are sorted or loaded again.
  static const TCGTChoiceRow* Find(const TCGTChoices& t, const QString& description) {
    for (const TCGTChoiceRow& r : t.Rows)
      if (r[G::Description] == description) return &r;
    return nullptr;
  }
  static TCGTChoiceRow& Row(TCGTChoices& t, const QString& description) {
    for (TCGTChoiceRow& r : t.Rows)
      if (r[G::Description] == description) return r;
    // A missing row is recorded as a failure and an empty static row is returned, so the caller
    // can go on without checking for null.
    ADD_FAILURE() << "no row " << description.toStdString();
    static TCGTChoiceRow none;
    return none;
  }
  // Load gathers the rows from their sources and Recalculate works out the net gains from them, so
  // the order is fixed. Tests of the gathering alone call Load by themselves.
  static TCGTChoices Loaded() {
    TCGTChoices t;
    t.Load();
    t.Recalculate();
    return t;
  }
  // Worksheets are numbered from one in these tests, but the getter counts from zero.
  static double WorksheetVal(int kind, int number, int field) { return GetWorksheetFieldVal(kind, number - 1, field); }
};

// ---- the sources ----------------------------------------------------------------------------------

TEST_F(CGTChoiceTableTest, TrustDistributionsGiveOneRowPerCategoryWithDiscountedGainsGrossedUp) {
  // A trust reports gains after its own reductions, and the table needs them before. Of 500, a
  // discounted gain becomes 1,000, an active asset gain also doubles to 1,000, and one with both
  // reductions becomes 2,000; the others are copied as they are.
  struct Case {
    int cell;
    const char* text;
    const char* type;
    int column;
    const char* amount;
    const char* code;
  } cases[] = {
      {1, " - Trust Oth/Ind", "ON", G::IndexedGain, "500", "A2"},
      {2, " - Trust Oth/Dis", "ON", G::DiscountGain, "      1000", "A5"},
      {3, " - Trust Oth/Oth", "ON", G::OtherGain, "500", "A8"},
      {4, " - Trust Col/Ind", "A", G::IndexedGain, "500", "A1"},
      {5, " - Trust Col/Dis", "A", G::DiscountGain, "      1000", "A4"},
      {6, " - Trust Col/Oth", "A", G::OtherGain, "500", "A7"},
      {7, " - Trust SBAA/Ind", "OA", G::IndexedGain, "      1000", "A3"},
      {8, " - Trust SBAA/Dis", "OA", G::DiscountGain, "      2000", "A6"},
      {9, " - Trust SBAA/Oth", "OA", G::OtherGain, "      1000", "A9"},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    QStringList row(41);
    row[0] = "Smith Trust";
    row[c.cell] = "500";
    // The nine categories sit in cells 1 to 9 and their collectable losses in 11 to 19, so
    // category 8 has its loss in cell 18.
    row[11 + c.cell - 1] = "25";  // a collectable loss applied to the category, stored earlier
    SetFieldLst(1215, row);
    const TCGTChoices t = Loaded();
    // This one has to stop the test, since the row is read by index straight afterwards.
    ASSERT_EQ(t.Rows.size(), 1u) << c.cell;
    const TCGTChoiceRow& r = t.Rows[0];
    EXPECT_EQ(r[G::Description], QString("Smith Trust") + c.text);
    EXPECT_EQ(r[G::AssetTypeCode], c.type);
    EXPECT_EQ(r[c.column], c.amount) << c.cell;
    EXPECT_EQ(r[G::RowCode], c.code);
    EXPECT_EQ(r[G::ChoiceRequired], "No");  // trust distributions never need a choice
    EXPECT_EQ(r[G::CollectableLossApplied], "25");
    EXPECT_EQ(r[G::SourceField], "1215");
    EXPECT_EQ(r[G::SourceRow], "0");
    EXPECT_TRUE(FieldChecked(1585));  // a CGT event found
  }
}

TEST_F(CGTChoiceTableTest, WorksheetsGiveTheirRowsInKindOrderAndDeferredGainsNone) {
  // The worksheets are added out of kind order, with 454 before 451, so the order checked below
  // cannot simply be that of their creation.
  AddDisposal(454, 1, "House", "RN", 0, 3000);
  AddDisposal(451, 1, "BHP", "SN", 600, 1000);
  AddDisposal(451, 2, "Zero", "SN", ENTERED_ZERO, 1000);
  AddWorksheet(451, 3, {{710, "Held"}, {714, "SN"}, {1196, true}, {1135, 500.0}, {1148, true}});  // deferred
  AddWorksheet(455, 1, {{710, "Boat"}, {714, "P"}, {1196, true}, {1141, 300.0}, {1148, true}});   // a loss stays
  // Two distribution amounts in one worksheet give two rows: the 100 is taken as it stands and the
  // discounted 250 is grossed up to 500.
  AddWorksheet(452, 1, {{710, "Unit trust"}, {1170, true}, {1183, 100.0}, {1187, 250.0}});
  AddWorksheet(451, 4, {{710, "Receipt"}, {714, "SN"}, {1198, true}, {1157, 70.0}, {1155, 90.0}});
  AddDisposal(2017, 1, "Hedge", "TN", 0, 0, 0, 50);
  // Of these three manual rows only the painting reaches the table: the second has no description,
  // and the third has "Yes" in cell 10, which the lambda sets because ManualRow has no parameter
  // for it.
  SetManualRows({ManualRow("Painting", "A", "", "800"), ManualRow("", "ON", "", "100"), [] {
                   QStringList r = ManualRow("Deferred", "ON", "", "100");
                   r[10] = "Yes";
                   return r;
                 }()});
  TCGTChoices t;
  t.Load();
  // In source order (the load's own order before the display sort).
  ASSERT_TRUE(t.SortRows({G::SourceField, G::SourceRow, G::RowCode}));
  QStringList order;
  for (const TCGTChoiceRow& r : t.Rows) order << r[G::Description];
  EXPECT_EQ(order, QStringList({"BHP - Disposal", "Zero - Disposal", "Receipt - Non-ass receipt",
                                "Unit trust - Trust Col/Ind", "Unit trust - Trust Oth/Dis", "House - Disposal",
                                "Boat - Disposal", "Painting", "Hedge - Disposal"}));
  EXPECT_EQ(Find(t, "Held - Disposal"), nullptr);
  const TCGTChoiceRow* bhp = Find(t, "BHP - Disposal");
  ASSERT_NE(bhp, nullptr);
  EXPECT_EQ((*bhp)[G::ChoiceRequired], "Yes");
  // The indexed gain as a percentage of the discount gain: 600 of 1,000 is 60.
  EXPECT_EQ((*bhp)[G::IndexFactor], "  60.00000");
  EXPECT_EQ((*bhp)[G::IsActive], "1");
  EXPECT_EQ((*Find(t, "Zero - Disposal"))[G::ChoiceRequired], "Yes");  // an indexed gain entered as zero
  EXPECT_EQ((*Find(t, "Boat - Disposal"))[G::Loss], "       300");
  EXPECT_EQ((*Find(t, "Unit trust - Trust Oth/Dis"))[G::DiscountGain], "       500");
  EXPECT_EQ((*Find(t, "Unit trust - Trust Col/Ind"))[G::RowCode], "A1");
  const TCGTChoiceRow* receipt = Find(t, "Receipt - Non-ass receipt");
  ASSERT_NE(receipt, nullptr);
  // The worksheet's own type is "SN", but a receipt row is always entered here as "ON".
  EXPECT_EQ((*receipt)[G::AssetTypeCode], "ON");
  EXPECT_EQ((*receipt)[G::RowCode], "B");
  EXPECT_EQ((*Find(t, "Hedge - Disposal"))[G::IsActive], "");  // TOFA rows get no sort code
  EXPECT_EQ(Find(t, "Deferred"), nullptr);
  // Load alone already adds up this year's losses, 300 and 50, and puts the total in field 983; no
  // Recalculate has run.
  EXPECT_EQ(t.CurrentOtherLosses, ToUnits(350));  // the boat's and the hedge's losses
  EXPECT_EQ(Val(983), 350);
}

// The event flags are set from the source row before it is left out for want of a description, so
// an empty table does not mean that there was no event.
TEST_F(CGTChoiceTableTest, AManualRowWithoutDescriptionStillMarksAnEventFound) {
  SetManualRows({ManualRow("", "ON", "", "100")});
  const TCGTChoices t = Loaded();
  EXPECT_TRUE(t.Rows.empty());
  EXPECT_TRUE(FieldChecked(1585));
  EXPECT_TRUE(FieldChecked(170));
}

// ---- the net gains --------------------------------------------------------------------------------

TEST_F(CGTChoiceTableTest, NetGainsTakeTheLossesFirstAndHalveTheDiscountGain) {
  // Losses come off before the halving: (1,000 - 200) / 2 = 400, not 500 - 200. An indexed gain is
  // not halved, so 600 - 100 = 500. A nil result is the bare text "0", and a missing choice leaves
  // the cell empty.
  struct Case {
    const char* indexed;
    const char* discount;
    const char* other;
    const char* method;
    const char* applied;  // other losses applied
    const char* wantDefer;
    const char* net;
  } cases[] = {
      {"", "1000", "", "", "200", "", "    400.00"},
      {"", "1000", "", "", "1000", "", "0"},
      {"600", "1000", "", "Indexed", "100", "", "    500.00"},
      {"600", "1001", "", "Discount", "", "", "    500.50"},
      {"600", "1000", "", "", "", "", ""},          // no method yet: no net gain
      {"", "", "100.5", "", "", "", "    100.00"},  // read to whole dollars, halves to even
      {"", "", "101.5", "", "", "", "    102.00"},
      {"", "1000", "", "", "300", "Yes", "0"},  // deferred: no losses, nil
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    QStringList row = ManualRow("Asset", "SN", c.indexed, c.discount, c.other);
    row[6] = c.method;
    row[11] = c.wantDefer;
    row[14] = c.applied;
    SetManualRows({row});
    // Earlier years' losses of 5,000 stand behind the amounts applied, so that no case depends on
    // losses that do not exist.
    SetFieldVal(921, 5000);
    const TCGTChoices t = Loaded();
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_EQ(t.Rows[0][G::NetGain], c.net) << c.discount << " " << c.other << " " << c.applied;
    // Deferring a gain also clears the 300 of losses applied to it, which makes them available to
    // other gains.
    if (QString(c.wantDefer) == "Yes") {
      EXPECT_EQ(t.Rows[0][G::OtherLossApplied], "");
    }
  }
}

TEST_F(CGTChoiceTableTest, TheNetCapitalGainIsTheTruncatedTotalAndActiveRowsGoToTheConcessions) {
  SetManualRows({ManualRow("Shop", "OA", "", "1001"), ManualRow("Shares", "SN", "", "", "250")});
  const TCGTChoices t = Loaded();
  // Only the total is cut to whole dollars; the shop's own 500.50 keeps its cents in the list for
  // the concessions.
  EXPECT_EQ(t.NetCapitalGain, ToUnits(750));  // 500.50 + 250 truncated
  EXPECT_EQ(Val(1578), 750);
  EXPECT_EQ(Val(174), 750);
  ASSERT_NE(GetFieldLst(801), nullptr);
  // Only the active "OA" row is passed on. The last two cells name the source field and row, which
  // lead back to where the gain came from.
  EXPECT_EQ(*GetFieldLst(801), QStringList({"Shop", "", "    500.50", "", "", "", "", "1201", "0"}));
}

TEST_F(CGTChoiceTableTest, UnappliedLossesComeFromThisYearFirst) {
  // Applied collectable losses 900 against this year's 500 and earlier years' 1000.
  QStringList painting = ManualRow("Painting", "A", "", "", "2000");
  // The vase's loss of 500 is used up first, so 900 - 500 = 400 comes from the earlier 1,000 and
  // leaves 600 of it.
  painting[12] = "900";
  SetManualRows({painting, ManualRow("Vase", "A", "", "", "", "500")});
  SetFieldVal(920, 1000);
  const TCGTChoices t = Loaded();
  EXPECT_EQ(t.UnappliedCollectableCurrent, TMoneyUnits());
  EXPECT_EQ(t.UnappliedCollectablePrior, ToUnits(600));
  EXPECT_EQ(t.CurrentCollectableApplied, ToUnits(500));
  EXPECT_EQ(t.PriorCollectableApplied, ToUnits(400));
}

// ---- the automatic choices ------------------------------------------------------------------------

TEST_F(CGTChoiceTableTest, LetQivoMakeAllChoicesAppliesLossesInOrderAndChoosesTheLowerGain) {
  // A method is chosen after losses, by comparing the indexed gain less losses with half of the
  // discount gain less losses. The lower one wins and a tie goes to the discount: with 200 of
  // losses, 500 - 200 equals (800 - 200) / 2, so the discount is taken.
  struct Case {
    const char* what;
    // Several cases list the rows in the opposite order to the one in which losses must reach
    // them, so applying losses simply from the top down would fail.
    std::vector<QStringList> rows;
    double collectableLosses, otherLosses;  // earlier years'
    // description, method, collectable applied, other applied, net
    std::vector<std::array<const char*, 5>> expect;
  } cases[] = {
      {"collectable choice, (1000-300)/2 above 600-300",
       {ManualRow("C", "A", "600", "1000")},
       300,
       0,
       {{"C", "Indexed", "300", "0", "    300.00"}}},
      {"collectable choice, 350 not above 500",
       {ManualRow("C", "A", "800", "1000")},
       300,
       0,
       {{"C", "Discount", "300", "0", "    350.00"}}},
      {"collectable losses cover the indexed gain",
       {ManualRow("C", "A", "600", "1000")},
       700,
       0,
       {{"C", "Indexed", "600", "0", "0"}}},
      {"equal outcomes choose the discount",
       {ManualRow("C", "A", "500", "800")},
       200,
       0,
       {{"C", "Discount", "200", "0", "    300.00"}}},
      {"a collectable choice without losses",
       {ManualRow("C", "A", "600", "1000")},
       0,
       0,
       {{"C", "Discount", "0", "0", "    500.00"}}},
      {"no losses: half the discount gain equal to the indexed gain",
       {ManualRow("S", "SN", "500", "1000")},
       0,
       0,
       {{"S", "Discount", "", "0", "    500.00"}}},
      {"no losses: the indexed gain is lower",
       {ManualRow("S", "SN", "400", "1000")},
       0,
       0,
       {{"S", "Indexed", "", "0", "    400.00"}}},
      {"other losses to non-active gains before active ones",
       {ManualRow("Active", "SA", "800", ""), ManualRow("Plain", "SN", "400", "")},
       0,
       1000,
       {{"Plain", "", "", "400", "0"}, {"Active", "", "", "600", "    200.00"}}},
      {"indexed and other gains before discount gains",
       {ManualRow("Disc", "SN", "", "1000"), ManualRow("Oth", "ON", "", "", "300")},
       0,
       500,
       {{"Oth", "", "", "300", "0"}, {"Disc", "", "", "200", "    400.00"}}},
      {"other losses choose a method: (1000-100)/2 above 300-100",
       {ManualRow("S", "SN", "300", "1000")},
       0,
       100,
       {{"S", "Indexed", "", "100", "    200.00"}}},
      {"collectable losses never go to other gains, other losses reach collectables last",
       {ManualRow("Shares", "SN", "400", ""), ManualRow("Stamp", "A", "300", "")},
       250,
       500,
       {{"Shares", "", "", "400", "0"}, {"Stamp", "", "250", "50", "0"}}},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    QStringList cells;
    for (const QStringList& r : c.rows) cells << r;
    SetFieldLst(1201, cells);
    if (c.collectableLosses > 0) SetFieldVal(920, c.collectableLosses);
    if (c.otherLosses > 0) SetFieldVal(921, c.otherLosses);
    TCGTChoices t = Loaded();
    // Collectable losses are used first, on collectables alone. In the last case the stamp takes
    // 250 of them; the 500 of other losses then covers the shares' 400, and 50 of what is left
    // clears the stamp.
    t.MakeAllChoices();
    for (const auto& e : c.expect) {
      const TCGTChoiceRow& r = Row(t, e[0]);
      EXPECT_EQ(r[G::Method], e[1]) << c.what;
      EXPECT_EQ(r[G::CollectableLossApplied], e[2]) << c.what;
      EXPECT_EQ(r[G::OtherLossApplied], e[3]) << c.what;
      EXPECT_EQ(r[G::NetGain], e[4]) << c.what;
    }
  }
}

TEST_F(CGTChoiceTableTest, ThisYearsLossesAreAppliedAndADeferredGainIsPassedOver) {
  // A capital loss of 700 this year: the deferred gain takes none of it.
  QStringList deferred = ManualRow("Later", "SN", "", "", "900");
  deferred[11] = "Yes";
  // The 700 passes over the deferred gain to the land: (1,000 - 700) / 2 = 150.
  SetManualRows({ManualRow("Boat", "ON", "", "", "", "700"), deferred, ManualRow("Land", "RN", "", "1000")});
  TCGTChoices t = Loaded();
  t.MakeAllChoices();
  EXPECT_EQ(Row(t, "Later")[G::OtherLossApplied], "");
  EXPECT_EQ(Row(t, "Land")[G::OtherLossApplied], "700");
  EXPECT_EQ(Row(t, "Land")[G::NetGain], "    150.00");
  EXPECT_TRUE(t.Check().ok()) << t.Check().Message.toStdString();
  // The display order: loss rows first.
  EXPECT_EQ(t.Rows[0][G::Description], "Boat");
}

TEST_F(CGTChoiceTableTest, ResetDropsChoicesAndAppliedLossesButLeavesTheSources) {
  SetManualRows({ManualRow("S", "SN", "400", "1000"), ManualRow("C", "A", "", "", "300")});
  SetFieldVal(920, 100);
  SetFieldVal(921, 100);
  TCGTChoices t = Loaded();
  t.MakeAllChoices();
  t.StoreChoicesInSources();
  // This is a copy and not the pointer, because the comparison at the end needs the list as it was
  // before Reset.
  const QStringList stored = *GetFieldLst(1201);
  EXPECT_EQ(stored[6], "Indexed");
  // The first flag clears collectable losses and the second other losses. The method is cleared in
  // either case here, since it was chosen with the losses in view, but the 100 of other losses on
  // "S" stays.
  t.Reset(true, false);  // collectable losses only
  EXPECT_EQ(Row(t, "C")[G::CollectableLossApplied], "");
  EXPECT_EQ(Row(t, "S")[G::Method], "");
  EXPECT_EQ(Row(t, "S")[G::OtherLossApplied], "100");
  // Reset touches the table alone. The sources keep the old choices until StoreChoicesInSources is
  // called.
  EXPECT_EQ(*GetFieldLst(1201), stored);
}

TEST_F(CGTChoiceTableTest, AppliedLossesThatNoLossBacksAreDroppedWhenTheTableIsShown) {
  QStringList row = ManualRow("S", "SN", "", "1000");
  row[14] = "300";  // other losses applied, but none exist any more
  SetManualRows({row});
  TCGTChoices t = Loaded();
  // Returns whether anything was dropped. Unlike Reset it writes to the source at once, and a
  // second call finds nothing left to do.
  EXPECT_TRUE(t.DropLossesThatDoNotExist());
  EXPECT_EQ(t.Rows[0][G::OtherLossApplied], "");
  EXPECT_EQ(GetFieldLst(1201)->at(14), "");  // stored at once
  EXPECT_FALSE(t.DropLossesThatDoNotExist());
}

// ---- the check ----------------------------------------------------------------------------------

TEST_F(CGTChoiceTableTest, TheCheckStopsAtTheFirstFault) {
  // Each case has one fault and expects its message with the row to go to; the last has none,
  // because its 100 of losses is fully applied, and expects an empty message.
  struct Case {
    std::vector<QStringList> rows;
    double collectable, other, transferredIn;
    const char* message;
    int row;
  };
  // The row is taken by value, so the caller's row stays as it was and the changed copy can go
  // straight into the table of cases.
  auto applied = [](QStringList r, int col, const char* amount) {
    r[col] = amount;
    return r;
  };
  const Case cases[] = {
      {{ManualRow("S", "SN", "400", "1000")}, 0, 0, 0, "You must choose the method you wish to use.", 0},
      {{applied(ManualRow("S", "SN", "", "1000"), 14, "1200")},
       0,
       2000,
       0,
       "A loss applied cannot result in a negative gain.",
       0},
      {{ManualRow("C", "A", "", "", "500")},
       100,
       0,
       0,
       "Collectable losses must be applied until available collectable gains are exhausted.",
       0},
      {{ManualRow("C", "A", "", "", "500")},
       0,
       100,
       0,
       "Losses must be applied until available gains are exhausted.",
       0},
      {{applied(ManualRow("C", "A", "", "", "500"), 12, "200")},
       100,
       0,
       0,
       "Collectable losses applied cannot be more than available.",
       0},
      {{applied(ManualRow("S", "SN", "", "", "500"), 14, "200")},
       0,
       100,
       0,
       "Other losses applied cannot be more than available.",
       0},
      {{ManualRow("S", "SN", "", "", "500")},
       0,
       0,
       500,
       "Check Capital losses transferred in. Losses cannot be transferred in unless they can be applied.",
       0},
      {{applied(ManualRow("S", "SN", "", "", "900"), 15, "600")},
       0,
       0,
       500,
       "Check Capital losses transferred in applied. Capital losses transferred in applied cannot be more than "
       "available.\rIf necessary click Back and adjust the amount of capital losses transferred in.\rTotal capital "
       "losses transferred in applied are        600",
       0},
      {{applied(ManualRow("C", "A", "", "", "500"), 12, "100")}, 100, 0, 0, "", 0},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    QStringList cells;
    for (const QStringList& r : c.rows) cells << r;
    SetFieldLst(1201, cells);
    if (c.collectable > 0) SetFieldVal(920, c.collectable);
    if (c.other > 0) SetFieldVal(921, c.other);
    // Losses transferred in have their own field and their own applied cell, 15, so they are
    // checked apart from this taxpayer's other losses.
    if (c.transferredIn > 0) SetFieldVal(1065, c.transferredIn);
    const TCGTChoices t = Loaded();
    const TCGTChoiceCheck check = t.Check();
    EXPECT_EQ(check.Message, c.message);
    EXPECT_EQ(check.Row, c.row);
  }
}

// ---- writing back -------------------------------------------------------------------------------

TEST_F(CGTChoiceTableTest, ChoicesAndAppliedLossesGoBackToTheirSourcesAndComeBackOnTheNextLoad) {
  // One worksheet with both a disposal and a receipt gives two rows, which later have to share the
  // worksheet's fields when the choices are stored.
  AddWorksheet(451, 1,
               {{710, "BHP"},
                {714, "SN"},
                {1196, true},
                {1132, 600.0},
                {1135, 1000.0},
                {1198, true},
                {1157, 200.0},
                {1155, 300.0}});
  QStringList trust(41);
  trust[0] = "Fund";
  trust[2] = "400";
  SetFieldLst(1215, trust);
  SetManualRows({ManualRow("Land", "RN", "500", "2000")});
  SetFieldVal(921, 1000);
  TCGTChoices t = Loaded();
  t.MakeAllChoices();
  ASSERT_TRUE(t.Check().ok()) << t.Check().Message.toStdString();
  // Kept as a copy because the table's own rows are changed further down.
  const std::vector<TCGTChoiceRow> chosen = t.Rows;
  t.StoreChoicesInSources();
  EXPECT_TRUE(DataModified);
  // The worksheet keeps the method of its later row and both rows' applied losses.
  SelectWorksheet(451, 1);
  // SelectWorksheet makes the worksheet's fields the current ones, and StoreWorksheet puts them
  // away again. Whatever is needed afterwards has to be copied out between the two calls.
  const QStringList losses = *GetFieldLst(1129);
  const QString method = GetFieldStr(1145);
  StoreWorksheet(451, 1);
  // The length is checked first because fixed positions are read next: a caption in cell 0, the
  // disposal's other losses in 2 and the receipt's in 4.
  ASSERT_EQ(losses.size(), 34);
  EXPECT_EQ(losses[0], "Losses Applied");
  EXPECT_EQ(losses[2], Row(t, "BHP - Disposal")[G::OtherLossApplied]);
  EXPECT_EQ(losses[4], Row(t, "BHP - Non-ass receipt")[G::OtherLossApplied]);
  EXPECT_FALSE(method.isEmpty());
  // Other losses for a distribution start at cell 20, so the second category has its own in 21.
  EXPECT_EQ(GetFieldLst(1215)->at(21), Row(t, "Fund - Trust Oth/Dis")[G::OtherLossApplied]);
  EXPECT_EQ(GetFieldLst(1201)->at(6), Row(t, "Land")[G::Method]);
  // Four rows of 22 cells: two from the worksheet, one from the trust and one from the manual
  // table.
  EXPECT_EQ(GetFieldLst(803)->size(), 4 * 22);
  // Loaded again, the table is as it was left.
  TCGTChoices again = Loaded();
  ASSERT_TRUE(again.SortRows({G::Loss, G::IsActive, G::Description}));
  ASSERT_EQ(again.Rows.size(), chosen.size());
  for (const TCGTChoiceRow& r : chosen) {
    const TCGTChoiceRow& back = Row(again, r[G::Description]);
    // Cells are compared without blanks, because an amount read back from its source may be padded
    // differently from one just calculated.
    for (int c : {G::Method, G::CollectableLossApplied, G::OtherLossApplied, G::NetGain})
      EXPECT_EQ(back[c].trimmed(), r[c].trimmed()) << r[G::Description].toStdString() << " column " << c;
  }
  // Stored again as they are, the choices change nothing; a method changed since goes into the
  // worksheet.
  DataModified = false;
  t.StoreChoicesInSources();
  EXPECT_FALSE(DataModified);
  const QString other = method.trimmed() == "Indexed" ? "Discount" : "Indexed";
  // Both rows of the worksheet get the other method. They share field 1145, so changing just one
  // could be overwritten by the other.
  for (TCGTChoiceRow& r : t.Rows)
    if (r[G::SourceField].trimmed() == "451") r[G::Method] = other;
  t.StoreChoicesInSources();
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 1145), other);
  SelectWorksheet(451, 1);
  // A changed method leaves the stored losses alone.
  EXPECT_EQ(*GetFieldLst(1129), losses);
  StoreWorksheet(451, 1);
}

TEST_F(CGTChoiceTableTest, RegisteringAnOtherAssetAgainKeepsWhatLaterScreensStoredInItsEntry) {
  // An other asset, registered; the choice table and the concession screen write into the entry.
  AddDisposal(1869, 1, "Painting licence", "ON", 0, 0, 700);
  // Registering copies the asset into an entry of kind 456, and it is this entry, not worksheet
  // 1869, that the table reads and writes.
  RegisterWorksheetInAssetRegister(1869, 1);
  SetFieldVal(921, 200);
  TCGTChoices t = Loaded();
  ASSERT_EQ(t.Rows.size(), 1u);
  EXPECT_EQ(t.Rows[0][G::SourceField], "456");
  t.MakeAllChoices();
  t.StoreChoicesInSources();
  SelectWorksheet(456, 1);
  SetFieldLst(719, {"SBAA concessions", "50", "", ""});
  StoreWorksheet(456, 1);
  // Leaving the asset's screens registers it again, with its proceeds changed.
  SelectWorksheet(1869, 1);
  // The gain goes from 700 to 800, so registering again has to update the entry rather than skip
  // it.
  SetFieldVal(1138, 800);
  StoreWorksheet(1869, 1);
  RegisterWorksheetInAssetRegister(1869, 1);
  SelectWorksheet(456, 1);
  EXPECT_EQ(GetFieldVal(1138), 800);
  ASSERT_NE(GetFieldLst(1129), nullptr);
  // The gain is refreshed, but the 200 of losses and the concession of 50 came from later screens
  // and exist only in the entry. Replacing the entry as a whole would lose them.
  EXPECT_EQ(GetFieldLst(1129)->at(2), "200");
  ASSERT_NE(GetFieldLst(719), nullptr);
  EXPECT_EQ(GetFieldLst(719)->at(1), "50");
  StoreWorksheet(456, 1);
  const TCGTChoices again = Loaded();
  EXPECT_EQ(again.Rows[0][G::OtherLossApplied], "200");
  // The new gain less the losses that were kept: 800 - 200 = 600.
  EXPECT_EQ(again.Rows[0][G::NetGain], "    600.00");
}

// ---- the schedule ---------------------------------------------------------------------------------

TEST_F(CGTChoiceTableTest, TheScheduleSumsTheTableByCategoryAndMethod) {
  struct Case {
    const char* what;
    std::vector<QStringList> rows;
    double collectable, other;  // earlier years' losses
    bool choose;                // let the program make the choices first
    // Pairs of a field and its expected value; fields not listed are not checked.
    std::vector<std::pair<int, double>> fields;
  };
  // Returns a changed copy of the row, as the helper in the check test does.
  auto with = [](QStringList r, int col, const char* v) {
    r[col] = v;
    return r;
  };
  // In the split case this year's 700 goes first: 400 to the indexed gain and 300 to the discount
  // gain, which then takes the earlier 300 and ends at (800 - 600) / 2 = 100. Where losses exceed
  // gains, 900 + 200 - 300 leaves 800 of other losses, and with 500 collectable 1,300 is carried
  // forward.
  const Case cases[] = {
      {"a discount gain of 1001: the discount takes the larger half",
       {ManualRow("S", "SN", "", "1001")},
       0,
       0,
       false,
       {{712, 1001},
        {733, 1001},
        {1579, 1001},
        {1106, 1001},
        {1114, 501},
        {1129, 500},
        {1131, 500},
        {1578, 500},
        {174, 500},
        {169, 1001},
        {175, 0}}},
      {"a collectable gain eaten by collectable losses",
       {with(ManualRow("C", "A", "600", ""), 12, "600")},
       600,
       0,
       false,
       {{720, 0}, {732, 0}, {1579, ENTERED_ZERO}, {1105, 0}, {1132, 0}}},
      {"other losses split between this year and earlier years",
       {ManualRow("Boat", "ON", "", "", "", "700"), with(ManualRow("I", "SN", "400", ""), 14, "400"),
        with(ManualRow("D", "SN", "", "800"), 14, "600")},
       0,
       300,
       false,
       {{739, 400},
        {740, 300},
        {743, 0},
        {744, 300},
        {742, 700},
        {746, 300},
        {1104, 1000},
        {737, 700},
        {738, 700},
        {1105, 0},
        {1106, 200},
        {1114, 100},
        {1131, 100}}},
      {"active and non-active gains after losses",
       {ManualRow("Shop", "OA", "", "3000"), ManualRow("Land", "RN", "", "", "500"),
        ManualRow("Farm", "RA", "900", "")},
       0,
       500,
       true,
       {{730, 3000},
        {716, 500},
        {726, 900},
        {1107, 0},
        {1108, 900},
        {1109, 3000},
        {1115, 1500},
        {1128, 900},
        {1129, 1500},
        {1131, 2400},
        {1578, 2400},
        {1579, 4400}}},
      {"losses exceeding gains are carried forward",
       {ManualRow("Car", "ON", "", "", "", "900"), ManualRow("Vase", "A", "", "", "", "400"),
        ManualRow("S", "SN", "", "", "300")},
       100,
       200,
       true,
       {{737, 1300}, {1132, 500}, {1133, 800}, {175, 1300}, {1131, 0}, {1579, 300}, {1578, ENTERED_ZERO}}},
      {"a TOFA loss", {ManualRow("Hedge", "TN", "", "", "", "50")}, 0, 0, false, {{1176, 50}, {738, 50}}},
      {"a deferred gain adds nothing",
       {with(ManualRow("S", "SN", "", "1000"), 11, "Yes")},
       0,
       0,
       false,
       {{712, 0}, {1579, 0}, {1578, 0}}},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    QStringList cells;
    for (const QStringList& r : c.rows) cells << r;
    SetFieldLst(1201, cells);
    if (c.collectable > 0) SetFieldVal(920, c.collectable);
    if (c.other > 0) SetFieldVal(921, c.other);
    TCGTChoices t = Loaded();
    // Choices come before the schedule is built, because the schedule adds up the applied losses
    // and methods as they stand in the table.
    if (c.choose) t.MakeAllChoices();
    BuildCGTSchedule(t);
    ASSERT_EQ(GetWorksheetCount(469), 1) << c.what;
    EXPECT_EQ(GetWorksheetFieldStr(469, 0, 710), "Capital gains tax (CGT) schedule 2001");
    for (const auto& [field, value] : c.fields) {
      // Fields 710 to 749 and 1100 to 1199 are read from the schedule's worksheet, the rest, such
      // as 174 or 1578, from the main fields. An expected field outside these ranges is therefore
      // looked up in the main store.
      const double got = (field >= 710 && field <= 749) || (field >= 1100 && field <= 1199)
                             ? GetWorksheetValue(469, 0, field).toDouble()
                             : Val(field);
      EXPECT_EQ(got, value) << c.what << ": field " << field;
    }
  }
}

TEST_F(CGTChoiceTableTest, TheScheduleKeepsTheConcessionsAndAnswersTheForestryQuestion) {
  SetManualRows({ManualRow("Shop", "OA", "", "3000")});
  SetFieldChecked(170);
  // The schedule worksheet exists before the build. Building again must reuse it and keep field
  // 1117, which cannot be worked out from the table.
  AddWorksheet(469, 1, {{1117, 500.0}});  // a concession entered later in the interview
  TCGTChoices t = Loaded();
  BuildCGTSchedule(t);
  EXPECT_EQ(WorksheetVal(469, 1, 1117), 500);
  EXPECT_EQ(WorksheetVal(469, 1, 1126), 2000);  // discount 1500 + concession 500
  // The kept concession also lowers the net gain: 3,000 less the discount of 1,500 and the
  // concession of 500.
  EXPECT_EQ(Val(1578), 1000);
  EXPECT_TRUE(FieldChecked(2449));  // no forestry amounts: No
  EXPECT_FALSE(FieldChecked(2427));
  SetManualRows({ManualRow("Trees", "FN", "", "", "100")});
  // The table still holds the shop's row, so the new manual rows have no effect until it is loaded
  // and recalculated.
  t.Load();
  t.Recalculate();
  BuildCGTSchedule(t);
  EXPECT_EQ(WorksheetVal(469, 1, 1167), 100);
  // The answer is held in two boxes, so turning it to Yes must also clear the No that the first
  // build ticked.
  EXPECT_TRUE(FieldChecked(2427));
  EXPECT_FALSE(FieldChecked(2449));
}

}  // namespace
