// Items 9 to 13, 19, 20, 22 and 24: the tables typed into as a user does, their checks as tables
// of cases with the exact messages, the routing and the totals the items receive.

#include "FieldRoutines.h"
#include "IncomeScreenTestSupport.h"
#include "PrefilledGrids.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "WorksheetTotals.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace {

// Types into the tables, edits and boxes of the investment, foreign income and rental screens,
// moves on with the frame's buttons, and checks the messages, the routing and the totals stored. A
// typical test jumps to a screen, types a row, presses Next and reads the screen number, the
// messages and the fields. These are shared state that outlives a screen, so several case loops
// clear a list field or the whole store before they jump back. TypeRow and Next serve the plain
// path, and ExpectStay a button that must leave the user in place. Two derived fixtures add stored
// rental schedules, and the second marks them for review.
class InvestmentScreens : public IncomeScreenTest {
 protected:
  // Types the cells of one row, from column 0, as the user does.
  void TypeRow(int row, std::initializer_list<const char*> cells, int firstCol = 0) {
    int col = firstCol;
    for (const char* text : cells) {
      // An empty text leaves its cell untouched but still uses up its column, so {"Prize", "",
      // "250"} fills columns 0 and 2. It does not blank a cell that already has text; cases that
      // need that call TypeCell themselves.
      if (*text) TypeCell(col, row, QString::fromUtf8(text));
      ++col;
    }
  }
  void Next() {
    // Cleared first, so that what a test reads afterwards comes from this one step.
    Messages().Clear();
    Click(frame->BtnNext);
  }
  // Presses a frame button on a screen that keeps the user after its message, the boxes answered
  // with `answers`: the same screen object stays at `here`. Gives the messages shown.
  QStringList ExpectStay(QPushButton* button, int here, std::initializer_list<TModalResult> answers = {}) {
    // A QPointer turns null when its object is destroyed. This catches a screen that was closed
    // and built again under the same number, which the number alone would not show and which could
    // lose what the user had typed.
    QPointer<TChildForm> shown = frame->CurrentScreen();
    Messages().Clear();
    Messages().answers = answers;
    Click(button);
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(frame->CurrentScreen(), shown.data());
    EXPECT_EQ(CurrentScreenNo, here);
    EXPECT_EQ(Position(), here);
    return Messages().Texts();
  }
};

// ---- item 10 and 11 ------------------------------------------------------------------------------

const QString kInterestHalf = QStringLiteral(
    "The amount you entered at ‘Your share of TFN amounts withheld’ cannot be equal to or greater than 50% of the "
    "amount of income shown.\r\nCheck that you have entered the correct amounts.");

TEST_F(InvestmentScreens, InterestTotalsCutTheCentsOfTheInterestAndKeepThoseOfTheTFNAmounts) {
  StandIn({1303});
  Jump(1302);
  TypeRow(1, {"Bank one", "100.75", "10.25"});
  TypeRow(2, {"Bank two", "200.60", "5.50"});
  Next();
  EXPECT_EQ(CurrentScreenNo, 1303);
  // The cents are cut from the sum and not from each row: 100.75 + 200.60 = 301.35 gives 301,
  // whereas cutting first would give 100 + 200 = 300. The TFN amounts keep theirs: 10.25 + 5.50 =
  // 15.75.
  EXPECT_EQ(GetFieldVal(73), 301);
  EXPECT_DOUBLE_EQ(GetFieldVal(74), 15.75);
  // A typed row gets the manual defaults and keeps its source code in the list field.
  const TTableView table(TGrossInterestTable::Layout);
  ASSERT_EQ(table.Rows(), 2);
  EXPECT_EQ(table.Text(0, TGrossInterestTable::Downloaded), QStringLiteral("N"));
  EXPECT_EQ(table.Text(0, TGrossInterestTable::TotalGrossInterest), QStringLiteral("N/A"));
  EXPECT_EQ(table.Text(0, TGrossInterestTable::Source), QStringLiteral("2"));
}

TEST_F(InvestmentScreens, TFNAmountsMayNotReachHalfTheInterest) {
  StandIn({1303});
  struct Case {
    const char* interest;
    const char* withheld;
    // Exactly half is already refused: 500 of 1000 stops, 499.99 passes. A typed "0" passes as
    // well.
    bool refused;
  } const cases[] = {{"1000", "500", true}, {"1000", "499.99", false}, {"1000", "0", false}, {"1000", "600", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.interest) + " / " + c.withheld);
    // Empties the stored rows of the previous case. Each case also types all three cells of row 1,
    // so nothing of a refused row can remain in them.
    ClearField(409);
    Jump(1302);
    TypeRow(1, {"Bank", c.interest, c.withheld});
    Next();
    if (c.refused) {
      EXPECT_EQ(Messages().Texts(), QStringList{kInterestHalf});
      EXPECT_EQ(CurrentScreenNo, 1302);
    } else {
      EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
      EXPECT_EQ(CurrentScreenNo, 1303);
    }
  }
}

TEST_F(InvestmentScreens, DividendTotalsAreCutAfterAdding) {
  StandIn({1403});
  Jump(1402);
  TypeRow(1, {"Company one", "10.99", "20", "8.57", "0"});
  // The blank cells add nothing to the 20 and the 8.57 of the first row, while the zeros typed in
  // the last column of both rows leave a trace in field 78.
  TypeRow(2, {"Company two", "0.02", "", "", "0"});
  Next();
  EXPECT_EQ(CurrentScreenNo, 1403);
  EXPECT_EQ(GetFieldVal(75), 11);  // 11.01 cut to 11, not 10 + 0
  EXPECT_EQ(GetFieldVal(76), 20);
  EXPECT_EQ(GetFieldVal(77), 8);
  EXPECT_TRUE(GetFieldVal(78) > 0 && GetFieldVal(78) < 0.005);  // typed zeros: the entered-zero marker
}

TEST_F(InvestmentScreens, NoToInterestWithDataKeptStillMovesOnToDividends) {
  SetFieldVal(73, 500);
  SetFieldLst(409, {"Bank", "500", "0", "N", "N/A", "N/A", "N/A", "2", "", "", ""});
  Jump(1301);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 1401);
  EXPECT_EQ(GetFieldVal(73), 500);
  EXPECT_FALSE(FieldEmpty(409));
  // Yes deletes the item and clears field 2146.
  SetFieldStr(2146, QStringLiteral("x"));
  // The first half refused the deletion, so the 500 and its row are still there and the question
  // can be asked again.
  Jump(1301);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 1401);
  EXPECT_TRUE(FieldEmpty(73));
  EXPECT_TRUE(FieldEmpty(2146));
}

// No at the partnerships question deletes the item (after asking), offers item 16's data too and
// goes on to the trusts question; No there deletes the trusts and leaves item 13.
TEST_F(InvestmentScreens, NoToPartnershipsAndTrustsDeletesTheirData) {
  // Both numbers are prepared because the No at the trusts question may lead to either of them, as
  // the check near the end allows.
  StandIn({1601, 2201});
  SetFieldVal(146, 5000);
  SetFieldVal(230, 100);
  AddWorksheet(6, 1, {{710, QStringLiteral("Farm")}});
  Jump(1502);
  // One click raises two questions, the first for the item's own data and the second for item 16,
  // so two answers are queued in that order.
  Messages().answers = {mrYes, mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 1506);
  EXPECT_TRUE(FieldEmpty(146));
  EXPECT_TRUE(FieldEmpty(230));  // item 16 went as well
  ASSERT_EQ(Messages().Texts().size(), 2);
  EXPECT_TRUE(Messages().Texts()[1].startsWith(QStringLiteral("Data exists for item 16")));

  SetFieldVal(147, 3000);
  Jump(1506);
  Messages().Clear();
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_TRUE(CurrentScreenNo == 1601 || CurrentScreenNo == 2201) << CurrentScreenNo;
  EXPECT_TRUE(FieldEmpty(147));
}

TEST_F(InvestmentScreens, AnInvalidCharacterInANonResidentDescriptionBlocksNextButNotBack) {
  // The tilde is not among the characters the message lists, so this stored row is refused
  // although nobody typed it on the screen.
  SetFieldLst(842, {"Interest ~ bank", "100"});
  Jump(1304);
  Next();
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral(
                                    "There are invalid characters. Valid characters for this table are:\rA...Z a...z "
                                    "0...9 ! @ $ % & * ( ) - = [ ] ; : ' \" , . ? / or a space character.")});
  EXPECT_EQ(CurrentScreenNo, 1304);
  // The history is set by hand, ending in the screen shown, so that Back has 1303 to return to.
  // The bad row is still in the table, so a check made on Back would show up as a message.
  CurrentScreenNo = 1304;
  ScreenHistory = {1303, 1304};
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 1303);
}

// ---- item 9 --------------------------------------------------------------------------------------

TEST_F(InvestmentScreens, AttributedPSIRowsAreCheckedInOrder) {
  const QString taxMissing = QStringLiteral(
      "You have entered an amount in the 'Attributed PSI' column without showing an amount of tax withheld.\r\nEnter "
      "the amount of tax withheld as shown on your payment summary. If no tax was withheld,\r\nenter '0' in the 'Tax "
      "withheld' column.");
  const QString half = QStringLiteral(
      "The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of income shown.\r\nCheck your "
      "payment summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.");
  // Here exactly half is still allowed: 500 of 1000 passes and 501 does not, unlike the interest
  // table, which refuses equality. A blank tax cell is refused too, so tax that was not withheld
  // has to be typed as 0.
  struct Case {
    std::vector<const char*> cells;  // name, attributed, tax withheld
    QString message;
  } const cases[] = {
      {{"Consulting Pty Ltd", "1000", "500"}, {}},  // exactly half
      {{"Consulting Pty Ltd", "1000", "501"}, half},
      {{"Consulting Pty Ltd", "1000", ""}, taxMissing},
      {{"Consulting Pty Ltd", "", ""}, QStringLiteral("All columns (other than ABN) must be completed.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.left(30).toStdString());
    ClearField(102);
    Jump(1102);
    // A refused case stays on the screen with its row: every cell is typed, blanks deleted.
    int col = TAttributedPSITable::PayerName;
    // Typing starts at the name, so the ABN stays blank in every case. The first case shows that a
    // row without one is complete.
    for (const char* text : c.cells) TypeCell(col++, 1, QString::fromUtf8(text));
    Next();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
      EXPECT_EQ(CurrentScreenNo, 1301);
      EXPECT_EQ(GetFieldVal(386), 1000);
      EXPECT_EQ(GetFieldVal(385), 500);
    } else {
      EXPECT_EQ(Messages().Texts(), QStringList{c.message});
      EXPECT_EQ(CurrentScreenNo, 1102);
    }
  }
}

TEST_F(InvestmentScreens, AnAttributedPSIRowIsBegunByItsABNNameOrAmountButNotByItsTick) {
  using P = TAttributedPSITable;
  QString manual;
  // The grid shows the source as a label, while the list field keeps a code ("2" for a typed row),
  // so the label is fetched here instead of being written into the test.
  GetImportTypeLabel(itManual, manual);
  Jump(1102);
  // Rows 1 to 3 get one cell each, in turn the ABN, the name and the amount, and row 4 gets only
  // its tick. The loop below expects the defaults in the first three and blanks in the last.
  TypeCell(P::PayerABN, 1, QStringLiteral("51824753556"));
  TypeCell(P::PayerName, 2, QStringLiteral("Consulting Pty Ltd"));
  TypeCell(P::Income, 3, QStringLiteral("1000"));
  // Row 0 is not used for data, so more than four rows are needed before row 4 can be clicked.
  ASSERT_GT(Table()->RowCount(), 4);
  ClickCell(P::SelectToDelete, 4);
  ClickCell(P::PayerName, 1);  // entering a cell gives the defaults
  for (int row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    const bool begun = row < 4;
    EXPECT_EQ(Table()->Cells(P::Downloaded, row), begun ? QStringLiteral("N") : QString());
    EXPECT_EQ(Table()->Cells(P::Source, row), begun ? manual : QString());
  }
}

TEST_F(InvestmentScreens, TickedAttributedPSIRowsLeftUndeletedAreAskedAboutOnce) {
  Jump(1102);
  TypeRow(1, {"", "Consulting Pty Ltd", "1000", "100"});
  ClickCell(TAttributedPSITable::SelectToDelete, 1);
  Messages().answers = {mrOk};
  Next();
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(CurrentScreenNo, 1301);
  // Going on past the question does not delete the ticked row: its 1000 is still in the total.
  EXPECT_EQ(GetFieldVal(386), 1000);
  EXPECT_EQ(TTableView(TAttributedPSITable::Layout).Text(0, TAttributedPSITable::Source), QStringLiteral("2"));
}

// ---- screens that keep the user after a message ----------------------------------------------------

TEST_F(InvestmentScreens, NoToDeletingKeptNonResidentInterestStaysOnTheSameQuestion) {
  SetFieldLst(842, {"Bank", "100"});
  Jump(1303);
  // At the interest question 1301 a refused deletion moves on with the data kept; at this question
  // it holds the user.
  EXPECT_EQ(ExpectStay(frame->BtnNo, 1303, {mrNo}).size(), 1);  // the deletion question
  EXPECT_FALSE(FieldEmpty(842));
}

TEST_F(InvestmentScreens, TheFundEligibilityQuestionsKeepTheUserWithWhatWasTicked) {
  // The section needs a stored fund worksheet, as otherwise there would be nothing to delete and
  // the question would not carry the risk the test looks at.
  AddWorksheet(799, 1, {{739, QStringLiteral("Growth fund")}, {711, 100.0}});
  Jump(307);
  // Next is enabled only while both questions are answered, weighed on every click.
  EXPECT_FALSE(frame->BtnNext->isEnabled());
  // Tick clicks the box, so calling it a second time on the same box unticks it again.
  Tick(Box("CapitalLossesYesCheckBox"));
  EXPECT_FALSE(frame->BtnNext->isEnabled());
  Tick(Box("GainsNoCheckBox"));
  EXPECT_TRUE(frame->BtnNext->isEnabled());
  Tick(Box("CapitalLossesYesCheckBox"));  // unticked again
  EXPECT_FALSE(frame->BtnNext->isEnabled());
  Tick(Box("CapitalLossesYesCheckBox"));
  // A Yes with fund worksheets, and No to deleting them: the user stays with the ticks.
  EXPECT_EQ(ExpectStay(frame->BtnNext, 307, {mrNo}),
            QStringList{QStringLiteral(
                "You are unable to use this section as you do not\rsatisfy all of the conditions. You can enter all\r"
                "amounts from your managed funds distribution \rstatements into the relevant section of qivo\r– for "
                "example, item 13 – Trusts, item 18 – \rCapital gains and item 20 – Foreign income. \rHowever, data "
                "exists for this item. Are you \rsure you want to delete it? If you select ‘Yes’, \rall data for "
                "this item will be lost.")});
  // The ticks are read from the same screen object, so a refused deletion costs the user neither
  // the answers nor the fund.
  EXPECT_TRUE(Box("CapitalLossesYesCheckBox")->isChecked());
  EXPECT_TRUE(Box("GainsNoCheckBox")->isChecked());
  EXPECT_EQ(GetWorksheetCount(799), 1);
  // Yes deletes the funds and leaves the section.
  StandIn({1502});
  Messages().Clear();
  Messages().answers = {mrYes};
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 1502);
  EXPECT_EQ(GetWorksheetCount(799), 0);
  EXPECT_TRUE(frame->BtnNext->isEnabled());  // the next screen has its Next again
}

TEST_F(InvestmentScreens, ForeignEmploymentWithoutSalaryIsAskedAboutAndNoKeepsWhatWasTyped) {
  StandIn({2307});
  Jump(2310);
  // The third cell is left blank; the 5000 alone, with no salary stored in field 2708, is enough
  // to bring up the question.
  TypeRow(1, {"Overseas Co", "5000", "", "100"});
  const QStringList shown = ExpectStay(frame->BtnNext, 2310, {mrNo});
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("You have entered amounts relating to foreign employment")));
  EXPECT_EQ(Table()->Cells(1, 1), QStringLiteral("5000"));
  // Yes goes on with the amounts.
  Messages().Clear();
  Messages().answers = {mrYes};
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2307);
  EXPECT_EQ(GetFieldVal(2772), 5000);
  // With salary or wages at item 1 nothing is asked.
  SetFieldVal(2708, 42000);
  // The 5000 was stored by the Next above and is shown again, so the salary in 2708 is the only
  // thing that can have silenced the question.
  Jump(2310);
  Next();
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 2307);
}

// A choice in the navigator asks the same question; Yes goes on to the exempt income all the same.
TEST_F(InvestmentScreens, YesToTheSalaryQuestionOnANavigatorChoiceGoesOnToExemptForeignEmployment) {
  StandIn({2307, 2201});
  Jump(2310);
  TypeRow(1, {"Overseas Co", "5000", "", "100"});
  Messages().Clear();
  Messages().answers = {mrNo};
  frame->SelectItem(2201);
  Settle();
  EXPECT_EQ(Messages().Texts().size(), 1);
  // No cancels the navigator's choice as well as the question: the position is still the table and
  // not the item chosen.
  EXPECT_EQ(Position(), 2310);
  Messages().Clear();
  Messages().answers = {mrYes};
  frame->SelectItem(2201);
  Settle();
  EXPECT_EQ(Messages().Texts().size(), 1);
  // Yes does not lead to the chosen 2201. The user is taken to the exempt income first, and the
  // typed 5000 is stored on the way.
  EXPECT_EQ(CurrentScreenNo, 2307);
  EXPECT_EQ(GetFieldVal(2772), 5000);
  // Without the question the choice is followed.
  SetFieldVal(2708, 42000);
  Jump(2310);
  frame->SelectItem(2201);
  Settle();
  EXPECT_EQ(CurrentScreenNo, 2201);
}

TEST_F(InvestmentScreens, NoOtherIncomeCategoryTickedKeepsTheSameSelectionScreen) {
  Jump(2604);
  Tick(Box("category2CheckBox"));
  Tick(Box("category2CheckBox"));  // ticked and unticked again: nothing held, nothing asked
  EXPECT_EQ(ExpectStay(frame->BtnNext, 2604),
            QStringList{QStringLiteral("A category type has not been selected.  If you did not have other\r\nincome, "
                                       "click ‘Back’ then answer no to the question.")});
  // Nothing has to be reopened after the message: the same box is ticked again and Next leads to
  // the table of category 2.
  Tick(Box("category2CheckBox"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 2609);
}

// ---- item 13 -------------------------------------------------------------------------------------

TEST_F(InvestmentScreens, PartnershipAmountsReachTheItemAndTheCreditsRouteByAge) {
  StandIn({1506, 1511});
  Jump(1503);
  // The loss in the third column keeps its sign: 1200 goes to field 146 and -300 to field 151,
  // with neither set off against the other.
  TypeRow(1, {"Smith and Jones", "1200", "-300"});
  Next();
  EXPECT_EQ(CurrentScreenNo, 1504);
  EXPECT_EQ(GetFieldVal(146), 1200);
  EXPECT_EQ(GetFieldVal(151), -300);
  Next();
  EXPECT_EQ(CurrentScreenNo, 1505);
  TypeCell(TPartnershipsTable::FrankingCredit, 1, QStringLiteral("45.50"));
  struct Case {
    bool resident;
    const char* born;
    int next;
  } const cases[] = {{true, "30/06/1955", 1511}, {true, "01/07/1955", 1506}, {false, "01/01/1940", 1506}};
  // Of two residents born a day apart, the one born on 30/06/1955, who is 55 on 30 June 2010, goes
  // to 1511 and the other to 1506. The last case is far older but not a resident, and also goes to
  // 1506, so both conditions are needed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.born);
    c.resident ? SetFieldChecked(2) : SetFieldUnchecked(2);
    SetFieldStr(27, QString::fromLatin1(c.born));
    // The credit was typed once before the loop; each visit must find it stored, and so 898 stays
    // 45.5 through all three.
    Jump(1505);
    Next();
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_DOUBLE_EQ(GetFieldVal(898), 45.5);
  }
}

TEST_F(InvestmentScreens, EnteringADeductionOrCreditTableGoesToItsFirstAmountWithTheCaretAtTheEnd) {
  // Each case stores one row with just a name and the amount in the column under test. The name is
  // column 0, so the cursor has to pass it to reach the amount.
  struct Case {
    int screen;
    TTableLayout layout;
    int enters;  // on trust deductions the landcare column is hidden, so the next one takes it
  } cases[] = {
      {1504, TPartnershipsTable::Layout, TPartnershipsTable::PPLandcare},
      {1505, TPartnershipsTable::Layout, TPartnershipsTable::ABNCredit},
      {1508, TTrustsTable::Layout, TTrustsTable::PPOther},
      {1509, TTrustsTable::Layout, TTrustsTable::ABNCredit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    QStringList row(c.layout.width);
    row[0] = QStringLiteral("Alpha");
    row[c.enters] = QStringLiteral("250");
    Jump(1502);  // off the tables, which store their rows when left
    SetFieldLst(c.layout.field, row);
    Jump(c.screen);
    // The user comes into the table from another control, as Tab or a click does.
    for (QWidget* w : {static_cast<QWidget*>(frame->BtnNext), static_cast<QWidget*>(Table())}) {
      // The button takes the focus first. If the table already had it, setting it again would
      // raise no focus event, and the move to the first amount would not be tested.
      w->setFocus(Qt::TabFocusReason);
      Settle();
    }
    EXPECT_EQ(Table()->Col(), c.enters);
    EXPECT_EQ(Table()->Row(), 1);
    ASSERT_TRUE(Table()->Editor()->hasFocus());
    EXPECT_EQ(Table()->Editor()->text(), QStringLiteral("250"));
    // Three is the length of "250", so the caret stands behind the last digit. With nothing
    // selected either, the next key adds to the amount instead of replacing it.
    EXPECT_EQ(Table()->Editor()->cursorPosition(), 3);
    EXPECT_FALSE(Table()->Editor()->hasSelectedText());
  }
}

TEST_F(InvestmentScreens, APartnershipNamedWithBlanksOnlyIsRefused) {
  // The name is a single space with an income of 100 beside it. The text is not empty, yet the row
  // must count as having no name.
  SetFieldLst(894, {" ", "100", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
  Jump(1503);
  ExpectNextChecked("Enter the name of the partnership from which you derived income or made a loss.", "Table", 1503,
                    1504);
  EXPECT_EQ(Table()->Col(), TPartnershipsTable::Name);  // on the name of that row
  EXPECT_EQ(Table()->Row(), 1);
}

TEST_F(InvestmentScreens, TrustCreditsOfTaxPaidByTheTrusteeNeedAdditionalInformation) {
  StandIn({1601});
  Jump(1509);
  TypeCell(TTrustsTable::Name, 1, QStringLiteral("Family trust"));
  TypeCell(TTrustsTable::TrusteeTaxCredit, 1, QStringLiteral("120.00"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 1510);
  TXGrid* g = Table();
  EXPECT_EQ(g->Cells(0, 1), QStringLiteral("Family trust"));
  EXPECT_EQ(g->Cells(3, 1), QStringLiteral("120.00"));
  ExpectNextChecked("All columns must be completed ", "Table", 1510, 1601);
  // Name and credit were brought over from the trusts table; columns 1 and 2 are left for the
  // user, and until both are filled Next is refused.
  g->SetCells(1, 1, QStringLiteral("Legal disability"));
  TypeCell(2, 1, QStringLiteral("800"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 1601);
  EXPECT_DOUBLE_EQ(GetFieldVal(1576), 120);
  EXPECT_DOUBLE_EQ(GetFieldVal(1575), 120);
  EXPECT_FALSE(FieldEmpty(410));

  // A changed credit drops the old row; a credit removed skips the screen and its information.
  Jump(1509);
  TypeCell(TTrustsTable::TrusteeTaxCredit, 1, QStringLiteral("150"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 1510);
  // The information given for the credit of 120 does not carry over to one of 150, so column 1 is
  // blank again and has to be answered anew.
  EXPECT_EQ(Table()->Cells(3, 1), QStringLiteral("150.00"));
  EXPECT_TRUE(Table()->Cells(1, 1).isEmpty());
  // The row is not complete: only Back leads away, without the check.
  Click(frame->BtnPrev);
  ASSERT_EQ(CurrentScreenNo, 1509);
  // A typed zero counts as no credit: 1510 is skipped, and the information stored for it in 1574,
  // 1575 and 410 is emptied.
  TypeCell(TTrustsTable::TrusteeTaxCredit, 1, QStringLiteral("0"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 1601);
  EXPECT_TRUE(FieldEmpty(1574) && FieldEmpty(1575) && FieldEmpty(410));
}

// ---- managed funds -------------------------------------------------------------------------------

TEST_F(InvestmentScreens, AManagedFundWorksheetIsCheckedInOrder) {
  StandIn({304});
  // A zero that is typed counts as income shown: with "0" at 711 the credit of 10 passes, while
  // with 711 blank it is refused. The two foreign amounts are not symmetrical: 719 alone is
  // refused, whereas a loss of -50 at 720 alone passes.
  struct Case {
    std::vector<std::pair<int, const char*>> typed;
    const char* message;  // the first message; null: passes
  } const cases[] = {
      {{{713, "10"}}, "You must enter a name for this managed fund"},
      {{{739, "Fund"}, {713, "10"}},
       "Trust credits or deductions cannot be shown unless trust income is also shown - complete Label 13U - Non "
       "primary production income."},
      {{{739, "Fund"}, {711, "0"}, {713, "10"}}, nullptr},
      {{{739, "Fund"}, {717, "500"}},
       "You must fill in both \"Net capital gains\" and \"Total current year capital gains\" if you fill in either of "
       "these fields."},
      {{{739, "Fund"}, {717, "500"}, {718, "400"}},
       "\"Net capital gains\" cannot be greater than \"Total current "
       "year capital gains\"."},
      {{{739, "Fund"}, {717, "400"}, {718, "500"}}, nullptr},
      {{{739, "Fund"}, {719, "100"}, {720, "150"}},
       "Assessable foreign source income cannot be less than the amount of other net foreign source income. Labels "
       "20E and 20M must both be completed. Only the amount shown at 20M is included in your taxable income."},
      {{{739, "Fund"}, {719, "100"}},
       "Labels 20E and 20M must both be completed. Only the amount shown at 20M is included in your taxable income."},
      {{{739, "Fund"}, {720, "-50"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "passes");
    // The cases type only some of the edits, so a clean store is needed to keep the amounts of the
    // case before from deciding this one.
    ResetFieldStoreForTest();
    Jump(302);
    for (const auto& [field, text] : c.typed) TypeField(field, QString::fromUtf8(text));
    Next();
    if (c.message) {
      ASSERT_FALSE(Messages().Texts().isEmpty());
      // Only the first message is compared, because it shows which check comes first; others may
      // follow it.
      EXPECT_EQ(Messages().Texts().first(), QString::fromUtf8(c.message));
      EXPECT_EQ(CurrentScreenNo, 302);
    } else {
      EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
      EXPECT_EQ(CurrentScreenNo, 304);
    }
  }
}

TEST_F(InvestmentScreens, ForeignResidentCreditsWithoutIncomeAreWarnedOnce) {
  StandIn({304});
  Jump(302);
  TypeField(739, QStringLiteral("Fund"));
  TypeField(716, QStringLiteral("10.00"));
  Next();
  // The warning holds up the first Next only. The second, with nothing changed, goes on and stores
  // the fund once, which the count of 1 confirms.
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(CurrentScreenNo, 302);
  Next();
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 304);
  EXPECT_EQ(GetWorksheetCount(799), 1);
}

// ---- item 12 -------------------------------------------------------------------------------------

TEST_F(InvestmentScreens, EmployeeShareSchemeChecks) {
  StandIn({3204});
  // The withheld amount may be exactly half of the discounts: 500 of 1000 passes, 501 is refused.
  // The foreign pair is checked both ways: tax of 10 needs a foreign discount, and a discount of
  // 100 needs its tax, if only as a typed 0.
  struct Case {
    std::vector<std::pair<int, const char*>> typed;
    const char* message;
    const char* focus;
  } const cases[] = {
      {{{711, "11000000560"}},
       "You must enter Employer’s name, as shown on your employee share scheme summary.",
       "Field710"},
      {{{710, "Acme"}, {712, "1000"}, {716, "500"}}, nullptr, nullptr},
      {{{710, "Acme"}, {712, "1000"}, {716, "501"}},
       "The amount you entered at ‘TFN amounts withheld from discounts’ \n\rcannot be greater than 50% of the total "
       "of ‘Discount from taxed upfront \n\rscheme – eligible for reduction’, ‘Discount from taxed upfront scheme – "
       "\n\rnot eligible for reduction’ and ‘Discount from deferral scheme’. \n\r",
       "Field716"},
      {{{710, "Acme"}, {711, "11000000560"}, {716, "0"}},
       "You must enter other Employee share scheme details, as shown on your employee share scheme summary.",
       "Field712"},
      {{{710, "Acme"}, {712, "100"}, {716, "0"}, {718, "10.00"}},
       "The amount of ‘Foreign source discounts’ must be greater than $0 when an amount has been entered into "
       "‘Foreign tax paid’.",
       "Field717"},
      {{{710, "Acme"}, {712, "100"}, {716, "0"}, {717, "100"}},
       "Enter the foreign tax paid amount. If it is zero enter ‘0’.",
       "Field718"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "passes");
    ResetFieldStoreForTest();
    Jump(3202);
    // A refused case stays on the screen with its amounts: every edit is typed, blank or not.
    for (int field = 710; field <= 718; ++field) {
      QString text;
      for (const auto& [f, t] : c.typed)
        if (f == field) text = QString::fromUtf8(t);
      TypeField(field, text);
    }
    // A null message stands for a case that passes on to 3204. Otherwise the edit named in the
    // case is the one the user is sent to.
    ExpectNextChecked(c.message, c.focus, 3202, 3204);
  }
}

TEST_F(InvestmentScreens, TheSchemeSummaryIsRebuiltFromTheWorksheetsAndReachesTheItem) {
  StandIn({3204});
  Jump(3202);
  TypeField(710, QStringLiteral("Acme"));
  TypeField(712, QStringLiteral("3000"));
  TypeField(714, QStringLiteral("500"));
  TypeField(716, QStringLiteral("0"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 3204);
  // The summary is read from its stored list and not from a grid on screen, so this also shows
  // that Next wrote it.
  const TTableView summary(ESSSummaryGrid);
  ASSERT_EQ(summary.Rows(), 1);
  EXPECT_EQ(summary.Text(0, 0), QStringLiteral("Acme"));
  EXPECT_EQ(summary.Text(0, 2), QStringLiteral("3000"));
  // With a single worksheet the totals are its own amounts: the 3000 of edit 712 reaches field
  // 2693 and the 500 of edit 714 reaches field 2695.
  EXPECT_EQ(GetFieldVal(2693), 3000);
  EXPECT_EQ(GetFieldVal(2695), 500);
  // With the income tests not reviewed, the discount eligible for the reduction leads to them.
  Messages().answers = {};
  Jump(3204);
  StandIn({3203});
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 3203);
}

// ---- item 19 -------------------------------------------------------------------------------------

TEST_F(InvestmentScreens, ForeignInvestmentFundRowsNeedIncomeAndTax) {
  StandIn({2301});
  const QString taxMissing = QStringLiteral(
      "You have entered an amount of attributed foreign income without showing an amount of foreign tax paid. If "
      "there was no foreign tax paid, enter '0'.");
  const QString incomeMissing = QStringLiteral(
      "The 'Attributed foreign income' column must have a value greater than $0 when an amount has been entered into "
      "the 'Foreign tax paid' column.");
  // Each column calls for the other. Income of 500 needs a tax cell that is filled, where "0" will
  // do; a tax of 10 needs income above 0, so there a typed "0" is refused just as a blank is.
  struct Case {
    const char* income;
    const char* tax;
    QString message;
  } const cases[] = {{"500", "0", {}}, {"500", "", taxMissing}, {"", "10", incomeMissing}, {"0", "10", incomeMissing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.income) + " / " + c.tax);
    ClearField(841);
    Jump(2207);
    // A refused case stays on the screen with its row: every cell is typed, blanks deleted.
    TypeCell(0, 1, QStringLiteral("Overseas fund"));
    TypeCell(1, 1, QString::fromLatin1(c.income));
    TypeCell(2, 1, QString::fromLatin1(c.tax));
    Next();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
      EXPECT_EQ(CurrentScreenNo, 2301);
      EXPECT_EQ(GetFieldVal(186), 500);
      // The income goes to two fields, 186 and 1464, and both must follow the table. The tax typed
      // as zero is kept in 1330 as a tiny amount above 0, which tells it from a blank.
      EXPECT_EQ(GetFieldVal(1464), 500);
      EXPECT_TRUE(GetFieldVal(1330) > 0 && GetFieldVal(1330) < 0.005);
    } else {
      EXPECT_EQ(Messages().Texts(), QStringList{c.message});
      EXPECT_EQ(CurrentScreenNo, 2207);
    }
  }
}

TEST_F(InvestmentScreens, NoToForeignEntitiesKeepingTheDataLeavesItAndMovesOn) {
  StandIn({2301});
  // The row and the item's total are stored side by side, so that the question has data to ask
  // about.
  SetFieldLst(839, {"Company", "100"});
  SetFieldVal(180, 100);
  Jump(2201);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 2301);
  EXPECT_EQ(GetFieldVal(180), 100);
  // Refusing the deletion keeps the 100 but does not tick 178, so kept data alone must not be
  // taken for a Yes.
  EXPECT_FALSE(FieldChecked(178));
}

// ---- item 20 -------------------------------------------------------------------------------------

TEST_F(InvestmentScreens, NetForeignCapitalGainsAreChecked) {
  StandIn({2318});
  const char* greater =
      "Check net foreign capital gain amount. Foreign tax paid on\r\nnet foreign capital gain amount cannot be greater "
      "than the\r\nnet foreign capital gain amount.";
  const char* taxMissing =
      "An amount of foreign tax paid on net foreign capital gain must \r\nbe entered if a net foreign capital gain "
      "amount has been entered. \r\nEnter '0' if no foreign tax was paid.";
  struct Case {
    const char* gain;
    const char* tax;
    const char* message;
  } const cases[] = {{"5", "10", greater}, {"5", "", taxMissing}, {"5", "0", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "passes");
    ResetFieldStoreForTest();
    Jump(2317);
    TypeField(1396, QString::fromLatin1(c.gain));
    TypeField(1397, QString::fromLatin1(c.tax));  // a refused case leaves its amounts on the screen
    ExpectNextChecked(c.message, "Field1396", 2317, 2318);
  }
  const TTableView schedule(TTableLayout{1398, 3});
  ASSERT_EQ(schedule.Rows(), 1);
  EXPECT_EQ(schedule.Text(0, 1), QStringLiteral("5"));
  // The typed "0" is stored with two decimals, while the gain stays as it was typed.
  EXPECT_EQ(schedule.Text(0, 2), QStringLiteral("0.00"));
}

TEST_F(InvestmentScreens, OtherForeignIncomeOfTypedZerosNetsToZero) {
  StandIn({2317});
  Jump(2314);
  TypeRow(1, {"Royalties", "0", "0"});
  Next();
  EXPECT_EQ(CurrentScreenNo, 2317);
  // Typed zeros can be stored as a tiny marker above 0. The net amount must come out as exactly 0,
  // so no such marker may be left over in it.
  EXPECT_EQ(GetFieldVal(2636), 0);
}

// ---- items 22 and 24 -----------------------------------------------------------------------------

TEST_F(InvestmentScreens, ABonusRowGivesTheItemTotalAndItsKind) {
  Jump(2502);
  TypeRow(1, {"Policy", "100"});
  Next();
  EXPECT_EQ(CurrentScreenNo, 3001);
  EXPECT_EQ(GetFieldVal(200), 100);
  // The kind was not typed: the row has only a name and 100, and the "A" comes with the total.
  EXPECT_EQ(GetFieldStr(201), QStringLiteral("A"));
}

TEST_F(InvestmentScreens, TheOtherIncomeCategoriesLeadToTheirTables) {
  StandIn({2701});
  // Category 2 only: 2604 -> 2609 -> page 27.
  Jump(2604);
  Tick(Box("category2CheckBox"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 2609);
  EXPECT_EQ(GetFieldVal(552), 8);
  // The empty text skips the income type in column 1, which is what the message below asks for.
  // Once the type is "O" the same row passes.
  TypeRow(1, {"Prize", "", "250"});
  Next();
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("Income Type is required when entering category 2 income.")});
  EXPECT_EQ(CurrentScreenNo, 2609);
  Table()->SetCells(TOtherCategory2Table::IncomeType, 1, QStringLiteral("O"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 2701);
  // One row feeds two fields, so 542 and 2841 both hold its 250.
  EXPECT_EQ(GetFieldVal(542), 250);
  EXPECT_EQ(GetFieldVal(2841), 250);

  // No category ticked: the categories' data go and the selection is shown again.
  Jump(2604);
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Box("category2CheckBox"));  // unticking asks; the data go
  Click(frame->BtnNext);
  // Unticking the box has already asked its own question, so the text from Next is the last one in
  // the list and not the only one.
  EXPECT_EQ(Messages().Texts().last(),
            QStringLiteral("A category type has not been selected.  If you did not have other\r\nincome, click ‘Back’ "
                           "then answer no to the question."));
  EXPECT_EQ(CurrentScreenNo, 2604);
  EXPECT_TRUE(FieldEmpty(847));
}

// ---- item 23 -------------------------------------------------------------------------------------

TEST_F(InvestmentScreens, AForestryInterestGoesByItsParticipationAndIsChecked) {
  StandIn({2601});
  Jump(3002);
  TypeField(710, QStringLiteral("Blue gum; plantation"));
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Blue gum plantation"));  // the semicolon is dropped
  // Without a participant type the interest cannot go on, and the user is put on the box where it
  // is chosen.
  ExpectNextChecked("You must select a participant type for this interest.", "Field711", 3002, 3003);
  Choose(Screen()->Named<QComboBox>("Field711"), QStringLiteral("I"), QStringLiteral("Initial participant"));
  Choose(Screen()->Named<QComboBox>("Field712"), QStringLiteral("Y"), QStringLiteral("Yes"));
  // The answer N at 713 is what makes the next screen ask for the market value; with it the
  // interest is no longer held.
  Choose(Screen()->Named<QComboBox>("Field713"), QStringLiteral("N"), QStringLiteral("No"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 3003);
  // No longer held: the market value at the event is asked for.
  TypeField(725, QStringLiteral("1000"));
  ExpectNextChecked("You must specify the market value of this interest at the time of the CGT event.", "Field727",
                    3003, 3005);
  TypeField(727, QStringLiteral("500"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 3005);
  // The two amounts typed on 3003 are added: 1000 + 500 = 1500, stored in 2463 and 2465 and quoted
  // in the text of the next screen.
  EXPECT_EQ(GetFieldVal(2463), 1500);
  EXPECT_EQ(GetFieldVal(2465), 1500);
  EXPECT_TRUE(Screen()->TextLabel(2)->GetPlainText().contains(QStringLiteral("$1500")));
  // No with the data kept still goes on to item 24.
  Jump(3001);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 2601);
  EXPECT_EQ(GetFieldVal(2465), 1500);
}

// ---- item 21 -------------------------------------------------------------------------------------

TEST_F(InvestmentScreens, ARentalScheduleWorksOutTheSharesAndTheItemTotals) {
  Jump(2403);
  TypeField(710, QStringLiteral("1 High St"));
  TypeField(745, QStringLiteral("50"));
  TypeField(717, QStringLiteral("1001"));
  TypeField(720, QStringLiteral("1001"));
  // The two shares are the same half, 1001 x 50% = 500.5, rounded in opposite ways. This is why
  // equal rent and expenses give a net of 500 - 501 = -1 in field 199.
  EXPECT_EQ(Screen()->Named<QLineEdit>("Share1100")->text(), QStringLiteral("500"));  // income: rounded down
  EXPECT_EQ(Screen()->Named<QLineEdit>("Share1105")->text(), QStringLiteral("501"));  // expenses: half up
  Next();
  ASSERT_EQ(CurrentScreenNo, 2407);
  EXPECT_EQ(GetFieldVal(195), 500);
  EXPECT_EQ(GetFieldVal(198), 501);
  EXPECT_EQ(GetFieldVal(199), -1);

  // Another property: an expense of 1 at 40% is a share of 0, kept as an entered zero.
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 2403);
  TypeField(710, QStringLiteral("2 Low St"));
  TypeField(745, QStringLiteral("40"));
  TypeField(720, QStringLiteral("1"));
  // 40% of 1 is 0.4, which rounds to 0. It is stored as 0.0011 and not as 0, so that the field can
  // be told from one that was left blank.
  EXPECT_EQ(Screen()->Named<QLineEdit>("Share1105")->text(), QStringLiteral("0"));
  EXPECT_DOUBLE_EQ(GetFieldVal(1105), 0.0011);
  Next();  // an address with a blank (A): (A) becomes the entered zero
  ASSERT_EQ(CurrentScreenNo, 2407);
  EXPECT_EQ(GetWorksheetCount(4), 2);
  // The worksheet index counts from 0 here, so 1 is the second property, while AddWorksheet and
  // PickSchedule count from 1.
  EXPECT_DOUBLE_EQ(GetWorksheetValue(4, 1, 717).toDouble(), ENTERED_ZERO);  // read as 0 by the totals
}

// The property's state is typed by its first letters, as the business's state is; other typing is refused.
TEST_F(InvestmentScreens, TheRentalPropertyStateIsTypedByItsFirstLetters) {
  Jump(2403);
  QLineEdit* state = Screen()->EditFor(713);
  // A first letter is completed to one state, and a second letter can still change it: "n" gives
  // NSW and "NT" ends at NT. Neither key of "9x" begins a state, so the edit stays blank.
  for (const auto& [typed, shown] : {std::pair{"n", "NSW"}, std::pair{"NT", "NT"}, std::pair{"NS", "NSW"},
                                     std::pair{"t", "TAS"}, std::pair{"s", "SA"}, std::pair{"9x", ""}}) {
    SCOPED_TRACE(typed);
    TypeField(713, QString::fromLatin1(typed));
    EXPECT_EQ(state->text(), QString::fromLatin1(shown));
  }
  TypeField(710, QStringLiteral("1 High St"));
  TypeField(713, QStringLiteral("NT"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 2407);
  // The stored state is the completed abbreviation shown in the edit, and not the keys that led to
  // it.
  EXPECT_EQ(GetWorksheetValue(4, 0, 713).toString(), QStringLiteral("NT"));
}

// ---- item 21: the depreciation worksheets of a property ------------------------------------------

class RentalDepreciation : public InvestmentScreens {
 protected:
  // Picks a stored schedule in the frame's worksheet list, as the user clicks it.
  void PickSchedule(int number) {
    QListWidget* list = frame->lstPickList;
    // Schedules are numbered from 1 and list rows from 0, so schedule 1 needs at least one row.
    // The check stops here before item() could give a null pointer for a missing row.
    ASSERT_GT(list->count(), number - 1);
    // The click goes to the list's viewport at the middle of the row. It takes the same path as
    // the user's mouse, which setting the current row from code would bypass.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(number - 1)).center());
    Settle();
  }
  static void AddSchedule(int number, const char* address, double rent,
                          std::initializer_list<std::pair<int, QVariant>> more = {}) {
    // Owned at 100%, so that the full rent counts and no share has to be worked out in the tests.
    AddWorksheet(4, number, {{710, QString::fromLatin1(address)}, {745, QStringLiteral("100.00%")}, {717, rent}});
    if (more.size() == 0) return;
    // The extra fields are set between selecting and storing the worksheet, which puts them into
    // this schedule. The window is zeroed last so that they cannot pass for the values of the next
    // worksheet. A QString is stored as text and any other type as a number.
    SelectWorksheet(4, number);
    for (const auto& [field, value] : more)
      value.typeId() == QMetaType::QString ? SetFieldStr(field, value.toString())
                                           : SetFieldVal(field, value.toDouble());
    StoreWorksheet(4, number);
    ZeroWorksheetWindow();
  }
};

const QString kManualDepreciation = QStringLiteral(
    "As you have manually entered data into (I) Capital allowances/depreciation on plant or (R) Capital\rworks "
    "deductions, you cannot complete the depreciation worksheet. Manual entries must continue to be \rmade for all "
    "your depreciating assets. If you wish to use depreciation worksheets for your depreciating \rassets, you will "
    "need to delete any existing data manually entered at (I) or (R).");

TEST_F(RentalDepreciation, TheButtonLeadsFromAStoredScheduleToItsDepreciationWorksheetsAndBackLosesNothing) {
  AddSchedule(1, "1 High St", 1000);
  // This takes kind 1725, so the schedule picked below has to get the next one, 1726.
  AddWorksheet(1725, 1, {{710, QStringLiteral("Oven")}, {725, 100.0}});  // another property's kind
  Jump(2401);
  Jump(2402);
  Jump(2403);
  auto* button = Screen()->Named<QPushButton>("DepnButton");
  EXPECT_FALSE(button->isEnabled());  // a new schedule has no depreciation worksheets yet
  PickSchedule(1);
  ASSERT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("1 High St"));
  ASSERT_TRUE(button->isEnabled());
  TypeField(720, QStringLiteral("300"));  // typed, not stored yet
  Messages().Clear();
  Tick(button);
  Settle();
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('|').toStdString();
  EXPECT_EQ(CurrentScreenNo, 2404);
  EXPECT_EQ(ShownName(), QStringLiteral("TQdpr_02"));
  EXPECT_EQ(DepreciationWorksheetKind, 1726);  // the first kind without worksheets
  // The frame remembers which schedule was left, as Back has to open that one again and not a new
  // one.
  EXPECT_EQ(frame->RentalWorksheetToReopen(), 1);
  EXPECT_EQ(GetWorksheetFieldVal(4, 0, 720), 300);  // the schedule was stored as it was left
  // Back: the same schedule again, as it was.
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 2403);
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("1 High St"));
  EXPECT_EQ(Screen()->EditFor(720)->text(), QStringLiteral("300"));
  EXPECT_EQ(frame->lstPickList->currentRow(), 0);
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2407);
  // The schedule was stored on the way out and again by Next. The count of 1 shows that the second
  // time replaced it and did not add a copy.
  EXPECT_EQ(GetWorksheetCount(4), 1);
  EXPECT_EQ(GetWorksheetFieldVal(4, 0, 720), 300);

  // (I) entered by hand: the depreciation worksheets are refused.
  Jump(2403);
  PickSchedule(1);
  // Edit 725 is (I). An amount typed there is enough for the button to refuse, and the user stays
  // on the schedule.
  TypeField(725, QStringLiteral("50"));
  Messages().Clear();
  Tick(Screen()->Named<QPushButton>("DepnButton"));
  EXPECT_EQ(Messages().Texts(), QStringList{kManualDepreciation});
  EXPECT_EQ(CurrentScreenNo, 2403);
}

TEST_F(RentalDepreciation, BackFromTheDepreciationWorksheetsTheScheduleTakesTheirTotals) {
  AddSchedule(1, "1 High St", 1000);
  AddSchedule(2, "2 Low St", 500);
  // The two worksheets feed different edits of the schedule. The oven's decline of 300 and its 20
  // make 320 at (I), its 40 becomes the profit on sale, and the 1000 of the one marked Buildings
  // goes to capital works at (R).
  AddWorksheet(1725, 1, {{710, QStringLiteral("Oven")}, {725, 300.0}, {720, 20.0}, {719, 40.0}});
  AddWorksheet(1725, 2, {{710, QStringLiteral("Extension")}, {1116, QStringLiteral("Buildings")}, {725, 1000.0}});
  // What the depreciation summary does when its Next leads back to schedule 2.
  RecalcWorksheetTotals(1725);
  DepreciationWorksheetKind = 1725;
  frame->SetRentalWorksheetToReopen(2);
  // The flag tells the rental screen that it is opened from the depreciation worksheets, so it has
  // to be set before the jump.
  frame->SetReturningFromDepreciation(true);
  Jump(2403);
  // The screen takes the flag back when it has used it. Left set, it would make a later ordinary
  // visit look like another return.
  EXPECT_FALSE(frame->ReturningFromDepreciation());
  // Schedule 2 is reopened because the frame was given its number; neither the first schedule nor
  // a blank one would do.
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("2 Low St"));
  EXPECT_EQ(Screen()->EditFor(725)->text(), QStringLiteral("320"));   // plant: its decline and adjustment
  EXPECT_EQ(Screen()->EditFor(734)->text(), QStringLiteral("1000"));  // buildings: capital works
  EXPECT_EQ(Screen()->EditFor(742)->text(), QStringLiteral("40"));    // the profit on sale
  EXPECT_TRUE(FieldChecked(741));
  EXPECT_EQ(GetFieldVal(744), 1725);
  // The worksheets keep (I) and (R): a key there is refused with the warning.
  EXPECT_TRUE(Screen()->EditFor(725)->isReadOnly() && Screen()->EditFor(734)->isReadOnly());
  Messages().Clear();
  // The key must raise the warning and also leave the text alone. A 5 that got through would
  // change the 1000 taken from the worksheets.
  QTest::keyClick(Screen()->EditFor(734), Qt::Key_5);
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().shown[0].caption, QStringLiteral("Warning"));
  EXPECT_TRUE(Messages().Texts()[0].startsWith(QStringLiteral("As a depreciation worksheet has been completed")));
  EXPECT_EQ(Screen()->EditFor(734)->text(), QStringLiteral("1000"));
  // Moving on with Tab stays free.
  Messages().Clear();
  Screen()->EditFor(734)->setFocus();
  QTest::keyClick(Screen()->EditFor(734), Qt::Key_Tab);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_FALSE(Screen()->EditFor(734)->hasFocus());
}

// A schedule brought over from last year: its address lookup and its depreciation lookup, each
// waiting for review, and one imported depreciation worksheet ("Oven") of its kind 1725.
class RentalReview : public RentalDepreciation {
 protected:
  void SetUp() override {
    RentalDepreciation::SetUp();
    // Field 744 ties the schedule to the depreciation worksheets of kind 1725, the kind the "Oven"
    // below is stored under.
    AddSchedule(1, "1 High St", 1000, {{744, 1725.0}});
    AddWorksheet(1725, 1, {{710, QStringLiteral("Oven")}, {725, 100.0}});
    // The depreciation lookup is registered without a mark of its own; the loop below marks just
    // the address and the "Oven".
    TReviewManager::RegisterLookup(kDepreciation, kDepreciation);
    for (const QString& name : {kAddressLookup, kOven}) {
      TReviewManager::RegisterLookup(name, name);
      MarkLookupForReview(name);
    }
  }
  // The address is fixed only when the controls 710 to 714 are all disabled and 710 is read-only
  // as well. A single enabled control already makes this false.
  bool AddressFixed() const {
    for (int f = 710; f <= 714; ++f)
      if (Screen()->ControlFor(f)->isEnabled()) return false;
    return Screen()->EditFor(710)->isReadOnly();
  }
  // Each key is the one before it with a part added. Members are initialised in the order of their
  // declaration, so the address lookup has to stay first and the "Oven" last.
  const QString kAddressLookup = QStringLiteral("Q20|2403|1 High St");
  const QString kDepreciation = kAddressLookup + QStringLiteral("|depr");
  const QString kOven = kDepreciation + QStringLiteral("|Oven");
};

TEST_F(RentalReview, AScheduleIsReviewedWhenShownOnceItsDepreciationWorksheetsAre) {
  Jump(2403);
  PickSchedule(1);
  ASSERT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("1 High St"));
  // The depreciation worksheet still needs review: the address stays fixed, the label says why.
  EXPECT_EQ(RentalDepreciationLookupKey, kDepreciation);
  EXPECT_TRUE(LookupNeedsReview(kAddressLookup));
  EXPECT_TRUE(AddressFixed());
  TReviewLabel* label = Screen()->GetReviewLabel();
  EXPECT_TRUE(label->isVisibleTo(Screen()));
  EXPECT_TRUE(label->GetPlainText().contains(QStringLiteral("Depreciation worksheet(s) exist for this item.")));
  // Reviewed there, the schedule shown again settles its own lookup and frees the address.
  MarkLookupReviewed(kOven);
  // Marking the "Oven" as reviewed does not settle the schedule by itself; it has to be opened and
  // picked once more before its own lookup is cleared.
  Jump(2403);
  PickSchedule(1);
  EXPECT_FALSE(LookupNeedsReview(kAddressLookup));
  EXPECT_FALSE(AddressFixed());
  EXPECT_FALSE(Screen()->GetReviewLabel()->isVisibleTo(Screen()));
  // Next forgets the key of the schedule on screen.
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2407);
  EXPECT_TRUE(RentalDepreciationLookupKey.isEmpty());
}

TEST_F(RentalReview, PrefilledSchedulesClearTheItemsReviewWhenTheLastOneIsShown) {
  for (int n : {1, 2}) {
    // SetUp stored only the first schedule, so the second is added here before its worksheet can
    // be selected.
    if (n == 2) AddSchedule(2, "2 Low St", 500);
    SelectWorksheet(4, n);
    // Field 746 holds the number that also ends the lookup name, "TQ16_02|1" for the first
    // schedule. This is how a schedule finds the lookup that it settles.
    SetFieldStr(746, QString::number(n));
    StoreWorksheet(4, n);
    ZeroWorksheetWindow();
    const QString lookup = QStringLiteral("TQ16_02|%1").arg(n);
    TReviewManager::RegisterLookup(lookup, QStringLiteral("Q20|2403|prefill %1").arg(n));
    MarkLookupForReview(lookup);
  }
  // Done before the schedules are shown, because an unreviewed depreciation worksheet would keep
  // the first one from being settled.
  MarkLookupReviewed(kOven);
  MarkForReview(QStringLiteral("TQ16_01"));
  Jump(2403);
  PickSchedule(1);
  EXPECT_FALSE(LookupNeedsReview(QStringLiteral("TQ16_02|1")));
  EXPECT_TRUE(LookupNeedsReview(QStringLiteral("TQ16_02|2")));  // the item is not cleared yet
  // One of the two schedules is still waiting, so the review of the item itself stays open, and
  // the panel with it.
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQ16_01")));
  EXPECT_TRUE(Screen()->IsReviewPanelVisible());
  PickSchedule(2);
  EXPECT_FALSE(LookupNeedsReview(QStringLiteral("TQ16_02|2")));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ16_01")));
  EXPECT_FALSE(Screen()->IsReviewPanelVisible());
}

TEST_F(RentalReview, DeletingAScheduleWithDepreciationWorksheetsAsksASecondTime) {
  const QString second = QStringLiteral(
      "Depreciation worksheets may exist for this rental property. Are you sure you want to delete the selected "
      "worksheet?");
  Jump(2403);
  PickSchedule(1);
  Messages().Clear();
  // Yes to the first question and No to the second must leave everything in place, the
  // depreciation worksheets included, and the schedule still on screen.
  Messages().answers = {mrYes, mrNo};
  Click(frame->btnRemove);
  ASSERT_EQ(Messages().Texts().size(), 2);
  EXPECT_EQ(Messages().Texts()[1], second);
  EXPECT_EQ(GetWorksheetCount(4), 1);
  EXPECT_TRUE(HasWorksheets(1725));
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("1 High St"));
  // Yes twice: the schedule, its depreciation worksheets and their review go.
  Messages().Clear();
  Messages().answers = {mrYes, mrYes};
  Click(frame->btnRemove);
  EXPECT_EQ(Messages().Texts().size(), 2);
  EXPECT_EQ(GetWorksheetCount(4), 0);
  EXPECT_FALSE(HasWorksheets(1725));
  // The lookup must go together with the worksheets, or the interview would keep asking for a
  // review of something that can no longer be opened.
  EXPECT_FALSE(LookupNeedsReview(kDepreciation));
}

TEST_F(InvestmentScreens, TheOwnershipPercentageIsKeptAsTwoDecimalsAndAPercentSign) {
  Jump(2403);
  TypeField(710, QStringLiteral("1 High St"));
  TypeField(745, QStringLiteral("50"));
  // Typing here moves the focus away from the percentage, and it is that move which turns "50"
  // into "50.00%".
  TypeField(717, QStringLiteral("100"));  // leaves the percentage
  EXPECT_EQ(Screen()->EditFor(745)->text(), QStringLiteral("50.00%"));
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 2407);
  EXPECT_EQ(GetWorksheetFieldStr(4, 0, 745), QStringLiteral("50.00%"));
  // Outside 0..100 the percentage is refused at once.
  Click(frame->BtnYes);
  Messages().Clear();
  // No other edit is entered before the check, so the refusal has to come from the typing itself.
  TypeField(745, QStringLiteral("100.5"));
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().shown[0].caption, QStringLiteral("Error"));
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("The ownership percentage must be between 0 and 100.")});
  EXPECT_TRUE(Screen()->EditFor(745)->text().isEmpty());
  // With the percentage blank the amounts are closed, as a share could not be worked out. For the
  // same reason the tests that type a rent fill edit 745 before edit 717.
  EXPECT_FALSE(Screen()->EditFor(717)->isEnabled());
}

}  // namespace
