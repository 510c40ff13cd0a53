/*
 * Checks the summary screens, which list a section's items with their amounts, and the
 * introduction screens that lead into a section. A test fills the field store, builds a screen and
 * then asks the screen's tag methods directly for the text, font or icon of an item. Navigation is
 * checked by calling the handler a screen leaves in the fake frame and reading the global page and
 * sub-screen it sets. The fixture counts the calls made through the summary hooks. Fields, review
 * marks and position are global, so they are set afresh before each test.
 */
#include "SectionSummary.h"

#include "ChildForm.h"
#include "ControlSeams.h"
#include "FakeInterviewFrame.h"
#include "FieldStore.h"
#include "InterviewPosition.h"
#include "ProgramIdentity.h"
#include "ReviewManager.h"
#include "ScreenNavigationConfig.h"
#include "TaxQuestions.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QUrl>

namespace {

// A value of its own, so a font that carries it must have got it through the titleColor hook and
// not from the plain font.
constexpr uint32_t kTitleColor = 0x27B35A;

class SectionSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    Messages().Clear();
    TReviewManager::Clear();
    RegisterReviewItems();
    SetInterviewFrame(&frame);
    // The hooks capture the fixture, so TearDown has to replace them before the fixture is
    // destroyed.
    SetSummaryScreenHooks({.recalcDerivedFields = [this] { ++recalcs; },
                           .calcTaxEstimate = [this] { ++estimates; },
                           .postShowCurrentScreen = [this] { ++posts; },
                           .titleColor = [] { return kTitleColor; },
                           .hideHelpButton = [this] { ++helpHidden; }});
    nextButton.setObjectName(QStringLiteral("BtnNext"));
    CurrentPage = 0;
    CurrentSubScreen = 0;
  }
  // The frame and the hooks point into this fixture, and a test's openUrl captures one of its
  // locals; left in place, they would dangle in the next test.
  void TearDown() override {
    SetInterviewFrame(nullptr);
    SetSummaryScreenHooks({});
    TReviewManager::Clear();
    VisionImpairedMode = false;
    ControlSeams().openUrl = nullptr;
  }
  // Page and sub-screen as one number: page 35, sub-screen 1 gives 3501. This is unambiguous while
  // sub-screens stay below 100.
  int Position() const { return CurrentPage * 100 + CurrentSubScreen; }
  // Shows a screen (its hooks are registered then) and presses Next.
  void PressNext(QWidget& screen) {
    screen.show();
    QApplication::processEvents();
    // A failed ASSERT leaves only this helper and the calling test runs on; it still keeps an
    // empty handler from being called.
    ASSERT_TRUE(frame.next);
    frame.next(&nextButton);
  }
  TFakeFrame frame;
  QObject nextButton;
  int recalcs = 0, estimates = 0, posts = 0, helpHidden = 0;
};

TEST_F(SectionSummaryTest, IncomeSummaryLinesAndAmounts) {
  SetFieldVal(1347, -40);  // a negative credit shows nothing
  SetFieldVal(394, 52000);
  SetFieldVal(364, -2500);  // a negative income keeps its sign
  // Some amounts are worked out from two fields. With 300 here and 25 in field 78, the tag for 78
  // reads 325.00; 12,625 in field 1352 less 125 in field 226 reads 12,500.00.
  SetFieldVal(77, 300);
  SetFieldVal(78, 25);
  SetFieldVal(1352, 12625);
  SetFieldVal(226, 125);
  SetFieldVal(63, 10.5);
  // Built only after the fields are filled; building it is also what asks for the one
  // recalculation checked below.
  TQIncSum screen;
  EXPECT_EQ(screen.windowTitle(), QStringLiteral("Income summary"));
  EXPECT_EQ(screen.HelpContext, 300);
  EXPECT_EQ(recalcs, 1);
  const QStringList lines = screen.SummaryTextLbl->Text();
  ASSERT_EQ(lines.size(), 28);
  // The label's text holds markup and not amounts: "V1347" stands where the text returned for
  // field 1347 goes.
  EXPECT_EQ(lines[0], QStringLiteral("<AR;X500;T1>Credits/Tax withheld<AR;X700>Income<.>"));
  EXPECT_EQ(lines[1],
            QStringLiteral("<Y15;AL;X2;iSalary><AR;X32;C12;fSalary-Number;J655>1.<J;.><fSalary-Caption;X42;AL;"
                           "G501>Salary or wages<G;AR;X500;V1347><AR;X700;V394><.>"));
  EXPECT_EQ(lines[13], QStringLiteral("<AL;X2;iFunds><AR;X32;C12;fFunds-Number;J583>MF<J;.><fFunds-Caption;X42;AL;"
                                      "G301>Managed funds<G><.>"));
  EXPECT_EQ(lines[27], QStringLiteral("<AL;X42;T1>Total<T0;AR;X500;V1352><AR;X700;V80><.>"));

  // Formats differ by field: 394 and 364 show whole numbers, 78, 1352 and 63 two decimals. Fields
  // 192 and 599 were not filled and give no text.
  const struct {
    int field;
    const char* text;
  } cases[] = {{1347, ""},          {394, "52,000"}, {364, "-2,500"}, {78, "325.00"},
               {1352, "12,500.00"}, {63, "10.50"},   {192, ""},       {599, ""}};
  for (const auto& c : cases) EXPECT_EQ(screen.SummaryTextLblScreenTag(c.field), QLatin1String(c.text)) << c.field;

  screen.resize(800, 600);
  screen.show();
  QApplication::processEvents();
  EXPECT_EQ(helpHidden, 1);
  // The plain text is taken from the shown label, so it proves that the tags were replaced by the
  // amounts, which the direct calls above do not.
  const QString plain = screen.SummaryTextLbl->GetPlainText();
  EXPECT_TRUE(plain.contains(QStringLiteral("Salary or wages"))) << plain.toStdString();
  EXPECT_TRUE(plain.contains(QStringLiteral("52,000")));
  EXPECT_TRUE(plain.contains(QStringLiteral("12,500.00")));
}

TEST_F(SectionSummaryTest, ItemsWithDataAreBoldAndReviewItemsCarryTheIcon) {
  SetFieldStr(73, QStringLiteral("420"));    // interest has data
  MarkForReview(QStringLiteral("TQ17_01"));  // dividends wait for review
  TQIncSum screen;
  const TMarkupFont plain;
  // An item has two font tags. With data both turn bold, but only the caption takes the title
  // colour; the number keeps the colour passed in.
  const TMarkupFont interestCaption = screen.SummaryTextLblFontTag(QStringLiteral("Interest-Caption"), plain);
  EXPECT_TRUE(interestCaption.style & fsBold);
  EXPECT_EQ(interestCaption.color, kTitleColor);
  const TMarkupFont interestNumber = screen.SummaryTextLblFontTag(QStringLiteral("Interest-Number"), plain);
  EXPECT_TRUE(interestNumber.style & fsBold);
  EXPECT_EQ(interestNumber.color, plain.color);
  const TMarkupFont dividends = screen.SummaryTextLblFontTag(QStringLiteral("Dividends-Caption"), plain);
  EXPECT_TRUE(dividends.style & fsBold);
  EXPECT_EQ(dividends.color, plain.color);  // review keeps the plain colour
  TMarkupFont bold = plain;
  bold.style = fsBold;
  // The font passed in is already bold here. The income summary takes the bold away from an item
  // without data, whereas the offsets summary below leaves it.
  EXPECT_FALSE(screen.SummaryTextLblFontTag(QStringLiteral("Rent-Caption"), bold).style & fsBold);
  EXPECT_EQ(screen.SummaryTextLblIconTag(QStringLiteral("Dividends")), tlkAttention);
  EXPECT_EQ(screen.SummaryTextLblIconTag(QStringLiteral("Interest")), tlkNone);

  // The income summary keeps each status for as long as it is shown.
  MarkReviewed(QStringLiteral("TQ17_01"));
  EXPECT_EQ(screen.SummaryTextLblIconTag(QStringLiteral("Dividends")), tlkAttention);
  TQRebSum offsets;
  EXPECT_EQ(offsets.SummaryTextLblIconTag(QStringLiteral("Dividends")), tlkNone);
  // Offsets keep a bold style that no status asks for.
  EXPECT_TRUE(offsets.SummaryTextLblFontTag(QStringLiteral("Senior-Caption"), bold).style & fsBold);
}

TEST_F(SectionSummaryTest, ForeignIncomeCellsThatAreNoNumberCountAsNoAmount) {
  // Tax paid on previous income (column 5 of list 2631): "n/a" counts 0, "12" makes the item
  // one with data, and neither stops the summary.
  QStringList rows(12);
  rows[0] = QStringLiteral("Rent abroad");
  rows[5] = QStringLiteral("n/a");
  SetFieldLst(2631, rows);
  const TMarkupFont plain;
  // Builds a new screen on each call, because an income summary holds on to the statuses it has
  // found and would not see the changed list.
  const auto foreignIsBold = [&] {
    TQIncSum screen;
    return static_cast<bool>(screen.SummaryTextLblFontTag(QStringLiteral("Foreignsource-Caption"), plain).style &
                             fsBold);
  };
  // Starts as true so that the check for false passes only if the lambda has run and returned.
  bool bold = true;
  EXPECT_NO_THROW(bold = foreignIsBold());
  EXPECT_FALSE(bold);
  rows[6] = QStringLiteral("Shares");
  rows[11] = QStringLiteral("12");
  SetFieldLst(2631, rows);
  EXPECT_NO_THROW(bold = foreignIsBold());
  EXPECT_TRUE(bold);
  EXPECT_TRUE(Messages().shown.empty());
}

TEST_F(SectionSummaryTest, OffsetAndOtherItemAmounts) {
  SetFieldStr(103, QStringLiteral("A"));
  SetFieldVal(99, 1234.5);
  TQRebSum offsets;
  const QStringList lines = offsets.SummaryTextLbl->Text();
  ASSERT_GE(lines.size(), 14);
  EXPECT_EQ(lines[1], QStringLiteral("<AL;X2;iSenior><AR;X42;C12;fSenior-Number;J219>T2.<J;.><fSenior-Caption;X47;AL;"
                                     "G5601>Senior Kelvandians<G;AR;X600;V103><.>"));
  // This item's amount column holds fixed text pointing to another item, where the senior item
  // above has a V tag.
  EXPECT_EQ(lines[12], QStringLiteral("<AL;X2;iEntrepreneurs><AR;X42;C12;fEntrepreneurs-Number;J455>T13.<J;.>"
                                      "<fEntrepreneurs-Caption;X47;AL;G6551>Entrepreneurs tax offset<G;AR;X600>"
                                      "see Entrepreneurs tax offset below<.>"));
  EXPECT_EQ(offsets.SummaryTextLblScreenTag(103), QStringLiteral("A"));
  // Here the amount keeps the decimals it has, "1,234.5", where the income summary fills up to
  // two.
  EXPECT_EQ(offsets.SummaryTextLblScreenTag(99), QStringLiteral("1,234.5"));
  EXPECT_EQ(offsets.SummaryTextLblScreenTag(112), QString());

  TQDedSum deductions;
  EXPECT_EQ(deductions.SummaryTextLbl->Text().value(0),
            QStringLiteral("<AL;X2;iCar><AR;X42;C12;fCar-Number;J51>D1.<J;.><fCar-Caption;X47;AL;G3601>Work-related "
                           "car expenses<G;AR;X600;V81><.>"));

  TQOthSum other;
  // Building the offsets and deductions summaries above asked for no estimate; the one counted
  // comes from this screen.
  EXPECT_EQ(estimates, 1);
  EXPECT_EQ(other.SummaryTextLblScreenTag(226), QString());
  // ENTERED_ZERO marks a zero that was typed in. It shows as "0.00", while the unset field one
  // step earlier shows nothing.
  SetFieldVal(226, ENTERED_ZERO);
  EXPECT_EQ(other.SummaryTextLblScreenTag(226), QStringLiteral("0.00"));
  SetFieldVal(226, 1500);
  EXPECT_EQ(other.SummaryTextLblScreenTag(226), QStringLiteral("1,500.00"));
  // No value is stored under 9999. Its answer comes from fields 2702 and 2703: empty with neither,
  // "Y" after the first is checked and "N" once the second is.
  EXPECT_EQ(other.SummaryTextLblScreenTag(9999), QString());
  SetFieldChecked(2702);
  EXPECT_EQ(other.SummaryTextLblScreenTag(9999), QStringLiteral("Y"));
  SetFieldChecked(2703);
  EXPECT_EQ(other.SummaryTextLblScreenTag(9999), QStringLiteral("N"));
  SetFieldVal(2678, 20500);
  EXPECT_EQ(other.SummaryTextLblScreenTag(2678), QStringLiteral("20,500"));
  EXPECT_EQ(other.SummaryTextLblScreenTag(2677), QString());
}

TEST_F(SectionSummaryTest, MedicareSummaryAnswersAndSubLines) {
  TQMedSum screen;
  EXPECT_FALSE(screen.GetAutoTabOrder());
  EXPECT_FALSE(screen.SummaryTextLbl->Transparent());
  // Three states of one answer: nothing checked is empty, 119 gives "N" and 120 gives "Y". The
  // same screen is asked each time, so the fields are read at the call.
  EXPECT_EQ(screen.SummaryTextLblScreenTag(120), QString());
  SetFieldChecked(119);
  EXPECT_EQ(screen.SummaryTextLblScreenTag(120), QStringLiteral("N"));
  SetFieldChecked(120);
  EXPECT_EQ(screen.SummaryTextLblScreenTag(120), QStringLiteral("Y"));
  const TMarkupFont plain;
  // The lines below an item use the bare field number as their font tag. A value in 113 makes bold
  // both its own line and the caption of item M1.
  EXPECT_FALSE(screen.SummaryTextLblFontTag(QStringLiteral("113"), plain).style & fsBold);
  SetFieldVal(113, 2);
  const TMarkupFont sub = screen.SummaryTextLblFontTag(QStringLiteral("113"), plain);
  EXPECT_TRUE(sub.style & fsBold);
  EXPECT_EQ(sub.color, kTitleColor);
  const TMarkupFont m1 = screen.SummaryTextLblFontTag(QStringLiteral("M1-Caption"), plain);
  EXPECT_TRUE(m1.style & fsBold);
  EXPECT_EQ(m1.color, kTitleColor);
}

TEST_F(SectionSummaryTest, SummariesMoveOn) {
  {
    TQIncSum income;
    PressNext(income);
    EXPECT_EQ(Position(), 3501);
  }
  {
    TQDedSum deductions;  // registered when created
    ASSERT_TRUE(frame.next);
    frame.next(nullptr);  // not the Next button: nothing
    // Still the position the income summary left, so a sender other than the button changes
    // nothing.
    EXPECT_EQ(Position(), 3501);
    frame.next(&nextButton);
    EXPECT_EQ(Position(), 5401);
  }
  {
    TQOthSum other;
    PressNext(other);
    EXPECT_EQ(Position(), 3101);
    EXPECT_EQ(posts, 1);
  }
  TQRebSum offsets;
  // A click passes its target as one number, split into page and sub-screen: 6510 is page 65,
  // sub-screen 10. It also posts the showing of the screen, which takes the count from 1 to 2.
  offsets.SummaryTextLblScreenClick(6510);
  EXPECT_EQ(Position(), 6510);
  EXPECT_EQ(posts, 2);
}

TEST_F(SectionSummaryTest, DeductionsIntroductionStartsWhereTheReturnNeedsIt) {
  TQDedOvr_01 screen;
  // The same screen is asked three times as conditions are added. The review mark outranks the
  // checked field: 2344 is still checked when the target becomes 3502.
  PressNext(screen);
  EXPECT_EQ(Position(), 3601);
  SetFieldChecked(2344);
  frame.next(&nextButton);
  EXPECT_EQ(Position(), 3511);
  MarkForReview(QStringLiteral("TQPlad"));
  frame.next(&nextButton);
  EXPECT_EQ(Position(), 3502);

  QUrl opened;
  // Replaced so that no browser is opened. Only the scheme is checked, which leaves the page
  // itself free to change.
  ControlSeams().openUrl = [&](const QUrl& url) { opened = url; };
  screen.OccupationLblScreenClick();
  EXPECT_EQ(opened.scheme(), QStringLiteral("https"));
}

TEST_F(SectionSummaryTest, TaxOffsetsIntroductionTestsTheIncome) {
  // The limit is inclusive: 150,000 still goes to 5501 and 150,001 to 5533. An incomplete income,
  // or a spouse whose part is incomplete, leads to 5501 however high the income is.
  const struct {
    bool complete;
    double taxable;
    bool spouse;
    bool spouseComplete;
    int target;
  } cases[] = {
      {true, 150000, false, false, 5501}, {true, 150001, false, false, 5533}, {false, 200000, false, false, 5501},
      {true, 150001, true, false, 5501},  {true, 150001, true, true, 5533},
  };
  for (const auto& c : cases) {
    // Without this the spouse and the completion checks of one case would still be set in the
    // next.
    ResetFieldStoreForTest();
    // Complete means that all seven fields from 2728 to 2734 are checked.
    if (c.complete)
      for (int f = 2728; f <= 2734; ++f) SetFieldChecked(f);
    SetFieldVal(96, c.taxable);
    if (c.spouse) {
      SetFieldStr(262, QStringLiteral("Jo Citizen"));
      if (c.spouseComplete) SetFieldChecked(2746);
    }
    TQTaxOffOvr_01 screen;
    PressNext(screen);
    EXPECT_EQ(Position(), c.target) << c.taxable << " spouse " << c.spouse;
  }
}

TEST_F(SectionSummaryTest, IntroductionTextsAndSections) {
  TQIncOvr_01 income;
  const QStringList lines = income.TextLbl1->Text();
  ASSERT_EQ(lines.size(), 19);
  EXPECT_EQ(lines[0], QStringLiteral("<s1>This is where you enter the details of income you have received."));
  EXPECT_EQ(lines[6], QStringLiteral("<X0>2.<X20>Use the <T1>Menu bar<.> located at the top of the screen. Select "
                                     "<T1>Income<.> and then choose the relevant income item to go directly to that "
                                     "item."));
  EXPECT_EQ(lines[10], QStringLiteral("<X0>To view the income items you have entered, select <T1>Income<.> in the "
                                      "<T1>Menu bar<.> and then choose 'Income summary'. Alternatively, click "
                                      "<T1>Income summary<.> in the <T1>Navigator<.>."));
  EXPECT_EQ(lines[13], QStringLiteral(";"));
  // The label holds the texts of both sections and shows one: section 1 as a rule, section 2 in
  // vision impaired mode, as the Medicare screen below shows.
  EXPECT_EQ(income.TextLbl1->CurrentSection(), 1);
  PressNext(income);
  EXPECT_EQ(Position(), 501);

  TQOthOvr_01 other;
  const QStringList o = other.TextLbl1->Text();
  ASSERT_EQ(o.size(), 20);
  EXPECT_TRUE(o[4].endsWith(QStringLiteral("<X0>")));
  EXPECT_TRUE(o[6].startsWith(QStringLiteral("2.<X20>")));
  EXPECT_EQ(o[14], QStringLiteral("\r"));
  PressNext(other);
  EXPECT_EQ(Position(), 7001);

  // Set before the screen is built, since the section is checked straight after that without
  // showing it. TearDown sets it back.
  VisionImpairedMode = true;
  TQMedOvr_01 medicare;
  EXPECT_EQ(medicare.TextLbl1->CurrentSection(), 2);
  EXPECT_TRUE(medicare.TextLbl1->Text()[14].startsWith(
      QStringLiteral("<s2>This is where you enter the details of Medicare levy exemptions")));
}

}  // namespace

// Item A2 shows a part-year threshold only where one is claimed: the estimate's threshold (field
// 883) is 6,000 for every full-year resident and no A2 claim; 4 months claimed give 2,000, as
// the A2 screens work it out (500 a month).
TEST_F(SectionSummaryTest, PartYearThresholdOnlyWhenClaimed) {
  SetFieldVal(883, 6000);
  TQOthSum other;
  EXPECT_EQ(other.SummaryTextLblScreenTag(883), QString());
  // The same screen now gives another text, so the claim is looked up at each call: 4 x 500 is
  // 2,000, and the stored 6,000 is not shown.
  SetFieldVal(123, 4);
  EXPECT_EQ(other.SummaryTextLblScreenTag(883), QStringLiteral("2,000"));
}
