/*
 * Moves the interview from screen to screen: works out the next position, decides whether the
 * shown screen may be left, and picks what to show. A step (StepNext, StepBack, StepToChoice)
 * changes CurrentPage and CurrentSubScreen, BeginShow checks the screen being left, and
 * ResolveTarget turns the position into a form or class name. ScreenCreated and ScreenShownAt then
 * do the bookkeeping, in that order, because the second overwrites the last position that the
 * first compares with. A snapshot of history, hooks and mode lets Stay undo a refused move.
 */
#include "PositionEngine.h"

#include "AppMessages.h"
#include "FieldStore.h"
#include "JumpSetters.h"
#include "LodgedReturn.h"
#include "Navigation.h"
#include "ProgramIdentity.h"
#include "RedirectRules.h"
#include "ScreenTable.h"
#include "ValidationErrors.h"
#include "ValidationPredicates.h"
#include "WorksheetWindowKeeper.h"

#include <QApplication>
#include <array>
#include <utility>

// Set in ResolveTarget, so during a step it still holds the number of the screen being left, while
// CurrentScreenNumber() already follows the changed position.
int CurrentScreenNo = 0;

TPositionEngine::TPositionEngine(IPositionStage& stage) : FStage(stage) {}

// ---- hooks ----------------------------------------------------------------------------------------

void TPositionEngine::CallNextHook(QObject* sender) {
  // The hook is called through a copy because it may clear or replace FNextClick while it runs,
  // which would destroy the function being executed.
  if (!FNextClick) return;
  auto copy = FNextClick;
  copy(sender);
}

void TPositionEngine::CallDeleteHook(QObject* sender) {
  if (!FMultiDelete) return;
  auto copy = FMultiDelete;
  copy(sender);
}

void TPositionEngine::ForgetMoveHooks() {
  FNextClick = nullptr;
  FPreviousClick = nullptr;
  FMultiDelete = nullptr;
}

void TPositionEngine::ForgetHooks() {
  ForgetMoveHooks();
  FCheckValid = nullptr;
}

// The check reports failure by setting FScreenValid to false. A failed check stays installed for
// the next attempt and its redirect is dropped; a passed one is removed, so it runs once per
// screen unless FKeepCheckValid is set. No check counts as valid.
bool TPositionEngine::ValidateScreen() {
  if (!FCheckValid) return true;
  FScreenValid = true;
  auto check = FCheckValid;
  check();
  if (!FScreenValid) {
    FScreenValid = true;
    FRedirect = 0;
    return false;
  }
  if (!FKeepCheckValid) FCheckValid = nullptr;
  FScreenValid = true;
  return true;
}

// Runs the check without leaving the screen: the check stays installed, and the destructor puts
// the redirect and the keep flag back even if the check throws.
bool TPositionEngine::CheckScreenInPlace() {
  struct TRestore {
    TPositionEngine& engine;
    const int redirect = engine.FRedirect;
    const bool keep = std::exchange(engine.FKeepCheckValid, true);
    ~TRestore() {
      engine.FKeepCheckValid = keep;
      engine.FRedirect = redirect;
    }
  } restore{*this};
  return ValidateScreen();
}

// ---- position memory --------------------------------------------------------------------------------

void TPositionEngine::RememberPosition() {
  FLastPage = CurrentPage;
  FLastSubScreen = CurrentSubScreen;
  FShownScreenNo = CurrentScreenNumber();
}

// Page 0 and number -1 mean that no position is known: ScreenCreated then marks no change, and
// RestoreShownPosition computes the number instead of using the stored one.
void TPositionEngine::ForgetLastPosition() {
  FLastPage = 0;
  FLastSubScreen = 0;
  FShownScreenNo = -1;
}

void TPositionEngine::SelectNavigator(int screenNo) {
  if (IFrameNavigator* nav = FStage.FrameNavigator()) nav->SelectScreen(screenNo);
}

void TPositionEngine::RestoreShownPosition() {
  CurrentPage = FLastPage;
  CurrentSubScreen = FLastSubScreen;
  CurrentScreenNo = FShownScreenNo >= 0 ? FShownScreenNo : CurrentScreenNumber();
  SelectNavigator(CurrentScreenNo);
}

void TPositionEngine::TakeSnapshot() {
  // The first snapshot of a move wins. StepBack takes one before it trims the history, and the
  // later call from BeginShow must not replace it with the trimmed state.
  if (FBefore.taken) return;
  FBefore.taken = true;
  FBefore.history = ScreenHistory;
  FBefore.checkValid = FCheckValid;
  FBefore.nextClick = FNextClick;
  FBefore.previousClick = FPreviousClick;
  FBefore.multiDelete = FMultiDelete;
  FBefore.recordHistory = FRecordHistory;
  FBefore.cameByBack = FCameByBack;
  FBefore.cgtMode = CGTMode;
}

// Without dropping the snapshot here, the next move would keep it, and a refusal would bring back
// the history and hooks of an older move.
void TPositionEngine::EndMove() {
  FMovingBack = false;
  FBefore = {};
}

// ---- Next, Back and the navigator -------------------------------------------------------------------

void TPositionEngine::StepNext(QObject* button) {
  // An installed hook replaces the default step, so it has to set the new position itself.
  if (FNextClick)
    CallNextHook(button);
  else
    ++CurrentSubScreen;
  FMovingBack = false;
  ApplyPageOverflow(CurrentPage, CurrentSubScreen);
  if (!CGTMode) FCameByBack = false;
}

bool TPositionEngine::StepBack(QObject* button) {
  TakeSnapshot();
  // Read before the hook and the rules below change the position; it exempts this screen from the
  // checks at the end.
  const bool on8222 = CurrentScreenNumber() == 8222;
  FMovingBack = true;
  if (FPreviousClick) {
    auto copy = FPreviousClick;
    copy(button);
  }

  int n = CurrentScreenNumber();
  if (n == 203)
    while (!ScreenHistory.isEmpty() && ScreenHistory.last() != 202) ScreenHistory.removeLast();
  if (n == 53) SetPositionToScreen(50);
  if (n == 1720 || n == 1744) SetPositionToScreen(1745);
  // Read again because the lines above may have moved the position, for example from 53 to 50.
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
    // With history 51, 0 the 0 is dropped and 51 becomes the target. It stays in the history,
    // since a screen reached by Back is not appended again.
    if (ScreenHistory.size() >= 2) {
      ScreenHistory.removeLast();
      SetPositionToScreen(ScreenHistory.last());
    }
  } else if (GetBackDisabledScreen() == CurrentSubScreen) {
    AppMessageDlg(QString::fromLatin1(BackDisabledMessage), DLG_INFORMATION, mbOK);
    stopped = true;
  } else {
    // Outside vision-impaired mode, 50 and 1745 end the search, so a position moved there above
    // (53 to 50, 1720 to 1745) is already the target.
    const bool walk = VisionImpairedMode ? n != 41 : ScreenHistory.size() >= 2 && n != 50 && n != 1745;
    if (walk) {
      // Repeats until the position differs from the shown one. With 205 shown and history 101,
      // 205, 205, the first pass lands on 205 again and the second on 101.
      do {
        const int shown = CurrentScreenNumber();
        if (IsBackCheckedScreen(shown) && !ValidateScreen()) {
          stopped = true;
          break;
        }
        // The shown screen may be missing from the history, as 50, 52 and 53 are never recorded,
        // so the last entry goes only if it matches.
        if (!ScreenHistory.isEmpty() && ScreenHistory.last() == shown) ScreenHistory.removeLast();
        auto skipped = [](int t) {
          return ((t == 7907 || t == 7906) && !FieldChecked(2341)) || t == 1720 || t == 1744;
        };
        while (!ScreenHistory.isEmpty() && skipped(ScreenHistory.last())) ScreenHistory.removeLast();
        if (ScreenHistory.isEmpty()) {
          // Nothing left to go back to: the shown screen stays.
          CurrentPage = FLastPage;
          CurrentSubScreen = FLastSubScreen;
          break;
        }
        const int target = ScreenHistory.last();
        // The fields must be set before SetPositionToScreen overwrites the page and sub-screen
        // they take. The sub-screen is stored from any screen, the page only from the eight
        // listed.
        if (target == 324) {
          static constexpr std::array<int, 8> pageScreens{301, 801, 901, 1301, 1401, 2801, 2806, 7910};
          if (std::find(pageScreens.begin(), pageScreens.end(), shown) != pageScreens.end())
            SetFieldInt(2213, CurrentPage);
          SetFieldInt(2224, CurrentSubScreen);
        }
        SetPositionToScreen(target);
      } while (CurrentPage == FLastPage && CurrentSubScreen == FLastSubScreen);
      // Landing on 8201 or above repeats the checks after the shown fields are stored. Failed
      // validation leads to 8201; the advisory checks run only if validation did not fail, and
      // their failure leads to 8202.
      if (!stopped && CurrentScreenNumber() >= 8201 && !on8222) {
        FStage.StoreScreenFields();
        const TFrameServices& s = FrameServices();
        if (s.runValidation && !s.runValidation(true))
          SetPositionToScreen(8201);
        else if (s.runAdvisoryChecks && !s.runAdvisoryChecks())
          SetPositionToScreen(8202);
      }
    }
  }
  if (stopped) {
    // Back stays on the screen: as it was before the press.
    Stay();
    return false;
  }
  // Keeps ScreenShownAt from appending the target, which is still the last history entry after a
  // walk.
  FCameByBack = true;
  return true;
}

// Moves to a chosen screen. The Next hook runs first, then the check, then the recalculation; a
// false result means the shown screen stays and the snapshot has been restored.
bool TPositionEngine::StepToChoice(int screenNumber, QObject* tree, bool nextVisible) {
  TakeSnapshot();
  FRedirect = 0;
  if (nextVisible && FNextClick) CallNextHook(tree);
  if (FStage.IsScreenShown() && CurrentScreenNo != 2125 && !ValidateScreen()) {
    Stay();
    return false;
  }
  // Screen 2125 skips the check above, so without this line BeginShow would still run it.
  FCheckValid = nullptr;
  if (!CGTMode && FrameServices().recalcDerivedFields) {
    // The recalculation passes worksheets through the window: the worksheet the shown screen
    // edits is kept as it is for the store of the move.
    const TWorksheetWindowKeeper window;
    FrameServices().recalcDerivedFields();
  }
  // A redirect set during this move overrides the choice: with 310 chosen and a redirect to 205,
  // the move goes to 205. Zero in both leaves the position where the hook put it.
  if (FRedirect != 0) screenNumber = std::exchange(FRedirect, 0);
  if (screenNumber != 0) {
    FNextClick = nullptr;
    if (screenNumber == 310 || screenNumber == 324) SetFieldChecked(2296);
    SetPositionToScreen(screenNumber);
  }
  return true;
}

// ---- the show routine -----------------------------------------------------------------------------------

bool TPositionEngine::BeginShow() {
  TakeSnapshot();
  FRedirect = 0;
  // Capital-gains mode follows the position.
  IFrameNavigator* nav = FStage.FrameNavigator();
  if (IsCGTModeScreen(CurrentScreenNumber())) {
    CGTMode = true;
    if (nav && !nav->HoldsCGTData()) nav->LoadNavigatorData(true);
  } else {
    CGTMode = false;
    if (nav && nav->HoldsCGTData()) nav->LoadNavigatorData(false);
  }
  // The check of the screen being left.
  if (FSkipValidationOnce) {
    FSkipValidationOnce = false;
  } else if (FStage.IsScreenShown() && (CurrentPage != FLastPage || CurrentSubScreen != FLastSubScreen)) {
    if (!ValidateScreen()) {
      Stay();
      return false;
    }
    if (FRedirect != 0) SetPositionToScreen(std::exchange(FRedirect, 0));
  }
  // The capital-gains start, once.
  if (GetFieldVal(2175) == 1) {
    CurrentPage = 20;
    CurrentSubScreen = 1;
    SetFieldInt(2175, 0);
  }
  return true;
}

void TPositionEngine::RunLodgmentChecks() {
  TFrameServices& s = FrameServices();
  if (s.recalcDerivedFields) s.recalcDerivedFields();
  IsTestTFN(GetFieldStr(1)) ? SetFieldChecked(870) : SetFieldUnchecked(870);
  // Override cursors stack, so each one set needs its own restore, on the exception path too.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    if (s.buildMaintenancePayerLists) s.buildMaintenancePayerLists();
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  ClearValidationErrors();
  // The two tests cascade: from sub-screen 1, passing both ends at 3, while failed validation
  // stays at 1 and skips the advisory checks. A missing service does not advance.
  if (CurrentSubScreen == 1 && s.runValidation && s.runValidation(false)) CurrentSubScreen = 2;
  if (CurrentSubScreen == 2 && s.runAdvisoryChecks && s.runAdvisoryChecks()) CurrentSubScreen = 3;
}

// Turns the position into what is to be shown, or reports the number and returns nothing when
// neither a form nor a registered class is found.
std::optional<TShowTarget> TPositionEngine::ResolveTarget() {
  if (FStage.IsScreenShown()) FRecordHistory = true;
  // The redirect rules and the last-sub-screen clamp.
  TPositionRuleResult rules;
  rules.recordHistory = FRecordHistory;
  ApplyPositionRules(rules, VisionImpairedMode);
  FRecordHistory = rules.recordHistory;
  FRuleFlags = TShowTarget{};
  FRuleFlags.alertsEnabled = rules.alertsEnabled;
  FRuleFlags.prefillEnabled = rules.prefillEnabled;
  FRuleFlags.summaryEnabled = rules.summaryEnabled;
  // The lodgment checks are the frame's bookkeeping: they leave the modified flag as it was.
  if (CurrentPage == 82) {
    const bool modified = DataModified;
    RunLodgmentChecks();
    DataModified = modified;
  }
  // Taken only now because the redirect rules and the lodgment checks may still change the
  // sub-screen.
  CurrentScreenNo = CurrentScreenNumber();
  ApplyScreenNumberRules();

  // The class behind the number.
  TShowTarget target = FRuleFlags;
  if (IsCGTFactoryScreen(CurrentScreenNo)) {
    // A null form leaves the class name empty, so the message below appears; the screen table is
    // not tried for these numbers.
    TChildForm* form = FrameServices().createCGTScreen ? FrameServices().createCGTScreen(CurrentScreenNo) : nullptr;
    if (form) {
      CGTMode = true;
      target.cgtForm = form;
    }
  } else if (const TScreenTableEntry* entry = FindScreenTableEntry(CurrentScreenNo)) {
    target.className = ChooseScreenClass(*entry);
  }
  target.screenNo = CurrentScreenNo;
  if (!target.cgtForm && (target.className.isEmpty() || !IsScreenClassRegistered(target.className))) {
    AppMessageDlg(QStringLiteral("Page Index %1 out of range").arg(CurrentScreenNo), DLG_INFORMATION, mbOK);
    return std::nullopt;
  }
  return target;
}

// Cancels a move. False means the shown screen remains with its history and hooks restored; true
// means no screen was shown, so the new position is kept.
bool TPositionEngine::Stay() {
  FMovingBack = false;
  if (!FStage.IsScreenShown()) {
    // Nothing to go back to: the position keeps the number; the next move starts from it.
    FBefore = {};
    return true;
  }
  RestoreShownPosition();
  if (FBefore.taken) {
    ScreenHistory = FBefore.history;
    FCheckValid = FBefore.checkValid;
    FNextClick = FBefore.nextClick;
    FPreviousClick = FBefore.previousClick;
    FMultiDelete = FBefore.multiDelete;
    FRecordHistory = FBefore.recordHistory;
    FCameByBack = FBefore.cameByBack;
    if (CGTMode != FBefore.cgtMode) {
      CGTMode = FBefore.cgtMode;
      IFrameNavigator* nav = FStage.FrameNavigator();
      if (nav && nav->HoldsCGTData() != CGTMode) nav->LoadNavigatorData(CGTMode);
    }
  }
  FBefore = {};
  return false;
}

void TPositionEngine::ScreenCreated() {
  // Moving to another page counts as a change of the return, so that the position is saved with
  // it; a lodged return is never saved again, and a move through it changes nothing to save.
  if (FLastPage > 0 && FLastPage != CurrentPage && !ReturnLodged()) DataModified = true;
  // Recording is switched on here so that ScreenShownAt, which runs later, can already append 51.
  if (CurrentScreenNo == 51) FRecordHistory = true;
}

void TPositionEngine::ScreenShownAt() {
  if (CurrentScreenNo == 2099) FRecordHistory = false;
  // Only a real change of position is recorded, so this test must come before the last position is
  // updated below.
  if (!FCameByBack && (CurrentPage != FLastPage || CurrentSubScreen != FLastSubScreen) && FRecordHistory &&
      CurrentScreenNo != 50 && CurrentScreenNo != 52 && CurrentScreenNo != 53)
    ScreenHistory.append(CurrentScreenNo);
  FCameByBack = false;
  FLastPage = CurrentPage;
  FLastSubScreen = CurrentSubScreen;
  FShownScreenNo = CurrentScreenNo;
}
