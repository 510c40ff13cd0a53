// Item 18, capital gains: the receipts and rights entered on one screen (other receipts 2097,
// creation of rights 2075), the date of the CGT event and its proceeds (the 2013 family and 2046
// for depreciating assets), and the rollover and exemption questions (2014/2027, 2039, 2049 and
// family), worked as a user does in the interview frame; and every route off them.

#include "CGTCommon.h"
#include "CapitalGains/CGTScreens.h"
#include "FieldStore.h"
#include "ScreenTestSupport.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "WalkTestSupport.h"
#include "Worksheets.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

class CapitalGainsEvents : public ScreenTestWithSessionReset {
 protected:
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
  // Leaves the asset screen shown for one without a worksheet, so that the test may change the
  // stored assets (the screen shown would store its own window over them when left).
  void Park() { ShowAfresh(2125); }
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

// ---- the date of the CGT event and the capital proceeds ------------------------------------------

// A cost element row of section 3: the element and the date it was incurred.
QStringList CostRow(const char* element, const char* incurred, const char* amount) {
  return {QString::fromUtf8(element), QString::fromUtf8(incurred), "", "", QString::fromUtf8(amount), "", "", ""};
}

TEST_F(CapitalGainsEvents, TheEventDateIsCheckedAgainstTheAssetsDatesAndCosts) {
  // Shares with costs incurred up to 15/06/2009; real estate acquired 01/02/2003 with a cost base
  // calculated on 01/07/2005.
  StoreAsset(451, 1, {{710, "Telco"}, {714, "SN"}, {726, "01/02/2003"}});
  SelectWorksheet(451, 1);
  SetFieldLst(737, CostRow("1 - Acquisition or purchase cost of the CGT asset", "01/02/2003", "5000") +
                       CostRow("2B - Incidental costs that relate to the CGT event", "15/06/2009", "90"));
  StoreWorksheet(451, 1);
  StoreAsset(454, 1, {{710, "Flat"}, {714, "RN"}, {726, "01/02/2003"}, {729, "01/07/2005"}});
  const char* early =
      "The date of acquisition cannot be earlier than 20 September 1985 - assets acquired\r\nbefore this date are "
      "generally not subject to CGT although there is an exception\r\nfor some shares and trust interests.";
  const char* late =
      "The date on which the asset was disposed of cannot be earlier than the date on which any expense was incurred.";
  const struct {
    int kind, screen;
    const char *date, *proceeds;
    const char* message;
    const char* focus;
  } cases[] = {
      {451, 2013, "", "", nullptr, ""},
      {451, 2013, "19/09/1985", "", early, "DateofCGTEventEdit"},  // before any other rule
      {451, 2013, "10/06/2009", "1000", late, "DateofCGTEventEdit"},
      {451, 2013, "15/06/2009", "1000", nullptr, ""},  // on the day of the last cost
      {451, 2013, "", "1000", "You must enter the date of the CGT event.", "DateofCGTEventEdit"},
      {454, 2038, "01/01/2003", "1000", "Check dates. A CGT event cannot occur prior to the date of acquisition.",
       "DateofCGTEventEdit"},
      {454, 2038, "01/01/2004", "1000",
       "Check dates. The date of the CGT event cannot be earlier than the date of the effective cost base.",
       "DateofCGTEventEdit"},
      {454, 2038, "01/08/2009", "",
       "You must enter the proceeds for this event.\r\nIf gain or loss is being deferred you can enter '0'.",
       "CapitalProceedsEdit"},
      {454, 2038, "01/08/2009", "0", nullptr, ""},  // an entered zero is an amount
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + c.date + "/" + c.proceeds);
    HandOver(c.kind, 1);
    ASSERT_NO_FATAL_FAILURE(ShowAfresh(c.screen));
    Type(Edit("DateofCGTEventEdit"), QString::fromUtf8(c.date));
    Type(Edit("CapitalProceedsEdit"), QString::fromUtf8(c.proceeds));
    ExpectNextChecked(c.message, c.focus, c.screen, c.screen + 1);
  }
  EXPECT_EQ(GetWorksheetFieldStr(454, 0, 739), "01/08/2009");
  EXPECT_EQ(GetWorksheetValue(454, 0, 742).toDouble(), ENTERED_ZERO);
}

TEST_F(CapitalGainsEvents, TheTypeAndEventListsTheUserCannotChangeNeverChangeTheAsset) {
  const struct {
    int kind, screen;
    const char *type, *event;
    const char* shownType;  // empty: a code the kind's list does not hold shows nothing
    int bodySection;
    int next;
  } cases[] = {
      {451, 2013, "SN", "C2", "SN – Non-active asset – Shares", 2, 2014},
      {451, 2013, "RA", "F5", "", 2, 2014},
      {455, 2058, "A ", "K5", "A  – Collectables", 1, 2059},
      {1870, 2093, "FA", "Q9", "FA - Active asset - Forestry managed investment scheme interet", 1, 2094},
      {458, 2046, "UA", "A1", "", 0, 2049},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    ASSERT_NO_FATAL_FAILURE(Park());
    StoreAsset(c.kind, 1, {{710, "Asset"}, {714, c.type}, {1100, c.event}, {726, "01/02/2003"}});
    HandOver(c.kind, 1);
    ASSERT_NO_FATAL_FAILURE(ShowAfresh(c.screen));
    auto* type = Shown<QComboBox>("TypeTextComboBox");
    EXPECT_FALSE(type->isEnabled());
    EXPECT_EQ(type->currentText(), QString::fromUtf8(c.shownType));
    if (c.bodySection) {
      EXPECT_EQ(Shown<TTextLbl>("BodyLbl1")->CurrentSection(), c.bodySection);
      EXPECT_FALSE(Shown<QComboBox>("CGTEventTextComboBox")->isVisible());
    }
    ExpectNextChecked(nullptr, "", c.screen, c.next);
    EXPECT_EQ(GetWorksheetFieldStr(c.kind, 0, 714), QString::fromUtf8(c.type));
    EXPECT_EQ(GetWorksheetFieldStr(c.kind, 0, 1100), QString::fromUtf8(c.event));
  }
}

TEST_F(CapitalGainsEvents, ADepreciatingAssetsEventIsCheckedWithItsCostAndDecline) {
  StoreAsset(458, 1, {{710, "Truck"}, {714, "ON"}, {726, "01/03/2000"}});
  SetFieldChecked(2619);
  const char* mustEnter =
      "You must enter amounts in 'Cost', 'Termination value' and 'Date of CGT event' before moving on.";
  const struct {
    const char *cost, *value, *date;
    bool pool;
    const char *use, *reductions, *decline;
    const char* message;
    const char* focus;
  } cases[] = {
      {"", "", "", false, "", "", "", nullptr, ""},
      {"5000", "2000", "", false, "", "", "", mustEnter, "DateofCGTEventEdit"},
      {"", "2000", "30/06/2010", false, "80", "", "", mustEnter, "AssetCost"},
      {"5000", "", "30/06/2010", false, "80", "", "", mustEnter, "CapitalProceedsEdit"},
      {"5000", "2000", "30/06/2010", false, "", "", "",
       "You must fill in either 'Taxable use percentage' or both 'Sum of reductions' and 'Total decline' before "
       "moving on.",
       "LVPFractionEdt"},
      {"5000", "2000", "30/06/2010", true, "", "", "", "You must fill in 'Taxable use percentage' before moving on.",
       "LVPFractionEdt"},
      {"5000", "2000", "30/06/2010", false, "80", "100", "",
       "Only 'Taxable use percentage' or 'Sum of reductions' and 'Total decline' can be present.", "LVPFractionEdt"},
      {"5000", "2000", "30/06/2010", false, "", "100", "", "Both 'Sum of reductions' and 'Total decline' are required.",
       "SumofRednEdt"},
      {"5000", "2000", "30/06/2010", false, "", "300", "200",
       "'Total decline' must be greater than or equal to 'Sum of reductions'.", "TotDeclEdt"},
      {"5000", "2000", "01/01/2000", false, "80", "", "",
       "Check dates. A CGT event cannot occur prior to the date of acquisition.", "DateofCGTEventEdit"},
      {"5000", "2000", "30/06/2010", false, "", "300", "300", nullptr, ""},
      {"5000", "0", "30/06/2010", true, "80", "", "", nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cost) + "/" + c.value + "/" + c.date + "/" + c.use + "/" + c.reductions + "/" +
                 c.decline);
    HandOver(458, 1);
    ASSERT_NO_FATAL_FAILURE(ShowAfresh(2046));
    Tick(c.pool ? "rbLVPYes" : "rbLVPNo");
    const std::pair<const char*, const char*> typed[] = {{"AssetCost", c.cost},
                                                         {"CapitalProceedsEdit", c.value},
                                                         {"DateofCGTEventEdit", c.date},
                                                         {"LVPFractionEdt", c.use}};
    for (const auto& [name, text] : typed) Type(Edit(name), QString::fromUtf8(text));
    if (!c.pool) {
      Type(Edit("SumofRednEdt"), QString::fromUtf8(c.reductions));
      Type(Edit("TotDeclEdt"), QString::fromUtf8(c.decline));
    }
    ExpectNextChecked(c.message, c.focus, 2046, 2047);
  }
  // In a low-value pool: no reductions or decline, and the answer shown again when reopened.
  EXPECT_TRUE(StoredChecked(458, 1, 1197));
  EXPECT_TRUE(GetWorksheetFieldStr(458, 0, 711).startsWith("80"));
  EXPECT_EQ(GetWorksheetFieldVal(458, 0, 712), 0);
  // Acquired on or after 1 July 2001: on to the rollover questions, past the cost base sections.
  SetFieldUnchecked(2619);
  HandOver(458, 1);
  ASSERT_NO_FATAL_FAILURE(ShowAfresh(2046));
  EXPECT_TRUE(Shown<QRadioButton>("rbLVPYes")->isChecked());
  EXPECT_FALSE(Edit("SumofRednEdt")->isVisible());
  Tick("rbLVPNo");
  EXPECT_TRUE(Edit("SumofRednEdt")->isVisible());
  Type(Edit("LVPFractionEdt"), "");
  Type(Edit("SumofRednEdt"), "300");
  Type(Edit("TotDeclEdt"), "400");
  ExpectNextChecked(nullptr, "", 2046, 2049);
  EXPECT_FALSE(StoredChecked(458, 1, 1197));
  EXPECT_EQ(GetWorksheetFieldVal(458, 0, 713), 400);
}

// ---- rollovers and the 15-year exemption -----------------------------------------------------------

TEST_F(CapitalGainsEvents, TheRolloverAnswersAreCheckedOnEachScreen) {
  StoreAsset(451, 1, {{710, "Telco"}, {714, "SN"}, {739, "01/08/2009"}});
  StoreAsset(454, 1, {{710, "Flat"}, {714, "RA"}});  // no event date: the rollover need not be answered
  StoreAsset(1869, 1, {{710, "Licence"}, {714, "ON"}, {739, "01/08/2009"}});
  const char* either = "You must select either 'Yes' or 'No'.";
  const struct {
    int kind, screen;
    std::vector<const char*> ticks;
    const char* message;
    const char* focus;
    int next;
  } cases[] = {
      {451, 2014, {}, "You must advise if the gain or loss for this event can be deferred.", "Q2YesCheckBox", 2016},
      {451, 2014, {"Q2YesCheckBox"}, either, "Q3YesCheckBox", 2016},
      {451, 2014, {"Q2YesCheckBox", "Q3NoCheckBox"}, either, "ScripforScripYesCheckBox", 2016},
      {451, 2014, {"Q2YesCheckBox", "ScripforScripYesCheckBox"}, nullptr, "", 2016},  // ticks marriage No too
      {451, 2014, {"Q2NoCheckBox"}, nullptr, "", 2016},
      {454, 2039, {}, nullptr, "", 2040},
      {454, 2039, {"Q2YesCheckBox"}, either, "Q3YesCheckBox", 2040},
      {1869, 2069, {}, "You must advise if the gain or loss for this event can be deferred.", "Q2YesCheckBox", 2070},
      {1869, 2069, {"Q2YesCheckBox", "Q3YesCheckBox"}, nullptr, "", 2070},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + std::to_string(c.ticks.size()));
    ASSERT_NO_FATAL_FAILURE(Park());
    SelectWorksheet(c.kind, 1);
    for (int f = 720; f <= 725; ++f) ClearField(f);
    StoreWorksheet(c.kind, 1);
    HandOver(c.kind, 1);
    ASSERT_NO_FATAL_FAILURE(ShowAfresh(c.screen));
    for (const char* box : c.ticks) Tick(box);
    ExpectNextChecked(c.message, c.focus, c.screen, c.next);
  }
}

TEST_F(CapitalGainsEvents, TheRolloverAnswersFollowEachOther) {
  StoreAsset(451, 1, {{710, "Telco"}, {714, "SA"}, {739, "01/08/2009"}});
  HandOver(451, 1);
  Jump(2014);
  EXPECT_EQ(Shown<TTextLbl>("AssetNameLbl")->GetPlainText().trimmed(), "Telco");
  auto* marriageYes = Shown<QCheckBox>("Q3YesCheckBox");
  auto* marriageNo = Shown<QCheckBox>("Q3NoCheckBox");
  auto* scripYes = Shown<QCheckBox>("ScripforScripYesCheckBox");
  auto* scripNo = Shown<QCheckBox>("ScripforScripNoCheckBox");
  EXPECT_FALSE(marriageYes->isEnabled());  // open only once the rollover is answered Yes
  Tick("Q2YesCheckBox");
  EXPECT_TRUE(scripYes->isEnabled());
  Tick(scripYes);
  EXPECT_TRUE(marriageNo->isChecked());
  Tick(marriageYes);
  EXPECT_FALSE(marriageNo->isChecked());
  EXPECT_TRUE(scripNo->isChecked());
  EXPECT_FALSE(scripYes->isChecked());
  Tick("Q2NoCheckBox");
  for (QCheckBox* box : {marriageYes, marriageNo, scripYes, scripNo}) {
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
  }
  EXPECT_FALSE(Shown<QCheckBox>("Q2YesCheckBox")->isChecked());
  ExpectNextChecked(nullptr, "", 2014, 2016);
  EXPECT_TRUE(StoredChecked(451, 1, 721));
  EXPECT_FALSE(StoredChecked(451, 1, 725));
  EXPECT_FALSE(StoredChecked(451, 1, 722));
}

TEST_F(CapitalGainsEvents, TheExemptionIsForActiveAssetsAndOnlyTheUsersAnswersTakeADeferralBack) {
  // Opened with the exemption ticked and a deferral: nothing is taken back.
  StoreAsset(454, 1, {{710, "Shop"}, {714, "RA"}, {739, "01/08/2009"}});
  SelectWorksheet(454, 1);
  for (int f : {721, 746, 1148}) SetFieldChecked(f);
  StoreWorksheet(454, 1);
  HandOver(454, 1);
  Jump(2039);
  EXPECT_EQ(Shown<TTextLbl>("HeadingLbl")->GetPlainText().trimmed(),
            "You are entering data in the Real estate section of capital gains");
  EXPECT_TRUE(Shown<QCheckBox>("Q1CheckBox")->isChecked());
  // (The calculation screen after Next works the deferral out afresh, so the answer is read in the
  // asset's window while the screen is shown.)
  EXPECT_TRUE(FieldChecked(1148));
  ExpectNextChecked(nullptr, "", 2039, 2040);
  // The user's untick of the exemption takes it back.
  HandOver(454, 1);
  ASSERT_NO_FATAL_FAILURE(ShowAfresh(2039));
  Tick("Q1CheckBox");
  EXPECT_FALSE(FieldChecked(1148));
  ExpectNextChecked(nullptr, "", 2039, 2040);
  EXPECT_FALSE(StoredChecked(454, 1, 1148));
  EXPECT_FALSE(StoredChecked(454, 1, 746));
  // Shares: a stored answer is not taken back by showing; No to the marriage breakdown is.
  ASSERT_NO_FATAL_FAILURE(Park());
  StoreAsset(451, 1, {{710, "Telco"}, {714, "SA"}, {739, "01/08/2009"}});
  SelectWorksheet(451, 1);
  for (int f : {720, 723, 725, 746, 1149}) SetFieldChecked(f);
  SetFieldLst(738, QStringList{"01/01/2005", "", "Return of capital", "100", "", ""});
  StoreWorksheet(451, 1);
  HandOver(451, 1);
  ASSERT_NO_FATAL_FAILURE(ShowAfresh(2014));
  EXPECT_TRUE(Shown<QCheckBox>("Q3NoCheckBox")->isChecked());
  ExpectNextChecked(nullptr, "", 2014, 2015);  // payments: on to their calculation
  EXPECT_TRUE(StoredChecked(451, 1, 1149));
  HandOver(451, 1);
  ASSERT_NO_FATAL_FAILURE(ShowAfresh(2014));
  Tick("Q3YesCheckBox");
  Tick("Q3NoCheckBox");
  ExpectNextChecked(nullptr, "", 2014, 2015);
  EXPECT_FALSE(StoredChecked(451, 1, 1149));
  // A non-active asset cannot have the exemption: the box is unticked and closed.
  ASSERT_NO_FATAL_FAILURE(Park());
  StoreAsset(1870, 1, {{710, "Plantation"}, {714, "FN"}});
  StoreAsset(1870, 2, {{710, "Second lot"}, {714, "FA"}});
  SelectWorksheet(1870, 1);
  SetFieldChecked(746);
  StoreWorksheet(1870, 1);
  HandOver(1870, 1);
  ASSERT_NO_FATAL_FAILURE(ShowAfresh(2094));
  EXPECT_FALSE(Shown<QCheckBox>("Q1CheckBox")->isChecked());
  EXPECT_FALSE(Shown<QCheckBox>("Q1CheckBox")->isEnabled());
  ExpectNextChecked(nullptr, "", 2094, 2095);
  EXPECT_FALSE(StoredChecked(1870, 1, 746));
  // An active forestry interest may have it.
  HandOver(1870, 2);
  ASSERT_NO_FATAL_FAILURE(ShowAfresh(2094));
  Tick("Q1CheckBox");
  ExpectNextChecked(nullptr, "", 2094, 2095);
  EXPECT_TRUE(StoredChecked(1870, 2, 746));
}

TEST_F(CapitalGainsEvents, PersonalUseAndDepreciatingAssetsAreNotAskedAboutTheExemption) {
  for (const auto& [kind, screen] : {std::pair{455, 2059}, std::pair{458, 2049}, std::pair{1869, 2069}}) {
    SCOPED_TRACE(screen);
    ASSERT_NO_FATAL_FAILURE(Park());
    StoreAsset(kind, 1, {{710, "Asset"}, {714, "OA"}});
    HandOver(kind, 1);
    ASSERT_NO_FATAL_FAILURE(ShowAfresh(screen));
    EXPECT_EQ(Shown<QCheckBox>("Q1CheckBox")->isVisible(), kind == 1869);
    EXPECT_EQ(Shown<TTextLbl>("TextLbl3")->GetPlainText().contains("small business rollover concession"), kind == 1869);
  }
}

TEST_F(CapitalGainsEvents, SharesWithoutNonAssessablePaymentsPassOverTheirCalculation) {
  StoreAsset(451, 1, {{710, "Telco"}, {714, "SN"}, {1151, "01/01/2005"}}, {{1152, 900}, {1160, 40}});
  SelectWorksheet(451, 1);
  SetFieldChecked(1198);
  SetFieldLst(1199, QStringList{"a", "b"});
  StoreWorksheet(451, 1);
  HandOver(451, 1);
  Jump(2014);
  ExpectNextChecked(nullptr, "", 2014, 2016);
  for (int f : {1151, 1152, 1160, 1199}) EXPECT_FALSE(GetWorksheetValue(451, 0, f).isValid()) << f;
  EXPECT_FALSE(StoredChecked(451, 1, 1198));
  EXPECT_EQ(GetWorksheetFieldStr(451, 0, 710), "Telco");
}

// ---- every route off the screens stores the same -----------------------------------------------

class CapitalGainsEventRoutes : public walk::TWalkTest {
 protected:
  // A fresh program on the screen `here`, reached from the event selection; with `kind`, the
  // asset of that kind registered as its entry screen hands it over.
  void StartAt(int here, int kind = 0) {
    CloseWindow();
    FreshProgramState();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    SetFieldStr(1, kTFN);
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(27, QStringLiteral("15/03/1964"));
    SetFieldLst(2611, QStringList{QStringLiteral("ceShares")});
    Show(2125);  // the event selection, with the navigator of the item
    if (kind) {
      SelectWorksheet(kind, 1);
      SetFieldStr(710, QStringLiteral("Asset"));
      SetFieldStr(714, QStringLiteral("SA"));
      SetFieldStr(726, QStringLiteral("01/02/2003"));
      StoreWorksheet(kind, 1);
      CGTWorksheetKind = kind;
      CGTWorksheetNumber = 1;
      ReopenCGTWorksheet = true;
    }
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
    TypeField(710, QStringLiteral("Compensation"));
    TypeField(1136, QStringLiteral("1000"));
    TypeField(1137, QStringLiteral("200"));
    ASSERT_NO_FATAL_FAILURE(Leave(route, 2097));
    ASSERT_EQ(GetWorksheetCount(462), 1);
    EXPECT_EQ(GetWorksheetFieldStr(462, 0, 710), QStringLiteral("Compensation"));
    EXPECT_EQ(GetWorksheetFieldVal(462, 0, 1138), 800);
    EXPECT_TRUE(GetWorksheetValue(462, 0, 1196).toBool());
    EXPECT_EQ(GetWorksheetFieldStr(462, 0, 714), QStringLiteral("ON"));

    ASSERT_NO_FATAL_FAILURE(StartAt(2075));
    TypeField(710, QStringLiteral("Easement"));
    TypeField(1136, QStringLiteral("3000"));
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

TEST_F(CapitalGainsEventRoutes, EveryRouteOffTheEventAndRolloverScreensStoresTheSame) {
  for (walk::TLeaveRoute route : kRoutes) {
    SCOPED_TRACE(walk::RouteName(route));
    ASSERT_NO_FATAL_FAILURE(StartAt(2013, 451));
    TypeField(739, QStringLiteral("01/08/2009"));
    TypeField(742, QStringLiteral("7000"));
    ASSERT_NO_FATAL_FAILURE(Leave(route, 2013));
    EXPECT_EQ(GetWorksheetFieldStr(451, 0, 739), QStringLiteral("01/08/2009"));
    EXPECT_EQ(GetWorksheetFieldVal(451, 0, 742), 7000);
    EXPECT_EQ(GetWorksheetFieldStr(451, 0, 714), QStringLiteral("SA"));

    ASSERT_NO_FATAL_FAILURE(StartAt(2014, 451));
    for (const char* box : {"Q2YesCheckBox", "Q3NoCheckBox", "ScripforScripNoCheckBox"})
      walk::Click(Named<QCheckBox>(box));
    ASSERT_NO_FATAL_FAILURE(Leave(route, 2014));
    for (int field : {720, 723, 725}) EXPECT_TRUE(GetWorksheetValue(451, 0, field).toBool()) << field;

    ASSERT_NO_FATAL_FAILURE(StartAt(2046, 458));
    TypeField(715, QStringLiteral("5000"));
    TypeField(742, QStringLiteral("2000"));
    TypeField(739, QStringLiteral("30/06/2010"));
    walk::Click(Named<QRadioButton>("rbLVPYes"));
    TypeField(711, QStringLiteral("80"));
    ASSERT_NO_FATAL_FAILURE(Leave(route, 2046));
    EXPECT_EQ(GetWorksheetFieldVal(458, 0, 715), 5000);
    EXPECT_EQ(GetWorksheetFieldStr(458, 0, 739), QStringLiteral("30/06/2010"));
    EXPECT_TRUE(GetWorksheetValue(458, 0, 1197).toBool());
    EXPECT_TRUE(GetWorksheetFieldStr(458, 0, 711).startsWith(QStringLiteral("80")));
  }
}

}  // namespace
