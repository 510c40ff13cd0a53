#pragma once
// The user's hands in the walks through the program's real window: buttons, table rows and the
// navigator, used as a user does; and the fixture the walks of the return's items share.

#include "About.h"
#include "FileDialogService.h"
#include "FrameWnd.h"
#include "InterviewPosition.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "ReviewManager.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "ServiceSettings.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "ValidationErrors.h"
#include "WorksheetNavigator.h"
#include "XGrid.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace walk {

// A fresh interview for a walk: home and settings in `home`, the return session, the review
// lists and the visited history reset, the position at the start.
inline void ResetInterview(const QTemporaryDir& home) {
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
  ResetSessionGlobals();
  TReviewManager::Clear();
  RegisterReviewItems();
  ClearScreenHistoryList();
  CurrentPage = CurrentSubScreen = CurrentScreenNo = 0;
}

// The program's main window as it starts: splash, window shown and active, its first tick run
// (so that it cannot replace a screen in the middle of a walk).
inline void OpenMainWindow(TMainForm*& form) {
  ShowSplash();
  form = CreateMainWindow();
  TakeStartUpWarning();
  form->show();
  QApplication::setActiveWindow(form);
  // (On an X server without a window manager the window is made active once it is shown.)
  if (QTest::qWaitForWindowExposed(form)) form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  form->FirstTimerTick();
  Settle();
}
// Closes it without the save question.
inline void CloseMainWindow(TMainForm*& form) {
  DataModified = false;
  form->close();
  delete form;
  form = nullptr;
  delete SplashForm.data();
  TUIMenuBars::FreeMRUActions();
}

inline QString Shown() {
  return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
}
inline int Position() { return CurrentPage * 100 + CurrentSubScreen; }
inline TKitScreen* Screen() { return qobject_cast<TKitScreen*>(FrameWnd->CurrentScreen()); }
// The Tab stops of the shown screen a person can reach: visible and enabled, a table counted once
// (not its cell editor or anything else inside it).
inline QList<QWidget*> ShownScreenTabStops() {
  QList<QWidget*> stops;
  TChildForm* screen = FrameWnd->CurrentScreen();
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisible() || !w->isEnabled()) continue;
    bool inTable = false;
    for (QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
      if (qobject_cast<TXGrid*>(p)) inTable = true;
    if (!inTable) stops << w;
  }
  return stops;
}
inline void Click(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
  QTest::mouseClick(b, Qt::LeftButton);
  Settle();
}
inline void Next() { Click(FrameWnd->BtnNext); }
inline void Yes() { Click(FrameWnd->BtnYes); }
inline void No() { Click(FrameWnd->BtnNo); }

// Types the cells of a table row by row from its first cell, with Tab after each.
inline void TypeRow(int row, const QStringList& cells) {
  auto* grid = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
  ASSERT_NE(grid, nullptr);
  const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  Settle();
  for (const QString& text : cells) {
    QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClicks(target, text);
    target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
}

// The routes by which a user leaves a screen.
enum class TLeaveRoute { Next, Back, Navigator, SaveAs, Close };
inline const char* RouteName(TLeaveRoute r) {
  switch (r) {
    case TLeaveRoute::Next: return "Next";
    case TLeaveRoute::Back: return "Back";
    case TLeaveRoute::Navigator: return "the navigator";
    case TLeaveRoute::SaveAs: return "File > Save As";
    case TLeaveRoute::Close: return "the close box";
  }
  return "";
}

// Types a cell of the shown table as a user does: a click on it, the text, Tab.
inline void TypeCell(int col, int row, const QString& text) {
  auto* g = FrameWnd->CurrentScreen()->findChild<TXGrid*>(QStringLiteral("Table"));
  ASSERT_NE(g, nullptr);
  g->scrollTo(g->model()->index(row - 1, col));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, col)).center());
  Settle();
  ASSERT_EQ(g->Col(), col);
  QWidget* target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
  if (g->Editor() && g->Editor()->isVisible()) g->Editor()->selectAll();
  QTest::keyClicks(target, text);
  target = g->Editor() && g->Editor()->isVisible() ? static_cast<QWidget*>(g->Editor()) : g;
  QTest::keyClick(target, Qt::Key_Tab);
  Settle();
}

// The window's own autosave timer run at once for one tick, the fifth since the last save, and put
// back to its minute.
inline void TickByTheTimer(TMainForm* form) {
  QTimer* timer = form->Timer1();
  const int interval = timer->interval();
  form->AutosaveTicks = 4;
  bool ticked = false;
  // Connected after the window's own handler: it runs once the tick has.
  const QMetaObject::Connection once = QObject::connect(timer, &QTimer::timeout, [&] {
    ticked = true;
    timer->stop();
  });
  timer->start(1);
  const bool ran = QTest::qWaitFor([&] { return ticked; }, 5000);
  QObject::disconnect(once);
  timer->start(interval);
  Settle();
  ASSERT_TRUE(ran) << "the timer never ticked";
}

// Tools > Additional information chosen in the menu, the schedule typed into its window and the
// window closed by its Close button; the main window is the active one again.
inline void FillAdditionalInformation(TMainForm* form, const QString& text) {
  QAction* action = TUIMenuBars::FindAction(form->menuBar(), QStringLiteral("additionalinfo"));
  ASSERT_NE(action, nullptr);
  ASSERT_TRUE(action->isEnabled()) << "no additional information here";
  action->trigger();
  Settle();
  TInfoForm* info = form->InfoWindow;
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->isVisible());
  info->Edit()->setFocus();
  QTest::keyClicks(info->Edit(), text);
  QTest::mouseClick(info->CloseButton(), Qt::LeftButton);
  Settle();
  QApplication::setActiveWindow(form);
  Settle();
}

// Clicks the navigator's entry of a screen.
inline void ChooseInNavigator(int screen) {
  auto* navigator = FrameWnd->findChild<TNavigatorFrame*>();
  ASSERT_NE(navigator, nullptr);
  QTreeWidget* tree = navigator->Tree();
  ASSERT_TRUE(tree->isVisible());
  QTreeWidgetItem* item = nullptr;
  for (QTreeWidgetItemIterator it(tree); *it && !item; ++it)
    if (TNavigatorItem* e = TNavigatorFrame::EntryOf(*it); e && e->fScreenId == screen) item = *it;
  ASSERT_NE(item, nullptr) << screen;
  // The row where the navigator draws it, brought into sight as the navigator brings its chosen
  // entry: a hand clicks a row it sees (all of it but its last pixel, which the toolkit may leave
  // under the edge).
  const QRect row = navigator->RowInSight(item);
  ASSERT_GE(tree->viewport()->rect().intersected(row).height(), row.height() - 1)
      << screen << ": the row stands out of sight";
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row.center());
  Settle();
}

// The save and the open dialog of a walk: both answer with the file the test names.
class TNamedFileDialogs : public IFileDialogService {
 public:
  QString answer;
  QString GetOpenFileName(const TFileDialogRequest&) override { return answer; }
  QString GetSaveFileName(const TFileDialogRequest&) override { return answer; }
};

// A walk through items of the return in the program's real window. Each test starts from a fresh
// program with its home and settings in a folder of its own, the file dialogs answering with the
// file the test names and every modal window accepted; the window is closed after it and what
// the test changed is put back.
class TWalkTest : public ::testing::Test {
 protected:
  // The tax file number the walks enter, and the answer when the program asks for one.
  static inline const QString kTFN = QStringLiteral("123 456 782");

  void SetUp() override {
    VisionImpairedMode = false;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    FreshProgramState();
    oldDialogs = SetFileDialogService(&dialogs);
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  }
  void TearDown() override {
    CloseWindow();
    TUIMenuBars::FreeMRUActions();
    SetModalRunner(oldRunner);
    SetFileDialogService(oldDialogs);
    FreshProgramState();
    FrameServices() = TFrameServices{};
    for (const QString& c : standIns) UnregisterScreenClass(c);
  }

  // Whether a fresh program state also puts the worksheet position back at none.
  virtual bool ResetsWorksheetPosition() const { return true; }

  // The program as it is before a return is opened: an empty return, no file, the interview at
  // its start and no messages.
  void FreshProgramState() {
    ResetFieldStoreForTest();
    ResetSessionGlobals();
    TReviewManager::Clear();
    RegisterReviewItems();
    ClearScreenHistoryList();
    CurrentFileName.clear();
    FilePassword.clear();
    CurrentPage = CurrentSubScreen = CurrentScreenNo = 0;
    if (ResetsWorksheetPosition()) WorksheetKind = WorksheetNumber = 0;
    Messages().Clear();
  }
  // The program's main window as it starts, shown and active, its first tick run; it answers its
  // tax file number question with kTFN.
  void StartProgram() {
    ShowSplash();
    form = CreateMainWindow();
    TakeStartUpWarning();  // there exactly in a helpdesk build, and taken off the messages
    form->askTaxFileNumber = [](QString& text) {
      text = kTFN;
      return true;
    };
    form->show();
    QApplication::setActiveWindow(form);
    // (On an X server without a window manager the window is made active once it is shown.)
    if (QTest::qWaitForWindowExposed(form)) form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->FirstTimerTick();
    Settle();
  }
  // Closes the main window, if it is open, without the save question.
  void CloseWindow() {
    if (!form) return;
    DataModified = false;
    form->close();
    delete form;
    form = nullptr;
    delete SplashForm.data();
  }
  // A blank screen stands in for a number whose screen is not built yet.
  void StandIn(int number) {
    for (const QString& c : FindScreenTableEntry(number)->classes)
      if (!IsScreenClassRegistered(c)) {
        RegisterScreenClass(c, [](QWidget* owner) { return new TChildForm(owner); });
        standIns << c;
      }
  }
  // Shows a screen by its number, as the program does when it moves there.
  void Show(int screen) {
    CurrentPage = screen / 100;
    CurrentSubScreen = screen % 100;
    form->ShowCurrentScreen();
    Settle();
  }

  // A taxpayer with a tax file number, a name and a date of birth, born a resident.
  static void Taxpayer() {
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1964"));
    SetFieldChecked(2);
  }
  // The shown screen's control of that name, or null.
  template <class T>
  static T* Named(const char* name) {
    return FrameWnd->CurrentScreen()->findChild<T*>(QLatin1String(name));
  }
  // Types over what the shown screen's edit of that name holds, the cursor left in it.
  static void TypeOver(const char* name, const QString& text) {
    auto* e = Named<QLineEdit>(name);
    ASSERT_NE(e, nullptr) << name << " on " << walk::Shown().toStdString();
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // The same, and leaves the edit by Tab.
  static void TypeInto(const char* name, const QString& text) {
    TypeOver(name, text);
    QTest::keyClick(Named<QLineEdit>(name), Qt::Key_Tab);
    Settle();
  }
  // Chooses the asset type in the shown screen's type list by its first letters.
  static void ChooseType(const QString& typed) {
    auto* type = Named<QComboBox>("TypeTextComboBox");
    ASSERT_NE(type, nullptr);
    type->setFocus();
    QTest::keyClicks(type, typed);
  }
  // Picks a cost element in the first column of a row of the shown table by its code, from the
  // cell's list, and leaves the cell by Tab.
  static void ChooseElement(int row, const QString& code) {
    auto* grid = Named<TXGrid>("Table");
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, 0)).center());
    Settle();
    ASSERT_TRUE(grid->Editor() && grid->Editor()->isVisible());
    QTest::keyClick(grid->Editor(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClicks(grid->Editor(), code);
    QTest::keyClick(grid->Editor(), Qt::Key_Return);
    Settle();
    QWidget* focus = QApplication::focusWidget();
    if (!focus) focus = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClick(focus, Qt::Key_Tab);
    Settle();
  }

  // Chooses an entry of the shown screen's list of that name by typing its first letters.
  static void Choose(const char* name, const QString& typed, const QString& expected) {
    auto* c = Named<QComboBox>(name);
    ASSERT_NE(c, nullptr) << name << " on " << walk::Shown().toStdString();
    c->setFocus();
    QTest::keyClicks(c, typed);
    ASSERT_EQ(c->currentText(), expected) << name;
  }
  static void Tick(const char* name) { walk::Click(Named<QAbstractButton>(name)); }
  // No (Yes where only Yes is offered, Next where the screen asks nothing) until the screen
  // numbered is shown.
  static void NoUntil(int screen) {
    QStringList path;
    for (int guard = 0; guard < 80 && walk::Position() != screen; ++guard) {
      path << QString::number(walk::Position()) + QLatin1Char(' ') + walk::Shown();
      const int before = walk::Position();
      Messages().Clear();
      if (FrameWnd->BtnNo->isVisible() && FrameWnd->BtnNo->isEnabled())
        walk::No();
      else if (FrameWnd->BtnYes->isVisible() && FrameWnd->BtnYes->isEnabled())
        walk::Yes();  // the question offers only Yes: what was entered elsewhere belongs here
      else
        walk::Next();
      ASSERT_NE(walk::Position(), before)
          << "stuck on " << Here() << " after " << path.join(QStringLiteral(", ")).toStdString();
    }
    ASSERT_EQ(walk::Position(), screen) << Here() << " after " << path.join(QStringLiteral(", ")).toStdString();
  }
  // The helpdesk edition lodges only where the machine's settings allow it: this machine does
  // (the settings file is the test's own, under its configuration).
  static void AllowHelpdeskLodging() {
    if (!HelpdeskMode) return;
    QSettings machine(TQivoRegistry::SettingsFileOf(TSettingsRoot::Machine), QSettings::IniFormat);
    machine.setValue(QStringLiteral("SOFTWARE/ZRV/showLodge/Enabled"), 1);
  }
  // From the update screen a new return file of that name, its tax file number typed, on to the
  // personal details (201).
  static void StartNewReturn(const QString& fileName) {
    ASSERT_EQ(walk::Shown(), QStringLiteral("TAutoUpdate"));
    walk::Next();
    ASSERT_EQ(walk::Shown(), QStringLiteral("TWelcome0a")) << Here();
    TypeInto("Field930", fileName);
    TypeInto("Field1", QStringLiteral("123456782"));
    walk::Next();
    ASSERT_EQ(walk::Position(), 3) << Here();
    for (int expected : {4, 101, 102, 201}) {
      walk::Next();
      ASSERT_EQ(walk::Position(), expected) << Here();
    }
  }
  // On the postal address screen (203): an address in Springfield NSW, no change of address, a
  // telephone number and that e-mail address; the same address for the home (204); on to the
  // lodging question.
  static void TypePostalAddress(const QString& line1, const QString& email) {
    ASSERT_EQ(walk::Position(), 203) << Here();
    TypeInto("PostalLine1", line1);
    TypeInto("PostalSuburb", QStringLiteral("Springfield"));
    Choose("PostalState", QStringLiteral("NS"), QStringLiteral("NSW"));
    TypeInto("PostalPostcode", QStringLiteral("2000"));
    Tick("ChangedNoCheckBox");
    TypeInto("AreaCodeEdit", QStringLiteral("02"));
    TypeInto("PhoneEdit", QStringLiteral("99998888"));
    TypeInto("EmailEdit", email);
    walk::Next();
    ASSERT_EQ(walk::Position(), 204) << Here();
    Tick("UsePostalAddressCheckBox");
    walk::Next();
    ASSERT_EQ(walk::Shown(), QStringLiteral("TLodge02")) << Here();
  }
  // Where the walk is, for a failure's message.
  static std::string Here() {
    return std::to_string(walk::Position()) + " " + walk::Shown().toStdString() + ": " + Said();
  }

  // ---- the user's hands
  // Types into the shown screen's edit of a field over what is there.
  static void TypeField(int field, const QString& text) {
    TTaxEdit* e = Screen()->EditFor(field);
    ASSERT_NE(e, nullptr) << field;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // File > Save As, to the file named.
  void SaveAs(const QString& fileName) {
    dialogs.answer = fileName;
    QAction* saveAs = form->FindMenuAction(QStringLiteral("saveas"));
    ASSERT_NE(saveAs, nullptr);
    saveAs->trigger();
    Settle();
  }
  // A menu entry by its identifier, enabled, chosen.
  void Menu(const char* id) {
    QAction* action = TUIMenuBars::FindAction(form->menuBar(), QString::fromLatin1(id));
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    Settle();
  }
  // File > Open, of the file named.
  void Open(const QString& fileName) {
    dialogs.answer = fileName;
    QAction* open = form->FindMenuAction(QStringLiteral("open"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    Settle();
    ASSERT_EQ(CurrentFileName, fileName) << Said();
  }

  // ---- what the program said and stored
  static std::string Said() { return Messages().Texts().join(QStringLiteral(" | ")).toStdString(); }
  // The messages shown, less those of screens that are not built yet.
  static QStringList UnexpectedMessages() {
    static const QRegularExpression unbuilt(QStringLiteral("^Page Index \\d+ out of range$"));
    QStringList texts = Messages().Texts();
    texts.removeIf([](const QString& t) { return unbuilt.match(t).hasMatch(); });
    return texts;
  }
  // Each field holds its amount, to the cent.
  static void ExpectAmounts(const std::vector<std::pair<int, double>>& amounts) {
    for (const auto& [field, amount] : amounts)
      EXPECT_EQ(std::llround(GetFieldVal(field, true) * 100), std::llround(amount * 100))
          << "field " << field << " holds " << GetFieldVal(field);
  }

  QTemporaryDir home;
  TNamedFileDialogs dialogs;
  IFileDialogService* oldDialogs = nullptr;
  TModalRunner oldRunner;
  TMainForm* form = nullptr;
  QStringList standIns;
};

// The program's main window opened on an empty return at the interview's start, with its home and
// settings in a folder of its own and every modal window accepted; closed after the test, and the
// return, the checks' errors and the frame's services put back.
class TCheckedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VisionImpairedMode = false;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    ResetFieldStoreForTest();
    TReviewManager::Clear();
    ClearScreenHistoryList();
    CurrentPage = CurrentSubScreen = CurrentScreenNo = 0;
    Messages().Clear();
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
    OpenMainWindow(form);
  }
  void TearDown() override {
    CloseMainWindow(form);
    SetModalRunner(oldRunner);
    ClearValidationErrors();
    ResetFieldStoreForTest();
    TReviewManager::Clear();
    FrameServices() = TFrameServices{};
  }

  QTemporaryDir home;
  TModalRunner oldRunner;
  TMainForm* form = nullptr;
};

}  // namespace walk
