// Every table of every screen, in both modes: an amount typed by a hand into the amount column of a
// row that holds nothing yet is either taken (the row begun) or refused with words beside the cell
// (what to enter first) or in a message; it never vanishes without a word.

#include "ScreenSweepSupport.h"

#include <QToolTip>
#include <iostream>

namespace {

// The first column of the table that takes an amount typed by hand.
int AmountColumn(const TXGrid* grid) {
  for (int c = 0; c < grid->ColCount(); ++c) {
    const TXGridColumn& col = grid->Column(c);
    if (col.ColumnType == ctNumber && !col.ReadOnly && !col.Disabled && col.TabStop && !grid->isColumnHidden(c) &&
        grid->columnWidth(c) > 0)
      return c;
  }
  return -1;
}

// The first data row all of whose cells are blank.
int EmptyRow(const TXGrid* grid) {
  for (int r = 1; r < grid->RowCount(); ++r) {
    bool blank = true;
    for (int c = 0; c < grid->ColCount() && blank; ++c) blank = grid->Cells(c, r).trimmed().isEmpty();
    if (blank) return r;
  }
  return -1;
}

class EmptyRowAmountSweep : public sweep::TModeScreenSweep {};

TEST_P(EmptyRowAmountSweep, AnAmountTypedIntoARowNotBegunIsTakenOrRefusedInWords) {
  int tables = 0, taken = 0, told = 0;
  for (const int number : sweep::EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number, sweep::GivenBeforeTheAmounts(number))) continue;
    for (TXGrid* grid : Shown<TXGrid>()) {
      const int col = AmountColumn(grid), row = EmptyRow(grid);
      if (col < 0 || row < 0 || !grid->Editor()) continue;
      SCOPED_TRACE(testing::Message() << "screen " << CurrentScreenNo << " " << grid->objectName().toStdString()
                                      << ", column " << col << ", row " << row);
      grid->scrollTo(grid->model()->index(row - 1, col));
      Settle();
      QToolTip::hideText();
      Messages().Clear();
      sweep::HandClick(grid->viewport(), grid->visualRect(grid->model()->index(row - 1, col)).center());
      if (!grid->HasFocusWithin()) continue;  // a table that takes no cursor
      ++tables;
      QWidget* focus = QApplication::focusWidget();
      const int atCol = grid->Col(), atRow = grid->Row();
      QTest::keyClicks(focus, QStringLiteral("5"));
      Settle();
      const bool kept = grid->Cells(atCol, atRow).contains(QLatin1Char('5'));
      const bool noted = QToolTip::isVisible() && !QToolTip::text().isEmpty();
      const bool said = !Messages().Texts().isEmpty();
      EXPECT_TRUE(kept || noted || said) << "the key vanished without a word";
      taken += kept;
      told += !kept;
      Messages().Clear();
    }
  }
  std::cout << tables << " tables: " << taken << " took the amount, " << told << " said why not\n";
  EXPECT_GE(tables, 100);
  EXPECT_GE(told, 30);  // the tables whose rows begin with a description or a name
}

INSTANTIATE_TEST_SUITE_P(BothModes, EmptyRowAmountSweep, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("VisionImpaired") : std::string("Plain");
                         });

}  // namespace
