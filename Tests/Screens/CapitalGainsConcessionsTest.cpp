// Item 18's closing screens in the program's real window: the deferred gains (2105), the small
// business concessions (2104), the scrip for scrip rollovers (2106), the CGT schedule (2107), and
// the hedging financial arrangements (2108, 2109). Their checks as a user meets them, what each
// stores in the CGT schedule and the assets, and every route off them.

#include "CGTConcessions.h"
#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "MainForm.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

using namespace walk;

namespace {

const QString kIncomplete = QStringLiteral("You must complete this section before saving.");

class CapitalGainsConcessions : public TWalkTest {
 protected:
  // The program started for a taxpayer in the middle of the calculated method of item 18.
  void Start() {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1964"));
    SetFieldChecked(2);
    SetFieldChecked(170);
    SetFieldChecked(2668);
    SetFieldStr(2624, QStringLiteral("E"));
  }
  // The CGT schedule as the choice table leaves it for one discount gain of `gain` (no losses).
  static void ScheduleForDiscountGain(double gain) {
    SelectWorksheet(469, 1);
    SetFieldStr(710, QStringLiteral("Capital gains tax (CGT) schedule 2001"));
    SetFieldVal(730, gain);
    SetFieldVal(1112, gain);
    SetFieldVal(1109, gain);
    SetFieldVal(1115, std::ceil(gain / 2));
    StoreWorksheet(469, 1);
    SetFieldVal(1579, gain);
  }
  static void StoreAsset(int kind, int number, std::initializer_list<std::pair<int, QVariant>> values) {
    SelectWorksheet(kind, number);
    for (const auto& [field, value] : values) {
      if (value.typeId() == QMetaType::Bool)
        SetFieldChecked(field);
      else if (value.typeId() == QMetaType::QString)
        SetFieldStr(field, value.toString());
      else
        SetFieldVal(field, value.toDouble());
    }
    StoreWorksheet(kind, number);
  }
  // Rows of the concession table as the choice table writes them.
  static void ConcessionRows(std::initializer_list<QStringList> rows) {
    QStringList cells;
    for (const QStringList& r : rows) {
      QStringList row = r;
      while (row.size() < 9) row.insert(row.size() - 2, QString());
      cells << row;
    }
    SetFieldLst(801, cells);
  }
  static double Schedule(int field) { return GetWorksheetFieldVal(469, 0, field); }
  static QStringList StoredList(int kind, int number, int field) {
    SelectWorksheet(kind, number);
    const QStringList list = GetFieldLst(field) ? *GetFieldLst(field) : QStringList();
    StoreWorksheet(kind, number);
    return list;
  }
  static double Amount(const QString& cell) { return FromUnits(NumberCellUnits(cell)); }
  static TXGrid* Grid() { return FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table")); }
  // Clears a cell of the shown table as a user does: a click on it, Delete over its text, Tab.
  static void ClearCell(int col, int row) {
    TXGrid* g = Grid();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, col)).center());
    Settle();
    if (g->Editor() && g->Editor()->isVisible()) {
      g->Editor()->selectAll();
      QTest::keyClick(g->Editor(), Qt::Key_Delete);
      QTest::keyClick(g->Editor(), Qt::Key_Tab);
    }
    Settle();
  }
  // Presses a button that must keep the user on `here` with `message`, the cursor in the table at
  // the column given.
  void ExpectKept(QAbstractButton* button, int here, const QString& message, int column, int row = 1) {
    TChildForm* shown = FrameWnd->CurrentScreen();
    Messages().Clear();
    Click(button);
    EXPECT_EQ(Messages().Texts(), QStringList{message});
    EXPECT_EQ(FrameWnd->CurrentScreen(), shown);
    EXPECT_EQ(CurrentScreenNo, here);
    QWidget* focus = QApplication::focusWidget();
    while (focus && focus != Grid()) focus = focus->parentWidget();
    EXPECT_EQ(focus, Grid()) << "the focus is not in the table";
    EXPECT_EQ(Grid()->Col(), column);
    EXPECT_EQ(Grid()->Row(), row);
  }
};

// ---- the closing run without anything to defer, concede or roll over ------------------------------

TEST_F(CapitalGainsConcessions, NothingToDeferConcedeOrRollOverGoesStraightToTheSchedule) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ScheduleForDiscountGain(1001);
  Show(2130);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_Summary")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_67")) << Said();
  EXPECT_EQ(CurrentScreenNo, 2107);
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
  // The concessions' totals are still worked out from the choice table's figures.
  EXPECT_EQ(Schedule(1126), 501);
  EXPECT_EQ(Schedule(1129), 500);
  EXPECT_EQ(Schedule(1131), 500);
  EXPECT_EQ(GetFieldVal(1578), 500);
  EXPECT_EQ(GetFieldVal(174), 500);
  EXPECT_EQ(Schedule(1134), 0);
  EXPECT_EQ(GetWorksheetFieldStr(469, 0, 1135), QString());
  EXPECT_FALSE(GetWorksheetValue(469, 0, 1136).toBool());
  // The schedule shows its parts read-only.
  TTaxEdit* net = FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QStringLiteral("Field1131"));
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(net->text(), QStringLiteral("500"));
  EXPECT_TRUE(net->isReadOnly());
  EXPECT_EQ(FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QStringLiteral("Field1114"))->text(), QString());
  EXPECT_EQ(FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QStringLiteral("Field1115"))->text(),
            QStringLiteral("501"));
  // Back passes over the screens that skipped themselves.
  Click(FrameWnd->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 2130) << Said();
  Next();
  ASSERT_EQ(CurrentScreenNo, 2107) << Said();
  // Next leaves the calculated flow for the next item; the schedule is kept as shown.
  Next();
  EXPECT_EQ(CurrentScreenNo, 2201) << Said();
  EXPECT_FALSE(FieldChecked(2668));
  EXPECT_EQ(Schedule(1131), 500);
  EXPECT_EQ(GetFieldVal(174), 500);
}

// For a screen reader, leaving the last amount of a part brings the next part's title to the top of
// the view, wherever the layout has put it.
TEST_F(CapitalGainsConcessions, LeavingAPartsLastAmountBringsTheNextPartIntoViewForAScreenReader) {
  const TRestoreMode restore(VisionImpairedMode);
  VisionImpairedMode = true;
  ASSERT_NO_FATAL_FAILURE(Start());
  ScheduleForDiscountGain(1001);
  Show(2130);
  Next();
  ASSERT_EQ(CurrentScreenNo, 2107) << Said();
  TChildForm* schedule = FrameWnd->CurrentScreen();
  auto* area = schedule->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName), Qt::FindDirectChildrenOnly);
  ASSERT_NE(area, nullptr);
  ASSERT_GT(area->verticalScrollBar()->maximum(), 0) << "the schedule fits the view: nothing to scroll";
  const struct {
    const char* last;
    const char* next;
  } cases[] = {{"Field734", "Part2Lbl"}, {"Field738", "Part3Lbl"}, {"Field1113", "Part5Lbl"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    auto* edit = schedule->findChild<TTaxEdit*>(QString::fromLatin1(c.last));
    auto* title = schedule->findChild<QLabel*>(QString::fromLatin1(c.next));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(title, nullptr);
    area->verticalScrollBar()->setValue(0);
    edit->setFocus();
    QApplication::processEvents();
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();
    const int top = title->mapTo(area->widget(), QPoint(0, 0)).y();
    EXPECT_GT(top, 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), std::min(top, area->verticalScrollBar()->maximum()));
  }
}

// ---- 2105 -----------------------------------------------------------------------------------------------

TEST_F(CapitalGainsConcessions, TheDeferredGainsAreListedAndTheExemptionGoesIntoTheSchedule) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ScheduleForDiscountGain(1000);
  StoreAsset(454, 1, {{710, "Shop"}, {714, "RA"}, {1135, 5000.0}, {746, true}});
  StoreAsset(451, 1, {{710, "Bank shares"}, {714, "SN"}, {1132, 400.0}, {1135, 1000.0}, {1148, true}});
  Show(2105);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_65")) << Said();
  TXGrid* g = Grid();
  EXPECT_EQ(g->Cells(0, 1), QStringLiteral("Bank shares"));  // the highest indexed gain first
  EXPECT_EQ(g->Cells(5, 1).trimmed(), QStringLiteral("400"));
  EXPECT_EQ(g->Cells(6, 1), QStringLiteral("Other"));
  EXPECT_EQ(g->Cells(0, 2), QStringLiteral("Shop"));
  EXPECT_EQ(g->Cells(6, 2), QStringLiteral("Small business 15-year exemption"));
  EXPECT_TRUE(g->GetColumnReadOnly(5));
  Next();
  EXPECT_EQ(CurrentScreenNo, 2107) << Said();  // no concession or rollover to enter
  EXPECT_EQ(Schedule(1134), 5000);
  EXPECT_EQ(GetWorksheetFieldStr(469, 0, 1135), QStringLiteral("R"));
  EXPECT_EQ(GetFieldLst(802)->size(), 14);  // the table as shown
}

// ---- 2104 -----------------------------------------------------------------------------------------------

TEST_F(CapitalGainsConcessions, EachConcessionCheckKeepsTheUserOnItsCell) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ScheduleForDiscountGain(2000);  // the row shows the gain after the CGT discount
  StoreAsset(454, 1, {{710, "Shop"}, {714, "RA"}, {1135, 2000.0}});
  ConcessionRows({{"Shop - Disposal", "", "   1000.00", "", "454", "1"}});
  Show(2104);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_64")) << Said();
  struct {
    const char *sbaar, *sbre, *sbro;
    const char* message;
    int column;
  } cases[] = {
      {"501", "0", "0", "The SBAA reduction cannot be greater than 50% of the capital gain shown.", 4},
      {"500", "501", "0",
       "The SBRE concession cannot exceed the amount of the capital gain shown less any SBAA reduction applied.", 5},
      {"500", "0", "501",
       "The SBRO concession cannot exceed the amount of the capital gain shown less any SBAA reduction applied.", 6},
      {"500", "300", "201",
       "The total SBRE and SBRO concession applied cannot be greater than the amount of the capital gain shown "
       "less any SBAA reduction applied.",
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    TypeCell(4, 1, QString::fromLatin1(c.sbaar));
    TypeCell(5, 1, QString::fromLatin1(c.sbre));
    TypeCell(6, 1, QString::fromLatin1(c.sbro));
    ExpectKept(FrameWnd->BtnNext, 2104, QString::fromLatin1(c.message), c.column);
  }
  // Back runs the check too; a refused screen stores nothing.
  ExpectKept(FrameWnd->BtnPrev, 2104,
             QStringLiteral("The total SBRE and SBRO concession applied cannot be greater than the amount of the "
                            "capital gain shown less any SBAA reduction applied."),
             5);
  EXPECT_EQ(Schedule(1117), 0);
  TypeCell(6, 1, QStringLiteral("200"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 2107) << Said();
  EXPECT_EQ(Schedule(1117), 500);
  EXPECT_EQ(Schedule(1120), 300);
  EXPECT_EQ(Schedule(1123), 200);
  EXPECT_EQ(Schedule(1126), 2000);
  EXPECT_EQ(Schedule(1129), 0);
  EXPECT_TRUE(FieldZero(1578, false));  // a zero net gain beside gains
}

TEST_F(CapitalGainsConcessions, TheKeysWalkTheConcessionCellsRowByRow) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ScheduleForDiscountGain(4000);
  StoreAsset(454, 1, {{710, "Shop"}, {714, "RA"}, {1135, 2000.0}});
  StoreAsset(454, 2, {{710, "Yard"}, {714, "RA"}, {1135, 2000.0}});
  ConcessionRows(
      {{"Shop - Disposal", "", "   1000.00", "", "454", "1"}, {"Yard - Disposal", "", "   1000.00", "", "454", "2"}});
  Show(2104);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_64")) << Said();
  TXGrid* g = Grid();
  const auto press = [g](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    Settle();
  };
  const auto at = [g](int col, int row) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, col)).center());
    Settle();
  };
  struct {
    int col, row, key;
    Qt::KeyboardModifiers modifiers;
    int toCol, toRow;
  } cases[] = {
      {6, 1, Qt::Key_Tab, Qt::NoModifier, 4, 2},     // from the SBRO column to the next row's SBAAR
      {6, 2, Qt::Key_Tab, Qt::NoModifier, 4, 1},     // from the last row to the first
      {6, 2, Qt::Key_Return, Qt::NoModifier, 4, 1},  // Enter likewise
      {4, 2, Qt::Key_Tab, Qt::NoModifier, 5, 2},     // within the row as usual
      {4, 2, Qt::Key_Return, Qt::NoModifier, 4, 2},  // Enter elsewhere does nothing
      {4, 2, Qt::Key_Backtab, Qt::ShiftModifier, 6, 1},
      {4, 1, Qt::Key_Backtab, Qt::ShiftModifier, 6, 2},  // from the first row to the last
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.col * 100 + c.row * 10 + (c.key == Qt::Key_Tab ? 1 : 0));
    at(c.col, c.row);
    ASSERT_EQ(g->Col(), c.col);
    press(c.key, c.modifiers);
    EXPECT_EQ(g->Col(), c.toCol);
    EXPECT_EQ(g->Row(), c.toRow);
  }
}

TEST_F(CapitalGainsConcessions, TheRowsOfOneTrustKeepTheirOwnConcessionsThroughSaveAndOpen) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ScheduleForDiscountGain(8000);
  StoreAsset(452, 1, {{710, "Unit trust"}, {714, "UA"}, {1135, 1000.0}});
  // A trust worksheet's disposal and active-asset category, a trust distribution's two active-asset
  // categories and the third row of the manual table.
  ConcessionRows({{"Unit trust - Disposal", "", "   1000.00", "", "452", "1"},
                  {"Unit trust - Trust SBAA/Ind", "    600.00", "", "", "452", "1"},
                  {"Family trust - Trust SBAA/Ind", "    400.00", "", "", "1215", "0"},
                  {"Family trust - Trust SBAA/Dis", "", "   2000.00", "", "1215", "0"},
                  {"Goodwill", "", "", "    900.00", "1201", "2"}});
  const QStringList blank = *GetFieldLst(801);
  Show(2104);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_64")) << Said();
  const char* typed[5][3] = {
      {"500", "100", "0"}, {"300", "0", "0"}, {"0", "40", "0"}, {"1000", "0", "500"}, {"0", "0", "900"}};
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) TypeCell(4 + c, r + 1, QString::fromLatin1(typed[r][c]));
  Next();
  ASSERT_EQ(CurrentScreenNo, 2107) << Said();
  EXPECT_EQ(Schedule(1116), 300);   // SBAAR, indexation: the trust worksheet's category
  EXPECT_EQ(Schedule(1117), 1500);  // SBAAR, discount
  EXPECT_EQ(Schedule(1119), 40);
  EXPECT_EQ(Schedule(1120), 100);
  EXPECT_EQ(Schedule(1123), 500);
  EXPECT_EQ(Schedule(1124), 900);

  const QString fileName = home.filePath(QStringLiteral("concessions.tax"));
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  EXPECT_EQ(WorksheetNumbers(1201), std::vector<int>({1, 2, 3}));
  // The choice table writes its rows again without concessions; each row gets its own back.
  SetFieldLst(801, blank);
  Show(2104);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_64")) << Said();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(Amount(Grid()->Cells(4 + c, r + 1)), QString::fromLatin1(typed[r][c]).toDouble())
          << "row " << r + 1 << " column " << 4 + c;
}

TEST_F(CapitalGainsConcessions, EveryRouteOffTheConcessionsStoresTheSame) {
  enum class TRoute { Next, Back, Navigator, Save, CloseBox };
  int saves = 0;
  for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Navigator, TRoute::Save, TRoute::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(route));
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(Start());
    ScheduleForDiscountGain(2000);
    StoreAsset(454, 1, {{710, "Shop"}, {714, "RA"}, {1135, 2000.0}});
    ConcessionRows({{"Shop - Disposal", "", "   1000.00", "", "454", "1"}});
    Show(2130);
    Next();
    ASSERT_EQ(Shown(), QStringLiteral("TQCGT_64")) << Said();
    TypeCell(4, 1, QStringLiteral("300"));
    TypeCell(5, 1, QStringLiteral("200"));
    Messages().Clear();
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back: Click(FrameWnd->BtnPrev); break;
      case TRoute::Navigator: ChooseInNavigator(2125); break;
      case TRoute::Save: {
        const QString fileName = home.filePath(QStringLiteral("route%1.tax").arg(++saves));
        SaveAs(fileName);
        EXPECT_TRUE(QFileInfo::exists(fileName)) << Said();
        EXPECT_EQ(CurrentScreenNo, 2104);
        break;
      }
      case TRoute::CloseBox:
        // The window stays open on the item's screens; what was typed stays on the screen.
        form->close();
        Settle();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(CurrentScreenNo, 2104);
        Next();
        break;
    }
    if (route != TRoute::Save) {
      EXPECT_NE(CurrentScreenNo, 2104) << Said();
    }
    const QStringList stored = StoredList(454, 1, 719);
    ASSERT_EQ(stored.size(), 4) << Said();
    EXPECT_EQ(stored[0], QStringLiteral("SBAA concessions"));
    EXPECT_EQ(Amount(stored[1]), 300);
    EXPECT_EQ(Amount(stored[2]), 200);
    EXPECT_EQ(Schedule(1117), 300);
    EXPECT_EQ(Schedule(1120), 200);
    EXPECT_EQ(Schedule(1129), 500);  // 2000 less the discount of 1000 and the concessions
    EXPECT_EQ(GetFieldVal(1578), 500);
  }
}

// ---- 2106 -----------------------------------------------------------------------------------------------

TEST_F(CapitalGainsConcessions, TheScripForScripAmountsMustAddUpToTheProceeds) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ScheduleForDiscountGain(1000);
  StoreAsset(451, 1, {{710, "Old Co"}, {714, "SN"}, {1133, 5000.0}, {1134, 3000.0}, {724, true}, {1148, true}});
  Show(2130);
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_65")) << Said();  // the rollover defers the gain
  Next();                                                    // past the concessions, which have nothing to show
  ASSERT_EQ(Shown(), QStringLiteral("TQCGT_66")) << Said();
  EXPECT_EQ(Grid()->Cells(0, 1), QStringLiteral("Old Co"));
  EXPECT_EQ(Grid()->Cells(4, 1).trimmed(), QStringLiteral("5000"));
  TypeCell(2, 1, QStringLiteral("4000"));
  TypeCell(3, 1, QStringLiteral("999"));
  ExpectKept(FrameWnd->BtnNext, 2106,
             QStringLiteral("Market value of replacement plus other consideration must equal total capital proceeds."),
             2);
  // Back is not checked, and stores what was typed.
  Click(FrameWnd->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 2105) << Said();
  EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1147), 999);
  Show(2106);
  EXPECT_EQ(Grid()->Cells(3, 1).trimmed(), QStringLiteral("999"));
  TypeCell(3, 1, QStringLiteral("1000"));
  Next();
  EXPECT_EQ(CurrentScreenNo, 2107) << Said();
  EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1146), 4000);
  EXPECT_EQ(GetWorksheetFieldVal(451, 0, 1147), 1000);
  EXPECT_TRUE(GetWorksheetValue(469, 0, 1136).toBool());
  EXPECT_EQ(Schedule(1137), 3000);
  EXPECT_EQ(Schedule(1138), 4000);
  EXPECT_EQ(Schedule(1139), 1000);
  EXPECT_TRUE(FrameWnd->CurrentScreen()->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isChecked());
}

// ---- 2108 and 2109 ----------------------------------------------------------------------------------------

TEST_F(CapitalGainsConcessions, AHedgingArrangementTakesOneAmountAndIsStoredAsTN) {
  ASSERT_NO_FATAL_FAILURE(Start());
  SetFieldLst(2611, QStringList{"ceFinancialArrangements"});
  Show(2125);
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQCGTTofa_01")) << Said();
  EXPECT_EQ(GetFieldLst(2618)->join(QLatin1Char(',')), QStringLiteral("ceFinancialArrangements"));
  TypeField(710, QStringLiteral("Currency swap"));
  TypeField(1135, QStringLiteral("700"));
  // A second amount is refused as it is typed.
  Messages().Clear();
  TTaxEdit* loss = Screen()->EditFor(1141);
  loss->setFocus();
  QTest::keyClicks(loss, QStringLiteral("5"));
  Settle();
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Data can only be entered for one type of capital gain, or for a capital loss."});
  EXPECT_EQ(loss->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), loss);
  // The worksheet is incomplete while it is shown: it is not saved.
  const QString fileName = home.filePath(QStringLiteral("tofa.tax"));
  QAction* saveAs = form->FindMenuAction(QStringLiteral("saveas"));
  ASSERT_NE(saveAs, nullptr);
  if (saveAs->isEnabled()) {
    Messages().Clear();
    SaveAs(fileName);
    EXPECT_EQ(UnexpectedMessages(), QStringList{kIncomplete});
  }
  EXPECT_FALSE(QFileInfo::exists(fileName));
  EXPECT_EQ(Screen()->EditFor(1135)->text(), QStringLiteral("700"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQCGTTofa_02")) << Said();
  ASSERT_EQ(GetWorksheetCount(2017), 1);
  EXPECT_EQ(GetWorksheetFieldStr(2017, 0, 710), QStringLiteral("Currency swap"));
  EXPECT_EQ(GetWorksheetFieldVal(2017, 0, 1135), 700);
  EXPECT_EQ(GetWorksheetFieldStr(2017, 0, 714), QStringLiteral("TN"));
  EXPECT_TRUE(GetWorksheetValue(2017, 0, 1196).toBool());
  // Yes begins another arrangement; one left empty is not kept.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQCGTTofa_01")) << Said();
  EXPECT_EQ(Screen()->EditFor(710)->text(), QString());
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQCGTTofa_02")) << Said();
  EXPECT_EQ(GetWorksheetCount(2017), 1);
  // No goes on to the choice table, the last event being done; with no choice to make there it
  // passes itself by for the summary.
  No();
  EXPECT_EQ(CurrentScreenNo, 2130) << Said();
  EXPECT_EQ(GetWorksheetCount(2017), 1);
}

TEST_F(CapitalGainsConcessions, LeavingAHedgingAmountWithTwoFilledBlanksIt) {
  ASSERT_NO_FATAL_FAILURE(Start());
  SetFieldLst(2611, QStringList{"ceFinancialArrangements"});
  Show(2108);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGTTofa_01")) << Said();
  TTaxEdit* gain = Screen()->EditFor(1138);
  TTaxEdit* loss = Screen()->EditFor(1141);
  gain->setText(QStringLiteral("300"));  // two amounts: pasted, where no key is typed
  loss->setFocus();
  loss->setText(QStringLiteral("200"));
  Messages().Clear();
  gain->setFocus();
  Settle();
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Data can only be entered for one type of capital gain, or for a capital loss."});
  EXPECT_EQ(loss->text(), QString());
  EXPECT_EQ(gain->text(), QStringLiteral("300"));
}

// Amounts typed as a hand types them: a click into the box, Ctrl+A over what it shows, the keys
// with their cents, Tab. A second amount is one refusal, told once however many keys it took; the
// box is empty and the first amount stays. Entered again, the box refuses again and says so again.
TEST_F(CapitalGainsConcessions, ASecondHedgingAmountTypedIsRefusedWithOneMessage) {
  ASSERT_NO_FATAL_FAILURE(Start());
  SetFieldLst(2611, QStringList{"ceFinancialArrangements"});
  Show(2108);
  ASSERT_EQ(Shown(), QStringLiteral("TQCGTTofa_01")) << Said();
  const auto typeByHand = [](TTaxEdit* box, const QString& keys) {
    const QPoint at = box->rect().center();
    QTest::mousePress(box, Qt::LeftButton, {}, at);
    QTest::qWait(100);
    QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    Settle();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, keys);
    QTest::keyClick(box, Qt::Key_Tab);
    Settle();
  };
  const QStringList once{"Data can only be entered for one type of capital gain, or for a capital loss."};
  TTaxEdit* discount = Screen()->EditFor(1135);
  TTaxEdit* other = Screen()->EditFor(1138);
  Messages().Clear();
  typeByHand(discount, QStringLiteral("21400.00"));
  EXPECT_EQ(Messages().Texts(), QStringList()) << Said();
  EXPECT_EQ(discount->text(), QStringLiteral("21400"));
  typeByHand(other, QStringLiteral("58430.55"));
  EXPECT_EQ(Messages().Texts(), once);
  EXPECT_EQ(other->text(), QString());
  EXPECT_EQ(discount->text(), QStringLiteral("21400"));
  // Entered again and typed into: a second refusal, said again.
  Messages().Clear();
  typeByHand(other, QStringLiteral("5"));
  EXPECT_EQ(Messages().Texts(), once);
  EXPECT_EQ(other->text(), QString());
  // With the first amount taken out, the other takes its amount.
  Messages().Clear();
  typeByHand(discount, QStringLiteral("\b"));
  typeByHand(other, QStringLiteral("300"));
  EXPECT_EQ(Messages().Texts(), QStringList()) << Said();
  EXPECT_EQ(discount->text(), QString());
  EXPECT_EQ(other->text(), QStringLiteral("300"));
}

}  // namespace
