// The modified mark after a save: every screen of the screen table, shown on a return and saved
// there, leaves the return unmodified; File > New then asks nothing, because storing the screen
// again changes no value (a value stored through another before its own is no change).

#include "Business/BusinessScreens.h"
#include "FieldStore.h"
#include "FrameWnd.h"
#include "MainForm.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <string>
#include <vector>

using namespace walk;

namespace {

class ModifiedMark : public TWalkTest {
 protected:
  // A taxpayer with wages and a business whose main activity is described.
  static void EnterReturn() {
    Taxpayer();
    SetFieldChecked(860);
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetFieldInt(38, 1);
    SetFieldVal(73, 60000);
    SetFieldStr(274, QStringLiteral("Accounting Services"));
  }
  static std::string Numbers(const std::vector<int>& numbers) {
    std::string out;
    for (int n : numbers) out += std::to_string(n) + " ";
    return out;
  }
};

TEST_F(ModifiedMark, NoScreenSavedIsModifiedAfterTheSave) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  const QString file = home.filePath(QStringLiteral("mark.tax"));
  std::vector<int> modified, asked, saved;
  for (const TScreenTableEntry& e : ScreenTableEntries()) {
    SCOPED_TRACE(e.number);
    FrameWnd->CloseScreen();
    FreshProgramState();
    EnterReturn();
    Show(e.number);
    if (!FrameWnd->ScreenShown() || Position() != e.number) continue;
    QFile::remove(file);
    Messages().Clear();
    SaveAs(file);
    // A screen that refuses a save (incomplete, its check) says so: nothing to mark.
    if (!Messages().Texts().isEmpty() || !QFileInfo::exists(file)) continue;
    saved.push_back(e.number);
    if (DataModified) modified.push_back(e.number);
    QAction* fileNew = TUIMenuBars::FindAction(form->menuBar(), QStringLiteral("new"));
    if (!fileNew || !fileNew->isEnabled()) continue;
    Messages().answers = {mrNo};  // should it ask, nothing is saved
    fileNew->trigger();
    Settle();
    if (Messages().Texts().contains(QStringLiteral("Do you wish to save your current file?")))
      asked.push_back(e.number);
  }
  EXPECT_GT(saved.size(), 300u) << "too few screens saved to say anything";
  EXPECT_TRUE(modified.empty()) << "modified after a save on " << Numbers(modified);
  EXPECT_TRUE(asked.empty()) << "File > New asked to save on " << Numbers(asked);
}

// ---- screens given data as a person types it ----------------------------------------------------

// A screen typed into, then File > Save (Ctrl+S) with the cursor where the typing left it: the
// save goes through, and the return it leaves is not modified, so that File > New and the close
// box then ask nothing. Each screen's store passes some value through another before its own (a
// field reset and set again, a total cleared and put back, a worksheet's name under an empty box).
struct TMarkCase {
  const char* name;
  int screen;
  std::function<void()> setup;  // the return before the screen is shown
  std::function<void()> type;   // what the user types on it
  std::function<void()> check;  // what the save stored, checked after it
};

enum class TAfterSave { New, CloseBox };

class ModifiedMarkAfterTyping : public ModifiedMark, public ::testing::WithParamInterface<size_t> {
 public:
  static const std::vector<TMarkCase>& Cases();

 protected:
  // Types the cells of a row, one click on each, each left by Tab.
  static void TypeCells(int row, const std::vector<std::pair<int, QString>>& cells) {
    for (const auto& [col, text] : cells) {
      TypeCell(col, row, text);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  void SaveThen(const TMarkCase& c, TAfterSave after) {
    SCOPED_TRACE(after == TAfterSave::New ? "File > New" : "the close box");
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const QString file = home.filePath(QStringLiteral("typed.tax"));
    QFile::remove(file);
    EnterReturn();
    if (c.setup) c.setup();
    Show(102);
    SaveAs(file);  // named before the screen is shown
    ASSERT_TRUE(QFileInfo::exists(file)) << Said();
    Show(c.screen);
    ASSERT_EQ(Position(), c.screen) << Said();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray untyped = f.readAll();
    f.close();
    c.type();
    ASSERT_FALSE(HasFatalFailure());
    Messages().Clear();
    QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);  // Ctrl+S, as File > Save
    Settle();
    ASSERT_TRUE(Messages().Texts().isEmpty()) << "the save said: " << Said();
    ASSERT_EQ(Position(), c.screen) << Said();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_NE(f.readAll(), untyped) << "the save wrote nothing typed";
    f.close();
    EXPECT_FALSE(DataModified) << "modified right after the save";
    if (c.check) c.check();
    Messages().answers = {mrNo};  // should it ask, nothing is saved
    if (after == TAfterSave::New) {
      Menu("new");
      EXPECT_FALSE(Messages().Texts().contains(QStringLiteral("Do you wish to save your current file?")))
          << "File > New asked to save";
    } else {
      form->close();
      Settle();
      EXPECT_FALSE(Messages().Texts().contains(QStringLiteral("Do you wish to save your current file?")))
          << "the close box asked to save";
      EXPECT_FALSE(form->isVisible());
    }
  }
};

const std::vector<TMarkCase>& ModifiedMarkAfterTyping::Cases() {
  static const std::vector<TMarkCase> cases = {
      // The payer's ABN becomes the return's field 40, raw at the save, formatted by later stores.
      {"1 salary payment summary with its ABN", 504, nullptr,
       [] {
         TypeCells(1, {{0, QStringLiteral("51824753556")}, {2, QStringLiteral("50000")}, {6, QStringLiteral("10000")}});
       },
       nullptr},
      // The sums by type of payment are cleared and put back.
      {"14 PSI payment summaries with tax withheld", 1612, nullptr,
       [] {
         TypeRow(1, {"53004085616", "Acme", "V", "1000", "500"});
       },
       [] {
         EXPECT_EQ(GetFieldVal(131), 1000);
         EXPECT_EQ(GetFieldVal(388), 500);
       }},
      {"14 PSI deductions", 1614, nullptr,
       [] {
         TypeRow(1, {"Wages to my partner", "A", "300"});
       },
       [] { EXPECT_EQ(GetFieldVal(284), 300); }},
      {"15 business income from payment summaries", 1706, nullptr,
       [] {
         TypeCells(1, {{1, QStringLiteral("Acme")},
                       {2, QStringLiteral("F")},
                       {3, QStringLiteral("600")},
                       {4, QStringLiteral("400")},
                       {6, QStringLiteral("300")}});
       },
       [] { EXPECT_EQ(GetFieldVal(2047), 1000); }},
      // The activity's name (710) is shown read-only over the worksheet; the ruling is typed.
      {"16 ruling of a deferred loss activity", 1813,
       [] {
         SelectWorksheet(6, 1);
         SetFieldStr(710, QStringLiteral("Alpaca breeding"));
         SetFieldChecked(712);
         SetFieldVal(729, 100);
         StoreWorksheet(6, 1);
         ZeroWorksheetWindow();
         ReopenWorksheet = true;
         ReopenWorksheetNumber = 1;
       },
       [] {
         auto* type = qobject_cast<QComboBox*>(Screen()->ControlFor(724));
         ASSERT_NE(type, nullptr);
         type->setFocus();
         QTest::keyClicks(type, QStringLiteral("A"));
         ASSERT_EQ(type->currentText(), QStringLiteral("AN"));
         TypeField(726, QStringLiteral("12345"));
       },
       [] {
         EXPECT_EQ(GetWorksheetFieldStr(6, 0, 710), QStringLiteral("Alpaca breeding"));
         EXPECT_EQ(GetWorksheetFieldStr(6, 0, 726), QStringLiteral("12345"));
       }},
      // Other income: the totals 202 and 204 are rewritten from the tables. Lump sums in arrears
      // need the years they accrued in, typed through Tools > Additional information first.
      {"24 lump sum in arrears", 2606, [] { SetFieldInt(552, 1); },
       [] {
         FillAdditionalInformation(MainForm(), QStringLiteral("2007-08 600, 2008-09 400"));
         TypeRow(1, {"Back pay", "1000", "100"});
       },
       [] {
         EXPECT_EQ(GetFieldVal(849), 1000);
         EXPECT_EQ(GetFieldVal(848), 100);
         ASSERT_NE(GetFieldLst(926), nullptr);
         EXPECT_EQ(*GetFieldLst(926), QStringList{QStringLiteral("2007-08 600, 2008-09 400")});
       }},
      {"24 other income of category 1", 2607, [] { SetFieldInt(552, 2); },
       [] {
         TypeRow(1, {"Jury attendance fees", "300"});
       },
       [] { EXPECT_EQ(GetFieldVal(852), 300); }},
      {"24 other income of category 2", 2609, [] { SetFieldInt(552, 8); },
       [] {
         TypeRow(1, {"Prize", "O", "250"});
       },
       [] { EXPECT_EQ(GetFieldVal(542), 250); }},
  };
  return cases;
}

TEST_P(ModifiedMarkAfterTyping, NothingIsAskedAfterTheSave) {
  const TMarkCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  for (TAfterSave after : {TAfterSave::New, TAfterSave::CloseBox}) {
    SaveThen(c, after);
    ASSERT_FALSE(HasFatalFailure());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ModifiedMarkAfterTyping,
                         ::testing::Range<size_t>(0, ModifiedMarkAfterTyping::Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           QString name = QString::fromLatin1(ModifiedMarkAfterTyping::Cases()[info.param].name);
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

}  // namespace
