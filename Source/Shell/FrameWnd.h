#pragma once
// The interview frame: it shows exactly one question screen at a time in its client panel,
// with the navigation buttons below it and the left panel (navigator, pre-fill, summary and
// alerts buttons, worksheet pick list, attention text, multi-delete panel) beside it.
//
// Screens move the interview by setting the position (CurrentPage / CurrentSubScreen, or a
// jump setter) and posting the show-screen message (PostShowCurrentScreen), or by returning
// into Next from their Next hook. The frame creates the screen of the position through the
// screen table, fills its bound controls from the field store, calls the hooks it registers
// and writes its controls back when it is left. Where a move goes is the position engine's
// decision (PositionEngine.h); the frame owns the widgets and the screen objects.
//
// Screens see the frame only as the IInterviewFrame of ChildForm.h. This header is the shell's:
// the main window creates the one frame, embeds it, installs the TFrameHost callbacks and the
// navigator; the units of other layers install the TFrameServices they own.

#include "ChildForm.h"
#include "FrameServices.h"
#include "PositionEngine.h"
#include "WorksheetNavigator.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#ifdef QIVO_SCREEN_CODE
#error "Screens reach the interview frame through IInterviewFrame (ChildForm.h), not through this header."
#endif

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class TTextLbl;
class TXGrid;

// Menu actions after a screen change; the main window applies them to its actions by id.
struct TFrameMenuState {
  bool menuRulesEnabled = false;      // Enabled of TUIMenuBars.SetMenuEnabled
  QString menuModule;                 // "CGT" in capital-gains mode, else empty
  bool cgtGroup = false;              // action "18"
  bool taxReturnView = false;         // "taxreturnview"
  bool checkForUpdates = false;       // "checkforupdates"
  bool exit = true;                   // "exit"
  bool additionalInfo = false;        // "additionalinfo" (and its Ctrl+A shortcut)
  bool fileCommands = true;           // "save", "saveas"
  bool newOpen = true;                // "new", "open"
  bool recentFiles = true;            // the recent-file entries are rebuilt (else removed)
  bool helpForCurrentScreen = false;  // "helpforcurrentscr"
};

// Callbacks of the main window.
struct TFrameHost {
  std::function<void(const QString& text)> setStatusText;  // status bar panel 0
  std::function<void(const TFrameMenuState& state)> applyMenuState;
  std::function<QWidget*()> mainWindow;  // owner of the screens
  // The main window's open-file command (File > Open); the welcome screen asks for it.
  std::function<void()> openFileCommand;
};

class TFrameWnd : public QWidget, public IInterviewFrame, private IPositionStage {
  Q_OBJECT
 public:
  explicit TFrameWnd(QWidget* parent = nullptr);
  ~TFrameWnd() override;

  // ---- main window ---------------------------------------------------------------------------
  void SetHost(TFrameHost host) { FHost = std::move(host); }
  void SetNavigator(IFrameNavigator* navigator);
  IFrameNavigator* Navigator() const { return FNavigator; }
  // A navigator selection: the screen number of the chosen item (0 when it has none).
  void SelectItem(int screenNumber);
  // Shows the screen of the current position (the show-screen message runs it).
  Q_INVOKABLE void ShowCurrentScreen();
  // True when the current screen may be left. A save checks the screen without leaving it: the
  // check stays registered, and the screen's next Next runs it again.
  bool ValidateScreen();
  // The frame is closing: an open worksheet is closed and the screen is forgotten.
  void CloseFrame();
  // Frees the shown screen after writing its fields (the save-open host's CloseScreen).
  void CloseScreen();
  // Frees the shown screen and closes a worksheet being edited without storing anything of
  // them: what they hold belongs to a return that is being replaced (another return opened, a
  // new one started), which has been offered for saving already. The modified mark is kept.
  void DropScreen();
  bool ScreenIncomplete() const;
  // Whether the shown screen would pass its check, asked as the autosave asks it: as a save's
  // check, but without a word to the user or a move of the focus, and with nothing that a check
  // which refuses has stored kept. True when no screen is shown or it has no check.
  bool ScreenCheckPassesSilently();
  // A worksheet screen is shown: its worksheet open, the pick list of the kind's worksheets beside it.
  bool WorksheetScreenShown() const;
  // The item totals the open worksheet's kind feeds, worked out from the stored worksheets as
  // closing the worksheet would store them; the worksheet stays open as it is (the autosave of a
  // worksheet screen stores what Next would). A worksheet stored new is named in the pick list.
  void StoreWorksheetTotals();
  void LayoutScreen();
  void SetSavingReturn(bool saving) { FSavingReturn = saving; }
  // The main window's bookkeeping of the last position shown (open, new).
  void RememberPosition() { FEngine.RememberPosition(); }
  void ForgetLastPosition() { FEngine.ForgetLastPosition(); }
  // The position engine, for the shell's own wiring and tests.
  TPositionEngine& Engine() { return FEngine; }

  // ---- screens ----------------------------------------------------------------------------------
  TChildForm* CurrentScreen() const { return FCurrentScreen; }
  bool ScreenShown() const { return FScreenShown; }
  // The shown screen holds a lodged return's answers: its entry controls are read-only, nothing
  // of it is stored, and its check neither speaks nor keeps anyone there (LodgedReturnLock.h).
  bool ScreenLocked() const { return FScreenLocked; }
  QList<QObject*> GetScreenControls() const;

  // ---- IInterviewFrame: what a screen asks of the frame ----------------------------------------
  void SetNextHook(std::function<void(QObject* sender)> hook) override { FEngine.SetNextHook(std::move(hook)); }
  void SetCheckValidHook(std::function<void()> hook) override;
  void SetBackHook(std::function<void(QObject* sender)> hook) override { FEngine.SetBackHook(std::move(hook)); }
  void SetDeleteHook(std::function<void(QObject* sender)> hook) override { FEngine.SetDeleteHook(std::move(hook)); }
  void SetScreenValid(bool valid) override { FEngine.SetScreenValid(valid); }
  bool MovingBack() const override { return FEngine.MovingBack(); }
  void CancelMovingBack() override { FEngine.SetMovingBack(false); }
  bool SavingReturn() const override { return FSavingReturn; }
  void SkipValidationOnce() override { FEngine.SkipValidationOnce(); }
  void SetKeepCheckValid(bool keep) override { FEngine.SetKeepCheckValid(keep); }
  void RedirectMove(int screenNumber) override { FEngine.RedirectMove(screenNumber); }
  void SetRecordHistory(bool record) override { FEngine.SetRecordHistory(record); }
  void PostShowCurrentScreen() override;
  void GoToScreen(int page, int subScreen) override;
  void JumpToScreen(int screenNumber) override;
  void ShowUpdateScreen() override { GoToScreen(0, 50); }
  void PostOpenFileCommand() override;
  bool IsYesButton(const QObject* sender) const override;
  bool IsNoButton(const QObject* sender) const override;
  bool IsDecideButton(const QObject* sender) const override;
  bool IsNextButton(const QObject* sender) const override;
  void SetBackEnabled(bool enabled) override;
  void SetNextEnabled(bool enabled) override;
  void SetNoEnabled(bool enabled) override;
  void SetYesEnabled(bool enabled) override;
  void SetMoreButtonVisible(bool visible) override;
  void SetNavigatorVisible(bool visible) override;
  void ShowAttentionText(const QString& text) override;
  void HideAttentionText() override;
  void SaveScreenFields() override;
  void LoadScreenFields() override;
  void AdoptControls(QWidget* control) override;
  bool HasSpouse() const override;
  void ClearPensionerOffsetCodes() override;
  void SetScreenIncomplete(bool incomplete) override;
  void OpenNewWorksheet(int kind) override;
  void OpenWorksheet(int kind, int number) override;
  void ShowWorksheet(int number) override;
  void SaveCurrentWorksheet() override { SaveWorksheet(false); }
  void ResetWorksheetWindow() override;
  bool IsNewWorksheetPicked() const override;
  int GetPickedWorksheetNumber() const override;
  int GetWorksheetNumber() const override { return WorksheetNumber; }
  void SetWorksheetNumber(int n) override { WorksheetNumber = n; }
  void SetWorksheetPickListVisible(bool visible) override;
  TWorksheetNavigatorFrame* WorksheetNavigator() const override { return WorksheetNavigatorFrame1; }
  int RentalWorksheetToReopen() const override { return FRentalWorksheetToReopen; }
  void SetRentalWorksheetToReopen(int number) override { FRentalWorksheetToReopen = number; }
  bool ReturningFromDepreciation() const override { return FReturningFromDepreciation; }
  void SetReturningFromDepreciation(bool returning) override { FReturningFromDepreciation = returning; }

  // ---- navigation --------------------------------------------------------------------------------
  void BtnNextClick();
  void BtnYesClick(QObject* sender);
  void BtnPrevClick();
  void PreFillBtnClick();
  void SummaryBtnClick();
  void AlertsBtnClick();
  void btnMultiDeleteClick();
  void BtnIntHelpClick();

  // ---- panels ----------------------------------------------------------------------------------
  void SetLeftPanelMode(int mode);
  int GetLeftPanelMode() const { return LeftPanelMode; }
  void LinkClick(TTextLbl* sender, int jumpId, const QString& linkUrl);
  void ShowHyperlinks();
  static void SetTextLabelMode(QWidget* control, int mode);
  static void SetTextLabelTabStop(QWidget* control, bool value);
  static void SortTabOrderByPosition(QWidget* form);
  const TFrameMenuState& MenuState() const { return FMenuState; }

  // ---- worksheets --------------------------------------------------------------------------------
  void SaveWorksheet(bool windowFieldsOnly);
  void CloseScreenWorksheet();
  // True unless a control of the screen holds an answer: text typed into an edit, a box ticked,
  // an entry chosen in a list, a line in a memo or a cell filled in a table.
  bool IsWorksheetBlank(bool windowFieldsOnly) const;
  void FillPickList();
  void lstPickListClick();
  void btnRemoveClick();

  // ---- controls ----------------------------------------------------------------------------------
  QWidget* TitlePanel = nullptr;
  QLabel* TitleLabel = nullptr;
  QWidget* ControlPanel = nullptr;
  QWidget* ClientPanel = nullptr;
  QWidget* BtnPanel = nullptr;
  QPushButton* BtnIntHelp = nullptr;
  QPushButton* BtnPrev = nullptr;
  QPushButton* BtnNext = nullptr;
  QPushButton* BtnYes = nullptr;
  QPushButton* BtnNo = nullptr;
  QPushButton* BtnDecide = nullptr;
  // Shown where the screen asks for it: closes the program's window as its close box does.
  QPushButton* BtnClose = nullptr;
  QWidget* NavigatorAndEstimatePanel = nullptr;
  QWidget* NavBtnPanel = nullptr;
  QPushButton* PreFillBtn = nullptr;
  QPushButton* SummaryBtn = nullptr;
  QPushButton* AlertsBtn = nullptr;
  QWidget* ImagePanel = nullptr;
  QWidget* ActionPanel = nullptr;
  TTextLbl* WsheetHdrLbl = nullptr;
  QListWidget* lstPickList = nullptr;
  QPushButton* btnRemove = nullptr;
  QWidget* AttentionTextPanel = nullptr;
  TTextLbl* AttentionTextTextLbl = nullptr;
  QWidget* MultiDeletePanel = nullptr;
  QPushButton* btnMultiDelete = nullptr;
  TWorksheetNavigatorFrame* WorksheetNavigatorFrame1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // IPositionStage: what the position engine asks of the frame.
  bool IsScreenShown() const override { return FScreenShown; }
  IFrameNavigator* FrameNavigator() const override { return FNavigator; }
  void StoreScreenFields() override { SaveScreenFields(); }

  // The worksheet set a screen change closed, to be opened again when the screen stays.
  struct TClosedWorksheet {
    int kind = 0;
    int number = 0;
    bool blank = false;
    bool pickListShown = false;
  };

  void BuildForm();
  // The button bar's buttons and the left panel's parts at their places, as large as their words.
  void ArrangeButtons();
  void ArrangeLeftPanel();
  void DoArrangeLeftPanel();
  void DoShowCurrentScreen();
  TClosedWorksheet StoreShownScreen();
  void RemoveShownScreen();
  void ReturnToShownScreen(const TClosedWorksheet& closed);
  void ApplyRuleFlags(const TShowTarget& flags);
  void ShowScreenButtons(const TChildForm* screen);
  void PlaceScreen(TChildForm* screen);
  void InstallScrollBox(TChildForm* screen);
  void HookTables(TChildForm* screen);
  void HookTable(TXGrid* grid);
  void HookLabelLinks(const QList<QObject*>& controls);
  void ApplyVisionImpairedMode(TChildForm* screen);
  void FocusAfterShow(TChildForm* screen);
  void LockShownScreen();
  void RunningEstimate();
  void UpdatePanelsForPage();
  void UpdateMenuState();
  void GridKeyDown(TXGrid* grid, int& key, Qt::KeyboardModifiers shift);
  bool FocusButtonFromGrid(QPushButton* button);
  void NavigatorSelectCurrent();
  void StatusText(const QString& text);
  QWidget* Owner() const;

  TPositionEngine FEngine{*this};
  TFrameHost FHost;
  IFrameNavigator* FNavigator = nullptr;
  QPointer<TChildForm> FCurrentScreen;
  bool FScreenShown = false;
  bool FScreenLocked = false;
  bool FSavingReturn = false;
  bool FFirstShow = true;
  int LeftPanelMode = -1;
  int PickedWorksheet = 0;
  QScrollArea* ChildWndScrollBox = nullptr;
  QScrollArea* FControlScroll = nullptr;  // the left panel's parts scroll in it
  std::function<void()> FPlaceScrollBox;
  std::function<void(TXGrid*, int&, Qt::KeyboardModifiers)> FSavedGridKeyDown;
  bool FButtonsDetached = false;
  // The shown screen disabled Next; the frame's own steps leave it so until the screen changes.
  bool FNextHeld = false;
  bool FShowing = false;
  bool FStoringDerivedFields = false;
  bool FArrangingLeftPanel = false;
  bool FArrangeLeftPanelAgain = false;
  // The rental schedule to reopen when the depreciation screens lead back to it.
  int FRentalWorksheetToReopen = 0;
  bool FReturningFromDepreciation = false;
  TFrameMenuState FMenuState;
};

// The one frame of the program (null until the main window creates it).
extern TFrameWnd* FrameWnd;
