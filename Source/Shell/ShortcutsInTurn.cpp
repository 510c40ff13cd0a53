#include "ShortcutsInTurn.h"

#include "Accessibility.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <optional>

namespace {
// The keys of one press, as far as they tell the press from another.
struct TPress {
  int key;
  Qt::KeyboardModifiers modifiers;
  quint32 scanCode;
  QString text;
  bool Is(const QKeyEvent& e) const {
    return e.key() == key && e.modifiers() == modifiers && e.nativeScanCode() == scanCode && e.text() == text;
  }
};

class TShortcutsInTurn : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::ShortcutOverride: return PressArrives(static_cast<QKeyEvent*>(event));
      case QEvent::KeyPress: return PressDelivered(watched, static_cast<QKeyEvent*>(event));
      default: return false;
    }
  }

 private:
  // A key pressed on the keyboard is first offered to the shortcuts (a key given back by the
  // reader, or sent by the program, is not spontaneous). While a reader listens the press is
  // claimed for the focused control, so that it is delivered as a key press and goes round the
  // reader with the keys before it; its shortcut is matched as it comes back.
  bool PressArrives(QKeyEvent* event) {
    if (!event->spontaneous()) return false;
    FWaiting.reset();
    if (!ReaderListens()) return false;
    FWaiting = TPress{event->key(), event->modifiers(), event->nativeScanCode(), event->text()};
    event->accept();
    return true;
  }

  // The press comes on to a control without going round a reader (none holds the keys, though
  // one listens): it is given to the control as the program would give it, its shortcut matched
  // first.
  bool PressDelivered(QObject* watched, QKeyEvent* event) {
    if (!FWaiting || !event->spontaneous() || !watched->isWidgetType() || !FWaiting->Is(*event)) return false;
    FWaiting.reset();
    // Made as a key a reader held is given back: from the modifiers as the press reads them, which
    // is what the toolkit offers the shortcuts of a key the program is given (an Alt pressed alone
    // then reaches the menu bar as one).
    QKeyEvent again(QEvent::KeyPress, event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                    event->count(), event->device());
    again.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(watched, &again);
    event->setAccepted(again.isAccepted());
    return true;
  }

  std::optional<TPress> FWaiting;
};
}  // namespace

void MatchShortcutsInTurn() {
  static QPointer<TShortcutsInTurn> rule;
  if (rule || !qApp) return;
  rule = new TShortcutsInTurn(qApp);
  qApp->installEventFilter(rule);
}
