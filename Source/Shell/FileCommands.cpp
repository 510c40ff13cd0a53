// The file commands of the main window.

#include "FileCommands.h"

#include "AppMessages.h"
#include "FieldStore.h"
#include "FileDialogService.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MessageService.h"
#include "ModifiedMark.h"
#include "RecalcDerivedFields.h"
#include "ReturnSession.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "Worksheets.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <algorithm>

namespace {
const QString kIncomplete = QStringLiteral("You must complete this section before saving.");
const QString kSaveQuestion = QStringLiteral("Do you wish to save your current file?");
const QString kFilter = QStringLiteral("qivo files|*.tax");
const QString kNoTaxFileNumber = QStringLiteral(
    "Your return cannot be saved without a tax file number. Enter it on the personal details screen, then save "
    "again.");

void Warn(const QString& text) { AppMessageDlg(text, DLG_WARNING, mbOK); }

void WarnInvalidName(bool wrongExtension) {
  Warn(wrongExtension ? QStringLiteral("The file extension must be .TAX") : QStringLiteral("Invalid file name."));
}

int ScreenNumber() { return CurrentPage * 100 + CurrentSubScreen; }

// The documents folder, or the home folder when the system names none.
QString DocumentsOrHome() {
  try {
    return GetMyDocumentsFolder();
  } catch (const std::exception&) {
    return QDir::homePath();
  }
}

// The frame knows a save is running while this lives: a screen's check and its stores behave as
// a save's.
class TSavingFlag {
 public:
  explicit TSavingFlag(TMainForm* window) : FWindow(window) {
    if (FWindow) FWindow->SetSavingReturn(true);
  }
  ~TSavingFlag() {
    if (FWindow) FWindow->SetSavingReturn(false);
  }
  TSavingFlag(const TSavingFlag&) = delete;
  TSavingFlag& operator=(const TSavingFlag&) = delete;

 private:
  TMainForm* FWindow;
};

// Writes the return under a name, unless the frame's worksheet pick list is open (the autosave of
// a worksheet screen has stored its worksheet: `worksheetStored`).
bool WriteReturn(TMainForm* window, const QString& name, bool worksheetStored = false) {
  if (window && window->ActionPanelVisible() && !worksheetStored) {
    Warn(kIncomplete);
    return false;
  }
  return SaveReturnFile(name, false, true);
}

// The shown screen as a save takes it, the same for every save command: an incomplete screen,
// one whose worksheet pick list is open and one whose check keeps the user refuse the save (the
// message shown, nothing of the screen stored); otherwise its controls, what it derives from them
// and the worksheet being edited are stored, as Next stores them. True when the save may go on.
bool StoreShownScreenForSave(TMainForm* window) {
  const bool shown = window && window->ScreenShown();
  if (shown) {
    if (window->ScreenIncomplete() || window->ActionPanelVisible()) {
      Warn(kIncomplete);
      return false;
    }
    if (!window->ValidateScreen()) return false;
  }
  if (window) window->HideHint();
  if (shown) {
    const TModifiedOnlyIfChanged mark;
    window->SaveScreenFields();
    window->SaveCurrentWorksheet();
    window->LayoutScreen();
  }
  return true;
}

void CloseNotes(TMainForm* window) {
  if (!FieldChecked(2579)) return;
  if (window) window->CloseNotesWindow();
  SetFieldUnchecked(2579);
}

// What opening a file resets before the file's fields replace the store: the session state,
// the review registry, the notes window.
void ResetForOpen() {
  ResetSessionGlobals();
  TReviewManager::Clear();
  RegisterReviewItems();
  CloseNotes(MainForm());
}

// Where an opened return starts, from the position it was saved at.
void NormalisePosition() {
  const int p = CurrentPage, s = CurrentSubScreen;
  auto in = [s](std::initializer_list<int> set) { return std::find(set.begin(), set.end(), s) != set.end(); };
  // A return saved on the opening screens reopens after them, at the first welcome screen that
  // exists past the getting-around screen (there is no sub-screen 7).
  if (p == 0 && in({0, 1, 2}))
    CurrentSubScreen = 8;
  else if (p == 0 && in({11, 13, 15, 16, 17}))
    CurrentSubScreen = 11;
  else if (p == 0 && in({21, 23, 25, 26, 27}))
    CurrentSubScreen = 21;
  else if (p == 3 && s >= 27 && s <= 30)
    CurrentSubScreen = 10;
  else if ((p == 20 && in({5, 17, 19, 30, 41, 51, 61, 71, 81, 98})) || (p == 21 && in({1, 3, 25, 27, 29, 30}))) {
    CurrentPage = 21;
    CurrentSubScreen = 25;
  } else if (p == 82 && s >= 2)
    CurrentSubScreen = 1;
}

// The save question itself; false for Cancel and for a save that failed.
bool AskAndSave() {
  const TModalResult answer = ShowMessageRequest({kSaveQuestion, {}, mtCustom, mbYesNoCancel, mbYes});
  if (answer == mrCancel) return false;
  if (answer == mrYes) return SaveReturn(false);
  return true;
}
}  // namespace

// ---- saving -------------------------------------------------------------------------------------

void StoreShownScreen() {
  TMainForm* window = MainForm();
  if (!window || !window->ScreenShown()) return;
  const TModifiedOnlyIfChanged mark;  // the return is modified only where a stored value ends different
  window->SaveScreenFields();
  window->SaveCurrentWorksheet();
}

bool SaveReturn(bool AskName) {
  TMainForm* window = MainForm();
  const TSavingFlag saving(window);

  if (ReturnLodged()) {
    ShowLodgedMessage();
    return false;
  }
  if (CurrentSubScreen != 22) ClearField(1482);
  if (!StoreShownScreenForSave(window)) return false;
  if (FieldEmpty(1)) {
    // The tax file number is the key of the return's file: without it nothing can be written.
    Warn(kNoTaxFileNumber);
    if (!CurrentFileName.isEmpty() && window) {
      window->ShowInterview();
      CurrentPage = 2;  // the personal details, where it is entered
      CurrentSubScreen = 1;
      window->ShowCurrentScreen();
    }
    return false;
  }
  // A return that has no name yet is saved under one the user chooses.
  if (AskName || CurrentFileName.isEmpty()) {
    QString name;
    if (!SaveAsDialog(name) || name.isEmpty()) return false;
    if (!WriteReturn(window, name)) return false;
    CurrentFileName = name;
    AddToRecentFiles(name);
  } else if (!WriteReturn(window, CurrentFileName)) {
    return false;
  }
  if (CurrentSubScreen == 22) ClearField(1482);
  DataModified = false;
  if (window) window->UpdateCaption();
  return true;
}

bool SaveAsDialog(QString& FileName) {
  FileName.clear();
  IFileDialogService* dialogs = GetFileDialogService();
  if (!dialogs) return false;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Save as");
  // Where the open return lives; a new return goes to the documents folder.
  request.folder = CurrentFileName.isEmpty() ? DocumentsOrHome() : QFileInfo(CurrentFileName).absolutePath();
  request.filter = kFilter;
  request.fileName = QFileInfo(CurrentFileName).fileName();
  for (;;) {
    const QString chosen = dialogs->GetSaveFileName(request);
    if (chosen.isEmpty()) return false;
    bool invalid = false, wrongExtension = false;
    QString full;
    try {
      CheckReturnFileName(chosen, invalid, wrongExtension, full);
    } catch (const std::exception& e) {
      ShowAppMessage(QString::fromStdString(e.what()));
      return false;
    }
    if (invalid) {
      WarnInvalidName(wrongExtension);
      continue;
    }
    FileName = full;
    // File names are case-sensitive here: another spelling is another file. Enter keeps the
    // file that is there.
    if (QFileInfo::exists(full) && full != CurrentFileName &&
        ShowMessageRequest({QStringLiteral("File exists - Overwrite?"), {}, mtConfirmation, mbYesNo, mbNo}) != mrYes)
      FileName.clear();
    return true;
  }
}

// ---- opening ------------------------------------------------------------------------------------

bool OpenReturnFileDialog() { return SelectAndOpenReturnFile(QString(), true); }

bool SelectAndOpenReturnFile(const QString& FileName, bool ShowScreenOnFailure) {
  QString name = FileName;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Open");
  request.filter = kFilter;
  request.defaultExtension = QStringLiteral("tax");
  if (FileName.isEmpty())
    request.folder = CurrentFileName.isEmpty() ? DocumentsOrHome() : QFileInfo(CurrentFileName).absolutePath();
  QString full;
  for (;;) {
    if (FileName.isEmpty()) {
      IFileDialogService* dialogs = GetFileDialogService();
      if (!dialogs) return false;
      name = dialogs->GetOpenFileName(request);
      if (name.isEmpty()) return false;
    }
    bool invalid = false, wrongExtension = false;
    try {
      CheckReturnFileName(name, invalid, wrongExtension, full);
    } catch (const std::exception& e) {
      ShowAppMessage(QString::fromStdString(e.what()));
      return false;
    }
    if (!invalid) break;
    WarnInvalidName(wrongExtension);
    if (!FileName.isEmpty()) return false;  // a given name is not asked for again
  }
  return OpenReturnFile(full, ShowScreenOnFailure);
}

bool OpenReturnFile(const QString& FileName, bool ShowScreenOnFailure) {
  TMainForm* window = MainForm();
  if (!window) return false;  // no way to ask for the tax file number
  TypedFilePassword.clear();
  QString typed;
  const bool answered = window->AskTaxFileNumber(typed);
  const bool dropped = window->ScreenShown();
  // The shown screen belongs to the return that is open: its callers stored it there and offered
  // that return for saving. Nothing of it goes into the return that replaces it, and a return
  // that stays open is shown afresh from what it holds.
  window->DropScreen();
  if (!answered) {
    // Cancel: an empty return at page 0, sub-screen 0.
    CloseNotes(window);
    ResetReturnSession();
    window->ClearAmountEdits();
    SetReturnDefaults();
    window->HideActionPanel();  // and the position left behind is forgotten: it was the other return's
    DataModified = false;
    window->AutosaveTicks = 0;
    window->UpdateCaption();
    if (ShowScreenOnFailure) window->ShowCurrentScreen();
    return false;
  }

  TypedFilePassword = DigitsOnly(typed);
  bool opened = false;
  int code = rfNotThisProgram;
  if (TypedFilePassword.isEmpty())
    ShowMessageRequest({QStringLiteral("Unable to open file - ") + FileName, {}, mtError, mbOK, mbOK});
  else
    code = LoadReturnFile(FileName, ResetForOpen);

  if (code == rfLoaded) {
    if (ReturnLodged()) ShowLodgedMessage();
    RecalcDerivedFields();
    SetFieldStr(1300, QStringLiteral("EI"));
    DataModified = false;
    CurrentWorksheetKind = 0;
    CurrentWorksheetNumber = 0;
    window->HideActionPanel();
    NormalisePosition();
    window->RememberPage();
    window->ShowInterviewOrRefillView();
    window->AutosaveTicks = 0;
    window->UpdateCaption();
    opened = true;
  }
  // Otherwise the message has been shown and the open return is as it was.
  TypedFilePassword.clear();
  // After a read that raised, nothing else happens unless the screen has to come back.
  if (opened || (ShowScreenOnFailure && (code != rfAborted || dropped))) window->ShowCurrentScreen();
  return opened;
}

// ---- autosave -----------------------------------------------------------------------------------

void AutosaveTimerTick() {
  TMainForm* window = MainForm();
  if (!window) return;
  // The count stops short of wrapping: a return whose autosave is declined for hours still tries
  // at every tick.
  if (window->AutosaveTicks < 255) ++window->AutosaveTicks;
  if (ReturnLodged() || window->AutosaveTicks < 5) return;
  // Typing that has not reached the store yet (a table's cells, say) is a change as well: with a
  // screen shown the autosave finds out by storing it.
  if (!DataModified && !window->ScreenShown()) return;
  // A declined autosave (a screen incomplete or refused by its check, no name yet) tries again at
  // the next tick; only a save that went through starts the period again. A check that lets events
  // run never starts a second autosave inside the first.
  static bool running = false;
  if (running) return;
  const QScopedValueRollback guard(running, true);
  if (AutoSave(CurrentFileName)) window->AutosaveTicks = 0;
}

bool AutoSave(const QString& FileName) {
  TMainForm* window = MainForm();
  if (ReturnLodged()) return false;
  if (window && !window->ScreenAllowsNavigation(ScreenNumber())) return false;
  if (FileName.isEmpty()) return false;  // never a dialog: a return without a name waits for the user
  CurrentFileName = FileName;
  // Never a message either: an incomplete screen, one whose check would refuse and a worksheet
  // pick list open beside no worksheet screen wait for the next tick. The check is asked as a save
  // asks it, but without a word or a move of the focus, and keeps nothing it stored when it
  // refuses. A worksheet screen is complete when its check passes: its worksheet and the totals
  // it feeds are stored as Next stores them, and the worksheet stays open.
  const bool worksheet = window && window->WorksheetScreenShown();
  if (window && window->ActionPanelVisible() && !worksheet) return false;
  const TSavingFlag saving(window);
  if (window && window->ScreenShown() &&
      ((!worksheet && window->ScreenIncomplete()) || !window->ScreenCheckPassesSilently()))
    return false;
  StoreShownScreen();
  if (worksheet) window->StoreWorksheetTotals();
  if (!DataModified) return false;  // nothing new since the last save
  if (!WriteReturn(window, FileName, worksheet)) return false;
  DataModified = false;
  return true;
}

// ---- the main window's commands -------------------------------------------------------------------

bool AskSaveFirst() {
  StoreShownScreen();
  if (!DataModified || ReturnLodged()) return true;
  return AskAndSave();
}

void NewFileCommand() {
  TMainForm* window = MainForm();
  if (!window) return;
  StoreShownScreen();
  if (DataModified && !ReturnLodged() && window->AskSaveOnNew && !AskAndSave()) return;
  window->AskSaveOnNew = true;
  CloseNotes(window);
  window->DropScreen();  // stored above, before the question; nothing of it goes into the new return
  ResetReturnSession();
  window->ClearAmountEdits();
  SetReturnDefaults();
  window->UpdateCaption();
  CurrentSubScreen = 2;
  window->AutosaveTicks = 0;
  window->HideActionPanel();
  window->TaxReturnViewExecute(nullptr);
  DataModified = false;
}

void OpenFileCommand() {
  if (!AskSaveFirst()) return;
  OpenReturnFileDialog();
}

void SaveFileCommand() {
  TMainForm* window = MainForm();
  if (!window) return;
  if (ReturnLodged()) {
    ShowLodgedMessage();
    return;
  }
  if (!window->ScreenAllowsNavigation(ScreenNumber())) return;
  // The same save as Save as and the save questions, under the return's own name: the shown
  // screen is checked and stored as they check and store it. A return that has no name once the
  // screen is stored is saved under a name the user chooses; the new-file screens' check names it.
  SaveReturn(false);
  window->UpdateCaption();
}

void OpenRecentFileCommand(const QString& FileName) {
  TMainForm* window = MainForm();
  if (!window) return;
  const int keptPage = CurrentPage, keptSub = CurrentSubScreen;
  const QString keptFile = CurrentFileName;
  const QString keptTFN = GetFieldStr(1);
  if (!AskSaveFirst()) return;
  if (SelectAndOpenReturnFile(FileName, false)) return;
  if (!keptFile.isEmpty() && CurrentFileName != keptFile) {
    TypedFilePassword = DigitsOnly(keptTFN);
    LoadReturnFile(keptFile);
    TypedFilePassword.clear();
  }
  CurrentPage = keptPage;
  CurrentSubScreen = keptSub;
  window->ShowCurrentScreen();
}

bool AskSaveOnClose() {
  StoreShownScreen();
  // Nothing typed is lost: a return with unsaved changes is offered for saving, a return that
  // was never saved included (saving it asks for a name).
  if (!DataModified || ReturnLodged()) return true;
  return AskAndSave();
}
