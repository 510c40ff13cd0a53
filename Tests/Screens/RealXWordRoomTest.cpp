// On a real X server (an Xvfb with openbox as its window manager, started by the test and ended
// with it) at a scale of 2, as a desktop enlarged for a person with low vision shows it: the
// capital gains navigator, shown for the first time on the CGT schedule (2107), and the print
// screen (8103) give every word the room it needs (the rules of WordRoomSupport.h). On a real
// server a window is shown in steps the offscreen platform does not take (its scroll bars come as
// it is shown), and rows measured before them lost their lines. The test runs itself again in a
// process of its own on that server.

#include "ScreenSweepSupport.h"
#include "WordRoomSupport.h"
#include "XServer.h"

#include <QDir>
#include <QProcess>
#include <QScrollArea>
#include <QThread>

namespace {

constexpr const char* kChildVariable = "QIVO_REAL_X_CHILD";

class RealXChild : public sweep::TScreenSweep {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kChildVariable)) GTEST_SKIP() << "runs in the process RealX starts";
    sweep::TScreenSweep::SetUp();
  }
};

TEST_F(RealXChild, TheCapitalGainsNavigatorAndThePrintScreenShowEveryWordAtScaleTwo) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  ASSERT_EQ(form->devicePixelRatio(), 2.0);
  auto* left = FrameWnd->findChild<QScrollArea*>(QStringLiteral("ControlScrollBox"));
  ASSERT_NE(left, nullptr);
  for (const int number : {2107, 8103}) {
    SCOPED_TRACE(number);
    ASSERT_TRUE(ShowAfresh(number));
    QTest::qWait(300);  // as the window manager and the server take the picture
    std::vector<std::string> faults;
    auto* navigator = FrameWnd->findChild<TNavigatorFrame*>();
    ASSERT_TRUE(navigator && navigator->isVisible());
    EXPECT_EQ(navigator->HoldsCGTData(), number == 2107);
    // The rows as shown, before any is opened or measured again.
    wordroom::NavigatorRowFaults(navigator->Tree(), faults);
    auto* area = FrameWnd->CurrentScreen()->findChild<QScrollArea*>(QLatin1String(TChildForm::ScrollBoxName));
    ASSERT_NE(area, nullptr);
    for (QWidget* w : form->findChildren<QWidget*>())
      if (w->isVisible() && wordroom::RuleFor(w)) {
        const QWidget* end = area->widget()->isAncestorOf(w)   ? area->widget()
                             : left->widget()->isAncestorOf(w) ? left->widget()
                                                               : nullptr;
        if (std::string fault = wordroom::ShortOfRoom(w, end); !fault.empty()) faults.push_back(fault);
      }
    for (const std::string& f : faults) ADD_FAILURE() << f;
  }
}

TEST(RealX, TheCapitalGainsNavigatorAndThePrintScreenShowEveryWordAtScaleTwo) {
  TXServer server;
  const QString display = server.Start(QStringLiteral("2560x2048x24"));
  ASSERT_FALSE(display.isEmpty()) << server.Why();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
  env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
  // The child's test runs whole, whichever shard of the tests this one runs in.
  for (const char* shard : {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_STATUS_FILE"})
    env.remove(QString::fromLatin1(shard));
  QProcess child;
  child.setProcessEnvironment(env);
  child.setWorkingDirectory(QDir::tempPath());  // the tests before may have left a folder since removed
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RealXChild.*")});
  ASSERT_TRUE(child.waitForFinished(120000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << output.right(20000).toStdString();
  EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.right(20000).toStdString();
}

}  // namespace
