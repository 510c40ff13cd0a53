// Items D7, D8, D10, D11, D12 and D16: the zero-income questions of D7 and D8 at their
// thresholds, the item totals, the undeducted purchase price limit and the other-deductions
// check with its messages.

#include "DeductionScreenTestSupport.h"
#include "FieldRoutines.h"
#include "ReviewManager.h"

namespace {

// Drives the deduction screens through their buttons and table cells, then checks which screen
// follows, what the fields hold and which messages were shown. Tests that run through a table of
// cases mostly begin each case with Fresh, so that no amount carries over from the one before.
// Fields are filled before Jump where a screen has to open on existing data, and messages are
// cleared just before the step whose messages are checked.
class OtherDeductionItems : public DeductionScreenTest {};

TEST_F(OtherDeductionItems, ZeroIncomeQuestionsAtTheirThresholds) {
  struct Case {
    int question, incomeField;
    double income;
    int afterYes;
    double afterZeroYes;  // the income after Yes on the zero question (when it is asked)
  } cases[] = {
      {4201, 73, 0, 4202, ENTERED_ZERO},
      {4201, 73, ENTERED_ZERO, 4202, ENTERED_ZERO},  // an entered zero stays as it is
      {4201, 73, 0.02, 4203, 0.02},
      {4401, 75, 0.01, 4402, 0.01},  // one cent counts as missing, but is not replaced
      {4401, 75, 0, 4402, ENTERED_ZERO},
      {4401, 75, 5, 4403, 5},
  };
  for (const Case& c : cases) {
    Fresh();
    // An income of 0 stands for a field never filled in, so it is left unset; ENTERED_ZERO is
    // stored like any other amount.
    if (c.income != 0) SetFieldVal(c.incomeField, c.income);
    Jump(c.question);
    Click(frame->BtnYes);
    EXPECT_EQ(CurrentScreenNo, c.afterYes) << c.question << " " << c.income;
    // The zero question is asked only when Yes leads to the very next screen. A second Yes then
    // goes one further, as from 4201 over 4202 to 4203.
    if (c.afterYes == c.question + 1) {
      Click(frame->BtnYes);
      EXPECT_EQ(CurrentScreenNo, c.question + 2);
    }
    EXPECT_DOUBLE_EQ(GetFieldVal(c.incomeField, false), c.afterZeroYes) << c.question << " " << c.income;
  }
}

TEST_F(OtherDeductionItems, NoToTheZeroQuestionClearsTheTableWithoutAsking) {
  for (auto [screen, table, total, next] : {std::tuple{4202, 830, 89, 4401}, std::tuple{4402, 2711, 2686, 4301}}) {
    SetFieldLst(table, {QStringLiteral("Fees"), QStringLiteral("10")});
    SetFieldVal(total, 10);
    Jump(screen);
    // Cleared after the jump, so that only messages caused by No count.
    Messages().Clear();
    Click(frame->BtnNo);
    EXPECT_TRUE(Messages().Texts().isEmpty());
    EXPECT_EQ(CurrentScreenNo, next);
    EXPECT_TRUE(FieldEmpty(table));
    EXPECT_TRUE(FieldEmpty(total));
  }
}

TEST_F(OtherDeductionItems, TheSmallItemsTotalTheirTablesAndMoveOn) {
  struct Case {
    int screen, total, next;
    const char* amounts[2];
    double expected;
  } cases[] = {
      {4203, 89, 4401, {"100", "50"}, 150},
      {4403, 2686, 4301, {"30", "20"}, 50},
      {4502, 93, 4601, {"250", "0"}, 250},
      {4602, 210, 4701, {"0", ""}, ENTERED_ZERO},
  };
  for (const Case& c : cases) {
    Fresh();
    Jump(c.screen);
    // An empty amount leaves out the whole row. The case of screen 4602 thus types a single row
    // with amount 0, and its total must be ENTERED_ZERO, which tells an answered item from an
    // empty one.
    for (int r = 0; r < 2; ++r)
      if (*c.amounts[r]) {
        TypeCell(0, r + 1, QStringLiteral("Item"));
        TypeCell(1, r + 1, QString::fromLatin1(c.amounts[r]));
      }
    Next();
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_DOUBLE_EQ(GetFieldVal(c.total, false), c.expected) << c.screen;
  }
}

TEST_F(OtherDeductionItems, TheUndeductedPurchasePriceIsLimitedToTheAmountLessDeductions) {
  SetFieldVal(189, 8000);
  // Cells 2 and 3 give the limit: 10000 received less 2000 of deductions is 8000. The last cell,
  // column 5, is the one typed into below.
  SetFieldLst(442, {QStringLiteral("Pension"), QStringLiteral("P"), QStringLiteral("10000"), QStringLiteral("2000"),
                    QStringLiteral("0.00"), QString()});
  Jump(4701);
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 4702);
  EXPECT_EQ(Table()->RowCount(), 2);
  Messages().Clear();
  TypeCell(5, 1, QStringLiteral("8001"));
  EXPECT_EQ(
      Messages().Texts(),
      QStringList{QStringLiteral("Deductible amount cannot be greater than the amount received less deductions.")});
  // The refused 8001 is emptied, not cut down to 8000.
  EXPECT_EQ(Table()->Cells(5, 1), QString());
  Messages().Clear();
  TypeCell(5, 1, QStringLiteral("8000"));
  EXPECT_TRUE(Messages().Texts().isEmpty());
  Next();
  EXPECT_EQ(CurrentScreenNo, 4801);
  EXPECT_EQ(GetFieldVal(211), 8000);
  EXPECT_EQ(GetFieldLst(442)->at(2), QStringLiteral("10000"));  // item 20's cells stay as they were
}

TEST_F(OtherDeductionItems, WithoutForeignPensionIncomeTheUndeductedPurchasePriceIsNotClaimed) {
  // A claim left from before, with neither field 189 nor table 442 filled: Yes must lead to 4703
  // and remove the 100.
  SetFieldVal(211, 100);
  Jump(4701);
  Click(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 4703);
  EXPECT_TRUE(FieldEmpty(211));
  Next();
  EXPECT_EQ(CurrentScreenNo, 4801);
}

TEST_F(OtherDeductionItems, OtherDeductionsGiveTheSumsByTypeAndTheDescription) {
  Jump(5002);
  const char* rows[3][3] = {{"Insurance", "I", "500"}, {"Loan interest", "D", "300"}, {"Other", "O", "200"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) TypeCell(c, r + 1, QString::fromLatin1(rows[r][c]));
  TypeField(216, QStringLiteral("75"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 5101);
  // The total takes in all three types: 500 + 300 + 200. The 75 typed into field 216 stays out of
  // it.
  EXPECT_EQ(GetFieldVal(217), 1000);
  EXPECT_EQ(GetFieldVal(2061), 500);
  EXPECT_EQ(GetFieldVal(2064), 300);
  EXPECT_EQ(GetFieldVal(2053), 800);
  EXPECT_EQ(GetFieldVal(216), 75);
  // Several rows give this fixed text, while a single row gives its own description, as the Union
  // case of the next test shows.
  EXPECT_EQ(GetFieldStr(215), QStringLiteral("See Attachments"));
}

TEST_F(OtherDeductionItems, APartlyFilledOtherDeductionRowIsRefusedOnNextAndOnBack) {
  struct Case {
    const char* cells[3];
    const char* message;
    // The column the table must stand on after the refusal. In the first case description and
    // amount are both blank, and only the description, column 0, is reported.
    int blankCol;
  } cases[] = {
      {{"", "I", ""}, "Description of claim for other deductions required.", 0},
      {{"Union", "", "20"}, nullptr, -1},  // a type may be left out
      {{"Union", "I", ""}, "Amount of other deductions required.", 2},
  };
  StandIn({5101});
  for (const Case& c : cases) {
    Fresh();
    const QStringList row{QString::fromLatin1(c.cells[0]), QString::fromLatin1(c.cells[1]),
                          QString::fromLatin1(c.cells[2])};
    // The row goes straight into the field, so the screen opens with it already partly filled.
    SetFieldLst(462, row);
    Jump(5001);
    Click(frame->BtnYes);
    ASSERT_EQ(CurrentScreenNo, 5002);
    if (!c.message) {
      ExpectNextChecked(nullptr, "", 5002, 5101);
      EXPECT_EQ(GetFieldStr(215), QStringLiteral("Union"));
      continue;
    }
    ExpectNextChecked(c.message, "Table", 5002, 5101);
    EXPECT_EQ(Table()->Col(), c.blankCol);
    // Next has just shown the same message; without clearing, the list would not show whether Back
    // gave it too.
    Messages().Clear();
    Click(frame->BtnPrev);
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
    // The refusal holds for Back as well: the table screen stays.
    EXPECT_EQ(ShownName(), QStringLiteral("TQ33_02"));
  }
}

}  // namespace
