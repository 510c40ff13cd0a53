/*
 * Counts running exchanges in one shared counter and wraps an operation in the screen changes that
 * go with it, which destructors undo so that a throwing operation leaves nothing switched off.
 */
#include "ServiceExchange.h"

#include "ServerCommunicationCommon.h"

namespace {
int g_running = 0;
}

bool ServiceExchangeRunning() { return g_running > 0; }

TServiceExchangeScope::TServiceExchangeScope() { ++g_running; }
TServiceExchangeScope::~TServiceExchangeScope() { --g_running; }

bool RunServiceExchange(const QString& statusText, const std::function<void()>& operation) {
  if (ServiceExchangeRunning()) return false;
  // Taken before the notice, so that a second call made while the notice is open is refused.
  TServiceExchangeScope scope;
  if (!ShowConnectToInternet()) return false;
  const TServerExchangeHooks& hooks = ServerExchangeHooks();
  if (hooks.exchangeRunning) hooks.exchangeRunning(true);
  EnableFrameButtons(false, false);
  if (hooks.showProgressBar) hooks.showProgressBar();
  if (hooks.setStatusText) hooks.setStatusText(statusText);
  struct TRestore {
    const TServerExchangeHooks& h;
    ~TRestore() {
      if (h.hideProgressBar) h.hideProgressBar(true);
      if (h.exchangeRunning) h.exchangeRunning(false);
      EnableFrameButtons(true, true);
    }
  } restore{hooks};
  operation();
  return true;
}
