// The business screens (items 14 to 17 and the project pools) in the real interview frame: their
// checks with the exact messages, their routes, the clearing of an item, the amounts they store
// and the worksheets they keep.

#include "Business/BusinessScreens.h"
#include "BusinessTotals.h"
#include "DeductionScreenTestSupport.h"
#include "FieldTests.h"
#include "JumpSetters.h"
#include "Money.h"
#include "NonCommercialLosses.h"
#include "PositionEngine.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "TableLayouts.h"
#include "WorksheetTotals.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <set>

namespace {

// Fixture shared by the tests of this file. Its helpers move the real frame to a screen by number,
// type into that screen's boxes and press the frame's own buttons, so checks and routes run as
// part of each step. DeferredLossScreens and ProjectPoolScreens derive from it and add the typing
// of one activity or one project.
class BusinessScreens : public DeductionScreenTest {
 protected:
  void SetUp() override {
    DeductionScreenTest::SetUp();
    // Routes tested below end on 1745, 2001 and 5901. The tests look there at the position, the
    // return screen, the selected worksheet kind or the stored fields, not at the controls of
    // those screens.
    StandIn({1745, 1818, 2001, 5901});
  }
  // Jumps straight to a screen without walking the interview, so a test must first set whatever
  // fields the screen reads. The assertion fails if the frame settles on another number; it ends
  // this helper, not the calling test.
  void Show(int screen) {
    SetPositionToScreen(screen);
    frame->ShowCurrentScreen();
    Settle();
    ASSERT_EQ(Position(), screen) << LastMessage().toStdString();
  }
  // Asks a business screen for its own box first and falls back on the general lookup for other
  // screens. Besides field numbers, Box takes 1 and 2 for the two running totals of 1707 and 1708,
  // which is how the tests read totals before anything is stored.
  TTaxEdit* BoxOf(int field) const {
    auto* s = dynamic_cast<TBusinessScreen*>(frame->CurrentScreen());
    return s ? s->Box(field) : Screen()->EditFor(field);
  }
  void TypeBox(int field, const QString& text) { Type(BoxOf(field), text); }
  // The frame's Yes and No; the answers scripted for the questions they ask stay.
  void Yes() { Press(frame->BtnYes); }
  void No() { Press(frame->BtnNo); }
  void Press(QPushButton* button) {
    // The script of answers is copied out before Clear and put back after it. Texts() then holds
    // just the messages of this press, while the questions it raises still find their scripted
    // answers.
    const auto answers = Messages().answers;
    Messages().Clear();
    Messages().answers = answers;
    Click(button);
  }
  // The names of the screen's stops that Tab visits from the control named `first` (a table takes
  // Tab for its cells: it ends the list), `count` of them at most; pressed as a user does.
  QStringList TabFrom(const char* first, int count) {
    auto* start = Screen()->findChild<QWidget*>(QLatin1String(first));
    EXPECT_NE(start, nullptr) << first;
    if (!start) return {};
    start->setFocus();
    // The starting control counts as the first visit, so a count of 7 means six presses of Tab at
    // most. A missing control has already returned an empty list, which also fails the caller's
    // comparison.
    QStringList visited{FocusedControlName()};
    while (visited.size() < count && !qobject_cast<TXGrid*>(QApplication::focusWidget()) &&
           !(QApplication::focusWidget() && qobject_cast<TXGrid*>(QApplication::focusWidget()->parentWidget()))) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << FocusedControlName();
    }
    return visited;
  }
  // A stored value of a worksheet, as the window holds it.
  static double WorksheetVal(int kind, int number, int field) {
    // Loads the record into the worksheet window, where GetFieldVal can read it, and empties the
    // window afterwards so that its values do not linger for the next read. The number counts from
    // 1, unlike GetWorksheetFieldVal and GetWorksheetValue, which the tests call with an index
    // from 0: worksheet 1 is index 0 there.
    SelectWorksheet(kind, number);
    const double v = GetFieldVal(field);
    ZeroWorksheetWindow();
    return v;
  }
};

// ---- item 15 -------------------------------------------------------------------------------------

TEST_F(BusinessScreens, NoToTheBusinessQuestionClearsExactlyTheItemsFields) {
  const std::vector<int>& item = BusinessItemFields();
  // Pins the length of the list, so a field added to or dropped from the item has to be
  // acknowledged here. The next line then names four fields that must stay out of it.
  ASSERT_EQ(item.size(), 195u);
  for (int f : {274, 381, 984, 2128}) EXPECT_EQ(std::count(item.begin(), item.end(), f), 0) << f;
  for (int f : item) SetFieldVal(f, 7);
  // The item's fields hold 7 and these hold 9, so a 7 left over shows a field missed by the
  // clearing and a lost 9 shows one cleared too many. 131 is an item 14 amount: with it present
  // the shared 274, 984 and 2128 must survive, whereas the next test, which has no such amount,
  // expects 274 and 984 to go.
  for (int f : {274, 381, 984, 2128, 131, 501}) SetFieldVal(f, 9);  // item 14 shares 274, 984, 2128
  Show(1701);
  Messages().answers = {mrYes};
  No();
  EXPECT_EQ(Position(), 1801) << LastMessage().toStdString();
  // Every field of the item is cleared (the recalculation may write its totals afresh).
  for (int f : item) EXPECT_NE(GetFieldVal(f), 7) << f;
  for (int f : {274, 381, 984, 2128, 131, 501}) EXPECT_EQ(GetFieldVal(f), 9) << f;
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ11_01")));
}

TEST_F(BusinessScreens, NoWithoutItem14AmountsAlsoClearsTheIndustryCodeAndOffersItem16) {
  SetFieldStr(274, QStringLiteral("Accounting services"));
  SetFieldVal(984, 69320);
  SetFieldVal(278, 1);
  AddWorksheet(6, 1, {{710, QStringLiteral("Accounting services")}, {712, true}, {729, 500.0}});
  Show(1701);
  // Two answers for two questions, in the order they are asked: the first agrees to clear the
  // business item, the second to clear the item 16 data, which exists because of the worksheet of
  // kind 6 added above.
  Messages().answers = {mrYes, mrYes};
  No();
  // Fatal, because the next check reads the second message by its index.
  ASSERT_EQ(Messages().Texts().size(), 2);
  EXPECT_TRUE(Messages().Texts()[1].startsWith(
      QStringLiteral("Data exists for item 16 – Deferred non-commercial business losses.\r\rDo you want")));
  for (int f : {274, 984, 278, 757}) EXPECT_TRUE(FieldEmpty(f)) << f;
  EXPECT_FALSE(HasWorksheets(6));
}

TEST_F(BusinessScreens, KeepingTheDataAtTheQuestionClearsNothingAndMovesOn) {
  SetFieldVal(302, 100);
  AddWorksheet(6, 1, {{710, QStringLiteral("Accounting services")}, {712, true}, {729, 500.0}});
  Show(1701);
  // One answer is enough here. Refusing to clear still moves on to 1801, and the single message
  // counted below proves that item 16 was not brought up.
  Messages().answers = {mrNo};
  No();
  EXPECT_EQ(Position(), 1801);
  EXPECT_EQ(Messages().Texts().size(), 1);  // the item 16 question is not asked
  EXPECT_EQ(GetFieldVal(302), 100);
  EXPECT_TRUE(HasWorksheets(6));
}

TEST_F(BusinessScreens, TheMainBusinessNeedsADescriptionFromTheListAndStoresItsCode) {
  Show(1703);
  // ExpectNextChecked takes the expected message, the control that should get the focus, the
  // screen that refuses and the one reached on success. A null message means Next is expected to
  // pass, so the second call below ends on 1704.
  ExpectNextChecked(
      "Description of main business or professional activity is required.\r\nSelect the most "
      "appropriate description of your main business activity from the drop-down list.",
      "Field274", 1703, 1704);
  auto* list = qobject_cast<QComboBox*>(Screen()->ControlFor(274));
  ASSERT_GT(list->count(), 0);
  list->setCurrentIndex(0);
  const QString description = list->currentText();
  ExpectNextChecked(nullptr, "", 1703, 1704);
  // The stored description is cut to 100 characters, so a longer list entry must be compared by
  // its first 100 and not whole.
  EXPECT_EQ(GetFieldStr(274), description.left(100));
  EXPECT_EQ(GetFieldRounded(984), IndustryCodeOf(description));
  // The code is kept twice, as a number in 984 and as text of at least five digits in 2128. The
  // format pads with zeros on the left: a code of 1234 would be stored as 01234.
  EXPECT_EQ(GetFieldStr(2128), QString::asprintf("%5.5d", IndustryCodeOf(description)));
}

// The state box takes a state by its letters; anything else typed there is refused.
TEST_F(BusinessScreens, TheMainBusinessStateIsTypedByItsFirstLetters) {
  Show(1703);
  qobject_cast<QComboBox*>(Screen()->ControlFor(274))->setCurrentIndex(0);
  QLineEdit* state = Screen()->EditFor(282);
  // One letter is enough to fill in a whole state, and a second letter can change the choice: N
  // gives NSW, and a T after it turns that into NT, while an S keeps NSW. Text that begins no
  // state, such as 9x, leaves the box empty.
  for (const auto& [typed, shown] :
       {std::pair{"v", "VIC"}, std::pair{"N", "NSW"}, std::pair{"NT", "NT"}, std::pair{"NS", "NSW"},
        std::pair{"T", "TAS"}, std::pair{"S", "SA"}, std::pair{"q", "QLD"}, std::pair{"A", "ACT"}, std::pair{"W", "WA"},
        std::pair{"9x", ""}}) {
    SCOPED_TRACE(typed);
    Type(state, QString::fromLatin1(typed));
    EXPECT_EQ(state->text(), QString::fromLatin1(shown));
  }
  Type(state, QStringLiteral("NT"));
  // Backspace empties the box at once instead of removing one letter, so no half state such as N
  // can remain.
  QTest::keyClick(state, Qt::Key_Backspace);
  EXPECT_EQ(state->text(), QString());
  // Typed from empty, w gives WA. No state begins with WS, so the s starts a new choice and the
  // box ends on SA, which is the value checked in 282 after Next.
  QTest::keyClicks(state, QStringLiteral("ws"));
  QTest::keyClick(state, Qt::Key_Tab);  // Tab still moves on
  EXPECT_NE(QApplication::focusWidget(), state);
  ExpectNextChecked(nullptr, "", 1703, 1704);
  EXPECT_EQ(GetFieldStr(282), QStringLiteral("SA"));
}

// For a screen reader the main business's captions stay out of the way: Tab goes entry to entry.
TEST_F(BusinessScreens, AVisionImpairedUserTabsThroughTheMainBusinessEntriesOnly) {
  // VisionImpairedMode is a global read by the screens, so the guard puts it back when the test
  // ends, including when an ASSERT leaves early. It has to be set before Show, since the stops are
  // checked on the screen as it was opened.
  const TRestoreMode restore(VisionImpairedMode);
  VisionImpairedMode = true;
  Show(1703);
  EXPECT_FALSE(Screen()->GetAutoTabOrder());
  for (TTextLbl* label : Screen()->findChildren<TTextLbl*>())
    if (!label->objectName().contains(QLatin1String("Review"))) {
      EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << label->objectName().toStdString();
    }
  Screen()->ControlFor(274)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(FocusedControlName(), QStringLiteral("Field381"));
}

TEST_F(BusinessScreens, TheStatusOfTheBusinessIsStoredAsTicksAndACode) {
  for (const auto& [radio, code, ceased, commenced] :
       {std::tuple{"CeasedRadio", 1, true, false}, std::tuple{"CommencedRadio", 2, false, true},
        std::tuple{"NoneRadio", 0, false, false}}) {
    SCOPED_TRACE(radio);
    Fresh();
    Show(1704);
    // Each radio sets a code in 393 and a pair of ticks: 1 with 276, 2 with 277, and 0 with
    // neither. Fresh() before each turn keeps the ticks of the previous radio from being mistaken
    // for this one's.
    Tick(Radio(radio));
    Next();
    EXPECT_EQ(Position(), 1705);
    EXPECT_EQ(GetFieldRounded(393), code);
    EXPECT_EQ(FieldChecked(276), ceased);
    EXPECT_EQ(FieldChecked(277), commenced);
    // Opening the screen a second time checks the way back: the radio must be chosen again from
    // the stored fields. For NoneRadio that has to work with both ticks off.
    Show(1704);
    EXPECT_TRUE(Radio(radio)->isChecked());
  }
}

TEST_F(BusinessScreens, PaymentSummaryRowsAreCheckedAndSummedByType) {
  const char* incomplete =
      "All columns (other than 'Payer's ABN') must be completed.\r\nIf no tax was withheld from this payment,\r\n"
      "delete this payment from the table and enter it at the next screen";
  const char* half =
      "The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of income shown.\r\nCheck your "
      "payment summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.";
  struct TCase {
    // The cells from column 0 onward; an empty string leaves its cell untouched but still uses up
    // a column. Column 2 is the payment type, 3 and 4 are amounts, 5 is the row's total and 6 is
    // the tax withheld.
    std::vector<const char*> row;
    const char* message;
  };
  // The half rule is tried on both sides of its edge: 500 withheld from 1000 passes and 501 is
  // refused. The last row shows that the limit is taken of the total, not of the gross payment
  // alone: 300 is half of 600 + 400 = 1000 at most, so it passes.
  const TCase cases[] = {
      {{"53004085616"}, incomplete},                          // only the ABN
      {{"", "Acme", "", "1000", "", "", "100"}, incomplete},  // no type
      {{"", "Acme", "V", "", "", "", "100"}, incomplete},     // no gross payment
      {{"", "Acme", "V", "1000", "0", "", "500"}, nullptr},   // half exactly
      {{"", "Acme", "V", "1000", "", "", "501"}, half},       // more than half
      {{"", "Acme", "F", "600", "400", "", "300"}, nullptr},  // foreign resident withholding
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.row.size() > 2 ? c.row[6] : c.row[0]);
    Fresh();
    Show(1706);
    int col = 0;
    for (const char* cell : c.row) {
      if (*cell) TypeCell(col, 1, QString::fromLatin1(cell));
      ++col;
    }
    ExpectNextChecked(c.message, "Table", 1706, 1707);
  }
  // Fresh() starts each case, so the return holds the last row alone: type F with 600, 400 and 300
  // withheld. Its amounts go to the fields of that type, with 600 + 400 = 1000 in 2047, and 288
  // has nothing because no V row is left.
  EXPECT_EQ(GetFieldVal(2038), 600);
  EXPECT_EQ(GetFieldVal(2039), 400);
  EXPECT_EQ(GetFieldVal(2043), 300);
  EXPECT_EQ(GetFieldVal(2047), 1000);
  EXPECT_TRUE(FieldEmpty(288) || GetFieldVal(288, true) == 0);
  EXPECT_EQ(GetFieldLst(592)->at(5), QStringLiteral("1000"));  // the row's total
}

TEST_F(BusinessScreens, BusinessIncomeTotalsFollowTheBoxesAndReachTheReturn) {
  SetFieldVal(288, 1000);
  SetFieldVal(1359, 50);
  Show(1707);
  TypeBox(2177, QStringLiteral("300"));
  TypeBox(2178, QStringLiteral("200"));
  // The row carries an amount for each of the two totals, the second one negative. After Next the
  // table's own sums are kept in 497 and 498, apart from the boxes typed above it, while 299 and
  // 300 combine them.
  TypeRow(1, {"Sundry income", "150", "", "-20"});
  EXPECT_EQ(BoxOf(1)->text(), QStringLiteral("1500"));  // 150 + 1000 + 300 + 50
  EXPECT_EQ(BoxOf(2)->text(), QStringLiteral("180"));   // -20 + 200
  Next();
  EXPECT_EQ(Position(), 1708);
  EXPECT_EQ(GetFieldVal(291), 300);
  EXPECT_EQ(GetFieldVal(293), 200);
  EXPECT_EQ(GetFieldVal(497), 150);
  EXPECT_EQ(GetFieldVal(498), -20);
  // The recalculation follows: 299 = 1000 + 300 + (150 + 50); 300 = 200 - 20.
  EXPECT_EQ(GetFieldVal(299), 1500);
  EXPECT_EQ(GetFieldVal(300), 180);
}

TEST_F(BusinessScreens, WorksheetAmountsAnswerKeysWithAMessageAndButtonsOpenTheDetours) {
  Show(1707);
  // 1359 is filled from the depreciation summary, so the box takes the focus but not the key: the
  // 5 produces the message and the box stays empty.
  BoxOf(1359)->setFocus();
  Messages().Clear();
  QTest::keyClicks(BoxOf(1359), QStringLiteral("5"));
  EXPECT_EQ(LastMessage(), QStringLiteral("Depreciation amounts can only be entered via the Depreciation "
                                          "Summary.\r\nClick 'PP' to access the summary."));
  EXPECT_TRUE(BoxOf(1359)->text().isEmpty());
  Click(Screen()->Named<QPushButton>("NPPDepnButton"));
  EXPECT_EQ(Position(), 1745);
  // The detour remembers the screen it was opened from, and the button also selects the kind of
  // worksheet to show there. The NPP depreciation button selects kind 12 and the PP project
  // button, further down, kind 602. A button wired to the wrong kind would still reach a valid
  // screen, hence the check on the kind as well.
  EXPECT_EQ(ReturnScreenNumber, 1707);
  EXPECT_EQ(SelectedWorksheetKind, 12);
  // The click left 1707, so it has to be shown again before its other button can be pressed.
  Show(1707);
  Click(Screen()->Named<QPushButton>("PPProjButton"));
  EXPECT_EQ(ShownName(), QStringLiteral("TQUCA_01"));
  EXPECT_EQ(SelectedWorksheetKind, 602);
}

TEST_F(BusinessScreens, ExpenseChecksNameTheirFault) {
  const char* stock =
      "Closing stock code required. Enter the code that matches the method\n\ryou used to value closing "
      "stock. If more than one method was used,\n\rselect the letter that applies to the largest "
      "value:\n\rC – Cost; M – Market selling value; R – Replacement value.";
  const char* motor =
      "Motor vehicle expense type required. Enter the code for your car\n\rexpenses. If more than one "
      "code applies, enter the code that applies to\n\rthe largest claim:\n\rS – cents per "
      "kilometre;\r\nT – 12% of original value;\r\nO – one-third of actual expenses;\r\nB – "
      "logbook;\r\nN – motor vehicle expenses other than car.";
  const char* size =
      "The sum of primary production and non-primary production expenses for all line items must be "
      "less than $100,000,000.\r\nThe amounts entered for 'Rent expenses' are greater than this amount.";
  struct TCase {
    std::vector<std::pair<int, const char*>> typed;
    const char* message;
    const char* focus;
  };
  // Two rules differ on zero: a closing stock of 0 in 308 needs no code, but a motor vehicle
  // expense of 0 in 340 does. The size limit works on one line at a time: 99,999,999 + 1 in 327
  // and 328 reaches 100,000,000 and is refused, while the same two amounts in 327 and 325 belong
  // to different lines and pass. A code may be typed in lower case.
  const TCase cases[] = {
      {{{308, "0"}}, nullptr, ""},  // an entered zero needs no code
      {{{309, "10"}}, stock, "Field311"},
      {{{309, "10"}, {311, "c"}}, nullptr, ""},
      {{{340, "0"}}, motor, "Field342"},  // an entered zero does
      {{{327, "99999999"}, {328, "1"}}, size, "Field327"},
      {{{327, "99999999"}, {325, "1"}}, nullptr, ""},  // on two lines
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.typed.front().first);
    Fresh();
    Show(1708);
    for (const auto& [field, text] : c.typed) TypeBox(field, QString::fromLatin1(text));
    ExpectNextChecked(c.message, c.focus, 1708, 1727);
  }
}

TEST_F(BusinessScreens, ExpenseTotalsCountStockThroughCostOfSalesAndStoreTheTable) {
  SetFieldVal(336, -100);  // negative depreciation from the summary
  Show(1708);
  TypeBox(302, QStringLiteral("100"));
  TypeBox(305, QStringLiteral("500"));
  TypeBox(308, QStringLiteral("50"));
  TypeBox(311, QStringLiteral("C"));
  TypeBox(327, QStringLiteral("1000"));
  TypeRow(1, {"Cleaning", "40", "", "60"});
  // Stock counts through this figure: 100 in 302 plus 500 in 305 less the 50 in 308 gives 550. The
  // totals below take in the 550 and not the three boxes again, and 314 holds the same 550 once
  // Next has stored the screen.
  EXPECT_EQ(BoxOf(312)->text(), QStringLiteral("550"));
  EXPECT_EQ(BoxOf(1)->text(), QStringLiteral("1490"));  // 550 + 1000 - 100 + 40
  EXPECT_EQ(BoxOf(2)->text(), QStringLiteral("60"));
  Next();
  EXPECT_EQ(Position(), 1727);
  EXPECT_EQ(GetFieldVal(314), 550);
  EXPECT_EQ(GetFieldVal(1465), 40);
  EXPECT_EQ(GetFieldVal(1466), 60);
  EXPECT_EQ(GetFieldVal(349), 1490);
}

TEST_F(BusinessScreens, TheReconciliationWorksTheNetAndTakesAMinusSignTypedAfterDigits) {
  SetFieldVal(291, 1000);
  SetFieldVal(327, 400);
  Show(1727);
  EXPECT_EQ(BoxOf(299)->text(), QStringLiteral("1000"));
  EXPECT_EQ(BoxOf(349)->text(), QStringLiteral("400"));
  // The amount is typed in one go with the minus in the middle. The sign discards the 12 and
  // begins a new amount, so the box shows -100, and a tooltip tells the user what was dropped.
  BoxOf(1373)->setFocus();
  QTest::keyClicks(BoxOf(1373), QStringLiteral("12-100"));
  EXPECT_EQ(BoxOf(1373)->text(), QStringLiteral("-100"));
  EXPECT_EQ(
      QToolTip::text(),
      QStringLiteral("A minus sign goes before the amount: the amount starts again after it (\"12\" is not kept)."));
  // The net follows the typing before Next is pressed: 1000 of income less 400 of expenses, with
  // the adjustment of -100, leaves 500.
  EXPECT_EQ(BoxOf(163)->text(), QStringLiteral("500"));
  Next();
  EXPECT_EQ(Position(), 1728);
  EXPECT_EQ(GetFieldVal(163), 500);
}

TEST_F(BusinessScreens, SmallBusinessRulesBlankTheDepreciatingAssetItems) {
  // With 2379 ticked, the four fields blanked below no longer apply. All five are given 10 first,
  // so an empty field can only be the screen's doing, and 365, which is not one of the four, shows
  // that the rest is left alone.
  SetFieldChecked(2379);
  for (int f : {1345, 370, 1346, 371, 365}) SetFieldVal(f, 10);
  Show(1728);
  EXPECT_FALSE(Screen()->EditFor(370)->isEnabled());
  Next();
  for (int f : {1345, 370, 1346, 371}) EXPECT_TRUE(FieldEmpty(f)) << f;
  EXPECT_EQ(GetFieldVal(365), 10);
}

TEST_F(BusinessScreens, TheSmallBusinessNoticeReturnsToItsCaller) {
  ReturnScreenNumber = 0;
  // The small business amounts of the depreciation summary, shown and not changed.
  SetFieldChecked(2577);
  for (auto [field, amount] : {std::pair{1379, 300}, std::pair{1380, 100}, std::pair{1381, 1200}})
    SetFieldVal(field, amount);
  // Run before the screen is shown, so that 1342 has its sum to display: 300 from 1379 and 100
  // from 1380 make 400, and 1381 gives the 1200 of 1343.
  CalcBusinessNetIncome();
  Show(1744);
  EXPECT_EQ(BoxOf(1342)->text(), QStringLiteral("400"));
  EXPECT_TRUE(BoxOf(1343)->isReadOnly());
  Next();
  EXPECT_EQ(GetFieldVal(1342), 400);
  EXPECT_EQ(GetFieldVal(1343), 1200);
  EXPECT_EQ(GetFieldVal(1344), 0);
  EXPECT_EQ(Position(), 1708);
  EXPECT_EQ(ReturnScreenNumber, 1708);
  // With 0 as the return screen, the notice went on to 1708 and recorded that number. With 1727
  // set it must go back there instead, so the two halves cover being reached with and without a
  // caller.
  ReturnScreenNumber = 1727;
  Show(1744);
  Next();
  EXPECT_EQ(Position(), 1727);
}

// ---- item 14 -------------------------------------------------------------------------------------

TEST_F(BusinessScreens, ThePSITestsRouteAsTheirAnswersSay) {
  struct TCase {
    int screen;
    bool yes;
    int next;
  };
  // Each row is a screen, the answer given and the screen that should follow. The tests lead to
  // one of two ends, 1610 where the PSI rules are left and 1611 where they apply. 1605 is the odd
  // one out, as its Yes leads to 1611.
  const TCase cases[] = {{1603, false, 1604}, {1604, true, 1610}, {1604, false, 1605}, {1605, true, 1611},
                         {1605, false, 1606}, {1607, true, 1610}, {1607, false, 1608}, {1608, true, 1610},
                         {1608, false, 1609}, {1609, true, 1610}, {1609, false, 1611}};
  for (const TCase& c : cases) {
    // Puts the screen and the answer into one number for the failure text: 16041 is Yes on 1604
    // and 16040 is No on it.
    SCOPED_TRACE(c.screen * 10 + c.yes);
    Fresh();
    Show(c.screen);
    c.yes ? Yes() : No();
    EXPECT_EQ(Position(), c.next) << LastMessage().toStdString();
  }
  // An earlier test passed: No at the last test still leaves the PSI rules.
  Fresh();
  // From the table above, No on 1609 leads to 1611. With 827 already ticked the same answer leads
  // to 1610, so the route depends on stored answers as well as on the button.
  SetFieldChecked(827);
  Show(1609);
  No();
  EXPECT_EQ(Position(), 1610);
}

TEST_F(BusinessScreens, YesToTheResultsTestAsksBeforeClearingTheOtherTests) {
  SetFieldChecked(826);
  SetFieldChecked(1338);
  Show(1603);
  // Declining must leave things as they were: still on 1603, with 826 kept. The second press
  // agrees, and then 1335 is ticked, the other two tests are emptied and the interview moves to
  // 1610. Each press is given its own single answer.
  Messages().answers = {mrNo};
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 1603);
  EXPECT_TRUE(FieldChecked(826));
  Messages().answers = {mrYes};
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 1610);
  EXPECT_TRUE(FieldChecked(1335));
  EXPECT_TRUE(FieldEmpty(826));
  EXPECT_TRUE(FieldEmpty(1338));
}

TEST_F(BusinessScreens, PSIPaymentSummariesAndDeductionsAreCheckedAndSummed) {
  Show(1612);
  // Screen 1706 refuses a row like this one as incomplete, so the two payment tables must not be
  // given a common check without care. Column 4 is the tax withheld here.
  TypeRow(1, {"53004085616"});  // the ABN alone passes and adds nothing
  TypeRow(2, {"", "Acme", "V", "1000", "501"});
  ExpectNextChecked(
      "The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of income shown.\r\n"
      "Check your payment summary to ensure that you have entered the correct amounts,\r\nor check the "
      "amounts with the payer.",
      "Table", 1612, 1613);
  // Exactly half of 1000 is accepted. The row added next has no tax withheld, which brings up the
  // other refusal.
  TypeCell(4, 2, QStringLiteral("500"));
  TypeRow(3, {"", "Beta", "S", "200"});
  ExpectNextChecked(
      "All columns (other than 'Payer's ABN/WPN') must be completed.\r\nIf no tax was withheld from "
      "this payment,\r\ndelete this payment from the table and enter it at the next screen.",
      "Table", 1612, 1613);
  TypeCell(4, 3, QStringLiteral("20"));
  ExpectNextChecked(nullptr, "", 1612, 1613);
  // Amounts are summed by the type in column 2. The V row gives 1000 to 131 and its tax of 500 to
  // 388; the S row gives 200 to 261 and 20 to 390.
  EXPECT_EQ(GetFieldVal(131), 1000);
  EXPECT_EQ(GetFieldVal(388), 500);
  EXPECT_EQ(GetFieldVal(261), 200);
  EXPECT_EQ(GetFieldVal(390), 20);
  // Other PSI entered as 0 leaves 264 empty; a value beside a blank name goes at once.
  TypeCell(1, 2, QStringLiteral("70"));
  // The 70 was typed in a row without a name, and it is dropped on the spot, before Next is
  // pressed. Otherwise it would be an amount that belongs to no entry.
  EXPECT_TRUE(Table()->Cells(1, 2).isEmpty());
  TypeRow(1, {"Gamma", "0"});
  ExpectNextChecked(nullptr, "", 1613, 1614);
  EXPECT_TRUE(FieldEmpty(264));
  // The letter in the second column decides where an amount goes: A to 284 and O to 372. The Phone
  // row is left without its amount to prove that a row begun must be finished, and is completed
  // with 200 afterwards.
  TypeRow(1, {"Wages to my partner", "A", "300"});
  TypeRow(2, {"Phone", "O"});
  ExpectNextChecked("All columns must be completed.", "Table", 1614, 1615);
  TypeCell(2, 2, QStringLiteral("200"));
  ExpectNextChecked(nullptr, "", 1614, 1615);
  EXPECT_EQ(GetFieldVal(284), 300);
  EXPECT_EQ(GetFieldVal(372), 200);
  // The net is income less deductions over the screens just walked: 1000 + 200 of payments less
  // 300 + 200 of deductions is 700. It is shown before Next and stored in 387 by it.
  EXPECT_EQ(Screen()->EditFor(387)->text(), QStringLiteral("700"));  // 1200 - 500
  Next();
  EXPECT_EQ(Position(), 1701);
  EXPECT_EQ(GetFieldVal(387), 700);
}

TEST_F(BusinessScreens, NoToPSIClearsTheItemButKeepsTheSharedBusinessDescriptionWhileItem15HasIt) {
  for (int f : {131, 826, 1335, 466}) SetFieldVal(f, 1);
  SetFieldStr(274, QStringLiteral("Accounting services"));
  SetFieldStr(278, QStringLiteral("My business"));
  Show(1601);
  // Keeping the data stays on 1601 here, whereas the same answer to the question of 1701 moves on.
  // The second No is answered with Yes and clears the item.
  Messages().answers = {mrNo};
  No();
  EXPECT_EQ(Position(), 1601);  // kept: nothing changes
  EXPECT_EQ(GetFieldVal(131), 1);
  Messages().answers = {mrYes};
  No();
  EXPECT_EQ(Position(), 1701);
  for (int f : {131, 826, 1335, 466}) EXPECT_TRUE(FieldEmpty(f)) << f;
  EXPECT_TRUE(FieldChecked(2008));
  // 274 is shared with item 15. The 278 set above counts as item 15 data, so the description stays
  // although the item 14 fields are gone.
  EXPECT_EQ(GetFieldStr(274), QStringLiteral("Accounting services"));
}

// For a screen reader each PP and NPP button says where it leads, and the amounts that are only
// shown are read with the rest: enabled, reached by Tab. A button still leads where it did.
TEST_F(BusinessScreens, AVisionImpairedUserHearsWhereEachPPAndNPPButtonLeads) {
  const TRestoreMode restore(VisionImpairedMode);
  struct TCase {
    int screen;
    // The control's name and the words it should carry. Those words are the tooltip in both modes
    // and become the caption as well when the mode is on.
    std::vector<std::pair<const char*, const char*>> buttons;
    std::vector<const char*> tabbed;  // Tab from the first reaches the others in this order
  };
  const TCase cases[] = {
      {1707,
       {{"PPDepnButton", "PP depreciation summary"},
        {"NPPDepnButton", "NPP depreciation summary"},
        {"PPProjButton", "PP project pool"},
        {"NPPProjButton", "NPP project pool"}},
       {"Row1359Lbl", "Field1359", "Field1360", "PPDepnButton", "NPPDepnButton", "Row1666Lbl", "Field1666"}},
      {1708,
       {{"PPDepnButton", "PP depreciation summary"},
        {"NPPDepnButton", "NPP depreciation summary"},
        {"PPLossButton", "PP depreciation summary"},
        {"NPPLossButton", "NPP depreciation summary"}},
       {"Row336Lbl", "Field336", "Field337", "PPDepnButton", "NPPDepnButton", "Row339Lbl"}},
      {1727,
       {{"PPIncDepButton", "PP depreciation summary"},
        {"NPPIncDepButton", "NPP depreciation summary"},
        {"PPExpDepButton", "PP depreciation summary"},
        {"NPPExpDepButton", "NPP depreciation summary"},
        {"PPProjButton", "PP project pool"},
        {"NPPProjButton", "NPP project pool"}},
       {"Row299Lbl", "PPTotal299", "NPPTotal300", "Row349Lbl", "PPTotal349", "NPPTotal350", "Row355Lbl"}},
      {1744, {}, {"Field1342", "Field1343", "Field1344"}},
  };
  // The normal mode comes first and checks the buttons alone; the walk by Tab applies to the
  // vision impaired pass. The mode is set before each Show, since the captions depend on it.
  for (const bool vision : {false, true})
    for (const TCase& c : cases) {
      SCOPED_TRACE(vision);
      SCOPED_TRACE(c.screen);
      VisionImpairedMode = vision;
      Show(c.screen);
      for (const auto& [name, hint] : c.buttons) {
        auto* button = Screen()->Named<QPushButton>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(hint));
        // NPPDepnButton does not start with PP, so this one test of the name tells the two short
        // captions apart.
        EXPECT_EQ(button->text(), vision ? QString::fromLatin1(hint)
                                         : QString::fromLatin1(QByteArray(name).startsWith("PP") ? "PP" : "NPP"));
      }
      if (!vision) continue;
      QStringList expected;
      for (const char* name : c.tabbed) expected << QLatin1String(name);
      EXPECT_EQ(TabFrom(c.tabbed.front(), static_cast<int>(expected.size())), expected);
      // The list mixes captions, buttons and amounts. The lookup by type finds the amounts and
      // skips the rest, and each amount must be enabled, so that it can be reached, yet read-only.
      for (const char* name : c.tabbed)
        if (auto* box = Screen()->findChild<TTaxEdit*>(QLatin1String(name))) {
          EXPECT_TRUE(box->isEnabled()) << name;
          EXPECT_TRUE(box->isReadOnly()) << name;
        }
    }
  // The spoken button opens the summary as the short one does.
  VisionImpairedMode = true;
  Show(1707);
  Click(Screen()->Named<QPushButton>("NPPDepnButton"));
  EXPECT_EQ(Position(), 1745);
  EXPECT_EQ(SelectedWorksheetKind, 12);
}

// For a screen reader: 1611 reads its explanation and then its list; 1612 is its table alone; the
// column hints of 1613 and 1614 are no stops of their own; 1615 reads its eight amounts (named by
// their captions, which are no stops); 1901 reads its question alone. Elsewhere no text of these
// screens is a stop.
TEST_F(BusinessScreens, AVisionImpairedUserTabsThroughThePSIAndDepositQuestionsAsTheyRead) {
  const TRestoreMode restore(VisionImpairedMode);
  struct TCase {
    int screen;
    // TabFrom makes no more visits than there are names here and ends at a table. A list of one
    // name therefore presses no Tab, and it is the silent list that shows the other texts are no
    // stops.
    std::vector<const char*> tabbed;  // Tab from the first visits these
    std::vector<const char*> silent;  // texts that are no stops
  };
  const TCase cases[] = {
      {1611, {"TextLbl1", "TextLbl2", "Field274"}, {"Field274Lbl"}},
      {1612, {"Table"}, {"TextLbl1", "NoteLbl1"}},
      {1613, {"TextLbl1", "Table"}, {"NoteLbl1"}},
      {1614, {"TextLbl1", "Table"}, {"NoteLbl1"}},
      {1615,
       {"TextLbl1", "Field131", "Field157", "Field261", "Field264", "TotalPSIEdit", "Field284", "Field372", "Field387"},
       {"Field131Lbl", "TotalPSIEditLbl"}},
      {1901, {"TextLbl1"}, {"TextLbl2", "TextLbl3"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.screen);
    VisionImpairedMode = true;
    // The previous screen may be half filled, and its check could keep the frame from leaving it.
    // Each Show in this loop therefore has its own call.
    frame->SkipValidationOnce();
    Show(c.screen);
    QStringList expected;
    for (const char* name : c.tabbed) expected << QLatin1String(name);
    EXPECT_EQ(TabFrom(c.tabbed.front(), static_cast<int>(expected.size())), expected);
    for (const char* name : c.silent) {
      auto* label = Screen()->findChild<QWidget*>(QLatin1String(name));
      ASSERT_NE(label, nullptr) << name;
      EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << name;
    }
    for (TTaxEdit* box : Screen()->findChildren<TTaxEdit*>()) {
      EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    }
    VisionImpairedMode = false;
    frame->SkipValidationOnce();
    Show(c.screen);
    // Direct children only, which leaves out labels that sit inside another control or panel of
    // the screen.
    for (TTextLbl* label : Screen()->findChildren<TTextLbl*>(QString(), Qt::FindDirectChildrenOnly)) {
      EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << label->objectName().toStdString();
    }
  }
}

// ---- item 16 -------------------------------------------------------------------------------------

class DeferredLossScreens : public BusinessScreens {
 protected:
  // An activity typed on 1805: a description from the list, its type and its losses.
  void EnterActivity(int index, const char* type, const char* pp, const char* npp) {
    // Checks the screen by its name first, as the lists below exist on this one. The type is
    // chosen by its first letter and compared by its full text. An empty pp or npp leaves 728 or
    // 729 untouched, which is not the same as typing 0.
    ASSERT_EQ(ShownName(), QStringLiteral("TQDNCBL_06"));
    auto* list = qobject_cast<QComboBox*>(Screen()->ControlFor(710));
    list->setCurrentIndex(index);
    Choose(Screen()->Named<QComboBox>("TypeComboBox"), QString::fromLatin1(type).left(1), QString::fromLatin1(type));
    if (*pp) TypeField(728, QString::fromLatin1(pp));
    if (*npp) TypeField(729, QString::fromLatin1(npp));
  }
};

TEST_F(DeferredLossScreens, TheActivityChecksSayWhatIsMissing) {
  struct TCase {
    int description;  // -1: none
    const char* type;
    const char* loss;
    const char* message;
    // The control that should have the focus after a refusal. Null means the focus is not checked
    // for that case.
    const char* focus;
  };
  const TCase cases[] = {
      {0, "", "",
       "Details entered are incomplete. Either complete the loss amount\rand select the type of loss or "
       "clear the business activity description entered.",
       nullptr},
      {0, "", "100", "Details entered are incomplete. Select the type of loss.", nullptr},
      {0, "Sole trader", "", "Details entered are incomplete.  Complete the loss amount.", nullptr},
      {-1, "Sole trader", "100", "Business activity description must be present.", nullptr},
      {-1, "", "100", "You must select a current worksheet or enter a description for business activity.", "Field710"},
      {-1, "", "", nullptr, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "passes");
    Fresh();
    // Starts each case on a new activity; with the flag set, 1805 would open the stored worksheet
    // named by ReopenWorksheetNumber.
    ReopenWorksheet = false;
    Show(1805);
    if (c.description >= 0) qobject_cast<QComboBox*>(Screen()->ControlFor(710))->setCurrentIndex(c.description);
    if (*c.type) Choose(Screen()->Named<QComboBox>("TypeComboBox"), QStringLiteral("S"), QString::fromLatin1(c.type));
    if (*c.loss) TypeField(728, QString::fromLatin1(c.loss));
    Click(frame->BtnNext);
    // Nothing entered at all is allowed: no activity is wanted, and the interview goes on to 1815.
    // The refusals come from an entry that was begun and not finished.
    if (!c.message) {
      EXPECT_EQ(Position(), 1815);
      continue;
    }
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(Position(), 1805);
    if (c.focus) {
      EXPECT_EQ(FocusedControlName(), QString::fromLatin1(c.focus));
    }
  }
}

TEST_F(DeferredLossScreens, ASoleTraderLossGoesToTheTaxBreakQuestionOnlyWithATaxBreakAmount) {
  // The three values for 2614 are not set, an entered zero and a real amount. An entered zero is a
  // stored answer, yet it must take the same route as no answer at all, to 1808.
  for (const auto& [taxBreak, next] : {std::pair{-1.0, 1808}, std::pair{ENTERED_ZERO, 1808}, std::pair{5000.0, 1817}}) {
    SCOPED_TRACE(next);
    Fresh();
    if (taxBreak >= 0) SetFieldVal(2614, taxBreak);
    ReopenWorksheet = false;
    Show(1805);
    EnterActivity(0, "Sole trader", "", "6000");
    Next();
    EXPECT_EQ(Position(), next) << LastMessage().toStdString();
    // Leaving 1805 stores the activity and names it as the one to reopen, so that the questions
    // that follow work on the same worksheet. Worksheet number 1 is index 0 in the read below.
    EXPECT_TRUE(ReopenWorksheet);
    EXPECT_EQ(ReopenWorksheetNumber, 1);
    EXPECT_EQ(GetWorksheetCount(6), 1);
    EXPECT_EQ(GetWorksheetFieldVal(6, 0, 729), 6000);
  }
}

// The tax break check counts every activity marked as due to the tax break, not only those among
// the three largest losses.
TEST_F(DeferredLossScreens, TheTaxBreakCapCountsEveryActivityMarkedForIt) {
  const char* capMessage =
      "The total amount you recorded at this item that is solely due to a deduction claimed under the small business "
      "and general business tax break is greater than the amount you entered at item 15 – Net income or loss from "
      "business, for the small business and general business tax break. Use the Back button to correct the amounts "
      "you entered.";
  SetFieldVal(2614, 5000);
  // Three larger losses that passed a test, and one of 3000 already marked as due to the tax break.
  for (int n = 1; n <= 3; ++n)
    AddWorksheet(6, n, {{710, QStringLiteral("Activity %1").arg(n)}, {712, true}, {729, 10000.0 * n}, {716, true}});
  // The first three losses are 10,000, 20,000 and 30,000, so this 3000 is not among the three
  // largest. A check that looked at those alone would see 2500 against 5000 and let it through;
  // counting this one gives 5500, which is over.
  AddWorksheet(6, 4, {{710, QStringLiteral("Activity 4")}, {712, true}, {729, 3000.0}, {730, true}});
  // This activity: 2500 more is over the cap of 5000.
  AddWorksheet(6, 5, {{710, QStringLiteral("Activity 5")}, {712, true}, {729, 2500.0}});
  ReopenWorksheet = true;
  ReopenWorksheetNumber = 5;
  Show(1817);
  Yes();
  EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(capMessage)});
  EXPECT_EQ(Position(), 1817);
  // Index 4 is worksheet 5, the activity being asked about. The refused Yes must not leave it
  // marked in 730, or it would count towards the cap from then on.
  EXPECT_FALSE(GetWorksheetValue(6, 4, 730).toBool());
  // 2000 fits: 3000 + 2000 = 5000.
  Fresh();
  SetFieldVal(2614, 5000);
  AddWorksheet(6, 1, {{710, QStringLiteral("Activity 4")}, {712, true}, {729, 3000.0}, {730, true}});
  // The activity starts with a test ticked in 716, so that the last check can show that accepting
  // the tax break removes it.
  AddWorksheet(6, 2, {{710, QStringLiteral("Activity 5")}, {712, true}, {729, 2000.0}, {716, true}});
  ReopenWorksheet = true;
  ReopenWorksheetNumber = 2;
  Show(1817);
  Yes();
  EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 1815);
  EXPECT_TRUE(GetWorksheetValue(6, 1, 730).toBool());
  EXPECT_FALSE(GetWorksheetValue(6, 1, 716).toBool());  // the tests are cleared
}

TEST_F(DeferredLossScreens, AnActivityWalksItsChainAndTheSummaryWritesTheThreeLargest) {
  SetFieldVal(291, 100);  // the net business income 163 follows
  Show(1801);
  Yes();
  EXPECT_EQ(Position(), 1803);
  Next();
  EnterActivity(0, "Sole trader", "", "4000");
  Next();
  ASSERT_EQ(Position(), 1808);
  No();
  ASSERT_EQ(Position(), 1810);
  Yes();
  ASSERT_EQ(Position(), 1811);
  ExpectNextChecked("Type of business activity test must be present.", "Field716", 1811, 1815);
  // The two tests exclude each other: ticking 716 after 717 takes the tick off 717, so 716 is the
  // one stored in the worksheet.
  Tick(Box("Field717"));
  Tick(Box("Field716"));
  EXPECT_FALSE(Box("Field717")->isChecked());
  Next();
  ASSERT_EQ(Position(), 1815);
  EXPECT_TRUE(GetWorksheetValue(6, 0, 716).toBool());
  // Three more activities of 1000, 3000 and 2000, deferred.
  for (const auto& [index, loss] : {std::pair{1, "1000"}, std::pair{2, "3000"}, std::pair{3, "2000"}}) {
    // Entered as 1000, 3000 and 2000, out of order on purpose, so the sorted result below cannot
    // come from the order of entry. No to the exception, the test and the discretion takes each of
    // them through 1814, where the loss is deferred.
    Yes();
    ASSERT_EQ(Position(), 1805);
    EnterActivity(index, "Sole trader", loss, "");
    Next();
    No();  // no exception
    No();  // no test
    ASSERT_EQ(Position(), 1812);
    No();  // no discretion
    ASSERT_EQ(Position(), 1814);
    Next();
    ASSERT_EQ(Position(), 1815);
  }
  EXPECT_EQ(GetWorksheetCount(6), 4);
  SetFieldChecked(2728);
  SetFieldChecked(2729);
  SetFieldChecked(2732);
  SetFieldChecked(2733);
  No();
  ASSERT_EQ(Position(), 1816);
  EXPECT_EQ(Table()->Cells(4, 1), QStringLiteral("4000"));
  for (int r = 1; r <= 4; ++r) EXPECT_FALSE(Table()->Cells(0, r).isEmpty()) << r;
  // Three fields for four activities: 4000, 3000 and 2000 are written and the 1000 is left out. It
  // still appears in the table and still counts in 391, whose total covers deferred losses of any
  // size. The 4000 is absent from 391 because that activity passed a test.
  EXPECT_EQ(GetFieldVal(1339), 4000);
  EXPECT_EQ(GetFieldVal(1340), 3000);
  EXPECT_EQ(GetFieldVal(1341), 2000);
  EXPECT_EQ(GetFieldStr(228), QStringLiteral("S"));
  EXPECT_EQ(GetFieldStr(229), QStringLiteral("1"));
  EXPECT_EQ(GetFieldStr(235), QStringLiteral("8"));
  EXPECT_EQ(GetFieldStr(2094), QStringLiteral("/"));
  EXPECT_EQ(GetFieldVal(391), 6000);  // the deferred sole trader losses: 3000 + 2000 + 1000
  Next();
  EXPECT_EQ(Position(), 1901);
}

TEST_F(DeferredLossScreens, TheRulingChecksTakeTypeYearAndNumber) {
  AddWorksheet(6, 1, {{710, QStringLiteral("Activity")}, {712, true}, {729, 100.0}});
  struct TCase {
    const char* type;
    const char* year;
    const char* number;
    const char* message;
  };
  // What is required depends on the type. A product ruling, PR, needs both a year and a number,
  // and the message changes with what is lacking; a private ruling, AN, passes with its number and
  // no year.
  const TCase cases[] = {
      {"", "", "", "Enter type, year and number of product or private ruling."},
      {"PR", "", "", "Enter year and number of product or private ruling."},
      {"PR", "2008", "", "Enter number of product ruling."},
      {"PR", "", "40B", "Entry must match one of the drop-down list entries."},
      {"AN", "", "12345", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.message ? c.message : "passes");
    ReopenWorksheet = true;
    ReopenWorksheetNumber = 1;
    Show(1813);
    auto* type = qobject_cast<QComboBox*>(Screen()->ControlFor(724));
    auto* year = qobject_cast<QComboBox*>(Screen()->ControlFor(727));
    // For an empty text, findText gives either a blank entry or -1, and both leave the list with
    // nothing chosen.
    type->setCurrentIndex(type->findText(QString::fromLatin1(c.type)));
    year->setCurrentIndex(year->findText(QString::fromLatin1(c.year)));
    Type(Screen()->EditFor(726), QString::fromLatin1(c.number));
    Messages().Clear();
    Click(frame->BtnNext);
    if (c.message) {
      EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
      EXPECT_EQ(Position(), 1813);
      // A refused screen stays open with its entries. Closing it here lets the next case open 1813
      // anew from the stored worksheet.
      frame->CloseScreen();
    } else {
      EXPECT_EQ(Position(), 1815);
    }
  }
  // Just the last case passed, so these values are from it. The ruling reached the worksheet
  // together with the mark in 720.
  EXPECT_TRUE(GetWorksheetValue(6, 0, 720).toBool());
  EXPECT_EQ(GetWorksheetFieldStr(6, 0, 726), QStringLiteral("12345"));
}

// Each ruling entry explains itself below while it has the focus; F8 shows the explanation.
TEST_F(DeferredLossScreens, TheRulingEntriesExplainThemselvesAndF8ShowsTheExplanation) {
  AddWorksheet(6, 1, {{710, QStringLiteral("Activity")}, {712, true}, {729, 100.0}});
  ReopenWorksheet = true;
  ReopenWorksheetNumber = 1;
  Show(1813);
  auto* hint = Screen()->Named<TTextLbl>("HintLbl");
  ASSERT_NE(hint, nullptr);
  auto* type = qobject_cast<QComboBox*>(Screen()->ControlFor(724));
  auto* year = qobject_cast<QComboBox*>(Screen()->ControlFor(727));
  QLineEdit* number = Screen()->EditFor(726);
  // The focus starts on the first entry, which explains itself; off the entries the text goes.
  ASSERT_EQ(QApplication::focusWidget(), type);
  EXPECT_TRUE(hint->isVisible());
  // The button is not one of the three entries, so giving it the focus must hide the explanation;
  // the choice made next returns to the type and brings it back.
  frame->BtnNext->setFocus();
  EXPECT_FALSE(hint->isVisible());
  Choose(type, QStringLiteral("P"), QStringLiteral("PR"));
  EXPECT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->GetPlainText().startsWith(QStringLiteral("Enter the type of ruling you have.")));
  struct TCase {
    QWidget* entry;
    const char* help;
  };
  // These texts hold while PR is the chosen type, which the choice above made sure of. The
  // number's text in particular changes with the type, as the steps after this loop show.
  const TCase cases[] = {
      {type, "Enter the type of ruling you have. 'PR' refers to a product ruling and 'AN' refers to a private ruling."},
      {year,
       "Enter the year of your ruling. For example, for ruling PR20003/4, you would enter 2003 as the\r\nyear. Do not "
       "show any / characters."},
      {number,
       "Enter the number of your ruling. For example, for ruling PR2003/40B, you would enter 40B as the\r\nnumber. Do "
       "not show any / characters."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.help);
    c.entry->setFocus();
    Messages().Clear();
    QTest::keyClick(c.entry, Qt::Key_F8);
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(c.help)});
  }
  // A private ruling's number needs no example; leaving the entries hides the explanation.
  type->setFocus();
  // AN stands just above PR in the list, so one press of Up changes the type. The number's help
  // must then drop its example of a product ruling.
  QTest::keyClick(type, Qt::Key_Up);
  ASSERT_EQ(type->currentText(), QStringLiteral("AN"));
  number->setFocus();
  Messages().Clear();
  QTest::keyClick(number, Qt::Key_F8);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Enter the number of your ruling.")});
  EXPECT_TRUE(hint->isVisible());
  frame->BtnNext->setFocus();
  EXPECT_FALSE(hint->isVisible());
}

// Shown again after an activity's loss changed and another was deleted, the summary lists the
// activities as they now are, largest loss first, and stores them so when it is left.
TEST_F(DeferredLossScreens, TheSummaryShownAgainListsTheActivitiesAsTheyNowAre) {
  AddWorksheet(6, 1, {{710, QStringLiteral("Shop")}, {712, true}, {729, 100.0}, {721, true}});
  AddWorksheet(6, 2, {{710, QStringLiteral("Farm")}, {712, true}, {728, 300.0}, {721, true}});
  AddWorksheet(6, 3, {{710, QStringLiteral("Stall")}, {712, true}, {729, 200.0}, {721, true}});
  Show(1816);
  EXPECT_EQ(Table()->Cells(0, 1), QStringLiteral("Farm"));
  Next();
  ASSERT_EQ(Position(), 1901);
  // The table is stored as one flat list of 14 cells to a row, so three activities make 42 cells
  // and the two left at the end make 28.
  ASSERT_EQ(GetFieldLst(582)->size(), 3 * 14);
  // Changes a stored worksheet by way of the window: select loads the record, the field is set
  // there, and StoreWorksheet writes it back under the same number. Without the last step the
  // record would keep its 100.
  SelectWorksheet(6, 1);
  SetFieldVal(729, 500);
  StoreWorksheet(6, 1);
  DeleteWorksheetRecord(6, 2);
  Show(1816);
  using A = TNonCommercialActivitiesTable;
  EXPECT_EQ(Table()->Cells(A::Description, 1), QStringLiteral("Shop"));
  EXPECT_EQ(Table()->Cells(A::LossAmount, 1), QStringLiteral("500"));
  EXPECT_EQ(Table()->Cells(A::Description, 2), QStringLiteral("Stall"));
  // The table showed three activities before and shows two now, so the row that held the third
  // must be blank, not left with its old text.
  for (int r = 3; r < Table()->RowCount(); ++r) EXPECT_TRUE(Table()->Cells(A::Description, r).isEmpty()) << r;
  Next();
  ASSERT_EQ(Position(), 1901);
  ASSERT_EQ(GetFieldLst(582)->size(), 2 * 14);
  EXPECT_EQ(GetFieldLst(582)->at(0), QStringLiteral("Shop"));
  // Both remaining losses are deferred: 500 for Shop and 200 for Stall. The 300 of the deleted
  // Farm no longer counts.
  EXPECT_EQ(GetFieldVal(391), 700);
}

// The summary's cursor passes over the hidden columns, both ways.
TEST_F(DeferredLossScreens, TheSummaryCursorPassesOverTheHiddenColumns) {
  AddWorksheet(6, 1, {{710, QStringLiteral("Activity")}, {712, true}, {729, 100.0}, {721, true}});
  Show(1816);
  using A = TNonCommercialActivitiesTable;
  ClickCell(A::DeferredPriorYear, 1);
  // One press must land on the next visible column, and Left must return to the column it started
  // from. The key goes to whichever widget has the focus, as that may be the table or its cell
  // editor.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(Table()->Col(), A::PPLoss);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  EXPECT_EQ(Table()->Col(), A::DeferredPriorYear);
  EXPECT_EQ(Table()->Row(), 1);
}

// For a screen reader, Tab goes through the entries of the activity, the ruling and the summary in
// their order, past the explanations; the summary's amounts can be reached and read.
TEST_F(DeferredLossScreens, AVisionImpairedUserTabsThroughTheEntriesInOrder) {
  AddWorksheet(6, 1, {{710, QStringLiteral("Activity")}, {712, true}, {729, 100.0}});
  const TRestoreMode restore(VisionImpairedMode);
  VisionImpairedMode = true;
  struct TCase {
    int screen;
    std::vector<const char*> order;
  };
  const TCase cases[] = {
      {1805, {"Field710", "TypeComboBox", "Field728", "Field729", "Field725"}},
      {1813, {"Field710", "Field724", "Field727", "Field726"}},
      {1816, {"Table", "Field383", "Field391"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.screen);
    ReopenWorksheet = true;
    ReopenWorksheetNumber = 1;
    Show(c.screen);
    EXPECT_FALSE(Screen()->GetAutoTabOrder());
    auto* first = Screen()->findChild<QWidget*>(QLatin1String(c.order.front()));
    ASSERT_NE(first, nullptr);
    QStringList order;
    QWidget* w = first;
    // (A table's cell editor, right after its table, is no stop of the screen's own.)
    const auto inTable = [](const QWidget* w) {
      // The cell editor sits two levels below its table, hence the grandparent. It accepts the
      // focus but belongs to the table, so it would show up as a false extra stop.
      return w->parentWidget() && qobject_cast<TXGrid*>(w->parentWidget()->parentWidget());
    };
    // Follows the focus chain instead of pressing Tab, because a table uses Tab to move among its
    // cells and the walk on 1816 begins at one. Widgets that refuse Tab, are hidden or belong to a
    // table are passed over. The chain is a ring, so the walk is limited to the number of names
    // expected.
    for (size_t i = 0; i < c.order.size() && w; ++i, w = w->nextInFocusChain()) {
      while (w && (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || inTable(w))) w = w->nextInFocusChain();
      if (w) order << w->objectName();
    }
    QStringList expected;
    for (const char* name : c.order) expected << QLatin1String(name);
    EXPECT_EQ(order, expected);
    if (c.screen == 1816) {
      EXPECT_TRUE(Screen()->EditFor(383)->isEnabled());
      EXPECT_TRUE(Screen()->EditFor(391)->isReadOnly());
    }
    frame->CloseScreen();
  }
}

// ---- item 17 -------------------------------------------------------------------------------------

TEST_F(BusinessScreens, FarmDepositsGiveTheNetAmount) {
  struct TCase {
    const char* deposit;
    const char* withdrawal;
    double net;
  };
  // The net is withdrawals less deposits: 4000 - 10,000 = -6000, and 4000 with no deposit is 4000.
  // When it comes to nothing, by equal amounts or by an empty table, an entered zero is stored and
  // not an empty field, since the question was answered.
  for (const TCase& c : {TCase{"10000", "4000", -6000}, TCase{"", "4000", 4000}, TCase{"500", "500", ENTERED_ZERO},
                         TCase{"", "", ENTERED_ZERO}}) {
    SCOPED_TRACE(c.net);
    Fresh();
    SetFieldVal(291, 1);  // primary production income: the net 163 follows
    Show(1901);
    Yes();
    ASSERT_EQ(Position(), 1902);
    // With both amounts empty no row is typed, so Next is pressed on an untouched table.
    if (*c.deposit || *c.withdrawal) TypeRow(1, {"Deposits", c.deposit, c.withdrawal});
    Next();
    EXPECT_EQ(Position(), 2001);
    EXPECT_EQ(GetFieldVal(167), c.net);
  }
}

TEST_F(BusinessScreens, FarmDepositsWithoutPrimaryProductionAreClearedWithoutAQuestion) {
  // No business income is set in this test, which is what sends Yes to 1903 instead of 1902. The
  // amount left in 167 is removed without a message.
  SetFieldVal(167, -100);
  SetFieldVal(2276, 100);
  Show(1901);
  Yes();
  EXPECT_EQ(Position(), 1903);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_TRUE(FieldEmpty(167));
  Next();
  EXPECT_EQ(Position(), 2001);
}

// ---- project pools -------------------------------------------------------------------------------

class ProjectPoolScreens : public BusinessScreens {
 protected:
  // A project typed on the worksheet screen of the D14 pool.
  void EnterProject(const char* start, const char* cease, const char* amount, bool elements = true) {
    // Zero means that the pool was not opened from a business screen, so finishing leads to 5901.
    // A test of the business pools sets 1727 here instead.
    ReturnScreenNumber = 0;
    Show(4901);
    Yes();
    ASSERT_EQ(Position(), 4902);
    TypeField(710, QStringLiteral("Mine site"));
    TypeField(716, QString::fromLatin1(start));
    TypeField(717, QString::fromLatin1(cease));
    // Skipped when a test wants to type its own row; the amount passed in is then not used.
    if (elements) TypeRow(1, {"Site preparation costs", "01/08/2009", amount});
  }
};

// A project brought forward that needs review shows the review panel on its worksheet, once.
TEST_F(ProjectPoolScreens, AProjectThatNeedsReviewSaysSoOnItsWorksheet) {
  struct TCase {
    int kind, screen;
    const char* key;
    const char* entry;  // the review entry the roll-over registers
  };
  const TCase cases[] = {{602, 1735, "Q14|1727|Items|Pool|PP|Mine", "Q14|1727|Items|Pool|PP|Mine"},
                         {605, 1740, "Q14|1727|Items|Pool|NPP|Mine", "Q14|1727|Items|Pool|NPP|Mine"},
                         {16, 4902, "D14.ProjectPoolMine", "D14|Project pool Mine"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.key);
    Fresh();
    AddWorksheet(c.kind, 1, {{710, QStringLiteral("Mine")}, {716, QStringLiteral("01/07/2009")}});
    AddWorksheet(c.kind, 2, {{710, QStringLiteral("Quarry")}, {716, QStringLiteral("01/07/2009")}});
    TReviewManager::RegisterLookup(QString::fromLatin1(c.key), QString::fromLatin1(c.entry));
    MarkLookupForReview(QString::fromLatin1(c.key));
    // The business pools are reached from 1727, the pool of kind 16 without a caller.
    ReturnScreenNumber = c.kind == 16 ? 0 : 1727;
    // The order matters. Quarry, worksheet 2, shows no panel although Mine is marked; then Mine
    // shows it, and showing it uses up the mark, so Mine opened again shows none. Each entry is
    // the worksheet number and whether the panel is expected.
    for (const auto& [number, review] : {std::pair{2, false}, std::pair{1, true}, std::pair{1, false}}) {
      ReopenWorksheet = true;
      ReopenWorksheetNumber = number;
      Show(c.screen);
      EXPECT_EQ(Screen()->IsReviewPanelVisible(), review) << number;
      frame->CloseScreen();
    }
    EXPECT_FALSE(LookupNeedsReview(QString::fromLatin1(c.key)));
  }
}

// For a screen reader each date box of a project carries its question, in either mode.
TEST_F(ProjectPoolScreens, AVisionImpairedUserHearsTheQuestionOfEachDate) {
  for (bool vision : {true, false}) {
    SCOPED_TRACE(vision);
    const TRestoreMode restore(VisionImpairedMode);
    VisionImpairedMode = vision;
    Fresh();
    EnterProject("01/07/2009", "01/07/2019", "100");
    EXPECT_EQ(Screen()->EditFor(716)->accessibleName(), QStringLiteral("When did the project start to operate?"));
    EXPECT_EQ(Screen()->EditFor(717)->accessibleName(), QStringLiteral("When will the project cease to operate?"));
  }
}

TEST_F(ProjectPoolScreens, ThePoolLifeAndTheDeclineInValueAreWorkedOut) {
  struct TCase {
    const char* start;
    const char* percent;
    bool disposed;
    double decline, closing, deduction;
  };
  // The decline is 10,000 / 10 x 2 = 2000, which leaves 8000 to carry forward, and the taxable
  // proportion then gives the deduction: half of 2000 is 1000. For a project disposed of with
  // proceeds of 0 the whole 10,000 is written off, 80% of it is deductible, and the closing
  // balance is an entered zero.
  const TCase cases[] = {
      {"01/07/2009", "50", false, 2000, 8000, 1000},  // 200% after 9 May 2006: 10000 / 10 x 2
      {"01/07/2009", "", false, 2000, 8000, 2000},    // no proportion: all of it
      {"01/07/2009", "80", true, 10000, ENTERED_ZERO, 8000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.deduction);
    Fresh();
    EnterProject(c.start, "01/07/2019", "10000");
    EXPECT_TRUE(Screen()->TextLabel(1)->GetPlainText().contains(QStringLiteral("10 years")))
        << Screen()->TextLabel(1)->GetPlainText().toStdString();
    Next();
    ASSERT_EQ(Position(), 4903) << LastMessage().toStdString();
    if (*c.percent) TypeField(714, QString::fromLatin1(c.percent));
    Tick(Box(c.disposed ? "DisposedYesCheckBox" : "DisposedNoCheckBox"));
    // Disposal makes the proceeds compulsory, and zero has to be typed: an empty box is refused
    // while 0 is accepted.
    if (c.disposed) {
      ExpectNextChecked("You must enter the proceeds received. If it is zero, enter '0'.", "Field719", 4903, 4904);
      TypeField(719, QStringLiteral("0"));
    }
    // The case without a percentage proves that an empty proportion is refused and not taken as
    // 100. Typing 100 then gives the full 2000.
    if (!*c.percent) {
      ExpectNextChecked("You must enter the proportion of this project that was used for taxable purposes.", "Field714",
                        4903, 4904);
      TypeField(714, QStringLiteral("100"));
    }
    Next();
    ASSERT_EQ(Position(), 4904) << LastMessage().toStdString();
    ASSERT_EQ(GetWorksheetCount(16), 1);
    // The life is stored in whole years: 01/07/2009 to 01/07/2019 gives 10, the divisor of the
    // decline.
    EXPECT_EQ(WorksheetVal(16, 1, 713), 10);
    EXPECT_EQ(WorksheetVal(16, 1, 721), c.decline);
    EXPECT_EQ(WorksheetVal(16, 1, 720), c.closing);
    EXPECT_EQ(WorksheetVal(16, 1, 715), c.deduction);
    No();  // one project: no summary, back to the forestry item
    EXPECT_EQ(Position(), 5901);
    EXPECT_EQ(GetFieldVal(1304), c.deduction);
    // 1218 keeps the summary's rows. A single project has no summary, so the field must stay empty
    // while the deduction still reaches 1304.
    EXPECT_TRUE(FieldEmpty(1218));
  }
}

TEST_F(ProjectPoolScreens, TheWorksheetChecksTheTableAndTheDates) {
  EnterProject("01/07/2009", "01/07/2019", "10000", false);
  // One fault is put right at a time, so each refusal also shows that the earlier ones have been
  // settled. This date is the day before the project starts and falls outside the year; 01/08/2009
  // is inside it.
  TypeRow(1, {"Site preparation costs", "30/06/2009", "100"});
  ExpectNextChecked("The date on which the expense was incurred must be within the current financial year.", "Table",
                    4902, 4903);
  TypeCell(1, 1, QStringLiteral("01/08/2009"));
  TypeField(716, QStringLiteral("01/07/2000"));
  ExpectNextChecked("Date cannot be before 01/07/2001. Check details entered.", "Field716", 4902, 4903);
  // A start in an earlier year brings two more demands: the closing balance of last year's pool,
  // then whether money was spent before 10 May 2006, which decides between the rates of 150% and
  // 200%.
  TypeField(716, QStringLiteral("01/07/2008"));
  ExpectNextChecked("Enter the closing balance of the pool brought forward from last year. If it is zero, enter '0'.",
                    "Field730", 4902, 4903);
  TypeField(730, QStringLiteral("5000"));
  ExpectNextChecked("Was any expenditure on this project incurred prior to 10 May 2006? Select Yes or No.",
                    "Before2006YesCheckBox", 4902, 4903);
  Tick(Box("Before2006YesCheckBox"));
  ExpectNextChecked(nullptr, "", 4902, 4903);
  // Pool 5100 over a life of 11 years at 150%: Trunc(5100 / 11) = 463, x 1.5 = 694.5, cut to 694.
  TypeField(714, QStringLiteral("100"));
  Tick(Box("DisposedNoCheckBox"));
  Next();
  // The cuts happen at two points, and the order shows in the result: 5100 / 11 is 463.6, cut to
  // 463 before the rate is applied. Applying 1.5 first would give 695 instead of 694.
  EXPECT_EQ(WorksheetVal(16, 1, 721), 694);
}

// The project worksheet lists the pool's projects: one is reopened and corrected, another deleted
// alone, and a project left by Back is listed, not entered again. Worked by hand: Dam's pool of
// 1,000 over 5 years (01/07/2009 to 01/07/2014, 1826 days / 365.25 = 4.9993) at 200 % declines by
// Trunc(1000 / 5) x 2 = 400, all of it deductible.
TEST_F(ProjectPoolScreens, TheProjectsOfAPoolArePickedCorrectedAndDeletedAlone) {
  const QString newEntry = QStringLiteral("** Create new worksheet **");
  const auto listed = [this] {
    QStringList names;
    for (int i = 0; i < frame->lstPickList->count(); ++i) names << frame->lstPickList->item(i)->text();
    return names;
  };
  const auto pick = [this](int number) {
    QListWidget* list = frame->lstPickList;
    ASSERT_GT(list->count(), number - 1);
    // List items are drawn in the viewport, so the click must go there, at the centre of the
    // item's rectangle. Projects are numbered from 1 and the rows of the list from 0.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(number - 1)).center());
    Settle();
  };
  const auto enter = [this](const char* name, const char* cease) {
    TypeField(710, QString::fromLatin1(name));
    TypeField(716, QStringLiteral("01/07/2009"));
    TypeField(717, QString::fromLatin1(cease));
    TypeRow(1, {"Site preparation costs", "01/08/2009", "1000"});
  };
  const auto deduct = [this] {
    ASSERT_EQ(Position(), 1736) << LastMessage().toStdString();
    TypeField(714, QStringLiteral("100"));
    Tick(Box("DisposedNoCheckBox"));
    Next();
    ASSERT_EQ(Position(), 1737) << LastMessage().toStdString();
  };
  ReturnScreenNumber = 1727;
  Show(1734);
  Yes();
  ASSERT_EQ(Position(), 1735);
  EXPECT_TRUE(frame->ActionPanel->isVisible());
  EXPECT_EQ(listed(), QStringList{newEntry});
  // Entered with a life of ten years at first. The date is corrected further down to make it five,
  // so the stored figures must be seen to change with it.
  enter("Dam", "01/07/2019");
  // Back keeps the project; Yes lists it beside a new one.
  Click(frame->BtnPrev);
  ASSERT_EQ(Position(), 1734);
  ASSERT_EQ(GetWorksheetCount(602), 1);
  Yes();
  ASSERT_EQ(Position(), 1735);
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Dam"), newEntry}));
  // Coming in by Yes starts a new worksheet even though Dam is listed. If the box held Dam's name,
  // the typing that follows would overwrite that project.
  EXPECT_EQ(Screen()->EditFor(710)->text(), QString());
  enter("Track", "01/07/2019");
  Next();
  deduct();
  Yes();
  ASSERT_EQ(Position(), 1735);
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Dam"), QStringLiteral("Track"), newEntry}));
  // Dam is reopened and its cease date corrected.
  pick(1);
  ASSERT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Dam"));
  TypeField(717, QStringLiteral("01/07/2014"));
  Next();
  // The screen after the worksheet must go on with Dam, the project picked, and not with Track,
  // the last one entered.
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Dam"));
  deduct();
  ASSERT_EQ(GetWorksheetCount(602), 2);
  // The 4.9993 years are rounded to 5. Cut down to 4, the decline would be 1000 / 4 x 2 = 500 and
  // not the 400 checked next.
  EXPECT_EQ(WorksheetVal(602, 1, 713), 5);
  EXPECT_EQ(WorksheetVal(602, 1, 715), 400);
  // Track alone is deleted.
  Yes();
  pick(2);
  ASSERT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("Track"));
  Messages().Clear();
  Messages().answers = {mrYes};
  Click(frame->btnRemove);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("Are you sure you want to delete the selected worksheet?")});
  EXPECT_EQ(listed(), (QStringList{QStringLiteral("Dam"), newEntry}));
  ASSERT_EQ(GetWorksheetCount(602), 1);
  EXPECT_EQ(GetWorksheetFieldStr(602, 0, 710), QStringLiteral("Dam"));
  // Nothing new is entered: the question follows, and one project ends the chain.
  Next();
  ASSERT_EQ(Position(), 1737) << LastMessage().toStdString();
  No();
  EXPECT_EQ(Position(), 1727);
  EXPECT_EQ(GetWorksheetCount(602), 1);
  // Dam's 400 alone. Track would have added 1000 / 10 x 2 = 200, so a total of 600 would mean that
  // its deduction outlived its worksheet.
  EXPECT_EQ(GetFieldVal(1233), 400);
}

TEST_F(ProjectPoolScreens, TwoBusinessProjectsShowTheSummaryAndReturnToTheCaller) {
  ReturnScreenNumber = 1727;
  Show(1734);
  // Both projects are alike apart from the name: 1000 over ten years declines by 1000 / 10 x 2 =
  // 200 and leaves 800.
  for (const char* name : {"Dam", "Track"}) {
    Yes();
    ASSERT_EQ(Position(), 1735);
    TypeField(710, QString::fromLatin1(name));
    TypeField(716, QStringLiteral("01/07/2009"));
    TypeField(717, QStringLiteral("01/07/2019"));
    TypeRow(1, {"Site preparation costs", "01/08/2009", "1000"});
    Next();
    ASSERT_EQ(Position(), 1736) << LastMessage().toStdString();
    TypeField(714, QStringLiteral("100"));
    TypeField(718, QStringLiteral("30"));
    Tick(Box("DisposedNoCheckBox"));
    Next();
    ASSERT_EQ(Position(), 1737) << LastMessage().toStdString();
  }
  No();
  // A second project is what brings up the summary; with one, No on 1737 returns straight to the
  // caller, as the test above shows.
  ASSERT_EQ(Position(), 1738);
  EXPECT_EQ(Table()->Cells(0, 2), QStringLiteral("Track"));
  EXPECT_EQ(Table()->Cells(1, 1), QStringLiteral("200"));
  EXPECT_EQ(Table()->Cells(2, 1), QStringLiteral("800"));
  Next();
  EXPECT_EQ(Position(), 1727);
  // The totals add up both projects: 200 + 200 deductible, and the 30 typed twice in 718 makes the
  // 60 of 1666.
  EXPECT_EQ(GetFieldVal(1233), 400);
  EXPECT_EQ(GetFieldVal(1666), 60);
  // Two projects of three cells each: the name, the decline and the closing balance read from the
  // table above.
  EXPECT_EQ(GetFieldLst(1218)->size(), 6);
}

}  // namespace
