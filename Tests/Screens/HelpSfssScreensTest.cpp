// The HELP and SFSS debt screens (page 79): the debts worked out as the amounts are typed, the one
// check, the questions that delete a group, and the screens of downloaded balances.

#include "OffsetScreenTestSupport.h"
#include "PrefillDownload.h"
#include "PrefillSections.h"
#include "ReviewManager.h"

#include <QRadioButton>
#include <optional>

namespace {

using namespace prefill;

// Tests the debt screens as a chain: 7902 and 7903 for HELP, 7904 and 7905 for SFSS, then either
// the income-test review at 7908 or the end at 8001. Debts are worked out when an edit loses the
// focus, so Enter types and then tabs away. DownloadBalances runs a whole download, which leaves
// the review mark that makes item 7901 open on the downloaded balances instead of its first
// question. Field 2748 decides whether a remaining debt still needs the review, and 2341 marks
// balances taken over from the download.
class HelpSfssScreensTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    // The two places where the interview goes on after the debts; the tests need to arrive there,
    // not to work through them.
    StandIn({7908, 8001});
  }
  TTaxEdit* Edit(const char* name) const { return Screen()->Named<TTaxEdit>(name); }
  QRadioButton* Option(char letter) const {
    return Screen()->findChild<QRadioButton*>(QStringLiteral("RadioButton") + QLatin1Char(letter));
  }
  // Types an amount and leaves the edit, as Tab does.
  void Enter(const char* name, const char* text) {
    Type(Edit(name), QString::fromLatin1(text));
    QTest::keyClick(Edit(name), Qt::Key_Tab);
    Settle();
  }
  // A download of the HELP and SFSS balances, run as the program runs one.
  static void DownloadBalances(const char* help, const char* sfss) {
    // Has to come before the registration, so that leaving the function puts the section registry
    // back for the next test.
    TPrefillSectionRegistryScope registry;
    RegisterPrefillSections();
    ITRDataType data;
    data.HELP = HELPType{MonetaryItem(QString::fromLatin1(help)), MonetaryItem(QString::fromLatin1(sfss))};
    data.HELPLastUpdatedDate = DateItem(QDate(2010, 7, 1));
    PrefillProxyResponse r;
    r.ErrorCode = 0;
    GetPreFillAdviceResponse advice;
    // The data is moved into the advice and the advice into the response, so neither local may be
    // read afterwards.
    advice.ITRData = std::move(data);
    r.ITRResponse = std::move(advice);
    RunPrefillDownloadOrder(r);
  }
};

TEST_F(HelpSfssScreensTest, TheHelpDebtFollowsTheAmountsAsTheyAreLeft) {
  struct Case {
    const char* a;
    const char* b;
    const char* c;
    const char* d;
    double debt;
    const char* shown;
  } cases[] = {
      {"10000", "", "12000", "", 0, "$0.00"},
      {"10000", "500", "1000", "2000", 7500, "$7,500.00"},
      {"1500.50", "", "", "-200", 1700.50, "$1,700.50"},  // a decrease of the compulsory repayment
  };
  // The debt is a + b - c - d and never below 0: 10000 + 500 - 1000 - 2000 = 7500, while 10000 -
  // 12000 shows $0.00. A negative (d) adds to it: 1500.50 + 200 = 1700.50.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Fresh(7903);
    ASSERT_EQ(ShownName(), QStringLiteral("TQHECS_03"));
    Enter("ATaxEdit", c.a);
    Enter("BTaxEdit", c.b);
    Enter("CTaxEdit", c.c);
    Enter("DTaxEdit", c.d);
    // Read before Next is clicked: the field has to be right as soon as the last edit is left, and
    // Next must not change it.
    EXPECT_EQ(GetFieldVal(2756), c.debt);
    EXPECT_TRUE(ShownText().contains(QStringLiteral("your HELP debt is: ") + QLatin1String(c.shown)))
        << ShownText().toStdString();
    ExpectNextChecked(nullptr, "", 7903, 7904);
    EXPECT_EQ(GetFieldVal(2756), c.debt);
  }
}

TEST_F(HelpSfssScreensTest, VoluntaryRepaymentsAloneAreRefusedOnNextAndOnBack) {
  // What counts is whether something was entered, not its size. A 0 at (c) alone is refused just
  // as 300 is, and a 0 at (a) is enough to let 300 at (c) pass.
  struct Case {
    const char* name;
    const char* a;
    const char* c;
    const char* d;
    bool refused;
  } cases[] = {{"only C", "", "300", "", true},
               {"only C, as 0", "", "0", "", true},
               {"C and D", "", "300", "100", false},
               {"C and A as 0", "0", "300", "", false},
               {"no C", "", "", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(7903);
    Enter("ATaxEdit", c.a);
    Enter("CTaxEdit", c.c);
    Enter("DTaxEdit", c.d);
    if (c.refused) {
      ExpectNextChecked("A figure must be entered at (a) or (b) or (d)", "ATaxEdit", 7903, 0);
      Messages().Clear();
      // Gives Back a screen to return to, so that staying on 7903 is the check's doing and not due
      // to an empty history.
      ScreenHistory = {7902, 7903};
      Click(frame->BtnPrev);
      EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("A figure must be entered at (a) or (b) or (d)")});
      EXPECT_EQ(CurrentScreenNo, 7903);
    } else {
      ExpectNextChecked(nullptr, "", 7903, 7904);
    }
  }
}

TEST_F(HelpSfssScreensTest, TheFinancialSupplementDebtLeadsToTheReviewOrTheEnd) {
  for (bool reviewed : {false, true}) {
    SCOPED_TRACE(reviewed);
    Fresh(7905, [&] {
      if (reviewed) SetFieldChecked(2748);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQHECS_05"));
    Enter("TaxEdit1", "5000");
    Enter("TaxEdit3", "1000");
    Enter("TaxEdit4", "500");
    // This screen shows the amount without a thousands separator, unlike the HELP screen's
    // $7,500.00. The sum is 5000 - 1000 - 500.
    EXPECT_TRUE(ShownText().contains(QStringLiteral("Financial Supplement debt is: $3500.00")))
        << ShownText().toStdString();
    ExpectNextChecked(nullptr, "", 7905, reviewed ? 8001 : 7908);
    EXPECT_EQ(GetFieldVal(2757), 3500);
    EXPECT_EQ(GetFieldVal(824), 5000);
  }
  // No debt at all: the end of the interview.
  Fresh(7905);
  // 500 - 600 is held at 0, and without a debt the review is passed over although field 2748 is
  // not set.
  Enter("TaxEdit1", "500");
  Enter("TaxEdit3", "600");
  ExpectNextChecked(nullptr, "", 7905, 8001);
  EXPECT_EQ(GetFieldVal(2757), 0);
}

TEST_F(HelpSfssScreensTest, NoToADebtOffersToDeleteItsAmountsAndMovesOnEitherWay) {
  struct Case {
    int screen;
    int answer;
    bool kept;
    int next;
  } cases[] = {
      {7902, mrNo, true, 7904}, {7902, mrYes, false, 7904}, {7904, mrNo, true, 8001}, {7904, mrYes, false, 8001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen * 10 + c.answer);
    // Each question guards its own group: 7902 the HELP amount in 544, 7904 the SFSS amount in
    // 824.
    const int field = c.screen == 7902 ? 544 : 824;
    Fresh(c.screen, [&] {
      SetFieldVal(field, 4000);
      // Marks the income tests as reviewed, so 7904 leads to 8001 even when the debt is kept.
      SetFieldChecked(2748);
    });
    Messages().answers = {TModalResult(c.answer)};
    Press(frame->BtnNo);
    EXPECT_EQ(Messages().Texts().size(), 1);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(FieldNotEmpty(field), c.kept);
  }
  // A HELP debt whose amounts were deleted does not send the user to the income-test review.
  Fresh(7902, [] { SetFieldVal(544, 4000); });
  Messages().answers = {mrYes};
  Press(frame->BtnNo);
  EXPECT_EQ(GetFieldVal(2756), 0);
  Press(frame->BtnNo);  // 7904: no Financial Supplement debt either
  EXPECT_EQ(CurrentScreenNo, 8001);
}

TEST_F(HelpSfssScreensTest, TheItemOpensOnTheDownloadedBalancesUntilAnOptionIsTaken) {
  DownloadBalances("12000", "0");
  ASSERT_TRUE(NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")));
  // The jump names 7901 but ends on 7906, because the review mark left by the download redirects
  // the item.
  Jump(7901);
  ASSERT_EQ(ShownName(), QStringLiteral("TQDownloadedHELPSFSSData"));
  EXPECT_EQ(CurrentScreenNo, 7906);
  EXPECT_EQ(Edit("DownloadedHELP")->text(), QStringLiteral("12000.00"));
  EXPECT_EQ(Edit("DownloadedSFSS")->text(), QStringLiteral("0.00"));
  // Nothing entered before: no panel, and option I enters the amounts by hand.
  EXPECT_FALSE(Edit("PreviousHELP")->isVisible());
  EXPECT_EQ(Option('I')->text(), QStringLiteral("I want to manually enter values."));
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("Please select from one of the options provided.")});
  EXPECT_EQ(CurrentScreenNo, 7906);
  Tick(Option('I'));
  ExpectNextChecked(nullptr, "", 7906, 7901);
  EXPECT_EQ(ShownName(), QStringLiteral("TQHECS_01"));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")));
}

TEST_F(HelpSfssScreensTest, PreFillingReplacesTheEnteredAmountsOnlyWhenTheUserAgrees) {
  DownloadBalances("12000", "800");
  SetFieldVal(544, 3000);
  SetFieldVal(546, 500);
  Jump(7906);
  EXPECT_TRUE(Edit("PreviousHELP")->isVisible());
  // The panel shows the debt that the entered amounts come to, 3000 - 500, and not field 544
  // itself.
  EXPECT_EQ(Edit("PreviousHELP")->text(), QStringLiteral("2500.00"));
  EXPECT_EQ(Option('I')->text(), QStringLiteral("I want to use the previously entered values."));
  Tick(Option('H'));
  Messages().answers = {mrNo};
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 7906);
  EXPECT_EQ(GetFieldVal(544), 3000);
  Messages().answers = {mrYes};
  Press(frame->BtnNext);
  EXPECT_EQ(Messages().Texts().first(),
            QStringLiteral("Data exists for this item. Are you sure you want to replace it? If you select ‘Yes’ all "
                           "existing data for this item will be replaced with the downloaded data."));
  EXPECT_EQ(ShownName(), QStringLiteral("TQPreFilledHELPSFSSData"));
  EXPECT_EQ(GetFieldVal(544), 12000);
  EXPECT_EQ(GetFieldVal(824), 800);
  // The earlier repayment of 500 has to go as well; left in place it would bring the new balance
  // down to 11500.
  EXPECT_TRUE(FieldEmpty(546));
  EXPECT_TRUE(FieldChecked(2341));
  EXPECT_EQ(Edit("PreviousHELP")->text(), QStringLiteral("12000.00"));
  // Kept: the income tests are reviewed next.
  Press(frame->BtnYes);
  // Field 2748 is not set and a debt remains, so keeping the balances leads to the review.
  EXPECT_EQ(CurrentScreenNo, 7908);
  // The item now opens on the balances in the return.
  Jump(7901);
  EXPECT_EQ(ShownName(), QStringLiteral("TQPreFilledHELPSFSSData"));
}

TEST_F(HelpSfssScreensTest, PreFillingWithoutAStoredDownloadChangesNothing) {
  SetFieldVal(544, 3000);
  // The mark is set by hand with no response stored, so the screen opens but option H has nothing
  // to take over. The mark has to survive the refusal, so that the item keeps opening here.
  MarkForReview(QStringLiteral("TQDownloadedHELPSFSSData"));
  Jump(7901);
  ASSERT_EQ(ShownName(), QStringLiteral("TQDownloadedHELPSFSSData"));
  Tick(Option('H'));
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("There are no downloaded HELP or SFSS balances to pre-fill. "
                                                    "Select one of the other options.")});
  EXPECT_EQ(CurrentScreenNo, 7906);
  EXPECT_EQ(GetFieldVal(544), 3000);
  EXPECT_FALSE(FieldChecked(2341));
  EXPECT_TRUE(NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")));
}

TEST_F(HelpSfssScreensTest, NoDebtDeletesTheAmountsAfterTheQuestion) {
  DownloadBalances("12000", "0");
  SetFieldVal(824, 700);
  Jump(7906);
  // Option J states that there is no debt. Declining the question leaves both the screen and the
  // amount of 700 as they were; agreeing deletes the amount and goes to the end.
  Tick(Option('J'));
  Messages().answers = {mrNo};
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 7906);
  EXPECT_EQ(GetFieldVal(824), 700);
  Messages().answers = {mrYes};
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 8001);
  EXPECT_TRUE(FieldEmpty(824));
  EXPECT_FALSE(NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")));
}

TEST_F(HelpSfssScreensTest, TheKeptBalancesLeadOnOrAreDeletedOnNo) {
  // Balances of 0: the end of the interview even without the income tests reviewed.
  Fresh(7907, [] {
    SetFieldChecked(2341);
    // A balance of nil is stored as ENTERED_ZERO: the field is filled in, but it makes no debt to
    // review.
    SetFieldVal(544, ENTERED_ZERO);
  });
  ASSERT_EQ(ShownName(), QStringLiteral("TQPreFilledHELPSFSSData"));
  Press(frame->BtnYes);
  EXPECT_EQ(CurrentScreenNo, 8001);

  Fresh(7907, [] {
    SetFieldChecked(2341);
    SetFieldVal(544, 5000);
  });
  Messages().answers = {mrNo};
  Press(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 7907);
  EXPECT_EQ(GetFieldVal(544), 5000);
  Messages().answers = {mrYes};
  Press(frame->BtnNo);
  EXPECT_EQ(ShownName(), QStringLiteral("TQHECS_01"));
  EXPECT_TRUE(FieldEmpty(544));
  // Unchecking 2341 goes with deleting the amounts; while it is set, the item opens on the
  // pre-filled balances and not on TQHECS_01.
  EXPECT_FALSE(FieldChecked(2341));
}

}  // namespace
