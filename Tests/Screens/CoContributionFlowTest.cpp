// Item A3's questions: who sees the item, where each answer leads and what leaving a branch
// clears (silently, or after the data-exists question whose No keeps the data and moves on).

#include "CoContributionTestSupport.h"

#include <QTest>

using namespace cocontrib;

namespace {

// The tests compare the whole list of messages a press raises with a list of this one text, so a
// second question fails them as surely as a changed word.
const QString kDataExists = QStringLiteral(
    "Data exists for this item.\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this item "
    "will be lost.");

// ---- who sees the item -------------------------------------------------------------------------------

TEST_F(CoContributionTest, OnlyAnEligibleTaxpayerIsAskedTheQuestion) {
  // Each of the last three rows fails on one point only: born one day before the first day that
  // qualifies, no birth date at all, and one dollar above the last income that qualifies (61921
  // against 61920).
  struct TCase {
    const char* birth;
    double income;
    const char* shown;
  } cases[] = {
      {"01/07/1939", 61920, "TQSuperCoContribution_02"},  // the first day and the last dollar that qualify
      {"30/06/1939", 40000, "TQSuperCoContribution_22"},
      {"", 40000, "TQSuperCoContribution_22"},
      {"15/03/1970", 61921, "TQSuperCoContribution_22"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.birth);
    Fresh(7801, [&] {
      SetFieldStr(27, QString::fromLatin1(c.birth));
      SetFieldVal(96, c.income);
    });
    ASSERT_EQ(ShownName(), QString::fromLatin1(c.shown));
    EXPECT_EQ(Position(), 7801);
    if (ShownName() == QLatin1String("TQSuperCoContribution_02")) {
      EXPECT_TRUE(FieldChecked(2831));  // the item was reached
      // The eligible case ends here; what follows concerns only the notice shown to the others.
      continue;
    }
    // The notice has its own screen number while the position is still 7801, so the two are
    // checked separately. Next then leaves it for 7201 without a message, which is also where No
    // on 7801 leads.
    EXPECT_EQ(CurrentScreenNo, 7821);
    EXPECT_TRUE(
        ShownText().contains(QStringLiteral("This item does not apply to you as your taxable income is equal "
                                            "to or greater than $61,920 or you were 71 years old or older on "
                                            "30 June 2010.")))
        << ShownText().toStdString();
    EXPECT_TRUE(PressNext().isEmpty());
    EXPECT_EQ(Position(), 7201);
  }
}

// ---- 7801 ---------------------------------------------------------------------------------------------

TEST_F(CoContributionTest, YesWithNothingToSeparateClearsTheWorksheetsSilentlyAndGoesToTheAdjustments) {
  // The return holds worksheet data but no income to separate. Field 2776 and worksheet 2023 must
  // go, while 2817 is the control that shows the clearing does not reach too far.
  Fresh(7801, [] {
    SetFieldVal(2776, 300);
    AddWorksheet(2023, 1, {{710, "Family"}, {711, 100.0}});
    SetFieldStr(2817, QStringLiteral("50"));  // an adjustment is not part of clear set A
  });
  // An empty list means that no question was asked, although data is about to be deleted.
  EXPECT_TRUE(Press(frame->BtnYes).isEmpty());
  EXPECT_EQ(Position(), 7816);
  EXPECT_TRUE(FieldChecked(2832));
  EXPECT_TRUE(FieldEmpty(2776));
  EXPECT_EQ(GetWorksheetCount(2023), 0);
  EXPECT_EQ(GetFieldStr(2817), QStringLiteral("50"));
}

TEST_F(CoContributionTest, YesWithIncomeToSeparateAsksAboutTheWorksheets) {
  // This amount is what makes Yes stop at 7802 instead of going straight on to 7816 as in the test
  // above.
  Fresh(7801, [] { SetFieldVal(180, 700); });  // foreign entities
  Press(frame->BtnYes);
  EXPECT_EQ(Position(), 7802);
  EXPECT_EQ(ShownName(), QStringLiteral("TQSuperCoContribution_03"));
}

TEST_F(CoContributionTest, NoAsksBeforeClearingAndItsNoKeepsTheDataButStillMovesOn) {
  for (TModalResult answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer == mrNo ? "No" : "Yes");
    Fresh(7801, [] {
      SetFieldVal(2776, 300);
      SetFieldStr(2677, QStringLiteral("1200"));
      SetFieldChecked(2832);
    });
    // The answer must be queued before the press, because the question comes up while the press is
    // being handled.
    Messages().answers = {answer};
    EXPECT_EQ(Press(frame->BtnNo), QStringList{kDataExists});
    EXPECT_EQ(Position(), 7201);
    // The flag of the earlier Yes goes whichever answer is given; the answer decides only whether
    // the amounts are kept.
    EXPECT_FALSE(FieldChecked(2832));
    EXPECT_EQ(FieldEmpty(2776), answer == mrYes);
    EXPECT_EQ(FieldEmpty(2677), answer == mrYes);  // clear set B holds the return amounts
  }
}

// ---- 7802: where Yes leads ---------------------------------------------------------------------------

TEST_F(CoContributionTest, TheWorksheetQuestionLeadsByWhatTheReturnHolds) {
  struct TCase {
    const char* name;
    std::function<void()> returnHolds;
    int next;
    bool partnershipWorksheetsKept;
  } cases[] = {
      {"interest and interest deductions",
       [] {
         SetInterest("800");
         SetTable(830, 2, {{"Account fees", "50"}});
       },
       7803, true},
      {"partnership distributions only", [] { SetFieldVal(146, 2000); }, 7812, true},
      {"foreign income only", [] { SetFieldVal(180, 700); }, 7815, true},
      // reached without anything to separate: on to the adjustments, as No goes
      {"nothing", [] {}, 7816, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(7802, [&] {
      c.returnHolds();
      // These three are set in every case, so a difference in what remains comes from returnHolds
      // alone. They are not income to separate themselves: the "nothing" case holds them too and
      // still goes on to 7816.
      SetFieldVal(2777, 40);
      AddWorksheet(2064, 1, {{710, "Smith"}, {713, 10.0}});
      AddWorksheet(2065, 1, {{710, "Smith"}});
    });
    EXPECT_TRUE(Press(frame->BtnYes).isEmpty());
    EXPECT_EQ(Position(), c.next);
    EXPECT_TRUE(FieldChecked(2833));
    // With interest the next screen is 7803 and the 40 stays; for 7812, 7815 and 7816 the field
    // must be empty.
    EXPECT_EQ(FieldEmpty(2777), c.next != 7803);  // the solely earned amounts go when the groups are passed by
    EXPECT_EQ(GetWorksheetCount(2064) == 1, c.partnershipWorksheetsKept);
    EXPECT_EQ(GetWorksheetCount(2065) == 1, c.partnershipWorksheetsKept);
  }
}

TEST_F(CoContributionTest, NoToTheWorksheetsAsksThenGoesToTheAdjustments) {
  Fresh(7802, [] {
    SetFieldChecked(2833);
    AddWorksheet(2064, 1, {{710, "Smith"}, {713, 10.0}});
  });
  Messages().answers = {mrYes};
  EXPECT_EQ(Press(frame->BtnNo), QStringList{kDataExists});
  EXPECT_EQ(Position(), 7816);
  EXPECT_FALSE(FieldChecked(2833));
  EXPECT_EQ(GetWorksheetCount(2064), 0);
}

TEST_F(CoContributionTest, NoJointIncomeGroupAsksBeforeDeletingTheGroups) {
  Fresh(7804, [] { AddWorksheet(2023, 1, {{710, "Family"}, {711, 100.0}}); });
  // Two different Nos: the button says there is no group, and this answer declines the deletion.
  // The worksheet therefore stays, yet the interview moves on to 7808.
  Messages().answers = {mrNo};
  EXPECT_EQ(Press(frame->BtnNo), QStringList{kDataExists});
  EXPECT_EQ(Position(), 7808);
  EXPECT_EQ(GetWorksheetCount(2023), 1);
}

// ---- 7815 ----------------------------------------------------------------------------------------------

TEST_F(CoContributionTest, NoIsOfferedOnlyOnceEveryItem13PartnershipWasReviewed) {
  for (bool reviewed : {false, true}) {
    SCOPED_TRACE(reviewed);
    // Only field 720 changes between the rounds, so it alone accounts for the button and the label
    // switching, always opposite to each other.
    Fresh(7815, [&] { AddWorksheet(2064, 1, {{710, "Smith"}, {719, true}, {720, reviewed}}); });
    EXPECT_EQ(frame->BtnNo->isEnabled(), reviewed);
    EXPECT_EQ(Screen()->Named<TTextLbl>("AttentionDownloaded")->isVisible(), !reviewed);
  }
  // This uses the screen left by the last round, where the partnership is reviewed and No is
  // enabled. With the rounds in the other order the button would be disabled here.
  Press(frame->BtnNo);
  EXPECT_EQ(Position(), 7816);
}

// ---- 7816 and 7818 ----------------------------------------------------------------------------------------

TEST_F(CoContributionTest, NoAdjustmentsClearsThemAndTheReturnAmounts) {
  Fresh(7816, [] {
    SetFieldStr(2817, QStringLiteral("100"));
    SetFieldStr(2824, QStringLiteral("0"));
    SetFieldStr(2677, QStringLiteral("900"));
    SetFieldVal(2842, 900);
  });
  Messages().answers = {mrYes};
  EXPECT_EQ(Press(frame->BtnNo), QStringList{kDataExists});  // asked once: the return amounts go silently
  EXPECT_EQ(Position(), 7818);
  for (int f : {2817, 2824, 2677, 2842}) EXPECT_TRUE(FieldEmpty(f)) << f;
}

TEST_F(CoContributionTest, NoOtherAdjustmentsSkipsAnEmptySummary) {
  for (bool rows : {false, true}) {
    SCOPED_TRACE(rows);
    Fresh(7818, [&] {
      // Set in both rounds and cleared in both without a question. It does not count as a summary
      // row: with it alone, No skips 7820 and goes to 7201.
      SetFieldStr(2761, QStringLiteral("C"));
      if (rows) SetFieldStr(2824, QStringLiteral("250"));  // the summary's "Additional eligible income" row
    });
    EXPECT_TRUE(Press(frame->BtnNo).isEmpty());
    EXPECT_EQ(Position(), rows ? 7820 : 7201);
    EXPECT_TRUE(FieldEmpty(2761));
  }
}

}  // namespace
