#pragma once
// Keys offscreen as a keyboard gives them, and a listening screen reader that answers late.

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <deque>
#include <memory>
#include <utility>

// A key pressed or let go as the keyboard gives it to the window: offered to the shortcuts as it
// comes, then delivered to the window. `modifiers` are those held before the key (a modifier key
// counts its own as it is read: an Alt pressed reads as held with Alt, its release as held alone).
inline void KeyDown(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
  qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
  QApplication::processEvents();
}
inline void KeyUp(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
  qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
  QApplication::processEvents();
}
inline void Tap(QWindow* window, Qt::Key key, const QString& text = {}) {
  KeyDown(window, key, {}, text);
  KeyUp(window, key, {}, text);
}
// Alt held, a letter, the letter and Alt let go.
inline void AltAnd(QWindow* window, Qt::Key letter) {
  const QString text = QString(QChar(letter)).toLower();
  KeyDown(window, Qt::Key_Alt);
  KeyDown(window, letter, Qt::AltModifier, text);
  KeyUp(window, letter, Qt::AltModifier, text);
  KeyUp(window, Qt::Key_Alt, Qt::AltModifier);
}
// Alt pressed and let go alone.
inline void AltAlone(QWindow* window) {
  KeyDown(window, Qt::Key_Alt);
  KeyUp(window, Qt::Key_Alt, Qt::AltModifier);
}

// What the toolkit does while a screen reader listens: every key pressed or let go on the
// keyboard is kept from the program until the reader has answered, then given to the window it
// came to, in the order typed. The reader here answers only when asked (Answer), as a slow reader
// on a loaded machine answers after the keys that follow.
class TLateReader : public QObject {
 public:
  TLateReader() { qApp->installEventFilter(this); }
  ~TLateReader() override { qApp->removeEventFilter(this); }
  void Answer() {
    while (!FHeld.empty()) {
      auto [window, event] = std::move(FHeld.front());
      FHeld.pop_front();
      if (window) QCoreApplication::postEvent(window, event.release());
      QApplication::processEvents();
    }
  }
  size_t Held() const { return FHeld.size(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !event->spontaneous() ||
        !watched->isWindowType())
      return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    FHeld.emplace_back(watched,
                       std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                   key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                   key->isAutoRepeat(), key->count()));
    return true;
  }

 private:
  std::deque<std::pair<QPointer<QObject>, std::unique_ptr<QKeyEvent>>> FHeld;
};
