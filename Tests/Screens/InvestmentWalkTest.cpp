// Items 10 to 24 as a user walks them in the program's real window: one entry typed into each
// item that has its screens, Next from one item to the next (the navigator past the items whose
// screens are not there yet), File > Save As, and the return opened again in a fresh window with
// the same estimate.

#include "About.h"
#include "FileDialogService.h"
#include "LodgedReturn.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "SettingsStore.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "XGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTreeWidget>

using namespace walk;

namespace {

class InvestmentWalk : public TWalkTest {
 protected:
  static void Tick(const char* name) { Click(Screen()->Named<QCheckBox>(name)); }
};

// The estimate's fields: taxable income, the tax on it, the levy, the offsets, the credits and
// the result with its label.
const int kEstimate[] = {695, 661, 662, 664, 665, 671, 91};

TEST_F(InvestmentWalk, ItemsTenToTwentyFourAreSavedAndReopenedWithTheSameEstimate) {
  // A resident born on 15 March 1970 without a spouse, who has answered the surcharge questions.
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  SetFieldStr(1, kTFN);
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(27, QStringLiteral("15/03/1970"));
  SetFieldChecked(2);
  SetFieldChecked(860);
  SetFieldStr(587, QStringLiteral("Accountant"));
  for (int n : {1601, 2701}) StandIn(n);  // item 14 and the income summary
  CurrentPage = 13;
  CurrentSubScreen = 1;
  form->ShowCurrentScreen();
  ASSERT_EQ(Shown(), QStringLiteral("TQ09_01"));

  // ---- Item 10: one account, 1000.40 of interest (the item takes whole dollars).
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ09_02"));
  TypeRow(1, {QStringLiteral("Bank"), QStringLiteral("1000.40"), QStringLiteral("0")});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ09_02a")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQ17_01")) << Said();
  ExpectAmounts({{73, 1000}});

  // ---- Item 11: franked dividends of 700 with 300 of franking credits.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ17_02"));
  TypeRow(1, {QStringLiteral("Company"), QStringLiteral("0"), QStringLiteral("700"), QStringLiteral("300"),
              QStringLiteral("0")});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TDividends_NonResident")) << Said();
  No();
  ExpectAmounts({{76, 700}, {77, 300}});

  // ---- Item 12 and the managed funds: none.
  ASSERT_EQ(Shown(), QStringLiteral("TEmployeeShareSchemes_01")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQManagedFunds01")) << Said();
  No();

  // ---- Item 13: one partnership with 2000 of non-primary production income; no trusts.
  ASSERT_EQ(Shown(), QStringLiteral("TQ10_02")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ10_03"));
  TypeRow(1, {QStringLiteral("Smith and Jones"), QStringLiteral("0"), QStringLiteral("2000")});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ10_05")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ10_14a")) << Said();
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ10_06")) << Said();  // under 55: no income-from-working table
  No();
  ASSERT_EQ(Position(), 1601) << Said();
  ExpectAmounts({{146, 0}, {151, 2000}});

  // ---- Items 14 to 18 have no screens yet: the navigator leads on to item 19.
  ChooseInNavigator(2201);
  ASSERT_EQ(Shown(), QStringLiteral("TQ14_01")) << Said();
  No();
  ASSERT_EQ(Position() / 100, 23) << Shown().toStdString() << " " << Said();
  while (Position() / 100 == 23) No();  // item 20: no foreign income
  ASSERT_EQ(Shown(), QStringLiteral("TQ16_01")) << Said();
  No();  // item 21: no rent

  // ---- Item 22: a life insurance bonus of 500.
  ASSERT_EQ(Shown(), QStringLiteral("TQ18_01")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ18_02"));
  TypeRow(1, {QStringLiteral("Policy bonus"), QStringLiteral("500")});
  Next();
  ExpectAmounts({{428, 500}, {200, 500}});
  EXPECT_EQ(GetFieldStr(201), QStringLiteral("A"));

  // ---- Item 23: no forestry interests.
  ASSERT_EQ(Shown(), QStringLiteral("TQFMIS_01")) << Said();
  No();

  // ---- Item 24: no special professional income; jury attendance fees of 300.
  ASSERT_EQ(Shown(), QStringLiteral("TQ19_05")) << Said();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQ19_01")) << Said();
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ19_02"));
  Tick("category1OtherCheckBox");
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ19_08")) << Said();
  TypeRow(1, {QStringLiteral("Jury attendance fees"), QStringLiteral("300")});
  Next();
  ASSERT_EQ(Position(), 2701) << Said();
  ExpectAmounts({{852, 300}});
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << UnexpectedMessages().join(QStringLiteral(" | ")).toStdString();

  // The estimate holds every item: 1000 + 700 + 300 + 2000 + 300, and the bonus as the item
  // takes it.
  const double bonus = GetFieldVal(200, true);
  ExpectAmounts({{695, 4300 + bonus}});
  std::vector<double> estimate;
  for (int f : kEstimate) estimate.push_back(GetFieldVal(f, true));
  const QString label = GetFieldStr(699);
  EXPECT_FALSE(label.isEmpty());

  // ---- File > Save As, and the window closes without a question.
  const QString fileName = home.filePath(QStringLiteral("walk.tax"));
  dialogs.answer = fileName;
  Messages().Clear();
  QAction* saveAs = form->FindMenuAction(QStringLiteral("saveas"));
  ASSERT_NE(saveAs, nullptr);
  saveAs->trigger();
  Settle();
  ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
  EXPECT_FALSE(DataModified);
  form->close();
  Settle();
  EXPECT_FALSE(form->isVisible()) << "the close was refused";
  CloseWindow();
  FreshProgramState();

  // ---- A fresh window opens the file and shows the same estimate.
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  ASSERT_TRUE(GetFieldStr(1).isEmpty());
  QAction* open = form->FindMenuAction(QStringLiteral("open"));
  ASSERT_NE(open, nullptr);
  open->trigger();
  Settle();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << UnexpectedMessages().join(QStringLiteral(" | ")).toStdString();
  ASSERT_EQ(CurrentFileName, fileName);
  ExpectAmounts({{73, 1000}, {76, 700}, {77, 300}, {151, 2000}, {200, bonus}, {852, 300}});
  for (size_t i = 0; i < std::size(kEstimate); ++i)
    EXPECT_EQ(std::llround(GetFieldVal(kEstimate[i], true) * 100), std::llround(estimate[i] * 100))
        << "field " << kEstimate[i];
  EXPECT_EQ(GetFieldStr(699), label);
}

// ---- the main window and the navigator on these screens -------------------------------------------

TEST_F(InvestmentWalk, AdditionalInformationIsOffWhileAnEmployeeShareSchemeIsShownAndOnAgainAfter) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  QAction* menuItem = form->FindMenuAction(QStringLiteral("additionalinfo"));
  QAction* action = form->DesignAction(QStringLiteral("AdditionalInfo"));
  ASSERT_NE(menuItem, nullptr);
  ASSERT_NE(action, nullptr);
  const auto show = [this](int screen) {
    CurrentPage = screen / 100;
    CurrentSubScreen = screen % 100;
    form->ShowCurrentScreen();
    Settle();
  };
  show(3202);
  ASSERT_EQ(Shown(), QStringLiteral("TEmployeeShareSchemes_02"));
  EXPECT_FALSE(menuItem->isEnabled());
  EXPECT_FALSE(action->isEnabled());
  EXPECT_TRUE(action->shortcut().isEmpty());
  show(2307);  // a screen that takes additional information
  ASSERT_EQ(Shown(), QStringLiteral("TQ15_14")) << Said();
  EXPECT_TRUE(menuItem->isEnabled());
  EXPECT_TRUE(action->isEnabled());
  EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
}

}  // namespace
