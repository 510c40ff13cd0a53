// The capital-gains choice table (2103) in the program's window: the automatic choices, a method
// chosen by hand, Reset, refused loss entries, the screen passing itself by, and every route out
// of it storing what Next stores.

#include "CapitalGains/CGTScreens.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "MainForm.h"
#include "Money.h"
#include "ScreenTestSupport.h"
#include "TableLayouts.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>

namespace {

class CapitalGainsChoiceTable : public walk::TWalkTest {
 protected:
  // A share sale whose gain needs a method choice (indexed 400, discount 1000), 100 of other
  // losses from earlier years, and the table shown.
  void ShowTableWithAChoice() {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ShareSaleWithAChoice();
    SetFieldVal(921, 100);
    Show(2103);
    ASSERT_EQ(walk::Shown(), "TQCGT_62") << Messages().Texts().join('|').toStdString();
  }
  // A share sale whose gain needs a method choice, in the table of manual calculations.
  static void ShareSaleWithAChoice() {
    QStringList row(21);
    row[1] = "Shares";
    row[2] = "SN";
    row[3] = "400";
    row[4] = "1000";
    SetFieldLst(1201, row);
    SetFieldChecked(2668);
  }
  static TXGrid* Grid() { return Named<TXGrid>("XGrid1"); }
  static void Press(const char* button, std::initializer_list<TModalResult> answers) {
    Messages().Clear();
    Messages().answers = answers;
    walk::Click(Named<QPushButton>(button));
  }
  // Types into a cell of the table as a user does: a click on it, the text, Tab.
  static void TypeInto(int col, int row, const QString& text) {
    TXGrid* g = Grid();
    g->scrollTo(g->model()->index(row - 1, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, col)).center());
    Settle();
    QWidget* target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    if (g->Editor() && g->Editor()->isVisible()) g->Editor()->selectAll();
    QTest::keyClicks(target, text);
    target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
  static QString ManualCell(int cell) { return GetFieldLst(1201) ? GetFieldLst(1201)->value(cell) : QString(); }
};

TEST_F(CapitalGainsChoiceTable, LetQivoMakeAllChoicesThenNextStoresTheChoicesAndTheLabels) {
  ASSERT_NO_FATAL_FAILURE(ShowTableWithAChoice());
  EXPECT_TRUE(FieldChecked(2659));
  Press("ApplyLossBtn", {mrYes});
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts()[0].endsWith("\r\n\r\nDo you wish to continue?"));
  EXPECT_EQ(Grid()->Cells(TCGTChoiceGrid::Method, 1), "Indexed");  // (1000 - 100) / 2 is above 400 - 100
  EXPECT_EQ(Grid()->Cells(TCGTChoiceGrid::OtherLossApplied, 1), "100");
  EXPECT_EQ(Grid()->Cells(TCGTChoiceGrid::NetGain, 1).trimmed(), "300.00");
  EXPECT_EQ(ManualCell(6), "");  // the sources are written when the table is left
  Messages().Clear();
  walk::Next();
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('|').toStdString();
  EXPECT_EQ(walk::Position(), 2130);
  EXPECT_EQ(ManualCell(6), "Indexed");
  EXPECT_EQ(ManualCell(14), "100");
  EXPECT_EQ(GetFieldVal(1578), 300);
  EXPECT_EQ(GetFieldVal(174), 300);  // 18A
  EXPECT_EQ(GetFieldVal(169), 400);  // 18H
  EXPECT_EQ(GetWorksheetFieldVal(469, 0, 711), 400);
  EXPECT_EQ(GetWorksheetFieldVal(469, 0, 743), 100);
}

// The table of unapplied losses, made when losses are first shown: it shows the losses left, follows
// the choices, and is a Tab stop between the table of gains and the buttons.
TEST_F(CapitalGainsChoiceTable, TheLossesTableShowsTheLossesLeftAmongTheTabStops) {
  ASSERT_NO_FATAL_FAILURE(ShowTableWithAChoice());
  auto* losses = Named<TXGrid>("XGrid2");
  ASSERT_TRUE(losses && losses->isVisible());
  EXPECT_EQ(losses->Cells(0, 1), "Prior years");
  EXPECT_EQ(losses->Cells(0, 2), "Current year");
  EXPECT_EQ(TextUnits(losses->Cells(2, 1)).Units(),
            TextUnits(QStringLiteral("100")).Units());  // other losses of earlier years
  EXPECT_EQ(TextUnits(losses->Cells(1, 1)).Units(), 0);
  EXPECT_EQ(losses->height(),
            losses->horizontalHeader()->height() + losses->verticalHeader()->length() + 2 * losses->frameWidth());
  QStringList stops;
  for (QWidget* w = Grid()->nextInFocusChain(); w && w != Grid(); w = w->nextInFocusChain())
    if (FrameWnd->CurrentScreen()->isAncestorOf(w) && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
        !w->objectName().isEmpty())
      stops << w->objectName();
  EXPECT_EQ(stops.mid(0, 3), (QStringList{"XGrid2", "ApplyLossBtn", "RestartBtn"}));
  Press("ApplyLossBtn", {mrYes});
  EXPECT_EQ(TextUnits(losses->Cells(2, 1)).Units(), 0);  // applied against the gain
  Messages().Clear();
  walk::Next();
  EXPECT_EQ(walk::Position(), 2130);
}

// The totals bar stands right under the table, clear of the texts above it, and totals the
// table's amounts as they change.
TEST_F(CapitalGainsChoiceTable, TheTotalsBarStandsUnderTheTableAndTotalsItsAmounts) {
  ASSERT_NO_FATAL_FAILURE(ShowTableWithAChoice());
  auto* totals = Named<TXGridTotals>("XGridTotals1");
  ASSERT_TRUE(totals && totals->isVisible());
  EXPECT_EQ(totals->XGrid(), Grid());
  EXPECT_EQ(totals->x(), Grid()->x());
  EXPECT_EQ(totals->y(), Grid()->y() + Grid()->height() - 1);
  for (const char* above : {"lblHeader", "lblDescription"}) {
    auto* label = Named<QWidget>(above);
    ASSERT_TRUE(label) << above;
    EXPECT_FALSE(totals->geometry().intersects(label->geometry())) << above;
  }
  EXPECT_GE(Named<QWidget>("ApplyLossBtn")->y(), totals->geometry().bottom());
  EXPECT_EQ(totals->ShownTotals().value(TCGTChoiceGrid::DiscountGain), "1,000");
  Press("ApplyLossBtn", {mrYes});
  EXPECT_EQ(totals->ShownTotals().value(TCGTChoiceGrid::NetGain), "300.00");
}

// The screen's texts stand one under the other as measured for what they now say, whatever the
// table shows (a label is measured again only when it shows or its width changed).
TEST_F(CapitalGainsChoiceTable, TheTextsKeepTheirMeasureAsTheTableChanges) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ShareSaleWithAChoice();
  Show(2103);
  ASSERT_EQ(walk::Shown(), "TQCGT_62");

  const auto expectMeasured = [] {
    int bottom = 0;
    for (const char* name : {"lblHeader", "lblDescription", "lblAttentionLoss"}) {
      auto* label = Named<TTextLbl>(name);
      ASSERT_TRUE(label) << name;
      if (label->isHidden()) continue;
      const QRect shown = label->geometry();
      label->Refresh();
      EXPECT_EQ(label->geometry(), shown) << name;  // a fresh measure changes nothing
      EXPECT_GE(shown.top(), bottom) << name;
      bottom = shown.bottom();
    }
    EXPECT_GT(Grid()->y(), bottom);
  };
  expectMeasured();
  SetFieldVal(921, 100);  // losses of earlier years: the table asks for them too
  FrameWnd->SelectItem(101);
  Settle();
  Show(2103);
  ASSERT_EQ(walk::Shown(), "TQCGT_62");
  EXPECT_TRUE(Named<TTextLbl>("lblAttentionLoss")->isVisible());
  expectMeasured();
  Press("ApplyLossBtn", {mrYes});
  expectMeasured();
}

TEST_F(CapitalGainsChoiceTable, NextWaitsForTheMethodAndTakesTheOneTyped) {
  ASSERT_NO_FATAL_FAILURE(ShowTableWithAChoice());
  TypeInto(TCGTChoiceGrid::OtherLossApplied, 1, "100");
  Messages().Clear();
  walk::Next();
  EXPECT_EQ(Messages().Texts(), QStringList{"You must choose the method you wish to use."});
  EXPECT_EQ(walk::Position(), 2103);
  EXPECT_EQ(Grid()->Row(), 1);
  TypeInto(TCGTChoiceGrid::Method, 1, "Discount");
  EXPECT_EQ(Grid()->Cells(TCGTChoiceGrid::NetGain, 1).trimmed(), "450.00");
  Messages().Clear();
  walk::Next();
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('|').toStdString();
  EXPECT_EQ(walk::Position(), 2130);
  EXPECT_EQ(ManualCell(6), "Discount");
  EXPECT_EQ(GetFieldVal(174), 450);  // the schedule's discount takes the larger half of 900
  EXPECT_EQ(GetFieldVal(169), 1000);
}

// The table is read back only when it changed since it was shown or last read: a method typed
// and still in its cell when Next is pressed is the one stored, as is a loss typed before it.
TEST_F(CapitalGainsChoiceTable, NextTakesWhatWasTypedSinceTheTableWasLastRead) {
  ASSERT_NO_FATAL_FAILURE(ShowTableWithAChoice());
  TypeInto(TCGTChoiceGrid::OtherLossApplied, 1, "100");
  TXGrid* g = Grid();
  const QModelIndex method = g->model()->index(0, TCGTChoiceGrid::Method);
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(method).center());
  Settle();
  QWidget* target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
  if (g->Editor() && g->Editor()->isVisible()) g->Editor()->selectAll();
  QTest::keyClicks(target, "Discount");
  Messages().Clear();
  walk::Next();
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('|').toStdString();
  EXPECT_EQ(walk::Position(), 2130);
  EXPECT_EQ(ManualCell(6), "Discount");
  EXPECT_EQ(ManualCell(14), "100");
  EXPECT_EQ(GetFieldVal(174), 450);
}

TEST_F(CapitalGainsChoiceTable, ResetDropsTheChoicesAndALossInTheWrongCellIsRefused) {
  ASSERT_NO_FATAL_FAILURE(ShowTableWithAChoice());
  Press("ApplyLossBtn", {mrYes});
  Press("RestartBtn", {mrNo});
  EXPECT_EQ(Grid()->Cells(TCGTChoiceGrid::Method, 1), "Indexed");  // No changes nothing
  Press("RestartBtn", {mrYes});
  EXPECT_EQ(Grid()->Cells(TCGTChoiceGrid::Method, 1), "");
  EXPECT_EQ(Grid()->Cells(TCGTChoiceGrid::OtherLossApplied, 1), "");
  EXPECT_EQ(ManualCell(6), "");
  // With collectable losses the collectable column shows; a share row refuses an entry there.
  SetFieldVal(920, 50);
  Show(2103);
  Messages().Clear();
  TypeInto(TCGTChoiceGrid::CollectableLossApplied, 1, "5");
  ASSERT_FALSE(Messages().Texts().isEmpty());
  EXPECT_EQ(Messages().Texts()[0], "Collectable losses can only be applied against collectable gains.");
  EXPECT_EQ(Grid()->Cells(TCGTChoiceGrid::CollectableLossApplied, 1), "");
}

TEST_F(CapitalGainsChoiceTable, WithNothingToChooseTheTablePassesItselfByAndTheLabelsFollow) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  QStringList row(21);
  row[1] = "Land";
  row[2] = "RN";
  row[4] = "1001";
  SetFieldLst(1201, row);
  Show(2103);
  EXPECT_EQ(walk::Position(), 2130);
  EXPECT_EQ(walk::Shown(), "TQCGT_Summary");
  EXPECT_EQ(GetFieldVal(1578), 500);
  EXPECT_EQ(GetFieldVal(169), 1001);
}

// Gains that are deferred stay out of the choices and the check: a gain the user defers gives no
// row, a rollover on marriage breakdown gives a row that is deferred (no loss against it, a net gain
// of 0), and a capital loss of a worksheet whose defer box is ticked is a loss like any other. With
// every gain deferred and losses of earlier years, the choices the program makes pass the check.
TEST_F(CapitalGainsChoiceTable, DeferredGainsStayOutOfTheChoicesAndTheCheck) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  // A disposal of shares with an indexed and a discount gain (or a capital loss), rollover boxes
  // as given.
  const auto parcel = [](int number, bool marriageBreakdown, bool deferBox, double loss) {
    SelectWorksheet(451, number);
    SetFieldStr(710, QStringLiteral("Parcel %1").arg(number));
    SetFieldChecked(1196);
    SetFieldStr(714, QStringLiteral("SN"));
    if (loss > 0) {
      SetFieldVal(1141, loss);
    } else {
      SetFieldVal(1132, 400);
      SetFieldVal(1135, 1000);
    }
    SetFieldChecked(720);
    if (marriageBreakdown) SetFieldChecked(722);
    if (deferBox) SetFieldChecked(1148);
    StoreWorksheet(451, number);
  };
  parcel(1, false, true, 0);  // deferred by the user: no row
  parcel(2, true, false, 0);  // deferred on marriage breakdown
  parcel(3, true, false, 0);
  parcel(4, false, true, 250);  // a capital loss, the defer box ticked
  ZeroWorksheetWindow();
  SetFieldChecked(2668);
  SetFieldVal(921, 100);
  Show(2103);
  ASSERT_EQ(walk::Shown(), "TQCGT_62") << Messages().Texts().join('|').toStdString();
  TXGrid* g = Grid();
  QStringList descriptions;
  for (int r = 1; r < g->RowCount(); ++r) descriptions << g->Cells(TCGTChoiceGrid::Description, r);
  EXPECT_EQ(descriptions, (QStringList{"Parcel 4 - Disposal", "Parcel 2 - Disposal", "Parcel 3 - Disposal"}));
  Press("ApplyLossBtn", {mrYes});
  for (int r = 1; r < g->RowCount(); ++r) {
    SCOPED_TRACE(g->Cells(TCGTChoiceGrid::Description, r).toStdString());
    EXPECT_EQ(g->Cells(TCGTChoiceGrid::OtherLossApplied, r), "");
    if (g->Cells(TCGTChoiceGrid::Loss, r).isEmpty()) {
      EXPECT_EQ(g->Cells(TCGTChoiceGrid::NetGain, r), "0");
    }
  }
  Messages().Clear();
  walk::Next();
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Messages().Texts().join('|').toStdString();
  EXPECT_EQ(walk::Position(), 2130);
  EXPECT_EQ(GetFieldVal(1578), 0);
  EXPECT_EQ(GetFieldVal(175), 350);  // this year's loss and the earlier years' losses, unapplied
}

// Every route out of the table stores the choices and the labels that Next stores.
TEST_F(CapitalGainsChoiceTable, EveryRouteOutStoresWhatNextStores) {
  for (walk::TLeaveRoute route : {walk::TLeaveRoute::Next, walk::TLeaveRoute::Back, walk::TLeaveRoute::Navigator,
                                  walk::TLeaveRoute::SaveAs, walk::TLeaveRoute::Close}) {
    SCOPED_TRACE(walk::RouteName(route));
    ASSERT_NO_FATAL_FAILURE(ShowTableWithAChoice());
    ScreenHistory.append(2125);  // the table was reached from the event selection
    Press("ApplyLossBtn", {mrYes});
    Messages().Clear();
    switch (route) {
      case walk::TLeaveRoute::Next: walk::Next(); break;
      case walk::TLeaveRoute::Back: walk::Click(FrameWnd->BtnPrev); break;
      case walk::TLeaveRoute::Navigator:
        FrameWnd->SelectItem(101);
        Settle();
        break;
      case walk::TLeaveRoute::SaveAs: ASSERT_NO_FATAL_FAILURE(SaveAs(home.filePath("choices.tax"))); break;
      case walk::TLeaveRoute::Close:
        Messages().answers = {mrCancel};  // the close stops at the save question
        form->close();
        Settle();
        break;
    }
    EXPECT_EQ(ManualCell(6), "Indexed");
    EXPECT_EQ(ManualCell(14), "100");
    EXPECT_EQ(GetFieldVal(174), 300);
    EXPECT_EQ(GetFieldVal(175), 0);
    CloseWindow();
    FreshProgramState();
  }
}

}  // namespace
