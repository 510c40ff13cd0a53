// The salary, wages and allowance screens (501-504, 601, 602) and the occupation screen, driven
// through the interview frame.

#include "CommonLists.h"
#include "Identifiers.h"
#include "PrefilledGrids.h"
#include "ScreenTestSupport.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "XGrid.h"

#include <QClipboard>
#include <QComboBox>

namespace {

// The tests compare these texts whole, so line breaks (\r) and quotation marks count: a changed
// word or break in a screen's message must be changed here as well.
const QString kOccupationRequired = QStringLiteral(
    "Main salary or wage occupation is required. Return to the previous screen\rand select from the drop-down list.");
const QString kWithheldExceeds = QStringLiteral(
    "The amount you entered at 'Tax withheld' exceeds the amount of income shown. Check your payment summary to "
    "ensure that you have entered the correct amount, or check the amount with the payer.");
const QString kTypeRequired = QStringLiteral("Type code must be present when Lump sum A is present.");
const QString kBroadOccupation = QStringLiteral(
    "As you have selected a broad occupation category you must also choose a more particular occupation in the "
    "second drop-down list.");

// Valid business numbers in ascending order, as the table shows them.
QString Abn(int i) {
  // The index i runs from 1 to 7; Abn(1) is the first number. Any other value reads outside the
  // array. Tests that expect payer i in row or slot i rely on the ascending order, so a number
  // added here must keep it.
  static const char* const numbers[] = {"11000000560", "11000000592", "11000000641", "11000000673",
                                        "11000000722", "11000000754", "11000000786"};
  return FormatIdentifier(TIdentifierKind::ABN, QString::fromLatin1(numbers[i - 1]));
}

// One row of the salary table as the screen stores it.
QStringList SalaryRow(const QString& abn, const QString& gross, const QString& lumpA, const QString& type,
                      const QString& lumpB, const QString& withheld, const QString& flag = QStringLiteral("N"),
                      const QString& source = QStringLiteral("2")) {
  using S = TSalaryTable;
  // The row starts as ColumnCount empty strings, so a column not set below stays empty. The
  // defaults make a row entered by hand: flag N and source code 2, which the table shows as
  // MANUAL; a downloaded row is given Y and 0, shown as PRE-FILL.
  QStringList row(S::ColumnCount);
  row[S::PayerABN] = abn;
  row[S::Gross] = gross;
  row[S::LumpSumA] = lumpA;
  row[S::LumpSumAType] = type;
  row[S::LumpSumB] = lumpB;
  row[S::TaxWithheld] = withheld;
  row[S::Downloaded] = flag;
  row[S::Source] = source;
  return row;
}

// One row of the allowances table.
QStringList AllowanceRow(const QString& description, const QString& gross, const QString& withheld,
                         const QString& flag = QStringLiteral("N"), const QString& source = QStringLiteral("2")) {
  using A = TAllowancesTable;
  // Built like SalaryRow, with the same flag and source codes, but for the narrower table kept in
  // field 405. Salary rows go to field 404.
  QStringList row(A::ColumnCount);
  row[A::Description] = description;
  row[A::Gross] = gross;
  row[A::TaxWithheld] = withheld;
  row[A::Downloaded] = flag;
  row[A::Source] = source;
  return row;
}

// The helpers look up the widgets of the screen now shown at each call, so they follow a Jump or a
// Click to the next screen. A usual test stores field values, jumps to a screen, works its cells
// or lists, clicks Next, and then checks the messages, the screen reached and the stored fields.
class SalaryScreens : public ScreenTest {
 protected:
  // Null when the current screen has no child of that name, so call it only after the screen with
  // the table has been reached.
  TXGrid* Table() const { return frame->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table")); }
  QComboBox* Combo(int level) const {
    return frame->CurrentScreen()->findChild<QComboBox*>(QStringLiteral("OccupationLevel%1ComboBox").arg(level));
  }
  // Types text into a cell of the shown table as the user does.
  void TypeInto(int col, int row, const QString& text) {
    // The column comes before the row, and row 0 is the heading, so data starts at row 1. Keys are
    // added after the text already in the cell: 5 typed into 1000 gives 10005. An ASSERT that
    // fails here leaves only this helper; the calling test runs on.
    TXGrid* g = Table();
    ASSERT_TRUE(g->SelectCell(col, row));
    ASSERT_NE(g->Editor(), nullptr);
    QTest::keyClicks(g->Editor(), text);
  }
  // The messages of the screens themselves (a screen not built yet gives the frame's own).
  static QStringList ScreenMessages() {
    // The filter works on a copy, so Messages() still holds the frame's own messages, and a check
    // on Messages().shown counts them too.
    QStringList texts = Messages().Texts();
    texts.removeIf([](const QString& t) { return t.startsWith(QLatin1String("Page Index")); });
    return texts;
  }
};

// ---- 501 ---------------------------------------------------------------------------------------

TEST_F(SalaryScreens, NoOn501KeepingTheDataStillRecomputesTheTotalsAndMovesTo601) {
  SetFieldStr(587, QStringLiteral("Accountant"));
  SetFieldLst(404, SalaryRow(Abn(1), QStringLiteral("42000"), QString(), QString(), QString(), QStringLiteral("9000")));
  // A wrong total is planted so that the check for 42000 below can pass only if No recomputes it
  // from the table.
  SetFieldVal(2708, 1);  // stale
  Jump(501);
  // The answer must be waiting before the click, because the question is asked while the click is
  // handled. No to the question keeps the data; Yes, in the second round below, clears it.
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(Messages().shown.size(), 1u);  // the standard question
  EXPECT_EQ(GetFieldVal(2708), 42000);
  EXPECT_EQ(GetFieldVal(42), 42000);
  EXPECT_EQ(GetFieldStr(587), QStringLiteral("Accountant"));
  EXPECT_EQ(CurrentScreenNo, 601);

  Jump(501);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  // The occupation (38, 39, 587, 2299), the payer slots from 40 on and the table itself (404) must
  // all be empty after Yes.
  for (int f : {38, 39, 587, 2299, 40, 41, 42, 52, 53, 54, 57, 59, 404}) EXPECT_TRUE(FieldEmpty(f)) << f;
  EXPECT_TRUE(GetFieldVal(2708) == 0);
  EXPECT_EQ(CurrentScreenNo, 601);
}

// The occupation screen serves several pages under one name, so the title is checked as well: here
// it is the income title, while the same TQ03_03a on page 38 carries the D3 title.
TEST_F(SalaryScreens, YesOn501LeadsThroughTheDocumentsToTheOccupation) {
  Jump(501);
  Click(frame->BtnYes);
  EXPECT_EQ(ShownName(), QStringLiteral("TQ03_01"));
  Click(frame->BtnNext);
  EXPECT_EQ(ShownName(), QStringLiteral("TQ03_03a"));
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("1 & 3 – Income – Salary or wages & Employer lump sum payments"));
}

// ---- 503 ---------------------------------------------------------------------------------------

TEST_F(SalaryScreens, ABroadOccupationNeedsAParticularOneAndPage38GoesToSubScreen3) {
  StandIn({3803});
  Jump(3802);
  EXPECT_EQ(ShownName(), QStringLiteral("TQ03_03a"));
  EXPECT_EQ(frame->TitleLabel->text(),
            QStringLiteral("D3 – Deductions – Work-related clothing, laundry and dry-cleaning expenses"));
  // The first list has to be set before the second: with Teacher chosen, the second list must have
  // entries and be enabled, yet hold no choice that would satisfy Next.
  Combo(1)->setCurrentIndex(Combo(1)->findText(QStringLiteral("Teacher")));
  ASSERT_GT(Combo(2)->count(), 0);
  EXPECT_TRUE(Combo(2)->isEnabled());
  Click(frame->BtnNext);
  EXPECT_EQ(LastMessage(), kBroadOccupation);
  // Page 38 and sub-screen 2 give 38 * 100 + 2 = 3802, so the refused Next has left the user where
  // he was.
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 3802);
  EXPECT_EQ(ShownName(), QStringLiteral("TQ03_03a"));

  Combo(2)->setCurrentIndex(0);
  // Read before Next, since afterwards another screen is shown and Combo(2) would look for the
  // list there.
  const QString particular = Combo(2)->currentText();
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentPage, 38);
  EXPECT_EQ(CurrentSubScreen, 3);
  // One choice fills four fields: 587 the broad occupation, 2299 the particular one, 39 both
  // joined by a space, and 38 the code, which is looked up with both joined by a bar.
  EXPECT_EQ(GetFieldStr(587), QStringLiteral("Teacher"));
  EXPECT_EQ(GetFieldStr(2299), particular);
  EXPECT_EQ(GetFieldStr(39), QStringLiteral("Teacher ") + particular);
  EXPECT_EQ(GetFieldRounded(38), GetOccupationCode(QStringLiteral("Teacher|") + particular));
}

// Three kinds of page share the screen and differ in where Next leads: 3613 goes to 3602, 503 to
// 504, and 351 to 350. The test walks them in one run, so the occupation chosen on the first is
// the stored choice shown on the second.
TEST_F(SalaryScreens, OccupationScreenRoutesByPageAndShowsTheStoredChoice) {
  // A deduction page refuses to go on without an occupation; the same screen is shown again.
  StandIn({3602, 350});
  Jump(3613);
  Click(frame->BtnNext);
  EXPECT_EQ(LastMessage(), QStringLiteral("Main salary or wage occupation is required."));
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 3613);

  // An occupation without particular ones: the second list is disabled, the code is stored.
  Combo(1)->setCurrentIndex(Combo(1)->findText(QStringLiteral("Lawyer")));
  EXPECT_FALSE(Combo(2)->isEnabled());
  // isVisibleTo asks whether the label would show if its screen did; isVisible would also be false
  // merely because a parent window is not on display.
  EXPECT_FALSE(frame->CurrentScreen()
                   ->findChild<TTextLbl*>(QStringLiteral("OccupationLbl"))
                   ->isVisibleTo(frame->CurrentScreen()));  // no occupation information for lawyers
  Combo(1)->setCurrentIndex(Combo(1)->findText(QStringLiteral("Accountant")));
  EXPECT_TRUE(frame->CurrentScreen()
                  ->findChild<TTextLbl*>(QStringLiteral("OccupationLbl"))
                  ->isVisibleTo(frame->CurrentScreen()));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 3602);
  EXPECT_EQ(GetFieldRounded(38), 221111);
  // With no particular occupation, 2299 stays empty and 39 holds the broad name alone, with no
  // space after it.
  EXPECT_TRUE(FieldEmpty(2299));
  EXPECT_EQ(GetFieldStr(39), QStringLiteral("Accountant"));

  // Shown again: the stored choice is selected; the income page goes to the next sub-screen. (The
  // car expense methods, with no method chosen, are left without their check.)
  frame->SkipValidationOnce();
  Jump(503);
  EXPECT_EQ(Combo(1)->currentText(), QStringLiteral("Accountant"));
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("1 & 3 – Income – Salary or wages & Employer lump sum payments"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 504);
  Jump(351);
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("Occupation Description"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 350);
}

// ---- 504 ---------------------------------------------------------------------------------------

TEST_F(SalaryScreens, TaxWithheldAboveTheIncomeWarnsOncePerShowing) {
  // An occupation is stored first, because Next on 504 also asks for one and its message would get
  // in the way of the one under test. The tests below do the same.
  SetFieldStr(587, QStringLiteral("Accountant"));
  struct Case {
    const char* withheld;
    bool warns;
  };
  // The two cases sit on either side of the limit: 50000 withheld from 50000 passes, one dollar
  // more warns.
  for (const Case& c : {Case{"50000", false}, Case{"50001", true}}) {
    SCOPED_TRACE(c.withheld);
    Messages().Clear();
    SetFieldLst(404, SalaryRow(Abn(1), QStringLiteral("50000"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                               QString::fromLatin1(c.withheld)));
    Jump(504);
    Click(frame->BtnNext);
    if (c.warns) {
      EXPECT_EQ(ScreenMessages(), QStringList{kWithheldExceeds});
      EXPECT_EQ(Messages().shown.back().type, mtWarning);
      EXPECT_EQ(CurrentScreenNo, 504);
      Click(frame->BtnNext);  // the second Next passes
    }
    // Counted after the second Next, so a warning given twice would make this 2.
    EXPECT_EQ(ScreenMessages().size(), c.warns ? 1 : 0);
    EXPECT_EQ(CurrentScreenNo, 601);
    EXPECT_EQ(GetFieldVal(42), 50000);
    EXPECT_EQ(GetFieldVal(41), QString::fromLatin1(c.withheld).toDouble());
  }
}

// The income page lets Next pass without an occupation, unlike deduction page 3613; the check
// comes on leaving 504, and only forwards.
TEST_F(SalaryScreens, TheOccupationIsAskedForWhenMovingOnNotWhenGoingBack) {
  Jump(503);  // nothing chosen: field 587 stays empty
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 504);
  Table()->SetCells(0, 1, Abn(1));
  // The history is set by hand so that Prev has 503 to go back to.
  ScreenHistory = {503, 504};
  Click(frame->BtnNext);
  EXPECT_EQ(LastMessage(), kOccupationRequired);
  EXPECT_EQ(Messages().shown.back().type, mtInformation);
  EXPECT_EQ(CurrentScreenNo, 504);

  // Cleared so that only messages raised by Prev itself would be found below.
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_TRUE(ScreenMessages().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 503);
}

// Zero passes with an empty type and 1 is refused, so the rule depends on the amount, not on
// whether the cell is filled.
TEST_F(SalaryScreens, LumpSumANeedsATypeOnlyWhenAboveZero) {
  SetFieldStr(587, QStringLiteral("Accountant"));
  for (const char* lumpA : {"0", "1"}) {
    SCOPED_TRACE(lumpA);
    Messages().Clear();
    SetFieldLst(404, SalaryRow(Abn(1), QStringLiteral("1000"), QString::fromLatin1(lumpA), QString(), QString(),
                               QStringLiteral("100")));
    Jump(504);
    Click(frame->BtnNext);
    if (QLatin1String(lumpA) == QLatin1String("0")) {
      EXPECT_TRUE(ScreenMessages().isEmpty());
      EXPECT_EQ(CurrentScreenNo, 601);
    } else {
      EXPECT_EQ(LastMessage(), kTypeRequired);
      EXPECT_EQ(CurrentScreenNo, 504);
    }
  }
}

// Lump sum B is the only amount in the row, so the message must name that column. An empty
// withheld cell is not the same as 0, which the message tells the user to enter when no tax was
// withheld.
TEST_F(SalaryScreens, AnAmountWithoutTaxWithheldNamesTheAmount) {
  SetFieldStr(587, QStringLiteral("Accountant"));
  SetFieldLst(404, SalaryRow(Abn(1), QString(), QString(), QString(), QStringLiteral("700"), QString()));
  Jump(504);
  Click(frame->BtnNext);
  EXPECT_EQ(LastMessage(), QStringLiteral("You have entered an amount of Lump sum B without showing an amount\r"
                                          "of tax withheld. Enter the amount of tax withheld as shown on\r"
                                          "your payment summary. If no tax was withheld, enter '0' in\r"
                                          "the 'Tax withheld' column."));
  EXPECT_EQ(CurrentScreenNo, 504);
}

TEST_F(SalaryScreens, SixPayersFillFourSlotsAndTheFifthCarriesTheRest) {
  SetFieldStr(587, QStringLiteral("Accountant"));
  // The rows follow one another in one flat list, ColumnCount strings to a row, which is how field
  // 404 holds the table.
  QStringList rows;
  for (int i = 1; i <= 6; ++i)
    rows << SalaryRow(Abn(i), QString::number(1000 * i), QString(), QString(), QString(), QString::number(100 * i));
  SetFieldLst(404, rows);
  Jump(504);
  Click(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 601);
  for (int j = 0; j < 4; ++j) {
    // Each slot takes three fields: number, tax withheld, gross. For j = 3 these are 49, 50 and
    // 51, and the fifth slot follows at 52.
    EXPECT_EQ(GetFieldStr(40 + 3 * j), Abn(j + 1));
    EXPECT_EQ(GetFieldVal(41 + 3 * j), 100 * (j + 1));
    EXPECT_EQ(GetFieldVal(42 + 3 * j), 1000 * (j + 1));
  }
  EXPECT_EQ(GetFieldStr(52), QStringLiteral("See Attachments"));
  // Payers 5 and 6 share the last slot, 500 + 600 withheld and 5000 + 6000 gross, while 2708 still
  // totals all six: 1000 * (1 + 2 + 3 + 4 + 5 + 6) = 21000.
  EXPECT_EQ(GetFieldVal(53), 500 + 600);
  EXPECT_EQ(GetFieldVal(54), 5000 + 6000);
  EXPECT_EQ(GetFieldVal(2708), 21000);
}

TEST_F(SalaryScreens, DownloadedSalaryRowsKeepTheirSourceAndAreStoredAsCodes) {
  SetFieldStr(587, QStringLiteral("Accountant"));
  QStringList rows = SalaryRow(Abn(1), QStringLiteral("1000"), QString(), QString(), QString(), QStringLiteral("100"),
                               QStringLiteral("Y"), QStringLiteral("0"));
  for (int i = 2; i <= 7; ++i)
    rows << SalaryRow(Abn(i), QStringLiteral("1000"), QString(), QString(), QString(), QStringLiteral("100"));
  SetFieldLst(404, rows);
  Jump(504);
  TXGrid* g = Table();
  // The heading, seven stored rows and the blank one make nine, so the blank row is row 8, which
  // is typed into further down.
  EXPECT_EQ(g->RowCount(), 9);  // seven rows filled the table: a blank one was appended
  EXPECT_TRUE(frame->CurrentScreen()
                  ->findChild<TTextLbl*>(QStringLiteral("PrefilledNoticeLbl"))
                  ->isVisibleTo(frame->CurrentScreen()));
  // Column 9 is the source: the grid shows words for the codes 0 and 2, and saving must turn them
  // back into codes.
  EXPECT_EQ(g->Cells(9, 1), QStringLiteral("PRE-FILL"));
  EXPECT_EQ(g->Cells(9, 2), QStringLiteral("MANUAL"));

  // The source of a downloaded row cannot be typed over; its amounts may be amended.
  TypeInto(9, 1, QStringLiteral("X"));
  EXPECT_EQ(LastMessage(), GetInfoOnlyFieldMessage());
  EXPECT_EQ(g->Cells(9, 1), QStringLiteral("PRE-FILL"));
  TypeInto(2, 1, QStringLiteral("5"));
  EXPECT_EQ(g->Cells(2, 1), QStringLiteral("10005"));

  // A manual row begun in any column gets its defaults; the table stores codes.
  TypeInto(2, 8, QStringLiteral("300"));
  TypeInto(6, 8, QStringLiteral("30"));
  EXPECT_EQ(g->Cells(8, 8), QStringLiteral("N"));
  EXPECT_EQ(g->Cells(9, 8), QStringLiteral("MANUAL"));
  frame->SaveScreenFields();  // as a save from the menu does, without the check
  const TTableView stored(TSalaryTable::Layout);
  // The seven rows given at the start and the one typed into row 8. That row has no business
  // number, and Next below still goes on.
  ASSERT_EQ(stored.Rows(), 8);
  for (const TTableRow& row : stored)
    EXPECT_EQ(row.Text(TSalaryTable::Source), row.Index() == 0 ? QStringLiteral("0") : QStringLiteral("2"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 601) << Messages().Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(TTableView(TSalaryTable::Layout).Text(0, TSalaryTable::Source), QStringLiteral("0"));
}

// Cents are cut off, not rounded: 10000.99 becomes 10000. The total is the sum of the whole
// dollars, 20000 + 10000 = 30000, and not the 30001.49 that was entered.
TEST_F(SalaryScreens, GrossSalaryTypedOrPastedWithCentsIsStoredInWholeDollars) {
  SetFieldStr(587, QStringLiteral("Accountant"));
  Jump(504);
  using S = TSalaryTable;
  TypeInto(S::Gross, 1, QStringLiteral("20000.50"));
  TypeInto(S::TaxWithheld, 1, QStringLiteral("3000"));
  ASSERT_TRUE(Table()->SelectCell(S::Gross, 2));
  // The clipboard is filled before Ctrl+V is sent to the open editor, so the amount arrives in one
  // piece and not key by key as in row 1.
  QApplication::clipboard()->setText(QStringLiteral("10000.99"));
  QTest::keyClick(Table()->Editor(), Qt::Key_V, Qt::ControlModifier);
  TypeInto(S::TaxWithheld, 2, QStringLiteral("1500.40"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 601) << ScreenMessages().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(GetFieldVal(42), 20000);  // not 2000050
  EXPECT_EQ(GetFieldVal(45), 10000);
  EXPECT_EQ(GetFieldVal(2708), 30000);
  EXPECT_EQ(GetFieldVal(44), 1500);
  const TTableView stored(S::Layout);
  EXPECT_EQ(stored.Text(0, S::Gross), QStringLiteral("20000"));
  EXPECT_EQ(stored.Text(1, S::TaxWithheld), QStringLiteral("1500"));
}

TEST_F(SalaryScreens, ClearingTheAmountsOfASalaryRowClearsItsDependentCells) {
  SetFieldStr(587, QStringLiteral("Accountant"));
  Jump(504);
  TypeInto(3, 1, QStringLiteral("5"));
  Table()->SetCells(4, 1, QStringLiteral("R"));
  TypeInto(6, 1, QStringLiteral("1"));
  EXPECT_EQ(Table()->Cells(6, 1), QStringLiteral("1"));
  EXPECT_EQ(Table()->Cells(8, 1), QStringLiteral("N"));
  // An empty text types nothing: the call only opens the cell again, and the Backspace that
  // follows removes its single digit.
  TypeInto(3, 1, QString());
  QTest::keyClick(Table()->Editor(), Qt::Key_Backspace);  // lump sum A gone: type and tax withheld go too
  EXPECT_TRUE(Table()->Cells(3, 1).isEmpty());
  EXPECT_TRUE(Table()->Cells(4, 1).isEmpty());
  EXPECT_TRUE(Table()->Cells(6, 1).isEmpty());
  // The flag and source were filled in as defaults when the row was begun, so they must go as well
  // for the row to be blank again.
  EXPECT_TRUE(Table()->Cells(8, 1).isEmpty());
  EXPECT_TRUE(Table()->Cells(9, 1).isEmpty());
}

// ---- 601 / 602 ---------------------------------------------------------------------------------

TEST_F(SalaryScreens, AllowancesAreCheckedRowByRowAndTotalledOnNext) {
  StandIn({701});
  struct Case {
    QStringList row;
    QString message;  // empty: passes
  };
  const QString exceeds = QStringLiteral(
      "The amount you entered at 'Tax withheld' cannot exceed the amount of income shown.\r\nCheck your payment "
      "summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.");
  const QString incomplete = QStringLiteral("All columns of the table must be completed if a description is entered.");
  const QString noWithheld = QStringLiteral(
      "You have entered an amount in the 'Gross received' column without showing an amount of tax withheld. Enter "
      "the amount of tax withheld as shown on your payment summary. If no tax was withheld, enter '0' in the 'Tax "
      "withheld' column.");
  // Unlike on screen 504, tax equal to the income is refused here: 100 of 100 fails and 99 passes.
  // The last two cases differ only in the gross amount, which decides which message an incomplete
  // row gets.
  const Case cases[] = {
      {AllowanceRow(QStringLiteral("Tips"), QStringLiteral("100"), QStringLiteral("100")), exceeds},
      {AllowanceRow(QStringLiteral("Tips"), QStringLiteral("100"), QStringLiteral("99")), QString()},
      {AllowanceRow(QStringLiteral("Tips"), QString(), QString()), incomplete},
      {AllowanceRow(QStringLiteral("Tips"), QStringLiteral("100"), QString()), noWithheld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.join(QLatin1Char('|')).toStdString());
    Messages().Clear();
    // Without this, storing the old table on leaving it would overwrite the row set for the next
    // case.
    frame->CloseScreen();  // the table shown last is stored first
    SetFieldLst(405, c.row);
    Jump(602);
    Click(frame->BtnNext);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(ScreenMessages().isEmpty()) << ScreenMessages().join(QLatin1Char('\n')).toStdString();
      EXPECT_EQ(CurrentScreenNo, 701);
      EXPECT_EQ(GetFieldVal(56), 100);
      EXPECT_EQ(GetFieldVal(55), 99);
    } else {
      EXPECT_EQ(LastMessage(), c.message);
      EXPECT_EQ(CurrentScreenNo, 602);
    }
  }
  // A total of entered zeros is kept as the entered-zero value.
  frame->CloseScreen();
  SetFieldLst(405, AllowanceRow(QStringLiteral("Tips"), QStringLiteral("100"), QStringLiteral("0")));
  Jump(602);
  Click(frame->BtnNext);
  // Field 55 must hold the special value and not a plain 0, so that tax entered as nil can be told
  // from tax not entered.
  EXPECT_EQ(GetFieldVal(55), ENTERED_ZERO);
}

TEST_F(SalaryScreens, ADownloadedAllowanceRefusesTypingInItsDescription) {
  QStringList rows = AllowanceRow(QStringLiteral("Tips"), QStringLiteral("100"), QStringLiteral("10"),
                                  QStringLiteral("Y"), QStringLiteral("0"));
  for (int i = 2; i <= 6; ++i)
    rows << AllowanceRow(QStringLiteral("Fee %1").arg(i), QStringLiteral("50"), QStringLiteral("5"));
  SetFieldLst(405, rows);
  Jump(602);
  TXGrid* g = Table();
  EXPECT_EQ(g->RowCount(), 8);  // the blank row was appended
  int downloaded = 0;
  // The downloaded row is found by its flag in column 3, not taken to be row 1 because it was
  // stored first. If none is found the value stays 0, the heading row, and the ASSERT stops the
  // test.
  for (int r = 1; r < g->RowCount(); ++r)
    if (g->Cells(3, r) == QLatin1String("Y")) downloaded = r;
  ASSERT_GT(downloaded, 0);
  TypeInto(0, downloaded, QStringLiteral("x"));
  EXPECT_EQ(LastMessage(), GetPrefilledColumnMessage());
  EXPECT_EQ(g->Cells(0, downloaded), QStringLiteral("Tips"));
  // Without a description an amount does not stay.
  TypeInto(1, 7, QStringLiteral("40"));
  // Row 7 is the blank row after six allowances, so the 40 typed there has no description beside
  // it and is removed.
  EXPECT_TRUE(g->Cells(1, 7).isEmpty());
}

}  // namespace
