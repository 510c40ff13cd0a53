#pragma once
// Every modal message or question of the program goes through one message service.
// The program installs a service that shows a message box captioned with the
// application title; tests install a scripted one that records the texts.

#include <QString>
#include <functional>
#include <memory>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  // A Help button: it opens the help page of the request's helpContext and leaves the message
  // open; it is never an answer.
  mbHelp = 1u << 7,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

// The button a message was closed with.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

struct TMessageRequest {
  QString text;
  QString caption;  // empty: the application title
  TMsgDlgType type = mtInformation;
  TMsgDlgButtons buttons = mbOK;
  TMsgDlgBtn defaultButton = mbOK;  // the button that Enter chooses
  int helpContext = 0;              // the help topic of the Help button (mbHelp)
};

class IMessageService {
 public:
  virtual ~IMessageService() = default;
  virtual TModalResult Show(const TMessageRequest& request) = 0;
};

// Installs a service and returns the one it replaces (the caller keeps ownership of both).
IMessageService* SetMessageService(IMessageService* service);

// Shows a message through the installed service. Without a service the message is written
// to the log and the default button is the answer.
TModalResult ShowMessageRequest(const TMessageRequest& request);
// How many messages have been shown so far: a step tells by it whether a routine it ran said
// something.
quint64 MessagesShownSoFar();

// Opens the help page of a message's help context (the Help button); the program installs it.
using TMessageHelpHandler = std::function<void(int helpContext)>;
void SetMessageHelpHandler(TMessageHelpHandler handler);
// Runs the installed handler; false when none is installed.
bool ShowMessageHelp(int helpContext);

// The application title used as the caption of every message box.
QString ApplicationTitle();
