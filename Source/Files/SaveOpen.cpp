// The save and open commands.

#include "SaveOpen.h"

#include "AppMessages.h"
#include "RecalcDerivedFields.h"
#include "YearConstants.h"

#include "FileDialogService.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MessageService.h"
#include "ReviewManager.h"
#include "SettingsStore.h"
#include "Worksheets.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString kIncomplete = QStringLiteral("You must complete this section before saving.");
const QString kFilter = QStringLiteral("qivo files|*.tax");
constexpr int kRecentFileCount = 4;

void Warn(const QString& text) { AppMessageDlg(text, DLG_WARNING, mbOK); }

void WarnInvalidName(bool wrongExtension) {
  Warn(wrongExtension ? QStringLiteral("The file extension must be .TAX") : QStringLiteral("Invalid file name."));
}

bool AllowedNameChar(QChar c) {
  return c == QChar(' ') || c == QChar('-') || c == QChar('.') || c == QChar('~') ||
         (c >= QChar('0') && c <= QChar('9')) || (c >= QChar('A') && c <= QChar('Z')) ||
         (c >= QChar('a') && c <= QChar('z'));
}

// The per-return state that opening a file resets: session globals, review registry, notes.
void ResetForOpen() {
  ResetSessionGlobals();
  TReviewManager::Clear();
  RegisterReviewItems();
  if (FieldChecked(2579)) {
    if (ISaveOpenHost* host = GetSaveOpenHost()) host->CloseNotesWindow();
    SetFieldUnchecked(2579);
  }
}

// Where an opened return starts, from the position it was saved at.
void NormalisePosition() {
  const int p = CurrentPage, s = CurrentSubScreen;
  auto in = [s](std::initializer_list<int> set) { return std::find(set.begin(), set.end(), s) != set.end(); };
  if (p == 0 && in({0, 1, 2}))
    CurrentSubScreen = 7;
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

template <typename F>
int ReadReturnFile(F&& read) {
  try {
    return read();
  } catch (const std::exception& e) {
    ShowAppMessage(QString::fromStdString(e.what()));
    return rfAborted;
  }
}
}  // namespace

// ---- saving -------------------------------------------------------------------------------------

bool SaveReturnFile(const QString& FileName, bool NoBackup, bool ShowProgress) {
  ISaveOpenHost* host = GetSaveOpenHost();
  if (host && host->ActionPanelVisible()) {
    Warn(kIncomplete);
    return false;
  }
  if (FileName.isEmpty()) return false;  // nothing can be written without a name
  const bool progress = ShowProgress && host;
  if (progress) {
    host->SetStatusText(QStringLiteral("Saving"));
    host->ShowProgressBar();
    host->AdvanceProgress(50);
  }
  bool saved = false;
  try {
    TQivoFile file(FileName);
    file.Save(NoBackup);
    if (progress) host->AdvanceProgress(50);
    saved = true;
  } catch (const std::exception& e) {
    if (progress) host->HideProgressBar();
    ShowAppMessage(QStringLiteral("Error saving data: %1").arg(QString::fromStdString(e.what())));
    return false;
  }
  if (progress) host->HideProgressBar();
  return saved;
}

bool SaveReturn(bool AskName) {
  ISaveOpenHost* host = GetSaveOpenHost();
  struct SavingFlag {
    ISaveOpenHost* host;
    explicit SavingFlag(ISaveOpenHost* h) : host(h) {
      if (host) host->SetSavingReturn(true);
    }
    ~SavingFlag() {
      if (host) host->SetSavingReturn(false);
    }
  } saving(host);

  if (ReturnLodged()) {
    ShowLodgedMessage();
    return false;
  }
  if (CurrentSubScreen != 22) ClearField(1482);
  const bool shown = host && host->ScreenShown();
  if (shown) {
    if (host->ScreenIncomplete()) {
      Warn(kIncomplete);
      return false;
    }
    if (!host->ValidateScreen()) return false;
  }
  if (host) host->HideHint();
  if (shown) {
    host->SaveScreenFields();
    host->SaveCurrentWorksheet();
    host->LayoutScreen();
  }
  if (FieldEmpty(1)) {
    if (!CurrentFileName.isEmpty() && host) {
      host->ShowInterview();
      CurrentPage = 1;
      CurrentSubScreen = 2;
      host->ShowCurrentScreen();
    }
    return false;
  }
  // A return that has no name yet is saved under one the user chooses.
  if (AskName || CurrentFileName.isEmpty()) {
    QString name;
    if (!SaveAsDialog(name) || name.isEmpty()) return false;
    if (!SaveReturnFile(name, false, true)) return false;
    CurrentFileName = name;
    AddToRecentFiles(name);
  } else if (!SaveReturnFile(CurrentFileName, false, true)) {
    return false;
  }
  if (CurrentSubScreen == 22) ClearField(1482);
  DataModified = false;
  if (host) host->UpdateCaption();
  return true;
}

bool SaveAsDialog(QString& FileName) {
  FileName.clear();
  IFileDialogService* dialogs = GetFileDialogService();
  if (!dialogs) return false;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Save as");
  request.folder = QDir::currentPath();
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
    // File names are case-sensitive here: another spelling is another file.
    if (QFileInfo::exists(full) && full != CurrentFileName &&
        ShowMessageRequest({QStringLiteral("File exists - Overwrite?"), {}, mtConfirmation, mbYesNo, mbYes}) == mrNo)
      FileName.clear();
    return true;
  }
}

// ---- opening ------------------------------------------------------------------------------------

int LoadReturnFile(const QString& FileName, const std::function<void()>& beforeInstall) {
  TQivoFile file(FileName);
  file.beforeInstall = beforeInstall;
  const int code = ReadReturnFile([&] { return file.Load(); });
  if (code == rfLoaded) AddToRecentFiles(FileName);
  return code;
}

int LoadPreviousYearFile(const QString& FileName) {
  TQivoFile file(FileName);
  return ReadReturnFile([&] { return file.LoadPreviousYear(); });
}

bool OpenReturnFileDialog() { return SelectAndOpenReturnFile(QString(), true); }

bool SelectAndOpenReturnFile(const QString& FileName, bool ShowScreenOnFailure) {
  QString name = FileName;
  TFileDialogRequest request;
  request.caption = QStringLiteral("Open");
  request.filter = kFilter;
  request.defaultExtension = QStringLiteral("tax");
  if (FileName.isEmpty()) {
    try {
      request.folder = CurrentFileName.isEmpty() ? GetMyDocumentsFolder() : QFileInfo(CurrentFileName).absolutePath();
    } catch (const std::exception&) {
      request.folder = QDir::homePath();
    }
  }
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
  ISaveOpenHost* host = GetSaveOpenHost();
  if (!host) return false;  // no way to ask for the tax file number
  TypedFilePassword.clear();
  QString typed;
  if (!host->AskTaxFileNumber(typed)) {
    // Cancel: an empty return.
    ResetForOpen();
    CurrentPage = 0;
    CurrentSubScreen = 0;
    ClearAllFields();
    ClearScreenHistoryList();
    ResetSessionGlobals();
    CurrentFileName.clear();
    host->ClearAmountEdits();
    SetReturnDefaults();
    if (ShowScreenOnFailure) host->ShowCurrentScreen();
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
    host->CloseScreen();
    RecalcDerivedFields();
    DataModified = false;
    SetFieldStr(1300, QStringLiteral("EI"));
    DataModified = false;
    CurrentWorksheetKind = 0;
    CurrentWorksheetNumber = 0;
    host->HideActionPanel();
    NormalisePosition();
    host->RememberPage();
    host->ShowInterviewOrRefillView();
    AutosaveTicks = 0;
    host->UpdateCaption();
    opened = true;
  }
  // Otherwise the message has been shown and the open return is as it was.
  TypedFilePassword.clear();
  if (code != rfAborted && (opened || ShowScreenOnFailure)) host->ShowCurrentScreen();
  return opened;
}

// ---- file names and folders ------------------------------------------------------------------

void CheckReturnFileName(const QString& Name, bool& Invalid, bool& WrongExtension, QString& FullName) {
  Invalid = false;
  WrongExtension = false;
  const qsizetype slash = Name.lastIndexOf(QChar('/'));
  const QString folder = slash < 0 ? QString() : Name.left(slash + 1);
  QString part = (slash < 0 ? Name : Name.mid(slash + 1)).trimmed();
  const qsizetype dot = part.indexOf(QChar('.'));
  if (dot < 0) {
    part += QStringLiteral(".tax");
  } else if (dot == part.size() - 1) {
    part += QStringLiteral("tax");
  } else {
    const qsizetype ext = part.indexOf(QStringLiteral(".TAX"), 0, Qt::CaseInsensitive);
    if (ext < 0 || ext + 4 != part.size() || part.size() <= 4) {
      Invalid = true;
      WrongExtension = true;
    }
  }
  if (part.startsWith(QChar('.'))) Invalid = true;
  for (QChar c : part)
    if (!AllowedNameChar(c)) {
      Invalid = true;
      break;
    }
  FullName = folder.isEmpty() ? QDir(GetMyDocumentsFolder()).filePath(part) : folder + part;
}

QString RecentFilesGroup() {
  QString group = GetMRUListKey();
  group.replace(QChar('\\'), QChar('/'));
  while (group.startsWith(QChar('/'))) group.remove(0, 1);
  return group;
}

void AddToRecentFiles(const QString& FileName) {
  {
    auto settings = OpenSettings();
    settings->beginGroup(RecentFilesGroup());
    const QStringList keys = settings->childKeys();
    QStringList values;
    for (const QString& k : keys) values << settings->value(k).toString();
    // Names are compared as the file system does: with regard to case.
    const qsizetype at = values.indexOf(FileName);
    QStringList order{FileName};
    qsizetype count = values.size();
    if (at >= 0) {
      values.removeAt(at);
    } else {
      count = std::min<qsizetype>(values.size() + 1, kRecentFileCount);
    }
    order += values;
    for (qsizetype i = 0; i < count; ++i) settings->setValue(QStringLiteral("File%1").arg(i + 1), order.at(i));
    settings->endGroup();
  }
  if (ISaveOpenHost* host = GetSaveOpenHost()) host->RebuildRecentFileItems();
}

QString GetMyDocumentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty()) throw std::runtime_error("Could not find MyDocuments folder location.");
  return folder;
}

QString GetTempWorkFolder() {
  // A per-user folder: a fixed name in the shared temporary folder could be taken by anyone.
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.cache");
  return QDir(base).filePath(QStringLiteral("qivo/QIVO")) + QChar('/');
}

// ---- autosave -----------------------------------------------------------------------------------

void AutosaveTimerTick() {
  ++AutosaveTicks;
  if (!DataModified || ReturnLodged() || AutosaveTicks < 5) return;
  AutoSave(CurrentFileName);
  AutosaveTicks = 0;
}

void AutoSave(const QString& FileName) {
  ISaveOpenHost* host = GetSaveOpenHost();
  if (ReturnLodged()) return;
  if (host && !host->ScreenAllowsNavigation(CurrentPage * 100 + CurrentSubScreen)) return;
  if (FileName.isEmpty()) return;  // never a dialog: a return without a name waits for the user
  CurrentFileName = FileName;
  if (host && host->ScreenShown() && (host->ScreenHasValidityCheck() || host->ScreenIncomplete())) return;
  if (SaveReturnFile(FileName, false, true)) DataModified = false;
}
