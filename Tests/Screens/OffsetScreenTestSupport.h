#pragma once
// The tax offset screens inside the interview frame: a fresh return with a screen shown, typing
// into its amounts, pressing the frame's buttons, the texts it shows and the rows of its table.

#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "XGrid.h"

#include <functional>

class OffsetScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    InitScreenTextVariables();
  }
  TKitScreen* Screen() const { return qobject_cast<TKitScreen*>(frame->CurrentScreen()); }
  void TypeIn(int field, const QString& text) { Type(Screen()->EditFor(field), text); }
  // A fresh return set up by `setup`, and the screen shown whatever the screen before it holds
  // (it is left first, for a notice without fields, so that nothing of it reaches the new return).
  void Fresh(int screen, const std::function<void()>& setup = {}) {
    frame->SkipValidationOnce();
    Jump(5533);
    ResetFieldStoreForTest();
    if (setup) setup();
    Jump(screen);
  }
  // Presses a button with the scripted answers given before.
  void Press(QPushButton* button) {
    const auto answers = Messages().answers;
    Messages().Clear();
    Messages().answers = answers;
    Click(button);
  }
  // Next pressed; the messages it showed.
  QStringList PressNext() {
    Press(frame->BtnNext);
    return Messages().Texts();
  }
  // The visible texts of the screen, as plain text.
  QString ShownText() const {
    QStringList all;
    for (TTextLbl* l : Screen()->findChildren<TTextLbl*>())
      if (l->isVisible()) all << l->GetPlainText();
    return all.join(QLatin1Char(' '));
  }
  // Types a table row cell by cell from its first cell, with Tab after each.
  void TypeRow(int row, const QStringList& cells) {
    TXGrid* grid = Screen()->Table();
    ASSERT_NE(grid, nullptr);
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
    for (const QString& text : cells) {
      QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
      QTest::keyClicks(target, text);
      target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
      QTest::keyClick(target, Qt::Key_Tab);
      Settle();
    }
  }
};
