// The depreciation screens as a user walks them in the program's real window: a rental property
// whose oven is entered from its schedule's "Depreciation worksheet" button, back to the schedule,
// saved and opened again; the decline in value of an asset of D5 and of the business item; and the
// worksheet left by every route, storing the same.

#include "MainForm.h"
#include "RecalcDerivedFields.h"
#include "TaxEstimate.h"
#include "TextContrast.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace walk;

namespace {

class DepreciationWalk : public TWalkTest {
 protected:
  void EnterTaxpayer() {
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1970"));
    SetFieldChecked(2);
    SetFieldChecked(860);
  }
  static QCheckBox* Box(int field) { return qobject_cast<QCheckBox*>(Screen()->ControlFor(field)); }
  static void Enter(int field, const QString& text) {
    TypeField(field, text);
    QTest::keyClick(Screen()->EditFor(field), Qt::Key_Tab);
    Settle();
  }
  static void TickBox(int field) { Click(Box(field)); }
  static void ChooseType(const char* typed, const char* expected) {
    auto* list = Screen()->Named<QComboBox>("AssetTypeComboBox");
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClicks(list, QString::fromLatin1(typed));
    ASSERT_EQ(list->currentText(), QString::fromLatin1(expected));
  }
  // An asset bought on 1 January 2010 for $4,000 with an effective life of 10 years, prime cost:
  // 4000 × 10 % × 181 / 365 = 198.36, a decline in value of 198.
  static void EnterOven() {
    Enter(710, QStringLiteral("Oven"));
    Enter(711, QStringLiteral("01/01/2010"));
    Enter(746, QStringLiteral("4000"));
    ChooseType("Ot", "Other than motor vehicles");
    TickBox(745);
    Enter(1120, QStringLiteral("10"));
    TickBox(1128);
  }
  // File > Save As to a file of the walk's own folder; the program started afresh opens it.
  void SaveAndReopen(const char* name) {
    const QString fileName = home.filePath(QString::fromLatin1(name));
    SaveAs(fileName);
    ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Open(fileName);
  }
  static void PickWorksheet(int number) {
    QListWidget* list = FrameWnd->lstPickList;
    ASSERT_GT(list->count(), number - 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(number - 1)).center());
    Settle();
  }
};

TEST_F(DepreciationWalk, ARentalPropertysAssetIsEnteredFromItsScheduleSavedAndReopened) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EnterTaxpayer();
  Show(2402);
  Next();
  ASSERT_EQ(Position(), 2403) << Said();
  Enter(710, QStringLiteral("12 Beach Rd"));
  Enter(712, QStringLiteral("Sandy Bay"));
  Enter(713, QStringLiteral("TAS"));
  Enter(745, QStringLiteral("50"));
  Enter(717, QStringLiteral("20000"));
  Next();
  ASSERT_EQ(Position(), 2407) << Said();
  Yes();
  ASSERT_EQ(Position(), 2403);
  // The stored schedule leads to its depreciation worksheets; half owned, the user is told to
  // enter the whole cost.
  PickWorksheet(1);
  ASSERT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("12 Beach Rd"));
  Messages().Clear();
  Click(Screen()->Named<QPushButton>("DepnButton"));
  ASSERT_EQ(Position(), 2404) << Said();
  EXPECT_EQ(Messages().Texts(),
            QStringList{"Enter the total cost of the asset into the 'Cost' field. Qivo will perform any "
                        "apportionment calculation for you based on your ownership percentage  and will display the "
                        "results on the next screen."});
  Messages().Clear();
  EnterOven();
  EXPECT_EQ(Screen()->EditFor(722)->text(), QStringLiteral("198"));
  // The worked-out decline stands in a silver box that takes no typing, readable as painted.
  const TPaintedText decline = MeasurePaintedText(Screen()->EditFor(722));
  EXPECT_EQ(decline.background, QColor(192, 192, 192));
  EXPECT_GE(decline.contrast, 4.5) << decline.text.name().toStdString();
  Next();
  ASSERT_EQ(Position(), 2406) << Said();
  EXPECT_TRUE(Screen()->TextLabel(0)->GetPlainText().contains(QStringLiteral("$99")));  // the half share
  No();
  // Back on the same schedule, which takes the decline in value at (I).
  ASSERT_EQ(Position(), 2403) << Said();
  EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("12 Beach Rd"));
  EXPECT_EQ(Screen()->EditFor(725)->text(), QStringLiteral("198"));
  Next();
  ASSERT_EQ(Position(), 2407) << Said();
  No();
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
  ASSERT_EQ(GetWorksheetCount(4), 1);
  ASSERT_EQ(GetWorksheetCount(1725), 1);
  ExpectAmounts({{195, 10000}, {198, 99}, {199, 9901}});

  ASSERT_NO_FATAL_FAILURE(SaveAndReopen("rental.tax"));
  EXPECT_EQ(GetWorksheetCount(4), 1);
  EXPECT_EQ(GetWorksheetCount(1725), 1);
  EXPECT_EQ(GetWorksheetFieldStr(1725, 0, 710), QStringLiteral("Oven"));
  EXPECT_EQ(GetWorksheetFieldVal(1725, 0, 725), 198);
  EXPECT_EQ(GetWorksheetFieldVal(4, 0, 725), 198);
  RecalcDerivedFields();
  CalcTaxEstimate();
  ExpectAmounts({{198, 99}, {199, 9901}, {96, 9901}});
}

// A first property's schedule, new: its "Depreciation worksheet" button opens once the address
// and the ownership are typed; pressing it stores the schedule and leads to the worksheets, and
// both ways back (the summary's No, the worksheet's Back) come to that schedule, stored once with
// what was typed.
TEST_F(DepreciationWalk, ANewRentalScheduleLeadsToItsDepreciationWorksheetsAndBackToItself) {
  enum class TRoute { SummaryNo, Back };
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  for (TRoute route : {TRoute::SummaryNo, TRoute::Back}) {
    SCOPED_TRACE(static_cast<int>(route));
    Show(3901);
    FreshProgramState();
    EnterTaxpayer();
    Show(2402);
    Next();
    ASSERT_EQ(Position(), 2403) << Said();
    auto* button = Screen()->Named<QPushButton>("DepnButton");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    Enter(710, QStringLiteral("12 Beach Rd"));
    EXPECT_FALSE(button->isEnabled());  // the ownership is still to come
    Enter(712, QStringLiteral("Sandy Bay"));
    Enter(745, QStringLiteral("50"));
    EXPECT_TRUE(button->isEnabled());
    Enter(717, QStringLiteral("20000"));
    Enter(720, QStringLiteral("300"));
    Messages().Clear();
    Click(button);
    ASSERT_EQ(Position(), 2404) << Said();
    ASSERT_EQ(GetWorksheetCount(4), 1);  // stored as it was left
    EXPECT_EQ(GetWorksheetFieldStr(4, 0, 710), QStringLiteral("12 Beach Rd"));
    Messages().Clear();
    if (route == TRoute::SummaryNo) {
      EnterOven();
      Next();
      ASSERT_EQ(Position(), 2406) << Said();
      No();
    } else {
      Click(FrameWnd->BtnPrev);
    }
    ASSERT_EQ(Position(), 2403) << Said();
    EXPECT_EQ(Screen()->EditFor(710)->text(), QStringLiteral("12 Beach Rd"));
    EXPECT_EQ(Screen()->EditFor(712)->text(), QStringLiteral("Sandy Bay"));
    EXPECT_EQ(Screen()->EditFor(745)->text(), QStringLiteral("50.00%"));
    EXPECT_EQ(Screen()->EditFor(717)->text(), QStringLiteral("20000"));
    EXPECT_EQ(Screen()->EditFor(720)->text(), QStringLiteral("300"));
    EXPECT_EQ(Screen()->EditFor(725)->text(), route == TRoute::SummaryNo ? QStringLiteral("198") : QString());
    QListWidget* list = FrameWnd->lstPickList;
    ASSERT_EQ(list->count(), 2);  // the schedule and the new-worksheet entry
    EXPECT_EQ(list->currentRow(), 0);
    Next();
    ASSERT_EQ(Position(), 2407) << Said();
    No();
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
    ASSERT_EQ(GetWorksheetCount(4), 1);
    EXPECT_EQ(GetWorksheetFieldStr(4, 0, 710), QStringLiteral("12 Beach Rd"));
    EXPECT_EQ(GetWorksheetFieldStr(4, 0, 745), QStringLiteral("50.00%"));
    EXPECT_EQ(GetWorksheetFieldVal(4, 0, 717), 20000);
    EXPECT_EQ(GetWorksheetFieldVal(4, 0, 720), 300);
    EXPECT_EQ(GetWorksheetCount(1725), route == TRoute::SummaryNo ? 1 : 0);
  }
}

// D5's table holds an expense row and each asset is added through "Decline in value": the table
// screen stays the item's screen (it is no worksheet), the assets are worksheets 1 and 2, and the
// return saved and opened again holds them as they were typed.
TEST_F(DepreciationWalk, AssetsAddedFromD5BesideAnExpenseRowAreSavedAndReopened) {
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  EnterTaxpayer();
  SetFieldStr(587, QStringLiteral("Accountant"));
  SetFieldInt(38, 1);
  Show(4001);
  Show(4002);
  TypeRow(1, {QStringLiteral("Union fees"), QStringLiteral("120")});
  for (const char* name : {"Oven", "Kettle"}) {
    SCOPED_TRACE(name);
    Click(Screen()->Named<QPushButton>("DepnButton"));
    ASSERT_EQ(Position(), 4003) << Said();
    EnterOven();
    Enter(710, QString::fromLatin1(name));
    Next();
    ASSERT_EQ(Position(), 4005) << Said();
    No();
    ASSERT_EQ(Position(), 4002) << Said();
  }
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
  ASSERT_EQ(GetWorksheetCount(10), 2);
  ExpectAmounts({{951, 396}});

  ASSERT_NO_FATAL_FAILURE(SaveAndReopen("d5.tax"));
  EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
  ASSERT_EQ(GetWorksheetCount(10), 2);
  EXPECT_EQ(GetWorksheetFieldStr(10, 0, 710), QStringLiteral("Oven"));
  EXPECT_EQ(GetWorksheetFieldStr(10, 1, 710), QStringLiteral("Kettle"));
  EXPECT_EQ(GetWorksheetFieldVal(10, 1, 722), 198);
  ASSERT_NE(GetFieldLst(453), nullptr);
  EXPECT_EQ(GetFieldLst(453)->value(0), QStringLiteral("Union fees"));
}

// What a route out of the worksheet stores. While a worksheet is open File > Save waits (it is
// disabled) and the close box is refused; nothing typed is lost by either. (The worksheet's pick
// list stands where the navigator stands on other screens.)
TEST_F(DepreciationWalk, EveryRouteOutOfTheWorksheetStoresTheSame) {
  enum class TRoute { Next, Back, Save, Close };
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  for (TRoute route : {TRoute::Next, TRoute::Back, TRoute::Save, TRoute::Close}) {
    SCOPED_TRACE(static_cast<int>(route));
    Show(3901);  // what the last route left on screen is stored before the return starts over
    FreshProgramState();
    EnterTaxpayer();
    SetFieldStr(587, QStringLiteral("Accountant"));
    SetFieldInt(38, 1);
    Show(4001);
    Show(4002);
    Click(Screen()->Named<QPushButton>("DepnButton"));
    ASSERT_EQ(Position(), 4003) << Said();
    EnterOven();
    Messages().Clear();
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Back: Click(FrameWnd->BtnPrev); break;
      case TRoute::Save: SaveAs(home.filePath(QStringLiteral("routes.tax"))); break;
      case TRoute::Close: form->close(); break;
    }
    if (route == TRoute::Save || route == TRoute::Close) {
      if (route == TRoute::Save) {
        // Nor does Ctrl+S do anything: no message, and nothing of the worksheet is stored.
        QTest::keyClick(form, Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_TRUE(Messages().Texts().isEmpty()) << Said();
        EXPECT_EQ(GetWorksheetCount(10), 0);
        EXPECT_FALSE(form->FindMenuAction(QStringLiteral("save"))->isEnabled());
        EXPECT_FALSE(form->FindMenuAction(QStringLiteral("saveas"))->isEnabled());
        EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("routes.tax"))));
      } else {
        EXPECT_EQ(Messages().Texts(), QStringList{"You must complete this section before closing."});
      }
      ASSERT_EQ(Position(), 4003);
      EXPECT_TRUE(form->isVisible());
      EXPECT_EQ(Screen()->EditFor(722)->text(), QStringLiteral("198"));
      Messages().Clear();
      Next();
    }
    EXPECT_TRUE(UnexpectedMessages().isEmpty()) << Said();
    EXPECT_EQ(Position(), route == TRoute::Back ? 4002 : 4005);  // Back lands where the worksheet was opened
    ASSERT_EQ(GetWorksheetCount(10), 1);
    EXPECT_EQ(GetWorksheetFieldStr(10, 0, 710), QStringLiteral("Oven"));
    for (auto [field, amount] : {std::pair{714, 4000.0}, std::pair{715, 4000.0}, std::pair{722, 198.0},
                                 std::pair{725, 198.0}, std::pair{726, 3802.0}, std::pair{727, 3802.0}})
      EXPECT_EQ(GetWorksheetFieldVal(10, 0, field), amount) << field;
    EXPECT_EQ(GetWorksheetFieldStr(10, 0, 1116), QStringLiteral("Other than motor vehicles"));
  }
}

// The business item's depreciation summary holds no worksheet: it is left by Next, File > Save and
// the close box alike, and what it stores does not depend on the route (the business item's screens
// beyond its first show no navigator, and this one no Back). Its worksheets lead back to it.
TEST_F(DepreciationWalk, TheBusinessSummaryStoresTheSameByEveryRoute) {
  enum class TRoute { Next, Save, Close };
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  StandIn(1701);
  for (TRoute route : {TRoute::Next, TRoute::Save, TRoute::Close}) {
    SCOPED_TRACE(static_cast<int>(route));
    Show(3901);
    FreshProgramState();
    EnterTaxpayer();
    Show(1701);
    ReturnScreenNumber = 1701;
    Show(1745);
    ASSERT_EQ(Shown(), QStringLiteral("TQDpr_Sum03")) << Said();
    if (route == TRoute::Next) {
      // The general depreciation worksheet leads back to the summary.
      Click(Screen()->Named<QPushButton>("Button5"));
      ASSERT_EQ(Position(), 1751) << Said();
      Click(FrameWnd->BtnPrev);
      ASSERT_EQ(Position(), 1745) << Said();
    }
    Enter(1377, QStringLiteral("300"));
    Enter(952, QStringLiteral("40"));
    Messages().Clear();
    const QString fileName = home.filePath(QStringLiteral("summary%1.tax").arg(static_cast<int>(route)));
    switch (route) {
      case TRoute::Next: Next(); break;
      case TRoute::Save: SaveAs(fileName); break;
      case TRoute::Close:
        dialogs.answer = fileName;
        Messages().answers = {mrYes};  // save the changes
        form->close();
        Settle();
        break;
    }
    EXPECT_TRUE(UnexpectedMessages().isEmpty() || route == TRoute::Close) << Said();
    if (route == TRoute::Save || route == TRoute::Close) {
      ASSERT_TRUE(QFileInfo::exists(fileName)) << Said();
      if (route == TRoute::Close) {
        EXPECT_FALSE(form->isVisible());
        delete form;  // closed: the return is opened again in a new window
        form = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        FreshProgramState();
        Open(fileName);
      }
    } else {
      EXPECT_EQ(Position(), 1720) << Said();
    }
    ExpectAmounts({{1377, 300}, {952, 40}});
  }
}

}  // namespace
