// The worked example of docs/changes.md, compiled and tested: a new question in item D10 with one
// amount on a free field (screens 4503 and 4504), and a check on that amount whose entry leads to
// its box. The screens stand here as they would in Source/Screens/Deductions/TaxAffairs.cpp; the
// screen table's two lines and the check's row and message, which the guide adds to the
// program's own documents and table, are added by the tests below.

#include "../Validation/CheckFixtures.h"
#include "Audit/AuditList.h"
#include "CheckRules.h"
#include "CheckTable.h"
#include "FieldStore.h"
#include "MenuConfig.h"
#include "ResourceFiles.h"
#include "ReturnItems.h"
#include "ScreenControls.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "WalkTestSupport.h"

#include <QAction>
#include <QMenuBar>

using namespace checks;

namespace {

QIVO_KIT_SCREEN(TYesNoScreen, TQ32_03,
                {
                    .caption = ItemScreenCaption("D10"),
                    .help = 63,
                    .texts = {"<T1>Did you pay interest charged on a tax debt?<T0>"},
                    .deletion = {1016},
                });

QIVO_KIT_SCREEN(TEntryScreen, TQ32_04,
                {
                    .caption = ItemScreenCaption("D10"),
                    .help = 63,
                    .texts = {"<T1>Enter the interest charged on your tax debts during the year.<T0>"},
                    .controls = {Amount(1016, "Interest charged on a tax debt")},
                });

// The check, as a row of the deductions' table (DeductionChecks.cpp, BuildTable).
TCheckTable TaxDebtInterestChecks() {
  TCheckTable t;
  t.push_back(Check(11, {4504, 1016}, 5048, {}, [] { return Val(1016) >= 10000; }));
  return t;
}

// The screen table with the example's two lines, as Resources/SCREENTABLE.txt will hold them.
void InstallExampleScreens() {
  const QString table = QString::fromUtf8(LoadResourceBytes(QStringLiteral("SCREENTABLE.txt")));
  InstallScreenTable(ReadScreenTable(table + QStringLiteral("4503 TQ32_03\n4504 TQ32_04\n")));
}

// ---- the question and its amount -------------------------------------------------------------------

class WorkedExampleScreens : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    InstallExampleScreens();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    RestoreScreenTable();
  }
};

TEST_F(WorkedExampleScreens, YesAsksForTheAmountWhichNextAndBackStore) {
  Jump(4502);  // D10's table, before the question in the interview
  Jump(4503);
  ASSERT_EQ(ShownName(), QStringLiteral("TQ32_03"));
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 4504);
  auto* screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  Type(screen->EditFor(1016), QStringLiteral("250.40"));
  Click(frame->BtnPrev);
  EXPECT_EQ(CurrentScreenNo, 4503);
  // An amount, read with GetFieldVal (GetFieldStr gives ""): in whole dollars, as the box keeps it.
  EXPECT_EQ(GetFieldVal(1016), 250);
  Click(frame->BtnYes);
  screen = static_cast<TKitScreen*>(frame->CurrentScreen());
  Type(screen->EditFor(1016), QStringLiteral("300"));
  ExpectNextChecked(nullptr, "", 4504, 4601);  // past the page's last screen: the next page, D11
  EXPECT_EQ(GetFieldVal(1016), 300);
  EXPECT_EQ(GetFieldType(1016), dtCurrency);
}

TEST_F(WorkedExampleScreens, NoOffersToDeleteTheAmountAndGoesOnToTheNextItem) {
  for (const TModalResult answer : {mrYes, mrNo}) {
    SCOPED_TRACE(answer == mrYes ? "deleted" : "kept");
    SetFieldVal(1016, 300);
    Jump(4503);
    Messages().Clear();
    Messages().answers = {answer};
    Click(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, 4601);
    ASSERT_EQ(Messages().Texts().size(), 1);
    EXPECT_TRUE(Messages().Texts()[0].startsWith(QStringLiteral("Data exists for this item.")));
    EXPECT_EQ(GetFieldVal(1016), answer == mrYes ? 0 : 300);
  }
}

// ---- the check ---------------------------------------------------------------------------------------

class WorkedExampleCheck : public walk::TCheckedWindowTest {
 protected:
  void SetUp() override {
    walk::TCheckedWindowTest::SetUp();
    InstallExampleScreens();
    RegisterCheckMessages(
        {{5048, QStringLiteral("TE5048 - Interest charged on a tax debt must be less than $10,000")}});
    // The check run of the program with the example's row, as the deductions' table will hold it.
    const auto run = FrameServices().runValidation;
    FrameServices().runValidation = [run](bool stopAtFirst) {
      const bool passed = run(stopAtFirst);
      RunChecks(TaxDebtInterestChecks());
      return passed && ValidationErrors.isEmpty();
    };
  }
  void TearDown() override {
    walk::TCheckedWindowTest::TearDown();
    RestoreScreenTable();
  }
};

TEST_F(WorkedExampleCheck, TheEntryIsListedByTheCheckRunAndLeadsToTheAmountsBox) {
  QAction* start = TUIMenuBars::FindAction(form->menuBar(), QStringLiteral("lodgetoTO"));
  ASSERT_NE(start, nullptr);
  const QString entry = QStringLiteral("TE5048 - Interest charged on a tax debt must be less than $10,000");
  for (const double amount : {9999.99, 10000.0}) {
    SCOPED_TRACE(amount);
    CleanSalaryEarner();
    SetFieldVal(1016, amount);
    JumpToScreen(501);
    Settle();
    FrameWnd->SkipValidationOnce();
    start->trigger();  // Lodgment > Start lodgment process
    Settle();
    auto* list = FrameWnd->CurrentScreen()->findChild<TAuditList*>(QStringLiteral("ErrorList"));
    if (amount < 10000) {
      EXPECT_EQ(list, nullptr) << "a return without errors goes on to the review list";
      continue;
    }
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), entry);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QTest::keyClick(list, Qt::Key_Return);
    Settle();
    EXPECT_EQ(CurrentScreenNo, 4504);
    EXPECT_EQ(FieldTag(QApplication::focusWidget()), 1016);
  }
}

}  // namespace
