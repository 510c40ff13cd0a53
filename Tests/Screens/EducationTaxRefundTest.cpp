// Item T6, the education tax refund: the students with their counts and cell checks, the
// expenses with the shares and the half that may be refunded, the periods of shared care and of
// agreed percentages with their messages, and the questions' routing.

#include "MedicareScreenTestSupport.h"
#include "TableLayouts.h"
#include "TableView.h"

#include <QPointer>

namespace {

using S = TETRStudentsTable;
using X = TETRExpensesTable;
using R = TETRPeriodsTable;

// Each test seeds stored fields or types through the real screens, then reads the result back from
// the fields, the messages and the position. The walk through the item is 2801 and 2802 for
// questions, 2803 for students, 2804 for expenses, 2805 for the shared care question, 2806 for
// shared care periods, 2807 for agreed percentages and then 2808. Students from 2803 set the day
// limits that 2806 and 2807 check, so tests starting late in the walk seed the students first.
class EducationTaxRefund : public MedicareScreenTest {
 protected:
  void SetUp() override {
    MedicareScreenTest::SetUp();
    // Screens 2808 and 6101 serve only as destinations: tests check that the position arrives
    // there and work on no table or field in them.
    StandIn({2808, 6101});
  }
  // Picks a student in the name column of a period table, as the drop-down does, and types the
  // rest of the row.
  void TypePeriod(int row, const char* entry, const char* start, const char* end, const char* pct) {
    // The click makes the name cell current before the entry is written straight into it. The
    // other cells go through real typing, so their checks run. An empty percentage leaves that
    // cell blank, which one shared care case relies on.
    ClickCell(R::Student, row);
    Table()->SetCells(R::Student, row, QString::fromUtf8(entry));
    TypeCell(R::StartDate, row, QString::fromLatin1(start));
    TypeCell(R::EndDate, row, QString::fromLatin1(end));
    TypeCell(R::Percentage, row, QString::fromLatin1(pct));
  }
  // Stores students without visiting screen 2803. The table is kept as one flat list, row after
  // row, so each row must give name, type and days in full; a short row would shift the cells of
  // those after it.
  static void Students(std::initializer_list<QStringList> rows) {
    QStringList cells;
    for (const QStringList& r : rows) cells << r;
    SetFieldLst(S::Layout.field, cells);
  }
};

// One P and two S students must give 1 in field 2603 and 2 in field 2604. The counts are read
// after Next.
TEST_F(EducationTaxRefund, TheStudentsAreCountedByType) {
  Jump(2803);
  TypeRow(1, {"Anna", "P", "200"});
  TypeRow(2, {"Ben", "S", "365"});
  TypeRow(3, {"Cleo", "S", "100"});
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 2804);
  EXPECT_EQ(GetFieldVal(2603), 1);
  EXPECT_EQ(GetFieldVal(2604), 2);
  EXPECT_EQ(TTableView(S::Layout).Rows(), 3);
}

// Two kinds of check are covered: those that answer as soon as a cell is typed, and the missing
// type, which is reported only when Next is pressed.
TEST_F(EducationTaxRefund, TheStudentCellsAreChecked) {
  Jump(2803);
  TypeRow(1, {"Anna", "P", "200"});
  struct Case {
    int col;
    const char* text;
    const char* message;
  } const cases[] = {
      {S::Name, "anna", "This student's name has already been entered. Only record each student once."},
      {S::EligibleDays, "0", "Value must be between 1 and 365"},
      {S::EligibleDays, "366", "Value must be between 1 and 365"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A days case needs a named student in row 2. The name case skips this because the name is the
    // value under test.
    if (c.col != S::Name) TypeCell(S::Name, 2, QStringLiteral("Ben"));
    Messages().Clear();
    TypeCell(c.col, 2, QString::fromLatin1(c.text));
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(Table()->Col(), c.col);
    // Puts a valid value back so that the refused one cannot raise a second message in the next
    // pass.
    TypeCell(c.col, 2, c.col == S::Name ? QStringLiteral("Ben") : QStringLiteral("365"));
  }
  // Row 2 now has a name and valid days but no type, so Next has just one thing to report and must
  // move the cursor to that cell.
  TypeCell(S::Type, 2, QString());
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("You must select a Type.")});
  EXPECT_EQ(Table()->Col(), S::Type);
  EXPECT_EQ(Table()->Row(), 2);
}

TEST_F(EducationTaxRefund, SharesOfTheExpensesAndTheHalfThatMayBeRefunded) {
  // An excess of 101 marked as rolled over. It joins the refundable half but not the expense total
  // in 2601.
  SetFieldVal(2724, 101);
  SetFieldChecked(2725);
  Jump(2804);
  // No percentage is typed here, so the share is the full 300. The next row takes 50 percent of
  // 300, which is 150.
  TypeRow(1, {"Uniforms", "300"});
  TypeRow(2, {"Laptop", "300", "50"});
  EXPECT_EQ(Table()->Cells(X::YourShare, 1), QStringLiteral("300.00"));
  EXPECT_EQ(Table()->Cells(X::YourShare, 2), QStringLiteral("150.00"));
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 2805);
  EXPECT_EQ(GetFieldVal(2601), 450);
  // The 551 is the shares of 300 and 150 plus the excess of 101. Half is 275.5, and rounding up
  // gives 276; an even sum would not show the rounding.
  EXPECT_EQ(GetFieldVal(2602), 276);  // RoundUp(551 x 0.5)
  // The excess was not edited, so passing through the screen must leave its mark alone.
  EXPECT_TRUE(FieldChecked(2725));
}

TEST_F(EducationTaxRefund, AnExpenseTypedAndLeftByNextAtOnceStillCounts) {
  Jump(2804);
  ClickCell(X::Description, 1);
  // Looked up afresh for each key press, because typing can open the cell editor and Tab can close
  // it or move it to another cell.
  const auto target = [this]() -> QWidget* {
    return Table()->Editor() && Table()->Editor()->isVisible() ? static_cast<QWidget*>(Table()->Editor()) : Table();
  };
  QTest::keyClicks(target(), QStringLiteral("Books"));
  QTest::keyClick(target(), Qt::Key_Tab);
  Settle();
  // No Tab follows, so the amount is still being edited when Next is pressed. Next must take it
  // over and work out the share before the total is stored.
  QTest::keyClicks(target(), QStringLiteral("120"));
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(GetFieldVal(2601), 120);
  EXPECT_EQ(TTableView(X::Layout).Text(0, X::YourShare), QStringLiteral("120.00"));
}

// The share is information only: a key typed into it is answered with the message and changes
// nothing, the cell stays where it is; Tab moves on and Ctrl+Delete still offers to delete the row.
TEST_F(EducationTaxRefund, TypingIntoAShareSaysItIsInformationOnly) {
  Jump(2804);
  TypeRow(1, {"Uniforms", "300"});
  TypeRow(2, {"Laptop", "200"});
  const QString infoOnly = QStringLiteral(
      "You cannot edit this field as it is for information purposes only.\r\nYou can delete the entire row by "
      "holding down Ctrl and pressing the Delete key.");
  for (int key : {int(Qt::Key_5), int(Qt::Key_Delete), int(Qt::Key_Backspace)}) {
    SCOPED_TRACE(key);
    ClickCell(X::YourShare, 1);
    ASSERT_EQ(Table()->Col(), X::YourShare);
    Messages().Clear();
    // The key goes to whichever widget has the focus, as it would for a user, since that may not
    // be the table itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    Settle();
    EXPECT_EQ(Messages().Texts(), QStringList{infoOnly});
    EXPECT_EQ(Table()->Cells(X::YourShare, 1), QStringLiteral("300.00"));
    EXPECT_EQ(Table()->Col(), X::YourShare);
    EXPECT_EQ(Table()->Row(), 1);
  }
  Messages().Clear();
  // Ctrl+Delete acts on the current row, so the cursor moves to row 2 first. The move also shows
  // that navigation keys in the share column raise no message.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  Settle();
  EXPECT_EQ(Table()->Row(), 2);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  Messages().answers = {mrOk};
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete, Qt::ControlModifier);
  Settle();
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(
      Messages().Texts().first().startsWith(QStringLiteral("Are you sure you want to delete this row?\r\rRow 2")));
  EXPECT_EQ(Table()->Cells(X::Description, 2), QString());
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  // Only Uniforms is left; 500 here would mean that the deleted Laptop row was still counted.
  EXPECT_EQ(GetFieldVal(2601), 300);
}

TEST_F(EducationTaxRefund, AChangedRolledOverExcessIsNoLongerMarkedRolledOver) {
  SetFieldVal(2724, 120);
  SetFieldChecked(2725);
  Jump(2804);
  // The tooltip goes with the rolled-over mark, so both must be present before the edit and gone
  // after it.
  EXPECT_FALSE(Screen()->EditFor(2724)->toolTip().isEmpty());
  TypeField(2724, QStringLiteral("130"));
  EXPECT_FALSE(FieldChecked(2725));
  EXPECT_TRUE(Screen()->EditFor(2724)->toolTip().isEmpty());
  // Typing the old amount again does not bring the mark back: once edited, the value counts as the
  // user's own.
  TypeField(2724, QStringLiteral("120"));
  EXPECT_FALSE(FieldChecked(2725));
}

TEST_F(EducationTaxRefund, NoToSharedCareOffersToDeleteThePeriods) {
  // A stored period has six cells: the drop-down entry, start, end, percentage, eligible days and
  // the student's name.
  SetFieldLst(2600, {"Anna (200 eligible days)", "01/07/2009", "30/09/2009", "50", "200", "Anna"});
  Jump(2805);
  // Refusing the deletion keeps both the screen and the periods. Only the second answer clears the
  // field and goes on to 2808, past both period screens.
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 2805);
  EXPECT_FALSE(FieldEmpty(2600));
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 2808);
  EXPECT_TRUE(FieldEmpty(2600));
  EXPECT_FALSE(FieldChecked(2599));
}

// Periods include both their first and last day. The year in the first case is 365 days against
// Anna's 200. In the overlap case 92 and 108 days make exactly 200, so only the overlap is wrong.
// In the third case 92 and 123 days each fit but together make 215.
TEST_F(EducationTaxRefund, SharedCarePeriodsAreCheckedAgainstTheEligibleDays) {
  Students({{"Anna", "P", "200"}});
  const QString anna = QStringLiteral("Anna");
  struct Case {
    std::vector<std::array<const char*, 3>> periods;
    QString message;
  } const cases[] = {
      {{{"01/07/2009", "30/06/2010", "50"}},
       "The dates entered exceed the number of eligible days entered previously for\r\nAnna. To change the number of "
       "eligible days select Back and correct.\r\nOtherwise enter the correct start and end dates of shared-care on "
       "this screen."},
      {{{"01/07/2009", "30/09/2009", "50"}, {"15/09/2009", "31/12/2009", "50"}},
       "You have already entered a period of time which contains this date for Anna.\r\nCorrect before proceeding."},
      {{{"01/07/2009", "30/09/2009", "50"}, {"01/10/2009", "31/01/2010", "50"}},
       "The dates entered for Anna exceed the number of eligible days entered\r\npreviously. To change the number of "
       "eligible days select Back and correct.\r\nOtherwise enter the correct start and end dates of shared-care on "
       "this screen."},
      {{{"01/08/2009", "01/07/2009", "50"}},
       "The 'Start date of shared-care' entered must be earlier than the 'End date of shared-care'.\r\nCorrect "
       "before proceeding."},
      {{{"01/07/2009", "30/09/2009", ""}}, "All columns must be completed."},
      {{{"01/07/2009", "30/09/2009", "50"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // Leaving stores the table on screen, so it must come before the clearing; the other way
    // round, the last case's periods would come back.
    Leave();
    ClearField(2600);
    Jump(2806);
    int row = 1;
    for (const auto& [start, end, pct] : c.periods) TypePeriod(row++, "Anna (200 eligible days)", start, end, pct);
    const QStringList said = PressNext();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
      EXPECT_EQ(Position(), 2807);
    } else {
      EXPECT_EQ(said, QStringList{c.message});
      EXPECT_EQ(Position(), 2806);
    }
  }
  // The last case was accepted, so its row is the one stored. The name and eligible days were
  // never typed: they are filled in from the chosen entry.
  EXPECT_EQ(TTableView(R::SharedCare).Text(0, R::Name), anna);
  EXPECT_EQ(TTableView(R::SharedCare).Text(0, R::EligibleDays), QStringLiteral("200"));
}

// Each period table is stored as its screen is left, also after a Next its checks refused.
TEST_F(EducationTaxRefund, PeriodsKeptOnARefusedNextAreStoredWhenTheScreenIsLeft) {
  for (const auto& [screen, table] : {std::pair{2806, R::SharedCare}, std::pair{2807, R::Agreed}}) {
    SCOPED_TRACE(screen);
    Leave();
    // Both tables are cleared so that the second pass, on agreed percentages, has no shared care
    // days left over from the first.
    ClearField(R::SharedCare.field);
    ClearField(R::Agreed.field);
    Students({{"Anna", "P", "200"}});
    SetFieldChecked(2599);
    Jump(screen);
    TypePeriod(1, "Anna (200 eligible days)", "01/07/2009", "30/06/2010", "50");  // more than her 200 days
    EXPECT_EQ(PressNext().size(), 1);
    ASSERT_EQ(Position(), screen);
    Leave();
    EXPECT_EQ(TTableView(table).Text(0, R::StartDate), QStringLiteral("01/07/2009"));
    EXPECT_EQ(TTableView(table).Text(0, R::EndDate), QStringLiteral("30/06/2010"));
  }
}

TEST_F(EducationTaxRefund, AgreedPeriodsWithSharedCareMayNotExceedTheEligibleDays) {
  Students({{"Anna", "P", "200"}});
  SetFieldChecked(2599);
  // Shared care for 150 days; an agreed percentage over 100 days of which 40 fall inside it.
  SetFieldLst(2600, {"Anna (200 eligible days)", "01/07/2009", "27/11/2009", "50", "200", "Anna"});
  Jump(2807);
  TypePeriod(1, "Anna (200 eligible days)", "18/10/2009", "25/01/2010", "60");
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("The dates entered for 'Shared-care' plus the dates entered for "
                                                    "'Agreed percentage' exceed the number of eligible days.  Correct "
                                                    "before proceeding.")});
  EXPECT_EQ(Position(), 2807);
  // Ending on 15/12 leaves 18 agreed days outside care, from 28/11, and 150 + 18 = 168 fits within
  // 200. Counting all 59 agreed days would give 209 and a refusal, so this also proves that days
  // in care are not counted twice.
  TypeCell(R::EndDate, 1, QStringLiteral("15/12/2009"));
  EXPECT_TRUE(PressNext().isEmpty()) << LastMessage().toStdString();
  EXPECT_EQ(Position(), 2808);
  EXPECT_TRUE(FieldChecked(2599));
}

// The agreed days counted are those outside every shared-care period (stored periods that overlap
// each other, or end before they start, included; names matched without regard to case), at the
// eligible days and one day fewer.
TEST_F(EducationTaxRefund, AgreedDaysOutsideSharedCareCountAgainstTheEligibleDays) {
  struct Case {
    QStringList shared;  // start and end of each stored shared-care period
    const char* start;
    const char* end;
    int days;  // shared-care days plus agreed days outside them, worked by hand
  } const cases[] = {
      // 31 + 30 shared; agreed 63 days of which 17 + 15 in care: 61 + 31.
      {{"01/07/2009", "31/07/2009", "01/09/2009", "30/09/2009"}, "15/07/2009", "15/09/2009", 92},
      // 31 + 22 shared, overlapping (in care 01/07 to 10/08); agreed 20 days, 10 in care: 53 + 10.
      {{"01/07/2009", "31/07/2009", "20/07/2009", "10/08/2009"}, "01/08/2009", "20/08/2009", 63},
      // A shared period ending before it starts counts -8 days and covers none: 31 - 8 + 20.
      {{"01/07/2009", "31/07/2009", "10/08/2009", "01/08/2009"}, "01/08/2009", "20/08/2009", 43},
  };
  const QString exceed = QStringLiteral(
      "The dates entered for 'Shared-care' plus the dates entered for 'Agreed percentage' exceed the number of "
      "eligible days.  Correct before proceeding.");
  // Each case runs twice. With 92 days counted, a limit of 92 is accepted and 91 is refused, which
  // pins the limit as inclusive.
  for (const Case& c : cases)
    for (const int eligible : {c.days, c.days - 1}) {
      SCOPED_TRACE(std::to_string(c.days) + " / " + std::to_string(eligible));
      // Leaves before clearing, because leaving the screen stores the period typed in the previous
      // pass.
      Leave();
      ClearField(2598);
      const QString days = QString::number(eligible);
      const QString entry = QStringLiteral("Anna (%1 eligible days)").arg(days);
      Students({{"Anna", "P", days}});
      SetFieldChecked(2599);
      QStringList shared;
      // Takes the dates in pairs and builds a full six-cell row from each. The name is stored in
      // capitals while the student is Anna, so a case-sensitive match would miss the shared days
      // and let the lower limit pass.
      for (int i = 0; i + 1 < c.shared.size(); i += 2)
        shared << entry << c.shared[i] << c.shared[i + 1] << QStringLiteral("50") << days << QStringLiteral("ANNA");
      SetFieldLst(2600, shared);
      Jump(2807);
      TypePeriod(1, entry.toUtf8().constData(), c.start, c.end, "60");
      const QStringList said = PressNext();
      if (eligible == c.days) {
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        EXPECT_EQ(Position(), 2808);
      } else {
        EXPECT_EQ(said, QStringList{exceed});
        EXPECT_EQ(Position(), 2807);
      }
    }
}

TEST_F(EducationTaxRefund, NoPeriodsAfterAYesAsksAgain) {
  Students({{"Anna", "P", "200"}});
  SetFieldChecked(2599);
  Jump(2807);
  const QString question = QStringLiteral(
      "You have advised that there is shared-care or an agreed percentage for one or more students previously "
      "entered. No shared-care or agreed percentage has been entered. Is there shared-care or an agreed percentage "
      "for any of the students previously entered?");
  // Yes contradicts the empty tables, so the user stays to enter periods. No withdraws the earlier
  // answer, clears 2599 and moves on.
  EXPECT_EQ(PressNext({mrYes}), QStringList{question});
  EXPECT_EQ(Position(), 2807);
  EXPECT_EQ(PressNext({mrNo}), QStringList{question});
  EXPECT_EQ(Position(), 2808);
  EXPECT_FALSE(FieldChecked(2599));
}

TEST_F(EducationTaxRefund, PeriodsOfADeletedStudentGoWhenShown) {
  Students({{"Ben", "S", "365"}});
  SetFieldLst(2600, {"Anna (200 eligible days)", "01/07/2009", "30/09/2009", "50", "200", "Anna",
                     "Ben (365 eligible days)", "01/07/2009", "30/09/2009", "50", "365", "Ben"});
  Jump(2806);
  // Ben was stored second but is shown first: Anna's row is removed as the screen opens and the
  // rows below close up, leaving row 2 empty.
  EXPECT_EQ(Table()->Cells(R::Name, 1), QStringLiteral("Ben"));
  EXPECT_TRUE(Table()->Cells(R::Name, 2).isEmpty());
}

TEST_F(EducationTaxRefund, NoOnTheQuestionsClearsTheItem) {
  Jump(2801);
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 2802);
  Click(frame->BtnYes);
  EXPECT_EQ(Position(), 2803);
  Leave();
  // Gives the item data, so that No has something to delete and must ask first. Declining the
  // deletion stays on 2801 and accepting it clears the fields.
  Students({{"Anna", "P", "200"}});
  SetFieldVal(2603, 1);
  Jump(2801);
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(Position(), 2801);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(Position() / 100, 61);  // item T7 (6101, or its notice 6107 without a spouse)
  EXPECT_TRUE(FieldEmpty(2594));
  EXPECT_TRUE(FieldEmpty(2603));
}

}  // namespace
