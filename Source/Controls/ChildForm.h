#pragma once
// The base of every question screen: a borderless child window that fills the interview
// frame's client panel. It expands screen-text variables in plain captions and hints, lays
// out the mark-up labels and tables when the screen is resized (a label that grows pushes
// the controls below it down), carries the review panel at the bottom of the screen, gives
// the screens their message boxes and passes their hooks to the interview frame.

#include "MessageService.h"
#include "TextLbl.h"

#include <QObject>
#include <QWidget>
#include <functional>
#include <initializer_list>

class TReviewLabel;
class TXGrid;
class TWorksheetNavigatorFrame;

// What a screen may ask of the interview frame, and all it may ask: the hooks it registers when
// shown, the state of the move in progress, moves, the frame's buttons and panels, the fields
// of its controls and the worksheet set it shows. The interview frame installs itself; without
// a frame (a screen tested on its own) every request does nothing and every question answers
// "no". Screens never include the frame's own header.
class IInterviewFrame {
 public:
  virtual ~IInterviewFrame() = default;

  // ---- the hooks the shown screen registers (each replaces the last) ------------------------
  virtual void SetNextHook(std::function<void(QObject* sender)> hook) = 0;
  virtual void SetCheckValidHook(std::function<void()> hook) = 0;
  virtual void SetBackHook(std::function<void(QObject* sender)> hook) = 0;
  virtual void SetDeleteHook(std::function<void(QObject* sender)> hook) = 0;
  // A check hook that keeps the user on the screen clears the flag.
  virtual void SetScreenValid(bool valid) = 0;

  // ---- the move in progress -----------------------------------------------------------------
  // True from a press of Back until the screen it leads to is shown or Back stops; many checks
  // skip their tests while it is set.
  virtual bool MovingBack() const { return false; }
  // A check that keeps the user during Back also ends the Back move.
  virtual void CancelMovingBack() {}
  // True while the return is being saved (a check then only reads its controls).
  virtual bool SavingReturn() const { return false; }
  // The next screen change leaves the shown screen without its check.
  virtual void SkipValidationOnce() {}
  // While set, a check that passed stays registered.
  virtual void SetKeepCheckValid(bool keep) { Q_UNUSED(keep) }
  // Called by a check that lets the user go: the move goes to this screen instead of the one
  // the user chose (Next, or a choice in the navigator).
  virtual void RedirectMove(int screenNumber) { Q_UNUSED(screenNumber) }
  // Called while the screen is shown: false keeps it out of the history of visited screens, so
  // that Back from a later screen passes over it. Every screen change sets it again.
  virtual void SetRecordHistory(bool record) { Q_UNUSED(record) }

  // ---- moving --------------------------------------------------------------------------------
  // Shows the screen of the current position once the running handler has returned.
  virtual void PostShowCurrentScreen() {}
  // Sets the position and posts the show-screen message.
  virtual void GoToScreen(int page, int subScreen) {
    Q_UNUSED(page)
    Q_UNUSED(subScreen)
  }
  // Sets the position to a screen number (the number shown as well) and posts the message.
  virtual void JumpToScreen(int screenNumber) { Q_UNUSED(screenNumber) }
  virtual void ShowUpdateScreen() { GoToScreen(0, 50); }
  // Runs the main window's open-file command once the running handler has returned.
  virtual void PostOpenFileCommand() {}

  // ---- the frame's buttons and panels ----------------------------------------------------------
  // The button that called the Next hook (Yes, No, Help me decide, Next).
  virtual bool IsYesButton(const QObject* sender) const {
    Q_UNUSED(sender)
    return false;
  }
  virtual bool IsNoButton(const QObject* sender) const {
    Q_UNUSED(sender)
    return false;
  }
  virtual bool IsDecideButton(const QObject* sender) const {
    Q_UNUSED(sender)
    return false;
  }
  virtual bool IsNextButton(const QObject* sender) const {
    Q_UNUSED(sender)
    return false;
  }
  virtual void SetBackEnabled(bool enabled) { Q_UNUSED(enabled) }
  // The Next button; every screen change enables it again.
  virtual void SetNextEnabled(bool enabled) { Q_UNUSED(enabled) }
  // The No button of a Yes/No screen; every screen change enables it again.
  virtual void SetNoEnabled(bool enabled) { Q_UNUSED(enabled) }
  // The Yes button likewise.
  virtual void SetYesEnabled(bool enabled) { Q_UNUSED(enabled) }
  // The More button (the screen's help topic); every screen change shows it again.
  virtual void SetMoreButtonVisible(bool visible) { Q_UNUSED(visible) }
  // The navigator tree of the left panel, for the screen being shown.
  virtual void SetNavigatorVisible(bool visible) { Q_UNUSED(visible) }
  // The attention panel of the left panel; every screen change hides it.
  virtual void ShowAttentionText(const QString& text) { Q_UNUSED(text) }
  virtual void HideAttentionText() {}

  // ---- the return --------------------------------------------------------------------------------
  // Writes the screen's bound controls into their fields now (before computing with them).
  virtual void SaveScreenFields() {}
  // Loads the screen's bound controls from their fields again.
  virtual void LoadScreenFields() {}
  // The return records a spouse (field 262 holds a family name).
  virtual bool HasSpouse() const { return false; }
  // Clears the pensioner offset codes (fields 411, 2048, 68 and 2319).
  virtual void ClearPensionerOffsetCodes() {}
  // An incomplete screen holds saving and closing back until it is left.
  virtual void SetScreenIncomplete(bool incomplete) { Q_UNUSED(incomplete) }

  // ---- the worksheet set shown on the screen (kinds of worksheets, in the window fields) ---------
  virtual void OpenNewWorksheet(int kind) { Q_UNUSED(kind) }
  virtual void OpenWorksheet(int kind, int number) {
    Q_UNUSED(kind)
    Q_UNUSED(number)
  }
  virtual void ShowWorksheet(int number) { Q_UNUSED(number) }
  virtual void SaveCurrentWorksheet() {}
  virtual void ResetWorksheetWindow() {}
  virtual bool IsNewWorksheetPicked() const { return false; }
  virtual int GetPickedWorksheetNumber() const { return 0; }
  virtual int GetWorksheetNumber() const { return 0; }
  virtual void SetWorksheetNumber(int number) { Q_UNUSED(number) }
  // The pick list of the open kind's worksheets (shown by opening a worksheet); a screen that
  // works on one given worksheet hides it.
  virtual void SetWorksheetPickListVisible(bool visible) { Q_UNUSED(visible) }
  // The worksheet navigator frame of the left panel (WorksheetNavigator.h); null without a frame.
  virtual TWorksheetNavigatorFrame* WorksheetNavigator() const { return nullptr; }

  // ---- controls a shown screen makes ------------------------------------------------------------
  // A control the screen made after it was shown gets what the frame gives the controls of a
  // screen it shows: the tables' keys, the labels' mode for vision-impaired users and their links.
  virtual void AdoptControls(QWidget* control) { Q_UNUSED(control) }

  // ---- a rental schedule and the depreciation screens of its property ---------------------------
  // The schedule that was open when the depreciation screens were entered.
  virtual int RentalWorksheetToReopen() const { return 0; }
  virtual void SetRentalWorksheetToReopen(int number) { Q_UNUSED(number) }
  // Set by the depreciation summary when its Next leads back to the schedule, which clears it.
  virtual bool ReturningFromDepreciation() const { return false; }
  virtual void SetReturningFromDepreciation(bool returning) { Q_UNUSED(returning) }
};
// The installed frame; never null (without a frame, one that does nothing).
IInterviewFrame* InterviewFrame();
void SetInterviewFrame(IInterviewFrame* frame);
// The show-screen message and the jump of the installed frame.
void PostShowCurrentScreen();
void JumpToScreen(int screenNumber);

using TChildFormEvent = std::function<void(QObject* sender)>;

class TChildForm : public QWidget {
  Q_OBJECT
 public:
  // Name of the review panel and of the scroll box that the frame puts the controls into.
  static constexpr const char* ReviewPanelName = "ReviewLblPanel";
  static constexpr const char* ScrollBoxName = "ChildWndScrollBox";
  static constexpr int PanelPadding = 8;
  static constexpr int PanelBottomMargin = 3;

  explicit TChildForm(QWidget* parent = nullptr);
  // Stops every signal of the screen's controls that reaches the screen before the controls are
  // freed: by then the screen's own members are gone.
  ~TChildForm() override;

  // Ends the creation as a form loaded from its design: a screen calls it at the end of its
  // constructor, after its controls exist. Shows the review panel when the screen needs review,
  // expands variables in plain captions and hints, limits table widths and anchors the labels.
  void Loaded();

  virtual QString GetScreenName() const;
  virtual TReviewLabel* GetReviewLabel();
  virtual void LayoutControls();
  virtual void AfterShow() {}
  // The screen's show handler: the interview frame runs it when it shows the screen (sender
  // null) and again when a worksheet switch reloaded the controls (sender the frame). Screens
  // register their hooks here.
  virtual void FormShow(QObject* sender) { Q_UNUSED(sender); }
  // Writes what the screen derives from its controls into the return: the item totals of its
  // tables, an amount worked out from others. The interview frame calls it each time it stores
  // the screen's controls, so that whatever route leaves the screen (Next, Back, the navigator,
  // a menu, a save, the close box) stores the same.
  virtual void StoreDerivedFields() {}

  int MessageDlg(const QString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
  int ShowInformation(const QString& msg);
  // A failed check, the one way a screen refuses: shows the message in a box of the kind given
  // (an information box unless said), puts the cursor where the person corrects the entry and
  // returns false. The cursor goes to the control named (none: it stays where it is) ...
  bool Refuse(const QString& message, QWidget* focus, TMsgDlgType kind = mtInformation);
  // ... or to a table's cell: the cell current and the focus in the table, not on the first cell
  // the table enters when it gets the focus.
  bool Refuse(const QString& message, TXGrid* table, int col, int row, TMsgDlgType kind = mtInformation);
  void ShowReviewPanel(bool value);
  bool IsReviewPanelVisible() const;
  void ShowReviewLabel();
  QString GetAttentionText() const;

  // A control that is costly to make and seldom shown (a table on a tab of its own) is made when
  // first shown. Until then a stand-in holds its place: made where the control would have been
  // made, hidden, a Tab stop, with one child Tab stop for each part of the control that is a Tab
  // stop of its own (a table's in-place editor), so that the Tab order the frame gives the screen
  // when it shows it (the mode for vision-impaired users orders the stops by position) holds the
  // stand-ins where the control and its parts would be. ReplaceStandIn puts the control, made
  // in the stand-in's parent, and its parts into those places, frees the stand-in, limits a
  // table's width as Loaded does and hands the control to the frame.
  static QWidget* MakeStandIn(QWidget* parent, int parts);
  void ReplaceStandIn(QWidget* standIn, QWidget* control);

  bool GetAutoTabOrder() const { return FAutoTabOrder; }
  void SetAutoTabOrder(bool v) { FAutoTabOrder = v; }

  // The interview frame, as a screen sees it.
  IInterviewFrame& Frame() const { return *InterviewFrame(); }

  // Hooks for the interview frame (nothing happens while no frame is installed).
  void RegisterNextHook(std::function<void(QObject*)> hook);
  void RegisterCheckValidHook(std::function<void()> hook);
  void RegisterBackHook(std::function<void(QObject*)> hook);
  void RegisterDeleteHook(std::function<void(QObject*)> hook);

  // The review panel and its standing label: null until the screen first shows the panel or asks
  // for its review label.
  QWidget* ReviewPanel() const { return FReviewPanel; }
  TReviewLabel* StandardReviewLabel() const { return FStandardLabel; }

  // Published settings read by the interview frame.
  bool ShowNextButton = false, ShowPrevButton = false, ShowYesButton = false, ShowNoButton = false;
  bool ShowDecideButton = false, ShowSelectToDelete = false;
  bool ShowDeleteButton = false, ShowDeleteItemButton = false, ShowCloseButton = false, HideNavigator = false;
  int ContextStop = 0, ContextCaution = 0, ContextNeedToKnow = 0;
  // The help topic of the screen, opened by the frame's More button.
  int HelpContext = 0;
  TChildFormEvent OnUserRemove, OnYesNoClick, OnPreviousClick;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<TTextLbl*> ScreenLabels() const;
  static void LimitGridWidth(TXGrid* grid);
  bool InReviewPanel(const QWidget* w) const;
  void OverlapTest(TTextLbl* label);
  void Rewrap(TTextLbl* label);
  void MakeReviewPanel();
  void PlaceReviewPanel();
  void PlaceReviewLabels();

  bool FAutoTabOrder = true;
  QWidget* FReviewPanel = nullptr;
  TReviewLabel* FStandardLabel = nullptr;
  TReviewLabel* FReviewLabel = nullptr;
  bool FLoaded = false;
};

// In the mode for vision-impaired users: the screen sets its own tab order, in which every text
// that says something is a stop, and the stops follow the screen from the top (left to right
// along one row). Elsewhere it does nothing.
void ReadTextsInTabOrder(TChildForm& screen);
