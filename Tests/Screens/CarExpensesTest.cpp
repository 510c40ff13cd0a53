// Item D1 and the deductions notice: the method choice and its routing, each method's claim as
// the user types it (worked by hand in the tables below), the item's amount and code, the
// checks with their exact messages and the balancing adjustment.

#include "DeductionScreenTestSupport.h"
#include "FieldRoutines.h"
#include "ReviewManager.h"
#include "TextLbl.h"

#include <QPointer>

namespace {

// Drives the car expense screens by typing cells and clicking buttons, then compares the stored
// fields, messages and screen reached with values worked by hand. The four methods keep parallel
// fields: method m has its tick in 830 + m, its rows in 552 + 2m and its claim in 553 + 2m, so
// method 3 uses 833, 558 and 559. Ticks on screen 3602 decide which method screens follow, and the
// claims add up to field 81 with a code in 82. Table-driven tests that depend on ticks or claims
// call Fresh before each case, because leftovers would change the route or the total.
class CarExpenses : public DeductionScreenTest {
 protected:
  // Tick works as a click, so a box that is already ticked would be cleared; callers start from
  // Fresh state. The byte array behind constData() lives until the end of the full expression,
  // long enough for Box to read the name.
  void ChooseMethods(std::initializer_list<int> methods) {
    Jump(3602);
    for (int m : methods) Tick(Box(QStringLiteral("CheckBox%1").arg(m).toLatin1().constData()));
  }
  // The label carries more than the amount, so callers compare only how the text ends.
  QString Claim() const { return Screen()->NoteLabel(0)->GetPlainText(); }
};

// Methods 3 and 4 lead on to 3610, the first disposal question, while 1 and 2 alone go straight to
// 3701. With 1 and 3 ticked the route is 3603, then 3606 and 3607, then 3610. The tables are left
// empty here, and an untouched table does not hold Next back.
TEST_F(CarExpenses, TheChosenMethodsAreVisitedInOrder) {
  struct Case {
    std::initializer_list<int> methods;
    std::vector<int> screens;
  } cases[] = {
      {{1, 3}, {3603, 3606, 3607, 3610}},
      {{2}, {3604, 3605, 3701}},
      {{4}, {3608, 3609, 3610}},
      {{1}, {3603, 3701}},
  };
  for (const Case& c : cases) {
    Fresh();
    ChooseMethods(c.methods);
    std::vector<int> visited;
    for (size_t i = 0; i < c.screens.size(); ++i) {
      Next();
      visited.push_back(CurrentScreenNo);
    }
    EXPECT_EQ(visited, c.screens);
  }
}

// Field 38 decides the route: while it is empty, Yes leads to 3613 first; once it holds a value,
// Yes goes directly to the method choice.
TEST_F(CarExpenses, TheQuestionGoesThroughTheOccupationScreenWithoutAnOccupation) {
  ClearField(38);
  Jump(3601);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 3613);
  SetFieldInt(38, 1);
  Jump(3601);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 3602);
}

TEST_F(CarExpenses, NoMethodTickedKeepsTheChoice) {
  Jump(3602);
  ExpectNextChecked("Select the method you wish to use.", "CheckBox1", 3602, 3603);
}

// Each method's claim as the rows are typed: the stored claim, the claim shown, what became of
// the cells and the message shown.
TEST_F(CarExpenses, EachMethodWorksOutItsClaim) {
  // The expected claims follow from the rows. Method 1 multiplies kilometres by a rate: 5000 x
  // 0.63 = 3150. Method 2 takes 12% of the capped cost, by days: 57180 x 0.12 = 6861.6, kept as
  // 6862, and for 100 days 1879.9, kept as 1880. Method 3 gives a third of the 3000 expenses, and
  // method 4 the logged percentage: 62.55% of 10000 = 6255.
  struct Case {
    int method, screen, claimField;
    std::vector<std::vector<const char*>> rows;
    double claim;
    const char* message;                    // shown while typing, or null
    std::pair<int, const char*> rewritten;  // a cell as the calculation left it (column, text)
  } cases[] = {
      {1, 3603, 555, {{"Sedan", "5000", "O", "1"}}, 3150, nullptr, {1, "5000"}},
      {1, 3603, 555, {{"Sedan", "6000", "O", "1"}}, 3150, nullptr, {1, "5000"}},  // at most 5000 km
      {1, 3603, 555, {{"Rotary", "1000", "R", "2"}}, 740, nullptr, {2, "R"}},
      // Rounded after each row: 0.63 -> 1, then 1.63 -> 2 (rounding the sum would give 1).
      {1, 3603, 555, {{"Van", "1", "O", "1"}, {"Ute", "1", "O", "1"}}, 2, nullptr, {1, "1"}},
      {1, 3603, 555, {{"Sedan", "1000", "", "1"}}, 0, nullptr, {2, ""}},  // no engine type: no rate
      {2, 3605, 557, {{"Car", "60000", "365", "6000"}}, 6862, "Cost price cannot be more than $57180.", {1, "57180"}},
      {2, 3605, 557, {{"Car", "57180", "100", "2000"}}, 1880, nullptr, {2, "100"}},  // 7300 km a year
      {2, 3605, 557, {{"Car", "57180", "100", "1300"}}, 0, nullptr, {3, "1300"}},    // 4745 km a year
      {3, 3607, 559, {{"Car", "6000", "3000", "10000", "17000", "365"}}, 1000, nullptr, {1, "6000"}},
      {3, 3607, 559, {{"Car", "6000", "3000", "10000", "17000", "200"}}, 1000, nullptr, {1, "6000"}},
      {3, 3607, 559, {{"Car", "6000", "3000", "10000", "", "365"}}, 0, nullptr, {1, "6000"}},
      {4, 3609, 561, {{"Car", "10000", "62.55"}}, 6255, nullptr, {2, "62.55"}},
  };
  for (const Case& c : cases) {
    Fresh();
    SetFieldChecked(830 + c.method);
    Jump(c.screen);
    Messages().Clear();
    for (size_t r = 0; r < c.rows.size(); ++r) {
      int col = 0;
      for (const char* text : c.rows[r]) {
        // An empty string leaves its cell untouched but still uses up a column, which is how a
        // case leaves a gap in the middle of a row. Typed rows count from 1.
        if (*text) TypeCell(col, static_cast<int>(r) + 1, QString::fromUtf8(text));
        ++col;
      }
    }
    const QString message = c.message ? QString::fromUtf8(c.message) : QString();
    // The whole list is compared, so a case without a message also proves that nothing was shown
    // while typing.
    EXPECT_EQ(Messages().Texts(), message.isEmpty() ? QStringList() : QStringList{message}) << c.screen;
    EXPECT_EQ(Table()->Cells(c.rewritten.first, 1), QString::fromUtf8(c.rewritten.second)) << c.screen;
    EXPECT_EQ(GetFieldVal(c.claimField), c.claim) << c.screen << " " << c.rows[0][1];
    EXPECT_TRUE(Claim().endsWith(Dollars(c.claim))) << Claim().toStdString();
  }
}

TEST_F(CarExpenses, DaysOutsideTheYearCountAsAWholeYear) {
  SetFieldChecked(832);
  Jump(3605);
  TypeCell(0, 1, QStringLiteral("Car"));
  TypeCell(1, 1, QStringLiteral("10000"));
  TypeCell(3, 1, QStringLiteral("6000"));
  // The days go in last, so the rest of the row is already there when 400 is cut to 365. The claim
  // is then a full year's 12% of 10000, which is 1200.
  TypeCell(2, 1, QStringLiteral("400"));
  EXPECT_EQ(Table()->Cells(2, 1), QStringLiteral("365"));
  EXPECT_EQ(GetFieldVal(557), 1200);
}

TEST_F(CarExpenses, BusinessKilometresAboveTheOdometerDifferenceAreResetWhenTheTableIsClicked) {
  SetFieldChecked(833);
  Jump(3607);
  Messages().Clear();
  // The odometer difference is 10500 - 10000 = 500, below the 900 business kilometres typed in
  // column 1.
  TypeRow(1, {"Car", "900", "1000", "10000", "10500"});  // the check runs as the next cell is entered
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral(
                                    "Business KMs are greater than odometer difference\r      Business KMs are being "
                                    "reset to zero.      \r  Please check and enter the correct kilometres. ")});
  EXPECT_EQ(Table()->Cells(1, 1), QStringLiteral("0"));
  // The cursor is put back on the business kilometres, the cell that has to be typed again.
  EXPECT_EQ(Table()->Col(), 1);
}

TEST_F(CarExpenses, FewerThanFiveThousandKilometresAYearIsExplainedOnceAsTheDaysAreTyped) {
  SetFieldChecked(833);
  Jump(3607);
  // The 1000 business kilometres equal the odometer difference, so they are not greater than it
  // and stay as typed. Messages are cleared afterwards so that only what the days cell triggers is
  // counted.
  TypeRow(1, {"Car", "1000", "3000", "10000", "11000"});
  Messages().Clear();
  // 1000 km in 300 days is about 1217 km a year, under the 5000 needed, so the claim is 0.
  TypeCell(5, 1, QStringLiteral("300"));
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().startsWith(QStringLiteral("The amount is $0 because")));
  EXPECT_EQ(GetFieldVal(559), 0);
}

TEST_F(CarExpenses, AnIncompleteRowKeepsTheTableScreens) {
  struct Case {
    int method, screen, next;
    const char* message;
  } cases[] = {
      {1, 3603, 3701, "The table must be completed before going to the next screen."},
      {2, 3605, 3701, "The table must be completed before going to the next screen."},
      {3, 3607, 3610, "Table must be completed before going to the Next screen"},
      {4, 3609, 3610, "The table must be completed before going to the next screen."},
  };
  for (const Case& c : cases) {
    Fresh();
    SetFieldChecked(830 + c.method);
    // The table is reached through the choice screen instead of by a direct jump, so that the Back
    // click below has a screen to return to.
    Jump(3602);
    Next();
    // Method 1 goes straight to its table; methods 2, 3 and 4 pass 3604, 3606 or 3608 first.
    if (CurrentScreenNo != c.screen) Next();  // the method's information screen
    ASSERT_EQ(CurrentScreenNo, c.screen);
    TypeCell(0, 1, QStringLiteral("Car"));
    TypeCell(1, 1, QStringLiteral("1000"));
    ExpectNextChecked(c.message, "Table", c.screen, c.next);
    Click(frame->BtnPrev);  // Back always leaves
    EXPECT_NE(CurrentScreenNo, c.screen);
  }
}

// The code belongs to the largest single claim, not to the first method ticked: 500, 600 and 700
// give 1800 with the code of method 3. A later method must be strictly larger to take over, and a
// total of zero leaves the code empty.
TEST_F(CarExpenses, TheItemAddsTheClaimsAndTakesTheCodeOfTheLargest) {
  struct Case {
    double m1, m2, m3, m4;
    double total;
    const char* code;
  } cases[] = {
      {500, 500, 0, 0, 1000, "S"},  // a tie keeps the earlier method
      {500, 600, 700, 0, 1800, "O"},
      {0, 0, 0, 900, 900, "B"},
      {0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    Fresh();
    const double claims[4] = {c.m1, c.m2, c.m3, c.m4};
    for (int k = 0; k < 4; ++k)
      if (claims[k] > 0) {
        SetFieldChecked(831 + k);
        SetFieldVal(555 + 2 * k, claims[k]);
        SetFieldLst(554 + 2 * k, {QStringLiteral("Car"), QStringLiteral("1")});
      }
    // With no claims nothing would be ticked, and Next refuses to leave 3602 without a method.
    if (c.total == 0) SetFieldChecked(831);
    Jump(3602);
    Next();
    EXPECT_EQ(GetFieldVal(81), c.total);
    EXPECT_EQ(GetFieldStr(82), QString::fromLatin1(c.code));
  }
}

// Unticking is destructive, so it depends on the answer. No leaves the box ticked and the rows in
// place; Yes removes the rows, the claim and the review mark of the method's screen together.
TEST_F(CarExpenses, UntickingAMethodWithRowsAsksFirst) {
  SetFieldChecked(831);
  SetFieldLst(554, {QStringLiteral("Sedan"), QStringLiteral("1000"), QStringLiteral("O"), QStringLiteral("1")});
  SetFieldVal(555, 630);
  MarkForReview(QStringLiteral("TQ21_03"));
  Jump(3602);
  Messages().answers = {mrNo};
  Tick(Box("CheckBox1"));
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("You have already entered information for the 'Cents per kilometre method'.\r\n"
                                       "Are you sure you wish to delete this information?")});
  EXPECT_TRUE(Box("CheckBox1")->isChecked());
  EXPECT_TRUE(FieldNotEmpty(554));
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Box("CheckBox1"));
  EXPECT_FALSE(Box("CheckBox1")->isChecked());
  EXPECT_TRUE(FieldEmpty(554));
  EXPECT_TRUE(FieldEmpty(555));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ21_03")));
}

// The adjustment is only kept while method 3 or 4 is chosen. After 3 is unticked and 1 ticked
// neither remains, so both amounts must be gone.
TEST_F(CarExpenses, ABalancingAdjustmentGoesWithMethodsThreeAndFour) {
  SetFieldChecked(833);
  Jump(3612);
  TypeField(562, QStringLiteral("500"));
  TypeField(563, QStringLiteral("0"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 3701);
  EXPECT_EQ(GetFieldVal(562), 500);
  // A typed zero is stored as a marker, which keeps it distinct from an empty field; passing false
  // returns that marker itself.
  EXPECT_EQ(GetFieldVal(563, false), ENTERED_ZERO);
  Jump(3602);
  Messages().answers = {mrYes};
  Tick(Box("CheckBox3"));
  Tick(Box("CheckBox1"));
  EXPECT_TRUE(FieldEmpty(562));
  EXPECT_TRUE(FieldEmpty(563));
}

TEST_F(CarExpenses, NoToTheDisposalQuestionsClearsTheAdjustment) {
  for (int screen : {3610, 3611}) {
    // Both amounts are set again on each pass, because the No click of the pass before has emptied
    // them.
    SetFieldVal(562, 100);
    SetFieldVal(563, 50);
    Jump(screen);
    Click(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, 3701);
    EXPECT_TRUE(FieldEmpty(562));
    EXPECT_TRUE(FieldEmpty(563));
  }
}

// No to the item's question asks before deleting existing data. Refusing the deletion keeps the
// claim and the tick but does not hold the user on 3601; agreeing clears both.
TEST_F(CarExpenses, NoWithDataKeptStillMovesOnToTravel) {
  SetFieldChecked(831);
  SetFieldVal(555, 630);
  SetFieldVal(81, 630);
  Jump(3601);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 3701);
  EXPECT_EQ(GetFieldVal(555), 630);
  EXPECT_TRUE(FieldChecked(831));
  Jump(3601);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_TRUE(FieldEmpty(555));
  EXPECT_FALSE(FieldChecked(831));
}

// ---- the deductions notice ------------------------------------------------------------------------

TEST_F(CarExpenses, TheNoticeIsShownOnceAndLeadsWhereTheUserWasGoing) {
  MarkForReview(QStringLiteral("TQPlad"));
  Jump(4201);  // a deduction screen while the notice needs review
  ASSERT_EQ(ShownName(), QStringLiteral("TQPlad"));
  // Showing the notice removes its review mark, which is why it does not come up a second time.
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQPlad")));
  // The interrupted destination is kept in two parts, 4201 as 42 and 1, and Next uses them to
  // carry on there.
  EXPECT_EQ(GetFieldVal(2336), 42);
  EXPECT_EQ(GetFieldVal(2337), 1);
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 4201);

  // With no interrupted destination, Next goes by two flags: 2629 leads to 350, 2344 to 3511, and
  // neither to the car expenses question at 3601.
  struct Case {
    bool fromSummary, prior;
    int next;
  } cases[] = {{true, false, 350}, {false, true, 3511}, {false, false, 3601}};
  for (const Case& c : cases) {
    StandIn({350, 3501, 3511});
    ClearScreenHistoryList();
    Jump(3501);
    c.fromSummary ? SetFieldChecked(2629) : SetFieldUnchecked(2629);
    c.prior ? SetFieldChecked(2344) : SetFieldUnchecked(2344);
    Jump(3502);
    Click(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, c.next);
    // Flag 2629 is used up by the move; if it stayed set, a later pass through the notice would
    // lead to 350 again.
    EXPECT_FALSE(FieldChecked(2629));
  }
}

}  // namespace
