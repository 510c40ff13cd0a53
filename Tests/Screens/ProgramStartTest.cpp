// The program's window started as main() starts it, with every library of the program linked:
// every seam through which one part of the program calls another is installed by that start,
// and every seam the sources declare registers itself so that this test sees it.

#include "../Shell/ProgramSeams.h"
#include "About.h"
#include "Lodge/LodgeScreens.h"
#include "LodgmentReceipt.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "PrivateFiles.h"
#include "ProgramStart.h"
#include "ScreenTestSupport.h"
#include "Splash.h"
#include "TextLbl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QTest>

namespace {

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    oldPrinter = NonLodgmentAdvicePrinter();
    NonLodgmentAdvicePrinter() = nullptr;
  }
  void TearDown() override {
    if (form) {
      DataModified = false;
      form->close();
      delete form;
    }
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    NonLodgmentAdvicePrinter() = oldPrinter;
    FrameServices() = TFrameServices{};
    ResetFieldStoreForTest();
  }

  QTemporaryDir home;
  TNonLodgmentAdvicePrinter oldPrinter;
  TMainForm* form = nullptr;
};

TEST_F(ProgramStart, InstallsEverySeamTheSourcesDeclare) {
  form = StartProgramWindow();
  ASSERT_NE(form, nullptr);
  Messages().Clear();  // the helpdesk build's start-up warning

  // main() installs the desktop's message and file-dialog services before anything else (the
  // configuration is read with them); the tests have scripted ones in their place.
  const QSet<QString> installedByMainFirst{QStringLiteral("SetMessageService"), QStringLiteral("SetFileDialogService")};
  for (const TProgramHook& hook : ProgramHooks()) {
    if (installedByMainFirst.contains(hook.setter)) continue;
    if (hook.installed)
      EXPECT_TRUE(hook.installed()) << hook.setter.toStdString() << " is not installed by the program's start";
    else
      EXPECT_FALSE(hook.whyOptional.isEmpty()) << hook.setter.toStdString();
  }
  const QSet<QString> registered = RegisteredProgramHooks();
  for (const QString& seam : DeclaredProgramSeams())
    EXPECT_TRUE(SeamRegistered(registered, seam)) << seam.toStdString() << " is not registered as a program hook";
  // The seams that only the start installs around the window.
  for (const char* seam : {"NonLodgmentAdvicePrinter", "RegisterCGTScreenFactory", "SetMessageService"})
    EXPECT_TRUE(registered.contains(QString::fromLatin1(seam))) << seam;
}

// Behind the first screen the program prepares what first showings would wait for: among it the
// fonts of the screens.
TEST_F(ProgramStart, PreparesTheScreensFontsBehindTheFirstScreen) {
  form = StartProgramWindow();
  ASSERT_NE(form, nullptr);
  Messages().Clear();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  const bool before = ScreenFontsPrepared();  // another test of this process may have started the interview
  form->FirstTimerTick();
  if (!before) {
    EXPECT_FALSE(ScreenFontsPrepared());  // not while the first screen waits to be painted
  }
  // The menus' entries are made in the same round, behind the first screen.
  EXPECT_TRUE(QTest::qWaitFor([this] { return TUIMenuBars::EntriesMade(form->menuBar()); }, 5000));
  EXPECT_TRUE(ScreenFontsPrepared());
}

// Behind the first screen the program removes what lodgment saves killed half-way left beside the
// receipt log (the program is then the user's only running one), and nothing else there.
TEST_F(ProgramStart, RemovesWhatKilledLodgmentSavesLeftBehindTheFirstScreen) {
  const QString data = home.filePath(QStringLiteral("data"));
  SetReceiptLogFolder(data);
  struct TRestore {
    ~TRestore() { SetReceiptLogFolder(QString()); }
  } restore;
  ASSERT_TRUE(MakePrivateFolder(data));
  const QString leftover = QDir(data).filePath(QStringLiteral(".lodgment-receipts.txt.Zz0912"));
  const QString users = QDir(data).filePath(QStringLiteral(".lodgment-receipts.txt.mine"));
  for (const QString& name : {leftover, users}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  form = StartProgramWindow();
  ASSERT_NE(form, nullptr);
  Messages().Clear();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  EXPECT_TRUE(QFileInfo::exists(leftover));  // not while the first screen waits to be painted
  form->FirstTimerTick();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(leftover); }, 5000));
  EXPECT_TRUE(QFileInfo::exists(users));
}

}  // namespace
