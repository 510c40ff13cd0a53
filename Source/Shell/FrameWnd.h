#pragma once
// The interview frame: it shows exactly one question screen at a time in its client panel,
// with the navigation buttons below it and the left panel (navigator, pre-fill, summary and
// alerts buttons, worksheet pick list, attention text, multi-delete panel) beside it.
//
// Screens move the interview by setting the position (CurrentPage / CurrentSubScreen, or a
// jump setter) and posting the show-screen message (PostShowCurrentScreen), or by returning
// into Next from their Next hook. The frame creates the screen of the position through the
// screen table, fills its bound controls from the field store, calls the hooks it registers
// and writes its controls back when it is left.
//
// The main window creates the one frame, embeds it, installs the TFrameHost callbacks and the
// navigator; the units of other layers install the TFrameServices they own.

#include "ChildForm.h"
#include "InterviewPosition.h"
#include "RecalcDerivedFields.h"
#include "TaxEstimate.h"
#include "uCalcSCCIncomeTests.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class TTextLbl;
class TXGrid;
class TWorksheetNavigatorFrame;

// The screen number being shown (or being shown): CurrentPage * 100 + CurrentSubScreen after
// the position rules; a choice rule may give a different number for the same position.
extern int CurrentScreenNo;
// Worksheet set open on the screen: its kind (0 = none), the number of the worksheet loaded
// into the window fields (0 = none) and the names of the kind with the new-worksheet entry.
extern int WorksheetKind;
extern int WorksheetNumber;
extern QStringList WorksheetNames;
// Set while the pick list deletes a worksheet (the depreciation screen skips its own work).
extern bool DeletingWorksheet;
// The application's help file, set at every screen change.
extern QString ApplicationHelpFile;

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

// Services of other subsystems that the frame calls; a service not installed is left out
// (see the comments for what happens then). The tax calculation's routines are called unless a
// caller replaces them.
struct TFrameServices {
  std::function<void()> recalcDerivedFields = RecalcDerivedFields;
  std::function<void()> calcTaxEstimate = CalcTaxEstimate;
  std::function<void()> buildMaintenancePayerLists;  // BuildMaintenancePayerLists
  // RunValidation(stopAtFirst): true when there are no errors. Not installed: the error list
  // screen is never skipped.
  std::function<bool(bool stopAtFirst)> runValidation;
  // RunAdvisoryChecks: true when there are no advisories. Not installed: never skipped.
  std::function<bool()> runAdvisoryChecks;
  std::function<bool()> isEligibleForSCC = IsEligibleForSCC;
  std::function<bool()> prefillHasClientDetails;  // PrefillHasClientDetails (False)
  std::function<bool()> hasPrefillBeenAttempted;  // HasPrefillBeenAttempted (False)
  // CreateCGTScreen(number): the capital-gains screen of a number, or null.
  std::function<TChildForm*(int screenNumber)> createCGTScreen;
  std::function<void(const QString& topic, int module)> showHelpTopic;  // ShowHelpTopic
  std::function<void(const QString& url)> openUrl;                      // the shell's open of a link
  std::function<void(int entry)> deleteAssetRegisterEntry;              // DeleteAssetRegisterEntry
  // The lookup name of the rental-property screen (marked reviewed when a property goes).
  std::function<QString()> rentalDepreciationLookupKey;
};
TFrameServices& FrameServices();

class TFrameWnd : public QWidget, public IInterviewFrame {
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
  // True when the current screen may be left.
  bool ValidateScreen();
  void GoToScreen(int page, int subScreen);
  void ShowUpdateScreen() { GoToScreen(0, 50); }
  // Runs the main window's open-file command once the current event has been handled (a
  // screen's handler returns first); nothing happens when the host installed none.
  void PostOpenFileCommand();
  // The frame is closing: an open worksheet is closed and the screen is forgotten.
  void CloseFrame();
  // Frees the shown screen after writing its fields (the save-open host's CloseScreen).
  void CloseScreen();
  bool ScreenIncomplete() const;
  bool ScreenHasValidityCheck() const { return static_cast<bool>(ScreenCheckValid); }
  void LayoutScreen();

  // ---- screens ----------------------------------------------------------------------------------
  TChildForm* CurrentScreen() const { return FCurrentScreen; }
  bool ScreenShown() const { return FScreenShown; }
  void SetScreenIncomplete(bool incomplete);
  bool HasSpouse() const;
  void ClearPensionerOffsetCodes();
  void ShowAttentionText(const QString& text);
  void HideAttentionText();
  QList<QObject*> GetScreenControls() const;
  void SaveScreenFields();
  void LoadScreenFields();
  bool IsYesButton(const QObject* sender) const;
  bool IsNoButton(const QObject* sender) const;
  bool IsDecideButton(const QObject* sender) const;
  bool IsNextButton(const QObject* sender) const;

  // IInterviewFrame: the hooks a screen registers when shown.
  void SetNextHook(std::function<void(QObject* sender)> hook) override { ScreenNextClick = std::move(hook); }
  void SetCheckValidHook(std::function<void()> hook) override { ScreenCheckValid = std::move(hook); }
  void SetBackHook(std::function<void(QObject* sender)> hook) override { ScreenPreviousClick = std::move(hook); }
  void SetDeleteHook(std::function<void(QObject* sender)> hook) override { ScreenMultiDelete = std::move(hook); }
  void SetScreenValid(bool valid) override { ScreenValid = valid; }

  // ---- navigation --------------------------------------------------------------------------------
  void BtnNextClick();
  void BtnYesClick(QObject* sender);
  void BtnPrevClick();
  void PreFillBtnClick();
  void SummaryBtnClick();
  void AlertsBtnClick();
  void btnMultiDeleteClick();
  void BtnIntHelpClick();
  // Message $46D: focuses Back and clicks it.
  void PressBack();
  // WM_CLEAR: the active combo box loses its selection.
  void ClearActiveCombo();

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
  void OpenNewWorksheet(int kind);
  void OpenWorksheet(int kind, int number);
  void ShowWorksheet(int number);
  void SaveCurrentWorksheet() { SaveWorksheet(false); }
  void SaveWorksheet(bool windowFieldsOnly);
  void CloseScreenWorksheet();
  void ResetWorksheetWindow();
  bool IsWorksheetBlank(bool windowFieldsOnly) const;
  bool IsNewWorksheetPicked() const;
  int GetPickedWorksheetNumber() const;
  int GetWorksheetNumber() const { return WorksheetNumber; }
  void SetWorksheetNumber(int n) { WorksheetNumber = n; }
  void FillPickList();
  void lstPickListClick();
  void btnRemoveClick();

  // ---- state (the globals of the frame's unit) ----------------------------------------------
  std::function<void()> ScreenCheckValid;
  std::function<void(QObject*)> ScreenNextClick;
  std::function<void(QObject*)> ScreenPreviousClick;
  std::function<void(QObject*)> ScreenMultiDelete;
  bool ScreenValid = true;
  bool KeepCheckValid = false;
  bool CameByBack = false;
  bool SkipValidationOnce = false;
  bool RecordHistory = false;
  bool FirstShow = true;
  int LastPage = -1;
  int LastSubScreen = -1;
  // Set by Back before the screen's check runs; cleared by Next after its hook and at the end
  // of every screen change.
  bool MovingBack = false;
  bool SavingReturn = false;
  int RentalWorksheetToReopen = 0;
  bool ReturningFromDepreciation = false;
  int PickedWorksheet = 0;

  // ---- controls ----------------------------------------------------------------------------------
  QWidget* TitlePanel;
  QLabel* TitleLabel;
  QWidget* ControlPanel;
  QWidget* ClientPanel;
  QWidget* BtnPanel;
  QPushButton* BtnIntHelp;
  QPushButton* BtnPrev;
  QPushButton* BtnNext;
  QPushButton* BtnYes;
  QPushButton* BtnNo;
  QPushButton* BtnDecide;
  QWidget* NavigatorAndEstimatePanel;
  QWidget* NavBtnPanel;
  QPushButton* PreFillBtn;
  QPushButton* SummaryBtn;
  QPushButton* AlertsBtn;
  QWidget* ImagePanel;
  QWidget* ActionPanel;
  TTextLbl* WsheetHdrLbl;
  QListWidget* lstPickList;
  QPushButton* btnRemove;
  QWidget* AttentionTextPanel;
  TTextLbl* AttentionTextTextLbl;
  QWidget* MultiDeletePanel;
  QPushButton* btnMultiDelete;
  TWorksheetNavigatorFrame* WorksheetNavigatorFrame1;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildForm();
  void DoShowCurrentScreen();
  TChildForm* CreateScreen(int& screenNo);
  void PlaceScreen(TChildForm* screen);
  void InstallScrollBox(TChildForm* screen);
  void HookTables(TChildForm* screen);
  void ApplyVisionImpairedMode(TChildForm* screen);
  void FocusAfterShow(TChildForm* screen);
  void RunningEstimate();
  void RunLodgmentChecks();
  void UpdatePanelsForPage();
  void UpdateMenuState();
  void GridKeyDown(TXGrid* grid, int& key, Qt::KeyboardModifiers shift);
  bool FocusButtonFromGrid(QPushButton* button);
  void RestoreLastPosition();
  void NavigatorSelectCurrent();
  void StatusText(const QString& text);
  QWidget* Owner() const;

  TFrameHost FHost;
  IFrameNavigator* FNavigator = nullptr;
  QPointer<TChildForm> FCurrentScreen;
  bool FScreenShown = false;
  int LeftPanelMode = -1;
  QScrollArea* ChildWndScrollBox = nullptr;
  std::function<void()> FPlaceScrollBox;
  std::function<void(TXGrid*, int&, Qt::KeyboardModifiers)> FSavedGridKeyDown;
  bool FButtonsDetached = false;
  bool FShowing = false;
  TFrameMenuState FMenuState;
};

// The one frame of the program (null until the main window creates it).
extern TFrameWnd* FrameWnd;

// The show-screen message: a queued call of ShowCurrentScreen on the frame.
void PostShowCurrentScreen();
// Sets the position to a screen number and posts the show-screen message.
void JumpToScreen(int screenId);
