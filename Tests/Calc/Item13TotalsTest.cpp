/*
 * Checks the partnership, trust and managed fund totals, the capital gains answers that follow
 * from them, and the text schedule built from an annuity ruling application. Fund tests store 799
 * worksheets, from which the calculation derives both totals and the credit grid in 1563; the
 * capital gains fields and answers are then set from the same run. The tests keep a plain 0
 * (nothing there) apart from ENTERED_ZERO (a zero that must still show).
 */
#include "AnnuityRuling.h"
#include "CGTAnswers.h"
#include "CalcFixture.h"
#include "Item13Totals.h"

namespace {
class Item13TotalsTest : public CalcFixture {
 protected:
  // Clears the window before filling it, so a fund does not inherit entries from the one stored
  // before. Using the number of an existing fund rewrites its record, which is how a test renames
  // a fund or drops its amounts.
  void AddFund(int n, const char* name, double credit, std::initializer_list<TEntry> more = {}) {
    SelectWorksheet(799, n);
    ClearWorksheetFields();
    SetFieldStr(739, name);
    SetFieldVal(715, credit);
    for (const TEntry& e : more) SetWindowValue(e);
    StoreWorksheet(799, n);
  }
  // A missing list reads as an empty one, so a comparison fails cleanly instead of dereferencing
  // null.
  QStringList Grid() { return GetFieldLst(1563) ? *GetFieldLst(1563) : QStringList(); }
};

TEST_F(Item13TotalsTest, PartnershipDistributionsAreZeroMarkerOrAmount) {
  struct Case {
    const char* name;
    double pp, landcare;
    QStringList row;
    double expected;
  } cases[] = {
      {"only a non-commercial loss", 0, 0, {}, ENTERED_ZERO},
      {"entered zero with landcare", ENTERED_ZERO, 100, {}, ENTERED_ZERO},
      {"table holds an amount", 0, 0, {"P", "250"}, ENTERED_ZERO},
      {"an amount", 1234.5, 0, {}, 1234.5},
  };
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    if (!c.row.isEmpty()) SetTable(894, 16, {c.row});
    TPartnershipAmounts a{};
    a[0] = c.pp;
    a[2] = c.landcare;  // 820
    // Set in each case, so even the first one has an amount somewhere; that is why its 146 is the
    // marker and not 0.
    a[3] = 30;          // 1226
    a[4] = ENTERED_ZERO;
    SetPartnershipTotals(a);
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(Val(146), c.expected);
    EXPECT_EQ(Val(419), 30);  // 2820 (an entered zero) + 1226
  }
  // Every amount blank and nothing in the table: 146 and 151 are 0, not the marker.
  ResetFieldStoreForTest();
  SetPartnershipTotals(TPartnershipAmounts{});
  EXPECT_EQ(Val(146), 0);
  EXPECT_EQ(Val(151), 0);
}

TEST_F(Item13TotalsTest, TrustTotalsAndItemTotals) {
  // With no managed fund credits in play, 160 ends up as just this 7.
  SetFieldVal(1575, 7);
  TTrustAmounts a{};
  a[0] = 500;  // 147
  a[1] = 20;   // 1568
  a[5] = 3;    // 1569
  a[7] = 4;    // 1570
  SetTable(895, 14, {{"T", "500", "20"}});
  SetTrustTotals(14, a);
  EXPECT_EQ(Val(147), 500);
  EXPECT_EQ(Val(152), 20);
  EXPECT_EQ(Val(422), 3);
  EXPECT_EQ(Val(905), 4);
  EXPECT_EQ(Val(160), 7);

  // The array still holds 20 for 1568; just the third cell of the row is blanked. So 152 depends
  // on the table as well as on the amounts passed in.
  SetTable(895, 14, {{"T", "500", ""}});
  SetTrustTotals(14, a);
  EXPECT_EQ(Val(152), 0);  // no managed funds and no non-PP trust amount: cleared
}

TEST_F(Item13TotalsTest, ManagedFundTotalsSumTheWorksheetsAndSyncTheCreditGrid) {
  SetFieldVal(1575, 10);
  AddFund(1, "Alpha", 50, {{711, 100.0}, {712, 5.0}, {717, 300.0}, {723, 2.0}});
  AddFund(2, "Beta", 25, {{711, 40.0}});
  // The first row matches fund Alpha despite the case of its name, and keeps its own spelling and
  // reason. "Gone" has no fund and is dropped, and Beta gets a new row with a blank reason.
  SetTable(1563, 4, {{"alpha", "Legal disability", "", "50.00"}, {"Gone", "", "", "9"}});
  CalcManagedFundTotals();
  EXPECT_EQ(Val(1551), 140);
  EXPECT_EQ(Val(1552), 5);
  EXPECT_EQ(Val(1557), 300);
  EXPECT_EQ(Val(2584), 2);
  EXPECT_EQ(Grid(), (QStringList{"alpha", "Legal disability", "", "50.00", "Beta", "", "", "25.00"}));
  // Just the row with the "Legal disability" reason counts: Alpha's 50, not Beta's 25. Field 160
  // then adds it to 1575: 10 + 50 = 60.
  EXPECT_EQ(Val(2072), 50);
  EXPECT_EQ(Val(1555), 50);
  EXPECT_EQ(Val(160), 60);
  EXPECT_EQ(*GetFieldLst(410), Grid());
  // Alpha's 300 in 717 ticks 1584, which in turn answers the capital gains question yes and the
  // forestry question no.
  EXPECT_TRUE(FieldChecked(1584));
  EXPECT_TRUE(FieldChecked(170));
  EXPECT_TRUE(GetFMISEventAnswer().IsNo());
  EXPECT_EQ(Val(174), 300);

  // Beta's credit becomes 0 and Alpha is renamed: both rows go, a row for the new name comes.
  AddFund(1, "Gamma", 50);
  AddFund(2, "Beta", 0);
  CalcManagedFundTotals();
  EXPECT_EQ(Grid(), (QStringList{"Gamma", "", "", "50.00"}));
  // The reason was stored in the removed alpha row, and Gamma's new row starts without one.
  EXPECT_EQ(Val(2072), 0);
  // The rewritten funds carry no 717, so no capital gain is left and the answer turns to no.
  EXPECT_FALSE(FieldChecked(1584));
  EXPECT_TRUE(FieldChecked(171));
}

TEST_F(Item13TotalsTest, FundsOfTheSameNameMatchOneRowEach) {
  AddFund(1, "Same", 10);
  AddFund(2, "Same", 20);
  SetTable(1563, 4, {{"Same", "Non-resident beneficiary", "", "10"}});
  CalcManagedFundTotals();
  EXPECT_EQ(Grid().size(), 8);
  EXPECT_EQ(Grid()[4], "Same");
  EXPECT_EQ(Grid()[7], "20.00");  // the first fund matched the existing row; the second is new
  // 10 comes from the row that has a reason; the new row's 20 has none and is left out.
  EXPECT_EQ(Val(1566), 10);
}

TEST_F(Item13TotalsTest, AStoredZeroCapitalGainIsMarkedAndTheItemTestsRecompute) {
  AddFund(1, "Alpha", 0, {{717, ENTERED_ZERO}, {719, 12.0}});
  // No total routine is called first: the question itself recalculates, which is why 1557 and 174
  // are filled afterwards.
  EXPECT_TRUE(ManagedFundsHaveCapitalGains());
  EXPECT_DOUBLE_EQ(Val(1557), ENTERED_ZERO);
  EXPECT_DOUBLE_EQ(Val(174), ENTERED_ZERO);
  EXPECT_TRUE(ManagedFundsHaveForeignIncome());
  EXPECT_FALSE(ManagedFundsHaveTrustIncome());
  DeleteWorksheetRecord(799, 1);
  // False straight after the delete, again without a separate recalculation.
  EXPECT_FALSE(ManagedFundsHaveForeignIncome());
}

TEST_F(Item13TotalsTest, GridHelpers) {
  SetTable(1563, 4, {{"A", "", "", "0.0011"}, {"b", "", "", "5"}, {"B", "", "", "6"}});
  // Columns count from 0 and the last argument is the row width, so this looks at the blank third
  // cells.
  EXPECT_FALSE(GridColumnHasAmount(1563, 2, 4));
  EXPECT_TRUE(GridColumnHasAmount(1563, 3, 4));
  EXPECT_FALSE(GridColumnHasAmount(9, 0, 4));
  // The name is compared without regard to case and one row goes: "b" comes first and is removed,
  // although "B" is the exact spelling.
  DeleteManagedFundGridRow("B");
  EXPECT_EQ(Grid(), (QStringList{"A", "", "", "0.0011", "B", "", "", "6"}));
}

// ---- capital-gains answers ---------------------------------------------------------------

TEST_F(Item13TotalsTest, CapitalGainsEventAnswer) {
  struct Case {
    bool cgtSection, managedFunds;
    bool yes;
    bool forestryNo;
  } cases[] = {{false, true, true, true}, {true, false, true, false}, {false, false, false, false}};
  for (const Case& c : cases) {
    ResetFieldStoreForTest();
    // Starting from yes means a no found later was written by the update. That happens when
    // managed funds are the sole source; a ticked 1585 leaves the yes alone, and so does having
    // neither.
    GetFMISEventAnswer().SetYes();
    if (c.cgtSection) SetFieldChecked(1585);
    if (c.managedFunds) SetFieldChecked(1584);
    UpdateCGTEventAnswer();
    EXPECT_EQ(FieldChecked(170), c.yes);
    EXPECT_EQ(FieldChecked(171), !c.yes);
    EXPECT_EQ(GetFMISEventAnswer().IsNo(), c.forestryNo);
    if (!c.yes) {
      EXPECT_FALSE(FieldChecked(2449) || FieldChecked(2427));
    }
    if (c.cgtSection) {
      EXPECT_TRUE(GetFMISEventAnswer().IsYes());
    }
  }
}

TEST_F(Item13TotalsTest, NetCapitalGainKeepsAnEnteredZero) {
  SetFieldVal(1557, ENTERED_ZERO);
  UpdateNetCapitalGain();
  EXPECT_DOUBLE_EQ(Val(174), ENTERED_ZERO);
  SetFieldVal(1557, 1200);
  SetFieldVal(1578, 300.25);
  UpdateNetCapitalGain();
  EXPECT_DOUBLE_EQ(Val(174), 1500.25);
  // 0.1 + 0.2 is not exactly 0.3 in binary floating point, hence the tolerant comparison below.
  SetFieldVal(1558, 0.1);
  SetFieldVal(1579, 0.2);
  UpdateTotalCurrentYearCapitalGains();
  EXPECT_DOUBLE_EQ(Val(169), 0.3);
}

// ---- annuity ruling application ----------------------------------------------------------

class AnnuityRulingTest : public CalcFixture {
 protected:
  // Stores the single application as record 0. Unlike AddFund, it does not clear the window before
  // setting the entries.
  void Application(std::initializer_list<TEntry> entries) {
    SelectWorksheet(1486, 0);
    for (const TEntry& e : entries) SetWindowValue(e);
    StoreWorksheet(1486, 0);
  }
  QStringList Schedule() { return GetFieldLst(541) ? *GetFieldLst(541) : QStringList(); }
};

TEST_F(AnnuityRulingTest, OnlyTheFundNameGivesEveryLineWithNoAnswers) {
  SetFieldStr(28, "Jo");
  SetFieldStr(29, "Citizen");
  Application({{712, "Fund Co"}});
  BuildAnnuityRulingSchedule();
  const QStringList s = Schedule();
  // The heading is at index 0, numbered line n at index n up to 23, and the declaration last. An
  // unanswered question reads "no", and a blank field leaves nothing after its colon.
  ASSERT_EQ(s.size(), 25);
  EXPECT_EQ(s[0], "ADDITIONAL INFORMATION FOR D9 NAT 16544 - ");
  EXPECT_EQ(s[5], "5:  Jo Citizen.  ");
  EXPECT_EQ(s[6], "6:  Name of fund or company paying your pension or annuity:  Fund Co.  ");
  EXPECT_EQ(s[8], "8:  no.  ");
  EXPECT_EQ(s[22], "22:  Income years ruling to cover:  .  ");
  EXPECT_EQ(s[24], "Declaration:  ");
  EXPECT_EQ(GetFieldType(712), dtNone);  // the worksheet went back to its records

  // Ticking this adds one line after the declaration, so 25 becomes 26.
  Application({{1121, true}});
  BuildAnnuityRulingSchedule();
  EXPECT_EQ(Schedule().size(), 26);
  EXPECT_TRUE(Schedule().last().endsWith("True and correct:  yes."));
}

TEST_F(AnnuityRulingTest, AnswersOfTheYesQuestions) {
  Application({{713, 1.0},
               {714, 1500.0},
               {716, 20.5},
               {746, 1.0},
               {747, 12.5},
               {1100, 1.0},
               {1101, 0.25},
               {1110, 1.0},
               {1111, "2008"},
               {1112, 2.0}});
  BuildAnnuityRulingSchedule();
  const QStringList s = Schedule();
  EXPECT_EQ(s[8],
            "8:  yes.  Amount contributed after 30/6/83:  $1500.00.  Part of this amount you did not claim as a tax "
            "deduction:  $0.00.  Rolled over CGT exempt amounts:  $20.50.  ");
  EXPECT_EQ(s[16], "16:  yes.  Percentage they are entitled:  12.5%.  ");
  EXPECT_EQ(s[18], "18:  yes.  Portion eligible for tax offset:  0.2500.  ");
  EXPECT_EQ(s[23],
            "23:  yes.  Years to amend:  2008.  Did you include amounts in your return in relation to this issue:  "
            "no.  ");
}

TEST_F(AnnuityRulingTest, EmptyApplicationClearsTheScheduleAndTheApplication) {
  SetTable(541, 1, {{"old"}});
  // A name alone does not count as an application, so the old schedule goes too.
  Application({{710, "Only a name"}});
  // Makes sure the record exists first; otherwise the last check would pass without anything
  // having been cleared.
  ASSERT_TRUE(HasWorksheets(1486));  // its list is field 2237
  BuildAnnuityRulingSchedule();
  EXPECT_EQ(GetFieldLst(541), nullptr);
  EXPECT_FALSE(HasWorksheets(1486));
}
}  // namespace
