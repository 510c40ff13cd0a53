// Next, Yes/No, Back, the navigator selection and the left-panel buttons of the interview frame.

#include "FieldStore.h"
#include "FrameWnd.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "XGrid.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace {
// Next and Back are detached while they run: a second click does nothing.
class TDetach {
 public:
  explicit TDetach(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TDetach() { FFlag = false; }
  TDetach(const TDetach&) = delete;
  TDetach& operator=(const TDetach&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

bool TFrameWnd::FocusButtonFromGrid(QPushButton* button) {
  if (button->hasFocus()) return true;
  TXGrid* grid = nullptr;
  for (QWidget* w = QApplication::focusWidget(); w && !grid; w = w->parentWidget()) grid = qobject_cast<TXGrid*>(w);
  if (grid) {
    auto exitHandler = grid->OnExitCell;
    grid->OnExitCell = nullptr;
    int col = grid->Col(), row = grid->Row();
    const bool ok = grid->ValidateCell(col, row);
    grid->OnExitCell = exitHandler;
    if (!ok) return false;
  }
  button->setFocus(Qt::OtherFocusReason);
  // Without an active window the focus cannot move; the click itself still counts.
  return button->hasFocus() || !button->window()->isActiveWindow();
}

void TFrameWnd::BtnNextClick() {
  if (FButtonsDetached) return;
  TDetach detach(FButtonsDetached);
  if (!FocusButtonFromGrid(BtnNext)) return;
  FEngine.StepNext(BtnNext);
  if (CGTMode) {
    // Next greyed while it has the focus would hand the focus on along the Tab chain, into a table
    // of the screen being checked: the screen itself holds it meanwhile, and the focus goes where
    // the screen puts it, or back to Next.
    const QPointer<QWidget> holder = BtnNext->hasFocus() ? static_cast<QWidget*>(CurrentScreen()) : nullptr;
    if (holder) holder->setFocus(Qt::OtherFocusReason);
    BtnNext->setEnabled(false);
    ShowCurrentScreen();
    BtnNext->setEnabled(!FNextHeld);
    if (holder && QApplication::focusWidget() == holder && BtnNext->isEnabled())
      BtnNext->setFocus(Qt::OtherFocusReason);
  } else {
    ShowCurrentScreen();
  }
  BtnPrev->setEnabled(true);
}

void TFrameWnd::BtnYesClick(QObject* sender) {
  auto* button = qobject_cast<QPushButton*>(sender);
  if (button && !FocusButtonFromGrid(button)) return;
  FEngine.CallNextHook(sender);
  BtnNext->setEnabled(!FNextHeld);
}

void TFrameWnd::BtnPrevClick() {
  if (FButtonsDetached) return;
  TDetach detach(FButtonsDetached);
  if (!FocusButtonFromGrid(BtnPrev)) return;
  if (!FEngine.StepBack(BtnPrev)) return;
  ShowCurrentScreen();
}

void TFrameWnd::SelectItem(int screenNumber) {
  QObject* tree = FNavigator ? static_cast<QObject*>(FNavigator->Widget()) : this;
  if (!FEngine.StepToChoice(screenNumber, tree, BtnNext->isVisible())) return;
  BtnYes->hide();
  BtnNo->hide();
  BtnNext->setEnabled(true);
  ShowCurrentScreen();
}

void TFrameWnd::PreFillBtnClick() {
  SetFieldChecked(2296);
  SetFieldChecked(2331);
  SetPositionToScreen(310);
  ShowCurrentScreen();
}

void TFrameWnd::SummaryBtnClick() {
  SetPositionToScreen(350);
  ShowCurrentScreen();
}

void TFrameWnd::AlertsBtnClick() {
  SetFieldChecked(2365);
  SetPositionToScreen(390);
  ShowCurrentScreen();
}

void TFrameWnd::btnMultiDeleteClick() { FEngine.CallDeleteHook(btnMultiDelete); }

void TFrameWnd::BtnIntHelpClick() {
  const int topic = FCurrentScreen ? FCurrentScreen->HelpContext : 0;
  if (FrameServices().showHelpTopic) FrameServices().showHelpTopic(QString::number(topic), CGTMode ? 3 : 1);
}
