// Item 15's depreciation summary and its reconciliation, the small business pools and the
// low-value pool, in the real interview frame: amounts typed into the real widgets, the routes
// Next takes, the checks and the amounts the screens store.

#include "OffsetScreenTestSupport.h"
#include "ScreenKit.h"
#include "Screens/Depreciation/DepreciationLinks.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolTip>

namespace {

// The kit screens' fixture of the offset screens: a screen shown, its table rows typed.
class DepreciationPools : public OffsetScreenTest {
 protected:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    ReturnScreenNumber = 0;
    LowValuePoolReturnScreen = 0;
    StandIn({1744, 1727, 4201});
  }
  // A fresh return, once what is shown was stored into the old one.
  void Restart() {
    Jump(4201);
    ResetFieldStoreForTest();
  }
  void TearDown() override {
    OffsetScreenTest::TearDown();
    ReturnScreenNumber = 0;
    LowValuePoolReturnScreen = 0;
  }
  TTaxEdit* Edit(const char* name) const { return Screen()->Named<TTaxEdit>(name); }
  QPushButton* Button(const char* name) const { return Screen()->Named<QPushButton>(name); }
  void Enter(const char* name, const QString& text) {
    Type(Edit(name), text);
    QTest::keyClick(Edit(name), Qt::Key_Tab);
    Settle();
  }
  // Clicks a cell of the shown table, as a user does.
  void ClickCell(int col, int row) {
    TXGrid* grid = Screen()->Table();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, col)).center());
    Settle();
  }
  // The table's current row deleted with the screen's Delete button (or Ctrl+Delete in the
  // table), the question answered.
  void DeleteRow(int col, int row, TModalResult answer, bool byKey = false) {
    ClickCell(col, row);
    Messages().Clear();
    Messages().answers = {answer};
    if (byKey) {
      TXGrid* grid = Screen()->Table();
      QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
      QTest::keyClick(target, Qt::Key_Delete, Qt::ControlModifier);
    } else {
      Tick(Button("DeleteBtn"));
    }
    Settle();
  }
  // A worksheet of the summary opened by its button.
  void OpenWorksheet(const char* button, const char* className) {
    OpenSummary();
    Tick(Button(button));
    Settle();
    ASSERT_EQ(ShownName(), QString::fromLatin1(className));
  }
  // The business summary entered from the business screen 1727.
  void OpenSummary() {
    Jump(1727);
    ReturnScreenNumber = 1727;
    Jump(1745);
    ASSERT_EQ(ShownName(), QStringLiteral("TQDpr_Sum03"));
  }
};

TEST_F(DepreciationPools, TheSummaryLeadsOnByTheAmountsItHolds) {
  // Every amount "0": nothing to depreciate; back to the business screen.
  OpenSummary();
  Enter("edtPWOff", QStringLiteral("0"));
  Enter("tedPDepnTax", QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 1745, 1727);
  // Small business and low-value pool amounts: the small business notice; 2448 stays unticked.
  Restart();
  OpenSummary();
  Enter("edtPWOff", QStringLiteral("500"));
  Enter("edtPLVP", QStringLiteral("200"));
  ExpectNextChecked(nullptr, "", 1745, 1744);
  EXPECT_FALSE(FieldChecked(2448));
  EXPECT_TRUE(FieldChecked(2577));
  EXPECT_EQ(GetFieldStr(2372), QStringLiteral("200"));
  // Only general depreciation: the reconciliation, its accounts amounts taken from the summary.
  Restart();
  OpenSummary();
  Enter("tedPDepnTax", QStringLiteral("300"));
  Enter("tedNDepnTax", QStringLiteral("100"));
  ExpectNextChecked(nullptr, "", 1745, 1720);
  ASSERT_EQ(ShownName(), QStringLiteral("TQDprReconciledSum"));
  EXPECT_TRUE(FieldChecked(2371));
  EXPECT_EQ(Edit("tedPPDepn")->text(), QStringLiteral("300"));
  EXPECT_EQ(Edit("DprPP")->text(), QStringLiteral("300"));
  EXPECT_EQ(Edit("DprNP")->text(), QStringLiteral("100"));
  // An amount of the summary without its accounts amount is asked for.
  Enter("DprPP", QString());
  ExpectNextChecked(
      "Amounts are present in the Summary details for PP Depreciation\r\nbut no amounts have been entered in the "
      "Reconciliation details for PP Depreciation\r\nas shown in your accounts. If it is zero, enter '0'.",
      "DprPP", 1720, 1727);
  Enter("DprPP", QStringLiteral("280"));
  ExpectNextChecked(nullptr, "", 1720, 1727);
  EXPECT_EQ(GetFieldVal(336), 280);
  EXPECT_EQ(GetFieldVal(337), 100);
}

TEST_F(DepreciationPools, WorksheetFedAmountsAreChangedInTheirWorksheetsOnly) {
  // A depreciating asset of kind 12 feeds the general depreciation amounts.
  SelectWorksheet(12, 1);
  SetFieldStr(710, QStringLiteral("Tractor"));
  SetFieldVal(725, 250);
  SetFieldVal(1147, 150);
  SetFieldVal(1148, 100);
  StoreWorksheet(12, 1);
  OpenSummary();
  TTaxEdit* pp = Edit("tedPDepnTax");
  EXPECT_EQ(pp->text(), QStringLiteral("150"));
  EXPECT_EQ(Edit("tedNDepnTax")->text(), QStringLiteral("100"));
  EXPECT_TRUE(pp->isReadOnly());
  pp->setFocus();
  Messages().Clear();
  QTest::keyClick(pp, Qt::Key_7);
  EXPECT_EQ(Messages().Texts(),
            QStringList{"A worksheet exists for this field.\r\rYou cannot edit this field directly. To enable direct "
                        "editing of this field, click the worksheet button and delete all associated worksheets."});
  EXPECT_EQ(pp->text(), QStringLiteral("150"));
  // Typed amounts without worksheets keep the worksheet buttons from opening.
  Restart();
  OpenSummary();
  Enter("edtPGeneral", QStringLiteral("10"));
  Messages().Clear();
  Tick(Button("Button2"));
  Settle();
  EXPECT_EQ(Messages().Texts(), QStringList{"Manual figures have been entered; unable to process depreciation "
                                            "worksheet.\r\nDelete manual input."});
  EXPECT_EQ(CurrentScreenNo, 1745);
  Enter("edtPGeneral", QString());
  Messages().Clear();
  Tick(Button("Button5"));
  Settle();
  EXPECT_EQ(CurrentScreenNo, 1751);
  EXPECT_EQ(WorksheetKind, 12);
}

TEST_F(DepreciationPools, TheImmediateWriteOffSplitsItsTotalsIntoTheSummary) {
  ASSERT_NO_FATAL_FAILURE(OpenWorksheet("Button1", "TQSTS_imm"));
  TypeRow(1, {QStringLiteral("Drill"), QStringLiteral("100"), QStringLiteral("999")});
  TypeRow(2, {QStringLiteral("Saw"), QStringLiteral("50"), QStringLiteral("301"), QStringLiteral("40")});
  EXPECT_EQ(Screen()->Table()->Cells(3, 1), QStringLiteral("999"));
  EXPECT_EQ(Screen()->Table()->Cells(3, 2), QStringLiteral("150"));  // 150.5 to the even 150
  EXPECT_EQ(Screen()->Table()->Cells(5, 2), QStringLiteral("20"));
  Enter("PPPercEdt", QStringLiteral("60"));
  ExpectNextChecked("Total apportioned (PP % + NPP %) must equal 100%.", "PPPercEdt", 1746, 1745);
  Enter("NPPPercEdt", QStringLiteral("40"));
  ExpectNextChecked(nullptr, "", 1746, 1745);
  // 1149 deductible: 60 % is 689.4, 689; the rest 460. 20 assessable: 12 and 8.
  EXPECT_EQ(GetFieldVal(1379), 689);
  EXPECT_EQ(GetFieldVal(1380), 460);
  EXPECT_EQ(GetFieldVal(1454), 12);
  EXPECT_EQ(GetFieldVal(1455), 8);
  EXPECT_EQ(GetWorksheetFieldVal(17, 0, 735), 1149);
  // Back on the summary, the amounts come from the worksheet.
  ASSERT_EQ(ShownName(), QStringLiteral("TQDpr_Sum03"));
  EXPECT_EQ(Edit("edtPWOff")->text(), QStringLiteral("689"));
  EXPECT_TRUE(Edit("edtPWOff")->isReadOnly());
}

TEST_F(DepreciationPools, TheGeneralPoolDeductsByCategory) {
  ASSERT_NO_FATAL_FAILURE(OpenWorksheet("Button2", "TQSTS_gen"));
  TXGrid* grid = Screen()->Table();
  EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Opening general small business pool balance for current year"));
  grid->SetCells(3, 1, QStringLiteral("10000"));
  TypeRow(2, {QStringLiteral("Truck"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("2000")});
  Enter("PPPercEdt", QStringLiteral("100"));
  Enter("NPPPercEdt", QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 1747, 1745);
  EXPECT_EQ(GetFieldVal(1381), 3300);
  EXPECT_EQ(GetWorksheetFieldVal(17, 0, 747), 8700);
}

// The pools' opening balance label is fixed: a hand's click on it, or Tab into the table, puts the
// cursor in the row's amount, and Delete, Backspace or typing leave the label whole.
TEST_F(DepreciationPools, TheOpeningBalanceLabelCannotBeEdited) {
  for (const char* pool : {"Button2", "Button3"}) {
    SCOPED_TRACE(pool);
    ASSERT_NO_FATAL_FAILURE(OpenWorksheet(pool, pool == QLatin1String("Button2") ? "TQSTS_gen" : "TQSTS_lng"));
    TXGrid* grid = Screen()->Table();
    const QString label = grid->Cells(0, 1);
    ASSERT_TRUE(label.startsWith(QStringLiteral("Opening")));
    const QPoint at = grid->visualRect(grid->model()->index(0, 0)).center();
    QWidget* target = grid->Editor()->isVisible() && grid->Editor()->geometry().contains(at)
                          ? static_cast<QWidget*>(grid->Editor())
                          : grid->viewport();
    QTest::mousePress(target, Qt::LeftButton, {}, target->mapFrom(grid->viewport(), at));
    QTest::qWait(100);
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(grid->viewport(), at));
    Settle();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == grid || grid->isAncestorOf(focus));
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_End, Qt::Key_Backspace})
      QTest::keyClick(QApplication::focusWidget(), key);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    Settle();
    EXPECT_EQ(grid->Cells(0, 1), label);
    EXPECT_NE(grid->Col(), 0);
  }
}

// Tab goes from the percentages into the table and on through every cell that takes typing, row by
// row: from the opening balance's amount (the only cell of its row) on to the next row.
TEST_F(DepreciationPools, TabGoesThroughThePercentagesAndEveryCellOfAPoolInOrder) {
  for (const char* pool : {"Button2", "Button3"}) {
    SCOPED_TRACE(pool);
    ASSERT_NO_FATAL_FAILURE(OpenWorksheet(pool, pool == QLatin1String("Button2") ? "TQSTS_gen" : "TQSTS_lng"));
    TXGrid* grid = Screen()->Table();
    QTest::mouseClick(Edit("PPPercEdt"), Qt::LeftButton, {}, QPoint(3, Edit("PPPercEdt")->height() / 2));
    Settle();
    QStringList stops;
    for (int i = 0; i < 9; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      Settle();
      QWidget* focus = QApplication::focusWidget();
      stops << (focus == grid || grid->isAncestorOf(focus) ? QStringLiteral("%1,%2").arg(grid->Col()).arg(grid->Row())
                                                           : focus->objectName());
    }
    EXPECT_EQ(stops, QStringList({"NPPPercEdt", "3,1", "0,2", "1,2", "2,2", "3,2", "6,2", "0,3", "1,3"}));
  }
}

// Back in the general pool's table from the percentages, the cursor is on the cell the user left,
// after the recalculation that a click and a percentage run.
TEST_F(DepreciationPools, TheGeneralPoolKeepsTheUsersCell) {
  ASSERT_NO_FATAL_FAILURE(OpenWorksheet("Button2", "TQSTS_gen"));
  TXGrid* grid = Screen()->Table();
  TypeRow(2, {QStringLiteral("Truck"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("2000")});
  TypeRow(3, {QStringLiteral("Van"), QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("1000")});
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 6)).center());
  Settle();
  ASSERT_EQ(grid->Col(), 6);
  Enter("PPPercEdt", QStringLiteral("100"));
  EXPECT_EQ(grid->Cells(5, 2), QStringLiteral("300"));  // recalculated
  QTest::keyClick(Edit("PPPercEdt"), Qt::Key_Backtab);
  for (int i = 0; i < 6 && QApplication::focusWidget() != grid && !grid->isAncestorOf(QApplication::focusWidget()); ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  Settle();
  ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);
  EXPECT_EQ(grid->Col(), 6);
  EXPECT_EQ(grid->Row(), 3);
}

// Delete (and Ctrl+Delete in the table) deletes the row of the table's current cell once the user
// agrees, and the results follow at once; the pools' first row keeps the opening balance's place,
// so Delete there deletes the balance only. A blank row asks for a row to be chosen.
TEST_F(DepreciationPools, DeleteDeletesTheCurrentRowOfAPoolAfterAskingAndTheResultsFollow) {
  ASSERT_NO_FATAL_FAILURE(OpenWorksheet("Button2", "TQSTS_gen"));
  TXGrid* grid = Screen()->Table();
  ClickCell(3, 1);
  QTest::keyClicks(grid->Editor(), QStringLiteral("10000"));
  QTest::keyClick(grid->Editor(), Qt::Key_Tab);
  Settle();
  TypeRow(2, {QStringLiteral("Truck"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("2000")});
  TypeRow(3, {QStringLiteral("Van"), QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("1000")});
  Enter("PPPercEdt", QStringLiteral("100"));
  Enter("NPPPercEdt", QStringLiteral("0"));
  EXPECT_EQ(GetFieldVal(1381), 3450);  // 3000 + 300 + 150
  const QString deleteQuestion = QStringLiteral("Are you sure you want to delete this row?");
  // A blank row: nothing is asked or deleted.
  DeleteRow(0, 6, mrYes);
  EXPECT_EQ(Messages().Texts(), QStringList{"Select the row you want to delete in the table, then click Delete."});
  // No keeps the row.
  DeleteRow(0, 3, mrNo);
  EXPECT_EQ(Messages().Texts(), QStringList{deleteQuestion});
  EXPECT_EQ(grid->Cells(0, 3), QStringLiteral("Van"));
  // Yes deletes it; the deduction follows before the screen is left.
  DeleteRow(0, 3, mrYes);
  EXPECT_EQ(Messages().Texts(), QStringList{deleteQuestion});
  EXPECT_TRUE(grid->Cells(0, 3).isEmpty());
  EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("Truck"));
  EXPECT_EQ(GetFieldVal(1381), 3300);
  EXPECT_TRUE(Screen()->NoteLabel(0)->GetPlainText().contains(QStringLiteral("$3300"))) << ShownText().toStdString();
  // The opening balance row by Ctrl+Delete: the balance goes, the row and its label stay.
  DeleteRow(3, 1, mrYes, true);
  EXPECT_EQ(Messages().Texts(), QStringList{deleteQuestion});
  EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Opening general small business pool balance for current year"));
  EXPECT_TRUE(grid->Cells(3, 1).isEmpty());
  EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("Truck"));
  EXPECT_EQ(GetFieldVal(1381), 300);
  ExpectNextChecked(nullptr, "", 1747, 1745);
  EXPECT_EQ(GetFieldVal(1381), 300);
  EXPECT_EQ(GetWorksheetFieldVal(17, 0, 747), 1700);  // 2000 less its deduction of 300
  const QStringList* rows = nullptr;
  SelectWorksheet(17, 1);
  rows = GetFieldLst(745);
  ASSERT_NE(rows, nullptr);
  EXPECT_FALSE(rows->join(QLatin1Char('\n')).contains(QStringLiteral("Van")));
  EXPECT_TRUE(rows->join(QLatin1Char('\n')).contains(QStringLiteral("Truck")));
  ZeroWorksheetWindow();
}

// On the immediate write-off every row is an asset's: Ctrl+Delete deletes the first; leaving by
// Back stores the table and the results as Next does.
TEST_F(DepreciationPools, DeleteOnTheImmediateWriteOffIsStoredWhateverTheRoute) {
  ASSERT_NO_FATAL_FAILURE(OpenWorksheet("Button1", "TQSTS_imm"));
  TypeRow(1, {QStringLiteral("Drill"), QStringLiteral("100"), QStringLiteral("500")});
  TypeRow(2, {QStringLiteral("Saw"), QStringLiteral("100"), QStringLiteral("300")});
  Enter("PPPercEdt", QStringLiteral("100"));
  Enter("NPPPercEdt", QStringLiteral("0"));
  DeleteRow(1, 1, mrYes, true);
  TXGrid* grid = Screen()->Table();
  EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Saw"));
  EXPECT_EQ(GetFieldVal(1379), 300);
  Click(frame->BtnPrev);
  Settle();
  EXPECT_EQ(ShownName(), QStringLiteral("TQDpr_Sum03"));
  EXPECT_EQ(GetFieldVal(1379), 300);
  EXPECT_EQ(Edit("edtPWOff")->text(), QStringLiteral("300"));
  EXPECT_EQ(GetWorksheetFieldVal(17, 0, 735), 300);
}

// For a screen reader each worksheet button says what it does, and Tab goes from it through its
// group's amounts; the reconciliation reads row by row, the summary's amount (readable, not
// changeable) before the accounts'; no label is a stop on either screen.
TEST_F(DepreciationPools, AVisionImpairedUserHearsWhatEachWorksheetButtonDoes) {
  const TRestoreMode restore(VisionImpairedMode);
  VisionImpairedMode = true;
  OpenSummary();
  const std::pair<const char*, const char*> spoken[] = {
      {"Button1",
       "Click here to use the small business immediate write-off worksheet or press tab to enter values directly"},
      {"Button2", "Click here to use the General small business pool worksheet or press tab to enter values directly"},
      {"Button3",
       "Click here to use the Long life small business pool worksheet or press tab to enter values directly"},
      {"Button4", "Click here to use the Low-value pool worksheet or press tab to enter values directly"},
      {"Button5", "Click here to use the General depreciation worksheet or press tab to enter values directly"},
  };
  for (const auto& [name, caption] : spoken) EXPECT_EQ(Button(name)->text(), QString::fromLatin1(caption)) << name;
  for (TTextLbl* label : Screen()->findChildren<TTextLbl*>(QString(), Qt::FindDirectChildrenOnly)) {
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << label->objectName().toStdString();
  }
  Button("Button1")->setFocus();
  QStringList visited;
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusedControlName();
  }
  EXPECT_EQ(visited, (QStringList{"edtPWOff", "edtNWOff", "edtPWoffAss", "edtNWoffAss", "Button2"}));
  // The reconciliation.
  Enter("tedPDepnTax", QStringLiteral("300"));
  ExpectNextChecked(nullptr, "", 1745, 1720);
  TTaxEdit* summary = Edit("tedPPDepn");
  EXPECT_TRUE(summary->isEnabled());
  EXPECT_TRUE(summary->isReadOnly());
  for (TTextLbl* label : Screen()->findChildren<TTextLbl*>(QString(), Qt::FindDirectChildrenOnly)) {
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << label->objectName().toStdString();
  }
  summary->setFocus();
  visited.clear();
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusedControlName();
  }
  EXPECT_EQ(visited, (QStringList{"DprPP", "tedNPDepn", "DprNP"}));
  ExpectNextChecked(nullptr, "", 1720, 1727);
  EXPECT_EQ(GetFieldVal(336), 300);
}

// For a screen reader the low-value pool's summary speaks its lines; elsewhere they show as a table.
TEST_F(DepreciationPools, TheLowValuePoolSummaryIsSpokenInTheModeForVisionImpairedUsers) {
  const TRestoreMode restore(VisionImpairedMode);
  for (const bool vision : {false, true}) {
    SCOPED_TRACE(vision);
    VisionImpairedMode = vision;
    Restart();
    Jump(4101);
    Click(frame->BtnYes);
    ASSERT_EQ(ShownName(), QStringLiteral("TQLPD_02"));
    Enter("TaxEdit2", QStringLiteral("1000"));
    ExpectNextChecked(nullptr, "", 4102, 4103);
    const QString lines = Screen()->TextLabel(0)->GetPlainText();
    EXPECT_EQ(lines.contains(QStringLiteral("Closing pool balance from previous income year, L: $1")), vision)
        << lines.toStdString();
    EXPECT_EQ(lines.contains(QStringLiteral("(L):")), !vision) << lines.toStdString();
  }
}

TEST_F(DepreciationPools, TheLowValuePoolOfD6) {
  Jump(4101);
  Click(frame->BtnYes);
  ASSERT_EQ(ShownName(), QStringLiteral("TQLPD_02"));
  // On D6 the pool is not a business pool: No is ticked and fixed.
  auto* no = Screen()->Named<QCheckBox>("chbCheckNo");
  EXPECT_TRUE(no->isChecked());
  EXPECT_FALSE(no->isEnabled());
  Enter("TaxEdit2", QStringLiteral("1000"));
  TypeRow(1, {QStringLiteral("Tools"), QStringLiteral("800"), QString(), QString(), QStringLiteral("50")});
  // The summary's copies follow the totals at once.
  EXPECT_EQ(GetFieldVal(714), 400);
  EXPECT_EQ(GetFieldVal(2472), 400);
  EXPECT_EQ(GetFieldVal(721), 525);
  ExpectNextChecked(nullptr, "", 4102, 4103);
  ASSERT_EQ(ShownName(), QStringLiteral("TQLPD_03"));
  const QString lines = Screen()->TextLabel(0)->GetPlainText();
  EXPECT_TRUE(lines.contains(QStringLiteral("$400"))) << lines.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("$875"))) << lines.toStdString();
  ExpectNextChecked(nullptr, "", 4103, 4201);
  EXPECT_EQ(GetFieldVal(1334), 525);
  EXPECT_EQ(GetWorksheetFieldStr(5, 0, 710), QStringLiteral("Low-value Pool Worksheet"));
  // No at the question deletes the pool after asking.
  Jump(4101);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 4201);
  EXPECT_FALSE(HasWorksheets(5));
  EXPECT_TRUE(FieldEmpty(1334));
}

TEST_F(DepreciationPools, ABusinessLowValuePoolIsSplitAndStaysOutOfD6) {
  ASSERT_NO_FATAL_FAILURE(OpenWorksheet("Button4", "TQLPD_02"));
  EXPECT_EQ(LowValuePoolReturnScreen, 1745);
  Tick(Screen()->Named<QCheckBox>("chbCheckYes"));
  Settle();
  TypeRow(1, {QStringLiteral("Shelving"), QString(), QStringLiteral("600"), QString(), QStringLiteral("100")});
  Enter("TaxEdit2", QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 1749, 1750);
  ASSERT_EQ(ShownName(), QStringLiteral("TQLPD_03"));
  EXPECT_EQ(GetFieldVal(1376), 112);  // 600 × 18.75 % = 112.5, to the even 112
  Enter("PPLVPPerc", QStringLiteral("60"));
  ExpectNextChecked("Total apportioned (PP % + NPP %) must equal 100 %.", "PPLVPPerc", 1750, 1745);
  Enter("NPLVPPerc", QStringLiteral("40"));
  ExpectNextChecked(nullptr, "", 1750, 1745);
  EXPECT_EQ(GetFieldVal(1377), 67);
  EXPECT_EQ(GetFieldVal(1378), 45);
  EXPECT_TRUE(FieldEmpty(1334));
  // The D6 question then refuses Yes: the pool is a business pool.
  Jump(4101);
  Messages().Clear();
  Click(frame->BtnYes);
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().startsWith(QStringLiteral("You have previously advised")));
  EXPECT_EQ(CurrentScreenNo, 4101);
}

}  // namespace

// A digit typed into a row's amount before its description is refused with a note that says which
// cell comes first, on the immediate write-off and the pools alike, and nothing is kept.
void ExpectTypingBeforeTheDescriptionRefused(TXGrid* grid, int row, int col) {
  const QPoint at = grid->visualRect(grid->model()->index(row - 1, col)).center();
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::qWait(100);
  QWidget* target = grid->Editor()->isVisible() && grid->Editor()->geometry().contains(at)
                        ? static_cast<QWidget*>(grid->Editor())
                        : grid->viewport();
  QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(grid->viewport(), at));
  QCoreApplication::processEvents();
  ASSERT_EQ(grid->Col(), col);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->Cells(col, row), QString());
  EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Enter \"Description"))) << qPrintable(QToolTip::text());
  QToolTip::hideText();
}

TEST_F(DepreciationPools, TheImmediateWriteOffSaysWhichCellComesFirst) {
  ASSERT_NO_FATAL_FAILURE(OpenWorksheet("Button1", "TQSTS_imm"));
  ExpectTypingBeforeTheDescriptionRefused(Screen()->Table(), 1, 1);
}

TEST_F(DepreciationPools, APoolSaysWhichCellComesFirst) {
  ASSERT_NO_FATAL_FAILURE(OpenWorksheet("Button2", "TQSTS_gen"));
  ExpectTypingBeforeTheDescriptionRefused(Screen()->Table(), 2, 3);
}
