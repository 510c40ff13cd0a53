// The table and worksheet screens of the income section left by every route a user has: Next,
// Back, a choice in the navigator, File > Save As and the close box. Whatever the route, the
// item's totals and the estimate are those that Next stores.

#include "FieldStore.h"
#include "FrameWnd.h"
#include "JumpSetters.h"
#include "MainForm.h"
#include "ProgramWiring.h"
#include "SaveOpen.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "SmallWindows.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <map>

using namespace walk;

namespace {

using TRoute = TLeaveRoute;

// Types into the edit of a field, as a user does.
void TypeField(int field, const QString& text) {
  QLineEdit* e = Screen()->EditFor(field);
  ASSERT_NE(e, nullptr) << field;
  e->setFocus();
  QTest::keyClicks(e, text);
}

// One screen: how the user gets there from its item's question, what is typed there, and the
// item's totals it stores.
struct TLeaveCase {
  const char* name;
  int question;                   // the item's Yes/No question
  std::function<void()> reach;    // from the question to the screen
  const char* screen;             // the screen's class
  std::function<void()> type;     // what the user types on it
  std::vector<int> fields;        // the item's totals
  int navigatorChoice = 2401;     // an item elsewhere, chosen in the navigator
  std::function<double()> extra;  // a stored amount read otherwise (a worksheet's)
  bool saveRefused = false;       // a worksheet being typed is not saved (nothing of it is stored)
};

const std::vector<TLeaveCase>& Cases() {
  static const std::vector<TLeaveCase> cases = {
      {"partnership amounts",
       1502,
       [] { Yes(); },
       "TQ10_03",
       [] {
         TypeRow(1, {QStringLiteral("Smith and Jones"), QStringLiteral("5000"), QStringLiteral("700")});
       },
       {146, 151}},
      {"partnership deductions",
       1502,
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Smith and Jones"), QStringLiteral("5000"), QStringLiteral("0")});
         Next();
       },
       "TQ10_05",
       [] { TypeCell(8, 1, QStringLiteral("400")); },
       {146, 420, 2821}},
      {"partnership credits",
       1502,
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Smith and Jones"), QStringLiteral("5000"), QStringLiteral("0")});
         Next();
         Next();
       },
       "TQ10_14a",
       [] { TypeCell(9, 1, QStringLiteral("120")); },
       {146, 896}},
      {"trust amounts",
       1506,
       [] { Yes(); },
       "TQ10_10",
       [] {
         TypeRow(1, {QStringLiteral("Family trust"), QStringLiteral("0"), QStringLiteral("3000")});
       },
       {1568, 147}},
      {"trust deductions",
       1506,
       [] {
         Yes();
         TypeRow(1, {QStringLiteral("Family trust"), QStringLiteral("0"), QStringLiteral("3000")});
         Next();
       },
       "TQ10_12",
       [] { TypeCell(6, 1, QStringLiteral("250")); },
       {1568, 1569}},
      {"interest",
       1301,
       [] { Yes(); },
       "TQ09_02",
       [] {
         TypeRow(1, {QStringLiteral("Bank"), QStringLiteral("1000.40"), QStringLiteral("0")});
       },
       {73, 74}},
      {"bonuses",
       2501,
       [] { Yes(); },
       "TQ18_02",
       [] {
         TypeRow(1, {QStringLiteral("Policy bonus"), QStringLiteral("500")});
       },
       {428, 431, 200},
       2201},
      {"tax-free government pensions (IT3)",
       3131,
       [] { Yes(); },
       "TQTaxFreeGovernmentPensions_02",
       [] {
         TypeRow(1, {QStringLiteral("Pension"), QStringLiteral("1000")});
       },
       {2681}},
      {"child support you paid (IT7)",
       3171,
       [] { Yes(); },
       "TQChildSupportYouPaid_02",
       [] {
         TypeRow(1, {QStringLiteral("Child support"), QStringLiteral("1000")});
       },
       {2685}},
      {"salary (items 1 and 3)",
       501,
       [] {
         Yes();
         for (int i = 0; i < 3 && Shown() != QStringLiteral("TQ03_07"); ++i) Next();
       },
       "TQ03_07",
       [] {
         TypeRow(1, {QStringLiteral("11000000560"), QStringLiteral("40000"), QString(), QString(), QString(),
                     QStringLiteral("6000")});
       },
       {2708, 41, 53}},
      {"allowances (item 2)",
       601,
       [] { Yes(); },
       "TQ03_11",
       [] {
         TypeRow(1, {QStringLiteral("Tips"), QStringLiteral("800"), QStringLiteral("100")});
       },
       {56, 55}},
      {"government allowances (item 5)",
       801,
       [] { Yes(); },
       "TQ01_03",
       [] {
         TypeRow(1, {QStringLiteral("Study allowance"), QStringLiteral("2000"), QStringLiteral("200")});
       },
       {65, 64}},
      {"government pensions (item 6)",
       901,
       [] { Yes(); },
       "TQ02_02",
       [] {
         TypeRow(1, {QStringLiteral("Carer payment"), QStringLiteral("3000"), QStringLiteral("300")});
       },
       {67, 66}},
      {"annuity worksheet (item 7)",
       1005,
       [] { Yes(); },
       "TQ06_06",
       [] {
         TypeField(710, QStringLiteral("Annuity payer"));
         TypeField(712, QStringLiteral("1000"));
         TypeField(715, QStringLiteral("0"));
         TypeField(713, QStringLiteral("200"));  // the cursor stays in the deductible amount
       },
       {},
       2401,
       [] {
         SelectWorksheet(1680, 1);
         return GetFieldVal(714, true);
       },
       true},
  };
  return cases;
}

class IncomeWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    VisionImpairedMode = false;
    walk::ResetInterview(home);
    ResetFieldStoreForTest();
    WorksheetKind = WorksheetNumber = 0;
    seams.Install(SetModalRunner, TModalRunner([](QDialog*) { return int(QDialog::Accepted); }));
  }
  void TearDown() override {
    if (form) walk::CloseMainWindow(form);
    ResetFieldStoreForTest();
    FrameServices() = TFrameServices{};
  }

  // A resident aged 40 with the income questions answered, on the item's question.
  void StartAt(int question) {
    walk::OpenMainWindow(form);
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1970"));
    SetFieldChecked(2);
    SetFieldChecked(860);
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetPositionToScreen(question);
    form->ShowCurrentScreen();
    Settle();
  }

  // What the route stored: the item's totals and the estimate's taxable income and result.
  std::vector<double> Stored(const TLeaveCase& c) {
    std::vector<double> out;
    for (int f : c.fields) out.push_back(GetFieldVal(f, true));
    if (c.extra) out.push_back(c.extra());
    const TFrameServices s = FrameServices();
    if (s.recalcDerivedFields) s.recalcDerivedFields();
    if (s.calcTaxEstimate) s.calcTaxEstimate();
    for (int f : {695, 671}) out.push_back(GetFieldVal(f, true));
    return out;
  }

  std::vector<double> Leave(const TLeaveCase& c, TRoute route) {
    StartAt(c.question);
    c.reach();
    EXPECT_EQ(Shown(), QString::fromLatin1(c.screen)) << Messages().Texts().join(QLatin1Char('|')).toStdString();
    c.type();
    Messages().Clear();
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back: Click(FrameWnd->BtnPrev); break;
      case TRoute::Navigator:  // a choice in the navigator, as its tree hands it to the frame
        FrameWnd->SelectItem(c.navigatorChoice);
        Settle();
        break;
      case TRoute::SaveAs: {
        seams.dialogs.answers = {home.filePath(QStringLiteral("routes.tax"))};
        form->FindMenuAction(QStringLiteral("saveas"))->trigger();
        Settle();
        EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("routes.tax"))))
            << Messages().Texts().join(QLatin1Char('|')).toStdString();
        break;
      }
      case TRoute::Close:
        Messages().answers = {mrCancel};  // the close stops at the save question: what it stored stays
        form->close();
        Settle();
        EXPECT_FALSE(Messages().Texts().isEmpty()) << "the close box asked nothing";
        break;
    }
    std::vector<double> stored = Stored(c);
    walk::CloseMainWindow(form);
    ResetFieldStoreForTest();
    walk::ResetInterview(home);
    return stored;
  }

  QTemporaryDir home;
  TScopedSeams seams;
  TMainForm* form = nullptr;
};

class IncomeLeaveRoutes : public IncomeWindow, public ::testing::WithParamInterface<size_t> {};

TEST_P(IncomeLeaveRoutes, EveryRouteStoresWhatNextStores) {
  const TLeaveCase& c = Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  const std::vector<double> next = Leave(c, TRoute::Next);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(next[0], 0) << "Next stored no total";
  for (TRoute route : {TRoute::Back, TRoute::Navigator, TRoute::SaveAs, TRoute::Close}) {
    if (route == TRoute::SaveAs && c.saveRefused) continue;
    const std::vector<double> stored = Leave(c, route);
    ASSERT_FALSE(HasFatalFailure()) << RouteName(route);
    ASSERT_EQ(stored.size(), next.size());
    for (size_t i = 0; i < next.size(); ++i)
      EXPECT_EQ(std::llround(stored[i] * 100), std::llround(next[i] * 100))
          << RouteName(route) << ": value " << i << " (the item's totals, then taxable income and the result)";
  }
}

// A save checks the shown screen and leaves it shown: its check still runs on the next Next.
TEST_F(IncomeWindow, TheChecksOfAScreenStillRunAfterASave) {
  StartAt(1301);
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ09_02"));
  TypeRow(1, {QStringLiteral("Bank"), QStringLiteral("1000"), QStringLiteral("0")});
  seams.dialogs.answers = {home.filePath(QStringLiteral("check.tax"))};
  form->FindMenuAction(QStringLiteral("saveas"))->trigger();
  Settle();
  ASSERT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("check.tax"))));
  TypeCell(2, 1, QStringLiteral("600"));  // TFN amounts withheld above half the interest
  Messages().Clear();
  Next();
  EXPECT_EQ(Shown(), QStringLiteral("TQ09_02"));
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().contains(QStringLiteral("50% of the amount of income")))
      << Messages().Texts().first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(IncomeScreens, IncomeLeaveRoutes, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           QString name = QString::fromLatin1(Cases()[info.param].name);
                           name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
                           return name.toStdString();
                         });

}  // namespace
