// Items D2 to D5 and D9: travel, clothing, self-education (the categories and the $250
// reduction), other work-related expenses with the decline in value and the car item's
// adjustment, and gifts; the tables typed into as a user does.

#include "DeductionRoute.h"
#include "DeductionScreenTestSupport.h"
#include "FieldRoutines.h"
#include "ReviewManager.h"
#include "TextLbl.h"

#include <QLabel>
#include <QPushButton>

namespace {

class WorkExpenses : public DeductionScreenTest {
 protected:
  // Types from row 1 of the table on the current screen, the description before its amount,
  // because an amount typed into a row without a description is not kept. Rows are counted from 1
  // again on each call, so a second call types over the first one's rows.
  void TypeAmounts(std::initializer_list<std::pair<const char*, const char*>> rows) {
    int r = 1;
    for (const auto& [description, amount] : rows) {
      TypeCell(0, r, QString::fromUtf8(description));
      TypeCell(1, r, QString::fromUtf8(amount));
      ++r;
    }
  }
};

// ---- D2 and D3 --------------------------------------------------------------------------------------

TEST_F(WorkExpenses, TravelTotalsTheTableAndMovesOnToClothing) {
  Jump(3702);
  TypeAmounts({{"Conference", "400"}, {"Taxi", "25"}});
  Next();
  EXPECT_EQ(CurrentScreenNo, ScreenAfterDeductionItem("D2"));
  // 400 + 25, the sum of the amount column.
  EXPECT_EQ(GetFieldVal(83), 425);
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQ22_03")));
}

TEST_F(WorkExpenses, AnAmountWithoutADescriptionIsNotKept) {
  Jump(3702);
  TypeCell(1, 1, QStringLiteral("50"));
  EXPECT_EQ(Table()->Cells(1, 1), QString());
}

TEST_F(WorkExpenses, ClothingNeedsTheKindOfClothingAndStoresItsCode) {
  Jump(3804);
  // A typed zero is enough to complete the row, so Next gets as far as asking for the kind of
  // clothing.
  TypeAmounts({{"Uniform", "0"}});
  ExpectNextChecked("Select item that best describes the majority of the clothing for which you are claiming.",
                    "OccupationSpecificClothingRadioButton", 3804, ScreenAfterDeductionItem("D3"));
  Tick(Radio("CompulsoryWorkUniformRadioButton"));
  Next();
  EXPECT_EQ(CurrentScreenNo, ScreenAfterDeductionItem("D3"));
  EXPECT_EQ(GetFieldStr(85), QStringLiteral("C"));
  EXPECT_EQ(GetFieldVal(84, false), 0);  // a table of an entered zero stores 0
  // Coming back to the screen shows that the button is set again from the stored code.
  Jump(3804);
  EXPECT_TRUE(Radio("CompulsoryWorkUniformRadioButton")->isChecked());
}

// Takes each question three ways: Yes with field 38 filled, Yes with it empty, which opens the
// screen in the occupation column, and No with a row already stored. D9 has 4302 in both columns
// because its Yes does not depend on that field.
TEST_F(WorkExpenses, TheItemQuestionsLeadOnAndNoKeepsWhatTheUserKeeps) {
  struct Case {
    const char* item;  // No goes on to the next item
    int question, yes, occupation;
    int field;
  } cases[] = {
      {"D2", 3701, 3702, 3703, 449}, {"D3", 3801, 3803, 3802, 450}, {"D4", 3901, 3902, 3909, 564},
      {"D5", 4001, 4002, 4007, 453}, {"D9", 4301, 4302, 4302, 459},
  };
  StandIn({4101});
  for (const Case& c : cases) {
    Fresh();
    Jump(c.question);
    Click(frame->BtnYes);
    EXPECT_EQ(CurrentScreenNo, c.yes);
    frame->CloseScreen();
    ClearField(38);
    Jump(c.question);
    Click(frame->BtnYes);
    EXPECT_EQ(CurrentScreenNo, c.occupation);
    frame->CloseScreen();
    SetFieldLst(c.field, {QStringLiteral("Row"), QStringLiteral("10")});
    Jump(c.question);
    // Declines the deletion that No offers, so the interview moves on to the next item while the
    // stored row must survive.
    Messages().answers = {mrNo};
    Click(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, ScreenAfterDeductionItem(c.item));
    EXPECT_TRUE(FieldNotEmpty(c.field)) << c.question;
  }
}

// The questions of D1 to D5 name the help for the return's occupation by its group's text, never
// by the help topic's name.
TEST_F(WorkExpenses, TheQuestionsNameTheOccupationsHelpByItsGroup) {
  struct Case {
    const char* occupation;
    const char* subOccupation;
    const char* shown;
  } const cases[] = {
      {"Accountant", "", "Help for your occupation: Professionals in business and finance"},
      {"Bus driver", "", "Help for your occupation: Bus, taxi and truck drivers, Transport workers"},
      {"Administrator", "- office", "Help for your occupation: Office workers"},
  };
  for (int question : {3601, 3701, 3801, 3901, 4001}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(question) + " " + c.occupation);
      Fresh();
      // Both parts of the occupation are set before the jump, so that the question finds them when
      // it opens.
      SetFieldStr(587, QString::fromUtf8(c.occupation));
      SetFieldStr(2299, QString::fromUtf8(c.subOccupation));
      Jump(question);
      auto* label = frame->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("OccupationLbl"));
      ASSERT_NE(label, nullptr);
      EXPECT_TRUE(label->isVisible());
      // simplified() turns line breaks and runs of spaces into single spaces but can leave one
      // before a comma; the replacement removes it, so "Bus , taxi" compares as "Bus, taxi".
      EXPECT_EQ(label->GetPlainText().simplified().replace(QStringLiteral(" ,"), QStringLiteral(",")),
                QString::fromUtf8(c.shown));
    }
  }
}

// ---- D4 ---------------------------------------------------------------------------------------------

TEST_F(WorkExpenses, SelfEducationTakesTheReductionFromCategoryA) {
  // The expected item is A less the reduction, not below zero, plus B, C and D. The reduction is
  // 250 less C, D and E, also not below zero; B does not lower it. In the first case 250 - 100 =
  // 150, and 1000 - 150 + 100 = 950.
  struct Case {
    double a, b, c, d, e;
    double item;
  } cases[] = {
      {1000, 0, 100, 0, 0, 950},     // 100 of C: A less 150
      {100, 0, 0, 0, 0, 0},          // the reduction exceeds A
      {1000, 0, 200, 0, 100, 1200},  // C and E reach 250: no reduction, E adds nothing
      {1000, 300, 0, 50, 0, 1150},   // 50 of D: A less 200, plus B and D
      {0, 400, 0, 0, 0, 400},        // no category A: no reduction
  };
  for (const Case& c : cases) {
    Fresh();
    Jump(3902);
    const double amounts[5] = {c.a, c.b, c.c, c.d, c.e};
    const char* boxes[4] = {"cbxCategoryAorE_1", "cbxCategoryB_2", "cbxCategoryC_3", "cbxCategoryD_4"};
    for (int k = 0; k < 4; ++k)
      if (amounts[k] > 0 || (k == 0 && c.e > 0)) Tick(Box(boxes[k]));
    Next();
    // Walks the category screens until Next leaves the range 3903 to 3907. The guard ends the loop
    // if a screen refuses to move on, so the test fails below instead of hanging.
    for (int guard = 0; guard < 6 && CurrentScreenNo >= 3903 && CurrentScreenNo <= 3907; ++guard) {
      // The screen number gives the index of the amount: 3903 is A at 0, 3907 is E at 4.
      const int k = CurrentScreenNo - 3903;
      // A category without an amount is left blank, as E is in the first case, where the shared
      // box opens its screen anyway.
      if (amounts[k] > 0) {
        TypeCell(0, 1, QStringLiteral("Expense"));
        TypeCell(1, 1, QString::number(amounts[k]));
      }
      Next();
    }
    EXPECT_EQ(CurrentScreenNo, 3908);
    EXPECT_EQ(GetFieldVal(86), c.item) << c.a << " " << c.c << " " << c.e;
  }
}

TEST_F(WorkExpenses, TheCategoriesChosenAreVisitedInOrder) {
  struct Case {
    std::vector<const char*> boxes;
    std::vector<int> screens;
  } cases[] = {
      {{"cbxCategoryAorE_1"}, {3903, 3907, 3908, 4001}},
      {{"cbxCategoryB_2", "cbxCategoryD_4"}, {3904, 3906, 3908, 4001}},
  };
  for (const Case& c : cases) {
    Fresh();
    Jump(3902);
    for (const char* b : c.boxes) Tick(Box(b));
    std::vector<int> visited;
    for (size_t i = 0; i < c.screens.size(); ++i) {
      // Nothing is typed on the way: an empty table does not hold Next back, nor does 3908 with no
      // button chosen.
      Next();
      visited.push_back(CurrentScreenNo);
    }
    EXPECT_EQ(visited, c.screens);
  }
}

TEST_F(WorkExpenses, SelfEducationChecks) {
  Jump(3902);
  ExpectNextChecked("Select the button next to the category or categories you wish to claim.", "cbxCategoryAorE_1",
                    3902, 4001);
  Tick(Box("cbxCategoryB_2"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 3904);
  TypeCell(0, 1, QStringLiteral("Laptop"));
  // A description without an amount stops Next, unlike a table left wholly empty.
  ExpectNextChecked("The table must be completed before going to the next screen.", "Table", 3904, 3908);
  TypeCell(1, 1, QStringLiteral("300"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 3908);
  Tick(Radio("RadioButton2"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 4001);
  EXPECT_EQ(GetFieldStr(87), QStringLiteral("I"));
}

TEST_F(WorkExpenses, UntickingCategoriesAAndEWithRowsOnlyInEAsksAboutBoth) {
  // Rows and total are stored before the jump, so the shared box comes up ticked although A has
  // nothing.
  SetFieldLst(572, {QStringLiteral("Child care"), QStringLiteral("100")});
  SetFieldVal(573, 100);
  Jump(3902);
  EXPECT_TRUE(Box("cbxCategoryAorE_1")->isChecked());
  Messages().answers = {mrYes};
  // The box is already ticked, so this click unticks it and raises the question answered above.
  Tick(Box("cbxCategoryAorE_1"));
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("You have already entered information for \"Category A and Category E\".\rAre "
                                       "you sure you wish to delete this information?")});
  EXPECT_TRUE(FieldEmpty(572));
  EXPECT_TRUE(FieldEmpty(573));
}

// ---- D5 ---------------------------------------------------------------------------------------------

TEST_F(WorkExpenses, OtherExpensesAddTheDeclineInValueAndTheCarAdjustment) {
  // Expenses are the table plus the decline in value, in cents; the item adds the car adjustment
  // and is in whole dollars. So 100 + 50 = 150 and 150 + 500 = 650. The first two cases stand
  // either side of the rounding limit: 1234.01 gives 1234, 1234.02 gives 1235.
  struct Case {
    const char* table;
    const char* decline;
    double adjustment;
    double expenses, item;
  } cases[] = {
      {"1234.01", "", 0, 1234.01, 1234},
      {"1234.02", "", 0, 1234.02, 1235},
      {"100", "50", 500, 150, 650},
  };
  StandIn({4101});
  for (const Case& c : cases) {
    Fresh();
    if (c.adjustment > 0) SetFieldVal(562, c.adjustment);
    Jump(4002);
    if (c.adjustment > 0) {
      // The text is fixed, so a new case with another adjustment needs this line changed too.
      EXPECT_EQ(Screen()->Named<QLabel>("edDeduction")->text(), QStringLiteral("$500"));
    }
    TypeCell(0, 1, QStringLiteral("Union fees"));
    TypeCell(1, 1, QString::fromUtf8(c.table));
    if (*c.decline) TypeField(951, QString::fromUtf8(c.decline));
    // The total on the screen must follow the typing, before Next stores anything.
    EXPECT_TRUE(Screen()->TextLabel(1)->GetPlainText().endsWith(Dollars(c.item)))
        << Screen()->TextLabel(1)->GetPlainText().toStdString();
    Next();
    EXPECT_EQ(CurrentScreenNo, ScreenAfterDeductionItem("D5"));
    // Compared with a tolerance because amounts such as 1234.01 have no exact binary form; the
    // item is whole dollars and can be compared exactly.
    EXPECT_DOUBLE_EQ(GetFieldVal(591), c.expenses);
    EXPECT_EQ(GetFieldVal(88), c.item);
  }
}

TEST_F(WorkExpenses, TheDeclineInValueButtonRefusesWithATypedAmountAndOtherwiseOpensTheWorksheet) {
  Jump(4002);
  TypeField(951, QStringLiteral("80"));
  auto* button = Screen()->Named<QPushButton>("DepnButton");
  Messages().Clear();
  Tick(button);
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral(
                "Manual figures have been entered; unable to process depreciation worksheet.\rDelete manual input.")});
  // Emptying the field lifts the refusal; the messages are cleared again so that only the second
  // click's are looked at.
  TypeField(951, QString());
  Messages().Clear();
  Tick(button);
  Settle();
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('|').toStdString();
  EXPECT_EQ(CurrentScreenNo, 4003);
  EXPECT_EQ(ShownName(), QStringLiteral("TQdpr_02"));
}

// The decline-in-value worksheets are part of the item: with nothing else entered, No asks before
// it deletes them, and keeps them when the user says so.
TEST_F(WorkExpenses, NoAsksBeforeItDeletesTheDeclineInValueWorksheetsAlone) {
  StandIn({4101});
  for (TModalResult answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
    Fresh();
    // The worksheet is the only data entered, so the question can come from nothing else.
    AddWorksheet(10, 1, {{710, QStringLiteral("Laptop")}, {746, 2000.0}, {725, 400.0}});
    Jump(4001);
    Messages().answers = {answer};
    Click(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, ScreenAfterDeductionItem("D5"));
    // Stops the test here if no message came, since the next line reads the first one.
    ASSERT_EQ(Messages().Texts().size(), 1);
    EXPECT_TRUE(Messages().Texts()[0].startsWith(QStringLiteral("Data exists for this item.")));
    EXPECT_EQ(GetWorksheetCount(10), answer == mrYes ? 0 : 1);
  }
}

TEST_F(WorkExpenses, DownloadedGiftsShowTheirSourceAndATypedRowIsManual) {
  // A stored gift takes six entries; the third and fourth are the Y or N and the source code,
  // where "0" is shown as PRE-FILL and "2" as MANUAL.
  SetFieldLst(459, {QStringLiteral("Red Cross"), QStringLiteral("50"), QStringLiteral("Y"), QStringLiteral("0"),
                    QStringLiteral("ID1"), QString()});
  Jump(4302);
  EXPECT_EQ(Table()->Cells(3, 1), QStringLiteral("PRE-FILL"));
  TypeCell(0, 2, QStringLiteral("Food bank"));
  // The description alone fills in the N and the source, before there is an amount.
  EXPECT_EQ(Table()->Cells(2, 2), QStringLiteral("N"));
  EXPECT_EQ(Table()->Cells(3, 2), QStringLiteral("MANUAL"));
  TypeCell(1, 2, QStringLiteral("25"));
  Next();
  EXPECT_EQ(CurrentScreenNo, ScreenAfterDeductionItem("D9"));
  // 50 downloaded + 25 typed: both sources count in the total.
  EXPECT_EQ(GetFieldVal(90), 75);
  // The stored rows keep the source codes (in the order the rows are sorted).
  const QStringList stored = *GetFieldLst(459);
  ASSERT_EQ(stored.size(), 12);
  // Takes the first four of each row's six entries, leaving the last two out of the comparison;
  // contains() then accepts the rows in either order.
  QList<QStringList> rows{stored.mid(0, 4), stored.mid(6, 4)};
  EXPECT_TRUE(rows.contains(
      QStringList{QStringLiteral("Red Cross"), QStringLiteral("50"), QStringLiteral("Y"), QStringLiteral("0")}));
  EXPECT_TRUE(rows.contains(
      QStringList{QStringLiteral("Food bank"), QStringLiteral("25"), QStringLiteral("N"), QStringLiteral("2")}));
}

}  // namespace
