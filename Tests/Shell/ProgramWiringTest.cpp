// The main window as the program builds it: the interview frame embedded, the navigator
// moving the interview, the shell's own screens in the screen table, and close asking to save.

#include "About.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "IdentityRoutines.h"
#include "InterviewPosition.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramHooks.h"
#include "ProgramIdentity.h"
#include "ProgramSeams.h"
#include "ProgramStyle.h"
#include "ProgramWiring.h"
#include "ProgramWiringScope.h"
#include "SaveOpen.h"
#include "ScreenNavigationConfig.h"
#include "ScreenTable.h"
#include "SectionSummary.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TestSupport.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "VariableMarks.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {
struct ProgramWiringFixture : ::testing::Test {
  TProgramWiringScope wiring;  // what the window installs, put back after it
  TScopedSeams seams;
  TMainForm* form = nullptr;

  void SetUp() override {
    ResetFieldStoreForTest();
    seams.Install(SetModalRunner, TModalRunner([](QDialog*) { return int(QDialog::Accepted); }));
    ShowSplash();  // as the program starts
    Messages().Clear();
    form = CreateMainWindow();
    Messages().Clear();  // the helpdesk build's start-up warning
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
  TProgramWiringScope wiring;  // the registrations are taken out again after the test
  RegisterShellScreens();
  RegisterShellScreens();  // a second call does nothing
  for (int number : {350, 401, 2701, 3501, 5201, 5401, 6701, 6801, 7303, 7304, 7601}) {
    const TScreenTableEntry* entry = FindScreenTableEntry(number);
    ASSERT_NE(entry, nullptr) << number;
    ASSERT_EQ(entry->classes.size(), 1) << number;
    EXPECT_TRUE(IsScreenClassRegistered(entry->classes.first())) << number;
  }
}

// The window is laid out once as it is shown, its menu bar with its titles already in place: the
// interview frame gets its one size, below the menu bar and above the status bar, and keeps it.
TEST(ProgramWiringStart, TheWindowIsLaidOutOnceWithItsMenuBarAsItIsShown) {
  TProgramWiringScope wiring;
  TScopedSeams seams;
  ResetFieldStoreForTest();
  seams.Install(SetModalRunner, TModalRunner([](QDialog*) { return int(QDialog::Accepted); }));
  ShowSplash();
  TMainForm* form = CreateMainWindow();
  Messages().Clear();
  struct TFrameSizes : QObject {
    QList<QSize> sizes;
    int menuTitlesThen = -1;
    TMainForm* form = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Resize) {
        sizes << static_cast<QWidget*>(watched)->size();
        if (menuTitlesThen < 0) menuTitlesThen = int(form->menuBar()->actions().size());
      }
      return false;
    }
  } frameSizes;
  frameSizes.form = form;
  FrameWnd->installEventFilter(&frameSizes);
  form->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
  QCoreApplication::processEvents();
  FrameWnd->removeEventFilter(&frameSizes);
  EXPECT_EQ(frameSizes.sizes.size(), 1);
  EXPECT_GT(frameSizes.menuTitlesThen, 0);
  EXPECT_EQ(FrameWnd->y(), form->menuBar()->geometry().bottom() + 1);
  EXPECT_EQ(FrameWnd->geometry().bottom() + 1, form->statusBar()->y());
  Messages().Clear();
  form->close();
  delete form;
  delete SplashForm.data();
  TUIMenuBars::FreeMRUActions();
  ResetFieldStoreForTest();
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

// The refresh of the variable marks at a screen's first paint repaints no label whose lines stay
// as they are (the paint under way paints them): the labels of the income summary, its summary
// label with field tags that does not wrap among them, ask for no second paint.
TEST_F(ProgramWiringFixture, TheMarksRefreshRepaintsNoLabelWhoseLinesStay) {
  struct TPaintCounter : QObject {
    QHash<QString, int> paints;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint && qobject_cast<TTextLbl*>(watched)) ++paints[watched->objectName()];
      return false;
    }
  };
  JumpToScreen(2701);
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QApplication::processEvents();
  auto* summary = qobject_cast<TQIncSum*>(FrameWnd->CurrentScreen());
  ASSERT_NE(summary, nullptr);
  ASSERT_TRUE(summary->isVisible());
  ASSERT_TRUE(summary->SummaryTextLbl->isVisible());
  const QImage shown = summary->SummaryTextLbl->grab().toImage();
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QApplication::processEvents();
  TPaintCounter counter;
  qApp->installEventFilter(&counter);
  TVariableDisplay::RefreshMarksPending = true;
  RefreshVariableMarks(summary);
  QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QApplication::processEvents();
  qApp->removeEventFilter(&counter);
  EXPECT_FALSE(TVariableDisplay::RefreshMarksPending);
  EXPECT_EQ(counter.paints.value("SummaryTextLbl"), 0);
  EXPECT_EQ(counter.paints.value("TextLbl1"), 0);
  // What it paints is what it painted before the refresh.
  EXPECT_EQ(summary->SummaryTextLbl->grab().toImage(), shown);
}

// A switch repaints the screen's area and, beside it, only what it changes: the navigator shown
// again beside a question, the rows whose selection moved, the title and the buttons. After each
// switch the window holds what a fresh paint of it draws, and a switch that changes nothing in the
// navigator does not paint it.
TEST_F(ProgramWiringFixture, EverySwitchLeavesTheWindowAsAFreshPaintDrawsIt) {
  const auto settle = [] {
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
      QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
  };
  const auto shown = [this] { return form->screen()->grabWindow(form->winId()).toImage(); };
  QWidget* navigator = FrameWnd->Navigator()->Widget();
  // 501 and 2701 show the navigator, 502 hides it; 4/1 is the income section's first screen.
  for (int screen : {501, 502, 501, 2701, 502, 2701, 401, 501}) {
    JumpToScreen(screen);
    settle();
    ASSERT_EQ(CurrentScreenNo, screen);
    EXPECT_EQ(navigator->isVisible(), screen != 502) << screen;
    const QImage before = shown();
    form->repaint();
    EXPECT_EQ(shown(), before) << "after the switch to " << screen;
  }
  struct TTreePaints : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      paints += event->type() == QEvent::Paint;
      return false;
    }
  } counter;
  QWidget* rows = Tree()->viewport();
  rows->installEventFilter(&counter);
  JumpToScreen(501);  // the same screen again: the navigator stays as it is
  settle();
  rows->removeEventFilter(&counter);
  EXPECT_EQ(counter.paints, 0);
}

TEST_F(ProgramWiringFixture, HelpdeskShowsTheSystemParametersBehindTheScreenVariables) {
  const bool helpdesk = HelpdeskMode;
  HelpdeskMode = true;
  CurrentPage = 4;
  CurrentSubScreen = 1;
  form->ShowCurrentScreen();
  auto* intro = qobject_cast<TSectionIntroScreen*>(FrameWnd->CurrentScreen());
  ASSERT_NE(intro, nullptr);
  TTextLbl* label = intro->TextLbl2;
  const QStringList plain = label->Text();
  ASSERT_TRUE(plain.join("").contains("<@qivo>"));
  // The screen's next paint refreshes the marks.
  const auto painted = [intro] {
    intro->repaint();
    return !TVariableDisplay::RefreshMarksPending;
  };
  ASSERT_TRUE(painted());  // the screen's first paint leaves the labels unmarked
  EXPECT_EQ(label->Text(), plain);

  // Helpdesk > Show system parameters: the references turn colour 10, the hint names them.
  QAction* toggle = form->FindMenuAction("showsysparams");
  ASSERT_NE(toggle, nullptr);
  toggle->trigger();
  ASSERT_TRUE(painted());
  EXPECT_TRUE(label->Text().join("").contains("<C10><@qivo><C0>"));
  EXPECT_EQ(label->toolTip(), "{} @qivo=<italics>qivo</italics>|");
  EXPECT_EQ(toggle->text(), "Hide system &parameters");

  // A double-click on the label lists its variables.
  QString listed;
  seams.Install(SetModalRunner, TModalRunner([&](QDialog* d) {
                  if (auto* viewer = qobject_cast<TSystemVariableViewer*>(d)) listed = viewer->VariableString;
                  return int(QDialog::Accepted);
                }));
  QTest::mouseDClick(label, Qt::LeftButton);
  EXPECT_EQ(listed, "{} @qivo=<italics>qivo</italics>|");

  // Hiding them gives the text back as it was.
  toggle->trigger();
  ASSERT_TRUE(painted());
  EXPECT_EQ(label->Text(), plain);
  EXPECT_TRUE(label->toolTip().isEmpty());
  listed.clear();
  QTest::mouseDClick(label, Qt::LeftButton);
  EXPECT_TRUE(listed.isEmpty());
  HelpdeskMode = helpdesk;
}

// Every seam through which a lower layer calls a higher one is installed by the program's own
// wiring, not by a test (CTest runs each test in a process of its own). A seam declared in the
// sources must register itself beside its setter, so the next one cannot be missed. This test
// links the shell without the screens: the seams the screens declare or install, and those
// main() installs around the window, are checked by the program-start test of the screens.
TEST_F(ProgramWiringFixture, InstallsEveryHookOfTheLowerLayers) {
  // Installed by the screens library, which this test does not link.
  const QSet<QString> installedByTheScreens{QStringLiteral("RegisterCGTScreenFactory")};
  const QSet<QString> registered = RegisteredProgramHooks();
  for (const TProgramHook& hook : ProgramHooks()) {
    if (installedByTheScreens.contains(hook.setter)) continue;
    if (hook.installed)
      EXPECT_TRUE(hook.installed()) << hook.setter.toStdString() << " is not installed by the program";
    else
      EXPECT_FALSE(hook.whyOptional.isEmpty()) << hook.setter.toStdString();
  }
  for (const char* setter : {"SetQuestionCatalogueHooks", "SetSpouseRecalculation", "FrameServices",
                             "RegisterCGTScreenFactory", "SetInterviewFrame", "ReportDestinations"})
    EXPECT_TRUE(registered.contains(QString::fromLatin1(setter))) << setter;

  // The seams the sources declare: callbacks, sets of them, hosts, factories and service objects
  // handed to a setter, installer or registrar, and the accessors of callback sets. Only the
  // forestry totals and the roll-over engine's folder override are not linked into this test.
  const QSet<QString> notLinked{QStringLiteral("SetForestryWorksheetHost"), QStringLiteral("SetLastYearSearchFolders")};
  const QStringList declared = DeclaredProgramSeams({QStringLiteral("Screens"), QStringLiteral("App")});
  for (const QString& seam : declared)
    if (!notLinked.contains(seam)) {
      EXPECT_TRUE(SeamRegistered(registered, seam)) << seam.toStdString() << " is not registered as a program hook";
    }
  for (const char* seam : {"SetMessageService", "RegisterCGTScreenFactory", "FrameServices", "SummaryScreenHooks"})
    EXPECT_TRUE(declared.contains(QString::fromLatin1(seam))) << seam;

  // Answering No to the spouse question clears the spouse and recalculates the return.
  SetFieldLst(404, QStringList{"11111111111", "Employer", "40000", "", "R", "", "5000", "", "", "", "", ""});
  ClearSpouseDetails();
  EXPECT_DOUBLE_EQ(GetFieldVal(96), 40000);
}

TEST_F(ProgramWiringFixture, TheWindowGathersTheComputerInformationBesideIt) {
  // Started once the first screen is shown; handed over on the GUI thread a moment later.
  form->FirstTimerTick();
  QElapsedTimer wait;
  wait.start();
  while (GetComputerInfoText(true).isEmpty() && wait.elapsed() < 10000) QTest::qWait(20);
  EXPECT_TRUE(GetComputerInfoText(false).startsWith(QStringLiteral("<Data><CI><A><![CDATA[")));
  EXPECT_FALSE(GetComputerInfoText(true).isEmpty());
  EXPECT_TRUE(GetNonSSIDInfoText(false).contains(QStringLiteral("<ZA><![CDATA[UnknownMacAddr]]></ZA>")));
}

// ---- the program's style -----------------------------------------------------------------------
// The platform's own style, with the menu bar's extension arrow read when it is first drawn: the
// arrow must look exactly as the style's own, in every size and mode.

namespace {
// What an icon shows and says of itself, in the sizes and modes the toolkit asks for.
struct TIconPicture {
  QList<QImage> pixmaps, painted;
  QList<QSize> actualSizes, available;
  bool isNull = true;

  explicit TIconPicture(const QIcon& icon) {
    isNull = icon.isNull();
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
      for (QIcon::State state : {QIcon::Off, QIcon::On}) {
        available += icon.availableSizes(mode, state);
        for (int side : {4, 8, 12, 16, 24, 48}) {
          const QSize size(side, side + 2);
          actualSizes << icon.actualSize(size, mode, state);
          pixmaps << icon.pixmap(size, mode, state).toImage();
          pixmaps << icon.pixmap(size, 2.0, mode, state).toImage();
          QImage canvas(60, 60, QImage::Format_ARGB32);
          canvas.fill(Qt::white);
          QPainter painter(&canvas);
          icon.paint(&painter, QRect(3, 5, side + 7, side), Qt::AlignRight | Qt::AlignBottom, mode, state);
          painter.end();
          painted << canvas;
        }
      }
  }
  bool operator==(const TIconPicture&) const = default;
};
}  // namespace

TEST(ProgramStyle, ExtensionArrowIsReadWhenFirstDrawnAndIsTheStylesOwn) {
  TProgramStyle style;
  const int readBefore = TProgramStyle::DeferredIconsRead();
  const QIcon arrow = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  QIcon copy = arrow;  // handed on as the menu bar's button does
  EXPECT_EQ(TProgramStyle::DeferredIconsRead(), readBefore);

  const QIcon own = style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  ASSERT_FALSE(own.isNull());
  EXPECT_TRUE(TIconPicture(copy) == TIconPicture(own));
  EXPECT_EQ(TProgramStyle::DeferredIconsRead(), readBefore + 1);

  // Asked with an option, and any other icon, the style answers at once as its base does.
  QStyleOption option;
  option.direction = Qt::RightToLeft;
  EXPECT_TRUE(TIconPicture(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option)) ==
              TIconPicture(style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option)));
  EXPECT_TRUE(TIconPicture(style.standardIcon(QStyle::SP_MessageBoxWarning)) ==
              TIconPicture(style.baseStyle()->standardIcon(QStyle::SP_MessageBoxWarning)));
  EXPECT_EQ(TProgramStyle::DeferredIconsRead(), readBefore + 1);
}

TEST(ProgramStyle, MainWindowShowsItsMenuBarWithoutReadingTheArrow) {
  TScopedSeams seams;
  seams.Install(SetModalRunner, TModalRunner([](QDialog*) { return int(QDialog::Accepted); }));
  ResetFieldStoreForTest();
  const QString styleName = QApplication::style()->name();
  InstallProgramStyle();  // as the program starts
  auto* style = dynamic_cast<TProgramStyle*>(QApplication::style());
  ASSERT_NE(style, nullptr);
  InstallProgramStyle();  // once is enough
  EXPECT_EQ(QApplication::style(), style);
  EXPECT_EQ(style->baseStyle()->name(), styleName);

  const int readBefore = TProgramStyle::DeferredIconsRead();
  ShowSplash();
  auto* form = new TMainForm();
  form->resize(1280, 760);  // wide enough for every menu, the helpdesk build's too
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  form->grab();
  auto* extension = form->menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  ASSERT_NE(extension, nullptr);
  EXPECT_TRUE(extension->isHidden());  // the menus fit the window
  EXPECT_EQ(TProgramStyle::DeferredIconsRead(), readBefore);

  // When the button is shown, it shows the style's own arrow.
  EXPECT_TRUE(TIconPicture(extension->icon()) ==
              TIconPicture(style->baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton)));

  DataModified = false;
  form->close();
  delete form;
  delete SplashForm.data();
  TUIMenuBars::FreeMRUActions();
  ResetFieldStoreForTest();
}
