// Items 3 to 8 and item 20 as a user walks them in the program's real window: each item's table
// or worksheets typed into the real widgets, Next from one item to the next, item 20 through the
// navigator, and the running estimate following what the screens store.

#include "About.h"
#include "MainForm.h"
#include "MenuConfig.h"
#include "Navigator.h"
#include "ProgramIdentity.h"
#include "ProgramWiring.h"
#include "ScreenKit.h"
#include "ScreenTable.h"
#include "ScreenTestSupport.h"
#include "SmallWindows.h"
#include "Splash.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "WorksheetNavigator.h"
#include "Worksheets.h"
#include "XGrid.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTreeWidget>

using namespace walk;

namespace {

class IncomeWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    VisionImpairedMode = false;
    walk::ResetInterview(home);
    WorksheetKind = WorksheetNumber = 0;
    Messages().Clear();
    oldRunner = SetModalRunner([](QDialog*) { return int(QDialog::Accepted); });
    walk::OpenMainWindow(form);
  }
  void TearDown() override {
    walk::CloseMainWindow(form);
    SetModalRunner(oldRunner);
    ResetFieldStoreForTest();
    FrameServices() = TFrameServices{};
    for (const QString& c : standIns) UnregisterScreenClass(c);
  }
  // A blank screen stands in for a number whose screen is not built yet.
  void StandIn(int number) {
    for (const QString& c : FindScreenTableEntry(number)->classes)
      if (!IsScreenClassRegistered(c)) {
        RegisterScreenClass(c, [](QWidget* owner) { return new TChildForm(owner); });
        standIns << c;
      }
  }

  // ---- the user's hands
  static void TypeField(int field, const QString& text) {
    QLineEdit* e = Screen()->EditFor(field);
    ASSERT_NE(e, nullptr) << field;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  static void Tick(const char* name) { Click(Screen()->Named<QCheckBox>(name)); }
  static QString Joined(const QStringList& l) { return l.join(QStringLiteral(" | ")); }
  static QStringList UnexpectedMessages() {
    static const QRegularExpression unbuilt(QStringLiteral("^Page Index \\d+ out of range$"));
    QStringList texts = Messages().Texts();
    texts.removeIf([](const QString& t) { return unbuilt.match(t).hasMatch(); });
    return texts;
  }
  // The estimate's amounts, to the cent.
  static void ExpectAmounts(std::initializer_list<std::pair<int, double>> amounts) {
    for (const auto& [field, amount] : amounts)
      EXPECT_EQ(std::llround(GetFieldVal(field, true) * 100), std::llround(amount * 100))
          << "field " << field << " holds " << GetFieldVal(field);
  }

  QTemporaryDir home;
  TModalRunner oldRunner;
  TMainForm* form = nullptr;
  QStringList standIns;
};

const QString kAbn = QStringLiteral("11000000560");

TEST_F(IncomeWalk, ItemsThreeToEightAndTwentyLeadToTheEstimate) {
  // The personal details and the occupation were answered before: a resident born on 15 March
  // 1970 (40 at the end of the year) without a spouse, who has answered the surcharge questions
  // (no private cover, income for surcharge purposes below the threshold).
  SetFieldStr(1, QStringLiteral("123 456 782"));
  SetFieldStr(7, QStringLiteral("Citizen"));
  SetFieldStr(27, QStringLiteral("15/03/1970"));
  SetFieldChecked(2);
  SetFieldChecked(860);
  SetFieldStr(587, QStringLiteral("Accountant"));
  StandIn(1101);  // item 9, the next item after item 8
  CurrentPage = 5;
  CurrentSubScreen = 4;
  form->ShowCurrentScreen();
  ASSERT_EQ(Shown(), QStringLiteral("TQ03_07"));

  // ---- Items 1 and 3: one payer, 40000 with 6000 withheld. Item 2: none.
  TypeRow(1, {kAbn, QStringLiteral("40000"), QString(), QString(), QString(), QStringLiteral("6000")});
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ03_10")) << Joined(Messages().Texts()).toStdString();
  No();
  ASSERT_EQ(Position(), 701) << Joined(Messages().Texts()).toStdString();
  // The running estimate on the item's first screen: 40000 of salary.
  ExpectAmounts({{695, 40000}, {665, 6000}});

  // ---- Item 4: an employment termination payment of 10000 (a life benefit taxed at 30% for
  // the taxpayer under 55), 3000 withheld.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ03_08a"));
  TypeField(725, QStringLiteral("Acme Pty Ltd"));
  TypeField(720, kAbn);
  TypeField(717, QStringLiteral("15/03/2010"));
  TypeField(712, QStringLiteral("10000"));
  TypeField(711, QStringLiteral("3000"));
  Tick("TransitionalNoCheckBox");
  Tick("DeathBenefitNoCheckBox");
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQ03_09")) << Joined(Messages().Texts()).toStdString();
  No();
  ASSERT_EQ(Position(), 801) << Joined(Messages().Texts()).toStdString();
  // Taxable income 50000: tax 4350 + 30% of 15000 = 8850. The termination payment lies within
  // the 30% band: ordinary tax on it (8850 - 5850 on 40000) is its capped tax (30% of 10000), so
  // the lump-sum offset is 0. Credits: 6000 + 3000.
  ExpectAmounts({{599, 10000}, {63, 3000}, {695, 50000}, {661, 8850}, {688, 0}, {665, 9000}});

  // ---- Item 5: Newstart allowance 2000, nothing withheld.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ01_03"));
  TypeRow(1, {QStringLiteral("Newstart allowance"), QStringLiteral("2000"), QStringLiteral("0")});
  Next();
  ASSERT_EQ(Position(), 901) << Joined(Messages().Texts()).toStdString();
  ExpectAmounts({{65, 2000}, {64, 0}, {695, 52000}});

  // ---- Item 6: carer payment 3000, nothing withheld.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ02_02"));
  TypeRow(1, {QStringLiteral("Carer payment"), QStringLiteral("3000"), QStringLiteral("0")});
  Next();
  ASSERT_EQ(Position(), 1001) << Joined(Messages().Texts()).toStdString();
  ExpectAmounts({{67, 3000}, {695, 55000}});

  // ---- Item 7: a super income stream (taxed element 5000, 500 withheld) and an annuity of 3000
  // with a deductible amount of 1000 of its purchase price: assessable 2000.
  Yes();
  ASSERT_EQ(Position(), 1002);
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ06_03"));
  TypeField(720, QStringLiteral("Super Fund"));
  TypeField(711, kAbn);
  TypeField(712, QStringLiteral("500"));
  TypeField(713, QStringLiteral("5000"));
  Next();
  ASSERT_EQ(Position(), 1004) << Joined(Messages().Texts()).toStdString();
  No();
  ASSERT_EQ(Position(), 1005);
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQ06_06"));
  TypeField(710, QStringLiteral("Life Insurer"));
  TypeField(712, QStringLiteral("3000"));
  TypeField(713, QStringLiteral("1000"));
  TypeField(715, QStringLiteral("0"));
  EXPECT_EQ(Screen()->EditFor(714)->NumValue(), 2000);  // shown as the deductible amount is left
  Next();
  ASSERT_EQ(Position(), 1007) << Joined(Messages().Texts()).toStdString();
  No();
  ASSERT_EQ(Shown(), QStringLiteral("TQ06_08"));
  Next();
  ASSERT_EQ(Position(), 2901) << Joined(Messages().Texts()).toStdString();
  // 71: 5000 taxed + 2000 assessable; withheld 500 (2436). Taxable income 62000.
  ExpectAmounts({{2411, 5000}, {2417, 2000}, {71, 7000}, {2436, 500}, {695, 62000}, {665, 9500}});

  // ---- Item 8: a super lump sum, taxed element 4000 (20% for the taxpayer under 55), 800
  // withheld.
  Yes();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperLumpSum02"));
  TypeField(721, QStringLiteral("Super Fund"));
  TypeField(715, kAbn);
  TypeField(716, QStringLiteral("10/02/2010"));
  TypeField(712, QStringLiteral("4000"));
  TypeField(711, QStringLiteral("800"));
  Next();
  ASSERT_EQ(Shown(), QStringLiteral("TQSuperLumpSum03")) << Joined(Messages().Texts()).toStdString();
  No();
  ASSERT_EQ(Position(), 1101) << Joined(Messages().Texts()).toStdString();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Joined(UnexpectedMessages()).toStdString();

  // ---- Item 20 through the navigator; its exempt foreign employment income table: income 6000
  // less deductible expenses 1000. Back returns to the item's question and keeps the amounts.
  ChooseInNavigator(2301);
  ASSERT_EQ(Shown(), QStringLiteral("TQ15_09")) << Joined(Messages().Texts()).toStdString();
  JumpToScreen(2307);
  Settle();
  ASSERT_EQ(Shown(), QStringLiteral("TQ15_14"));
  TypeRow(1, {QStringLiteral("Gulf Oil"), QStringLiteral("6000"), QStringLiteral("1000")});
  Click(FrameWnd->BtnPrev);
  ASSERT_EQ(Shown(), QStringLiteral("TQ15_09")) << Joined(Messages().Texts()).toStdString();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Joined(UnexpectedMessages()).toStdString();

  // ---- The estimate, worked by hand from the 2009-10 resident rules.
  //   taxable income 40000 + 10000 (ETP) + 2000 + 3000 + 7000 + 4000 (super lump sum) = 66000
  //   exempt foreign employment income (191): 6000 - 1000                             =  5000
  //   tax by exemption with progression: tax on 71000 = 4350 + 30% of 36000 = 15150;
  //     average rate 15150 / 71000 = 0.21338028; on 66000                             = 14083.10
  //   lump-sum offset: ordinary tax on 66000 (13650) less on 52000 (9450) = 4200, less the
  //     capped tax 20% of 4000 + 30% of 10000 = 3800                                  =   400
  //   Medicare levy 1.5% of 71000 = 1065, rate 0.015 applied to 66000                 =   990
  //   no surcharge (answered: below the threshold)
  //   gross tax 14083.10 + 990                                                        = 15073.10
  //   low income offset: none above 63750
  //   credits: withheld 6000 + 3000 + 500 + 800 = 10300, plus the lump-sum offset 400 = 10700
  //   tax payable 15073.10 - 10700                                                    =  4373.10
  ExpectAmounts({{1395, 5000},
                 {2639, 6000},
                 {191, 5000},
                 {2443, 4000},
                 {695, 66000},
                 {661, 14083.10},
                 {688, 400},
                 {662, 990},
                 {666, 0},
                 {664, 15073.10},
                 {665, 10300},
                 {679, 0},
                 {671, 10700},
                 {91, 4373.10}});
  EXPECT_EQ(GetFieldStr(699), QStringLiteral("Estimated tax payable"));
}

}  // namespace
