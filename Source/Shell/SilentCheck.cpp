/*
 * Takes the place of the message service and filters the application's events for the object's
 * lifetime, saving the earlier service, signal state and focus so that the destructor can restore
 * them; nested objects must therefore end in reverse order.
 */
#include "SilentCheck.h"

#include <QApplication>
#include <QEvent>

TSilentCheck::TSilentCheck(QWidget* window)
    : FWindow(window ? window->window() : nullptr),
      FWindowFocus(FWindow ? FWindow->focusWidget() : nullptr),
      FFocus(QApplication::focusWidget()) {
  FMessages = SetMessageService(this);
  qApp->installEventFilter(this);
  FSignalsBlocked = qApp->blockSignals(true);
}

// The order matters: focus is restored while signals are still blocked and the filter still works,
// otherwise the controls would notice the move.
TSilentCheck::~TSilentCheck() {
  // The focus goes back where it was, as quietly as it moved.
  if (FWindow && FWindow->focusWidget() != FWindowFocus) {
    if (FWindowFocus)
      FWindowFocus->setFocus(Qt::OtherFocusReason);
    else if (QWidget* moved = FWindow->focusWidget())
      moved->clearFocus();
  }
  if (FFocus && QApplication::focusWidget() != FFocus) FFocus->setFocus(Qt::OtherFocusReason);
  qApp->blockSignals(FSignalsBlocked);
  qApp->removeEventFilter(this);
  SetMessageService(FMessages);
}

TModalResult TSilentCheck::Show(const TMessageRequest& request) {
  FSpoke = true;
  if (request.buttons & mbCancel) return mrCancel;
  if (request.buttons & mbNo) return mrNo;
  return mrOk;
}

bool TSilentCheck::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange: return true;
    default: return QObject::eventFilter(watched, event);
  }
}
