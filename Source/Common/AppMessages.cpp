/*
 * Shows the program's messages and turns uncaught exceptions into them. AppMessageDlg builds a
 * request from a type, a button set and its default, and reduces the answer to a modal result;
 * ConfirmWarning goes to AskYesNoDefaultNo instead. HandleException releases the update lock, logs
 * the raw message and shows the text UserTextForMessage gives.
 */
#include "AppMessages.h"

#include "ErrorCodes.h"
#include "FieldTests.h"
#include "ProgramHooks.h"
#include "ResourceFiles.h"

#include <QDebug>

namespace {
// Empty until SetUpdateLockRelease installs it, hence the test in HandleException.
std::function<void()> g_releaseUpdateLock;

TMsgDlgType TypeOfDialog(int dlgType) {
  switch (dlgType) {
    case DLG_WARNING: return mtWarning;
    case DLG_ERROR: return mtError;
    case DLG_INFORMATION: return mtInformation;
    // DLG_CONFIRMATION and the -1 of ShowAppMessage both land here.
    default: return mtCustom;
  }
}

// The button set shown and its default (the first button) for a requested set.
std::pair<TMsgDlgButtons, TMsgDlgBtn> ButtonsOfSet(TMsgDlgButtons set) {
  switch (set) {
    case mbOKCancel: return {mbOKCancel, mbOK};
    case mbAbort | mbRetry | mbIgnore: return {set, mbAbort};
    case mbYesNoCancel: return {mbYesNoCancel, mbYes};
    case mbYesNo: return {mbYesNo, mbYes};
    case mbRetry | mbCancel: return {set, mbRetry};
    case mbOK | mbHelp: return {set, mbOK};
    default: return {mbOK, mbOK};  // {OK} and any other set
  }
}
}  // namespace

int AppMessageDlg(const QString& text, int dlgType, TMsgDlgButtons buttons, int helpCtx) {
  TMessageRequest request;
  request.text = text;
  request.helpContext = helpCtx;
  request.type = TypeOfDialog(dlgType);
  std::tie(request.buttons, request.defaultButton) = ButtonsOfSet(buttons);
  switch (ShowMessageRequest(request)) {
    case mrCancel: return mrCancel;
    case mrAbort: return mrAbort;
    case mrRetry: return mrRetry;
    case mrIgnore: return mrIgnore;
    case mrYes: return mrYes;
    case mrNo: return mrNo;
    default: return mrOk;
  }
}

void ShowAppMessage(const QString& text) { AppMessageDlg(text, -1, mbOK); }
void ShowAppError(const QString& text) { AppMessageDlg(text, DLG_ERROR, mbOK); }

bool ConfirmWarning(const QString& text) { return AskYesNoDefaultNo(text, QStringLiteral("Warning")); }

bool ShowServiceMessage(const QString& message) {
  // The split is at the first bar: "Stop|Disk|full" shows "Disk|full" and returns false, while
  // "Stop|" shows nothing and returns true.
  const int bar = message.indexOf(QLatin1Char('|'));
  const QString text = bar < 0 ? message : message.mid(bar + 1);
  if (!text.isEmpty()) AppMessageDlg(text, DLG_WARNING, mbOK);
  if (bar < 0 || text.isEmpty()) return true;
  return message.left(bar) == QLatin1String("Information Continue");
}

void TQivoExceptionHandler::SetUpdateLockRelease(std::function<void()> release) {
  g_releaseUpdateLock = std::move(release);
}
// The lambda reads the hook when called, so it also reports one installed after this constant was
// constructed.
const TProgramHookRegistration kUpdateLockSeam("SetUpdateLockRelease", [] { return bool(g_releaseUpdateLock); });

QString TQivoExceptionHandler::UserTextForMessage(const QString& message) {
  if (message.toUpper().contains(QLatin1String("I/O ERROR 1"))) return QStringLiteral("Unable to read from drive.");
  QString code;
  // The table is loaded for this one lookup. On EResNotFound the code stays empty and the user
  // sees code 0; the table is freed either way.
  try {
    LoadErrorCodeTable();
    code = GetErrorCodeForMessage(message);
  } catch (const EResNotFound&) {
  }
  FreeErrorCodeTable();
  if (code.isEmpty()) code = QStringLiteral("0");
  return QStringLiteral("A problem has occurred. Please Try again. (Code:%1)").arg(code);
}

void TQivoExceptionHandler::HandleException(std::exception_ptr exception) {
  if (!exception) return;
  if (g_releaseUpdateLock) g_releaseUpdateLock();
  QString message;
  try {
    // An exception_ptr gives no direct access to its exception, so it is rethrown to reach what();
    // a type not derived from std::exception gets a fixed text.
    std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
    message = QStringLiteral("an exception of unknown type");
  }
  qCritical().noquote() << "Unhandled exception:" << message;
  ShowAppError(UserTextForMessage(message));
}
