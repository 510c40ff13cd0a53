// Item 18, capital gains: the screens of its flow worked as a user does in the interview frame. The
// factory behind 2004-2199, the first question and the choice of method, the event selection, the
// asset entry screens and the ends of the asset kinds, the losses and the summaries.

#include "CGTRegisterEntries.h"
#include "CGT_Common.h"
#include "CapitalGains/CGTScreens.h"
#include "FieldTests.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "Worksheets.h"
#include "XGrid.h"
#include "uPrefillInterfaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <set>

namespace {

class CapitalGainsScreens : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    CGTWorksheetKind = CGTWorksheetNumber = 0;
    ReopenCGTWorksheet = false;
  }
  void TearDown() override {
    ScreenTest::TearDown();
    CGTWorksheetKind = CGTWorksheetNumber = 0;
    ReopenCGTWorksheet = false;
  }
  template <class T>
  T* Shown(const char* name) const {
    return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QLatin1String(name)) : nullptr;
  }
  // Presses a frame button; the boxes are answered with `answers`.
  void Press(QPushButton* button, std::initializer_list<TModalResult> answers = {}) {
    Messages().Clear();
    Messages().answers = answers;
    Click(button);
  }
  // Presses a button that keeps the user on the same screen; gives the messages shown.
  QStringList ExpectStay(QPushButton* button, int here, std::initializer_list<TModalResult> answers = {}) {
    QPointer<TChildForm> shown = frame->CurrentScreen();
    Press(button, answers);
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(frame->CurrentScreen(), shown.data());
    EXPECT_EQ(CurrentScreenNo, here);
    return Messages().Texts();
  }
  static QStringList List(int field) { return GetFieldLst(field) ? *GetFieldLst(field) : QStringList(); }
  using ScreenTest::Tick;
  static void TickEvents(std::initializer_list<const char*> events) {
    SetFieldLst(2611, QStringList(events.begin(), events.end()));
  }
  // Stores worksheet `number` of a kind with the given texts.
  static void StoreAsset(int kind, int number, std::initializer_list<std::pair<int, const char*>> texts) {
    SelectWorksheet(kind, number);
    for (const auto& [field, text] : texts) SetFieldStr(field, QString::fromUtf8(text));
    StoreWorksheet(kind, number);
  }
};

// ---- the factory ------------------------------------------------------------------------------------

TEST_F(CapitalGainsScreens, TheFactoryCreatesEveryNumberWithTheCapitalGainsCaption) {
  std::set<QString> classes;
  int numbers = 0;
  for (int n = 2004; n <= 2199; ++n) {
    const QString name = CGTScreenClassName(n);
    std::unique_ptr<TChildForm> screen(CreateCGTScreen(n));
    EXPECT_EQ(screen != nullptr, !name.isEmpty()) << n;
    if (!screen) continue;
    ++numbers;
    classes.insert(name);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("18 – Income – Capital gains")) << n;
  }
  EXPECT_EQ(numbers, 77);
  EXPECT_EQ(classes.size(), 53u);
  EXPECT_EQ(CGTScreenClassName(2010), "TQCGT_11");
  EXPECT_EQ(CGTScreenClassName(2091), "TQCGT_11");
  EXPECT_EQ(CGTScreenClassName(2099), "");
}

TEST_F(CapitalGainsScreens, AScreenNotBuiltYetSaysSoAndNextGoesOnAlongTheFlow) {
  struct Case {
    int screen;
    int next;
  } cases[] = {{2010, 2011}, {2016, 2017}, {2103, 2130}, {2105, 2104}, {2104, 2106},
               {2106, 2107}, {2107, 2201}, {2101, 2103}, {2075, 2081}, {2097, 2098}};
  StandIn({2201});
  for (const Case& c : cases) {
    Jump(c.screen);
    ASSERT_EQ(CurrentScreenNo, c.screen);
    if (c.screen == 2103 || c.screen == 2010) {
      auto* text = Shown<TTextLbl>("TextLbl1");
      ASSERT_NE(text, nullptr);
      EXPECT_TRUE(text->GetPlainText().contains(QStringLiteral("not available yet"))) << c.screen;
    }
    SetFieldChecked(2668);
    Press(frame->BtnNext);
    EXPECT_EQ(Position(), c.next) << c.screen;
    // The CGT schedule's Next leaves the calculated flow.
    if (c.screen == 2107) {
      EXPECT_FALSE(FieldChecked(2668));
    }
  }
}

// ---- the first question, the method and the losses ---------------------------------------------------

TEST_F(CapitalGainsScreens, TheEventQuestionLeadsToTheMethodOrToTheLossesOfEarlierYears) {
  Jump(2001);
  ASSERT_EQ(ShownName(), "TQCGT_01");
  EXPECT_FALSE(Shown<TTextLbl>("TextLbl2")->isVisible());  // no managed-fund gains: no attention box
  Press(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 2004);
  EXPECT_TRUE(FieldChecked(170));
  EXPECT_TRUE(FieldChecked(1585));
  // No with data of the item: one question; keeping the data still answers the labels again.
  SetFieldVal(1578, 700);
  SetFieldLst(2611, QStringList{"ceShares"});
  SetFieldChecked(2668);
  Jump(2001);
  Press(frame->BtnNo, {mrNo});
  EXPECT_EQ(Messages().Texts(), QStringList{DeleteItemMessage()});
  EXPECT_EQ(CurrentScreenNo, 2121);
  EXPECT_EQ(GetFieldVal(1578), 700);
  EXPECT_FALSE(FieldChecked(1585));
  EXPECT_FALSE(FieldChecked(170));
  EXPECT_TRUE(FieldChecked(171));
  EXPECT_FALSE(FieldChecked(2668));
}

TEST_F(CapitalGainsScreens, TheEventQuestionShowsTheManagedFundsGainsAndTheAdvisoriesEachOnItsOwn) {
  SelectWorksheet(799, 1);
  SetFieldStr(710, "Fund");
  SetFieldVal(717, 500);
  StoreWorksheet(799, 1);
  // A property segment without sales beside a share segment with shares: the shares are shown.
  prefill::ITRDataType property;
  property.CGTRentalSales = std::vector<prefill::CGTRentalSalesType>{};
  SaveRemotableToField(property, 2396);
  prefill::ITRDataType shares;
  prefill::CGTShareType share;
  share.CompanyName = prefill::StringItemType{QStringLiteral("Mining <Co>")};
  share.ZRVRuling = prefill::StringItemType{QStringLiteral("CR 2009/1")};
  shares.CGTShares = std::vector<prefill::CGTShareType>{share};
  SaveRemotableToField(shares, 2402);
  Jump(2001);
  auto* funds = Shown<TTextLbl>("TextLbl2");
  EXPECT_TRUE(funds->isVisible());
  EXPECT_EQ(Shown<TTextLbl>("TextLbl1")->CurrentSection(), 2);
  auto* advisories = Shown<TTextLbl>("TextLbl3");
  ASSERT_TRUE(advisories->isVisible());
  EXPECT_TRUE(advisories->GetPlainText().contains(QStringLiteral("Mining <Co>, CR 2009/1")))
      << advisories->GetPlainText().toStdString();
  EXPECT_FALSE(advisories->GetPlainText().contains(QStringLiteral("properties")));
}

TEST_F(CapitalGainsScreens, TheMethodMustBeChosenAndBackKeepsNone) {
  Jump(501);
  Jump(2001);
  Press(frame->BtnYes);
  EXPECT_EQ(ExpectStay(frame->BtnNext, 2004, {mrOk}), QStringList{"Select the method you wish to use."});
  Press(frame->BtnPrev);
  ASSERT_EQ(CurrentScreenNo, 2001);
  EXPECT_EQ(GetFieldStr(2624), "N");
  Jump(2004);
  Tick(Shown<QRadioButton>("rBtnMethod2"));
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2125);
  EXPECT_EQ(GetFieldStr(2624), "E");
  Press(frame->BtnPrev);  // no event ticked yet: Back leaves the selection all the same
  ASSERT_EQ(CurrentScreenNo, 2004);
  EXPECT_TRUE(Shown<QRadioButton>("rBtnMethod2")->isChecked());
}

TEST_F(CapitalGainsScreens, SwitchingMethodOffersToDeleteWhatTheOtherMethodEntered) {
  // From the calculation to direct entry: the ticked events alone count as data.
  SetFieldStr(2624, "E");
  TickEvents({"ceShares"});
  SetFieldChecked(2668);
  Jump(2004);
  Messages().answers = {mrNo};
  Tick(Shown<QRadioButton>("rBtnMethod1"));
  Settle();
  ASSERT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(Messages().Texts().first().startsWith(
      QStringLiteral("Qivo has detected that you have already entered data at this item via Method 2.")));
  EXPECT_EQ(CurrentScreenNo, 2004);
  EXPECT_TRUE(Shown<QRadioButton>("rBtnMethod2")->isChecked());
  EXPECT_EQ(GetFieldStr(2624), "E");
  EXPECT_EQ(List(2611), QStringList{"ceShares"});
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Shown<QRadioButton>("rBtnMethod1"));
  Settle();
  EXPECT_EQ(CurrentScreenNo, 2123);
  EXPECT_TRUE(FieldEmpty(2611));
  EXPECT_FALSE(FieldChecked(2668));
  EXPECT_EQ(GetFieldStr(2624), "D");
  // From direct entry to the calculation: the labels entered go after Yes; No stays with method 1.
  SetFieldVal(1578, 300);
  Jump(2004);
  Messages().Clear();
  Messages().answers = {mrNo};
  Tick(Shown<QRadioButton>("rBtnMethod2"));
  Settle();
  EXPECT_EQ(CurrentScreenNo, 2123);
  EXPECT_EQ(GetFieldStr(2624), "D");
  EXPECT_EQ(GetFieldVal(1578), 300);
  Jump(2004);
  Messages().Clear();
  Messages().answers = {mrYes};
  Tick(Shown<QRadioButton>("rBtnMethod2"));
  Settle();
  EXPECT_EQ(CurrentScreenNo, 2125);
  EXPECT_TRUE(FieldEmpty(1578));
  EXPECT_EQ(GetFieldStr(2624), "E");
}

TEST_F(CapitalGainsScreens, UnappliedLossesKeepNoZerosAndGoOnToTheNextEvent) {
  TickEvents({"ceUnappliedLosses", "ceRealEstate"});
  Jump(2005);
  EXPECT_EQ(List(2618), QStringList{"ceUnappliedLosses"});
  auto* collectables = Shown<TTaxEdit>("ProceedsEdit");
  Type(collectables, "0");
  Type(Shown<TTaxEdit>("CostsEdit"), "1500");
  EXPECT_EQ(collectables->text(), "");  // left, the zero is blanked
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2035);
  EXPECT_TRUE(FieldEmpty(920));
  EXPECT_EQ(GetFieldVal(921), 1500);
}

TEST_F(CapitalGainsScreens, WithoutAnEventTheLossesCarriedForwardAreAskedFor) {
  StandIn({2201});
  SetFieldVal(175, 800);
  Jump(2121);
  Press(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 2201);
  EXPECT_TRUE(FieldEmpty(175));
  Jump(2121);
  Press(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 2124);
  Type(Shown<TTaxEdit>("edtCGT3"), "1200");
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 2201);
  EXPECT_EQ(GetFieldVal(175), 1200);
}

}  // namespace
