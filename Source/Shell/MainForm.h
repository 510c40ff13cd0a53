#pragma once
// The main window: the menu bar built from the menu documents, the status bar with its
// progress bar and, filling the client area, the interview frame. It comes up with the field
// store and the return's defaults, shows the interview at its first timer tick, then ticks once
// a minute and autosaves a changed return (never a lodged one) at the fifth tick after the last
// autosave (or the return's opening) and at every tick after that until one goes through, runs
// the commands of its menu and shortcuts, and on close asks to save a return with unsaved changes.
//
// The interview frame is embedded through SetInterviewFrame with the hooks below. Until a
// frame is installed, the client area holds the navigator beside an empty screen area; moving
// the interview position then only moves the navigator's selection and the status bar.

#include "Navigator.h"
#include "SaveOpenHost.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QProgressBar;
class QTimer;
class TInfoForm;
class TNotesForm;
class TfrmGetTag;

// Where the window starts on a screen of this height, measured over the whole screen (a taskbar
// or panel included): below 768 lines at the top left with the low-resolution warning, at 768
// maximised, above that as it is, centred.
enum class TStartPlacement { LowResolution, Maximised, Centred };
TStartPlacement StartPlacementForScreenHeight(int screenHeight);

// What the main window asks of the interview frame. Each hook is optional; without one the
// main window acts as if no question screen were shown.
struct TInterviewFrameHooks {
  std::function<void()> showCurrentScreen;          // TFrameWnd.ShowCurrentScreen
  std::function<void(TNavigatorItem*)> selectItem;  // TFrameWnd.SelectItem: a navigator entry was chosen
  std::function<bool()> screenShown;                // ScreenShown
  std::function<bool()> screenIncomplete;           // the screen's scroll increment is 99
  std::function<bool()> screenCheckPassesSilently;  // the screen's check, asked without a word
  std::function<bool()> validateScreen;             // TFrameWnd.ValidateScreen
  std::function<bool(int)> screenAllowsNavigation;  // ScreenAllowsNavigation
  std::function<bool()> screenGridsValid;           // every table of the screen accepts its current cell
  std::function<bool()> actionPanelVisible;
  std::function<bool()> worksheetScreenShown;  // TFrameWnd.WorksheetScreenShown
  std::function<void()> storeWorksheetTotals;  // TFrameWnd.StoreWorksheetTotals
  std::function<void()> hideActionPanel;       // and LastPage, LastSubScreen := 0
  std::function<void(bool)> setSavingReturn;
  std::function<void()> hideHint;
  std::function<void()> saveScreenFields;      // TFrameWnd.SaveScreenFields
  std::function<void()> saveCurrentWorksheet;  // TFrameWnd.SaveCurrentWorksheet
  std::function<void()> layoutScreen;
  std::function<void()> closeScreen;  // frees the screen, clears its hooks and ScreenShown
  std::function<void()> dropScreen;   // the same without storing the screen or its worksheet
  std::function<void()> rememberPage;
  std::function<void()> refresh;                    // after a refused close
  std::function<std::optional<int>()> helpContext;  // the screen's help context while "More" is visible
  std::function<void()> showUpdateScreen;           // TFrameWnd.ShowUpdateScreen
  std::function<void()> showHyperlinks;             // TFrameWnd.ShowHyperlinks
  std::function<void()> multiDelete;                // TFrameWnd.btnMultiDeleteClick
  std::function<int(int page)> lastSubScreen;       // the page's last sub-screen (helpdesk stepping)
  std::function<void(int)> setControlPanelWidth;
  std::function<void()> relayout;    // the frame re-lays out its client panel (window resized)
  std::function<void()> closeFrame;  // the frame is closed as the window closes
};

class TMainForm : public QMainWindow, public ISaveOpenHost {
  Q_OBJECT
 public:
  using THandler = void (TMainForm::*)(QAction* sender);

  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- start-up and shutdown
  void FormCreate();
  void FormShow();
  // Returns whether the window may close (asks and warns as needed).
  bool FormCloseQuery();
  void FormClose();
  void FirstTimerTick();
  // The work the first screen does not need, in steps of a few milliseconds each: run once the
  // first timer tick has shown the interview's first screen and the events queued by then (its
  // painting) are done, one step a round of the event loop, so that a key or a click made
  // meanwhile waits for one step at most. The first step makes the entries inside the menus;
  // the program's wiring adds the others before the window is shown.
  void AddInterviewStartStep(const char* name, std::function<void()> run);
  // Every step has run.
  bool InterviewStartWorkDone() const { return FStartStepsRun >= FStartSteps.size(); }
  // Told before (done false) and after (done true) each step runs, with its name: the
  // benchmarks time each step by it, and a test makes the work long.
  static inline std::function<void(const char* step, bool done)> StartStepObserver;
  void Timer1Timer();
  void MainFormResize();
  void FileExitItemClick();
  static bool InternalsOptionEnabled();
  bool ScreenGridsValid();
  QTimer* Timer1() const { return FTimer; }

  // ---- the interview frame
  void SetInterviewFrame(QWidget* frame, TInterviewFrameHooks hooks);
  TInterviewFrameHooks& FrameHooks() { return FHooks; }
  // The navigator shown while no frame is installed (null afterwards).
  TNavigatorFrame* StandInNavigator();
  // A navigator entry was chosen: the frame's SelectItem, or without a frame the entry's screen.
  void NavigatorItemChosen(TNavigatorItem* item);

  // ---- menu
  void BindMenuAction(QAction* action, const QString& handlerName);
  // The handler of that name; null when the window publishes none.
  THandler FindHandler(const QString& name) const;
  QAction* FindMenuAction(const QString& id) const;
  // The design-time actions with shortcuts, by name ("OpenFile", "SaveFile", ...).
  QAction* DesignAction(const QString& name) const;
  void ActiveFormChange();

  // ---- commands
  void NewFileExecute(QAction* = nullptr);
  void OpenFileExecute(QAction* = nullptr);
  void SaveFileExecute(QAction* = nullptr);
  void SaveAsFileExecute(QAction* = nullptr);
  void PrinterSetupExecute(QAction* = nullptr);
  void PreviewPrintExecute(QAction* = nullptr);
  void MostRecentFilesExecute(QAction* sender);
  void ExitFileExecute(QAction* = nullptr);
  void TaxReturnViewExecute(QAction* = nullptr);
  void TaxEstimateExecute(QAction* = nullptr);
  void CalculatorExecute(QAction* = nullptr);
  void NotesExecute(QAction* = nullptr);
  void AdditionalInfoExecute(QAction* = nullptr);
  void HyperlinksExecute(QAction* = nullptr);
  void TabForwardExecute(QAction* = nullptr);
  void TabBackwardExecute(QAction* = nullptr);
  void DescribeColumnExecute(QAction* = nullptr);
  void ShortcutKeysExecute(QAction* = nullptr);
  void HelpCurScreenExecute(QAction* = nullptr);
  void qivoHelpExecute(QAction* = nullptr);
  void ContactUsExecute(QAction* = nullptr);
  void AmendmentsExecute(QAction* = nullptr);
  void NoticeOfAssessmentExecute(QAction* = nullptr);
  void CheckForUpdatesExecute(QAction* = nullptr);
  void AboutqivoExecute(QAction* = nullptr);
  void NavigatorMenuItemClick(QAction* sender);
  void ResetAppSizeExecute(QAction* = nullptr);
  // The window's least size within what the desktop leaves the windows on its screen; and the
  // window, with the window manager's frame, moved and made smaller to stand inside it.
  void FitLeastSizeToScreen();
  void KeepInsideScreen();
  void btnMultiDeleteClick(QAction* = nullptr);
  void JumpExecute(QAction* = nullptr);
  void Last10ScreensExecute(QAction* = nullptr);
  void LoadNextScreenExecute(QAction* = nullptr);
  void LoadPrevScreenExecute(QAction* = nullptr);
  void ScreenDumpExecute(QAction* = nullptr);
  void ClearLodgDetailsExecute(QAction* = nullptr);
  void ToggleSystemParamExecute(QAction* = nullptr);
  // The helpdesk build's commands (defined and offered in that build only).
  void InternalsExecute(QAction* = nullptr);
  void ShowTagsExecute(QAction* = nullptr);
  void CreateELSExecute(QAction* = nullptr);
  QPointer<TfrmGetTag> TagsWindow;

  // ---- caption, status and progress
  void UpdateCaption() override;
  void InitStatusBar();
  void ShowProgressBar() override;
  void HideProgressBar() override { HideProgressBar(false); }
  void HideProgressBar(bool Wait);
  void IncreaseProgress(int Delta);
  void SetProgressPosition(int Value);
  void SetStatusText(const QString& Text) override;
  QLabel* StatusPanel(int i) const { return FPanels[i]; }
  QProgressBar* ProgressBar() const { return FProgressBar; }

  // ---- what the file operations report (ISaveOpenHost)
  void AdvanceProgress(int step) override { IncreaseProgress(step); }
  void RebuildRecentFileItems() override;
  int RecentFileCount() override;
  void PauseWithHourglass() override;

  // ---- what the file commands (FileCommands.h) ask of the window and its interview frame
  // The input box "Tax File Number" / "Enter the tax file number for this file:" with OK
  // and Cancel; false for Cancel.
  bool AskTaxFileNumber(QString& text);
  // Closes the notes window (the caller unchecks field 2579).
  void CloseNotesWindow();
  // Clears the text of every overlay of the tax-return view.
  void ClearAmountEdits();
  bool ActionPanelVisible();
  // A worksheet screen is shown (its pick list beside it); the item totals its worksheet feeds,
  // stored as closing it would store them (TFrameWnd.WorksheetScreenShown, StoreWorksheetTotals).
  bool WorksheetScreenShown();
  void StoreWorksheetTotals();
  void HideActionPanel();
  // SavingReturn: set while the save command runs.
  void SetSavingReturn(bool saving);
  // A question screen is shown (ScreenShown).
  bool ScreenShown();
  // The shown screen is marked incomplete.
  bool ScreenIncomplete();
  // The shown screen would pass its check, asked without a message or a move of the focus
  // (TFrameWnd.ScreenCheckPassesSilently).
  bool ScreenCheckPassesSilently();
  // TFrameWnd.ValidateScreen: false keeps the user on the screen.
  bool ValidateScreen();
  // False on the screens that refuse file commands.
  bool ScreenAllowsNavigation(int screenNumber);
  void HideHint();
  // TFrameWnd.SaveScreenFields, TFrameWnd.SaveCurrentWorksheet, TChildForm.LayoutControls.
  void SaveScreenFields();
  void SaveCurrentWorksheet();
  void LayoutScreen();
  // Closes a shown question screen (its fields stored first) and clears its hooks.
  void CloseScreen();
  // Closes it with nothing of it stored (another return replaces the one it showed).
  void DropScreen();
  // The frame remembers the current page (after a file was opened).
  void RememberPage();
  // Leaves the tax-return view for the interview; when the interview is shown already,
  // refills the view's overlay edits instead.
  void ShowInterviewOrRefillView();
  // Switches to the interview (leaving the tax-return view) without showing a screen.
  void ShowInterview();
  // TFrameWnd.ShowCurrentScreen: shows the screen at CurrentPage / CurrentSubScreen.
  void ShowCurrentScreen();

  // State of the window.
  bool AboutOpened = false;
  bool AskSaveOnNew = true;
  // Autosave timer ticks since the last autosave, the return's opening or a new return; the count
  // stops at 255, so a return whose autosave is declined for hours still tries at every tick.
  uint8_t AutosaveTicks = 0;
  qint64 CalculatorInstance = 0;
  QPointer<TNotesForm> NotesWindow;
  QPointer<TInfoForm> InfoWindow;
  // Asks for the tax file number at the open prompt (tests replace it).
  std::function<bool(QString&)> askTaxFileNumber;
  // The helpdesk's input box "Jump" (tests replace it); false for Cancel.
  std::function<bool(QString&)> askJumpScreen;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The menu bar is built as the window is about to be shown, so that the window is laid out once,
  // with it, rather than without it and then again.
  void setVisible(bool visible) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // The event that runs the next step of the work behind the first screen.
  static QEvent::Type InterviewStartedEvent();
  void RunNextStartStep();
  void SendKey(int key, Qt::KeyboardModifiers modifiers);
  void CreateDesignActions();
  // The menu bar from the menu documents (once) and the entries shown only in some modes.
  void BuildMenuBar();
  // The client area of a window without an interview frame: the stand-in navigator beside an
  // empty screen area.
  void BuildStandIn();
  bool FMenuBuilt = false;
  bool FResizeHandlerOn = false;
  bool FWatchingScreen = false;
  QTimer* FTimer = nullptr;
  QLabel* FPanels[4] = {};
  QProgressBar* FProgressBar = nullptr;
  TNavigatorFrame* FNavigator = nullptr;
  QWidget* FScreenArea = nullptr;
  QWidget* FFrame = nullptr;
  TInterviewFrameHooks FHooks;
  std::map<QString, QAction*> FDesignActions;
  struct TStartStep {
    const char* name;
    std::function<void()> run;
  };
  std::vector<TStartStep> FStartSteps;
  size_t FStartStepsRun = 0;
  QMetaObject::Connection FFocusConnection;
};

// The one main window (null before it is created and after it is gone).
TMainForm* MainForm();
