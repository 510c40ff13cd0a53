// Item 18 entered directly, by the simple worksheets and by the manual and trust tables, as a user
// walks it in the program's real window: every route off each screen (Next, Back, the navigator,
// File > Save As, the close box) stores the same; the labels reach the estimate and the lodgment
// text, and come back the same from the saved file.

#include "CapitalGains/CGTScreens.h"
#include "ELSText.h"
#include "FieldTests.h"
#include "MainForm.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <string>

namespace {

enum class TDirectRoute { Next, Back, Navigator, Save, CloseBox };

class CapitalGainsDirectWalk : public walk::TWalkTest {
 protected:
  // A fresh program on the screen named, with the events ticked.
  void StartAt(int screen, const QStringList& events = {}) {
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Taxpayer();
    if (!events.isEmpty()) SetFieldLst(2611, events);
    Show(screen);
  }
  // Leaves the shown screen by the route; false when the route keeps the user there.
  bool Leave(TDirectRoute route, int navigatorTarget, int& saves) {
    Messages().Clear();
    switch (route) {
      case TDirectRoute::Next: walk::Next(); return true;
      case TDirectRoute::Back: walk::Click(FrameWnd->BtnPrev); return true;
      case TDirectRoute::Navigator:
        if (FrameWnd->ActionPanel->isVisible()) {
          // A worksheet screen shows its kind's pick list: its new worksheet entry leaves this one.
          QListWidget* list = FrameWnd->lstPickList;
          list->setCurrentRow(list->count() - 1);
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->currentItem()).center());
          Settle();
          return true;
        }
        if (!FrameWnd->findChild<TNavigatorFrame*>()->Tree()->isVisible()) {
          walk::Next();  // a screen that shows no navigator is left by Next
          return true;
        }
        walk::ChooseInNavigator(navigatorTarget);
        return true;
      case TDirectRoute::Save: {
        QAction* saveAs = form->FindMenuAction(QStringLiteral("saveas"));
        if (!saveAs->isEnabled()) return false;  // a worksheet being entered is finished first
        const QString fileName = home.filePath(QStringLiteral("route%1.tax").arg(++saves));
        SaveAs(fileName);
        EXPECT_TRUE(QFileInfo::exists(fileName)) << Said();
        return false;
      }
      case TDirectRoute::CloseBox:
        form->close();
        Settle();
        EXPECT_TRUE(form->isVisible());
        return false;
    }
    return false;
  }
  static constexpr TDirectRoute kRoutes[] = {TDirectRoute::Next, TDirectRoute::Back, TDirectRoute::Navigator,
                                             TDirectRoute::Save, TDirectRoute::CloseBox};
};

TEST_F(CapitalGainsDirectWalk, EveryRouteOffTheDirectEntryStoresTheLabels) {
  int saves = 0;
  for (TDirectRoute route : kRoutes) {
    SCOPED_TRACE(static_cast<int>(route));
    ASSERT_NO_FATAL_FAILURE(StartAt(2123));
    ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_70")) << Said();
    TypeInto("Label17ATaxEdit", QStringLiteral("300"));
    TypeInto("Label17HTaxEdit", QStringLiteral("500"));
    Leave(route, 2001, saves);
    EXPECT_EQ(GetFieldVal(1578), 300) << Said();
    EXPECT_EQ(GetFieldVal(1579), 500);
    EXPECT_EQ(GetFieldVal(174), 300);
    EXPECT_EQ(GetFieldVal(169), 500);
  }
}

TEST_F(CapitalGainsDirectWalk, TheWorksheetsLabelsReachTheReturnAndComeBackFromTheFile) {
  ASSERT_NO_FATAL_FAILURE(StartAt(2001));
  walk::Yes();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_83")) << Said();
  walk::Click(Named<QRadioButton>("rBtnMethod1"));
  walk::Next();
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT_70")) << Said();
  auto* pages = Named<QTabWidget>("PageControl1");
  QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
  Settle();
  TypeInto("edDiscountOtherTotal", QStringLiteral("1001"));
  TypeInto("edIndexOtherTotal", QStringLiteral("200"));
  TypeInto("edCapOtherPrior", QStringLiteral("400"));
  TypeInto("edIndexOtherLosses", QStringLiteral("200"));
  TypeInto("edDiscountOtherLosses", QStringLiteral("200"));
  walk::Next();
  ASSERT_EQ(CurrentScreenNo, 2201) << Said();
  // Discount row: 1001 - 200 = 801, half of it 400.5 goes to the even 400: 401. Indexed row: 0.
  ExpectAmounts({{1578, 401}, {1579, 1201}, {175, 0}, {174, 401}, {169, 1201}});
  EXPECT_TRUE(FieldChecked(170));
  // The estimate counts the net capital gain; the lodgment text carries the three labels.
  EXPECT_EQ(GetFieldVal(96, true), 401);
  const QStringList lines = BuildELSText();
  const auto tag = [&](const char* name) {
    for (const QString& l : lines)
      if (l.startsWith(QLatin1String(name))) return l.mid(4).trimmed().toLongLong();
    return -1LL;
  };
  EXPECT_EQ(tag("^AWG"), 401);
  EXPECT_EQ(tag("^BQV"), 1201);
  const QString fileName = home.filePath(QStringLiteral("direct.tax"));
  ASSERT_NO_FATAL_FAILURE(SaveAs(fileName));
  CloseWindow();
  FreshProgramState();
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_NO_FATAL_FAILURE(Open(fileName));
  ExpectAmounts({{1578, 401}, {1579, 1201}, {174, 401}, {169, 1201}, {2647, 1001}, {2652, 200}});
  Show(2123);
  EXPECT_EQ(Named<QTabWidget>("PageControl1")->currentIndex(), 1);
  EXPECT_EQ(Named<TTaxEdit>("edLabelNetCapital")->text(), QStringLiteral("401"));
}

TEST_F(CapitalGainsDirectWalk, EveryRouteOffTheTablesStoresTheRows) {
  int saves = 0;
  for (TDirectRoute route : kRoutes) {
    SCOPED_TRACE(static_cast<int>(route));
    ASSERT_NO_FATAL_FAILURE(StartAt(2019, {"ceTrustDistOrManagedFundss", "ceManualCalculations"}));
    ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT02_04")) << Said();
    walk::TypeCell(0, 1, QStringLiteral("Family trust"));
    walk::TypeCell(1, 1, QStringLiteral("100"));
    walk::TypeCell(2, 1, QStringLiteral("250"));
    Leave(route, 2125, saves);
    const QStringList* trust = GetFieldLst(1215);
    ASSERT_TRUE(trust && trust->size() >= 41) << Said();
    EXPECT_EQ(trust->at(0), QStringLiteral("Family trust"));
    EXPECT_EQ(trust->at(10), QStringLiteral("350"));

    Show(2101);
    ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGT02_05")) << Said();
    walk::TypeCell(1, 1, QStringLiteral("Land"));
    walk::TypeCell(2, 1, QStringLiteral("RN"));
    walk::TypeCell(7, 1, QStringLiteral("900"));
    walk::TypeCell(9, 1, QStringLiteral("No"));
    Leave(route, 2125, saves);
    const QStringList* manual = GetFieldLst(1201);
    ASSERT_TRUE(manual && manual->size() >= 21) << Said();
    EXPECT_EQ(manual->mid(0, 10), (QStringList{"Real estate", "Land", "RN", "", "", "", "", "900", "", "No"}));
  }
}

TEST_F(CapitalGainsDirectWalk, EveryRouteOffASimpleWorksheetKeepsItsResults) {
  int saves = 0;
  for (TDirectRoute route : kRoutes) {
    SCOPED_TRACE(static_cast<int>(route));
    ASSERT_NO_FATAL_FAILURE(StartAt(2126, {"ceSimpleWSShares"}));
    ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTSimpleWSShares_01")) << Said();
    TypeInto("DescEdit", QStringLiteral("Telco"));
    TypeInto("DateofAcqEdit", QStringLiteral("01/02/2003"));
    walk::TypeCell(0, 1, QStringLiteral("Acquisition or purchase cost of the CGT asset"));
    walk::TypeCell(1, 1, QStringLiteral("01/02/2003"));
    walk::TypeCell(2, 1, QStringLiteral("4000"));
    TypeInto("DateofCGTEventEdit", QStringLiteral("01/02/2010"));
    TypeInto("CapitalProceedsEdit", QStringLiteral("6000"));
    if (!Leave(route, 2125, saves)) {
      // Still on the worksheet with what was typed; Next stores it.
      EXPECT_EQ(Named<TTaxEdit>("DescEdit")->text(), QStringLiteral("Telco"));
      walk::Next();
    }
    ASSERT_EQ(GetWorksheetCount(1906), 1) << Said();
    EXPECT_EQ(GetWorksheetFieldStr(1906, 0, 710), QStringLiteral("Telco"));
    EXPECT_EQ(GetWorksheetFieldVal(1906, 0, 1135), 2000);
    EXPECT_EQ(GetWorksheetFieldStr(1906, 0, 714), QStringLiteral("SN"));
  }
}

// Leaving the cost table works the results out, as leaving a box does. Shares bought on 01/02/2003
// and sold on 01/02/2010 for 15,000 at a cost of 4,000: held over a year and bought after
// 21/09/1999, so only the discount method applies, with a cost base of 4,000 and a gain of 11,000.
// Before the cost is typed the gain is the whole 15,000 and the cost base nil. The cost is left by
// Tab to the next cell or still being typed when another box is clicked.
TEST_F(CapitalGainsDirectWalk, LeavingTheCostTableWorksTheResultsOut) {
  for (const char* box : {"DescEdit", "CapitalProceedsEdit", "DateofAcqEdit"})
    for (bool tabbed : {true, false}) {
      SCOPED_TRACE(std::string(box) + (tabbed ? " after Tab" : " while typing"));
      ASSERT_NO_FATAL_FAILURE(StartAt(2126, {"ceSimpleWSShares"}));
      ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTSimpleWSShares_01")) << Said();
      TypeInto("DescEdit", QStringLiteral("Telco"));
      TypeInto("DateofAcqEdit", QStringLiteral("01/02/2003"));
      TypeInto("DateofCGTEventEdit", QStringLiteral("01/02/2010"));
      TypeInto("CapitalProceedsEdit", QStringLiteral("15000"));
      EXPECT_EQ(Named<TTaxEdit>("DisGainEdit")->text(), QStringLiteral("15000"));
      walk::TypeCell(0, 1, QStringLiteral("Acquisition or purchase cost of the CGT asset"));
      walk::TypeCell(1, 1, QStringLiteral("01/02/2003"));
      auto* grid = Named<TXGrid>("Table");
      if (tabbed) {
        walk::TypeCell(2, 1, QStringLiteral("4000"));  // Tab: on to the next cell, still in the table
        EXPECT_EQ(grid->Cells(4, 1).trimmed(), QStringLiteral("4000"));
      } else {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
        Settle();
        ASSERT_TRUE(grid->Editor() && grid->Editor()->isVisible());
        QTest::keyClicks(grid->Editor(), QStringLiteral("4000"));
      }
      ASSERT_TRUE(QApplication::focusWidget() == grid || grid->isAncestorOf(QApplication::focusWidget()));
      // The table is left for another box by a click.
      auto* other = Named<TTaxEdit>(box);
      QTest::mouseClick(other, Qt::LeftButton);
      Settle();
      ASSERT_EQ(QApplication::focusWidget(), other) << Said();
      EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
      EXPECT_EQ(Named<TTaxEdit>("ProceedsDisGainEdit")->text(), QStringLiteral("15000"));
      EXPECT_EQ(Named<TTaxEdit>("CostbaseDisGainEdit")->text(), QStringLiteral("4000"));
      EXPECT_EQ(Named<TTaxEdit>("DisGainEdit")->text(), QStringLiteral("11000"));
      EXPECT_FALSE(Named<TTaxEdit>("IndGainEdit")->isEnabled());
      EXPECT_FALSE(Named<TTaxEdit>("OthGainEdit")->isEnabled());
    }
}

// The cost table by keyboard: a cost element chosen from the row's list, then Tab visits the date,
// the amount and the excluded amount in turn; the results follow each cell as it is left; a date
// typed into an amount is refused with a note that says why.
TEST_F(CapitalGainsDirectWalk, TheCostTableTakesEachCellInTurnAndTheResultsFollow) {
  ASSERT_NO_FATAL_FAILURE(StartAt(2126, {"ceSimpleWSShares"}));
  ASSERT_EQ(walk::Shown(), QStringLiteral("TQCGTSimpleWSShares_01")) << Said();
  TypeInto("DescEdit", QStringLiteral("Telco"));
  TypeInto("DateofAcqEdit", QStringLiteral("01/02/2003"));
  TypeInto("DateofCGTEventEdit", QStringLiteral("01/02/2010"));
  TypeInto("CapitalProceedsEdit", QStringLiteral("15000"));
  auto* grid = Named<TXGrid>("Table");
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
  Settle();
  ASSERT_EQ(grid->Col(), 0);
  QTest::keyClick(grid->Editor(), Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(grid->Editor()->ListVisible());
  QTest::keyClick(grid->Editor(), Qt::Key_Return);
  Settle();
  EXPECT_FALSE(grid->Cells(0, 1).isEmpty());
  // (The offscreen desktop activates the list's window; a desktop leaves the program's active.)
  QApplication::setActiveWindow(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  const auto typeAndTab = [&](const QString& text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == grid->Editor()) << (focus ? focus->objectName().toStdString() : "none");
    QTest::keyClicks(focus, text);
    QTest::keyClick(focus, Qt::Key_Tab);
    Settle();
  };
  QTest::keyClick(grid->Editor(), Qt::Key_Tab);
  Settle();
  EXPECT_EQ(grid->Col(), 1);
  typeAndTab(QStringLiteral("01/02/2003"));
  EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("01/02/2003"));
  EXPECT_EQ(grid->Col(), 2);
  typeAndTab(QStringLiteral("4000"));
  EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("4000.00"));
  EXPECT_EQ(grid->Col(), 3);
  // Still in the table, the results show the cost.
  EXPECT_EQ(Named<TTaxEdit>("CostbaseDisGainEdit")->text(), QStringLiteral("4000"));
  EXPECT_EQ(Named<TTaxEdit>("DisGainEdit")->text(), QStringLiteral("11000"));
  // A date typed into an amount: the separator is refused, and the note says why.
  QTest::keyClicks(grid->Editor(), QStringLiteral("01/"));
  EXPECT_EQ(grid->Cells(3, 1), QStringLiteral("01"));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("\"Amounts excluded from cost base\" takes an amount: \"/\" cannot be "
                                             "typed here."));
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
}

// A cost row begun by mistake goes, by Ctrl+Delete, by "Delete row" in the right-click menu of a
// cell of the row (the cell being edited or another), or by hand (BackSpace on its element,
// Delete on its date and amount): the row shows nothing, its cost base included, the results are
// back to the two rows' cost base of 6,280 (6,000 + 280; 15,000 - 6,280 = 8,720 discount gain),
// the rows above it are as they were, and Next and Back store the two rows alone.
TEST_F(CapitalGainsDirectWalk, ACostRowBegunByMistakeIsRemovedAndNothingElseMoves) {
  enum class TWay { CtrlDelete, RightClick, RightClickEdited, ByHand };
  const QStringList kept = {"Acquisition or purchase cost of the CGT asset", "01/02/2003", "6000.00", "", "    6000",
                            "Incidental costs to acquire the CGT asset",     "01/02/2003", "280.00",  "", "     280"};
  for (const TWay way : {TWay::CtrlDelete, TWay::RightClick, TWay::RightClickEdited, TWay::ByHand})
    for (const TDirectRoute route : {TDirectRoute::Next, TDirectRoute::Back}) {
      SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << ", "
                                      << (route == TDirectRoute::Next ? "Next" : "Back"));
      ASSERT_NO_FATAL_FAILURE(StartAt(2126, {"ceSimpleWSShares"}));
      TypeInto("DescEdit", QStringLiteral("Telco"));
      TypeInto("DateofAcqEdit", QStringLiteral("01/02/2003"));
      TypeInto("DateofCGTEventEdit", QStringLiteral("01/02/2010"));
      TypeInto("CapitalProceedsEdit", QStringLiteral("15000"));
      for (int row = 1; row <= 2; ++row) {
        walk::TypeCell(0, row, kept[(row - 1) * 5]);
        walk::TypeCell(1, row, kept[(row - 1) * 5 + 1]);
        walk::TypeCell(2, row, kept[(row - 1) * 5 + 2].chopped(3));
      }
      auto* grid = Named<TXGrid>("Table");
      const auto results = [&] {
        return std::make_pair(Named<TTaxEdit>("CostbaseDisGainEdit")->text(), Named<TTaxEdit>("DisGainEdit")->text());
      };
      EXPECT_EQ(results(), std::make_pair(QStringLiteral("6280"), QStringLiteral("8720")));
      // The mistake: a third row with an amount of 1.
      walk::TypeCell(0, 3, QStringLiteral("Incidental costs that relate to the CGT event"));
      walk::TypeCell(1, 3, QStringLiteral("01/02/2010"));
      walk::TypeCell(2, 3, QStringLiteral("1"));
      EXPECT_EQ(grid->Cells(4, 3).trimmed(), QStringLiteral("1"));
      EXPECT_EQ(results(), std::make_pair(QStringLiteral("6281"), QStringLiteral("8719")));
      Messages().Clear();
      const auto click = [&](Qt::MouseButton button, int col) {
        QTest::mouseClick(grid->viewport(), button, {}, grid->visualRect(grid->model()->index(2, col)).center());
        Settle();
      };
      const QString asked = QStringLiteral(
          "Are you sure you want to delete this row?\r\rRow 3: Incidental costs that relate to the CGT event, "
          "01/02/2010, 1.00, 1");
      if (way == TWay::CtrlDelete) {
        click(Qt::LeftButton, 1);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyPress(focus, Qt::Key_Control);
        QTest::keyPress(focus, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyRelease(focus, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyRelease(focus, Qt::Key_Control, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(Messages().Texts(), QStringList{asked});
      } else if (way == TWay::RightClick || way == TWay::RightClickEdited) {
        // A right click on a cell of the row (on the cell being edited: on its editor); the window
        // follows the press with the request for the menu, as the desktop's does.
        if (way == TWay::RightClickEdited) click(Qt::LeftButton, 2);
        QWidget* target = way == TWay::RightClick ? grid->viewport() : static_cast<QWidget*>(grid->Editor());
        const QPoint at = way == TWay::RightClick ? grid->visualRect(grid->model()->index(2, 2)).center()
                                                  : grid->Editor()->rect().center();
        QTest::mousePress(target, Qt::RightButton, {}, at);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &request);
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        Settle();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu";
        auto* remove = menu->findChild<QAction*>(QStringLiteral("DeleteRowAction"));
        ASSERT_NE(remove, nullptr);
        EXPECT_EQ(remove->text(), QStringLiteral("Delete row\tCtrl+Del"));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
        Settle();
        EXPECT_EQ(Messages().Texts(), QStringList{asked});
      } else {
        click(Qt::LeftButton, 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(grid->Cells(0, 3), QString());
        for (const int col : {1, 2}) {
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // leaving the cleared cell is not refused
          Settle();
          ASSERT_EQ(grid->Col(), col);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle();
        EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
      }
      for (int col = 0; col < 5; ++col) EXPECT_EQ(grid->ShownText(col, 3), QString()) << "column " << col;
      QStringList shown;
      for (int row = 1; row <= 2; ++row)
        for (int col = 0; col < 5; ++col) shown << grid->Cells(col, row);
      EXPECT_EQ(shown, kept);
      EXPECT_EQ(results(), std::make_pair(QStringLiteral("6280"), QStringLiteral("8720")));
      int saves = 0;
      Leave(route, 2125, saves);
      EXPECT_NE(walk::Shown(), QStringLiteral("TQCGTSimpleWSShares_01")) << Said();
      ASSERT_EQ(GetWorksheetCount(1906), 1) << Said();
      const TWorksheetRecordList* records = WorksheetRecords(1906);
      ASSERT_NE(records, nullptr);
      QStringList stored;
      for (const TWorksheetRecord& r : *records)
        if (r.field == 737 && r.cell.list) stored = *r.cell.list;
      EXPECT_EQ(stored, kept);
      EXPECT_EQ(GetWorksheetFieldVal(1906, 0, 1134), 6280);
      EXPECT_EQ(GetWorksheetFieldVal(1906, 0, 1135), 8720);
    }
}

}  // namespace
