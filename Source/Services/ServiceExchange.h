#pragma once
// The state of an exchange with the revenue office, and the pattern every screen follows
// around one.
//
// While an exchange runs the window stays responsive (the transport waits in an event loop),
// but nothing may touch the return: autosave waits, closing the program is refused, the
// commands and a second exchange are refused. RunServiceExchange tells the shell through the
// exchangeRunning hook (ServerCommunicationCommon.h); the transport refuses a request started
// while another waits for its reply.

#include <QString>
#include <functional>

// Whether an exchange is running.
bool ServiceExchangeRunning();

// Marks an exchange as running for its lifetime; nests.
class TServiceExchangeScope {
 public:
  TServiceExchangeScope();
  ~TServiceExchangeScope();
  TServiceExchangeScope(const TServiceExchangeScope&) = delete;
  TServiceExchangeScope& operator=(const TServiceExchangeScope&) = delete;
};

// One exchange as a screen runs it: the connect-to-internet notice (Cancel ends it here), Next
// and Back off, the status text and the progress bar, the operation, the progress bar hidden
// after a one-second pause, Next and Back on again, also when the operation throws. The
// operation reports its own failures (the clients do, through ReportServerException).
// False when the user cancelled the notice or another exchange is running; else true.
bool RunServiceExchange(const QString& statusText, const std::function<void()>& operation);
