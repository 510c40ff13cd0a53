/*
 * Routes each message request to the one installed service and each help request to the one
 * installed handler, both kept as process-wide state without locking. With no service the text
 * goes to the log and the default button is turned into the answer, so callers get a result
 * without waiting for anyone.
 */
#include "MessageService.h"
#include "ProgramHooks.h"

#include <QDebug>

namespace {
IMessageService* g_service = nullptr;
QString g_title = QStringLiteral("qivo 2010");

TModalResult ResultOfButton(TMsgDlgBtn b) {
  switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbHelp: break;  // never an answer
  }
  return mrNone;
}
}  // namespace

IMessageService* SetMessageService(IMessageService* service) {
  IMessageService* old = g_service;
  g_service = service;
  return old;
}
const TProgramHookRegistration kMessageServiceSeam("SetMessageService", [] { return g_service != nullptr; });

namespace {
quint64 g_shown = 0;
}  // namespace

quint64 MessagesShownSoFar() { return g_shown; }

TModalResult ShowMessageRequest(const TMessageRequest& request) {
  // Counted before the service is asked, so messages that only reach the log count too.
  ++g_shown;
  if (g_service) return g_service->Show(request);
  qWarning().noquote() << "message without a message service:" << request.text;
  return ResultOfButton(request.defaultButton);
}

namespace {
// A static inside a function is built on first use, whichever static initializer or caller comes
// first.
TMessageHelpHandler& HelpHandler() {
  static TMessageHelpHandler handler;
  return handler;
}
}  // namespace

void SetMessageHelpHandler(TMessageHelpHandler handler) { HelpHandler() = std::move(handler); }
const TProgramHookRegistration kHelpSeam("SetMessageHelpHandler", [] { return bool(HelpHandler()); });
bool ShowMessageHelp(int helpContext) {
  if (!HelpHandler()) return false;
  HelpHandler()(helpContext);
  return true;
}

QString ApplicationTitle() { return g_title; }
