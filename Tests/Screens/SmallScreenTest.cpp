// The program on a small screen: a 1920 x 1080 laptop at 150 %, 1280 x 720 at a scale of 1.5, which
// leaves 853 x 480 logical pixels. The window starts inside the screen and can be made to fit it,
// and every control of every screen, Back, Next and the status bar can be reached, by scrolling
// where they do not fit. The test runs itself again in a process of its own on that screen (the
// offscreen platform's screen is set as the process starts).

#include "ScreenSweepSupport.h"
#include "WordRoomSupport.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <iostream>

namespace {

constexpr const char* kChildVariable = "QIVO_SMALL_SCREEN_CHILD";

// Whether the widget can be brought into its scroll area's sight: scrolled to as a hand scrolls,
// as much of it shows as the area's viewport can show.
bool ScrolledIntoSight(QScrollArea* area, QWidget* w) {
  const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
  const auto bring = [](QScrollBar* bar, int start, int length, int view) {
    if (start < bar->value())
      bar->setValue(start);
    else if (start + length > bar->value() + view)
      bar->setValue(std::min(start, start + length - view));
  };
  bring(area->horizontalScrollBar(), r.x(), r.width(), area->viewport()->width());
  bring(area->verticalScrollBar(), r.y(), r.height(), area->viewport()->height());
  const QRect viewport = area->viewport()->rect();
  const QRect at(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
  const QRect seen = at & viewport;
  return seen.width() >= std::min(at.width(), viewport.width()) &&
         seen.height() >= std::min(at.height(), viewport.height());
}

// Whether the widget lies inside the window and the window inside what the screen leaves it.
bool InsideTheScreen(QWidget* w) {
  const QRect inWindow(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  const QRect area = w->window()->screen()->availableGeometry();
  return w->window()->rect().contains(inWindow) && area.contains(w->window()->frameGeometry());
}

class SmallScreenChild : public sweep::TModeScreenSweep {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs in the process SmallScreen starts";
    sweep::TModeScreenSweep::SetUp();
  }
};

TEST_P(SmallScreenChild, TheWindowFitsAndEveryControlCanBeReached) {
  const QRect area = form->screen()->availableGeometry();
  ASSERT_EQ(area.size(), QSize(853, 480));
  EXPECT_TRUE(area.contains(form->frameGeometry()))
      << form->frameGeometry().width() << "x" << form->frameGeometry().height();
  EXPECT_LE(form->minimumWidth(), area.width());
  EXPECT_LE(form->minimumHeight(), area.height());
  EXPECT_TRUE(InsideTheScreen(form->statusBar()));
  auto* left = FrameWnd->findChild<QScrollArea*>(QStringLiteral("ControlScrollBox"));
  ASSERT_NE(left, nullptr);
  int screens = 0, controls = 0;
  for (const int number : sweep::EveryScreenNumber()) {
    if (number == 50 || !ShowAfresh(number)) continue;
    ++screens;
    for (QPushButton* b : {FrameWnd->BtnPrev, FrameWnd->BtnNext, FrameWnd->BtnYes, FrameWnd->BtnNo})
      if (b->isVisible()) {
        EXPECT_TRUE(InsideTheScreen(b)) << number << " " << b->objectName().toStdString();
      }
    auto* scroll = FrameWnd->CurrentScreen()->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
    ASSERT_NE(scroll, nullptr) << number;
    EXPECT_TRUE(InsideTheScreen(scroll->viewport())) << number << ": the screen runs on below the window";
    for (QObject* o : scroll->widget()->children())
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && w->width() > 1 && w->height() > 1) {
        ++controls;
        EXPECT_TRUE(ScrolledIntoSight(scroll, w))
            << number << " " << w->objectName().toStdString() << " at " << w->x() << "," << w->y() << " in a box of "
            << scroll->widget()->width() << "x" << scroll->widget()->height();
      }
    // The left panel's buttons and lists, where they show.
    for (QWidget* w : left->widget()->findChildren<QWidget*>())
      if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || w->objectName() == QLatin1String("lstPickList"))) {
        EXPECT_TRUE(ScrolledIntoSight(left, w)) << number << " " << w->objectName().toStdString();
      }
  }
  std::cout << screens << " screens, " << controls << " controls reached\n";
  EXPECT_GE(screens, 650);
}

INSTANTIATE_TEST_SUITE_P(BothModes, SmallScreenChild, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mode" : "NoMode"; });

// The test above, run in a process of its own on the small screen.
TEST(SmallScreen, TheWindowFitsAndEveryControlCanBeReached) {
  wordroom::RunOnScreen(kChildVariable, QSize(853, 480), 96, QStringLiteral("BothModes/SmallScreenChild.*"), 2);
}

}  // namespace
