// Text typed into a screen is never lost, in the program's real window: every command that
// writes the file stores the shown screen first, and every command that leaves the return
// (the close box, File > Exit, New, Open, a recent file) asks to save what was typed.

#include "About.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "ProgramWiring.h"
#include "ProgramWiringScope.h"
#include "QtTestPrinters.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "TestSupport.h"
#include "XGrid.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Typed with spaces into field 1 and the tax file number prompt, whereas the tests that reload the
// file give the same digits without them as its password.
constexpr const char* kTfn = "123 456 782";
const QString kQuestion = QStringLiteral("Do you wish to save your current file?");

// One handled event can queue another, so a single pass could stop before the last of them has
// run.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Holds the main window by a raw pointer: a test that deletes the form itself must set it to null,
// or TearDown would close and delete it a second time.
struct TypedTextTest : ::testing::Test {
  TProgramWiringScope wiring;
  QTemporaryDir dir;
  TScopedSeams seams;
  TMainForm* form = nullptr;
  QString path;

  void SetUp() override {
    ResetFieldStoreForTest();
    // Dialogs run through this seam are accepted at once, so none of them waits for a user.
    seams.Install(SetModalRunner, TModalRunner([](QDialog*) { return int(QDialog::Accepted); }));
    ShowSplash();
    form = CreateMainWindow();
    Messages().Clear();  // the helpdesk build's start-up warning
    // A named return on disk, saved and unchanged.
    SetFieldStr(1, QString::fromLatin1(kTfn));
    path = dir.filePath(QStringLiteral("mine.tax"));
    // Saving first and then clearing DataModified gives each test a clean start: a later question
    // about saving can only come from what the test itself typed.
    ASSERT_TRUE(SaveReturnFile(path, false, false));
    CurrentFileName = path;
    DataModified = false;
    form->askTaxFileNumber = [](QString& text) {
      text = QString::fromLatin1(kTfn);
      return true;
    };
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    // Called by hand, so that the test does not depend on when a timer fires.
    form->FirstTimerTick();
    Settle();
    // The occupation screen, whose first control is a text bound to field 39.
    CurrentPage = 5;
    CurrentSubScreen = 3;
    form->ShowCurrentScreen();
    Settle();
    ASSERT_TRUE(FrameWnd && FrameWnd->CurrentScreen());
    Messages().Clear();
  }
  void TearDown() override {
    // Skipped where the test has already deleted the window. Otherwise the modified flag and the
    // file name are cleared before close(), which would ask to save a changed return.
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

  // Looked up on each call, so the box belongs to the screen shown now. The cast is unchecked:
  // call this only while a kit screen is up.
  TTaxEdit* Occupation() const { return static_cast<TKitScreen*>(FrameWnd->CurrentScreen())->EditFor(39); }
  // Types by key events and leaves the focus in the box, so the command under test has to store
  // the text without the user moving on first. A failed assertion here ends only this helper, not
  // the test that called it.
  void TypeOccupation(const QString& text) {
    TTaxEdit* edit = Occupation();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, text);
  }
  QAction* Menu(const char* id) const { return form->FindMenuAction(QString::fromLatin1(id)); }
  // Field 39 as the file on disk holds it.
  QString SavedOccupation() {
    // Emptying the store first means that the value returned can only have come from the disk. It
    // also discards the return in memory, so tests call this last.
    ResetFieldStoreForTest();
    TypedFilePassword = QStringLiteral("123456782");
    EXPECT_EQ(LoadReturnFile(path), rfLoaded);
    return GetFieldStr(39);
  }
  // Leaves form null, so nothing that reaches through it, such as Menu, may be called afterwards.
  void Close() {
    EXPECT_TRUE(form->close());
    delete form;
    form = nullptr;
  }
};
}  // namespace

// The texts are compared as a whole list, so a second question, or any other message on the way
// out, fails the test too.
TEST_F(TypedTextTest, TheCloseBoxAsksToSaveWhatWasTyped) {
  TypeOccupation(QStringLiteral("Nurse"));
  Messages().answers = {mrYes};
  Close();
  EXPECT_EQ(Messages().Texts(), QStringList{kQuestion});
  EXPECT_EQ(SavedOccupation(), QStringLiteral("Nurse"));
}

// The key goes to the box being edited, as it would from a user who presses Ctrl+S in the middle
// of typing. A cleared DataModified shows that the save ran.
TEST_F(TypedTextTest, CtrlSSavesWhatWasTypedAndNothingIsAskedAfterwards) {
  TypeOccupation(QStringLiteral("Nurse"));
  QTest::keyClick(Occupation(), Qt::Key_S, Qt::ControlModifier);
  Settle();
  EXPECT_FALSE(DataModified);
  // File > Exit right after the save: nothing to ask.
  Menu("exit")->trigger();
  Settle();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('|').toStdString();
  delete form;
  form = nullptr;
  EXPECT_EQ(SavedOccupation(), QStringLiteral("Nurse"));
}

TEST_F(TypedTextTest, CtrlSThenTheCloseBoxKeepsWhatWasTyped) {
  TypeOccupation(QStringLiteral("Nurse"));
  QTest::keyClick(Occupation(), Qt::Key_S, Qt::ControlModifier);
  Settle();
  Close();
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('|').toStdString();
  EXPECT_EQ(SavedOccupation(), QStringLiteral("Nurse"));
}

// Each command is cancelled in turn, so all three start from the same unsaved text; only then is
// New answered with Yes.
TEST_F(TypedTextTest, NewOpenAndARecentFileAskToSaveWhatWasTyped) {
  const QString other = dir.filePath(QStringLiteral("other.tax"));
  // The recent entry needs a real file behind it. Its action is found by the path in its data, not
  // by its caption.
  ASSERT_TRUE(QFile::copy(path, other));
  AddToRecentFiles(other);
  QAction* recent = nullptr;
  for (QAction* a : TUIMenuBars::MRUActions())
    if (a->data().toString() == other) recent = a;
  ASSERT_NE(recent, nullptr);

  TypeOccupation(QStringLiteral("Nurse"));
  for (QAction* command : {Menu("new"), Menu("open"), recent}) {
    Messages().Clear();
    Messages().answers = {mrCancel};
    command->trigger();
    Settle();
    EXPECT_EQ(Messages().Texts(), QStringList{kQuestion}) << command->text().toStdString();
    // Cancel leaves the return and the screen as they were.
    EXPECT_EQ(CurrentFileName, path);
    ASSERT_TRUE(FrameWnd->CurrentScreen());
    EXPECT_EQ(Occupation()->text(), QStringLiteral("Nurse"));
    // The box alone would keep its text even if nothing had stored it; the field shows that the
    // command stored the screen before it asked.
    EXPECT_EQ(GetFieldStr(39), QStringLiteral("Nurse"));
  }
  // Yes saves it before the new return starts.
  Messages().Clear();
  Messages().answers = {mrYes};
  Menu("new")->trigger();
  Settle();
  ASSERT_FALSE(Messages().shown.empty());
  EXPECT_EQ(Messages().Texts().first(), kQuestion);  // then screen 2, which this program has not built
  // The new return has no file name yet, while the text went to the earlier path, which
  // SavedOccupation reads back.
  EXPECT_TRUE(CurrentFileName.isEmpty());
  EXPECT_EQ(SavedOccupation(), QStringLiteral("Nurse"));
}

TEST_F(TypedTextTest, ATableSavedWithCtrlSIsNotAskedAboutAgain) {
  CurrentPage = 5;
  CurrentSubScreen = 4;
  form->ShowCurrentScreen();
  Settle();
  auto* table = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
  ASSERT_NE(table, nullptr);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
  Settle();
  // The keys go to the cell's editor if the click opened one, otherwise to the grid itself.
  QWidget* target = table->Editor() && table->Editor()->isVisible() ? static_cast<QWidget*>(table->Editor()) : table;
  QTest::keyClicks(target, QStringLiteral("Acme"));
  // Tab leaves the cell before the save, and Ctrl+S is then sent to the grid, not to an editor
  // that may have closed.
  QTest::keyClick(target, Qt::Key_Tab);
  Settle();
  QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
  Settle();
  EXPECT_FALSE(DataModified);
  Menu("exit")->trigger();
  Settle();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(Messages().shown.empty()) << Messages().Texts().join('|').toStdString();
  delete form;
  form = nullptr;
  ResetFieldStoreForTest();
  TypedFilePassword = QStringLiteral("123456782");
  ASSERT_EQ(LoadReturnFile(path), rfLoaded);
  ASSERT_NE(GetFieldLst(404), nullptr);
  // Row 0 of the table is entry 0 of list field 404; the pointer is asserted first because an
  // absent list would be null.
  EXPECT_EQ(GetFieldLst(404)->value(0), QStringLiteral("Acme"));
}
