#pragma once
// The message box that every user message goes through, and the handler of exceptions that
// reach the event loop. Both go through the message service (MessageService.h).

#include "MessageService.h"

#include <QString>
#include <exception>
#include <functional>

// Dialog types of AppMessageDlg: 0 warning, 1 error, 2 information; any other shows no icon.
constexpr int DLG_WARNING = 0;
constexpr int DLG_ERROR = 1;
constexpr int DLG_INFORMATION = 2;
constexpr int DLG_CONFIRMATION = 3;
// A message captioned with the application title. The buttons are one of the sets {OK},
// {OK, Cancel}, {OK, Help}, {Abort, Retry, Ignore}, {Yes, No, Cancel}, {Yes, No},
// {Retry, Cancel}; any other set gives OK. The first button is the default. The result is the
// pressed button as a modal result (mrOk for OK or anything else). Help opens the help page of
// helpCtx and leaves the message open.
int AppMessageDlg(const QString& text, int dlgType, TMsgDlgButtons buttons, int helpCtx = 0);
// A validation message: no icon, OK.
void ShowAppMessage(const QString& text);
// An error message: error icon, OK.
void ShowAppError(const QString& text);
// The Yes/No question captioned "Warning", No the default; true for Yes.
bool ConfirmWarning(const QString& text);
// A service's message "kind|text": the text is shown in a warning box when not empty. True when
// there is no "|", the kind is "Information Continue" or the text is empty.
bool ShowServiceMessage(const QString& message);

// The handler of exceptions that no code caught. The application calls HandleException from
// its event dispatch (inside a catch block, or with a captured exception).
class TQivoExceptionHandler {
 public:
  TQivoExceptionHandler() = delete;
  // A drive read error shows "Unable to read from drive."; every other exception shows
  // "A problem has occurred. Please Try again. (Code:...)" with the error code of its message
  // (0 when the message has none), and each is logged.
  static void HandleException(std::exception_ptr exception);
  static void HandleCurrentException() { HandleException(std::current_exception()); }
  // Releases the interview frame's window-update lock before a message shows; the frame
  // installs it.
  static void SetUpdateLockRelease(std::function<void()> release);
  // The user's text for an exception message (used by HandleException).
  static QString UserTextForMessage(const QString& message);
};
