#pragma once
// Helpers of the control tests: a shown, active top window and a beep counter.

#include "ControlSeams.h"
#include "QtTestPrinters.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <ostream>

// Counts message beeps while it lives.
struct TBeepCounter {
  int count = 0;
  TBeepCounter() {
    ControlSeams().beep = [this] { ++count; };
  }
  ~TBeepCounter() { ControlSeams().beep = nullptr; }
};

inline void ShowAndActivate(QWidget& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

// Lets queued work (the focus taken back after a refusal) run.
inline void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Moves the focus the way a user's Tab or click does.
inline void MoveFocus(QWidget* to) {
  to->setFocus(Qt::TabFocusReason);
  Settle();
}

// Types a text of any characters as a keyboard would (QTest's own typing takes ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text)
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}
