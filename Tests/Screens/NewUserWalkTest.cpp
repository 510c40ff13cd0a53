// The first stretch of the interview as a new user walks it, in the program's real window:
// the update screen, a new return file, the personal details, item 1 with two payers, the
// running estimate, File > Save, and the return opened again in a fresh window.

#include "About.h"
#include "FileDialogService.h"
#include "Identifiers.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "QivoMath.h"
#include "SaveOpen.h"
#include "ScreenTestSupport.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "XGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTreeWidget>
#include <functional>

namespace {

// The open dialog answers with the file the test names; no save dialog is expected.
class TOpenOnlyFileDialogs : public IFileDialogService {
 public:
  QString openAnswer;
  int opened = 0, saveAsked = 0;
  QString GetOpenFileName(const TFileDialogRequest&) override {
    ++opened;
    return openAnswer;
  }
  QString GetSaveFileName(const TFileDialogRequest&) override {
    ++saveAsked;
    return {};
  }
};

class NewUserWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    VisionImpairedMode = false;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    docs = home.filePath(QStringLiteral("Documents"));
    QDir().mkpath(docs);
    FreshProgramState();
    OpenSettings()->remove(RecentFilesGroup());
    oldDialogs = SetFileDialogService(&dialogs);
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
  }
  void TearDown() override {
    CloseWindow();
    delete SplashForm.data();
    TUIMenuBars::FreeMRUActions();
    SetModalRunner(oldRunner);
    SetFileDialogService(oldDialogs);
    FreshProgramState();
  }

  // What a new run of the program starts with: nothing in the store, no review marks, no
  // visited screens, no open file.
  static void FreshProgramState() {
    ResetFieldStoreForTest();
    ResetSessionGlobals();
    TReviewManager::Clear();
    RegisterReviewItems();
    ClearScreenHistoryList();
    CurrentFileName.clear();
    FilePassword.clear();
    CurrentPage = CurrentSubScreen = CurrentScreenNo = 0;
    Messages().Clear();
  }

  // The program's window as main() makes it, up to its first timer tick.
  void StartProgram() {
    ShowSplash();
    form = CreateMainWindow();
    TakeStartUpWarning();
    form->askTaxFileNumber = [this](QString& text) {
      ++tfnPrompts;
      text = tfnAnswer;
      return true;
    };
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->FirstTimerTick();
    Settle();
  }
  void CloseWindow() {
    if (!form) return;
    DataModified = false;
    form->close();
    delete form;
    form = nullptr;
  }

  // ---- the user's hands

  static QString Shown() {
    return FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->GetScreenName() : QString();
  }
  static int Position() { return CurrentPage * 100 + CurrentSubScreen; }
  template <class T>
  static T* Control(const char* name) {
    T* c =
        FrameWnd && FrameWnd->CurrentScreen() ? FrameWnd->CurrentScreen()->findChild<T*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(c, nullptr) << "no control " << name << " on " << Shown().toStdString();
    return c;
  }
  static void Click(QAbstractButton* b) {
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
  }
  static void Next() { Click(FrameWnd->BtnNext); }
  // Types into an edit from scratch, as a user who selects what is there and types over it.
  static void Type(const char* edit, const QString& text) {
    auto* e = Control<QLineEdit>(edit);
    ASSERT_NE(e, nullptr);
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // Chooses a list entry by typing its first letters, as the keyboard does.
  static void Choose(const char* list, const QString& typed, const QString& expected) {
    auto* c = Control<QComboBox>(list);
    ASSERT_NE(c, nullptr);
    c->setFocus();
    QTest::keyClicks(c, typed);
    ASSERT_EQ(c->currentText(), expected) << list;
  }
  // Clicks a data cell of the shown table (rows from 1, as the screens count them).
  static void ClickCell(TXGrid* grid, int col, int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
  }
  static void TypeCellAndTab(TXGrid* grid, const QString& text) {
    QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClicks(target, text);
    target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
    QTest::keyClick(target, Qt::Key_Tab);
    Settle();
  }
  // Every message shown so far that the walk did not expect: the frame's report of a screen
  // not built yet is expected, anything else is not.
  static QStringList UnexpectedMessages() {
    static const QRegularExpression unbuilt(QStringLiteral("^Page Index \\d+ out of range$"));
    QStringList texts = Messages().Texts();
    texts.removeIf([](const QString& t) { return unbuilt.match(t).hasMatch(); });
    return texts;
  }
  static std::string Joined(const QStringList& texts) { return texts.join(QStringLiteral(" | ")).toStdString(); }

  QTemporaryDir home;
  QString docs;
  TOpenOnlyFileDialogs dialogs;
  IFileDialogService* oldDialogs = nullptr;
  TModalRunner oldRunner;
  TMainForm* form = nullptr;
  QString tfnAnswer;
  int tfnPrompts = 0;
};

const QString kTFN = QStringLiteral("123 456 782");  // valid check digits
const QString kAbn1 = QStringLiteral("11000000560"), kAbn2 = QStringLiteral("11000000592");

TEST_F(NewUserWalk, ANewUserWalksFromTheStartToItem1SavesAndFindsEverythingAgain) {
  // ---- 1. The program starts on the update screen; with no return files Next goes to screen 1.
  {
    SCOPED_TRACE("step 1: start");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(Shown(), QStringLiteral("TAutoUpdate"));
    EXPECT_EQ(Position(), 51);
    Next();
    ASSERT_EQ(Shown(), QStringLiteral("TWelcome0a")) << Joined(Messages().Texts());
    EXPECT_EQ(Position(), 1);
  }

  // ---- 2. Naming the new return creates its file; the information screens lead to 201.
  QString fileName;
  {
    SCOPED_TRACE("step 2: new file");
    Type("Field930", QStringLiteral("jane2010"));
    Type("Field1", QStringLiteral("123456782"));
    Next();
    ASSERT_EQ(Position(), 3) << Joined(Messages().Texts());
    fileName = CurrentFileName;
    EXPECT_EQ(QFileInfo(fileName).absolutePath(), QDir(docs).absolutePath());
    EXPECT_EQ(QFileInfo(fileName).fileName().toUpper(), QStringLiteral("JANE2010.TAX"));
    EXPECT_TRUE(QFileInfo::exists(fileName));
    EXPECT_EQ(GetFieldStr(930), QStringLiteral("JANE2010"));
    for (int expected : {4, 101, 102, 201}) {
      Next();
      ASSERT_EQ(Position(), expected) << Joined(Messages().Texts());
    }
    EXPECT_EQ(Shown(), QStringLiteral("TWelcome06a"));
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Joined(UnexpectedMessages());
  }

  // ---- 3. Personal details, change of name (none), postal address, home address.
  {
    SCOPED_TRACE("step 3: personal details");
    auto* tfn = Control<TTaxEdit>("TFNEdit");
    ASSERT_NE(tfn, nullptr);
    EXPECT_EQ(DigitsOnly(tfn->text()), QStringLiteral("123456782"));  // given on screen 1
    Choose("TitleComboBox", QStringLiteral("Mr"), QStringLiteral("Mr"));
    Type("FamilyNameEdit", QStringLiteral("Citizen"));
    Type("FirstNameEdit", QStringLiteral("John"));
    Type("OtherNamesEdit", QStringLiteral("Paul"));
    Choose("SexComboBox", QStringLiteral("M"), QStringLiteral("Male"));
    Type("DOBEdit", QStringLiteral("15/03/1970"));
    Choose("ResidentComboBox", QStringLiteral("Y"), QStringLiteral("Yes"));
    Next();
    ASSERT_EQ(Position(), 202) << Joined(Messages().Texts());
    SetFieldStr(2366, QStringLiteral("N"));  // the pre-filling offer (310) already answered
    Next();                                  // no change of name
    ASSERT_EQ(Position(), 203) << Joined(Messages().Texts());
    Type("PostalLine1", QStringLiteral("Unit 4"));
    Type("PostalLine2", QStringLiteral("12 Long Rd"));
    Type("PostalSuburb", QStringLiteral("Springvale"));
    Choose("PostalState", QStringLiteral("VI"), QStringLiteral("VIC"));
    Type("PostalPostcode", QStringLiteral("3171"));
    Click(Control<QCheckBox>("ChangedNoCheckBox"));
    Type("AreaCodeEdit", QStringLiteral("03"));
    Type("PhoneEdit", QStringLiteral("95551234"));
    Type("EmailEdit", QStringLiteral("john.citizen@example.kv"));
    Next();
    ASSERT_EQ(Position(), 204) << Joined(Messages().Texts());
    Click(Control<QCheckBox>("UsePostalAddressCheckBox"));
    Next();
    // The need-to-lodge questionnaire: Yes at its first question ends it at the future-lodgment
    // question, whose Yes leads on to the spouse question.
    ASSERT_EQ(Position(), 205) << Joined(Messages().Texts());
    ASSERT_EQ(Shown(), QStringLiteral("TLodge02"));
    Click(FrameWnd->BtnYes);
    ASSERT_EQ(Position(), 218) << Joined(Messages().Texts());
    ASSERT_EQ(Shown(), QStringLiteral("TWelcome06K"));
    Click(FrameWnd->BtnYes);
    EXPECT_TRUE(FieldChecked(30));
    ASSERT_EQ(Position(), 230) << Joined(Messages().Texts());
    ASSERT_EQ(Shown(), QStringLiteral("TWelcome06i"));
    // No spouse, no refund by transfer: the personal part ends at the progressive summary (the
    // pre-filling offer is not chosen).
    Click(FrameWnd->BtnNo);
    ASSERT_EQ(Position(), 226) << Joined(Messages().Texts());
    ASSERT_EQ(Shown(), QStringLiteral("TQEFT_00"));
    Click(FrameWnd->BtnNo);
    ASSERT_EQ(Position(), 350) << Joined(Messages().Texts());
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Joined(UnexpectedMessages());
  }

  // ---- 4. Item 1 through the navigator: Yes, the documents, the occupation, two payers.
  {
    SCOPED_TRACE("step 4: item 1");
    // The navigator appears with the progressive summary.
    ASSERT_EQ(Shown(), QStringLiteral("TALPTaxReturnSummary")) << Joined(Messages().Texts());
    auto* navigator = FrameWnd->findChild<TNavigatorFrame*>();
    ASSERT_NE(navigator, nullptr);
    QTreeWidget* tree = navigator->Tree();
    QTreeWidgetItem* item1 = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
      if (TNavigatorItem* e = TNavigatorFrame::EntryOf(*it); e && e->fScreenId == 501 && !item1) item1 = *it;
    ASSERT_NE(item1, nullptr);
    ASSERT_TRUE(tree->isVisible()) << "the navigator is hidden on " << Shown().toStdString();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, navigator->RowInSight(item1).center());
    Settle();
    ASSERT_EQ(Position(), 501) << Joined(Messages().Texts());
    ASSERT_EQ(Shown(), QStringLiteral("TQ03_03"));
    Click(FrameWnd->BtnYes);
    ASSERT_EQ(Position(), 502) << Joined(Messages().Texts());
    Next();
    ASSERT_EQ(Position(), 503) << Joined(Messages().Texts());
    Choose("OccupationLevel1ComboBox", QStringLiteral("Accou"), QStringLiteral("Accountant"));
    Next();
    ASSERT_EQ(Position(), 504) << Joined(Messages().Texts());

    TXGrid* table = Control<TXGrid>("Table");
    ASSERT_NE(table, nullptr);
    ClickCell(table, 0, 1);
    // ABN, gross salary, lump sum A, type, lump sum B, tax withheld; Tab after each.
    for (const QString& text :
         {kAbn1, QStringLiteral("30000"), QString(), QString(), QString(), QStringLiteral("4000")})
      TypeCellAndTab(table, text);
    // Tab out of the tax withheld reaches the row's "Select to delete" box, and Tab from the box
    // goes on to the next payer.
    EXPECT_EQ(table->Row(), 1);
    EXPECT_EQ(table->Col(), 11);
    TypeCellAndTab(table, QString());
    EXPECT_EQ(table->Row(), 2) << "Tab from the box goes on to the next payer";
    EXPECT_EQ(table->Col(), 0);
    for (const QString& text :
         {kAbn2, QStringLiteral("12000"), QString(), QString(), QString(), QStringLiteral("2000")})
      TypeCellAndTab(table, text);
    EXPECT_EQ(DigitsOnly(table->Cells(0, 1)), kAbn1);
    EXPECT_EQ(table->Cells(2, 1), QStringLiteral("30000"));
    EXPECT_EQ(table->Cells(6, 1), QStringLiteral("4000"));
    EXPECT_EQ(DigitsOnly(table->Cells(0, 2)), kAbn2);
    EXPECT_EQ(table->Cells(2, 2), QStringLiteral("12000"));
    EXPECT_EQ(table->Cells(6, 2), QStringLiteral("2000"));
    EXPECT_EQ(table->Cells(9, 1), QStringLiteral("MANUAL"));
    Next();
    ASSERT_EQ(Position(), 601) << Joined(Messages().Texts());
    ASSERT_EQ(Shown(), QStringLiteral("TQ03_10"));
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Joined(UnexpectedMessages());
  }

  // The answers of the walk, as the field store must hold them now and after reopening.
  const std::vector<std::pair<int, QString>> texts{
      {930, "JANE2010"}, {1, kTFN},           {6, "MR"},          {7, "Citizen"},
      {576, "John"},     {577, "Paul"},       {8, "John Paul"},   {27, "15/03/1970"},
      {11, "Unit 4"},    {12, "12 Long Rd"},  {13, "Springvale"}, {14, "VIC"},
      {15, "3171"},      {28, "03"},          {29, "95551234"},   {1489, "john.citizen@example.kv"},
      {21, "Unit 4"},    {22, "12 Long Rd"},  {23, "Springvale"}, {24, "VIC"},
      {25, "3171"},      {587, "Accountant"}, {39, "Accountant"},
  };
  const std::vector<int> ticked{2, 4, 9, 17, 19, 961};
  const std::vector<int> unticked{3, 5, 10, 18, 20};
  // Items 1 and 3 with two payers (fields 40-54 are five payer slots of ABN, withheld, gross):
  //   payer 1: gross 30000, withheld 4000; payer 2: gross 12000, withheld 2000.
  // The estimate, worked by hand from the 2009-10 resident rules:
  //   taxable income 30000 + 12000                                   = 42000
  //   tax: 15% of (35000 - 6000) + 30% of (42000 - 35000) = 4350 + 2100 = 6450
  //   Medicare levy 1.5% of 42000 (above the shade-in range)         =  630
  //   surcharge: item M2 is not answered yet, so no day counts as
  //     covered: 1% of 42000                                         =  420
  //   gross tax 6450 + 630 + 420                                     = 7500
  //   low income offset 1350 - 4% of (42000 - 30000)                 =  870 (all used)
  //   credits: withheld 4000 + 2000 = 6000, plus the offset 870      = 6870
  //   tax payable 7500 - 6870                                        =  630
  const std::vector<std::pair<int, double>> amounts{
      {38, 221111}, {41, 4000},  {42, 30000}, {44, 2000}, {45, 12000}, {2708, 42000}, {695, 42000},
      {883, 6000},  {661, 6450}, {662, 630},  {666, 420}, {664, 7500}, {665, 6000},   {679, 870},
      {692, 870},   {670, 870},  {671, 6870}, {91, 630},  {675, 630},
  };
  const auto expectAnswers = [&] {
    for (const auto& [field, text] : texts) EXPECT_EQ(GetFieldStr(field), text) << "field " << field;
    for (int field : ticked) EXPECT_TRUE(FieldChecked(field)) << "field " << field;
    for (int field : unticked) EXPECT_FALSE(FieldChecked(field)) << "field " << field;
    EXPECT_EQ(GetFieldStr(40), FormatIdentifier(TIdentifierKind::ABN, kAbn1));
    EXPECT_EQ(GetFieldStr(43), FormatIdentifier(TIdentifierKind::ABN, kAbn2));
    for (int field = 46; field <= 54; ++field) EXPECT_TRUE(FieldEmpty(field)) << "field " << field;
    for (const auto& [field, amount] : amounts)
      EXPECT_EQ(ToUnits(GetFieldVal(field)) / 100, ToUnits(amount) / 100)
          << "field " << field << " holds " << GetFieldVal(field);
    EXPECT_EQ(GetFieldStr(699), QStringLiteral("Estimated tax payable"));
  };

  // ---- 5. The running estimate has followed the table.
  QStringList salaryTable;
  {
    SCOPED_TRACE("step 5: totals and estimate after the table");
    expectAnswers();
    const QStringList* rows = GetFieldLst(404);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2 * 12) << Joined(*rows);
    salaryTable = *rows;
    EXPECT_EQ(salaryTable.mid(2, 5), (QStringList{"30000", "", "", "", "4000"}));
    EXPECT_EQ(salaryTable.mid(12 + 2, 5), (QStringList{"12000", "", "", "", "2000"}));
    EXPECT_EQ(salaryTable[8], QStringLiteral("N"));  // typed by the user
    EXPECT_EQ(salaryTable[9], QStringLiteral("2"));  // stored as the code of "MANUAL"
  }

  // ---- 6. File > Save, then the window closes without a question.
  const QList<int> history = ScreenHistory;
  {
    SCOPED_TRACE("step 6: save and close");
    EXPECT_TRUE(DataModified);
    const QDateTime before = QFileInfo(fileName).lastModified();
    const qint64 sizeBefore = QFileInfo(fileName).size();
    QAction* save = form->FindMenuAction(QStringLiteral("save"));
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());
    Messages().Clear();
    save->trigger();
    Settle();
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Joined(Messages().Texts());
    EXPECT_EQ(dialogs.saveAsked, 0);  // the return has its name from screen 1
    EXPECT_FALSE(DataModified);
    EXPECT_EQ(CurrentFileName, fileName);
    EXPECT_TRUE(QFileInfo(fileName).lastModified() != before || QFileInfo(fileName).size() != sizeBefore);
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(fileName).path() + QLatin1Char('/') +
                                  QFileInfo(fileName).completeBaseName() + QStringLiteral(".BAK")))
        << "the file written on screen 1 is kept as the backup";
    QFile saved(fileName);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_FALSE(bytes.contains("Citizen") || bytes.contains("example.kv")) << "the return is not enciphered";
    EXPECT_EQ(history.first(), 51);
    EXPECT_EQ(history.last(), 601);
    EXPECT_TRUE(history.contains(201) && history.contains(504)) << history.size();

    form->close();
    Settle();
    EXPECT_FALSE(form->isVisible()) << "the close was refused";
    EXPECT_TRUE(Messages().Texts().isEmpty()) << Joined(Messages().Texts());
    delete form;
    form = nullptr;
    delete SplashForm.data();
    FreshProgramState();
  }

  // ---- 7. A new run opens the file through File > Open and finds everything again.
  {
    SCOPED_TRACE("step 7: reopen");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(Shown(), QStringLiteral("TAutoUpdate"));
    ASSERT_TRUE(GetFieldStr(930).isEmpty());
    dialogs.openAnswer = fileName;
    tfnAnswer = kTFN;
    QAction* open = form->FindMenuAction(QStringLiteral("open"));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isEnabled());
    open->trigger();
    Settle();
    EXPECT_EQ(dialogs.opened, 1);
    EXPECT_EQ(tfnPrompts, 1);
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Joined(UnexpectedMessages());
    EXPECT_EQ(CurrentFileName, fileName);
    EXPECT_FALSE(DataModified);
    EXPECT_EQ(Position(), 601);
    EXPECT_EQ(Shown(), QStringLiteral("TQ03_10"));
    expectAnswers();
    const QStringList* rows = GetFieldLst(404);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(*rows, salaryTable);
    EXPECT_EQ(ScreenHistory, history);
    // The file heads the recent files of the File menu.
    const QList<QAction*> recent = TUIMenuBars::MRUActions();
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.first()->data().toString(), fileName);

    // Back follows the restored history to the salary table, which shows the two payers.
    Click(FrameWnd->BtnPrev);
    ASSERT_EQ(Position(), 504) << Joined(Messages().Texts());
    TXGrid* table = Control<TXGrid>("Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(DigitsOnly(table->Cells(0, 1)), kAbn1);
    EXPECT_EQ(table->Cells(2, 2), QStringLiteral("12000"));
    EXPECT_EQ(table->Cells(9, 2), QStringLiteral("MANUAL"));
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Joined(UnexpectedMessages());
  }
}

// Every action of the menu bar, with its enabled state, as the user sees it.
QStringList MenuStates(QMenuBar* bar) {
  QStringList states;
  std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
    for (QAction* a : actions) {
      if (a->isSeparator()) continue;
      states << a->text() + (a->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"));
      if (a->menu()) walk(a->menu()->actions());
    }
  };
  walk(bar->actions());
  return states;
}

// A screen not built yet: Next on the trust credits table (without a credit of tax paid by the
// trustee it goes on to item 14, 1601, which is not built) says so
// and leaves the user on the table, whole and working: the same screen with the row typed, its
// buttons, the menus, the position, the history and the status bar as before.
TEST_F(NewUserWalk, NextToAScreenNotBuiltYetKeepsTheUserOnTheTable) {
  // The screen after the table (1601) is taken out for the test, as a screen not built yet.
  const QString next = QStringLiteral("TQPSI_01");
  struct TPutBack {
    QString name;
    TScreenFactory factory = ScreenClassFactory(name);
    ~TPutBack() {
      if (factory) RegisterScreenClass(name, factory);
    }
  } putBack{next};
  UnregisterScreenClass(next);
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  CurrentPage = 15;
  CurrentSubScreen = 9;
  form->ShowCurrentScreen();
  ASSERT_EQ(Shown(), QStringLiteral("TQ10_14"));
  TChildForm* table = FrameWnd->CurrentScreen();
  auto* grid = Control<TXGrid>("Table");
  ASSERT_NE(grid, nullptr);
  ClickCell(grid, 0, 1);
  for (const QString& text : {QStringLiteral("Family trust"), QStringLiteral("10")}) TypeCellAndTab(grid, text);
  // The focus leaves the table for Next before the menus are compared: the table's own actions
  // follow the focus.
  FrameWnd->BtnNext->setFocus();
  Settle();
  const QList<int> history = ScreenHistory;
  const QStringList menus = MenuStates(form->menuBar());
  const QString status = form->StatusPanel(0)->text();
  Messages().Clear();

  Next();
  EXPECT_EQ(Messages().Texts(), QStringList{"Page Index 1601 out of range"});
  EXPECT_EQ(FrameWnd->CurrentScreen(), table);
  EXPECT_TRUE(table->isVisible());
  EXPECT_EQ(Position(), 1509);
  EXPECT_EQ(CurrentScreenNo, 1509);
  EXPECT_EQ(ScreenHistory, history);
  EXPECT_EQ(form->StatusPanel(0)->text(), status);
  EXPECT_EQ(MenuStates(form->menuBar()), menus);
  EXPECT_TRUE(FrameWnd->BtnNext->isVisible() && FrameWnd->BtnNext->isEnabled());
  EXPECT_TRUE(FrameWnd->BtnPrev->isVisible());
  EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("Family trust"));
  EXPECT_EQ(grid->Cells(7, 1), QStringLiteral("10.00"));
  // What Next wrote before it stopped stays: the item's credit.
  EXPECT_EQ(GetFieldVal(903), 10);

  // The interview still moves: Next answers again, Back goes back to where the user came from.
  Messages().Clear();
  Next();
  EXPECT_EQ(Messages().Texts(), QStringList{"Page Index 1601 out of range"});
  EXPECT_EQ(FrameWnd->CurrentScreen(), table);
  CurrentScreenNo = 1509;
  ScreenHistory = {1508, 1509};
  Click(FrameWnd->BtnPrev);
  EXPECT_EQ(Shown(), QStringLiteral("TQ10_12"));
  EXPECT_EQ(Position(), 1508);
}

}  // namespace
