// Every screen of the screen table, used by hand in the program's own window: the tables' tick
// boxes take a click pressed, held a moment and released, are reached by Tab and Shift+Tab alike
// and refuse a typed key with a note; Ctrl+Delete asks about the row whichever key is released
// first; the totals follow a table scrolled sideways; a click into an amount box showing 0 and
// typing replaces the 0; a read-only box takes no typing.

#include "ScreenSweepSupport.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <iostream>

namespace {

using sweep::EveryScreenNumber;
using sweep::HandClick;

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
 public:
  explicit TPaintCounter(QWidget* w) : watched(w) { w->installEventFilter(this); }
  ~TPaintCounter() override {
    if (watched) watched->removeEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }

 private:
  QPointer<QWidget> watched;
};

bool IsAmountBox(const TTaxEdit* e) {
  switch (e->NumericType()) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntPercentage:
    case ntNumeric:
    case ntCPI:
    case ntDecimals4: return true;
    default: return false;
  }
}

class TableScreenSweep : public sweep::TScreenSweep {
 protected:
  static int TickColumn(const TXGrid* grid) {
    for (int c = 0; c < grid->ColCount(); ++c) {
      const TXGridColumn& col = grid->Column(c);
      if (col.EditStyle == esCheckBox && !col.ReadOnly && !col.Disabled && !grid->isColumnHidden(c) &&
          grid->columnWidth(c) > 0)
        return c;
    }
    return -1;
  }
};

TEST_F(TableScreenSweep, TickBoxesTakeTheFirstHandClickAndTheKeyboard) {
  int tables = 0;
  for (const int number : EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    for (TXGrid* grid : Shown<TXGrid>()) {
      const int tick = TickColumn(grid);
      if (tick < 0 || grid->RowCount() < 2) continue;
      SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo << ", column " << tick);
      ++tables;
      if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();  // the focus comes from outside
      Settle();
      grid->scrollTo(grid->model()->index(0, tick));
      Settle();
      const int scrolled = grid->horizontalScrollBar()->value();
      // The box is drawn at the right of the cell's middle; a click anywhere on it ticks it.
      const QRect cell = grid->visualRect(grid->model()->index(0, tick));
      const int box = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
      for (const QPoint at : {QPoint(cell.center().x() + 10 - box + 2, cell.top() + 3),
                              QPoint(cell.center().x() + 10 - box / 2, cell.center().y()),
                              QPoint(cell.center().x() + 8, cell.bottom() - 3)}) {
        const QString before = grid->Cells(tick, 1);
        HandClick(grid->viewport(), at);
        EXPECT_NE(grid->Cells(tick, 1), before) << "a click at " << at.x() << "," << at.y() << " did not tick";
        EXPECT_EQ(grid->Col(), tick);
        EXPECT_EQ(grid->horizontalScrollBar()->value(), scrolled) << "the table scrolled away from the box";
      }
      EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
      // By keyboard: from the row's first cell, Tab reaches the box and Space ticks it.
      grid->SetCells(tick, 1, QStringLiteral("0"));
      grid->scrollToTop();
      HandClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
      for (int i = 0; i < grid->ColCount() && grid->Col() != tick && grid->Row() == 1; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus != grid && focus != grid->Editor()) break;
        QTest::keyClick(focus, Qt::Key_Tab);
        Settle();
      }
      EXPECT_EQ(grid->Row(), 1) << "Tab left the row before the box";
      EXPECT_EQ(grid->Col(), tick) << "Tab never reached the box";
      if (grid->Col() != tick) continue;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      Settle();
      EXPECT_EQ(grid->Cells(tick, 1), QStringLiteral("1"));
      grid->SetCells(tick, 1, QString());
    }
  }
  std::cout << tables << " tables with tick boxes\n";
  EXPECT_EQ(tables, 18);
}

// By keyboard through every table with a tick box: from row 1's first cell Tab stops on the box
// and from the box goes on to row 2's first cell; a key typed on the box is refused with a note
// beside it and changes no cell; Shift+Tab walks back over the very cells Tab went through.
TEST_F(TableScreenSweep, TheTickCellRefusesTypingAndShiftTabWalksBackWhereTabWent) {
  int tables = 0;
  for (const int number : EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    for (TXGrid* grid : Shown<TXGrid>()) {
      const int tick = TickColumn(grid);
      if (tick < 0 || grid->RowCount() < 3) continue;
      SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo << ", column " << tick);
      ++tables;
      if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
      Settle();
      grid->scrollToTop();
      HandClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
      const auto focused = [] { return QApplication::focusWidget(); };
      std::vector<std::pair<int, int>> went{{grid->Col(), grid->Row()}};
      for (int i = 0; i < 2 * grid->ColCount() && grid->Row() == 1; ++i) {
        QTest::keyClick(focused(), Qt::Key_Tab);
        Settle();
        went.emplace_back(grid->Col(), grid->Row());
      }
      ASSERT_GE(went.size(), 2u);
      EXPECT_EQ(went[went.size() - 2], std::make_pair(tick, 1)) << "Tab left row 1 from another cell than the box";
      EXPECT_EQ(went.back(), std::make_pair(went.front().first, 2)) << "Tab from the box went elsewhere than row 2";
      // Back on the box, a typed key is refused beside it.
      QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
      Settle();
      EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(tick, 1)) << "Shift+Tab missed the box";
      QStringList before;
      grid->SaveToStrings(before);
      QToolTip::hideText();
      QTest::keyClicks(focused(), QStringLiteral("7a"));
      Settle();
      QStringList after;
      grid->SaveToStrings(after);
      EXPECT_EQ(after, before);
      EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(tick, 1));
      EXPECT_EQ(QToolTip::text(), QStringLiteral("\"Select to delete\" is ticked with Space: \"a\" cannot be typed "
                                                 "here; Tab goes on to the next row."));
      // Shift+Tab on back to row 1's first cell, over the same cells.
      for (size_t k = went.size() - 2; k-- > 0;) {
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        Settle();
        EXPECT_EQ(std::make_pair(grid->Col(), grid->Row()), went[k]) << "step " << k;
      }
      EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
      Messages().Clear();
    }
  }
  std::cout << tables << " tables with tick boxes\n";
  EXPECT_EQ(tables, 18);
}

// Two rows typed as a hand types them, Tab after each cell: after the row's last amount Tab stops
// on its box, where the next row's first figure typed at once is refused with the note and lands
// nowhere; Tab goes on to the next row's first cell, and each figure typed then stands in its own
// cell, is shown so and is stored so by Next.
TEST_F(TableScreenSweep, FiguresTypedOnTheTickBoxLandNowhereAndTheNextRowTakesEachInItsCell) {
  struct TCase {
    int screen, field, tick;
    std::vector<QStringList> typed;  // the cells of each row, each followed by Tab ("" is Tab alone)
    std::vector<std::vector<std::pair<int, QString>>> shown;  // each row's cells as shown then
    QStringList stored;
  };
  const TCase cases[] = {
      {504,
       404,
       11,
       {{"11000000560", "42000", "", "", "", "9000"}, {"11000000592", "9800.50", "", "", "", "1500"}},
       {{{0, "11 000 000 560"}, {2, "42000"}, {3, ""}, {4, ""}, {5, ""}, {6, "9000"}, {9, "MANUAL"}, {11, ""}},
        {{0, "11 000 000 592"}, {2, "9800"}, {3, ""}, {4, ""}, {5, ""}, {6, "1500"}, {9, "MANUAL"}, {11, ""}}},
       {"11 000 000 560", "", "42000", "", "", "", "9000", "", "N", "2", "", "",  //
        "11 000 000 592", "", "9800",  "", "", "", "1500", "", "N", "2", "", ""}},
      {4302,
       459,
       5,
       {{"Red Cross", "250"}, {"Salvos", "75.40"}},
       {{{0, "Red Cross"}, {1, "250"}, {3, "MANUAL"}, {5, ""}}, {{0, "Salvos"}, {1, "75"}, {3, "MANUAL"}, {5, ""}}},
       {"Red Cross", "250", "N", "2", "", "", "Salvos", "75", "N", "2", "", ""}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "screen " << c.screen);
    ASSERT_TRUE(ShowAfresh(c.screen, [] { SetFieldStr(587, QStringLiteral("Accountant")); }));
    TXGrid* grid = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
    ASSERT_NE(grid, nullptr);
    HandClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    const auto typeAndTab = [](const QString& text) {
      QTest::keyClicks(QApplication::focusWidget(), text);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      Settle();
    };
    for (const QString& cell : c.typed[0]) typeAndTab(cell);
    ASSERT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(c.tick, 1));
    // The next row's first figure, typed at once on the box.
    QToolTip::hideText();
    QTest::keyClicks(QApplication::focusWidget(), c.typed[1][0]);
    Settle();
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("\"Select to delete\" is ticked with Space: \"%1\" cannot be typed here; "
                             "Tab goes on to the next row.")
                  .arg(c.typed[1][0].back()));
    // Told so, the hand goes on by Tab and types the row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
    ASSERT_EQ(std::make_pair(grid->Col(), grid->Row()), std::make_pair(0, 2));
    for (const QString& cell : c.typed[1]) typeAndTab(cell);
    for (int row = 1; row <= 2; ++row)
      for (const auto& [col, text] : c.shown[static_cast<size_t>(row - 1)])
        EXPECT_EQ(grid->ShownText(col, row), text) << "row " << row << ", column " << col;
    EXPECT_EQ(grid->Cells(0, 3), QString()) << "a third row was begun";
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
    walk::Next();
    ASSERT_NE(GetFieldLst(c.field), nullptr);
    EXPECT_EQ(*GetFieldLst(c.field), c.stored);
    EXPECT_NE(CurrentScreenNo, c.screen) << Said();
  }
}

TEST_F(TableScreenSweep, CtrlDeleteAsksWhicheverKeyIsReleasedFirst) {
  int tables = 0, asked = 0;
  for (const int number : EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    for (TXGrid* grid : Shown<TXGrid>()) {
      if (grid->RowCount() < 2 || grid->Editor() == nullptr) continue;
      SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo);
      grid->scrollToTop();
      // The table's first cell, entered by a hand's click.
      HandClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
      if (!grid->HasFocusWithin()) continue;  // a table that takes no cursor
      ++tables;
      int said[2] = {0, 0};
      for (const bool ctrlFirst : {true, false}) {
        Messages().Clear();
        Messages().answers = {mrCancel};
        QWidget* focus = QApplication::focusWidget();
        QTest::keyPress(focus, Qt::Key_Control);
        QTest::keyPress(focus, Qt::Key_Delete, Qt::ControlModifier);
        Settle();
        focus = QApplication::focusWidget();
        if (ctrlFirst) {
          QTest::keyRelease(focus, Qt::Key_Control, Qt::ControlModifier);
          QTest::keyRelease(focus, Qt::Key_Delete);
        } else {
          QTest::keyRelease(focus, Qt::Key_Delete, Qt::ControlModifier);
          QTest::keyRelease(focus, Qt::Key_Control, Qt::ControlModifier);
        }
        Settle();
        said[ctrlFirst] = static_cast<int>(Messages().Texts().size());
        EXPECT_LE(said[ctrlFirst], 1) << Said();
      }
      // Either way the same: asked once (or told why not), or, where the screen takes no
      // deletion by key, nothing.
      EXPECT_EQ(said[0], said[1]);
      if (said[0] == 1) ++asked;
    }
  }
  std::cout << tables << " tables, " << asked << " asked\n";
  EXPECT_GE(asked, 100);
}

TEST_F(TableScreenSweep, TotalsFollowATableScrolledSideways) {
  int scrolling = 0;
  for (const int number : EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    for (TXGrid* grid : Shown<TXGrid>()) {
      QScrollBar* bar = grid->horizontalScrollBar();
      if (!grid->Totals() || !grid->Totals()->isVisible() || bar->maximum() == 0) continue;
      SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo);
      ++scrolling;
      Settle();
      TPaintCounter paints(grid->Totals());
      bar->setValue(bar->maximum());
      Settle();
      EXPECT_GT(paints.count, 0) << "the totals stayed where they were";
      // Each total is drawn at its column as it stands now.
      for (int c = 0; c < grid->ColCount(); ++c) {
        if (grid->Totals()->ShownTotals().value(c).isEmpty()) continue;
        EXPECT_EQ(grid->Totals()->TotalRect(c).left(), grid->columnViewportPosition(c) + grid->frameWidth() + 2) << c;
      }
    }
  }
  EXPECT_GE(scrolling, 1);
}

TEST_F(TableScreenSweep, AClickIntoAnAmountShowingZeroThenTypingReplacesTheZero) {
  int boxes = 0, readOnly = 0;
  for (const int number : EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number, sweep::GivenBeforeTheAmounts(number))) continue;
    SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo);
    TypeTheDescriptionFirst();
    for (TTaxEdit* box : Shown<TTaxEdit>()) {
      if (box->focusPolicy() == Qt::NoFocus || !IsAmountBox(box)) continue;
      SCOPED_TRACE(box->objectName().toStdString());
      if (box->isReadOnly()) {
        // A read-only box takes no typing.
        ++readOnly;
        const QString shown = box->text();
        box->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(box, QStringLiteral("7"));
        EXPECT_EQ(box->text(), shown);
        continue;
      }
      ++boxes;
      for (const int x : {3, box->width() / 2, box->width() - 4}) {
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        Settle();
        box->SetValueText(QStringLiteral("0"));
        if (box->text().isEmpty()) break;  // a box that shows no zero
        HandClick(box, QPoint(x, box->height() / 2));
        EXPECT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("5"));
        EXPECT_EQ(box->text(), QStringLiteral("5")) << "a click at x " << x;
        box->setText(QString());
      }
      Messages().Clear();
    }
  }
  std::cout << boxes << " amount boxes, " << readOnly << " read-only\n";
  EXPECT_GE(boxes, 200);
  EXPECT_GE(readOnly, 100);
}

}  // namespace
