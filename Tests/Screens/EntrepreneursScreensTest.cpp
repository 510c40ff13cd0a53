// Item T13, the entrepreneurs tax offset (screens 6551-6562): the entry question's reasons, the
// routing of the information and sole trader screens, the tables of entities rebuilt from item
// 13 with the user's answers, the summary's eligible lists and the family questions.

#include "OffsetScreenTestSupport.h"
#include "RecalcDerivedFields.h"
#include "TableLayouts.h"
#include "TableView.h"

#include <QCheckBox>
#include <cmath>

namespace {

// Fixture for the item's tests: a test writes fields in the lambda given to Fresh, opens a screen
// on them, then works its buttons and cells and checks fields and the next screen. The static
// helpers write item 13 and business income straight into the fields, so they belong in that
// lambda, before the screen reads them.
class EntrepreneursTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    // 6601 is where the tests expect the item to be left, by No on 6551 or by Next on 6556 and
    // 6557. Tests that go on to other screens name those themselves.
    StandIn({6601});
  }
  // Partnerships of item 13: name, PP and NPP distributions, and the PP landcare deduction.
  static void Partnerships(std::initializer_list<std::tuple<const char*, const char*, const char*, const char*>> rows) {
    QStringList cells;
    for (const auto& [name, pp, npp, landcare] : rows) {
      // Each row is made at full table width and left blank where no amount is given, because the
      // field holds the rows end to end in one flat list; a short row would shift the cells of the
      // next.
      QStringList row(TPartnershipsTable::ColumnCount);
      row[TPartnershipsTable::Name] = QString::fromLatin1(name);
      row[TPartnershipsTable::PPAmount] = QString::fromLatin1(pp);
      row[TPartnershipsTable::NPPAmount] = QString::fromLatin1(npp);
      row[TPartnershipsTable::PPLandcare] = QString::fromLatin1(landcare);
      cells << row;
    }
    SetFieldLst(TPartnershipsTable::Layout.field, cells);
  }
  static void Trusts(std::initializer_list<std::pair<const char*, const char*>> rows) {
    QStringList cells;
    for (const auto& [name, npp] : rows) {
      // Laid out like the partnerships, with just the name and the non-primary production amount
      // filled in.
      QStringList row(TTrustsTable::ColumnCount);
      row[TTrustsTable::Name] = QString::fromLatin1(name);
      row[TTrustsTable::NPPAmount] = QString::fromLatin1(npp);
      cells << row;
    }
    SetFieldLst(TTrustsTable::Layout.field, cells);
  }
  // Item 13's net income (446) and the net business income (364) from the amounts they are
  // worked out of, as the recalculation of the derived fields keeps them.
  static void Item13NetIncome(double amount) {
    SetFieldVal(146, amount);  // the partnerships' primary production distribution
    // The totals are derived from the amount just written, so the recalculation has to follow the
    // write. The caller passes a figure that agrees with its rows: distributions of -500 and 200
    // go with -300.
    RecalcDerivedFields();
  }
  static void NetBusinessIncome(double amount) {
    // The sign picks the field and the size is stored without it: 5000 goes to 286 as 5000, -500
    // goes to 1240 as 500. The other field is not touched.
    SetFieldVal(amount > 0 ? 286 : 1240, std::fabs(amount));  // business income, or a deduction
    RecalcDerivedFields();
  }
  // A field without a list gives a null pointer; it is turned into an empty list so that
  // comparisons of size and content still work.
  static QStringList Cells(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }
  // Chooses an entry of a cell's drop-down list as the keyboard does (Alt+Down, the first letter,
  // Enter) and leaves the cell with Tab.
  void PickCell(int col, int row, const QString& letter) {
    TXGrid* grid = Screen()->Table();
    // Rows are counted here with the heading as row 0, while the model counts data rows from 0, so
    // row 1 is model row 0. Columns are the same in both.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, col)).center());
    Settle();
    // Guards the editor used below. A failure here leaves just this helper; the calling test
    // carries on with its next statement.
    ASSERT_TRUE(grid->Editor() && grid->Editor()->isVisible());
    QTest::keyClick(grid->Editor(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClicks(grid->Editor(), letter);
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    QTest::keyClick(grid->Editor(), Qt::Key_Tab);
    Settle();
  }
  // Types a cell of the shown table and leaves it with Tab.
  void TypeCell(int col, int row, const QString& text) {
    TXGrid* grid = Screen()->Table();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, col)).center());
    Settle();
    // The keys go to the cell's editor when one is open and otherwise to the grid itself.
    QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClicks(target, text);
    // Looked up again because the typing may have opened or closed the editor, and Tab has to
    // reach the widget that is in use now.
    target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
};

// Yes on the entry question either goes on to the information screen 6552 with reason 0, or to the
// notice 6557 with the reason in field 2116. Each case gives the income fields, the screen reached
// and the reason.
TEST_F(EntrepreneursTest, TheEntryQuestionGivesTheReasonWhenThereIsNoIncomeForTheOffset) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    int next;
    int reason;
  } cases[] = {
      {"no item 13, 14 or 15",
       [] {
         // The row is written without the net income being worked out, and the expected reason is
         // still 1: a row in the table does not by itself count as income here.
         Partnerships({{"Alpha", "5000", "", ""}});
       },
       6557, 1},
      {"a single partnership with a loss",
       [] {
         Partnerships({{"Alpha", "-500", "", ""}});
         Item13NetIncome(-500);
       },
       6557, 5},
      {"the same with a profit beside it",
       [] {
         // The net is -500 + 200 = -300, still a loss, yet the way is open because one of the two
         // distributions is a profit. With the -500 alone the case above ends in reason 5.
         Partnerships({{"Alpha", "-500", "200", ""}});
         Item13NetIncome(-300);
       },
       6552, 0},
      {"a partnership loss with business income",
       [] {
         Partnerships({{"Alpha", "-500", "", ""}});
         Item13NetIncome(-500);
         NetBusinessIncome(5000);
       },
       6552, 0},
      {"deductions without distributions",
       [] {
         // The row has a landcare deduction of 300 but no distribution. Business income of 1000
         // does not open the way here, though 5000 does beside the loss of 500 above.
         Partnerships({{"Alpha", "", "", "300"}});
         NetBusinessIncome(1000);
       },
       6557, 5},
      {"business income alone", [] { NetBusinessIncome(5000); }, 6552, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6551, [&] {
      c.setup();
      // An old reason is left in the field on purpose: cases expecting 0 show that it is cleared,
      // the others that it is overwritten. No case expects 4, so a stale value cannot pass.
      SetFieldInt(2116, 4);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs01"));
    Press(frame->BtnYes);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(GetFieldVal(2116), c.reason);
  }
}

// The text section shown follows the reason in 2116, and opening the notice already empties the
// summary fields 2114 and 2115, before Next is pressed.
TEST_F(EntrepreneursTest, TheNoticeShowsTheReasonAndLeavesTheItem) {
  for (int reason : {1, 3, 4, 5, 9}) {
    SCOPED_TRACE(reason);
    Fresh(6557, [&] {
      SetFieldInt(2116, reason);
      SetFieldVal(2115, 500);
      SetFieldLst(2114, QStringList{"Shop", "Sole trader", "1000", "500"});
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs08"));
    // Reasons 1 to 5 show sections 2 to 6, so reason 3 shows section 4. A value above 5, here 9,
    // falls back to section 1.
    EXPECT_EQ(Screen()->TextLabel(0)->CurrentSection(), reason > 5 ? 1 : reason + 1);
    EXPECT_TRUE(FieldEmpty(2115));
    EXPECT_TRUE(FieldEmpty(2114));
    ExpectNextChecked(nullptr, "", 6557, 6601);
  }
  Fresh(6557, [] { SetFieldInt(2116, 3); });
  EXPECT_TRUE(ShownText().contains(QStringLiteral("your aggregated turnover is $75,000 or more")));
}

// Both answers to the question leave the item for 6601; they differ in whether its data go. With
// mrNo fields 2120 and 2697 stay filled, with mrYes both are emptied.
TEST_F(EntrepreneursTest, NoLeavesTheItemAfterOfferingToDeleteIt) {
  for (int answer : {mrNo, mrYes}) {
    Fresh(6551, [] {
      SetFieldVal(2120, 40000);
      SetFieldStr(2697, QStringLiteral("M"));
    });
    // The reply has to be queued before the press, since the question comes up while the press is
    // being handled.
    Messages().answers = {TModalResult(answer)};
    Press(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, 6601);
    EXPECT_EQ(FieldEmpty(2120), answer == mrYes);
    EXPECT_EQ(FieldEmpty(2697), answer == mrYes);
  }
}

// Item 13 alone leads to the entities (6554), business income alone to the sole trader amounts
// (6553), and both together to the question between them (6558). A business loss counts as no sole
// trader.
TEST_F(EntrepreneursTest, TheInformationScreenRoutesByTheIncomeItems) {
  struct Case {
    const char* name;
    double item13, business;
    bool item13Entered;
    int next;
    bool soleTraderKept;
  } cases[] = {
      {"item 13 only", 3000, 0, true, 6554, true},
      {"item 13 and business income", 3000, 5000, true, 6558, true},
      {"business income only", 0, 5000, false, 6553, true},
      {"no item 13 and a business loss", 0, -500, true, 6554, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6552, [&] {
      // A 0 in the case means that the amount is not written at all, so the field stays empty
      // instead of holding a zero.
      if (c.item13) Item13NetIncome(c.item13);
      if (c.business) NetBusinessIncome(c.business);
      // Entering something at item 13 is set apart from its net income: the last case has 151
      // filled but no net income, and still goes to the entities.
      if (c.item13Entered) SetFieldVal(151, 3000);
      SetFieldStr(2119, QStringLiteral("Shop"));
      SetFieldVal(2121, 800);
    });
    ExpectNextChecked(nullptr, "", 6552, c.next);
    // The turnover 2121 is dropped just in the case of the business loss. With item 13 only it is
    // kept, although that case goes to the same screen, 6554.
    EXPECT_EQ(FieldNotEmpty(2121), c.soleTraderKept);
  }
}

TEST_F(EntrepreneursTest, OnceTheItemHoldsDataBackFromTheInformationIsRefused) {
  Fresh(6552, [] { SetFieldVal(2120, 30000); });
  StandIn({6551});
  // The screen was opened directly, so the path that Back would follow is written by hand, with
  // the current screen last. A refused Back must leave that last entry in place.
  ScreenHistory = {6551, 6552};
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("For data integrity reasons this button has been "
                                                           "disabled.\r\n\r\nYou must work forward to the next "
                                                           "question.")});
  EXPECT_EQ(CurrentScreenNo, 6552);
  EXPECT_EQ(ScreenHistory.last(), 6552);

  // The same step with nothing entered in the item: Back gives no message and reaches 6551, so it
  // is the amount in 2120 that blocks it above.
  Fresh(6552);
  ScreenHistory = {6551, 6552};
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 6551);
}

// The first part has Next refused with a message and the focus put on the field at fault; the
// second follows the net income as turnover and expenses are typed.
TEST_F(EntrepreneursTest, TheSoleTraderAmountsAreCheckedAndTheNetIncomeWorkedOut) {
  struct Case {
    const char* name;
    const char* aggregated;
    const char* turnover;
    const char* message;
    const char* focus;
  } cases[] = {
      {"no aggregated turnover", "", "1000", "Aggregated turnover must be completed to proceed.",
       "STSGroupTurnoverTaxEdit"},
      {"an aggregated turnover of 0", "0", "1000",
       "Aggregated turnover must be greater than zero. For sole traders who are not grouped, this equals your small "
       "business entity turnover.\r\nSee the hyperlink on this page for further information about aggregated "
       "turnover.",
       "STSGroupTurnoverTaxEdit"},
      {"no small business entity turnover", "1000", "", "Small business entity turnover must be completed to proceed.",
       "STSAnnualTurnoverTaxEdit"},
      {"turnover below the net business income", "1000", "999",
       "The small business entity turnover you entered is less than the net business income you declared in your "
       "return.\r\nCheck that you have entered the correct amount.",
       "STSAnnualTurnoverTaxEdit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6553, [] {
      // The declared net business income that the turnover is compared with: 999 is below 1000 and
      // is refused.
      SetFieldVal(164, 1000);
      SetFieldLst(2110, QStringList{"Partnership", "Alpha", "Yes"});
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs05"));
    TypeIn(2120, QString::fromLatin1(c.aggregated));
    TypeIn(2121, QString::fromLatin1(c.turnover));
    ExpectNextChecked(c.message, c.focus, 6553, 0);
    // A refused Next changes nothing of the item.
    EXPECT_EQ(Cells(2110).size(), 3);
  }
  // The net income follows the amounts; a loss is shown as 0.
  Fresh(6553, [] { SetFieldStr(274, QStringLiteral("Plumbing")); });
  EXPECT_EQ(Screen()->EditFor(2119)->text(), QStringLiteral("Plumbing"));
  // The amount to subtract (2122) can be typed only while there is a turnover in 2121, so it
  // starts disabled and is disabled again when the turnover is emptied below.
  EXPECT_FALSE(Screen()->EditFor(2122)->isEnabled());
  TypeIn(2121, QStringLiteral("1000"));
  EXPECT_TRUE(Screen()->EditFor(2122)->isEnabled());
  TypeIn(2122, QStringLiteral("1500"));
  // 1000 - 1500 = -500 is held as the marker for an entered zero, which keeps it apart from an
  // empty field. With 400 the result is 1000 - 400 = 600.
  EXPECT_EQ(Screen()->EditFor(2123)->NumValue(), ENTERED_ZERO);
  TypeIn(2122, QStringLiteral("400"));
  EXPECT_EQ(Screen()->EditFor(2123)->NumValue(), 600);
  TypeIn(2121, QString());
  EXPECT_TRUE(Screen()->EditFor(2123)->text().isEmpty());
  EXPECT_FALSE(Screen()->EditFor(2122)->isEnabled());
}

// The limit is 75,000 itself: 75000 goes to the notice with reason 3, 74999 goes on. Below the
// limit an unticked 2748 is looked at first (6561), then a spouse in 262 (6562), and otherwise
// 6560 follows.
TEST_F(EntrepreneursTest, TheSoleTradersAggregatedTurnoverDecidesTheNotice) {
  StandIn({6561, 6560});
  struct Case {
    const char* name;
    const char* aggregated;
    bool reviewed, spouse;
    int next;
  } cases[] = {{"75,000", "75000", true, false, 6557},
               {"74,999, income tests not reviewed", "74999", false, false, 6561},
               {"74,999 with a spouse", "74999", true, true, 6562},
               {"74,999 alone", "74999", true, false, 6560}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6553, [&] {
      if (c.reviewed) SetFieldChecked(2748);
      if (c.spouse) SetFieldStr(262, QStringLiteral("Citizen"));
      // Amounts of an entity are left over while the list of entities, 2110, is empty, so an
      // accepted Next has to clear them.
      SetFieldLst(2112, QStringList{"Trust", "Beta", "100", "200"});
    });
    TypeIn(2120, QString::fromLatin1(c.aggregated));
    TypeIn(2121, QStringLiteral("30000"));
    ExpectNextChecked(nullptr, "", 6553, c.next);
    EXPECT_TRUE(FieldEmpty(2112));  // no entities to keep
    EXPECT_EQ(GetFieldVal(2116), c.next == 6557 ? 3 : 0);
  }
}

TEST_F(EntrepreneursTest, TheEntitiesAreTheDistributingOnesWithTheAnswersGivenBefore) {
  Fresh(6554, [] {
    // Alpha and Delta qualify with positive distributions, Delta with 100 + 200; Gamma's -50 keeps
    // it out of the table.
    Partnerships({{"Alpha", "1000", "", ""}, {"Gamma", "-50", "", ""}, {"Delta", "100", "200", ""}});
    Trusts({{"Beta", "700"}});
    // Old answers in threes of type, name and answer. Delta and Beta get theirs back, Omega is
    // dropped because item 13 no longer has it, and Alpha, which is new, starts blank.
    SetFieldLst(2110, QStringList{"Partnership", "Delta", "No", "Trust", "Beta", "Yes", "Partnership", "Omega", "Yes"});
  });
  ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs03"));
  EXPECT_EQ(Cells(2110),
            (QStringList{"Partnership", "Alpha", "", "Partnership", "Delta", "No", "Trust", "Beta", "Yes"}));
  ExpectNextChecked("You must indicate for all entities in the table whether they are small business entities.",
                    "Table", 6554, 0);
  // Column 2 is the answer, after type and name, and row 1 is Alpha, the one entity still
  // unanswered.
  PickCell(2, 1, QStringLiteral("Y"));
  EXPECT_EQ(Screen()->Table()->Cells(2, 1), QStringLiteral("Yes"));
  ExpectNextChecked(nullptr, "", 6554, 6555);
  EXPECT_TRUE(FieldChecked(2111));
  // The amounts table holds the entities answered Yes.
  ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs06"));
  // The rows are now in fours, with two blank amounts after type and name. Delta was answered No
  // and is missing.
  EXPECT_EQ(Cells(2112), (QStringList{"Partnership", "Alpha", "", "", "Trust", "Beta", "", ""}));
}

TEST_F(EntrepreneursTest, NoSmallBusinessEntityWithoutASoleTraderIsReason4) {
  Fresh(6554, [] {
    Partnerships({{"Alpha", "1000", "", ""}});
    SetFieldLst(2110, QStringList{"Partnership", "Alpha", "No"});
    // A description and an aggregated turnover without the turnover 2121 do not make a sole trader
    // here: the way still ends in reason 4, and both are deleted with the entity amounts.
    SetFieldStr(2119, QStringLiteral("Shop"));
    SetFieldVal(2120, 1000);
    SetFieldChecked(2111);
    SetFieldLst(2112, QStringList{"Partnership", "Alpha", "10", "20"});
  });
  ExpectNextChecked(nullptr, "", 6554, 6557);
  EXPECT_EQ(GetFieldVal(2116), 4);
  EXPECT_TRUE(FieldEmpty(2119));
  EXPECT_TRUE(FieldEmpty(2120));
  EXPECT_FALSE(FieldChecked(2111));
  EXPECT_TRUE(FieldEmpty(2112));
}

TEST_F(EntrepreneursTest, TheEntityAmountsAreCheckedAndTheirTurnoverDecidesTheNotice) {
  StandIn({6561});
  Fresh(6555, [] {
    Partnerships({{"Alpha", "1000", "", ""}});
    // Just the Yes answer is given; the screen itself makes Alpha's row in the amounts table from
    // it.
    SetFieldLst(2110, QStringList{"Partnership", "Alpha", "Yes"});
  });
  ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs06"));
  // A turnover of 0 is refused as its cell is left.
  TypeCell(3, 1, QStringLiteral("0"));
  EXPECT_EQ(LastMessage(), QStringLiteral("Aggregated turnover must be greater than zero. Click More\r\nfor further "
                                          "information about aggregated turnover."));
  Messages().Clear();
  // Empties the cell directly, so that 60000 is typed into a blank cell whatever the refusal left
  // there.
  Screen()->Table()->SetCells(3, 1, QString());
  TypeCell(3, 1, QStringLiteral("60000"));
  ExpectNextChecked(
      "Net small business income and aggregated turnover must be completed for all partnerships and "
      "trusts before you can proceed.",
      "Table", 6555, 0);
  // Column 2 is the net income, the amount still missing when Next was refused. With 60000 below
  // the limit and 2748 not ticked, the way then goes on to 6561.
  TypeCell(2, 1, QStringLiteral("8000"));
  ExpectNextChecked(nullptr, "", 6555, 6561);
  EXPECT_EQ(Cells(2112), (QStringList{"Partnership", "Alpha", "8000", "60000"}));
}

TEST_F(EntrepreneursTest, TheSummaryListsTheEligibleBusinessesTwentyFiveAtATime) {
  Fresh(6556, [] {
    QStringList amounts;
    for (int i = 1; i <= 30; ++i)
      amounts << QStringLiteral("Partnership") << QStringLiteral("P%1").arg(i) << QString::number(100 * i)
              << QString::number(1000 * i);
    // Its turnover is exactly at the limit, so this trust appears in the summary but not among the
    // eligible businesses.
    amounts << QStringLiteral("Trust") << QStringLiteral("Large") << QStringLiteral("500") << QStringLiteral("75000");
    SetFieldLst(2112, amounts);
    SetFieldStr(274, QStringLiteral("Plumbing"));
    SetFieldStr(2119, QStringLiteral("Plumbing"));
    SetFieldVal(2120, 74999);
    SetFieldVal(2123, ENTERED_ZERO);  // a sole trader without net income is not eligible
    SetFieldChecked(2124);
  });
  ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs07"));
  const QStringList summary = Cells(2114);
  // Four cells for each of 32 businesses: the sole trader, the 30 partnerships and the trust,
  // eligible or not.
  ASSERT_EQ(summary.size(), 4 * 32);
  // The summary puts name before type and turnover before net income, the reverse of the order in
  // 2112. The entered zero is shown as 0.
  EXPECT_EQ(summary.mid(0, 4), (QStringList{"Plumbing", "Sole trader", "74999", "0"}));
  EXPECT_EQ(summary.mid(4, 4), (QStringList{"P1", "Partnership", "1000", "100"}));
  // Eligible businesses take three cells each: turnover, net income and type. The 30 partnerships
  // fill 2109 with 25 x 3 = 75 cells, and the other 5 go to 2125 as 15.
  EXPECT_EQ(Cells(2109).size(), 75);
  EXPECT_EQ(Cells(2125).size(), 15);
  // Cells 12 to 14 are the fifth entry of the second list, P30, with 30 x 1000 and 30 x 100.
  EXPECT_EQ(Cells(2125).mid(12, 3), (QStringList{"30000", "3000", "P"}));
  // These single fields hold the first eligible business, P1. The sole trader comes before it in
  // the summary but is passed over for want of net income.
  EXPECT_EQ(GetFieldVal(2105), 1000);
  EXPECT_EQ(GetFieldVal(2107), 100);
  EXPECT_EQ(GetFieldStr(2108), QStringLiteral("P"));
  EXPECT_FALSE(FieldChecked(2124));
  ExpectNextChecked(nullptr, "", 6556, 6601);
  EXPECT_FALSE(FieldChecked(2468));
}

TEST_F(EntrepreneursTest, WithoutABusinessDescriptionTheSoleTraderAmountsGo) {
  Fresh(6556, [] {
    // The item's own description is filled while 274, the one it is taken from, is empty. Opening
    // the summary then deletes the sole trader's amounts, and no list is made.
    SetFieldStr(2119, QStringLiteral("Plumbing"));
    SetFieldVal(2120, 5000);
    SetFieldVal(2123, 2000);
  });
  EXPECT_TRUE(FieldEmpty(2114));
  EXPECT_TRUE(FieldEmpty(2120));
  EXPECT_TRUE(FieldEmpty(2123));
  EXPECT_TRUE(FieldEmpty(2109));
  ExpectNextChecked(nullptr, "", 6556, 6601);
  // Leaving with no eligible business ticks 2468; with eligible ones, in the test above, it stays
  // unticked.
  EXPECT_TRUE(FieldChecked(2468));
}

// No on 6558 asks about deletion when there are sole trader details. Refusing that keeps them and
// stays on the screen; otherwise the way goes to the entities if there are distributions, or to
// the notice.
TEST_F(EntrepreneursTest, TheSoleTraderQuestionKeepsOrDeletesTheSoleTradersDetails) {
  struct Case {
    const char* name;
    bool details;
    int answer;
    bool distributions;
    int next;
  } cases[] = {{"no details, distributions", false, mrNone, true, 6554},
               {"no details, no distributions", false, mrNone, false, 6557},
               {"details kept", true, mrNo, true, 6558},
               {"details deleted", true, mrYes, true, 6554}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6558, [&] {
      if (c.details) SetFieldVal(2121, 9000);
      if (c.distributions) Partnerships({{"Alpha", "1000", "", ""}});
      // Ticked beforehand, as after an earlier Yes, to show that No clears it unless the user
      // stays on the screen to keep the details.
      SetFieldChecked(2380);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs09"));
    Messages().answers = {TModalResult(c.answer)};
    Press(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, c.next);
    // One question with details and none without, so the mrNone of the first two cases is never
    // needed as a reply.
    EXPECT_EQ(Messages().Texts().size(), c.details ? 1 : 0);
    EXPECT_EQ(FieldNotEmpty(2121), c.details && c.answer == mrNo);
    EXPECT_EQ(FieldChecked(2380), c.next == 6558);
  }
  Fresh(6558);
  Press(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 6553);
  EXPECT_TRUE(FieldChecked(2380));
}

TEST_F(EntrepreneursTest, TheFamilyQuestionsSetTheClaimType) {
  struct Case {
    int screen;
    bool yes;
    const char* type;
    int next;
  } cases[] = {{6560, true, "F", 6556}, {6560, false, "S", 6556}, {6562, true, "M", 6559}, {6562, false, "", 6560}};
  for (const Case& c : cases) {
    // Screen and answer in one number for the trace: 6560 with Yes reads 65601, with No 65600.
    SCOPED_TRACE(c.screen * 10 + c.yes);
    // The old type X must go in each case. No on 6562 leaves the type empty, because 6560 comes
    // next and sets F or S.
    Fresh(c.screen, [] { SetFieldStr(2697, QStringLiteral("X")); });
    Press(c.yes ? frame->BtnYes : frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(GetFieldStr(2697), QString::fromLatin1(c.type));
  }
}

// The year runs from 01/07/2009 to 30/06/2010. 30/06/2009 is one day too early, while 01/07/2009
// to 31/05/2010 is a proper period and fails only because it ends before 30 June.
TEST_F(EntrepreneursTest, TheSpousesDetailsNeedASpouseOn30JuneWhenTheClaimSaysSo) {
  struct Case {
    const char* name;
    bool fullYear;
    const char* from;
    const char* to;
    const char* income;
    const char* message;
    const char* focus;
  } cases[] = {
      {"From outside the year", false, "30/06/2009", "", "1000",
       "If Date From is entered then it must be within the current year.", "DateFromEdit"},
      {"From without To", false, "01/07/2009", "", "1000",
       "If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the year, enter "
       "30/06/2010.",
       "DateToEdit"},
      {"To without From", false, "", "01/05/2010", "1000",
       "If Date To is entered then Date From must also be entered.\r\rIf Date From is the start of the year, enter "
       "01/07/2009.",
       "DateFromEdit"},
      {"no period", false, "", "", "1000", "No period has been entered.", "spouseFullYearCheckBox"},
      {"no taxable income", true, "", "", "", "Enter your spouse's taxable income. If it is zero, enter '0'.",
       "Field270"},
      {"a period ending before 30 June", false, "01/07/2009", "31/05/2010", "1000",
       "You advised at the previous screen that you had a spouse on 30 June 2010.\r\n\r\nThe spouse details screen in "
       "the Personal details section has no spouse entered on 30 June 2010.\r\nRe-enter the dates you had a spouse "
       "or return to the previous screen and answer ‘No’.",
       "DateFromEdit"},
      {"a period to 30 June", false, "01/01/2010", "30/06/2010", "1000", nullptr, ""},
      {"the full year", true, "", "", "0", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6559, [] {
      // Type M is the claim that there was a spouse on 30 June, which the dates entered here must
      // bear out.
      SetFieldStr(2697, QStringLiteral("M"));
      SetFieldStr(262, QStringLiteral("Citizen"));
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQEntrepreneurs10"));
    if (c.fullYear) Tick(Screen()->Named<QCheckBox>("spouseFullYearCheckBox"));
    Type(Screen()->Named<TTaxEdit>("DateFromEdit"), QString::fromLatin1(c.from));
    Type(Screen()->Named<TTaxEdit>("DateToEdit"), QString::fromLatin1(c.to));
    TypeIn(270, QString::fromLatin1(c.income));
    ExpectNextChecked(c.message, c.focus, 6559, 6556);
    if (!c.message) {
      // An accepted Next ticks one of the two fields: 266 for the full year, 267 for a period
      // given by dates.
      EXPECT_EQ(FieldChecked(266), c.fullYear);
      EXPECT_EQ(FieldChecked(267), !c.fullYear);
    } else {
      EXPECT_FALSE(FieldChecked(266));  // a refused Next leaves the return as it was
    }
  }
}

}  // namespace
