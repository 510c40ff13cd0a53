// Every word of every screen gets the room it needs, in the program's window at its start size, in
// both modes and with the desktop's fonts made larger (a desktop at 144 dots an inch with Qt's
// scaling off, in a process of its own: letters half as large again, pictures and pixel-sized
// texts as they were): each text, caption, tick box, round button, push button, group's title and
// navigator row is measured in the font it is painted in against the room its widget gives it (the
// widget's own size, less what the style draws around the words, cut by every parent it stands in
// up to a scroll box, which scrolls to all of it). The screen's controls, the frame's buttons, its
// left panel and the status bar, on every screen.

#include "ScreenSweepSupport.h"
#include "WordRoomSupport.h"

#include <QScrollArea>
#include <iostream>
#include <set>

namespace {
using namespace wordroom;

constexpr const char* kLargerFontsVariable = "QIVO_LARGER_FONTS_CHILD";

// The sweep's settings: the mode for vision-impaired users, and the desktop's fonts made larger.
struct TRoomSetting {
  bool visionImpaired;
  bool largerFonts;
};

class WordRoomSweep : public sweep::TScreenSweep, public ::testing::WithParamInterface<TRoomSetting> {
 protected:
  void SetUp() override {
    // The larger fonts run in the process WordRoomSweepLargerFonts starts, the others beside it.
    if (GetParam().largerFonts == qEnvironmentVariableIsEmpty(kLargerFontsVariable))
      GTEST_SKIP() << "runs in the other process";
    StartInMode(GetParam().visionImpaired);
  }
  void TearDown() override { EndMode(); }
};

TEST_P(WordRoomSweep, EveryWordOfEveryScreenHasTheRoomItNeeds) {
  if (GetParam().largerFonts) {
    // Letters larger, the window's pixels as they were.
    ASSERT_EQ(form->screen()->logicalDotsPerInch(), 144.0);
    ASSERT_EQ(form->devicePixelRatio(), 1.0);
  }
  auto* left = FrameWnd->findChild<QScrollArea*>(QStringLiteral("ControlScrollBox"));
  ASSERT_NE(left, nullptr);
  std::vector<std::string> faults;
  std::set<std::string> frameFaults;  // the frame's own, told once
  std::set<QTreeWidget*> navigators;
  int screens = 0, measured = 0;
  for (const int number : sweep::EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    ++screens;
    TChildForm* screen = FrameWnd->CurrentScreen();
    auto* area = screen->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
    ASSERT_NE(area, nullptr) << number;
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (!w->isVisible() || !RuleFor(w)) continue;
      ++measured;
      const bool onScreen = screen->isAncestorOf(w);
      const QWidget* end = area->widget()->isAncestorOf(w)   ? area->widget()
                           : left->widget()->isAncestorOf(w) ? left->widget()
                                                             : nullptr;
      const std::string fault = ShortOfRoom(w, end);
      if (fault.empty()) continue;
      if (onScreen)
        faults.push_back(std::to_string(number) + ": " + fault);
      else if (frameFaults.insert(fault).second)
        faults.push_back(std::to_string(number) + " (frame): " + fault);
    }
    if (auto* navigator = FrameWnd->findChild<TNavigatorFrame*>(); navigator && navigator->isVisible())
      if (QTreeWidget* tree = navigator->Tree(); tree && navigators.insert(tree).second) {
        std::vector<std::string> rows;
        NavigatorRowFaults(tree, rows);
        for (const std::string& row : rows) faults.push_back(std::to_string(number) + ": " + row);
      }
  }
  for (const std::string& f : faults) ADD_FAILURE() << f;
  std::cout << screens << " screens, " << measured << " words measured, " << navigators.size() << " navigators\n";
  EXPECT_GE(screens, 650);
  EXPECT_EQ(navigators.size(), 2u);  // the return's and the capital gains'
}

INSTANTIATE_TEST_SUITE_P(Settings, WordRoomSweep,
                         ::testing::Values(TRoomSetting{false, false}, TRoomSetting{true, false},
                                           TRoomSetting{false, true}, TRoomSetting{true, true}),
                         [](const auto& info) {
                           return std::string(info.param.visionImpaired ? "Mode" : "NoMode") +
                                  (info.param.largerFonts ? "LargerFonts" : "");
                         });

// The sweep with larger fonts, in a process of its own on a desktop of 144 dots an inch.
TEST(WordRoomSweepLargerFonts, EveryWordOfEveryScreenHasTheRoomItNeeds) {
  RunOnScreen(kLargerFontsVariable, QSize(1280, 1024), 144, QStringLiteral("Settings/WordRoomSweep.*LargerFonts"), 2);
}

}  // namespace
