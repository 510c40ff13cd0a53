// The spouse-details family of the offset and Medicare items (screens 5304, 5503, 5537, 5539,
// 5606, 6103, 6222, 6248, 6250, 6408, 7403, 7505), driven inside the interview frame.

#include "AdjustedTaxableIncome.h"
#include "DateText.h"
#include "ELSText.h"
#include "OffsetScreenTestSupport.h"
#include "ProgramIdentity.h"
#include "RecalcDerivedFields.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <QTest>
#include <QToolTip>
#include <functional>

namespace {

// The tests reach boxes by field number, so one test body can run on several member screens whose
// classes differ. SetUp registers the screens that Next may lead to; a case with a new destination
// needs its number added there.
class SpouseDetailsTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    // The screens these lead to.
    StandIn({5302, 5305, 5504, 5508, 5512, 5523, 5607, 6104, 6106, 6223, 6227, 6232, 6242, 6402, 7404, 7506, 7507});
  }
  TTaxEdit* Edit(int field) const { return Screen()->EditFor(field); }
  // The box is found by the start of its caption, which serves the different member screens alike.
  // A screen without such a box gives null, and the callers use the result unchecked, so call it
  // only where the box is present.
  QCheckBox* FullYear() const {
    for (QCheckBox* b : Screen()->findChildren<QCheckBox*>())
      if (b->text().startsWith(QLatin1String("Tick the box if you had a spouse"))) return b;
    return nullptr;
  }
  // The name and a full year, as most cases begin.
  void NameAndFullYear() {
    // Tick flips the box. Without the check, a full year already stored in the return would be
    // cleared here instead of kept.
    TypeIn(262, QStringLiteral("Citizen"));
    TypeIn(580, QStringLiteral("Jane"));
    if (!FullYear()->isChecked()) Tick(FullYear());
  }
};

// ---- the spouse offset's details: the spouse's adjusted taxable income -------------------------------

TEST_F(SpouseDetailsTest, TheSpouseIncomeDecidesWhetherTheSpouseOffsetIsPursued) {
  // The total adds 270, 808, 272, 2687, 2688, 2689 and 2690 and takes off 2691. So 9000 + 254 =
  // 9254 keeps the offset (code 1, on to 5504) and 9000 + 255 = 9255 loses it (code 2, on to
  // 5508). In the third case the small amounts 1 to 6 add 21 to 1000, so one left out or counted
  // twice would change 1021. Child support of 500 against an income of 100 gives an entered zero,
  // not -400.
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> amounts;
    double ati;  // 464 and 273
    int code;    // 819
    int next;
  } cases[] = {
      {"exactly 9,254 keeps the offset", {{270, "9000"}, {808, "254"}}, 9254, 1, 5504},
      {"one dollar more loses it", {{270, "9000"}, {2690, "255"}}, 9255, 2, 5508},
      {"every amount counts once",
       {{270, "1000"}, {808, "1"}, {272, "2"}, {2687, "3"}, {2688, "4"}, {2689, "5"}, {2690, "6"}},
       1021,
       1,
       5504},
      {"child support paid is taken off", {{270, "9300"}, {2691, "46"}}, 9254, 1, 5504},
      {"a zero taxable income is an entered zero", {{270, "0"}}, ENTERED_ZERO, 1, 5504},
      {"child support above the rest is an entered zero", {{270, "100"}, {2691, "500"}}, ENTERED_ZERO, 1, 5504},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(5503);
    ASSERT_EQ(ShownName(), QStringLiteral("TQR1_02"));
    NameAndFullYear();
    for (const auto& [field, text] : c.amounts) TypeIn(field, QString::fromLatin1(text));
    EXPECT_TRUE(PressNext().isEmpty());
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(GetFieldVal(819), c.code);
    // The same total is written to two fields, 464 and 273, whether the offset is kept or lost. A
    // change to one without the other fails here.
    EXPECT_DOUBLE_EQ(GetFieldVal(464), c.ati);
    EXPECT_DOUBLE_EQ(GetFieldVal(273), c.ati);
    EXPECT_TRUE(FieldChecked(2746));
    EXPECT_TRUE(FieldChecked(266));
    EXPECT_EQ(GetFieldStr(263), QStringLiteral("Jane"));
  }
}

// Typed answers must not half-change the return: the joined name, the totals, the offset code and
// the period flags are written only once the checks have passed.
TEST_F(SpouseDetailsTest, ARefusedNextLeavesTheReturnAsItWas) {
  Jump(5503);
  TypeIn(262, QStringLiteral("Citizen"));
  TypeIn(580, QStringLiteral("Jane"));
  TypeIn(581, QStringLiteral("Mary"));
  TypeIn(270, QStringLiteral("12000"));
  // No full year and no period.
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("No period has been entered.")});
  EXPECT_EQ(CurrentScreenNo, 5503);
  // Field 263 is in the list because the given names were typed into 580 and 581; they are not
  // joined into it by a refused press.
  for (int field : {263, 464, 273, 819, 2746, 267}) EXPECT_TRUE(FieldEmpty(field)) << field;
  EXPECT_TRUE(FieldNotChecked(266));
  // Once the period is given the same press stores everything.
  Tick(FullYear());
  EXPECT_TRUE(PressNext().isEmpty());
  // 12000 is above 9254, so the accepted press goes to 5508 with code 2.
  EXPECT_EQ(CurrentScreenNo, 5508);
  EXPECT_EQ(GetFieldStr(263), QStringLiteral("Jane Mary"));
  EXPECT_EQ(GetFieldVal(819), 2);
  EXPECT_EQ(GetFieldVal(270), 12000);
}

// One visit is taken through the checks in turn. An empty 2750 gives the first message, and 3000
// backed by nothing but child support gives the third. A 0 gives the second, which asks for
// confirmation. The steps build on each other, so their order matters.
TEST_F(SpouseDetailsTest, ThePartYearIncomeIsCheckedAndAZeroIsConfirmedOnce) {
  Jump(5503);
  TypeIn(262, QStringLiteral("Citizen"));
  TypeIn(268, QStringLiteral("01/01/2010"));
  TypeIn(269, QStringLiteral("30/06/2010"));
  const QString z1 = QStringLiteral(
      "Enter your spouse's adjusted taxable income for the period you maintained them. Click on the adjusted taxable "
      "income hyperlink to find out what amounts should be included here.");
  const QString z2 = QStringLiteral(
      "You have entered '0' as your spouse's adjusted taxable income for the period you maintained them. Check to "
      "ensure this is correct. Click on the adjusted taxable income hyperlink to find out what amounts should be "
      "included here.");
  const QString z3 = QStringLiteral(
      "You have entered an amount greater than $0 as your spouse's adjusted taxable income for the period you "
      "maintained them. An amount greater than $0 must also be entered in at least one of the additional spouse's "
      "amounts above (excluding child support your spouse paid).");
  EXPECT_EQ(PressNext(), QStringList{z1});
  TypeIn(2750, QStringLiteral("3000"));
  TypeIn(2691, QStringLiteral("40"));  // child support does not count
  EXPECT_EQ(PressNext(), QStringList{z3});
  TypeIn(2750, QStringLiteral("0"));
  // The warning about the zero still holds Next back this once, with the focus left in 2750 so
  // that the amount can be corrected.
  EXPECT_EQ(PressNext(), QStringList{z2});
  EXPECT_EQ(FocusedControlName(), QStringLiteral("Field2750"));
  // Nothing was changed since the last press. The zero now counts as confirmed, so the next check,
  // on the taxable income, gets its turn.
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'.")});
  TypeIn(270, QStringLiteral("0"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 5504);
  // The 40 of child support is still in 2691 and the taxable income is 0, yet 464 holds an entered
  // zero and not a negative amount.
  EXPECT_DOUBLE_EQ(GetFieldVal(464), ENTERED_ZERO);
  EXPECT_TRUE(FieldChecked(267));
  EXPECT_EQ(GetFieldStr(268), QStringLiteral("01/01/2010"));
}

TEST_F(SpouseDetailsTest, OnTheZonePageTheSameDetailsLeadOnWithinItemT8) {
  Jump(6222);
  EXPECT_EQ(frame->TitleLabel->text(), QStringLiteral("T8 – Tax offsets – Zone or overseas forces"));
  NameAndFullYear();
  TypeIn(270, QStringLiteral("20000"));
  EXPECT_TRUE(PressNext().isEmpty());
  // 20000 would lose the offset on 5503, but here it neither turns the path aside nor writes the
  // code in 819. That decision belongs to 5503 and must stay out of the shared checks.
  EXPECT_EQ(CurrentScreenNo, 6223);
  EXPECT_TRUE(FieldEmpty(819));
}

// ---- the family's checks in each member's order -------------------------------------------------------

struct TMember {
  int screen;
  const char* cls;
};
// The table holds eight screens with the class name each is expected to show. 5539, 6222, 6248 and
// 6250 belong to the family too but are not listed, so the loop over this table does not visit
// them.
const TMember kMembers[] = {{5503, "TQR1_02"},  {5304, "TQ02_04A"},        {5606, "TQ41_02B"}, {6408, "TQ42_08"},
                            {6103, "TQR6_02a"}, {5537, "TQSpouseDetails"}, {7403, "TQ48_02a"}, {7505, "TQM2_04"}};

// The messages are compared character for character, so the commas, quotes, indents and carriage
// returns that tell the variants apart are part of what is tested. Merging two near-identical
// wordings would fail for one of the screens.
TEST_F(SpouseDetailsTest, EachMemberChecksInItsOwnOrderWithItsOwnWording) {
  const QString n = QStringLiteral("Enter your spouse's family name.");
  const QString p = QStringLiteral("No period has been entered.");
  const QString s1 = QStringLiteral("Spouse's sex must be entered before continuing.");
  const QString d1Plain = QStringLiteral(
      "If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the year, enter "
      "30/06/2010.");
  const QString d1Indented = QStringLiteral(
      "If Date From is entered then Date To must also be entered.\r\r    If Date To is the end of the year, enter "
      "30/06/2010.");
  const QString d1Quoted = QStringLiteral(
      "If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the year, enter "
      "'30/06/2010'.");
  const QString d1Medicare = QStringLiteral(
      "If Date From is entered, then Date To must also be entered.\r\r    If Date To is the end of the year, enter "
      "30/06/2010.");
  const QString d2Plain = QStringLiteral("If Date From is entered then it must be within the current year.");
  const QString d2Short = QStringLiteral("If Date From is entered then it must\rbe within the current year.");
  const QString d5 = QStringLiteral("The Date To must be after the Date From.");
  const QString a270 = QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'.");

  // The cases come in groups: nothing given, From without To, From 01/08/2010 after both the year
  // end and To 01/05/2010, and equal dates. In the third group 5503 and 6408 stop at the first
  // fault, while 7403 goes on and reports both.
  struct Case {
    const char* name;
    int screen;
    const char* family;  // typed family name
    const char* from;
    const char* to;
    QStringList messages;  // every message of one Next, in order
  } cases[] = {
      // Nothing given at all.
      {"T1 spouse: the name first", 5503, "", "", "", {n}},
      {"T3: the sex first", 5304, "", "", "", {s1}},
      {"T2: the sex first", 5606, "", "", "", {s1}},
      {"T10: the name first", 6408, "", "", "", {n}},
      {"T7: the name, then the period", 6103, "", "", "", {n, p}},
      {"T1 housekeepers: the name first", 5537, "", "", "", {n}},
      {"M1: the period first", 7403, "", "", "", {p}},
      {"M2: the period first", 7505, "", "", "", {p}},
      // A Date From without a Date To.
      {"T1 spouse D1", 5503, "Citizen", "01/07/2009", "", {d1Plain}},
      {"T3 D1", 5304, "Citizen", "01/07/2009", "", {d1Indented}},
      {"T2 D1", 5606, "Citizen", "01/07/2009", "", {d1Indented}},
      {"T10 D1", 6408, "Citizen", "01/07/2009", "", {d1Plain}},
      {"T7 D1", 6103, "Citizen", "01/07/2009", "", {d1Quoted}},
      {"T1 housekeepers D1", 5537, "Citizen", "01/07/2009", "", {d1Plain}},
      {"M1 D1", 7403, "Citizen", "01/07/2009", "", {d1Plain}},
      {"M2 D1", 7505, "Citizen", "01/07/2009", "", {d1Medicare}},
      // Date From after the year and a Date To before it: M1 tells both.
      {"T1 spouse: D2 only", 5503, "Citizen", "01/08/2010", "01/05/2010", {d2Plain}},
      {"T10: D2 only", 6408, "Citizen", "01/08/2010", "01/05/2010", {d2Plain}},
      {"M1: D2 and D5", 7403, "Citizen", "01/08/2010", "01/05/2010", {d2Short, d5}},
      // Equal dates pass; the taxable income is asked next.
      {"T1 spouse: equal dates pass",
       5503,
       "Citizen",
       "01/05/2010",
       "01/05/2010",
       {QStringLiteral("Enter your spouse's adjusted taxable income for the period you maintained them. Click on the "
                       "adjusted taxable income hyperlink to find out what amounts should be included here.")}},
      {"T10: equal dates pass", 6408, "Citizen", "01/05/2010", "01/05/2010", {a270}},
      {"M1: equal dates pass", 7403, "Citizen", "01/05/2010", "01/05/2010", {a270}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.screen, [&] {
      SetFieldChecked(4);  // the taxpayer is male
      // 5304 and 5606 are left without a stored sex so that their empty case can draw the question
      // about it. Their cases with a lone Date From still expect the date message alone, so that
      // check comes before the sex.
      if (c.screen != 5304 && c.screen != 5606) SetFieldChecked(251);
    });
    ASSERT_EQ(CurrentScreenNo, c.screen);
    // An empty string in a case means that the box is left untouched, not that an empty text is
    // typed into it.
    if (*c.family) TypeIn(262, QString::fromLatin1(c.family));
    if (*c.from) TypeIn(268, QString::fromLatin1(c.from));
    if (*c.to) TypeIn(269, QString::fromLatin1(c.to));
    // The whole list is compared, so an extra message or a changed order fails as well. 6103, for
    // one, must give the name and the period in a single press.
    EXPECT_EQ(PressNext(), c.messages);
    EXPECT_EQ(CurrentScreenNo, c.screen);
  }
}

TEST_F(SpouseDetailsTest, TheSexOfTheSpouseIsAskedOnceAndASameSexAnswerIsConfirmed) {
  SetFieldChecked(5);  // the taxpayer is female
  Jump(5304);
  TypeIn(262, QStringLiteral("Citizen"));
  Tick(FullYear());
  auto* female = Screen()->Named<QCheckBox>("chkFemale");
  ASSERT_TRUE(female->isEnabled());
  Tick(female);
  // The tick is recorded in 2079 at once, before Next is pressed.
  EXPECT_TRUE(FieldChecked(2079));
  Messages().answers = {mrNo};
  EXPECT_EQ(PressNext(),
            QStringList{QStringLiteral(
                "You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this correct?")});
  // Answering No takes the tick away again, so it has to be set once more before the question can
  // be answered with Yes.
  EXPECT_FALSE(female->isChecked());
  Tick(female);
  Messages().answers = {mrYes};
  // This press brings two messages: after the Yes the checks run on to the missing date of birth.
  // That is why the first and the last are looked at separately.
  EXPECT_EQ(PressNext().first(),
            QStringLiteral("You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this "
                           "correct?"));
  EXPECT_EQ(LastMessage(), QStringLiteral("Enter your spouse's date of birth."));
  // Asked once a visit.
  TypeIn(265, QStringLiteral("01/01/1945"));
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'.")});
}

// The return is filled in once on 6408 and then carried from screen to screen by Jump. Fresh would
// not do here, since the test depends on the stored answers staying in place between members.
TEST_F(SpouseDetailsTest, AnswersGivenOnOneItemAreShownOnEveryOther) {
  Jump(6408);
  NameAndFullYear();
  for (int f : {270, 808, 272, 2687, 2688, 2689, 2690, 2691}) TypeIn(f, QStringLiteral("10"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 6402);
  // What the other members ask besides.
  SetFieldChecked(251);
  SetFieldStr(265, QStringLiteral("01/01/1960"));
  for (int f : {809, 810, 271, 856, 2716}) SetFieldVal(f, 10);
  for (const TMember& m : kMembers) {
    SCOPED_TRACE(m.cls);
    Jump(m.screen);
    ASSERT_EQ(ShownName(), QString::fromLatin1(m.cls));
    EXPECT_EQ(Edit(262)->text(), QStringLiteral("Citizen"));
    EXPECT_EQ(Edit(580)->text(), QStringLiteral("Jane"));
    EXPECT_TRUE(FullYear()->isChecked());
    // A ticked full year locks the period's boxes on each of these screens.
    EXPECT_FALSE(Edit(268)->isEnabled());
    EXPECT_EQ(Edit(270)->text(), QStringLiteral("10"));
  }
}

// ---- the members' next screens ----------------------------------------------------------------------

TEST_F(SpouseDetailsTest, TheSuperContributionsSpouseIncomeLimitIs13800) {
  // The limit is tested on 856 + 808 + 2716: 11800 + 1000 + 1000 = 13800 still leads to 6104, and
  // 11801 makes 13801 and leads to 6106. The taxable income of 5000 in 270 is not part of the sum;
  // with it both cases would be far over.
  struct Case {
    const char* assessable;
    int next;
  } cases[] = {{"11800", 6104}, {"11801", 6106}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.assessable);
    Fresh(6103, [&] {
      SetFieldVal(218, 2000);
      SetFieldVal(219, 360);
    });
    NameAndFullYear();
    TypeIn(270, QStringLiteral("5000"));
    TypeIn(808, QStringLiteral("1000"));
    TypeIn(2716, QStringLiteral("1000"));
    TypeIn(856, QString::fromLatin1(c.assessable));
    EXPECT_TRUE(PressNext().isEmpty());
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(GetFieldVal(856), QString::fromLatin1(c.assessable).toDouble());
    // Going over the limit also empties 218 and 219, which the setup filled with 2000 and 360.
    // Within the limit they are kept.
    EXPECT_EQ(FieldEmpty(218), c.next == 6106);
    EXPECT_EQ(FieldEmpty(219), c.next == 6106);
  }
}

TEST_F(SpouseDetailsTest, TheZoneHousekeeperComponentsTestTheFamilyIncome) {
  // On 6248 and 6250 the edge lies at 150000: that amount goes on to the next screen, and one
  // dollar more leads to 6242. 5537 and 5539 go on to their own next screens even with 900000.
  struct Case {
    int screen;
    const char* spouseIncome;
    int next;
  } cases[] = {{6248, "150000", 6227}, {6248, "150001", 6242}, {6250, "150000", 6232},
               {6250, "150001", 6242}, {5537, "900000", 5512}, {5539, "900000", 5523}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    Fresh(c.screen);
    NameAndFullYear();
    TypeIn(270, QString::fromLatin1(c.spouseIncome));
    // The zeros answer the remaining boxes and leave 270 as the only amount that counts, so the
    // edge can be hit to the dollar.
    for (int f : {808, 272, 2687, 2688, 2689, 2690, 2691}) TypeIn(f, QStringLiteral("0"));
    EXPECT_TRUE(PressNext().isEmpty());
    EXPECT_EQ(CurrentScreenNo, c.next);
  }
}

// ---- the Medicare members ------------------------------------------------------------------------------

TEST_F(SpouseDetailsTest, APeriodThatComesToReachTheYearEndHoldsTheSpouseCalculations) {
  // What counts is the change to 30/06/2010, not the date itself: from 31/03/2010 the three flags
  // 2751 to 2753 are set, but a period that already ended on that day leaves them clear, as does a
  // move to 31/05/2010.
  struct Case {
    const char* name;
    const char* toBefore;  // Date To stored before the screen is shown
    const char* toTyped;
    bool held;
  } cases[] = {{"a new end of year", "31/03/2010", "30/06/2010", true},
               {"the same end of year as before", "30/06/2010", "30/06/2010", false},
               {"another date", "31/03/2010", "31/05/2010", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(7403, [&] {
      SetFieldStr(262, QStringLiteral("Citizen"));
      SetFieldStr(268, QStringLiteral("01/07/2009"));
      // The earlier Date To must be stored before the screen is shown, because it is the value
      // that the typed one is compared with.
      SetFieldStr(269, QString::fromLatin1(c.toBefore));
    });
    TypeIn(269, QString::fromLatin1(c.toTyped));
    TypeIn(270, QStringLiteral("30000"));
    EXPECT_TRUE(PressNext().isEmpty());
    EXPECT_EQ(CurrentScreenNo, 7404);
    for (int f : {2751, 2752, 2753}) EXPECT_EQ(FieldChecked(f), c.held) << f;
  }
}

TEST_F(SpouseDetailsTest, ADateBoxHoldingOnlyItsEmptyMaskIsNoPeriod) {
  SetFieldStr(262, QStringLiteral("Citizen"));
  SetFieldChecked(266);
  // A date field can hold the bare mask instead of an empty string. A plain test for empty text
  // would take it for a period and turn the full-year spouse into a part-year one, so both ends
  // are set to the mask here.
  SetFieldStr(268, BLANK_DATE_MASK);
  SetFieldStr(269, BLANK_DATE_MASK);
  SetFieldChecked(585);
  Jump(7505);
  ASSERT_TRUE(FullYear()->isChecked());
  for (int f : {270, 809, 810, 808}) TypeIn(f, QStringLiteral("100"));
  EXPECT_TRUE(PressNext().isEmpty());
  // A full-year spouse goes to 7506; a spouse for a part of the year goes to 7507, as the next
  // test shows.
  EXPECT_EQ(CurrentScreenNo, 7506);
  EXPECT_TRUE(FieldChecked(266));  // still a spouse for the full year
  EXPECT_FALSE(FieldChecked(267));
}

TEST_F(SpouseDetailsTest, TheMedicareIncomeBlockShowsOnlyForAFullYearSpouse) {
  SetFieldStr(262, QStringLiteral("Citizen"));
  Jump(7505);
  ASSERT_FALSE(FullYear()->isChecked());
  EXPECT_FALSE(Edit(270)->isVisible());
  Tick(FullYear());
  EXPECT_TRUE(Edit(270)->isVisible());
  EXPECT_TRUE(Edit(2692)->isVisible());
  // This second click clears the box again, since the dates can only be entered while no full year
  // is ticked.
  Tick(FullYear());
  TypeIn(268, QStringLiteral("01/07/2009"));
  TypeIn(269, QStringLiteral("31/12/2009"));
  // No amount is asked for a part of the year.
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 7507);
  EXPECT_TRUE(FieldChecked(925));
  EXPECT_TRUE(FieldChecked(267));
}

TEST_F(SpouseDetailsTest, TheLumpSumTestNeedsASpouseAged55To59) {
  // The age is judged against the income year. Born 01/07/1954, the spouse turns 55 on its first
  // day and passes. Born 02/07/1955, they are still 54 when it ends on 30/06/2010. Born
  // 01/06/1949, they were already 60 before it began. Without a date of birth the check is passed
  // over.
  struct Case {
    const char* birth;
    bool refused;
  } cases[] = {{"01/07/1954", false}, {"02/07/1955", true}, {"01/06/1949", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birth);
    Fresh(7403, [&] {
      SetFieldStr(262, QStringLiteral("Citizen"));
      SetFieldChecked(266);
      SetFieldStr(265, QString::fromLatin1(c.birth));
    });
    TypeIn(270, QStringLiteral("30000"));
    TypeIn(2692, QStringLiteral("5000"));
    const QStringList shown = PressNext();
    if (c.refused) {
      EXPECT_EQ(shown, QStringList{QStringLiteral(
                           "Your spouse must be between 55 and 59 years old at the time they received a "
                           "superannuation lump sum payment for which the tax rate is zero. If this does not apply to "
                           "you leave the field blank, do not show $0.")});
      // The refused amount is taken out of the box, as the message asks for a blank and not a 0.
      EXPECT_TRUE(Edit(2692)->text().isEmpty());
    } else {
      EXPECT_TRUE(shown.isEmpty());
    }
  }
}

// The spouse's income typed with cents, as a person types it from a notice: the box keeps whole
// dollars and says so, and the income goes on in whole dollars to the calculations and the lodgment,
// never as a hundredfold amount.
TEST_F(SpouseDetailsTest, AnIncomeTypedWithCentsIsLodgedInWholeDollars) {
  Fresh(7403, [] {
    SetFieldStr(262, QStringLiteral("Citizen"));
    SetFieldChecked(266);
  });
  TTaxEdit* income = Edit(270);
  QTest::mousePress(income, Qt::LeftButton, {}, income->rect().center());
  QTest::qWait(100);
  QTest::mouseRelease(income, Qt::LeftButton, {}, income->rect().center());
  // The keys are sent one by one because the tip and the dropping of the cents are answers to
  // typing. Setting the text directly would not exercise them in the same way.
  QTest::keyClicks(income, QStringLiteral("21400.55"));
  EXPECT_EQ(QToolTip::text(), QStringLiteral("This box takes whole dollars: the cents are not kept."));
  QTest::keyClick(income, Qt::Key_Tab);
  // The point must end the amount. Were it merely skipped, the digits would run together as
  // 2140055.
  EXPECT_EQ(income->text(), QStringLiteral("21400"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 7404);
  EXPECT_DOUBLE_EQ(GetFieldVal(270), 21400);
  // The derived fields are brought up to date before the spouse's total and the lodgment text are
  // read from the return.
  RecalcDerivedFields();
  EXPECT_DOUBLE_EQ(CalcSpouseATI(), 21400);
  const QStringList lodged = BuildELSText();
  // On a string list, contains looks for a whole entry, so an amount with further digits behind
  // 21400 would not match.
  EXPECT_TRUE(lodged.contains(QStringLiteral("^DIL21400"))) << lodged.join(QLatin1Char(' ')).toStdString();
}

}  // namespace

namespace {

constexpr int kLumpSumZeroRateField = 2692;

// In the mode for vision-impaired users the pensioner and senior members say that the screen may
// need help and, in words, which sex was answered in the personal details; M2's member reads the
// trust income's longer caption and reaches the period's text only while a period is to be
// entered. Outside that mode none of it shows.
TEST_F(SpouseDetailsTest, AScreenReaderHearsWhatTheBoxesAndPeriodShow) {
  const auto text = [this](const char* name) { return Screen()->Named<TTextLbl>(name); };
  // A label that the screen does not have counts as not visible, so the negative checks hold
  // whether it is hidden or absent. The lambda above returns the label unchecked, which is why
  // visibility is asserted before the text is read.
  const auto visible = [this](const char* name) {
    TTextLbl* l = Screen()->Named<TTextLbl>(name);
    return l && l->isVisible();
  };
  // The mode is a global that later tests share, and a failed ASSERT leaves the test early. The
  // guard is therefore made before the mode is changed.
  const TRestoreMode restore(VisionImpairedMode);
  // The mode is set before Fresh, here and further down, so that the screen is shown under the
  // mode being tested.
  VisionImpairedMode = true;
  for (int screen : {5304, 5606}) {
    SCOPED_TRACE(screen);
    Fresh(screen, [] { SetFieldChecked(251); });
    ASSERT_TRUE(visible("stxVIWarningMsg"));
    EXPECT_EQ(text("stxVIWarningMsg")->GetPlainText(),
              QStringLiteral("Vision Impaired users may require assistance in completing this screen"));
    ASSERT_TRUE(visible("stxSpouseSex"));
    TTextLbl* sex = text("stxSpouseSex");
    EXPECT_TRUE(sex->GetPlainText().startsWith(
        QStringLiteral("You have indicated that your spouse is Female. You cannot change this answer at this screen. "
                       "If you wish to change this answer, you will need to click \"Personal Details\" on the main "
                       "menu and then click \"Did you have a spouse at any time during 2009")))
        << sex->GetPlainText().toStdString();
    // The words stand whole between the boxes and the amounts.
    EXPECT_GE(sex->height(), 2 * QFontMetrics(MarkupQFont(sex->MarkupFont())).height());
    EXPECT_GE(sex->y(), Screen()->Named<QCheckBox>("chkFemale")->geometry().bottom());
    EXPECT_LE(sex->geometry().bottom(), Edit(270)->y());
    // With no sex stored there is nothing to put into words, so the sentence goes, but the general
    // warning stays.
    Fresh(screen);
    EXPECT_FALSE(visible("stxSpouseSex"));
    EXPECT_TRUE(visible("stxVIWarningMsg"));
  }
  Fresh(7505);
  EXPECT_TRUE(Screen()
                  ->Named<TTextLbl>("Field809Lbl")
                  ->GetPlainText()
                  .startsWith(QStringLiteral(
                      "Enter your spouse's share of any trust income on which the trustee is assessed")));
  TTextLbl* period = text("PeriodLbl");
  ASSERT_FALSE(FullYear()->isChecked());
  // With TabFocus the keyboard stops at the label, so a screen reader can read it. Once a full
  // year is ticked no period is wanted, and NoFocus makes Tab pass it by.
  EXPECT_EQ(period->focusPolicy(), Qt::TabFocus);
  Tick(FullYear());
  EXPECT_EQ(period->focusPolicy(), Qt::NoFocus);
  // The longer caption takes more room, and it must still end above the next amount's box.
  EXPECT_LE(Screen()->Named<TTextLbl>("Field809Lbl")->geometry().bottom(), Edit(810)->y());

  VisionImpairedMode = false;
  // M2's note on lump sums in arrears goes with the spouse's amounts.
  Fresh(7505, [] { SetFieldChecked(266); });
  ASSERT_TRUE(FullYear()->isChecked());
  // The pointer is kept across the Tick below, so the note has to be hidden and shown in place,
  // not made anew.
  TTextLbl* arrears = Screen()->NoteLabel(0);
  EXPECT_TRUE(arrears->isVisible());
  EXPECT_TRUE(arrears->GetPlainText().startsWith(QStringLiteral("Lump sums in arrears")));
  EXPECT_GE(arrears->y(), Edit(kLumpSumZeroRateField)->geometry().bottom());
  Tick(FullYear());
  EXPECT_FALSE(arrears->isVisible());

  // The sex is stored here as in the first loop, so the sentence is missing because of the mode
  // and not for want of an answer.
  Fresh(5304, [] { SetFieldChecked(251); });
  EXPECT_FALSE(visible("stxVIWarningMsg"));
  EXPECT_FALSE(visible("stxSpouseSex"));
  Fresh(7505);
  EXPECT_TRUE(Screen()
                  ->Named<TTextLbl>("Field809Lbl")
                  ->GetPlainText()
                  .startsWith(QStringLiteral("Your spouse's share of trust income")));
}

}  // namespace

#include "FrameWnd.h"
#include "MainForm.h"
#include "WalkTestSupport.h"

#include <QAction>

namespace {

// The spouse's details of items T1 and T8 open the main window's Additional information command;
// the screens around them keep it closed.
class SpouseDetailsWindow : public walk::TWalkTest {};

// One run of the program walks through all the screens. 5502 and 6221 come last, after screens
// that opened the command, so they show that it is closed again and not merely never opened.
TEST_F(SpouseDetailsWindow, TheSpouseAmountsScreensOpenAdditionalInformation) {
  // An ASSERT that fails inside StartProgram returns only from that function. The macro passes the
  // failure on and stops the test before it uses the main window.
  ASSERT_NO_FATAL_FAILURE(StartProgram());
  SetFieldStr(1, kTFN);
  SetFieldChecked(2);
  SetFieldStr(262, QStringLiteral("Citizen"));
  QAction* additional = form->FindMenuAction(QStringLiteral("additionalinfo"));
  ASSERT_NE(additional, nullptr);
  for (auto [screen, open] :
       {std::pair{5503, true}, std::pair{6222, true}, std::pair{5537, true}, std::pair{5539, true},
        std::pair{6248, true}, std::pair{6250, true}, std::pair{5502, false}, std::pair{6221, false}}) {
    SCOPED_TRACE(screen);
    FrameWnd->SkipValidationOnce();  // the screen before is left as it is
    Show(screen);
    // The position is asserted first, because the state of the command would prove nothing if a
    // message had kept the program on the screen before.
    ASSERT_EQ(walk::Position(), screen) << Said();
    EXPECT_EQ(additional->isEnabled(), open);
  }
}

}  // namespace
