// The other items C1, A1, A2 and A3 on their screens: the early payments table and its credit,
// the part-year threshold screens, the under-18 excepted income with its question, the family
// trust amount, and each item's routing. (The amounts themselves: Tests/Calc/OtherItemAmountsTest.)

#include "MedicareScreenTestSupport.h"
#include "TableLayouts.h"
#include "TextLbl.h"

#include <QPointer>
#include <QRegularExpression>

namespace {

// ---- C1 ------------------------------------------------------------------------------------------

class OtherItems : public MedicareScreenTest {};

// A row holds the date of payment (column 0), the due date (column 1) and the amount (column 2),
// and the test breaks one rule at a time before completing it. A bad date is refused as its cell
// is left, while gaps in the row are found only on Next.
TEST_F(OtherItems, TheEarlyPaymentsTableChecksItsCellsAndStoresTheCredit) {
  StandIn({7251});
  Jump(6901);
  Click(frame->BtnYes);
  ASSERT_EQ(Position(), 6902);
  // Both dates miss their limit by a single day: the income year begins on 01/07/2009, and the
  // last due date is 30/09/2010.
  struct Case {
    int col;
    const char* text;
    const char* message;
  } const cells[] = {
      {0, "30/06/2009", "Date of payment (or issue) must have been during the income year."},
      {1, "01/10/2010", "Due date cannot be later than 30/09/2010."},
  };
  for (const Case& c : cells) {
    Messages().Clear();
    TypeCell(c.col, 1, QString::fromLatin1(c.text));
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(c.message)});
    // The cursor stays in the refused cell, so the bad date can't be left behind.
    EXPECT_EQ(Table()->Col(), c.col);
    // Emptying the cell gives the next case a blank row, so its message can't come from the date
    // before.
    TypeCell(c.col, 1, QString());
  }
  TypeCell(0, 1, QStringLiteral("01/07/2009"));
  TypeCell(1, 1, QStringLiteral("30/06/2010"));
  // Leaving the empty amount of a dated row is refused first, then the row check holds the user.
  EXPECT_EQ(PressNext(),
            (QStringList{QStringLiteral("Enter a payment amount."), QStringLiteral("Every row must be completed.")}));
  // The cursor is put in the amount column, the one cell still empty.
  EXPECT_EQ(Table()->Col(), 2);
  TypeCell(2, 1, QStringLiteral("10000"));
  EXPECT_TRUE(Screen()->TextLabel(1)->GetPlainText().contains(QStringLiteral("363.18")))
      << Screen()->TextLabel(1)->GetPlainText().toStdString();
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 7251);
  // The credit is held twice, as a number in 226 and as text in 2674, and the two must agree.
  EXPECT_DOUBLE_EQ(GetFieldVal(226), 363.18);
  EXPECT_EQ(GetFieldStr(2674), QStringLiteral("363.18"));
  // No clears the item and goes on.
  Jump(6901);
  // The scripted answer has to be in place before the click, because the question is answered
  // while the click is still being handled.
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 7251);
  EXPECT_TRUE(FieldEmpty(226));
  EXPECT_TRUE(FieldEmpty(509));
}

// ---- A1 ------------------------------------------------------------------------------------------

TEST_F(OtherItems, AnAdultSkipsTheUnder18Questions) {
  StandIn({7101});
  SetFieldStr(27, QStringLiteral("30/06/1992"));  // 18 on 30/06/2010
  Jump(7001);
  // The jump asks for 7001, but an adult lands on 7003, from where Next leads on to 7101.
  EXPECT_EQ(ShownName(), QStringLiteral("TQ46_03"));
  EXPECT_EQ(Position(), 7003);
  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 7101);
}

TEST_F(OtherItems, TheExceptedNetIncomeOfAMinor) {
  StandIn({7101});
  // One day later than the adult's birth date, which is enough to bring the questions up.
  SetFieldStr(27, QStringLiteral("01/07/1992"));  // 17 on 30/06/2010
  Jump(7001);
  ASSERT_EQ(ShownName(), QStringLiteral("TQ46_01"));
  Click(frame->BtnNo);
  ASSERT_EQ(Position(), 7002);
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("You must complete both data fields on this screen.")});
  TypeField(511, QStringLiteral("1000"));
  TypeField(512, QStringLiteral("1500"));
  // 1000 less 1500 would be negative, so the result stops at zero. It is stored as ENTERED_ZERO,
  // which keeps it apart from a field nobody filled in.
  EXPECT_EQ(GetFieldVal(121), ENTERED_ZERO);
  EXPECT_TRUE(Screen()->TextLabel(1)->GetPlainText().contains(QRegularExpression(QStringLiteral("\\$\\s*0\\s*\\."))))
      << Screen()->TextLabel(1)->GetPlainText().toStdString();
  const QString zero = QStringLiteral(
      "You have entered '0' as your excepted income. All of your income will be taxed\rat the special rates "
      "applicable to minors. If this is correct, click 'OK'.\rClick 'Cancel' to enter the correct details of your "
      "excepted income.");
  // Cancel must hold the user on the amounts. The wording is compared in full, with its \r line
  // breaks.
  EXPECT_EQ(PressNext({mrCancel}), QStringList{zero});
  EXPECT_EQ(Position(), 7002);
  TypeField(512, QStringLiteral("400"));
  // 1000 - 400 = 600, and with an income above zero Next asks nothing.
  EXPECT_EQ(GetFieldVal(121), 600);
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7101);
  EXPECT_EQ(GetFieldVal(511), 1000);
  // Yes (income taxed at normal rates) offers to clear the amounts; keeping them stays.
  Jump(7001);
  // Refusing to clear must leave the user on the question. Only the second click, answered Yes,
  // ticks 969, empties the amounts and moves on.
  Messages().answers = {mrNo};
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 7001);
  Messages().answers = {mrYes};
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 7101);
  EXPECT_TRUE(FieldChecked(969));
  EXPECT_TRUE(FieldEmpty(511));
}

// ---- A2 ------------------------------------------------------------------------------------------

TEST_F(OtherItems, ThePartYearThresholdScreens) {
  StandIn({7801});
  Jump(7101);
  Click(frame->BtnYes);
  ASSERT_EQ(Position(), 7102);
  // A valid date, but after the income year, so the range check refuses it and not the date
  // format.
  TypeField(513, QStringLiteral("15/03/2011"));
  ExpectNextChecked("The date the change in residency status occurred must be between 01/07/2009 and 30/06/2010.",
                    "TaxEdit1", 7102, 7103);
  TypeField(513, QStringLiteral("15/03/2010"));
  ExpectNextChecked(nullptr, "", 7102, 7103);
  Click(frame->BtnNo);
  ASSERT_EQ(Position(), 7105);
  // The month of the change counts in full: March, April, May and June make 4.
  EXPECT_EQ(GetFieldVal(123), 4);
  EXPECT_EQ(GetFieldStr(124), QStringLiteral("15/03/2010"));
  // 2,000 for 4 months comes to 500 a month.
  EXPECT_TRUE(Screen()->TextLabel(1)->GetPlainText().contains(QStringLiteral("$2,000")))
      << Screen()->TextLabel(1)->GetPlainText().toStdString();
  // A government payment keeps the whole-year threshold.
  Jump(7103);
  Click(frame->BtnYes);
  // The months and the date are still stored from the first pass, so Yes has to empty both, or the
  // part-year threshold would live on.
  EXPECT_TRUE(FieldEmpty(123));
  EXPECT_TRUE(FieldEmpty(124));
  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 7801);
}

// ---- A3 ------------------------------------------------------------------------------------------

TEST_F(OtherItems, TheFamilyTrustAmountIsTheDistributionsLessTheExpenses) {
  StandIn({6901});
  Jump(7201);
  Click(frame->BtnYes);
  ASSERT_EQ(Position(), 7202);
  TypeField(129, QStringLiteral("5000"));
  TypeField(130, QStringLiteral("7000"));
  // 5000 less 7000 stops at 0 and never goes negative. With expenses of 1200 the same box gives
  // 3,800, so each entry works the amount out again.
  EXPECT_EQ(GetFieldVal(107), 0);
  TypeField(130, QStringLiteral("1200"));
  EXPECT_EQ(GetFieldVal(107), 3800);
  EXPECT_TRUE(Screen()->TextLabel(0)->GetPlainText().contains(QStringLiteral("$3,800")));
  Click(frame->BtnNext);
  EXPECT_EQ(Position(), 6901);
  EXPECT_EQ(GetFieldVal(107), 3800);
}

}  // namespace
