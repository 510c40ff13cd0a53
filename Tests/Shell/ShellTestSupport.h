#pragma once
// The interview frame of the shell tests: shown offscreen, active, with a fresh field store,
// an empty history and the scripted message service cleared.

#include "FieldStore.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "JumpSetters.h"
#include "ProgramIdentity.h"
#include "QtTestPrinters.h"
#include "ReviewManager.h"
#include "ScreenTable.h"
#include "ServerCommunicationCommon.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>

// Lets queued calls (the show-screen message) run.
inline void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    TReviewManager::Clear();
    ClearScreenHistoryList();
    Messages().Clear();
    CurrentPage = 0;
    CurrentSubScreen = 0;
    CurrentScreenNo = 0;
    WorksheetKind = WorksheetNumber = 0;
    FrameServices() = TFrameServices{};
    // What a main window of an earlier test in the same process installed or gathered: its
    // notice of server exchanges and the computer information that signs service requests.
    SetServerExchangeHooks({});
    ClearServiceSessionTexts();
    // The documents folder of the welcome rules: an empty temporary one.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    frame = std::make_unique<TFrameWnd>();
    frame->SetHost({.setStatusText = [this](const QString& t) { status = t; }, .applyMenuState = {}, .mainWindow = {}});
    frame->resize(900, 640);
    frame->show();
    QApplication::setActiveWindow(frame.get());
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
  }
  void TearDown() override {
    frame.reset();
    // A test that ended on a worksheet screen leaves no worksheet open for the next one.
    WorksheetKind = WorksheetNumber = 0;
    FrameServices() = TFrameServices{};
    for (const QString& c : standIns) UnregisterScreenClass(c);
  }

  // Screens not built yet that a move under test reaches: a blank screen stands in for the
  // class of each number, so that the move lands there (a number with no screen behind it
  // keeps the user on the screen they were on).
  void StandIn(std::initializer_list<int> numbers) {
    for (int n : numbers) {
      const TScreenTableEntry* entry = FindScreenTableEntry(n);
      ASSERT_NE(entry, nullptr) << n;
      for (const QString& c : entry->classes)
        if (!IsScreenClassRegistered(c)) {
          RegisterScreenClass(c, [](QWidget* owner) { return new TChildForm(owner); });
          standIns << c;
        }
    }
  }

  // Shows a screen number as a jump does, and lets the frame run.
  void Jump(int screen) {
    JumpToScreen(screen);
    Settle();
  }
  QString ShownName() const { return frame->CurrentScreen() ? frame->CurrentScreen()->GetScreenName() : QString(); }
  void Click(QPushButton* b) {
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
  }

  QTemporaryDir home;
  std::unique_ptr<TFrameWnd> frame;
  QString status;
  QStringList standIns;
};
