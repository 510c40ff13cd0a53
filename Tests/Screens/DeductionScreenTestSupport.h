#pragma once
// What the tests of the deduction screens share: a fresh return between the cases of a table
// (the shown screen closed without its check, so that nothing of one case reaches the next),
// Next, and typing a row of a table.

#include "IncomeScreenTestSupport.h"
#include "LodgedReturn.h"

class DeductionScreenTest : public IncomeScreenTest {
 protected:
  void SetUp() override {
    IncomeScreenTest::SetUp();
    ResetSessionGlobals();
    SetFieldInt(38, 1);  // an occupation is entered
    // The frame's first screen of a test is not a visited screen of the history: one is shown
    // first, so that Back from the screens under test has somewhere to go.
    Jump(3604);
    Jump(3606);
  }
  // A fresh return with an occupation, no screen shown and no visited screens.
  void Fresh() {
    frame->CloseScreen();
    ResetFieldStoreForTest();
    ResetSessionGlobals();
    TReviewManager::Clear();
    ClearScreenHistoryList();
    Messages().Clear();
    SetFieldInt(38, 1);
  }
  void Next() {
    Messages().Clear();
    Click(frame->BtnNext);
  }
  // "$1,234", as the screens show a whole amount.
  static QString Dollars(double amount) {
    QString s = QString::number(static_cast<qint64>(amount));
    for (auto i = s.size() - 3; i > 0; i -= 3) s.insert(i, QLatin1Char(','));
    return QStringLiteral("$") + s;
  }
  // Types the cells of one row from column 0; an empty text leaves its cell as it is.
  void TypeRow(int row, std::initializer_list<const char*> cells) {
    int col = 0;
    for (const char* text : cells) {
      if (*text) TypeCell(col, row, QString::fromUtf8(text));
      ++col;
    }
  }
};
