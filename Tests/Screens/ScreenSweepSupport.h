#pragma once
// The sweeps over every screen of the screen table and of the capital gains factory, in the
// program's own window: each screen shown afresh as a move of the interview shows it, and used by
// hand.

#include "CapitalGains/CGTScreens.h"
#include "ProgramIdentity.h"
#include "VariableManager.h"
#include "WalkTestSupport.h"

#include <QTest>
#include <functional>
#include <set>
#include <vector>

namespace sweep {

inline std::vector<int> EveryScreenNumber() {
  std::set<int> all;
  for (const TScreenTableEntry& e : ScreenTableEntries()) all.insert(e.number);
  for (int n = 2000; n <= 2999; ++n)
    if (IsCGTFactoryScreen(n) && !CGTScreenClassName(n).isEmpty()) all.insert(n);
  return {all.begin(), all.end()};
}

// A hand's click: pressed, held as a hand holds it (the program's timers run meanwhile), released.
inline void HandClick(QWidget* w, QPoint at) {
  QTest::mousePress(w, Qt::LeftButton, {}, at);
  QTest::qWait(100);
  QTest::mouseRelease(w, Qt::LeftButton, {}, at);
  Settle();
}

// What a person has given before a screen's amounts take typing: the days in the area that the zones
// share out (on a fresh return every day typed is refused as too many). None for most screens.
inline std::function<void()> GivenBeforeTheAmounts(int number) {
  if (number < 6210 || number > 6212) return {};
  return [] {
    for (const int days : {486, 487, 427}) SetFieldVal(days, 100);
  };
}

class TScreenSweep : public walk::TWalkTest {
 protected:
  void SetUp() override {
    walk::TWalkTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
  }

  // The program started in the vision-impaired mode or without it; EndMode puts the mode back.
  void StartInMode(bool visionImpaired) {
    walk::TWalkTest::SetUp();
    VisionImpairedMode = visionImpaired;
    InitScreenTextVariables();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
  }
  void EndMode() {
    walk::TWalkTest::TearDown();
    VisionImpairedMode = false;
    InitScreenTextVariables();
  }

  // Shows a number as a move of the interview does, on a fresh return; false when no screen shows.
  bool ShowAfresh(int number, const std::function<void()>& before = {}) {
    FrameWnd->CloseScreen();
    FreshProgramState();
    if (before) before();
    DataModified = false;
    CurrentPage = number / 100;
    CurrentSubScreen = number % 100;
    form->ShowCurrentScreen();
    Settle();
    Messages().Clear();
    return FrameWnd->CurrentScreen() != nullptr;
  }

  // An asset's description, typed as a person types it first on a worksheet that asks for it
  // before any amount.
  static void TypeTheDescriptionFirst() {
    auto* description = FrameWnd->CurrentScreen()->findChild<TTaxEdit*>(QStringLiteral("edDesc"));
    if (!description || !description->isVisible() || !description->isEnabled()) return;
    HandClick(description, QPoint(3, description->height() / 2));
    QTest::keyClicks(description, QStringLiteral("Desk"));
  }

  // The widgets of a kind that the shown screen shows and that take input.
  template <class T>
  static std::vector<T*> Shown() {
    std::vector<T*> out;
    TChildForm* screen = FrameWnd->CurrentScreen();
    for (T* w : screen->findChildren<T*>())
      if (w->isVisible() && w->isEnabled() && w->width() > 4) out.push_back(w);
    return out;
  }
};

// A sweep in each mode: its parameter is the vision-impaired mode, set before the program starts
// and put back after.
class TModeScreenSweep : public TScreenSweep, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override { StartInMode(GetParam()); }
  void TearDown() override { EndMode(); }
};

}  // namespace sweep
