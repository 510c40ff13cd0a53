// The main window offscreen: start-up, menu, navigator, file commands, autosave and close.

#include "About.h"
#include "Accessibility.h"
#include "ComputerInfo.h"
#include "FieldStore.h"
#include "FileDialogService.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "ProgramIdentity.h"
#include "QtTestPrinters.h"
#include "ReaderHoldSupport.h"
#include "SaveOpen.h"
#include "SettingsStore.h"
#include "ShownTextSupport.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TestSupport.h"
#include "XGrid.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {
constexpr const char* kTfn = "123 456 782";

struct MainFormFixture : ::testing::Test {
  QTemporaryDir dir;
  TScopedSeams seams;
  TScriptedFileDialogs& dialogs = seams.dialogs;
  QStringList modals;
  QStringList startMessages;
  TMainForm* form = nullptr;

  void SetUp() override {
    ResetFieldStoreForTest();
    seams.Install(SetModalRunner, TModalRunner([this](QDialog* d) {
                    modals << d->objectName() + QStringLiteral(":") + d->windowTitle();
                    return int(QDialog::Accepted);
                  }));
    ShowSplash();
    Messages().Clear();
    form = new TMainForm();
    // The helpdesk build greets with its warning; the released program says nothing.
    startMessages = Messages().Texts();
    Messages().Clear();
    form->askTaxFileNumber = [](QString& t) {
      t = QString::fromLatin1(kTfn);
      return true;
    };
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  }
  void TearDown() override {
    if (form) {
      DataModified = false;
      form->close();
      delete form;
    }
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    ResetFieldStoreForTest();
  }
  QString Path(const QString& name) { return dir.filePath(name); }
  QAction* Menu(const char* id) { return form->FindMenuAction(QString::fromLatin1(id)); }
  // The File menu's entries as it opens.
  QStringList FileMenuTexts() {
    QMenu* menu = Menu("file")->menu();
    emit menu->aboutToShow();
    QStringList t;
    for (QAction* a : menu->actions()) t << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
  }
  // A named return with a change not yet saved.
  void NamedModifiedReturn() {
    SetFieldStr(1, QString::fromLatin1(kTfn));
    CurrentFileName = Path("mine.tax");
    ASSERT_TRUE(SaveReturnFile(CurrentFileName, false, false));
    SetFieldStr(3, QStringLiteral("Ann"));
    DataModified = true;
  }
};
}  // namespace

TEST_F(MainFormFixture, StartsWithMenuAndNavigatorAndClosesCleanly) {
  EXPECT_EQ(form->windowTitle(), "Qivo 2010 No data file loaded");
  // A screen less than 768 pixels high shows the warning and puts the window in the corner. The
  // whole screen counts: a 768-line screen with a panel is maximised, not warned.
  for (const auto& [height, placement] : {std::pair{767, TStartPlacement::LowResolution},
                                          {768, TStartPlacement::Maximised},
                                          {769, TStartPlacement::Centred}})
    EXPECT_EQ(StartPlacementForScreenHeight(height), placement) << height;
  const bool low = QGuiApplication::primaryScreen()->geometry().height() < 768;
  EXPECT_EQ(modals.contains(QStringLiteral("LowScreenResForm:") + ApplicationTitle()), low);
  if (low) {
    EXPECT_EQ(form->pos(), QPoint(0, 0));
  }

  const QList<QAction*> bar = form->menuBar()->actions();
  ASSERT_EQ(bar.size(), 16);
  EXPECT_EQ(bar.first()->text(), "&File");
  // The Helpdesk menu and the start-up warning belong to the helpdesk build.
  EXPECT_EQ(Menu("helpdesk")->isVisible(), HelpdeskMode);
  EXPECT_EQ(startMessages.size(), HelpdeskMode ? 1 : 0);
  if (HelpdeskStaffMode) {
    EXPECT_TRUE(startMessages.value(0).startsWith("This is the HELPDESK version of qivo\r\n"));
  }
  EXPECT_FALSE(Menu("accessibility")->isVisible());
  EXPECT_TRUE(Menu("income")->isVisible());
  EXPECT_FALSE(Menu("internals")->isVisible());
  EXPECT_FALSE(Menu("describecolumn")->isEnabled());  // no table has the focus
  EXPECT_EQ(form->Timer1()->interval(), 2000);
  ASSERT_TRUE(SplashForm);
  EXPECT_FALSE(SplashForm->BottomPanel->isVisible());

  // The first tick shows the interview at screen 51 and frees the splash.
  TNavigatorFrame* navigator = form->StandInNavigator();
  ASSERT_TRUE(navigator);
  EXPECT_FALSE(navigator->isVisible());
  form->FirstTimerTick();
  EXPECT_EQ(SplashForm, nullptr);
  EXPECT_EQ(form->Timer1()->interval(), 60000);
  EXPECT_TRUE(navigator->isVisible());
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 51);
  EXPECT_EQ(navigator->GetSelectedItem()->fCaption, "Frequently asked questions");
  EXPECT_EQ(form->StatusPanel(0)->text(), "Screen: 51");
  EXPECT_FALSE(form->ProgressBar()->isVisible());

  EXPECT_TRUE(form->close());
  EXPECT_TRUE(Messages().shown.empty());
  EXPECT_FALSE(FieldStoreExists());
  delete form;
  form = nullptr;
}

// The work the first screen does not need (the computer information gathered beside the window,
// the entries inside the menus) waits until that screen is painted (at the tick itself, before the
// splash goes), and runs a step a round of the event loop, each step once, in the order given, the
// menus' entries first.
TEST_F(MainFormFixture, TheInterviewStartsOnceTheFirstScreenIsPainted) {
  struct TOrder : QObject {
    QStringList seen;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::UpdateRequest) seen << QStringLiteral("painted");
      return false;
    }
  } order;
  form->installEventFilter(&order);
  for (const char* name : {"first", "second"})
    form->AddInterviewStartStep(name, [&order, name, this] {
      order.seen << QString::fromLatin1(name) +
                        (TUIMenuBars::EntriesMade(form->menuBar()) ? QString() : QStringLiteral(" without menus"));
    });
  EXPECT_FALSE(TUIMenuBars::EntriesMade(form->menuBar()));
  form->FirstTimerTick();
  EXPECT_EQ(order.seen, QStringList{"painted"});  // both steps wait for the event loop
  EXPECT_FALSE(TUIMenuBars::EntriesMade(form->menuBar()));
  EXPECT_FALSE(form->InterviewStartWorkDone());
  // One round of posted events runs one step: the menus' entries.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(TUIMenuBars::EntriesMade(form->menuBar()));
  EXPECT_EQ(order.seen, QStringList{"painted"});
  ASSERT_TRUE(QTest::qWaitFor([this] { return form->InterviewStartWorkDone(); }, 5000));
  order.seen.removeAll(QStringLiteral("painted"));  // and what was painted since
  EXPECT_EQ(order.seen, (QStringList{"first", "second"}));
  form->removeEventFilter(&order);
}

TEST_F(MainFormFixture, MenuAndNavigatorDriveTheInterview) {
  form->FirstTimerTick();
  Menu("D2")->trigger();
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 3701);
  EXPECT_EQ(form->StandInNavigator()->GetSelectedItem()->fCaption, "Work-related travel expenses");
  Menu("taxestimate")->trigger();
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 8101);
  EXPECT_EQ(form->StandInNavigator()->GetSelectedItem()->fCaption, "Tax estimate");
  EXPECT_EQ(form->StatusPanel(0)->text(), "Screen: 8101");
  form->DesignAction("PreviewPrint")->trigger();
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 8103);

  // A navigator entry chosen by the user goes to its screen; once the interview frame takes the
  // choice, it goes to the frame.
  QTreeWidget* tree = form->StandInNavigator()->Tree();
  QTreeWidgetItem* income = tree->findItems("Income", Qt::MatchExactly).value(0);
  ASSERT_TRUE(income);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, form->StandInNavigator()->RowInSight(income).center());
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 401);

  QList<int> chosen;
  int shown = 0;
  form->FrameHooks().selectItem = [&](TNavigatorItem* item) { chosen << item->fScreenId; };
  form->FrameHooks().showCurrentScreen = [&] { ++shown; };
  QTreeWidgetItem* salary = income->child(0);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, form->StandInNavigator()->RowInSight(salary).center());
  EXPECT_EQ(chosen, QList<int>{501});
  Menu("T3")->trigger();
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 5301);
  EXPECT_EQ(shown, 1);
  form->FrameHooks() = TInterviewFrameHooks();
}

TEST_F(MainFormFixture, GridOnlyEntriesFollowTheFocusedTable) {
  form->FrameHooks().screenShown = [] { return true; };
  auto* table = new TXGrid(form->centralWidget());
  table->show();
  table->setFocus();
  QApplication::processEvents();
  form->ActiveFormChange();
  EXPECT_TRUE(Menu("describecolumn")->isEnabled());
  // The menu bar takes the focus when its menus are opened by keyboard: they still act on the table.
  form->menuBar()->setFocus();
  form->ActiveFormChange();
  EXPECT_TRUE(Menu("describecolumn")->isEnabled());
  // Any other control: they are greyed.
  auto* other = new QLineEdit(form->centralWidget());
  other->show();
  other->setFocus();
  QApplication::processEvents();
  form->ActiveFormChange();
  EXPECT_FALSE(Menu("describecolumn")->isEnabled());
  form->FrameHooks() = TInterviewFrameHooks();
}

// With a screen reader that answers after the keys that follow: View opened by its access key
// stays open, Down comes to the estimate and Return shows it.
TEST_F(MainFormFixture, TheEstimateByTheViewMenusAccessKeyWhileAReaderAnswersLate) {
  form->FirstTimerTick();
  Menu("D2")->trigger();
  QApplication::setActiveWindow(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  SetReaderListensForTests(true);
  TLateReader reader;
  QWindow* keys = form->windowHandle();
  AltAnd(keys, Qt::Key_V);
  reader.Answer();
  QMenu* view = Menu("view")->menu();
  EXPECT_EQ(QApplication::activePopupWidget(), view);
  for (int i = 0; i < 5 && view->isVisible() && view->activeAction() != Menu("taxestimate"); ++i) {
    Tap(keys, Qt::Key_Down);
    reader.Answer();
  }
  EXPECT_EQ(view->activeAction(), Menu("taxestimate"));
  Tap(keys, Qt::Key_Return);
  reader.Answer();
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 8101);
  EXPECT_FALSE(QApplication::activePopupWidget());
  EXPECT_FALSE(form->menuBar()->activeAction());
  SetReaderListensForTests(false);
}

TEST_F(MainFormFixture, RecentFilesOpenFromTheFileMenu) {
  SetFieldStr(1, QString::fromLatin1(kTfn));
  SetFieldStr(3, QStringLiteral("first"));
  const QString first = Path("first.tax");
  ASSERT_TRUE(SaveReturnFile(first, false, false));
  SetFieldStr(3, QStringLiteral("second"));
  const QString second = Path("second.tax");
  ASSERT_TRUE(SaveReturnFile(second, false, false));
  AddToRecentFiles(first);
  AddToRecentFiles(second);
  EXPECT_EQ(FileMenuTexts().mid(7, 4), (QStringList{"-", "&1 " + second, "&2 " + first, "-"}));

  DataModified = false;
  form->NewFileExecute();
  ASSERT_TRUE(FieldEmpty(3));
  QAction* firstEntry = TUIMenuBars::MRUActions().at(1);
  firstEntry->trigger();
  EXPECT_EQ(CurrentFileName, first);
  EXPECT_EQ(GetFieldStr(3), "first");
  EXPECT_EQ(form->windowTitle(), "Qivo 2010 - " + first);
  // Opening put it at the head of the list, and the menu follows.
  EXPECT_EQ(FileMenuTexts().mid(8, 2), (QStringList{"&1 " + first, "&2 " + second}));

  // A recent file that has gone: the open return stays.
  OpenSettings()->setValue(RecentFilesGroup() + "/File2", Path("gone.tax"));
  form->RebuildRecentFileItems();
  CurrentPage = 14;
  CurrentSubScreen = 3;
  TUIMenuBars::MRUActions().at(1)->trigger();
  EXPECT_EQ(CurrentFileName, first);
  EXPECT_EQ(GetFieldStr(3), "first");
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 1403);
}

// The list keeps as many names as the File menu shows: one number, the menu document's.
TEST_F(MainFormFixture, TheRecentFilesListKeepsWhatTheFileMenuShows) {
  const int shown = TUIMenuBars::RecentFileCount();
  ASSERT_GT(shown, 0);
  for (int i = 0; i <= shown; ++i) AddToRecentFiles(Path(QStringLiteral("r%1.tax").arg(i)));
  auto settings = OpenSettings();
  settings->beginGroup(RecentFilesGroup());
  EXPECT_EQ(settings->childKeys().size(), shown);
  EXPECT_EQ(TUIMenuBars::MRUActions().size(), shown);
  EXPECT_EQ(TUIMenuBars::MRUActions().value(0)->data().toString(), Path(QStringLiteral("r%1.tax").arg(shown)));
}

TEST_F(MainFormFixture, NewAsksToSaveOnlyWithChanges) {
  form->NewFileExecute();
  EXPECT_TRUE(Messages().shown.empty());

  SetFieldStr(3, QStringLiteral("typed"));
  DataModified = true;
  Messages().answers = {mrCancel};
  form->NewFileExecute();
  EXPECT_EQ(Messages().Texts(), QStringList{"Do you wish to save your current file?"});
  EXPECT_EQ(GetFieldStr(3), "typed");  // Cancel keeps the return

  // The file loader may suppress the question for one New only.
  form->AskSaveOnNew = false;
  Messages().Clear();
  form->NewFileExecute();
  EXPECT_TRUE(Messages().shown.empty());
  EXPECT_TRUE(FieldEmpty(3));
  EXPECT_FALSE(DataModified);
  EXPECT_TRUE(form->AskSaveOnNew);
  EXPECT_EQ(CurrentPage * 100 + CurrentSubScreen, 2);
}

TEST_F(MainFormFixture, SaveCommands) {
  // A return never saved is saved under a name the user chooses.
  SetFieldStr(1, QString::fromLatin1(kTfn));
  DataModified = true;
  dialogs.answers = {Path("chosen.tax")};
  form->SaveFileExecute();
  EXPECT_EQ(CurrentFileName, Path("chosen.tax"));
  EXPECT_TRUE(QFileInfo::exists(Path("chosen.tax")));
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(form->windowTitle(), "Qivo 2010 - " + Path("chosen.tax"));

  // On the screens that refuse file commands, Save does nothing.
  DataModified = true;
  form->FrameHooks().screenAllowsNavigation = [](int screen) { return screen != 8213; };
  CurrentPage = 82;
  CurrentSubScreen = 13;
  form->SaveFileExecute();
  EXPECT_TRUE(DataModified);
  form->FrameHooks() = TInterviewFrameHooks();

  // A lodged return is not saved.
  SetFieldStr(1478, QStringLiteral("15/08/2010"));
  SetFieldStr(1490, QStringLiteral("10:30"));
  SetFieldStr(1479, QStringLiteral("REF1"));
  SetFieldStr(1453, QStringLiteral("999999999"));
  DataModified = true;
  Messages().Clear();
  form->SaveFileExecute();
  EXPECT_EQ(Messages().shown.size(), 1u);
  EXPECT_TRUE(DataModified);
}

TEST_F(MainFormFixture, AutosaveEveryFifthTickWithoutDialogs) {
  NamedModifiedReturn();
  const QDateTime before = QFileInfo(CurrentFileName).lastModified();
  for (int i = 0; i < 4; ++i) form->Timer1Timer();
  EXPECT_TRUE(DataModified);
  QTest::qWait(20);
  form->Timer1Timer();
  EXPECT_FALSE(DataModified);
  EXPECT_GE(QFileInfo(CurrentFileName).lastModified(), before);

  // A return without a name waits for the user: no dialog, nothing written.
  ResetFieldStoreForTest();
  CurrentFileName.clear();
  SetFieldStr(1, QString::fromLatin1(kTfn));
  DataModified = true;
  for (int i = 0; i < 10; ++i) form->Timer1Timer();
  EXPECT_TRUE(DataModified);
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(Messages().shown.empty());
}

TEST_F(MainFormFixture, CloseAsksToSaveUnsavedChanges) {
  // A return never saved is asked about too; Cancel keeps the window.
  SetFieldStr(3, QStringLiteral("typed"));
  DataModified = true;
  Messages().answers = {mrCancel};
  EXPECT_FALSE(form->close());
  EXPECT_EQ(Messages().Texts(), QStringList{"Do you wish to save your current file?"});
  EXPECT_TRUE(FieldStoreExists());

  // Yes saves it under a name the user chooses, then closes.
  SetFieldStr(1, QString::fromLatin1(kTfn));
  DataModified = true;
  dialogs.answers = {Path("closing.tax")};
  Messages().Clear();
  Messages().answers = {mrYes};
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(QFileInfo::exists(Path("closing.tax")));
  delete form;
  form = nullptr;
}

TEST_F(MainFormFixture, CloseRefusals) {
  NamedModifiedReturn();
  // On the lodgment screens the unlodged warning comes first; No keeps the program open
  // and skips the save question.
  CurrentPage = 82;
  CurrentSubScreen = 13;
  Messages().answers = {mrNo};
  EXPECT_FALSE(form->close());
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Your return has not yet been lodged. Are you sure you wish to quit qivo now? "});

  // An incomplete screen refuses, and so does a capital-gains screen; one refusal, one message.
  CurrentPage = 14;
  CurrentSubScreen = 3;
  Messages().Clear();
  form->FrameHooks().screenShown = [] { return true; };
  form->FrameHooks().screenIncomplete = [] { return true; };
  EXPECT_FALSE(form->close());
  EXPECT_EQ(Messages().Texts(), QStringList{"You must complete this section before closing."});
  Messages().Clear();
  CGTMode = true;
  EXPECT_FALSE(form->close());
  EXPECT_EQ(Messages().Texts(), QStringList{"You must complete this section before saving."});
  form->FrameHooks().screenIncomplete = [] { return false; };
  Messages().Clear();
  EXPECT_FALSE(form->close());
  EXPECT_EQ(Messages().Texts(), QStringList{"You must complete this section before saving."});
  CGTMode = false;

  // A table that rejects its cell keeps the window.
  form->FrameHooks().screenGridsValid = [] { return false; };
  Messages().Clear();
  EXPECT_FALSE(form->close());
  EXPECT_TRUE(Messages().shown.empty());
  form->FrameHooks() = TInterviewFrameHooks();

  // No closes without saving.
  Messages().answers = {mrNo};
  EXPECT_TRUE(form->close());
  delete form;
  form = nullptr;
}

TEST_F(MainFormFixture, AboutBox) {
  QString caption, version, memory;
  SetModalRunner([&](QDialog* d) {
    d->show();
    caption = d->windowTitle();
    version = static_cast<TAboutForm*>(d)->ProductVersionLabel->text();
    memory = static_cast<TAboutForm*>(d)->AvailableMemoryLabel->text();
    EXPECT_TRUE(static_cast<TAboutForm*>(d)->BottomPanel->isVisibleTo(d));
    return int(QDialog::Accepted);
  });
  form->AboutqivoExecute();
  EXPECT_EQ(caption, "About qivo 2010");
  EXPECT_TRUE(version.startsWith("Version "));
  // The machine's whole memory, as this system reports it.
  EXPECT_EQ(memory, "Total physical memory: " +
                        QLocale(QLocale::English).toString(qulonglong(GetPhysicalMemory() / 1024)) + " KB");
  EXPECT_EQ(SplashForm, nullptr);
  // The About box opened before the first tick: the tick then leaves the interview alone.
  EXPECT_TRUE(form->AboutOpened);
  form->FirstTimerTick();
  EXPECT_FALSE(form->StandInNavigator()->isVisible());
}

TEST_F(MainFormFixture, NotesAndAdditionalInformation) {
  form->NotesExecute();
  ASSERT_TRUE(form->NotesWindow);
  EXPECT_TRUE(FieldChecked(2579));
  ExpectLabelTextShown(form->NotesWindow->findChild<TTextLbl*>());  // the two lines of its prompt
  DataModified = false;
  QTest::keyClicks(form->NotesWindow->Edit(), "remember the receipts");
  form->NotesWindow->close();
  QApplication::processEvents();
  EXPECT_EQ(GetFieldLstText(399).trimmed(), "remember the receipts");
  EXPECT_FALSE(FieldChecked(2579));
  EXPECT_TRUE(DataModified);

  struct Case {
    int screen, field;
    QString typed;
    QStringList stored;
  } cases[] = {{3202, 2764, "Two lines\nhere", {"Two lines", "here"}},
               {1403, 926, "\n\n", {}},  // line breaks alone are stored as an empty list
               {1403, 926, " ", {" "}}};
  for (const Case& c : cases) {
    CurrentPage = c.screen / 100;
    CurrentSubScreen = c.screen % 100;
    form->AdditionalInfoExecute();
    ASSERT_TRUE(form->InfoWindow);
    ExpectLabelTextShown(form->InfoWindow->findChild<TTextLbl*>());
    EXPECT_EQ(form->InfoWindow->Field(), c.field);
    form->InfoWindow->Edit()->setPlainText(c.typed);
    form->InfoWindow->close();
    QApplication::processEvents();
    ASSERT_TRUE(GetFieldLst(c.field));
    EXPECT_EQ(*GetFieldLst(c.field), c.stored) << c.screen;
    EXPECT_FALSE(FieldChecked(2580));
  }

  // A forbidden character keeps the window open with the error shown.
  form->AdditionalInfoExecute();
  form->InfoWindow->Edit()->setPlainText("price in \u20ac");
  Messages().Clear();
  EXPECT_FALSE(form->InfoWindow->close());
  ASSERT_EQ(Messages().shown.size(), 1u);
  EXPECT_EQ(Messages().Texts().first(),
            "There are invalid characters. Valid characters for this dialogue are:\rA....Z a....z 0...9 ! @ $ % & * "
            "( ) - = [ ] ; : ' \" , . ? / or a space character.");
  form->InfoWindow->Edit()->setPlainText("fine");
  EXPECT_TRUE(form->InfoWindow->close());
}

TEST_F(MainFormFixture, PrinterSetupWithoutPrinters) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  form->PrinterSetupExecute();
  EXPECT_EQ(Messages().Texts(), QStringList{"No printers defined"});
}

// A message the start shows (the low-resolution warning, shown modally as the program shows it)
// stands above the splash, which stands above every window of the program: the splash steps aside
// while the message is open and comes back once it is answered.
TEST(StartMessages, TheLowResolutionWarningShowsAboveTheSplash) {
  TScopedSeams seams;
  seams.Install(SetModalRunner, TModalRunner([](QDialog* d) { return d->exec(); }));
  ShowSplash();
  ASSERT_TRUE(SplashForm && SplashForm->isVisible());
  QString shown;
  bool splashDuring = true;
  QTimer::singleShot(0, [&] {
    QWidget* message = QApplication::activeModalWidget();
    ASSERT_NE(message, nullptr);
    shown = message->objectName();
    splashDuring = SplashForm && SplashForm->isVisible();
    message->close();
  });
  ShowLowScreenResWarning();
  EXPECT_EQ(shown, QStringLiteral("LowScreenResForm"));
  EXPECT_FALSE(splashDuring) << "the splash hides the warning";
  ASSERT_TRUE(SplashForm);
  EXPECT_TRUE(SplashForm->isVisible());
  delete SplashForm.data();
}

// The window starts at its size, 1024 x 768, centred on the desktop's room, and can be made as
// small as 800 x 600; the desktop of the tests leaves it room (a small one: SmallScreenTest).
TEST(StartPlacement, TheWindowStartsCentredInsideTheDesktop) {
  TScopedSeams seams;
  seams.Install(SetModalRunner, TModalRunner([](QDialog*) { return int(QDialog::Accepted); }));
  ResetFieldStoreForTest();
  TMainForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QRect area = form.screen()->availableGeometry();
  EXPECT_EQ(form.size(), QSize(1024, 768));
  EXPECT_TRUE(area.contains(form.frameGeometry()));
  EXPECT_EQ(form.pos(), QPoint(area.left() + (area.width() - 1024) / 2, area.top() + (area.height() - 768) / 2));
  EXPECT_EQ(form.minimumSize(), QSize(800, 600));
  form.close();
  delete SplashForm.data();
  TUIMenuBars::FreeMRUActions();
  ResetFieldStoreForTest();
}
