// Writing and reading return files with the user told of failures; file names, the
// recent-files list and the user's folders.

#include "SaveOpen.h"

#include "AppMessages.h"
#include "LodgedReturn.h"
#include "PrivateFiles.h"
#include "SettingsStore.h"
#include "YearConstants.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
constexpr int kRecentFileCount = 4;

bool AllowedNameChar(QChar c) {
  return c == QChar(' ') || c == QChar('-') || c == QChar('.') || c == QChar('~') ||
         (c >= QChar('0') && c <= QChar('9')) || (c >= QChar('A') && c <= QChar('Z')) ||
         (c >= QChar('a') && c <= QChar('z'));
}

void ShowSaveFailure(const std::exception& e) {
  ShowAppMessage(QStringLiteral("Error saving data: %1").arg(QString::fromStdString(e.what())));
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
  if (FileName.isEmpty()) return false;  // nothing can be written without a name
  // A lodged return is locked: its file keeps what was lodged, whoever asks for a save. The
  // lodgment's own save passes, for the lock is set by that save, in the image that holds the
  // receipt.
  if (ReturnLodged()) {
    ShowLodgedMessage();
    return false;
  }
  ISaveOpenHost* host = GetSaveOpenHost();
  const bool progress = ShowProgress && host;
  if (progress) {
    host->SetStatusText(QStringLiteral("Saving"));
    host->ShowProgressBar();
    host->AdvanceProgress(50);
  }
  try {
    TQivoFile file(FileName);
    file.Save(NoBackup);
    if (progress) host->AdvanceProgress(50);
  } catch (const std::exception& e) {
    if (progress) host->HideProgressBar();
    ShowSaveFailure(e);
    return false;
  }
  if (progress) host->HideProgressBar();
  return true;
}

// ---- opening ------------------------------------------------------------------------------------

int LoadReturnFile(const QString& FileName, const std::function<void()>& beforeInstall) {
  TQivoFile file(FileName);
  file.beforeInstall = beforeInstall;
  const int code = ReadReturnFile([&] { return file.Load(); });
  if (code == rfLoaded) AddToRecentFiles(FileName);
  return code;
}

bool SaveAndReopenInMemory(const QString& FileName, int& opened) {
  opened = rfAborted;
  if (FileName.isEmpty()) return false;  // as SaveReturnFile: nothing is saved without a name
  TQivoFile file(FileName);
  try {
    file.Save(true);
  } catch (const std::exception& e) {
    ShowSaveFailure(e);
    return false;
  }
  opened = ReadReturnFile([&] { return file.Reopen(); });
  if (opened == rfLoaded) AddToRecentFiles(FileName);
  return true;
}

int LoadPreviousYearFile(const QString& FileName) {
  TQivoFile file(FileName);
  return ReadReturnFile([&] { return file.LoadPreviousYear(); });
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

namespace {
QString UserCacheFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return base.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : base;
}
}  // namespace

QString GetTempWorkFolder() {
  // A per-user folder: a fixed name in the shared temporary folder could be taken by anyone.
  return QDir(UserCacheFolder()).filePath(QStringLiteral("qivo/QIVO")) + QChar('/');
}

bool MakeTempWorkFolder(const QString& folder, QString* why) {
  return MakeOwnWorkFolder(UserCacheFolder(), folder, why);
}
