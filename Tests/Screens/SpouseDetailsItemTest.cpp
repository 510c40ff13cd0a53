// The spouse details item near the end of the interview (screens 7701-7703): the summary of the
// spouse's details with its checks (on Next and on Back), the income amounts, and the notice of a
// return without a spouse.

#include "OffsetScreenTestSupport.h"

#include <QCheckBox>

namespace {

// The full-year box and the two date boxes are looked up by object name in the screen now shown,
// at each call, so the accessors stay right after Fresh has put up another screen. The other boxes
// are typed into by field number.
class SpouseDetailsItemTest : public OffsetScreenTest {
 public:
  QCheckBox* FullYear() const { return Screen()->Named<QCheckBox>("spouseFullYearCheckBox"); }
  TTaxEdit* From() const { return Screen()->Named<TTaxEdit>("DateFromEdit"); }
  TTaxEdit* To() const { return Screen()->Named<TTaxEdit>("DateToEdit"); }
  // A stored family name in field 262 is what makes 7701 open as the summary. Call it as the setup
  // step of Fresh, before the screen is shown; with no spouse stored, the same jump ends on the
  // notice 7703.
  static void ASpouse() { SetFieldStr(262, QStringLiteral("Citizen")); }
};

// The test asks for 7701 but must find itself on 7703, so it is the jump itself that turns aside.
// Next then goes from 7703 straight to 7901, past the income amounts of 7702.
TEST_F(SpouseDetailsItemTest, WithoutASpouseTheItemIsANoticeThatLeadsToTheDebts) {
  Fresh(7701);
  ASSERT_EQ(ShownName(), QStringLiteral("TSpouseScr1_NOSPOUSE"));
  EXPECT_EQ(CurrentScreenNo, 7703);
  EXPECT_TRUE(ShownText().contains(QStringLiteral("did not have a spouse at any time during")));
  ExpectNextChecked(nullptr, "", 7703, 7901);
}

TEST_F(SpouseDetailsItemTest, TheSummaryChecksThePeriodTheNameAndTheDateOfBirth) {
  // The income year runs from 01/07/2009 to 30/06/2010. The out-of-range cases lie one day outside
  // it: 30/06/2009 is a day too early for From, and 01/07/2010 a day too late for To.
  struct Case {
    const char* name;
    bool fullYear;
    const char* from;
    const char* to;
    const char* familyName;
    const char* birth;
    const char* message;  // null: Next goes on to 7702
    const char* focus;
  } cases[] = {
      {"no period", false, "", "", "Citizen", "", "No period has been entered.", "spouseFullYearCheckBox"},
      {"From without To", false, "01/07/2009", "", "Citizen", "",
       "If Date From is entered, then Date To must also be entered.\r\r    If Date To is the end of the year, "
       "enter 30/06/2010.",
       "DateToEdit"},
      {"From before the year", false, "30/06/2009", "01/05/2010", "Citizen", "",
       "If Date From is entered, then it must\r      be within the current year.", "DateFromEdit"},
      {"To without From", false, "", "01/05/2010", "Citizen", "",
       "If Date To is entered, then Date From must also be entered.\r\r    If Date From is the start of the year, "
       "enter 01/07/2009.",
       "DateFromEdit"},
      {"To after the year", false, "01/07/2009", "01/07/2010", "Citizen", "",
       "If Date To is entered, then it must\r      be within the current year.     ", "DateToEdit"},
      {"From after To", false, "15/05/2010", "01/05/2010", "Citizen", "", "The Date To must be after the Date From.",
       "DateToEdit"},
      {"no family name", true, "", "", "", "01/01/1960", "Enter your spouse's family name.", "FamilyNameEdit"},
      {"full year without a date of birth", true, "", "", "Citizen", "", "Enter your spouse's date of birth.",
       "TaxEdit9"},
      {"part year without a date of birth", false, "01/07/2009", "31/03/2010", "Citizen", "", nullptr, ""},
      {"full year with a date of birth", true, "", "", "Citizen", "01/01/1960", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(7701, ASpouse);
    ASSERT_EQ(ShownName(), QStringLiteral("TSpouseScr1"));
    if (c.fullYear) Tick(FullYear());
    Type(From(), QString::fromLatin1(c.from));
    Type(To(), QString::fromLatin1(c.to));
    // ASpouse stored "Citizen" so that the summary opens at all. Typing the case's name over it
    // lets the "no family name" case blank it on the open screen.
    TypeIn(262, QString::fromLatin1(c.familyName));
    TypeIn(265, QString::fromLatin1(c.birth));
    ExpectNextChecked(c.message, c.focus, 7701, 7702);
    // Two valid dates in the wrong order cost the user the second one: the refusal also empties
    // Date To, so it has to be typed again.
    if (QByteArray(c.name) == "From after To") {
      EXPECT_TRUE(To()->text().trimmed().isEmpty());
    }
  }
}

TEST_F(SpouseDetailsItemTest, NextRecordsThePeriodAndTheGivenNames) {
  struct Case {
    bool fullYear;
    const char* to;
    bool full, part;
  } cases[] = {{true, "", true, false}, {false, "31/03/2010", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullYear);
    Fresh(7701, [] {
      ASpouse();
      SetFieldStr(265, QStringLiteral("01/01/1960"));
    });
    TypeIn(580, QStringLiteral("  Anne "));
    TypeIn(581, QStringLiteral(" Marie  "));
    if (c.fullYear) {
      Tick(FullYear());
    } else {
      Type(From(), QStringLiteral("01/07/2009"));
      Type(To(), QString::fromLatin1(c.to));
    }
    ExpectNextChecked(nullptr, "", 7701, 7702);
    // The spaces around both names are trimmed and the two are joined by one: "  Anne " and "
    // Marie  " give "Anne Marie".
    EXPECT_EQ(GetFieldStr(263), QStringLiteral("Anne Marie"));
    // Fields 266 and 267 exclude each other: a full year sets the first, a period up to 31/03/2010
    // the second. Field 269 stays empty for the full year.
    EXPECT_EQ(FieldChecked(266), c.full);
    EXPECT_EQ(FieldChecked(267), c.part);
    EXPECT_EQ(GetFieldStr(269), QString::fromLatin1(c.to));
  }
}

TEST_F(SpouseDetailsItemTest, AnIncompletePeriodAlsoKeepsBack) {
  Fresh(7701, ASpouse);
  Type(From(), QStringLiteral("01/07/2009"));
  // Back needs somewhere to go: the history puts 7601 before the current screen, so a refusal
  // shows as staying on 7701.
  ScreenHistory = {7601, 7701};
  StandIn({7601});
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_EQ(CurrentScreenNo, 7701);
  // Completing the period frees Back, and Back stores the dates as Next does, which field 268
  // shows at the end.
  Type(To(), QStringLiteral("30/06/2010"));
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 7601);
  EXPECT_EQ(GetFieldStr(268), QStringLiteral("01/07/2009"));
}

TEST_F(SpouseDetailsItemTest, ChangingTheFullYearAnswerFlagsTheSpouseOffset) {
  Fresh(7701, [] {
    ASpouse();
    SetFieldChecked(266);
    SetFieldInt(819, 1);
    SetFieldStr(265, QStringLiteral("01/01/1960"));
  });
  ASSERT_TRUE(FullYear()->isChecked());
  EXPECT_FALSE(From()->isEnabled());
  // The stored 266 had the box ticked, so this click clears it and opens the date boxes. They must
  // be enabled before a period can be typed.
  Tick(FullYear());
  EXPECT_TRUE(From()->isEnabled());
  Type(From(), QStringLiteral("01/07/2009"));
  Type(To(), QStringLiteral("31/12/2009"));
  ExpectNextChecked(nullptr, "", 7701, 7702);
  EXPECT_TRUE(FieldChecked(2754));
  EXPECT_FALSE(FieldChecked(2755));
}

TEST_F(SpouseDetailsItemTest, TheSexIsShownButNotChangedHere) {
  Fresh(7701, [] {
    ASpouse();
    SetFieldChecked(251);
  });
  auto* female = Screen()->Named<QCheckBox>("ChkFemale");
  EXPECT_TRUE(female->isChecked());
  EXPECT_FALSE(female->isEnabled());
  Messages().Clear();
  // A press on the disabled box is still answered with one message, and the tick stays as it was.
  QTest::mousePress(female, Qt::LeftButton);
  EXPECT_EQ(Messages().Texts().size(), 1);
  EXPECT_TRUE(female->isChecked());
}

TEST_F(SpouseDetailsItemTest, TheIncomeAmountsAreKeptAndNextLeadsToTheDebts) {
  Fresh(7702, ASpouse);
  ASSERT_EQ(ShownName(), QStringLiteral("TSpouseScr2"));
  TypeIn(270, QStringLiteral("25000"));
  TypeIn(2692, QStringLiteral("0"));
  ExpectNextChecked(nullptr, "", 7702, 7901);
  EXPECT_EQ(GetFieldVal(270), 25000);
  // A typed 0 is kept as ENTERED_ZERO, while 25000 is kept as the plain amount. Compare with the
  // constant when testing for a zero answer.
  EXPECT_EQ(GetFieldVal(2692), ENTERED_ZERO);
}

}  // namespace
