#pragma once
// The super co-contribution screens (item A3, page 78) inside the interview frame: an eligible
// taxpayer, return amounts set up as the income items store them, typing into the screens' edits
// by their names, the worksheet navigator and the frame's buttons.

#include "FieldStore.h"
#include "IncomeScreenTestSupport.h"
#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QListWidget>
#include <functional>

namespace cocontrib {

// A table's cells, row by row, each row padded to `width` cells.
inline void SetTable(int field, int width, const std::vector<QStringList>& rows) {
  QStringList cells;
  for (QStringList row : rows) {
    while (row.size() < width) row << QString();
    cells << row;
  }
  SetFieldLst(field, cells);
}

// The return's interest (item 10) as its table holds it: one account of `amount`.
inline void SetInterest(const QString& amount) { SetTable(409, 11, {{"Bank", amount}}); }
// Item 13's partnerships: name, primary and non-primary production amounts.
inline void SetPartnerships(const std::vector<QStringList>& rows) { SetTable(894, 16, rows); }

// Born in 1970 with a taxable income of 40,000: the item applies.
inline void EligibleTaxpayer() {
  SetFieldStr(27, QStringLiteral("15/03/1970"));
  SetFieldVal(96, 40000);
}

}  // namespace cocontrib

class CoContributionTest : public IncomeScreenTest {
 protected:
  void TearDown() override {
    IncomeScreenTest::TearDown();
    // A worksheet left open by this test's window is no worksheet of the next test.
    WorksheetKind = WorksheetNumber = 0;
  }
  TTaxEdit* Edit(const char* name) const {
    auto* e = frame->CurrentScreen()->findChild<TTaxEdit*>(QLatin1String(name));
    EXPECT_NE(e, nullptr) << name;
    return e;
  }
  // A fresh eligible return set up by `setup`, then the screen shown.
  void Fresh(int screen, const std::function<void()>& setup = {}) {
    frame->SkipValidationOnce();
    Jump(7201);
    ResetFieldStoreForTest();
    ClearScreenHistoryList();
    cocontrib::EligibleTaxpayer();
    if (setup) setup();
    Messages().Clear();
    Jump(screen);
  }
  // Types over an edit's text, as the user does, and leaves it with Tab.
  void TypeInto(const char* name, const QString& text) {
    TTaxEdit* e = Edit(name);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isEnabled() && !e->isReadOnly()) << name;
    Type(e, text);
  }
  void Leave(const char* name) {
    QTest::keyClick(Edit(name), Qt::Key_Tab);
    Settle();
  }
  // Presses a frame button; the messages it showed. The scripted answers given before stay.
  QStringList Press(QPushButton* button) {
    const auto answers = Messages().answers;
    Messages().Clear();
    Messages().answers = answers;
    Click(button);
    return Messages().Texts();
  }
  QStringList PressNext() { return Press(frame->BtnNext); }
  TWorksheetNavigatorFrame* Navigator() const { return frame->WorksheetNavigatorFrame1; }
  QStringList NavigatorEntries() const {
    QStringList out;
    for (int i = 0; i < Navigator()->WorksheetsListBox->count(); ++i)
      out << Navigator()->WorksheetsListBox->item(i)->text();
    return out;
  }
  // Clicks an entry of the worksheet navigator.
  void ClickEntry(int row) {
    QListWidget* list = Navigator()->WorksheetsListBox;
    ASSERT_LT(row, list->count());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    Settle();
  }
  QString ShownText() const {
    QStringList all;
    for (TTextLbl* l : Screen()->findChildren<TTextLbl*>())
      if (l->isVisible()) all << l->GetPlainText();
    return all.join(QLatin1Char(' '));
  }
};
