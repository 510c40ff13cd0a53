// The tax-return view in the program's window, and the printing the program's wiring installs.

#include "../../Source/Screens/Lodge/LodgeScreens.h"
#include "../../Source/Screens/Print/PrintScreenHooks.h"
#include "../Model/ModelFixtures.h"
#include "About.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "PrefillConfiguration.h"
#include "PrintPreview.h"
#include "PrintRequest.h"
#include "PrintTestSupport.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "ProgramWiringScope.h"
#include "ReportSystem.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxReturnView.h"

#include <QAction>
#include <QDomDocument>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

namespace {
// Drives the real main window offscreen from any user: dialogs are accepted by hooks and the text
// of print previews is collected in previewTexts. SetUp installs the hooks before the window is
// created, and TearDown undoes them after it is deleted, because they are state shared by the
// whole program. Show puts an interview screen up, and menu actions then switch between it and the
// tax-return view. The tests check that switch both ways, scrolling by keys, a screen that refuses
// to be left, and printing through the installed functions.
struct TaxReturnViewTest : ::testing::Test {
  TProgramWiringScope wiring;
  TModalRunner oldRunner;
  TMainForm* form = nullptr;
  QStringList previewTexts;

  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
    // Stands in for running a print dialog. A preview adds one entry per page to previewTexts, in
    // page order; other dialogs add nothing. Each is answered as accepted.
    PrintDialogs().exec = [this](QDialog& dialog) {
      if (auto* preview = qobject_cast<TPreviewScreen*>(&dialog))
        for (const TReportPage& p : preview->Pages().pages) previewTexts << p.PlainText();
      return int(QDialog::Accepted);
    };
    ShowSplash();
    form = CreateMainWindow();
    TakeStartUpWarning();
    InstallPrintScreenHooks();
    form->show();
    // A failure here skips the rest of SetUp and the test body, but TearDown still runs, so form
    // must already be set.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->FirstTimerTick();
    // Drops what start-up reported, so that a test comparing Messages() sees its own messages
    // only.
    Messages().Clear();
  }
  void TearDown() override {
    // Both are reset before close(), so the window closes with no modified data and no current
    // file.
    DataModified = false;
    CurrentFileName.clear();
    form->close();
    delete form;
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    // Restored only once the window is gone, so that a dialog raised while it closes is still
    // answered.
    SetModalRunner(oldRunner);
    // The exec hook holds this fixture's address, so it must not outlive the test.
    PrintDialogs() = TPrintDialogs{};
    NonLodgmentAdvicePrinter() = nullptr;
    SetScreenCaptionReader({});
    ResetFieldStoreForTest();
    Messages().Clear();
  }
  // Takes page and sub-screen as one number: 217 gives page 2, sub-screen 17. Pending events are
  // handled before it returns.
  void Show(int screen) {
    CurrentPage = screen / 100;
    CurrentSubScreen = screen % 100;
    form->ShowCurrentScreen();
    QCoreApplication::processEvents();
  }
  QAction* Action(const char* id) { return form->FindMenuAction(QLatin1String(id)); }
  TTaxReturnView* View() { return TaxReturnViewOf(form); }
};
}  // namespace

TEST_F(TaxReturnViewTest, SwitchesToTheViewAndBackToTheSameScreen) {
  ModelFixtures::SalaryEarner();
  Show(601);
  ASSERT_TRUE(form->ScreenShown());
  const int screen = CurrentScreenNo;
  ASSERT_TRUE(Action("taxreturnview")->isEnabled());
  // Cleared after the screen is shown, so the check below proves that the switch itself does not
  // mark the data modified.
  DataModified = false;
  Action("taxreturnview")->trigger();
  ASSERT_TRUE(TaxReturnViewShown(form));
  EXPECT_FALSE(form->ScreenShown());
  EXPECT_FALSE(FieldChecked(2456));
  EXPECT_FALSE(DataModified);
  EXPECT_FALSE(Action("taxreturnview")->isEnabled());
  EXPECT_TRUE(Action("returntointerview")->isEnabled());
  // Stops the test on another count, since the loop below reads 18 tabs by index.
  ASSERT_EQ(View()->TabSet->count(), 18);
  QStringList tabs;
  for (int i = 0; i < 18; ++i) tabs << View()->TabSet->tabText(i);
  // Ten form tabs, four supplement tabs and four business tabs. Labels such as " 2 " occur three
  // times, so tabs are told apart by index.
  EXPECT_EQ(tabs, (QStringList{" Form ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7", " 8", " 9", " 10", " Supplement ",
                               " 2 ", " 3 ", " 4 ", " Business ", " 2 ", " 3", " 4"}));
  // The declaration carries the lodgment reference and continues on a page of its own.
  EXPECT_EQ(View()->Pages().PageCount(), 19);
  EXPECT_EQ(View()->ShownPage(), 0);
  EXPECT_FALSE(View()->PageImage->pixmap().isNull());
  EXPECT_TRUE(View()->Pages().pages[1].PlainText().contains(QLatin1String("Acme Pty Ltd")));
  // Tab and page indexes differ here: " Supplement " is tab 10, but its text is looked for on page
  // 11.
  EXPECT_TRUE(View()->Pages().pages[11].PlainText().contains(QLatin1String("supplementary section")));

  Action("returntointerview")->trigger();
  EXPECT_FALSE(TaxReturnViewShown(form));
  EXPECT_TRUE(FieldChecked(2456) || !Action("taxreturnview")->isEnabled());
  EXPECT_FALSE(Action("returntointerview")->isEnabled());
  ASSERT_TRUE(form->ScreenShown());
  EXPECT_EQ(CurrentScreenNo, screen);
  // The view object outlives the switch back; its pages do not.
  EXPECT_FALSE(View()->HasPages());
}

TEST_F(TaxReturnViewTest, KeysScrollThroughTheFormPages) {
  Show(601);
  Action("taxreturnview")->trigger();
  ASSERT_TRUE(TaxReturnViewShown(form));
  Settle();
  TTaxReturnView* view = View();
  QScrollBar* bar = view->ScrollBox->verticalScrollBar();
  view->TabSet->setCurrentIndex(9);
  EXPECT_EQ(view->ShownPage(), 9);
  // Without a scroll range the top and the end would be the same place, and the steps below would
  // prove nothing.
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(bar->maximum());
  QTest::keyClick(form, Qt::Key_Down);  // at the end of " 10": on to " Supplement "
  EXPECT_EQ(view->TabSet->currentIndex(), 10);
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(form, Qt::Key_Down);
  EXPECT_EQ(bar->value(), 10);
  // The bar stands at 10, so the first Up only brings it to 0; the second turns the tab.
  QTest::keyClick(form, Qt::Key_Up);
  QTest::keyClick(form, Qt::Key_Up);  // at the top of " Supplement ": back to the end of " 10"
  EXPECT_EQ(view->TabSet->currentIndex(), 9);
  EXPECT_EQ(bar->value(), bar->maximum());
  view->TabSet->setCurrentIndex(17);
  bar->setValue(bar->maximum());
  QTest::keyClick(form, Qt::Key_PageDown);  // the last tab keeps its place
  EXPECT_EQ(view->TabSet->currentIndex(), 17);
  QTest::keyClick(form, Qt::Key_PageUp);
  // A page step is the visible height less 10, stopping at 0: with a maximum of 900 and a height
  // of 600 the bar lands on 310.
  EXPECT_EQ(bar->value(), std::max(0, bar->maximum() - (view->ScrollBox->viewport()->height() - 10)));
  // Back in the interview the keys do nothing to the view.
  Action("returntointerview")->trigger();
  const int tab = view->TabSet->currentIndex();
  QTest::keyClick(form, Qt::Key_Up);
  EXPECT_EQ(view->TabSet->currentIndex(), tab);
}

TEST_F(TaxReturnViewTest, AScreenThatRefusesKeepsTheInterview) {
  // Information-only data not yet reviewed: screen 360 refuses to be left.
  auto config = GetPrefillConfig();
  // Copies of a QDomDocument share one tree, so the attribute set through doc is also in the
  // configuration saved below.
  QDomDocument doc = config->Document();
  doc.documentElement()
      .firstChildElement(QStringLiteral("InformationOnly"))
      .firstChildElement()
      .setAttribute(QStringLiteral("hasData"), QStringLiteral("true"));
  SavePrefillConfig(*config);
  Show(360);
  ASSERT_EQ(CurrentScreenNo, 360);
  Action("taxreturnview")->setEnabled(true);  // the menu's rules leave it off on this page
  Action("taxreturnview")->trigger();
  EXPECT_FALSE(TaxReturnViewShown(form));
  EXPECT_EQ(Messages().Texts(), QStringList{"Please preview or print your data before proceeding."});
  // The refused switch must leave the position globals as Show set them: 3 * 100 + 60.
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 360);
  EXPECT_TRUE(form->ScreenShown());
}

TEST_F(TaxReturnViewTest, TheProgramsWiringInstallsPrinting) {
  // These four are asserted first because the rest of the test prints through what the wiring
  // installed.
  ASSERT_TRUE(ReportDestinations().preview);
  ASSERT_TRUE(ReportDestinations().writePdf);
  ASSERT_TRUE(PrintFormsFunction());
  ASSERT_TRUE(NonLodgmentAdvicePrinter());
  ModelFixtures::SalaryEarner();
  Show(217);
  auto* button = FrameWnd->CurrentScreen()->findChild<QPushButton*>(QStringLiteral("PrintButton"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible());
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_FALSE(previewTexts.isEmpty());
  // The pages are joined because the words may stand on any of them.
  EXPECT_TRUE(previewTexts.join(QLatin1Char('\n')).contains(QLatin1String("Non-lodgment advice")));
  EXPECT_TRUE(previewTexts.join(QLatin1Char('\n')).contains(QLatin1String("1 Long Street")));
  // The listing names its values as the screens do: the wiring gave the printing their captions.
  EXPECT_TRUE(previewTexts.join(QLatin1Char('\n')).contains(QLatin1String("Daytime phone: area code")));
  // The entry point of the other screens: the lodgment receipt.
  previewTexts.clear();
  // The collected texts were emptied just before, so the checks below cannot be met by pages of
  // the advice.
  TPrintRequest receipt;
  receipt.reports = {QStringLiteral("LodgmentConf")};
  EXPECT_TRUE(PrintForms(receipt));
  ASSERT_FALSE(previewTexts.isEmpty());
  EXPECT_TRUE(previewTexts[0].contains(QLatin1String("Lodgment confirmation")));
}
