#pragma once
// What the tests of the private health insurance, Medicare, other-item and education refund
// screens share: typing a table row cell by cell, pressing Next with scripted answers, and leaving
// a screen without its checks so that the next jump shows it afresh.

#include "IncomeScreenTestSupport.h"

class MedicareScreenTest : public IncomeScreenTest {
 protected:
  // Types the cells of one row from column 0; an empty text leaves its cell alone.
  void TypeRow(int row, std::initializer_list<const char*> cells) {
    int col = 0;
    for (const char* text : cells) {
      if (*text) TypeCell(col, row, QString::fromUtf8(text));
      ++col;
    }
  }
  // Presses Next with the boxes answered as given; the messages shown.
  QStringList PressNext(std::initializer_list<TModalResult> answers = {}) {
    Messages().Clear();
    Messages().answers = answers;
    Click(frame->BtnNext);
    return Messages().Texts();
  }
  // Presses Ctrl+Delete in a cell of the table (in its editor while that is open); the messages
  // shown.
  QStringList PressCtrlDelete(int col, int row) {
    ClickCell(col, row);
    Messages().Clear();
    QWidget* target = Table()->Editor() && Table()->Editor()->isVisible() ? static_cast<QWidget*>(Table()->Editor())
                                                                          : static_cast<QWidget*>(Table());
    QTest::keyClick(target, Qt::Key_Delete, Qt::ControlModifier);
    Settle();
    return Messages().Texts();
  }
  // The refusal of a table whose rows another screen owns.
  static QString RowDeletionRefused() {
    return QStringLiteral(
        "Row deletion not allowed on this grid.\rIf you wish to change or delete any details in "
        "this table,\rclick ‘Back’ to go to the original data screen.");
  }
  // Leaves the shown screen without its checks (for a blank screen at `away`), so that the next
  // jump shows a fresh screen.
  void Leave(int away = 7601) {
    StandIn({away});
    frame->SkipValidationOnce();
    Jump(away);
  }
};
