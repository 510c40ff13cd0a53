// The main window as the program builds it: the interview frame embedded, the navigator
// moving the interview, the shell's own screens in the screen table, and close asking to save.

#include "About.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "SaveOpen.h"
#include "ScreenNavigationConfig.h"
#include "ScreenTable.h"
#include "SectionSummary.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {
struct ProgramWiringFixture : ::testing::Test {
  TScopedSeams seams;
  TMainForm* form = nullptr;

  void SetUp() override {
    ResetFieldStoreForTest();
    seams.Install(SetModalRunner, TModalRunner([](QDialog*) { return int(QDialog::Accepted); }));
    ShowSplash();  // as the program starts
    form = CreateMainWindow();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  }
  void TearDown() override {
    if (form) {
      DataModified = false;
      CurrentFileName.clear();
      form->close();
      delete form;
    }
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    ResetFieldStoreForTest();
  }
  // The navigator tree inside the frame's left panel.
  QTreeWidget* Tree() {
    auto* nav = FrameWnd->findChild<TNavigatorFrame*>();
    return nav ? nav->Tree() : nullptr;
  }
  QTreeWidgetItem* NodeOf(int screenId) {
    QTreeWidget* tree = Tree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if (TNavigatorItem* e = TNavigatorFrame::EntryOf(*it); e && e->fScreenId == screenId) return *it;
    return nullptr;
  }
};
}  // namespace

TEST(ProgramWiring, RegistersTheShellScreensOnceAndInstallsTheRecalculation) {
  RegisterShellScreens();
  RegisterShellScreens();  // a second call does nothing
  for (int number : {350, 401, 2701, 3501, 5201, 5401, 6701, 6801, 7303, 7304, 7601}) {
    const TScreenTableEntry* entry = FindScreenTableEntry(number);
    ASSERT_NE(entry, nullptr) << number;
    ASSERT_EQ(entry->classes.size(), 1) << number;
    EXPECT_TRUE(IsScreenClassRegistered(entry->classes.first())) << number;
  }
}

TEST_F(ProgramWiringFixture, FrameShowsTheFirstScreenAndTheNavigatorMovesTheInterview) {
  ASSERT_EQ(form->centralWidget(), FrameWnd);
  EXPECT_EQ(form->StandInNavigator(), nullptr);
  ASSERT_TRUE(SummaryScreenHooks().postShowCurrentScreen);

  // The first timer tick shows the interview. The first screen's class (51, TAutoUpdate) lives
  // in the screens library, which this test does not link: the frame reports the number.
  form->FirstTimerTick();
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 51);
  EXPECT_EQ(Messages().Texts(), QStringList{"Page Index 51 out of range"});
  EXPECT_FALSE(form->ScreenShown());
  Messages().Clear();

  // A shell screen through the window's own move: the frame creates it.
  CurrentPage = 4;
  CurrentSubScreen = 1;
  form->ShowCurrentScreen();
  ASSERT_TRUE(form->ScreenShown());
  ASSERT_NE(FrameWnd->CurrentScreen(), nullptr);
  EXPECT_STREQ(FrameWnd->CurrentScreen()->metaObject()->className(), "TQIncOvr_01");
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('|').toStdString();

  // Choosing a navigator entry moves the interview there.
  ASSERT_NE(Tree(), nullptr);
  QTreeWidgetItem* summary = NodeOf(350);
  ASSERT_NE(summary, nullptr);
  auto* nav = FrameWnd->findChild<TNavigatorFrame*>();
  ASSERT_TRUE(nav->IsActive());
  Tree()->setCurrentItem(summary);
  QCoreApplication::processEvents();
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 350);
  ASSERT_NE(FrameWnd->CurrentScreen(), nullptr);
  EXPECT_STREQ(FrameWnd->CurrentScreen()->metaObject()->className(), "TALPTaxReturnSummary");

  // The window's file commands see the frame's state.
  EXPECT_TRUE(form->ScreenShown());
  EXPECT_FALSE(form->ScreenIncomplete());
}

TEST_F(ProgramWiringFixture, CloseWithUnsavedChangesAsksToSave) {
  CurrentPage = 4;
  CurrentSubScreen = 1;
  form->ShowCurrentScreen();
  ASSERT_TRUE(form->ScreenShown());
  Messages().Clear();
  DataModified = true;
  Messages().answers = {mrCancel};
  EXPECT_FALSE(form->FormCloseQuery());
  EXPECT_EQ(Messages().Texts(), QStringList{"Do you wish to save your current file?"});
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(form->ScreenShown());  // a refused close keeps the screen
}

TEST_F(ProgramWiringFixture, TheWindowGathersTheComputerInformationBesideIt) {
  // Started when the window was made; handed over on the GUI thread a moment later.
  QElapsedTimer wait;
  wait.start();
  while (GetComputerInfoText(true).isEmpty() && wait.elapsed() < 10000) QTest::qWait(20);
  EXPECT_TRUE(GetComputerInfoText(false).startsWith(QStringLiteral("<Data><CI><A><![CDATA[")));
  EXPECT_FALSE(GetComputerInfoText(true).isEmpty());
  EXPECT_TRUE(GetNonSSIDInfoText(false).contains(QStringLiteral("<ZA><![CDATA[UnknownMacAddr]]></ZA>")));
}
