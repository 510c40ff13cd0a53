/*
 * Sounds the beep, builds message requests and hands focus back on a later turn of the event loop,
 * with one shared flag set from the request until the posted call has run.
 */
#include "ControlMessages.h"

#include "ControlSeams.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void ControlBeep() {
  if (const auto& beep = ControlSeams().beep) {
    beep();
    return;
  }
  QApplication::beep();
}

TModalResult AskControlQuestion(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                TMsgDlgBtn defaultButton) {
  TMessageRequest r;
  r.text = text;
  r.type = type;
  r.buttons = buttons;
  r.defaultButton = defaultButton;
  return ShowMessageRequest(r);
}

namespace {
bool focusReturnPending = false;
}

bool FocusReturnPending() { return focusReturnPending; }

void ReturnFocusTo(QWidget* widget, std::function<void()> afterwards) {
  focusReturnPending = true;
  QPointer<QWidget> target(widget);
  QTimer::singleShot(0, qApp, [target, afterwards] {
    // A widget freed in the meantime gets neither the focus nor the callback, but the flag is
    // still cleared.
    if (target) {
      target->setFocus(Qt::OtherFocusReason);
      if (afterwards) afterwards();
    }
    focusReturnPending = false;
  });
}
