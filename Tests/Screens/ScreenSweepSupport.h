#pragma once
// The sweeps over every screen of the program: each number of the screen table and of the capital
// gains factory, shown afresh in the program's own window as a move of the interview shows it.

#include "CapitalGains/CGTScreens.h"
#include "WalkTestSupport.h"

#include <functional>
#include <set>
#include <vector>

namespace walk {

// Every screen number: the screen table's and the capital gains factory's.
inline std::vector<int> EveryScreenNumber() {
  std::set<int> all;
  for (const TScreenTableEntry& e : ScreenTableEntries()) all.insert(e.number);
  for (int n = 2000; n <= 2999; ++n)
    if (IsCGTFactoryScreen(n) && !CGTScreenClassName(n).isEmpty()) all.insert(n);
  return {all.begin(), all.end()};
}

// The program started in its window; each screen is shown on a fresh return.
class TScreenSweep : public TWalkTest {
 protected:
  void SetUp() override {
    TWalkTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
  }

  // Shows a number as a move of the interview does, on a fresh return (`before` gives what the
  // return holds first); false when no screen shows.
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

  // The widgets of a class the shown screen shows, enabled and wider than a sliver.
  template <class T>
  static std::vector<T*> Shown() {
    std::vector<T*> out;
    TChildForm* screen = FrameWnd->CurrentScreen();
    for (T* w : screen->findChildren<T*>())
      if (w->isVisible() && w->isEnabled() && w->width() > 4) out.push_back(w);
    return out;
  }
};

}  // namespace walk
