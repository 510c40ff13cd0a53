// Item 18, capital gains: the receipts and rights entered on one screen (other receipts 2097,
// creation of rights 2075), the date of the CGT event and its proceeds (the 2013 family and 2046
// for depreciating assets), and the rollover and exemption questions (2014/2027, 2039, 2049 and
// family), worked as a user does in the interview frame; and every route off them.

#include "CGT_Common.h"
#include "CapitalGains/CGTScreens.h"
#include "FieldStore.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

class CapitalGainsEvents : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    ResetHandOver();
  }
  void TearDown() override {
    ScreenTest::TearDown();
    ResetHandOver();
  }
  static void ResetHandOver() {
    CGTWorksheetKind = CGTWorksheetNumber = 0;
    ReopenCGTWorksheet = false;
    CGTMode = false;
  }
  template <class T>
  T* Shown(const char* name) const {
    return frame->CurrentScreen() ? frame->CurrentScreen()->findChild<T*>(QLatin1String(name)) : nullptr;
  }
  TTaxEdit* Edit(const char* name) const { return Shown<TTaxEdit>(name); }
  using ScreenTest::Tick;
  void Tick(const char* box) { Tick(Shown<QAbstractButton>(box)); }
  // Shows a screen afresh, leaving the one shown without its check (what it holds is stored).
  void ShowAfresh(int screen) {
    frame->SkipValidationOnce();
    Jump(screen);
    ASSERT_EQ(CurrentScreenNo, screen);
  }
  // Stores worksheet `number` of a kind with the given texts and amounts.
  static void StoreAsset(int kind, int number, std::initializer_list<std::pair<int, const char*>> texts,
                         std::initializer_list<std::pair<int, double>> amounts = {}) {
    SelectWorksheet(kind, number);
    for (const auto& [field, text] : texts) SetFieldStr(field, QString::fromUtf8(text));
    for (const auto& [field, amount] : amounts) SetFieldVal(field, amount);
    StoreWorksheet(kind, number);
  }
  // The next asset screen reopens worksheet `number`, as the entry screen's Next hands it over.
  static void HandOver(int kind, int number) {
    CGTWorksheetKind = kind;
    CGTWorksheetNumber = number;
    ReopenCGTWorksheet = true;
  }
  static bool StoredChecked(int kind, int number, int field) {
    return GetWorksheetValue(kind, number - 1, field).toBool();
  }
};

// ---- other receipts and creation of rights ------------------------------------------------------

TEST_F(CapitalGainsEvents, AReceiptIsCheckedOnWhatTheUserCanSeeAndChange) {
  const struct {
    int screen;
    const char *desc, *proceeds, *costs;
    const char* message;
    const char* focus;
  } cases[] = {
      // A loss alone, or proceeds alone, without a description: the description is asked for.
      {2097, "", "", "1500", "Enter a description for this receipt.", "DescEdit"},
      {2097, "", "0", "", "Enter a description for this receipt.", "DescEdit"},
      {2075, "", "", "300", "Enter a description for this receipt.", "DescEdit"},
      {2097, "Compensation", "", "", "Enter amount.", "ProceedsEdit"},
      {2075, "Option", "", "", "Enter amount.", "ProceedsEdit"},
      {2075, "Option", "800", "", "You must advise if the gain or loss for this event can be deferred.",
       "Q2YesCheckBox"},
      {2075, "Option", "", "200", "You must advise if the gain or loss for this event can be deferred.",
       "Q2YesCheckBox"},
      // Amounts that net to nothing are an answer, and so is a typed zero.
      {2097, "Compensation", "500", "500", nullptr, ""},
      {2097, "Compensation", "0", "", nullptr, ""},
      {2075, "Option", "400", "400", nullptr, ""},
      {2097, "", "", "", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.desc) + "/" + c.proceeds + "/" + c.costs);
    ASSERT_NO_FATAL_FAILURE(ShowAfresh(c.screen));
    if (*c.desc) Type(Edit("DescEdit"), QString::fromUtf8(c.desc));
    if (*c.proceeds) Type(Edit("ProceedsEdit"), QString::fromUtf8(c.proceeds));
    if (*c.costs) Type(Edit("CostsEdit"), QString::fromUtf8(c.costs));
    ExpectNextChecked(c.message, c.focus, c.screen, c.screen == 2097 ? 2098 : 2081);
  }
  // A rollover answered Yes asks whether it comes from a marriage breakdown.
  ASSERT_NO_FATAL_FAILURE(ShowAfresh(2075));
  Type(Edit("DescEdit"), "Option");
  Type(Edit("ProceedsEdit"), "800");
  Tick("Q2YesCheckBox");
  ExpectNextChecked("You must select either 'Yes' or 'No'.", "Q3YesCheckBox", 2075, 2081);
  Tick("Q3NoCheckBox");
  ExpectNextChecked(nullptr, "", 2075, 2081);
}

TEST_F(CapitalGainsEvents, AReceiptWithAStoredEventDateTheUserCannotSeeIsNoDeadEnd) {
  StoreAsset(462, 1, {{710, "Old receipt"}, {739, "01/01/1980"}}, {{1136, 900}});
  HandOver(462, 1);
  Jump(2097);
  ASSERT_EQ(Edit("DescEdit")->text(), "Old receipt");
  EXPECT_FALSE(Edit("DateofCGTEventEdit")->isVisible());
  ExpectNextChecked(nullptr, "", 2097, 2098);
  EXPECT_EQ(GetWorksheetFieldStr(462, 0, 739), "01/01/1980");  // kept as it was
}

TEST_F(CapitalGainsEvents, AReceiptShowsItsGainOrLossAndStoresItsProceedsMark) {
  Jump(2097);
  EXPECT_EQ(CGTWorksheetKind, 462);
  EXPECT_TRUE(frame->ActionPanel->isVisible());  // the pick list of the receipts
  Type(Edit("DescEdit"), "Compensation");
  Type(Edit("ProceedsEdit"), "1000");
  Type(Edit("CostsEdit"), "1500");
  EXPECT_EQ(Edit("GainEdit")->text(), "");
  EXPECT_EQ(Edit("LossEdit")->text(), "500");
  EXPECT_TRUE(Edit("GainEdit")->isReadOnly());
  Type(Edit("CostsEdit"), "250");
  EXPECT_EQ(Edit("GainEdit")->text(), "750");
  EXPECT_EQ(Edit("LossEdit")->text(), "");
  Type(Edit("CostsEdit"), "1500");
  ExpectNextChecked(nullptr, "", 2097, 2098);
  EXPECT_EQ(GetWorksheetFieldStr(462, 0, 710), "Compensation");
  EXPECT_EQ(GetWorksheetFieldVal(462, 0, 1136), 1000);
  EXPECT_EQ(GetWorksheetFieldVal(462, 0, 1137), 1500);
  EXPECT_EQ(GetWorksheetFieldVal(462, 0, 1141), 500);
  EXPECT_EQ(GetWorksheetFieldVal(462, 0, 1138), 0);
  EXPECT_TRUE(StoredChecked(462, 1, 1196));
  EXPECT_EQ(GetWorksheetFieldStr(462, 0, 714), "ON");
  EXPECT_EQ(GetFieldLst(2618) ? *GetFieldLst(2618) : QStringList(), QStringList{"ceOtherReceipts"});
  // Costs alone, described: no proceeds, no type.
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 2097);
  EXPECT_EQ(Edit("DescEdit")->text(), "");  // a new receipt
  Type(Edit("DescEdit"), "Costs only");
  Type(Edit("CostsEdit"), "80");
  ExpectNextChecked(nullptr, "", 2097, 2098);
  EXPECT_FALSE(StoredChecked(462, 2, 1196));
  EXPECT_EQ(GetWorksheetFieldStr(462, 1, 714), "");
  // Nothing entered: no receipt is kept.
  Click(frame->BtnYes);
  ExpectNextChecked(nullptr, "", 2097, 2098);
  EXPECT_EQ(GetWorksheetCount(462), 2);
}

TEST_F(CapitalGainsEvents, ARightsGainMayBeDeferredWhenItsRolloverIsNotFromAMarriageBreakdown) {
  Jump(2075);
  EXPECT_EQ(CGTWorksheetKind, 457);
  auto* deferYes = Shown<QRadioButton>("rbDeferYes");
  auto* deferNo = Shown<QRadioButton>("rbDeferNo");
  Type(Edit("DescEdit"), "Easement");
  Type(Edit("ProceedsEdit"), "5000");
  // Leaving the description chose the non-active type.
  EXPECT_EQ(Shown<QComboBox>("TypeTextComboBox")->currentText(), "ON – Non-active asset – Other asset or CGT event");
  Type(Edit("CostsEdit"), "1000");
  EXPECT_FALSE(deferYes->isEnabled());  // no rollover answer yet
  Tick("Q2YesCheckBox");
  EXPECT_TRUE(deferYes->isEnabled());
  EXPECT_TRUE(deferNo->isChecked());  // No until the user says otherwise
  // From a marriage breakdown the gain is deferred whatever was chosen.
  Tick("Q3YesCheckBox");
  EXPECT_FALSE(deferYes->isEnabled());
  EXPECT_FALSE(deferNo->isChecked());
  ExpectNextChecked(nullptr, "", 2075, 2081);
  EXPECT_TRUE(StoredChecked(457, 1, 1148));
  EXPECT_FALSE(StoredChecked(457, 1, 1149));
  EXPECT_TRUE(StoredChecked(457, 1, 1196));
  EXPECT_EQ(GetWorksheetFieldStr(457, 0, 714), "ON");
  // Reopened from the pick list: the answers as stored; No to the marriage breakdown opens the
  // question again with No, and the user's Yes is stored.
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 2075);
  frame->lstPickList->setCurrentRow(0);
  frame->lstPickListClick();
  Settle();
  ASSERT_EQ(Edit("DescEdit")->text(), "Easement");
  deferYes = Shown<QRadioButton>("rbDeferYes");
  deferNo = Shown<QRadioButton>("rbDeferNo");
  EXPECT_TRUE(Shown<QCheckBox>("Q3YesCheckBox")->isChecked());
  EXPECT_FALSE(deferYes->isEnabled());
  Tick("Q3NoCheckBox");
  EXPECT_TRUE(deferYes->isEnabled());
  EXPECT_TRUE(deferNo->isChecked());
  Tick(deferYes);
  ExpectNextChecked(nullptr, "", 2075, 2081);
  EXPECT_TRUE(StoredChecked(457, 1, 1148));
  EXPECT_FALSE(StoredChecked(457, 1, 1149));
  // No to the rollover takes the marriage answer away; a loss leaves the stored deferral alone.
  Click(frame->BtnYes);
  frame->lstPickList->setCurrentRow(0);
  frame->lstPickListClick();
  Settle();
  Tick("Q2NoCheckBox");
  EXPECT_FALSE(Shown<QCheckBox>("Q3NoCheckBox")->isChecked());
  EXPECT_FALSE(Shown<QCheckBox>("Q3NoCheckBox")->isEnabled());
  Type(Edit("CostsEdit"), "9000");
  EXPECT_FALSE(Shown<QRadioButton>("rbDeferYes")->isEnabled());
  ExpectNextChecked(nullptr, "", 2075, 2081);
  EXPECT_TRUE(StoredChecked(457, 1, 1148));
  EXPECT_FALSE(StoredChecked(457, 1, 723));
  EXPECT_TRUE(StoredChecked(457, 1, 721));
  EXPECT_EQ(GetWorksheetFieldVal(457, 0, 1141), 4000);
  EXPECT_EQ(GetWorksheetCount(457), 1);
}

TEST_F(CapitalGainsEvents, ARightWithOnlyAnswersTickedIsNotKept) {
  Jump(2075);
  Tick("Q2YesCheckBox");
  Tick("Q3NoCheckBox");
  ExpectNextChecked(nullptr, "", 2075, 2081);
  EXPECT_FALSE(HasWorksheets(457));
}

// ---- every route off the screens stores the same -----------------------------------------------

class CapitalGainsEventRoutes : public walk::TWalkTest {
 protected:
  void SetUp() override {
    walk::TWalkTest::SetUp();
    ResetHandOver();
  }
  void TearDown() override {
    walk::TWalkTest::TearDown();
    ResetHandOver();
  }
  static void ResetHandOver() {
    CGTWorksheetKind = CGTWorksheetNumber = 0;
    ReopenCGTWorksheet = false;
    CGTMode = false;
  }
  template <class T>
  static T* Named(const char* name) {
    return FrameWnd->CurrentScreen()->findChild<T*>(QLatin1String(name));
  }
  static void TypeInto(const char* name, const QString& text) {
    auto* e = Named<TTaxEdit>(name);
    ASSERT_NE(e, nullptr) << name;
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // A fresh program on the screen `here`, reached from another item.
  void StartAt(int here) {
    CloseWindow();
    FreshProgramState();
    ResetHandOver();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1964"));
    Show(1401);
    Show(here);
    ASSERT_EQ(CurrentScreenNo, here) << Said();
  }
  // Leaves the screen `here` by the route (on a screen with the pick list, its new entry is the
  // navigator's route: the asset is stored and a new one shown). A screen that keeps the user (a
  // save or the close box while an asset is open) is then left with Next.
  void Leave(walk::TLeaveRoute route, int here) {
    Messages().Clear();
    switch (route) {
      case walk::TLeaveRoute::Next: walk::Next(); break;
      case walk::TLeaveRoute::Back: walk::Click(FrameWnd->BtnPrev); break;
      case walk::TLeaveRoute::Navigator:
        if (FrameWnd->ActionPanel->isVisible()) {
          // The pick list stands in the navigator's place: its new entry leaves the asset.
          QListWidget* list = FrameWnd->lstPickList;
          list->setCurrentRow(list->count() - 1);
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->currentItem()).center());
          Settle();
          EXPECT_EQ(Named<TTaxEdit>("DescEdit")->text(), QString()) << Said();
          return;
        } else {
          walk::ChooseInNavigator(2125);
        }
        break;
      case walk::TLeaveRoute::SaveAs: {
        QAction* saveAs = form->FindMenuAction(QStringLiteral("saveas"));
        ASSERT_NE(saveAs, nullptr);
        if (saveAs->isEnabled()) SaveAs(home.filePath(QStringLiteral("route.tax")));
        EXPECT_EQ(walk::Position(), here) << Said();
        walk::Next();
        break;
      }
      case walk::TLeaveRoute::Close:
        form->close();
        Settle();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(walk::Position(), here) << Said();
        walk::Next();
        break;
    }
    EXPECT_NE(walk::Position(), here) << Said();
  }
  static constexpr walk::TLeaveRoute kRoutes[] = {walk::TLeaveRoute::Next, walk::TLeaveRoute::Back,
                                                  walk::TLeaveRoute::Navigator, walk::TLeaveRoute::SaveAs,
                                                  walk::TLeaveRoute::Close};
};

TEST_F(CapitalGainsEventRoutes, EveryRouteOffAReceiptAndARightStoresTheSame) {
  for (walk::TLeaveRoute route : kRoutes) {
    SCOPED_TRACE(walk::RouteName(route));
    ASSERT_NO_FATAL_FAILURE(StartAt(2097));
    TypeInto("DescEdit", QStringLiteral("Compensation"));
    TypeInto("ProceedsEdit", QStringLiteral("1000"));
    TypeInto("CostsEdit", QStringLiteral("200"));
    ASSERT_NO_FATAL_FAILURE(Leave(route, 2097));
    ASSERT_EQ(GetWorksheetCount(462), 1);
    EXPECT_EQ(GetWorksheetFieldStr(462, 0, 710), QStringLiteral("Compensation"));
    EXPECT_EQ(GetWorksheetFieldVal(462, 0, 1138), 800);
    EXPECT_TRUE(GetWorksheetValue(462, 0, 1196).toBool());
    EXPECT_EQ(GetWorksheetFieldStr(462, 0, 714), QStringLiteral("ON"));

    ASSERT_NO_FATAL_FAILURE(StartAt(2075));
    TypeInto("DescEdit", QStringLiteral("Easement"));
    TypeInto("ProceedsEdit", QStringLiteral("3000"));
    walk::Click(Named<QCheckBox>("Q2YesCheckBox"));
    walk::Click(Named<QCheckBox>("Q3NoCheckBox"));
    walk::Click(Named<QRadioButton>("rbDeferYes"));
    ASSERT_NO_FATAL_FAILURE(Leave(route, 2075));
    ASSERT_EQ(GetWorksheetCount(457), 1);
    EXPECT_EQ(GetWorksheetFieldVal(457, 0, 1138), 3000);
    EXPECT_TRUE(GetWorksheetValue(457, 0, 720).toBool());
    EXPECT_TRUE(GetWorksheetValue(457, 0, 723).toBool());
    EXPECT_TRUE(GetWorksheetValue(457, 0, 1148).toBool());
    EXPECT_FALSE(GetWorksheetValue(457, 0, 1149).toBool());
    EXPECT_EQ(GetWorksheetFieldStr(457, 0, 714), QStringLiteral("ON"));
  }
}

}  // namespace
