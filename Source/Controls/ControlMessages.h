#pragma once
// Message boxes and the beep of the screen controls. Every box goes through the message
// service; the beep goes through the installed beep seam. The plain error and message boxes
// are those of AppMessages.h (ShowAppError, ShowAppMessage).

#include "AppMessages.h"
#include "MessageService.h"

#include <QString>
#include <functional>

class QWidget;

// The message beep (system beep of type 1).
void ControlBeep();
// A box with the given icon and buttons; returns the answer.
TModalResult AskControlQuestion(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                TMsgDlgBtn defaultButton);

// A control that refuses to be left takes the focus back once the current event has been
// handled. Until then no other control runs its exit checks, so a refusal never starts a
// second one.
bool FocusReturnPending();
void ReturnFocusTo(QWidget* widget, std::function<void()> afterwards = {});
