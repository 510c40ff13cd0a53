#pragma once
// The position engine of the interview frame. It owns everything that decides where the
// interview is and where a move takes it:
//   - the four hooks the shown screen registers and the check that lets it be left;
//   - the moves: Next (the hook, then the page-overflow rule), Back (the hook, the fixed
//     targets and the walk through the history), a navigator choice and the show routine's own
//     steps (capital-gains mode, the redirect rules, the lodgment checks, the choice of class);
//   - the history of visited screens and the position of the screen shown last;
//   - the return to the shown screen when a move cannot be completed: a refused check, or a
//     screen number with no screen behind it. The user then stays on the screen, whole and
//     working: position, history, hooks and the frame's panels as they were.
// The frame (TFrameWnd) owns the widgets and the screen objects and asks the engine at each
// step; the engine reaches the frame only through IPositionStage.

#include "FrameServices.h"
#include "InterviewPosition.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QObject;
class QWidget;
class TChildForm;

// The screen number shown (or being shown): CurrentPage * 100 + CurrentSubScreen after the
// position rules; a choice rule may give a different number for the same position.
extern int CurrentScreenNo;

// What the navigator tree of the left panel offers the frame (the main window installs it).
class IFrameNavigator {
 public:
  virtual ~IFrameNavigator() = default;
  virtual QWidget* Widget() = 0;
  // The capital-gains navigator data is loaded (else the main return's).
  virtual bool HoldsCGTData() = 0;
  virtual void LoadNavigatorData(bool cgt) = 0;
  // Selects the item of a screen number without raising a selection.
  virtual void SelectScreen(int screenNumber) = 0;
};

// What the engine asks of the frame while it moves.
class IPositionStage {
 public:
  virtual ~IPositionStage() = default;
  virtual bool IsScreenShown() const = 0;
  virtual IFrameNavigator* FrameNavigator() const = 0;
  // The shown screen's bound controls into their fields.
  virtual void StoreScreenFields() = 0;
};

// Where a screen change goes, once the engine has applied its rules.
struct TShowTarget {
  int screenNo = 0;
  QString className;              // the registered class to create
  TChildForm* cgtForm = nullptr;  // or the form the capital-gains factory made
  bool alertsEnabled = true;
  bool prefillEnabled = true;
  bool summaryEnabled = true;
};

class TPositionEngine {
 public:
  explicit TPositionEngine(IPositionStage& stage);

  // ---- the hooks of the shown screen -------------------------------------------------------
  void SetNextHook(std::function<void(QObject*)> hook) { FNextClick = std::move(hook); }
  void SetCheckValidHook(std::function<void()> hook) { FCheckValid = std::move(hook); }
  void SetBackHook(std::function<void(QObject*)> hook) { FPreviousClick = std::move(hook); }
  void SetDeleteHook(std::function<void(QObject*)> hook) { FMultiDelete = std::move(hook); }
  void SetScreenValid(bool valid) { FScreenValid = valid; }
  bool HasCheckHook() const { return static_cast<bool>(FCheckValid); }
  bool HasNextHook() const { return static_cast<bool>(FNextClick); }
  // Calls a hook through a copy: the hook may register a new one while it runs.
  void CallNextHook(QObject* sender);
  void CallDeleteHook(QObject* sender);
  // A screen change forgets the Next, Back and multi-delete hooks; the screen's going all four.
  void ForgetMoveHooks();
  void ForgetHooks();
  // True when the shown screen may be left: runs its check; a check that passes is
  // unregistered unless KeepCheckValid is set.
  bool ValidateScreen();
  // Runs the shown screen's check as a save does, without a move: the check stays registered
  // and a move it redirects is forgotten. True when it passes (or there is none).
  bool CheckScreenInPlace();
  void SetKeepCheckValid(bool keep) { FKeepCheckValid = keep; }
  bool KeepCheckValid() const { return FKeepCheckValid; }
  // A check that lets the user go sends the move to this screen instead (0: as chosen).
  void RedirectMove(int screenNumber) { FRedirect = screenNumber; }

  // ---- the move in progress --------------------------------------------------------------------
  bool MovingBack() const { return FMovingBack; }
  void SetMovingBack(bool back) { FMovingBack = back; }
  void SkipValidationOnce() { FSkipValidationOnce = true; }
  // Whether the screen being shown enters the history (true again at every screen change).
  void SetRecordHistory(bool record) { FRecordHistory = record; }
  void CancelSkipValidation() { FSkipValidationOnce = false; }
  // The position of the screen shown last (-1 after creation).
  int LastPage() const { return FLastPage; }
  int LastSubScreen() const { return FLastSubScreen; }
  // The main window's bookkeeping: the last position becomes the current one, or page 0 / 0.
  void RememberPosition();
  void ForgetLastPosition();

  // ---- the moves -------------------------------------------------------------------------------
  // Next: the screen's Next hook (or the next sub-screen), then the page-overflow rule.
  void StepNext(QObject* button);
  // Back: the screen's Back hook, the fixed targets and the history walk. False when Back
  // stops on the shown screen (nothing is to be shown).
  bool StepBack(QObject* button);
  // A navigator choice (0: the node has no screen). False when the shown screen's check
  // refuses; the navigator is set back to the shown screen.
  bool StepToChoice(int screenNumber, QObject* tree, bool nextVisible);

  // ---- the show routine ------------------------------------------------------------------------
  // Its first steps: capital-gains mode, the check of the screen being left (false: the
  // position is restored and the shown screen stays) and the one-time capital-gains start.
  bool BeginShow();
  // The rules that turn the position into a screen: the redirect rules, the lodgment checks,
  // the screen-number rules and the class. Nothing when no screen stands behind the number
  // (the message "Page Index %d out of range" has been shown); the frame then calls Stay.
  std::optional<TShowTarget> ResolveTarget();
  // No screen could be shown. With a screen shown the user stays on it as before the move
  // (position, number, history, hooks, capital-gains mode); without one the position keeps the
  // number that failed and the rule results apply (true: the frame applies them).
  bool Stay();
  // The target's screen was created: a change of page marks the return modified.
  void ScreenCreated();
  // The screen is shown: the history records it; it is the shown screen from now on.
  void ScreenShownAt();
  // The move is over, however it ended.
  void EndMove();

  // ---- what the rules decided for the frame's panels -----------------------------------------------
  const TShowTarget& LastRuleFlags() const { return FRuleFlags; }

 private:
  void TakeSnapshot();
  void RestoreShownPosition();
  void RunLodgmentChecks();
  void SelectNavigator(int screenNo);

  IPositionStage& FStage;
  std::function<void()> FCheckValid;
  std::function<void(QObject*)> FNextClick;
  std::function<void(QObject*)> FPreviousClick;
  std::function<void(QObject*)> FMultiDelete;
  bool FScreenValid = true;
  bool FKeepCheckValid = false;
  int FRedirect = 0;
  bool FCameByBack = false;
  bool FSkipValidationOnce = false;
  bool FRecordHistory = false;
  bool FMovingBack = false;
  int FLastPage = -1;
  int FLastSubScreen = -1;
  // The number of the screen shown (a choice rule may differ from the position).
  int FShownScreenNo = -1;

  // What a move gives back when the shown screen stays: taken as the move begins (Back, a
  // navigator choice or the show routine, whichever comes first).
  struct TBeforeMove {
    bool taken = false;
    QList<int> history;
    std::function<void()> checkValid;
    std::function<void(QObject*)> nextClick, previousClick, multiDelete;
    bool recordHistory = false;
    bool cameByBack = false;
    bool cgtMode = false;
  };
  TBeforeMove FBefore;
  TShowTarget FRuleFlags;
};
