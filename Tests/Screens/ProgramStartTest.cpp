// The program's window started as main() starts it, with every library of the program linked:
// every seam through which one part of the program calls another is installed by that start,
// and every seam the sources declare registers itself so that this test sees it.

#include "../Shell/ProgramSeams.h"
#include "About.h"
#include "FrameWnd.h"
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
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QWindow>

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
  // The menus' entries are made behind the first screen too, first.
  EXPECT_TRUE(QTest::qWaitFor([this] { return form->InterviewStartWorkDone(); }, 5000));
  EXPECT_TRUE(TUIMenuBars::EntriesMade(form->menuBar()));
  EXPECT_TRUE(ScreenFontsPrepared());
}

// A click and a key made just after the first screen is painted are handled within a step of the
// work behind it, not after all of it: here with every step made long, the click puts the focus in
// the screen's first box and the typed digit reaches it while the work still waits.
TEST_F(ProgramStart, TakesAClickAndAKeyMadeJustAfterTheFirstPaintBeforeTheWorkBehindIt) {
  form = StartProgramWindow();
  ASSERT_NE(form, nullptr);
  Messages().Clear();
  // The interview starts on an entry screen (IT5's amounts).
  CurrentPage = 31;
  CurrentSubScreen = 52;
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  int stepsRun = 0;
  TMainForm::StartStepObserver = [&stepsRun](const char*, bool done) {
    if (!done) return;
    ++stepsRun;
    QThread::msleep(20);
  };
  struct TRestore {
    ~TRestore() { TMainForm::StartStepObserver = nullptr; }
  } restore;

  // As the window system hands them in: queued for the window, delivered by the event loop.
  struct TInput : QObject {
    TMainForm* form = nullptr;
    QLineEdit* box = nullptr;
    const int* stepsRun = nullptr;
    bool sent = false;
    int stepsWhenClicked = -1, stepsWhenTyped = -1;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (watched == box && event->type() == QEvent::MouseButtonPress) stepsWhenClicked = *stepsRun;
      if (watched == box && event->type() == QEvent::KeyPress) stepsWhenTyped = *stepsRun;
      if (sent || event->type() != QEvent::Paint) return false;
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!widget || !FrameWnd || !FrameWnd->CurrentScreen() || !FrameWnd->CurrentScreen()->isAncestorOf(widget))
        return false;
      // The first painting of the screen: a click in the box, then a key.
      sent = true;
      box = FirstBox();
      if (!box) return false;
      QWindow* window = form->windowHandle();
      const QPointF at = box->mapTo(form, QPointF(box->width() / 2.0, box->height() / 2.0));
      for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            window, new QMouseEvent(type, at, form->mapToGlobal(at), Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QCoreApplication::postEvent(window, new QKeyEvent(type, Qt::Key_7, Qt::NoModifier, QStringLiteral("7")));
      return false;
    }
    QLineEdit* FirstBox() const {
      for (QLineEdit* edit : FrameWnd->CurrentScreen()->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) return edit;
      return nullptr;
    }
  } input;
  input.form = form;
  input.stepsRun = &stepsRun;
  qApp->installEventFilter(&input);
  form->FirstTimerTick();
  const bool typed = QTest::qWaitFor([&] { return input.box && input.box->text().contains(QLatin1Char('7')); }, 20000);
  qApp->removeEventFilter(&input);
  ASSERT_TRUE(input.sent);
  ASSERT_NE(input.box, nullptr);
  EXPECT_TRUE(typed);
  EXPECT_EQ(QApplication::focusWidget(), input.box);
  // The menus' entries and at most one step more had run when each came; many were still waiting.
  EXPECT_GE(input.stepsWhenClicked, 0);
  EXPECT_LE(input.stepsWhenClicked, 2);
  EXPECT_GE(input.stepsWhenTyped, input.stepsWhenClicked);
  EXPECT_LE(input.stepsWhenTyped, 2);
  ASSERT_TRUE(QTest::qWaitFor([this] { return form->InterviewStartWorkDone(); }, 20000));
  EXPECT_GE(stepsRun, 10);
}

// The first tick leaves the window in its final picture as the splash goes: the first screen laid
// out, placed and painted once, the title, the buttons and the status bar that go with it, the menu
// bar's titles and the focus where the screen put it. The window system's exposure of what the
// splash covered (here: the paintings it would deliver first) and the rounds of the event loop
// after it paint none of the screen again, and a fresh painting of the window draws what it shows.
TEST_F(ProgramStart, TheFirstTickLeavesTheWindowInItsFinalPictureAsTheSplashGoes) {
  form = StartProgramWindow();
  ASSERT_NE(form, nullptr);
  Messages().Clear();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  QCoreApplication::processEvents();  // the window painted behind the splash
  ASSERT_TRUE(SplashForm);

  struct TScreenPaints : QObject {
    QHash<QObject*, int> paints;
    QStringList afterTheTick;
    bool tickDone = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::Paint || !FrameWnd || !FrameWnd->CurrentScreen()) return false;
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!widget || !FrameWnd->CurrentScreen()->isAncestorOf(widget)) return false;
      ++paints[watched];
      if (tickDone) afterTheTick << widget->objectName();
      return false;
    }
  } screenPaints;
  qApp->installEventFilter(&screenPaints);
  form->FirstTimerTick();
  screenPaints.tickDone = true;
  EXPECT_FALSE(SplashForm);
  ASSERT_NE(FrameWnd->CurrentScreen(), nullptr);
  EXPECT_EQ(FrameWnd->CurrentScreen()->objectName(), QStringLiteral("TAutoUpdate"));
  auto* check = FrameWnd->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("CheckForUpdatesBtn"));
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(screenPaints.paints.value(check), 1);  // painted once, at the tick
  EXPECT_EQ(screenPaints.paints.value(FrameWnd->CurrentScreen()->findChild<TTextLbl*>(QStringLiteral("TextLbl1"))), 1);
  // Painted in its place: the screen's box spans the screen's area with no scroll bar beside it.
  auto* box = FrameWnd->CurrentScreen()->findChild<QScrollArea*>(QStringLiteral("ChildWndScrollBox"));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->verticalScrollBar()->isVisible());
  EXPECT_TRUE(FrameWnd->BtnClose->isVisible());
  EXPECT_EQ(FrameWnd->TitleLabel->text(), QStringLiteral("Updates to qivo"));
  EXPECT_EQ(form->StatusPanel(0)->text(), QStringLiteral("Screen: 51"));
  EXPECT_TRUE(form->menuBar()->isVisible());
  EXPECT_FALSE(form->menuBar()->actions().isEmpty());
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(form->isAncestorOf(focus));

  // What the window system delivers first as the splash goes: the paintings still waiting.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  ASSERT_TRUE(QTest::qWaitFor([this] { return form->InterviewStartWorkDone(); }, 5000));
  QCoreApplication::processEvents();
  qApp->removeEventFilter(&screenPaints);
  EXPECT_TRUE(screenPaints.afterTheTick.isEmpty()) << screenPaints.afterTheTick.join(' ').toStdString();
  EXPECT_EQ(QApplication::focusWidget(), focus);
  const QImage shown = form->screen()->grabWindow(form->winId()).toImage();
  form->repaint();
  EXPECT_EQ(form->screen()->grabWindow(form->winId()).toImage(), shown);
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
