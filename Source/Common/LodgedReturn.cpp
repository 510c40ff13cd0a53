/*
 * Tells whether the return in memory is lodged and locked, looks after the private folder for the
 * lodgment work files and resets state shared between returns. The lock is read straight from the
 * return's fields. Using and deleting the work files both find the folder through one helper,
 * which checks it or reports that there is none; deletion takes an unusable folder as nothing to
 * do, while LodgmentWorkFolder lets the exception through. Resets run from a list that other units
 * fill beforehand, so a callback registered after a reset takes part from the next one on.
 */
#include "LodgedReturn.h"

#include "FieldStore.h"
#include "MessageService.h"
#include "PrivateFiles.h"
#include "ProgramHooks.h"
#include "Worksheets.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <vector>

namespace {
const QString kLockMarker = QStringLiteral("999999999");
constexpr int kLodgmentDateField = 1478;
constexpr int kLodgmentTimeField = 1490;
constexpr int kLodgmentReferenceField = 1479;
constexpr int kLockField = 1453;
constexpr int kOldLockField = 1491;

QString g_workFolderParent;

// A static inside the function is built on first use, so units may register from their own static
// initialisers whatever order those run in.
std::vector<std::function<void()>>& SessionResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

QString DefaultWorkFolderParent() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
  return QDir::tempPath();
}

[[noreturn]] void WorkFolderError(const QString& path, const QString& why) {
  throw ELodgmentWorkFolderError(
      QStringLiteral("The lodgment work folder %1 cannot be used: %2").arg(path, why).toStdString());
}
}  // namespace

bool ReturnLodged() {
  // Asking can change the return: the marker moves to the current field even when the receipt is
  // incomplete and the answer is false.
  if (GetFieldAsText(kOldLockField) == kLockMarker) {
    ClearField(kOldLockField);
    SetFieldStr(kLockField, kLockMarker, false);
  }
  return FieldNotEmpty(kLodgmentReferenceField) && FieldNotEmpty(kLodgmentDateField) &&
         FieldNotEmpty(kLodgmentTimeField) && GetFieldAsText(kLockField) == kLockMarker;
}

void ShowLodgedMessage() {
  TMessageRequest request;
  request.text = QStringLiteral(
      "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
      "You will not be able to change the information contained in this file.\r\n\r\n"
      "However, you can continue to view the details of this file.");
  request.caption = ApplicationTitle();
  request.type = mtInformation;
  request.buttons = mbOK;
  request.defaultButton = mbOK;
  ShowMessageRequest(request);
}

void SetLodgmentWorkFolderParent(const QString& parent) { g_workFolderParent = parent; }

namespace {
// The work folder's path; created when `create` is set. Empty when it does not exist and is
// not to be created.
QString WorkFolder(bool create) {
  const QString parent = g_workFolderParent.isEmpty() ? DefaultWorkFolderParent() : g_workFolderParent;
  // The user id keeps users who share one temporary folder apart: user 1000 gets
  // qivo2010-lodgment-1000.
  const QString path = QDir(parent).filePath(QStringLiteral("qivo2010-lodgment-%1").arg(::getuid()));
  struct stat st {};
  // lstat does not follow links, so a dangling link counts as present and goes on to the check
  // below, as does a failure other than ENOENT.
  if (!create && ::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT) return QString();
  // The folder may have been there before (or been put there by someone else): use it only
  // when it is a real folder of this user that nobody else can enter, in folders no one else can
  // change.
  QString why;
  if (!MakeOwnWorkFolder(parent, path, &why)) WorkFolderError(path, why);
  return path;
}
}  // namespace

QString LodgmentWorkFolder() { return WorkFolder(true); }

const QStringList& LodgmentWorkFileNames() {
  static const QStringList names = {QStringLiteral("KEY.BFC"), QStringLiteral("KEY.BFP"), QStringLiteral("KEY.HEX"),
                                    QStringLiteral("LODGE.ET3"), QStringLiteral("LODGE.HEX")};
  return names;
}

void DeleteLodgmentWorkFiles() {
  QString folder;
  try {
    folder = WorkFolder(false);
  } catch (const ELodgmentWorkFolderError&) {
    return;  // not a private folder of ours: nothing of ours can be there
  }
  if (folder.isEmpty()) return;
  const QDir dir(folder);
  for (const QString& name : LodgmentWorkFileNames()) {
    const QString path = dir.filePath(name);
    if (QFileInfo::exists(path)) QFile::remove(path);
  }
}

void RegisterSessionReset(std::function<void()> reset) { SessionResets().push_back(std::move(reset)); }
const TProgramHookRegistration kSessionResetSeam(
    "RegisterSessionReset", "each part of the program registers the reset of its own state; none is required");

// DataModified is cleared last, so a callback that sets it while resetting does not leave the
// return marked as changed.
void ResetSessionGlobals() {
  for (const auto& reset : SessionResets()) reset();
  WorksheetNameCache.reset();
  CurrentWorksheetKind = 0;
  CurrentWorksheetNumber = 0;
  DataModified = false;
}
