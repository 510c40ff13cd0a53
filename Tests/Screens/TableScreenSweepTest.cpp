// Every screen of the screen table, used by hand in the program's own window: the tables' tick
// boxes take a click pressed, held a moment and released; Ctrl+Delete asks about the row whichever
// key is released first; the totals follow a table scrolled sideways; a click into an amount box
// showing 0 and typing replaces the 0; a read-only box takes no typing.

#include "ScreenSweepSupport.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <iostream>
#include <set>
#include <vector>

namespace {

using walk::EveryScreenNumber;

// A hand's click: pressed, held as a hand holds it (the program's timers run meanwhile), released.
void HandClick(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::qWait(100);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  Settle();
}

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

class TableScreenSweep : public walk::TScreenSweep {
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
  // What a person has given before these screens' amounts take typing: the days in the area that
  // the zones share out (on a fresh return every day typed is refused as too many), and an asset's
  // description (the worksheet asks for it before any amount).
  const auto given = [](int number) -> std::function<void()> {
    if (number < 6210 || number > 6212) return {};
    return [] {
      for (const int days : {486, 487, 427}) SetFieldVal(days, 100);
    };
  };
  for (const int number : EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number, given(number))) continue;
    SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo);
    if (auto* description = FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QStringLiteral("edDesc"));
        description && description->isVisible() && description->isEnabled()) {
      HandClick(description, QPoint(3, description->height() / 2));
      QTest::keyClicks(description, QStringLiteral("Desk"));
    }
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
