// The program's safety nets in its real window: the autosave's timer saves what was typed on every
// kind of screen whose check would let a save through, silently, and waits on one whose check
// would refuse until the entry is put right; a save on a screen with no worksheet open stores no
// worksheet; closing on an unfinished capital-gains screen says why once.

#include "FieldStore.h"
#include "FrameWnd.h"
#include "MainForm.h"
#include "ScreenKit.h"
#include "ScreenTestSupport.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <vector>

using namespace walk;

namespace {

QByteArray FileBytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How the user comes to the screen the timer ticks on, from the one typed on.
enum class TArrive { Stay, Back, NextThenShow };

struct TAutosaveCase {
  const char* name;
  int typedOn;  // shown after the screen before it, typed on by the user
  std::function<void()> type;
  TArrive arrive;
  int ticksOn;                                // the screen the timer ticks on
  std::vector<std::pair<int, double>> saved;  // what the reopened file holds
};

class TAutosaveWalk : public TWalkTest {
 protected:
  // A taxpayer with an occupation and wages.
  static void EnterTaxpayer() {
    Taxpayer();
    SetFieldChecked(860);
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetFieldInt(38, 1);
    SetFieldVal(73, 60000);
  }
  // The program started on that return and shown the screen, saved under a name there before
  // anything is typed.
  QString StartNamed(int screen) {
    [this] { ASSERT_NO_FATAL_FAILURE(StartProgram()); }();
    const QString file = home.filePath(QStringLiteral("autosave.tax"));
    if (!form) return file;
    EnterTaxpayer();
    Show(screen);
    SaveAs(file);
    EXPECT_EQ(CurrentFileName, file) << Said();
    EXPECT_FALSE(DataModified);
    return file;
  }
  // The timer's ticks, by its own handler.
  void Tick(int times) {
    for (int i = 0; i < times; ++i) form->Timer1Timer();
    Settle();
  }
  // The file opened again in the program, and its amounts.
  void ExpectReopened(const QString& file, const std::vector<std::pair<int, double>>& amounts) {
    Messages().Clear();
    Open(file);
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
    ExpectAmounts(amounts);
  }
};

class AutoSaveScreens : public TAutosaveWalk, public ::testing::WithParamInterface<size_t> {
 public:
  static const std::vector<TAutosaveCase>& Cases();
};

const std::vector<TAutosaveCase>& AutoSaveScreens::Cases() {
  static const std::vector<TAutosaveCase> cases = {
      {"a table being typed",
       4002,
       [] {
         TypeRow(1, {"Union fees", "1234"});
       },
       TArrive::Stay,
       4002,
       {{88, 1234}}},
      {"its question, by Back",
       4002,
       [] {
         TypeRow(1, {"Union fees", "1234"});
       },
       TArrive::Back,
       4001,
       {{88, 1234}}},
      {"a plain question",
       4002,
       [] {
         TypeRow(1, {"Union fees", "1234"});
       },
       TArrive::NextThenShow,
       1101,
       {{88, 1234}}},
      {"the car question",
       4002,
       [] {
         TypeRow(1, {"Union fees", "1234"});
       },
       TArrive::NextThenShow,
       3601,
       {{88, 1234}}},
      {"the interview's summary",
       4002,
       [] {
         TypeRow(1, {"Union fees", "1234"});
       },
       TArrive::NextThenShow,
       8001,
       {{88, 1234}}},
  };
  return cases;
}

// Five minutes after the last save, the timer writes what was typed, whatever kind of screen is
// shown, and says nothing.
TEST_P(AutoSaveScreens, TheTimerSavesWhatWasTyped) {
  const TAutosaveCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  const QString file = StartNamed(c.typedOn - 1);
  ASSERT_FALSE(HasFatalFailure());
  const QByteArray saved = FileBytes(file);
  Show(c.typedOn);
  ASSERT_EQ(Position(), c.typedOn) << Said();
  ASSERT_NO_FATAL_FAILURE(c.type());
  switch (c.arrive) {
    case TArrive::Stay: break;
    case TArrive::Back: Click(FrameWnd->BtnPrev); break;
    case TArrive::NextThenShow:
      Next();
      Show(c.ticksOn);
      break;
  }
  ASSERT_EQ(Position(), c.ticksOn) << Said();
  Messages().Clear();
  form->AutosaveTicks = 0;
  Tick(4);
  EXPECT_EQ(FileBytes(file), saved) << "saved before its time";
  Tick(1);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  EXPECT_NE(FileBytes(file), saved) << "nothing saved on " << c.ticksOn;
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(Position(), c.ticksOn);
  ExpectReopened(file, c.saved);
}

INSTANTIATE_TEST_SUITE_P(Screens, AutoSaveScreens, ::testing::Range<size_t>(0, AutoSaveScreens::Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           QString name = QString::fromLatin1(AutoSaveScreens::Cases()[info.param].name);
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

class AutoSaveWaits : public TAutosaveWalk {};

// Item 9's table: an attributed amount without its tax withheld is refused by the screen's check,
// so the timer waits, without a word, the focus where the user left it, the file as it was; once
// the tax withheld is typed the next tick saves both.
TEST_F(AutoSaveWaits, UntilTheScreensCheckPasses) {
  const QString file = StartNamed(1101);
  ASSERT_FALSE(HasFatalFailure());
  const QByteArray saved = FileBytes(file);
  Yes();
  ASSERT_EQ(Position(), 1102) << Said();
  ASSERT_NO_FATAL_FAILURE(TypeCell(1, 1, QStringLiteral("Acme Consulting")));
  ASSERT_NO_FATAL_FAILURE(TypeCell(2, 1, QStringLiteral("5000")));
  Messages().Clear();
  const QPointer<QWidget> focus = QApplication::focusWidget();
  form->AutosaveTicks = 0;
  Tick(7);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  EXPECT_EQ(FileBytes(file), saved) << "a refused screen was saved";
  EXPECT_EQ(QApplication::focusWidget(), focus.data()) << "the focus moved";
  EXPECT_EQ(Position(), 1102);
  EXPECT_FALSE(Screen()->Table()->Cells(2, 1).isEmpty()) << "the typed amount is gone";
  // Put right: the first tick saves.
  ASSERT_NO_FATAL_FAILURE(TypeCell(3, 1, QStringLiteral("1000")));
  Tick(1);
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  EXPECT_NE(FileBytes(file), saved);
  EXPECT_FALSE(DataModified);
  ExpectReopened(file, {{386, 5000}, {385, 1000}});
}

// ---- the tick under the cursor ---------------------------------------------------------------------

// Types a row's cells from its first cell; the last one is typed without leaving it.
void TypeOpenRow(int row, const QStringList& cells) {
  TypeRow(row, cells.mid(0, cells.size() - 1));
  auto* grid = Screen()->Table();
  ASSERT_NE(grid, nullptr);
  QWidget* target = grid->Editor() && grid->Editor()->isVisible() ? static_cast<QWidget*>(grid->Editor()) : grid;
  QTest::keyClicks(target, cells.last());
}

// What a table shows: every cell of its data rows.
std::vector<QStringList> ShownRows(const TXGrid* grid) {
  std::vector<QStringList> rows;
  for (int r = 1; r < grid->RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid->ColCount(); ++c) cells << grid->Cells(c, r);
    rows.push_back(cells);
  }
  return rows;
}

struct TTableTickCase {
  const char* name;
  int before, screen;          // Yes on `before` shows the table
  std::function<void()> fill;  // what the return holds before (a downloaded row, say)
  std::function<void()> type;  // rows typed, the cursor left in the last cell
  int listField, keyColumn;
  QStringList storedKeys;  // the stored rows' keys, in the order stored
  std::vector<std::pair<int, double>> totals;
};

class AutoSaveTicks : public TAutosaveWalk, public ::testing::WithParamInterface<size_t> {
 public:
  static const std::vector<TTableTickCase>& Cases();
};

const std::vector<TTableTickCase>& AutoSaveTicks::Cases() {
  static const std::vector<TTableTickCase> cases = {
      {"D9 gifts typed out of order",
       4301,
       4302,
       [] {},
       [] {
         TypeRow(1, {"Red Cross", "100"});
         TypeRow(2, {"Zoo fund", "40"});
         TypeOpenRow(3, {"Apple appeal", "175"});
       },
       459,
       0,
       {"Apple appeal", "Red Cross", "Zoo fund"},
       {{90, 315}}},
      // A downloaded row (source 0) is stored before the rows typed, each kind by its description.
      {"D5 beside a downloaded row",
       4001,
       4002,
       [] {
         SetFieldLst(453, QStringList{"Union fees", "300.00", "Y", "0", "", ""});
       },
       [] {
         TypeRow(2, {"Tools", "50"});
         TypeOpenRow(3, {"Books", "20"});
       },
       453,
       0,
       {"Union fees", "Books", "Tools"},
       {{88, 370}}},
      // Two rows begun with only an ABN stay while the third is typed.
      {"9 attributed PSI rows begun by their ABN",
       1101,
       1102,
       [] {},
       [] {
         TypeRow(1, {"51824753556"});
         TypeRow(2, {"53004085616"});
         TypeRow(3, {"", "Acme Consulting", "5000"});
         auto* grid = Screen()->Table();
         ASSERT_EQ(grid->Col(), 3);
         QTest::keyClicks(grid->Editor(), QStringLiteral("1000"));
       },
       102,
       0,
       {"51 824 753 556", "53 004 085 616", ""},
       {{386, 5000}, {385, 1000}}},
  };
  return cases;
}

// The timer ticks with the cursor in a cell being typed: nothing the user sees changes (the rows,
// their order and labels, the cursor, the text being typed), the next key goes where it would
// have gone, and the file holds the rows as Next stores them: the source codes, in order of
// source and key, the open cell as leaving it shows it.
TEST_P(AutoSaveTicks, NothingShownChangesAndTheNextKeyLandsInTheCell) {
  const TTableTickCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const QString file = home.filePath(QStringLiteral("ticks.tax"));
  EnterTaxpayer();
  c.fill();
  Show(c.before);
  SaveAs(file);
  ASSERT_EQ(CurrentFileName, file) << Said();
  const QByteArray saved = FileBytes(file);
  Yes();
  ASSERT_EQ(Position(), c.screen) << Said();
  ASSERT_NO_FATAL_FAILURE(c.type());
  TXGrid* grid = Screen()->Table();
  ASSERT_TRUE(grid->Editor() && grid->Editor()->hasFocus());
  const std::vector<QStringList> shown = ShownRows(grid);
  const int col = grid->Col(), row = grid->Row();
  const QString typing = grid->Editor()->text();
  Messages().Clear();
  ASSERT_NO_FATAL_FAILURE(TickByTheTimer(form));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  EXPECT_NE(FileBytes(file), saved) << "nothing saved";
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(ShownRows(grid), shown) << "the table changed under the cursor";
  EXPECT_EQ(grid->Col(), col);
  EXPECT_EQ(grid->Row(), row);
  EXPECT_TRUE(grid->Editor()->isVisible() && grid->Editor()->hasFocus());
  EXPECT_EQ(grid->Editor()->text(), typing);
  // What the file holds: the rows as stored, and the totals.
  QStringList keys;
  const QStringList* stored = GetFieldLst(c.listField);
  ASSERT_NE(stored, nullptr);
  for (qsizetype i = c.keyColumn; i < stored->size(); i += grid->ColCount()) keys << stored->at(i);
  EXPECT_EQ(keys, c.storedKeys);
  ExpectAmounts(c.totals);
  // The next key goes on with the cell being typed.
  QTest::keyClick(grid->Editor(), Qt::Key_9);
  std::vector<QStringList> typed = shown;
  typed[static_cast<size_t>(row - 1)][col] += QLatin1Char('9');
  EXPECT_EQ(ShownRows(grid), typed);
}

INSTANTIATE_TEST_SUITE_P(Tables, AutoSaveTicks, ::testing::Range<size_t>(0, AutoSaveTicks::Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           QString name = QString::fromLatin1(AutoSaveTicks::Cases()[info.param].name);
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

// ---- worksheet screens ---------------------------------------------------------------------------

class AutoSaveWorksheets : public TAutosaveWalk {
 protected:
  // D5's decline in value worksheet of a computer bought on 1 January 2010 for $1,000, prime cost
  // over 5 years; the acquisition date typed again last, the cursor left in its box.
  void TypeAsset(const QString& acquired) {
    const auto enter = [](int field, const QString& text) {
      TypeField(field, text);
      QTest::keyClick(Screen()->EditFor(field), Qt::Key_Tab);
      Settle();
    };
    enter(710, QStringLiteral("Computer"));
    enter(711, QStringLiteral("01/01/2010"));
    enter(746, QStringLiteral("1000"));
    Choose("AssetTypeComboBox", QStringLiteral("Ot"), QStringLiteral("Other than motor vehicles"));
    TWalkTest::Tick("cbPrimeCost");
    enter(1120, QStringLiteral("5"));
    TWalkTest::Tick("cbSelfAssessEffLifeNoCheckBox");
    TypeField(711, acquired);
    Settle();  // the rules of what was typed have run (and said what they say) before the tick
  }
  // The worksheet as stored, and the item's total.
  static std::vector<QString> Stored() {
    std::vector<QString> out;
    for (int f : {710, 711, 722, 725}) out.push_back(GetWorksheetFieldStr(10, 0, f));
    out.push_back(QString::number(std::llround(GetFieldVal(951, true) * 100)));
    return out;
  }
};

// A complete worksheet is saved by the tick as Next saves it, without a word; the worksheet stays
// open with the cursor where it was.
TEST_F(AutoSaveWorksheets, ACompleteWorksheetIsSavedAsNextSavesIt) {
  const QString file = StartNamed(4002);
  ASSERT_FALSE(HasFatalFailure());
  const QByteArray saved = FileBytes(file);
  Show(4003);
  ASSERT_EQ(Position(), 4003) << Said();
  ASSERT_NO_FATAL_FAILURE(TypeAsset(QStringLiteral("01/01/2010")));
  QWidget* focus = QApplication::focusWidget();
  Messages().Clear();
  ASSERT_NO_FATAL_FAILURE(TickByTheTimer(form));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  EXPECT_NE(FileBytes(file), saved) << "a complete worksheet was not saved";
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(Position(), 4003);
  EXPECT_EQ(QApplication::focusWidget(), focus);
  ASSERT_EQ(GetWorksheetCount(10), 1);
  const std::vector<QString> ticked = Stored();
  EXPECT_EQ(ticked[0], QStringLiteral("Computer"));
  Next();
  EXPECT_NE(Position(), 4003) << Said();
  EXPECT_EQ(GetWorksheetCount(10), 1);
  EXPECT_EQ(Stored(), ticked) << "Next stored otherwise than the tick";
}

// A worksheet its check refuses (acquired after the income year) waits: no word, the file as it
// was, the cursor and the typing where they were.
TEST_F(AutoSaveWorksheets, AWorksheetItsCheckRefusesWaits) {
  const QString file = StartNamed(4002);
  ASSERT_FALSE(HasFatalFailure());
  const QByteArray saved = FileBytes(file);
  Show(4003);
  ASSERT_NO_FATAL_FAILURE(TypeAsset(QStringLiteral("31/12/9999")));
  QWidget* focus = QApplication::focusWidget();
  Messages().Clear();
  ASSERT_NO_FATAL_FAILURE(TickByTheTimer(form));
  EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
  EXPECT_EQ(FileBytes(file), saved) << "a refused worksheet was saved";
  EXPECT_EQ(Position(), 4003);
  EXPECT_EQ(QApplication::focusWidget(), focus);
  EXPECT_EQ(Screen()->EditFor(711)->text(), QStringLiteral("31/12/9999"));
}

// ---- no worksheet made up ------------------------------------------------------------------------

enum class TSaveRoute { Save, SaveAs, CloseBox };

struct TNoWorksheetCase {
  const char* name;
  int before, screen;
  std::function<void()> type;
};

class NoWorksheetMadeUp : public TAutosaveWalk {
 protected:
  // The screen typed on and saved by the route; the file opened again in a new window.
  void SaveBy(const TNoWorksheetCase& c, TSaveRoute route) {
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString file = home.filePath(QStringLiteral("made-up.tax"));
    QFile::remove(file);
    EnterTaxpayer();
    SetFieldInt(819, 1);
    Show(c.before);
    if (route == TSaveRoute::Save) SaveAs(file);
    Show(c.screen);
    ASSERT_EQ(Position(), c.screen) << Said();
    ASSERT_NO_FATAL_FAILURE(c.type());
    Messages().Clear();
    switch (route) {
      case TSaveRoute::Save: QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier); break;
      case TSaveRoute::SaveAs: SaveAs(file); break;
      case TSaveRoute::CloseBox:
        dialogs.answer = file;
        Messages().answers = {mrYes};  // save the changes
        form->close();
        break;
    }
    Settle();
    ASSERT_TRUE(QFileInfo::exists(file)) << Said();
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Open(file);
  }
};

// File > Save, File > Save As and the close box's Yes on screens that use the worksheet window's
// fields without a worksheet open: the file holds no worksheet list of kind 0.
TEST_F(NoWorksheetMadeUp, BySaveSaveAsOrTheCloseBox) {
  const std::vector<TNoWorksheetCase> cases = {
      {"T1 days of FTB Part B", 5506, 5507,
       [] {
         TypeField(465, QStringLiteral("12"));
         QTest::keyClick(Screen()->EditFor(465), Qt::Key_Tab);
         Settle();
       }},
      {"item 16, the exception of a business activity", 1808, 1809,
       [] { Click(qobject_cast<QAbstractButton*>(Screen()->ControlFor(714))); }},
  };
  for (const TNoWorksheetCase& c : cases)
    for (TSaveRoute route : {TSaveRoute::Save, TSaveRoute::SaveAs, TSaveRoute::CloseBox}) {
      SCOPED_TRACE(std::string(c.name) + (route == TSaveRoute::Save     ? ", File > Save"
                                          : route == TSaveRoute::SaveAs ? ", File > Save As"
                                                                        : ", the close box"));
      ASSERT_NO_FATAL_FAILURE(SaveBy(c, route));
      EXPECT_EQ(WorksheetRecords(0), nullptr) << "a worksheet 0 of kind 0 was stored";
    }
}

// ---- closing on an unfinished capital-gains screen ------------------------------------------------

// The close box on the shares' entry screen with a parcel half registered, and Yes to every
// question: the window stays, and says why once.
TEST_F(AutoSaveWaits, ClosingOnAnUnfinishedSharesScreenSaysWhyOnce) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  Taxpayer();
  Show(1401);
  Show(2001);
  Yes();
  Click(Named<QAbstractButton>("rBtnMethod2"));
  Next();
  Click(Named<QAbstractButton>("ceShares"));
  Next();
  ASSERT_EQ(CurrentScreenNo, 2009) << Said();
  TypeOver("DescEdit", QStringLiteral("Telco"));
  Messages().Clear();
  Messages().answers = {mrYes, mrYes};
  form->close();
  Settle();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Messages().Texts().size(), 1) << Said();
  EXPECT_EQ(CurrentScreenNo, 2009);
}

}  // namespace
