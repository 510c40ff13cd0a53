// Item T1, the dependant offsets (spouse, child-housekeeper, housekeeper; screens 5501-5539),
// driven inside the interview frame: the routing, the status codes, the checks and the offsets
// the estimate then holds.

#include "OffsetScreenTestSupport.h"
#include "ProgramWiring.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <algorithm>
#include <functional>

namespace {

// Fresh opens a test straight on the screen it names, so whatever earlier screens would have
// stored must be set by hand in its lambda. The buttons and boxes are then worked as a user would,
// and the outcome is read from the screen number and the status fields: 819 for the spouse, 818
// for the child-housekeeper, 817 for the housekeeper. In all three, 1 keeps the offset.
class DependantOffsetsTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    StandIn({5535, 5536, 5538, 5601, 6230, 6234});
  }
  // The taxpayer's income-test answers are complete.
  static void IncomeTestsComplete() {
    // Without these ticks the entry question does not apply the 150,000 limit: its last case has
    // 150,001 and still goes to 5502.
    for (int f = 2728; f <= 2734; ++f) SetFieldChecked(f);
  }
  // A spouse for the whole year with complete income-test amounts.
  static void FullYearSpouse(double taxableIncome) {
    // 262 alone is enough for the entry question to see a spouse, as the walk by the buttons
    // shows; the other fields matter once the family's income is tested.
    SetFieldStr(262, QStringLiteral("Citizen"));
    SetFieldChecked(266);
    SetFieldVal(270, taxableIncome);
    SetFieldChecked(2746);
  }
};

// ---- the spouse part ------------------------------------------------------------------------------

TEST_F(DependantOffsetsTest, ASpouseWalkedByTheButtonsGivesTheSpouseOffsetWorkedByHand) {
  Fresh(5501, [] {
    IncomeTestsComplete();
    SetFieldStr(262, QStringLiteral("Citizen"));
  });
  ASSERT_EQ(ShownName(), QStringLiteral("TQ36_00"));
  Press(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 5502);
  Press(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 5503);
  // Yes has already stored the status, before any details are typed.
  EXPECT_EQ(GetFieldVal(819), 1);
  TypeIn(580, QStringLiteral("Jane"));
  Tick(Screen()->Named<QCheckBox>("CheckBox1"));
  TypeIn(270, QStringLiteral("4000"));
  // This amount must count towards the spouse's income. If it were left out, the reduction would
  // be (4,000 - 282) / 4 = 929.50 rather than 1,000, and the 1,243 below would fail.
  TypeIn(2690, QStringLiteral("282"));
  Press(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 5504) << LastMessage().toStdString();
  Press(frame->BtnNo);  // the spouse stayed a resident
  ASSERT_EQ(CurrentScreenNo, 5506);
  Press(frame->BtnNo);  // no family tax benefit Part B
  // The two No answers pass over 5505, where the residence dates are typed, and 5507, where the
  // family tax benefit days are compared.
  ASSERT_EQ(CurrentScreenNo, 5510);
  // Full year: 2,243 less a quarter of the spouse's income above 282: (4,282 - 282) / 4 = 1,000.
  EXPECT_EQ(GetFieldVal(469), 1243);
  EXPECT_TRUE(ShownText().contains(QStringLiteral("$1,243"))) << ShownText().toStdString();
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 5511);
}

// The screen counts the days on which the spouse period (268 to 269) and the residence period (467
// to 468) overlap, both ends included, and keeps the count in 927. Fewer benefit days than that
// keep the offset (code 1, then 5510); as many take it away (code 3, then 5509).
TEST_F(DependantOffsetsTest, TheDaysWithAResidentSpouseAgainstTheDaysOfFamilyTaxBenefit) {
  struct Case {
    const char* name;
    const char* became;  // 467
    const char* ceased;  // 468
    const char* from;    // 268 (a part-year spouse)
    const char* to;      // 269
    const char* ftb;     // typed into 465
    // Kept apart from the number because the screen writes "1 day" in the singular; the check adds
    // the full stop, so "1 days." would not pass.
    const char* daysText;
    qint64 days;
    int code;
    int next;
  } cases[] = {
      {"a full year and one day less of FTB", "", "", "", "", "364", "365 days", 365, 1, 5510},
      {"as many days of FTB", "", "", "", "", "365", "365 days", 365, 3, 5509},
      {"no FTB days typed", "", "", "", "", "", "365 days", 365, 1, 5510},
      {"a resident from the middle of the period", "01/04/2010", "", "01/01/2010", "31/05/2010", "0", "61 days", 61, 1,
       5510},
      {"one day", "30/06/2010", "", "", "", "0", "1 day", 1, 1, 5510},
      // The spouse ceased to be a resident before the spouse period began: the count is the distance
      // between them, |31/12/2009 - 01/03/2010 + 1| = |-60 + 1| = 59 days, so no FTB days keep the
      // offset.
      {"periods that do not meet", "", "31/12/2009", "01/03/2010", "30/06/2010", "0", "59 days", 59, 1, 5510},
  };
  // For the residence from the middle of the period, 01/04/2010 is later than the start
  // 01/01/2010, so the count runs from 1 April to 31 May: 30 + 31 = 61 days.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dates go in before the screen is shown, since the count and its sentence are expected as
    // soon as it appears.
    Fresh(5507, [&] {
      SetFieldStr(467, QString::fromLatin1(c.became));
      SetFieldStr(468, QString::fromLatin1(c.ceased));
      SetFieldStr(268, QString::fromLatin1(c.from));
      SetFieldStr(269, QString::fromLatin1(c.to));
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQ36_06"));
    EXPECT_EQ(GetFieldVal(927), c.days);
    EXPECT_TRUE(ShownText().contains(QStringLiteral("a spouse for ") + QString::fromLatin1(c.daysText) + "."))
        << ShownText().toStdString();
    // An empty text types nothing at all, which is a different input from a typed "0".
    if (*c.ftb) TypeIn(465, QString::fromLatin1(c.ftb));
    Press(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(GetFieldVal(819), c.code);
  }
}

// Both limits are inclusive: 01/07/2009 and 30/06/2010 pass, and one day beyond either is refused
// with the focus on the box at fault.
TEST_F(DependantOffsetsTest, TheResidenceDatesMustLieInTheYear) {
  const QString became = QStringLiteral("The date your spouse became a Kelvandian resident cannot be ");
  const QString ceased = QStringLiteral("The date your spouse ceased to be a Kelvandian resident cannot be ");
  struct Case {
    const char* became;
    const char* ceased;
    QString message;  // empty: accepted
    const char* focus;
  } cases[] = {
      {"30/06/2009", "", became + "before 01/07/2009.", "TaxEdit1"},
      {"01/07/2010", "", became + "after 30/06/2010.", "TaxEdit1"},
      {"", "01/07/2010", ceased + "after 30/06/2010.", "TaxEdit2"},
      {"", "30/06/2009", ceased + "before 01/07/2009.", "TaxEdit2"},
      {"01/07/2009", "30/06/2010", QString(), ""},
      // The order of the two dates is not tested.
      {"01/05/2010", "01/02/2010", QString(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.became);
    SCOPED_TRACE(c.ceased);
    Fresh(5505);
    StandIn({5506});
    if (*c.became) TypeIn(467, QString::fromLatin1(c.became));
    if (*c.ceased) TypeIn(468, QString::fromLatin1(c.ceased));
    // Acceptance is passed as a null message, not as an empty text. In the other branch the
    // converted text is a temporary, so its pointer is good just for the duration of the call.
    if (c.message.isEmpty())
      ExpectNextChecked(nullptr, "", 5505, 5506);
    else
      ExpectNextChecked(c.message.toUtf8().constData(), c.focus, 5505, 5506);
  }
}

// The residence dates 467 and 468 also serve the zone offset, so a ticked 888 saves them from the
// reset, while the benefit days in 465 go in both cases.
TEST_F(DependantOffsetsTest, NoToTheSpouseQuestionKeepsWhatTheZoneOffsetShares) {
  struct Case {
    bool zoneSpouse;  // 888
    std::vector<int> kept;
  } cases[] = {{false, {}}, {true, {467, 468}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoneSpouse);
    Fresh(5502, [&] {
      // The item needs data to lose, or there would be no reason to ask before clearing it.
      for (int f : {273, 464, 465, 469}) SetFieldVal(f, 100);
      SetFieldStr(467, QStringLiteral("01/01/2010"));
      SetFieldStr(468, QStringLiteral("01/02/2010"));
      if (c.zoneSpouse) SetFieldChecked(888);
    });
    // The answer is queued before the click, because the question is put and answered while Press
    // runs.
    Messages().answers = {mrYes};
    Press(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, 5511);
    EXPECT_EQ(GetFieldVal(819), 6);
    for (int f : {465, 467, 468}) {
      const bool kept = std::find(c.kept.begin(), c.kept.end(), f) != c.kept.end();
      EXPECT_EQ(FieldNotEmpty(f), kept) << f;
    }
  }
  // Kept data keeps the question.
  Fresh(5502, [] { SetFieldVal(465, 10); });
  // Declining here cancels the No itself: the screen stays. At the entry question 5501 the same
  // refusal keeps the data but still moves on to item T2.
  Messages().answers = {mrNo};
  Press(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 5502);
  EXPECT_EQ(GetFieldVal(465), 10);
}

// The limit is inclusive, so exactly 150,000 still leads to the spouse questions and 150,001 goes
// to 5534.
TEST_F(DependantOffsetsTest, TheEntryQuestionLeadsByTheSpouseAndTheIncomeLimit) {
  struct Case {
    const char* name;
    bool spouse;
    double income;  // the taxpayer's reportable super contributions, 2682
    bool complete;
    int next;
  } cases[] = {
      {"no spouse", false, 0, true, 5511},
      {"a spouse and exactly 150,000", true, 150000, true, 5502},
      {"a spouse and one dollar more", true, 150001, true, 5534},
      {"one dollar more, income tests not answered", true, 150001, false, 5502},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(5501, [&] {
      if (c.complete) IncomeTestsComplete();
      SetFieldVal(2682, c.income);
      if (c.spouse) {
        // Child support the spouse paid keeps the family's income under the limit, so that the
        // taxpayer's own income decides.
        FullYearSpouse(0.0011);
        SetFieldVal(2691, 10);
      }
      // Ticked beforehand so that the checks below prove that Yes clears both, whichever way it
      // leads.
      SetFieldChecked(2753);
      SetFieldChecked(2754);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQ36_00"));
    Press(frame->BtnYes);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_TRUE(FieldNotChecked(2753));
    EXPECT_TRUE(FieldNotChecked(2754));
  }
}

TEST_F(DependantOffsetsTest, NoToTheEntryQuestionResetsTheWholeItemOnlyWhenTheUserAgrees) {
  for (TModalResult answer : {mrYes, mrNo}) {
    SCOPED_TRACE(answer == mrYes ? "let go" : "kept");
    Fresh(5501, [] {
      SetFieldVal(469, 500);
      SetFieldVal(472, 200);
      SetFieldVal(476, 100);
      SetFieldInt(819, 1);
    });
    Messages().answers = {answer};
    Press(frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, 5601);
    // All three parts hold data, yet one question covers them together.
    EXPECT_EQ(Messages().Texts().size(), 1);  // asked once
    if (answer == mrYes) {
      for (int f : {469, 472, 476}) EXPECT_TRUE(FieldEmpty(f)) << f;
      // The codes are numbered separately for each part, so "not claimed" is 6 here but 4 in the
      // next two. In 818 a 4 also results when family tax benefit covers the whole period.
      EXPECT_EQ(GetFieldVal(819), 6);
      EXPECT_EQ(GetFieldVal(818), 4);
      EXPECT_EQ(GetFieldVal(817), 4);
    } else {
      EXPECT_EQ(GetFieldVal(472), 200);
      EXPECT_EQ(GetFieldVal(476), 100);
      EXPECT_EQ(GetFieldVal(819), 1);
    }
  }
}

// ---- the child-housekeeper and housekeeper parts ------------------------------------------------------

TEST_F(DependantOffsetsTest, TheChildHousekeepersIncomeLimitsAreStrict) {
  struct Case {
    bool other;  // another dependent child or student
    const char* ati;
    int code;
    int next;
  } cases[] = {{false, "7594", 1, 5514}, {false, "7595", 2, 5517}, {true, "9041", 1, 5514}, {true, "9042", 3, 5518}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ati);
    Fresh(5512);
    ASSERT_EQ(ShownName(), QStringLiteral("TQ36_11"));
    TypeIn(470, QString::fromLatin1(c.ati));
    Press(frame->BtnNext);
    // 5512 moves on even with an income that is too high, because the limit depends on the answer
    // given on 5513.
    ASSERT_EQ(CurrentScreenNo, 5513);
    Press(c.other ? frame->BtnYes : frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(GetFieldVal(818), c.code);
    EXPECT_EQ(FieldChecked(471), c.other);
  }
}

TEST_F(DependantOffsetsTest, TheDaysMustBeGivenAndAtMostAYear) {
  Fresh(5514);
  const QString child = QStringLiteral(
      "You must enter the number of days you had a dependant child-housekeeper.\r\nIf it was zero, enter '0'. If it "
      "was for the full year, enter '365'.");
  ExpectNextChecked(child.toUtf8().constData(), "TaxEdit1", 5514, 5515);
  TypeIn(472, QStringLiteral("366"));
  ExpectNextChecked("You entered a number of days greater than 365.\r\nThe value will be reset to 365.", "TaxEdit1",
                    5514, 5515);
  // The screen corrects the box itself, so the next press of Next is accepted with nothing
  // retyped.
  EXPECT_EQ(Screen()->EditFor(472)->text(), QStringLiteral("365"));
  StandIn({5515, 5520});
  ExpectNextChecked(nullptr, "", 5514, 5515);
  // No days: straight to the result.
  Fresh(5514);
  // A typed zero is a valid answer, unlike the blank box refused above, and it skips the questions
  // between 5514 and 5520.
  TypeIn(472, QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 5514, 5520);
  // On the zone page the days never skip.
  Fresh(6229);
  TypeIn(472, QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 6229, 6230);
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("T8 – Tax offsets – Zone or overseas forces"));
}

// Equality is the turning point: against 200 days claimed, 199 benefit days keep the offset and
// 200 remove it. Both parts follow this rule, but the lost offset is code 4 in 818 and code 3 in
// 817.
TEST_F(DependantOffsetsTest, FamilyTaxBenefitForTheWholePeriodTakesTheOffsetAway) {
  struct Case {
    int screen;
    int daysField;
    int ftbField;
    const char* ftb;
    int statusField;
    int status;
    int next;
  } cases[] = {
      {5516, 472, 816, "199", 818, 1, 5520},
      {5516, 472, 816, "200", 818, 4, 5519},
      {5528, 476, 829, "199", 817, 1, 5531},
      {5528, 476, 829, "200", 817, 3, 5529},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    SCOPED_TRACE(c.ftb);
    Fresh(c.screen, [&] { SetFieldVal(c.daysField, 200); });
    EXPECT_TRUE(ShownText().contains(QStringLiteral("for 200 days."))) << ShownText().toStdString();
    TypeIn(c.ftbField, QString::fromLatin1(c.ftb));
    Press(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(GetFieldVal(c.statusField), c.status);
  }
}

TEST_F(DependantOffsetsTest, AHousekeeperWhoseConditionsAreNotMetIsResetWithoutAskingAndToldSo) {
  // The fields are filled as if the later screens had been answered, so that the reset has
  // something to clear.
  Fresh(5522, [] {
    SetFieldChecked(475);
    SetFieldVal(476, 300);
    SetFieldVal(477, 1500);
    SetFieldVal(829, 10);
    SetFieldStr(100, QStringLiteral("W"));
  });
  Press(frame->BtnNo);
  // Unlike a No on 5501 or 5502, this reset asks nothing although amounts are lost; the notice on
  // 5530 tells the user instead.
  EXPECT_TRUE(Messages().Texts().isEmpty());
  // The notice of the answers that give no offset, then item T2.
  ASSERT_EQ(CurrentScreenNo, 5530);
  EXPECT_TRUE(ShownText().contains(QStringLiteral("you are not eligible to claim a housekeeper tax offset")))
      << ShownText().toStdString();
  // Benefit for the whole period has its own screen, 5529, so that reason must not appear in this
  // notice.
  EXPECT_FALSE(ShownText().contains(QStringLiteral("FTB Part B")));
  Press(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 5601);
  EXPECT_EQ(GetFieldVal(817), 2);
  // Reading the value accepts a stored zero as well as a blank for 476 and 477, whereas 829 below
  // must be blank.
  EXPECT_DOUBLE_EQ(GetFieldVal(476), 0);
  EXPECT_DOUBLE_EQ(GetFieldVal(477), 0);
  EXPECT_TRUE(FieldNotChecked(475));
  EXPECT_TRUE(FieldEmpty(829));
  EXPECT_TRUE(GetFieldStr(100).isEmpty());
}

TEST_F(DependantOffsetsTest, TheSpecialCircumstancesMustBeDescribedInTheLodgmentCharacters) {
  Fresh(5524);
  StandIn({5525});
  auto* memo = Screen()->Named<QPlainTextEdit>("Memo1");
  ASSERT_NE(memo, nullptr);
  memo->setFocus();
  QTest::keyClicks(memo, QStringLiteral("My #spouse"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("My spouse"));  // "#" has no effect
  memo->clear();
  // Two line breaks leave the memo not strictly empty, yet they must still count as no
  // description.
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClick(memo, Qt::Key_Return);
  ExpectNextChecked("Enter the details of the special circumstances that apply to you.", "Memo1", 5524, 5525);
  memo->setFocus();
  QTest::keyClicks(memo, QStringLiteral("My spouse was in hospital"));
  ExpectNextChecked(nullptr, "", 5524, 5525);
  // The memo was not cleared after the refusal, so line breaks may surround the sentence; the
  // check therefore looks for it within the stored text.
  EXPECT_TRUE(GetFieldLstText(553).contains(QStringLiteral("My spouse was in hospital")));
}

TEST_F(DependantOffsetsTest, TheHousekeeperOffsetIsWorkedOutFromTheAnswers) {
  // A housekeeper for the full year caring for a child: the full rate with a child, 2,190.
  Fresh(5525, [] { SetFieldInt(817, 1); });
  Press(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 5526);
  TypeIn(476, QStringLiteral("365"));
  Press(frame->BtnNext);
  ASSERT_EQ(CurrentScreenNo, 5527);
  // No family tax benefit Part B: the day comparison on 5528 is passed over and the result
  // follows.
  Press(frame->BtnNo);
  ASSERT_EQ(CurrentScreenNo, 5531);
  EXPECT_EQ(GetFieldVal(477), 2190);
  EXPECT_TRUE(ShownText().contains(QStringLiteral("$2,190"))) << ShownText().toStdString();
}

}  // namespace
