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
