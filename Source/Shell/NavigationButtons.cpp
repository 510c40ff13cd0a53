// Next, Yes/No, Back, the navigator selection and the left-panel buttons of the interview frame.

#include "AppMessages.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "JumpSetters.h"
#include "Navigation.h"
#include "ProgramIdentity.h"
#include "XGrid.h"

#include <QApplication>
#include <QPushButton>
#include <array>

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

// Calls a hook through a copy: the hook may register a new one while it runs.
void CallHook(const std::function<void(QObject*)>& hook, QObject* sender) {
  if (!hook) return;
  auto copy = hook;
  copy(sender);
}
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
  if (ScreenNextClick)
    CallHook(ScreenNextClick, BtnNext);
  else
    ++CurrentSubScreen;
  MovingBack = false;
  ApplyPageOverflow(CurrentPage, CurrentSubScreen);
  if (CGTMode) {
    BtnNext->setEnabled(false);
    ShowCurrentScreen();
    BtnNext->setEnabled(true);
  } else {
    CameByBack = false;
    ShowCurrentScreen();
  }
  BtnPrev->setEnabled(true);
}

void TFrameWnd::BtnYesClick(QObject* sender) {
  auto* button = qobject_cast<QPushButton*>(sender);
  if (button && !FocusButtonFromGrid(button)) return;
  CallHook(ScreenNextClick, sender);
  BtnNext->setEnabled(true);
}

void TFrameWnd::BtnPrevClick() {
  if (FButtonsDetached) return;
  TDetach detach(FButtonsDetached);
  const bool on8222 = CurrentScreenNumber() == 8222;
  if (!FocusButtonFromGrid(BtnPrev)) return;
  MovingBack = true;
  CallHook(ScreenPreviousClick, BtnPrev);

  int n = CurrentScreenNumber();
  if (n == 203)
    while (!ScreenHistory.isEmpty() && ScreenHistory.last() != 202) ScreenHistory.removeLast();
  if (n == 53) SetPositionToScreen(50);
  if (n == 1720 || n == 1744) SetPositionToScreen(1745);
  n = CurrentScreenNumber();

  bool stopped = false;
  if (CurrentPage == 3 && (CurrentSubScreen == 19 || CurrentSubScreen == 28)) {
    SetPositionToScreen(CurrentSubScreen == 19 ? 310 : 311);
  } else if (CurrentPage == 82 && CurrentSubScreen > 3 && CurrentSubScreen != 22) {
    SetPositionToScreen(LodgmentBackTarget(n));
  } else if (n == 1 || n == 2) {
    if (VisionImpairedMode && !ScreenHistory.isEmpty()) ScreenHistory.removeLast();
    SetPositionToScreen(NoTaxFilesInDocuments() ? 51 : 0);
  } else if (n == 0) {
    if (ScreenHistory.size() >= 2) {
      ScreenHistory.removeLast();
      SetPositionToScreen(ScreenHistory.last());
    }
  } else if (GetBackDisabledScreen() == CurrentSubScreen) {
    AppMessageDlg(QString::fromLatin1(BackDisabledMessage), DLG_INFORMATION, mbOK);
    stopped = true;
  } else {
    const bool walk = VisionImpairedMode ? n != 41 : ScreenHistory.size() >= 2 && n != 50 && n != 1745;
    if (walk) {
      do {
        const int shown = CurrentScreenNumber();
        if (IsBackCheckedScreen(shown) && !ValidateScreen()) {
          stopped = true;
          break;
        }
        if (!ScreenHistory.isEmpty() && ScreenHistory.last() == shown) ScreenHistory.removeLast();
        auto skipped = [](int t) {
          return ((t == 7907 || t == 7906) && !FieldChecked(2341)) || t == 1720 || t == 1744;
        };
        while (!ScreenHistory.isEmpty() && skipped(ScreenHistory.last())) ScreenHistory.removeLast();
        if (ScreenHistory.isEmpty()) {
          // Nothing left to go back to: the shown screen stays.
          CurrentPage = LastPage;
          CurrentSubScreen = LastSubScreen;
          break;
        }
        const int target = ScreenHistory.last();
        if (target == 324) {
          static constexpr std::array<int, 8> pageScreens{301, 801, 901, 1301, 1401, 2801, 2806, 7910};
          if (std::find(pageScreens.begin(), pageScreens.end(), shown) != pageScreens.end())
            SetFieldInt(2213, CurrentPage);
          SetFieldInt(2224, CurrentSubScreen);
        }
        SetPositionToScreen(target);
      } while (CurrentPage == LastPage && CurrentSubScreen == LastSubScreen);
      if (!stopped && CurrentScreenNumber() >= 8201 && !on8222) {
        SaveScreenFields();
        const TFrameServices& s = FrameServices();
        if (s.runValidation && !s.runValidation(true))
          SetPositionToScreen(8201);
        else if (s.runAdvisoryChecks && !s.runAdvisoryChecks())
          SetPositionToScreen(8202);
      }
    }
  }
  if (stopped) {
    MovingBack = false;
    return;
  }
  CameByBack = true;
  ShowCurrentScreen();
}

void TFrameWnd::PressBack() {
  BtnPrev->setFocus();
  BtnPrev->click();
}

void TFrameWnd::SelectItem(int screenNumber) {
  if (BtnNext->isVisible() && ScreenNextClick)
    CallHook(ScreenNextClick, FNavigator ? static_cast<QObject*>(FNavigator->Widget()) : this);
  if (FScreenShown && CurrentScreenNo != 2125 && !ValidateScreen()) {
    RestoreLastPosition();
    return;
  }
  ScreenCheckValid = nullptr;
  if (!CGTMode && FrameServices().recalcDerivedFields) FrameServices().recalcDerivedFields();
  if (screenNumber != 0) {
    ScreenNextClick = nullptr;
    if (screenNumber == 310 || screenNumber == 324) SetFieldChecked(2296);
    SetPositionToScreen(screenNumber);
  }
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

void TFrameWnd::btnMultiDeleteClick() { CallHook(ScreenMultiDelete, btnMultiDelete); }

void TFrameWnd::BtnIntHelpClick() {
  const int topic = FCurrentScreen ? FCurrentScreen->HelpContext : 0;
  if (FrameServices().showHelpTopic) FrameServices().showHelpTopic(QString::number(topic), CGTMode ? 3 : 1);
}
