// Items T2 and T3, the senior Kelvandians and pensioner tax offsets (screens 5301-5310 and
// 5601-5612), driven inside the interview frame.

#include "InputAids.h"
#include "OffsetAmounts.h"
#include "OffsetScreenTestSupport.h"
#include "ProgramWiring.h"
#include "ScreenKit.h"
#include "TextLbl.h"
#include "VariableManager.h"

#include <QCheckBox>
#include <functional>

namespace {

// Checks that age, sex, a spouse and earlier answers decide which buttons are open, which screen
// follows and which offset codes are stored. Most tests walk a table of cases: a callback handed
// to Fresh fills the return's numbered fields, the screen is shown, a button is pressed, and then
// the next screen number and the fields are compared. The screens share those fields: 103 holds
// the senior code with its flags in 853, and 68 holds the pensioner code, which has to go once a
// senior code is set. The hooks and the handler are program-wide, so they are installed before
// each test and the handler is cleared after it.
class SeniorsPensionersTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    // The program's wiring: a taxpayer who is not a senior goes on to the pensioner offset's page.
    InstallCalculationHooks();
    // Every destination that the case tables below expect is in this list.
    StandIn({5302, 5303, 5304, 5305, 5306, 5307, 5308, 5310, 5603, 5608, 5609, 5610, 5706});
  }
  void TearDown() override {
    // The handler lives outside the fixture, so without this it would still be set when another
    // test starts.
    SetSeniorOffsetPageHandler(nullptr);
    OffsetScreenTest::TearDown();
  }
};

// A taxpayer: sex and date of birth; a spouse's date of birth and sex when given.
struct TPeople {
  // Also decides the spouse's sex, which Record sets to the opposite one.
  bool male;
  const char* birth;
  const char* spouseBirth;  // "" without
};
// Only sets fields and clears none, so it relies on starting from a fresh return: recording a man
// and then a woman on the same return would leave both 4 and 5 checked. A man with a spouse gets 4
// and 251, a woman with a spouse 5 and 250.
void Record(const TPeople& p) {
  SetFieldChecked(p.male ? 4 : 5);
  SetFieldStr(27, QString::fromLatin1(p.birth));
  if (*p.spouseBirth) {
    SetFieldStr(262, QStringLiteral("Citizen"));
    SetFieldStr(265, QString::fromLatin1(p.spouseBirth));
    SetFieldChecked(p.male ? 251 : 250);
  }
}

// The band depends on sex: with the same birth date of 01/01/1951 the man cannot say Yes and the
// woman can. It also has an upper end, since the man of 66 cannot say Yes either. The page matters
// too: the same couple may say Yes on 5607 but not on 5305.
TEST_F(SeniorsPensionersTest, TheVeteranQuestionOpensYesOnlyForTheVeteranAgeBand) {
  struct Case {
    const char* name;
    TPeople people;
    int screen;
    bool yes;
    // The section of the first note label, which shows which explanation the screen picked.
    int section;
  } cases[] = {
      {"a man of 59, no spouse", {true, "01/01/1951", ""}, 5607, false, 1},
      {"a man of 62, no spouse", {true, "15/03/1948", ""}, 5607, true, 5},
      {"a woman of 59, no spouse", {false, "01/01/1951", ""}, 5607, true, 5},
      {"a man of 66, no spouse", {true, "01/01/1944", ""}, 5607, false, 3},
      {"both of pension age", {true, "01/01/1944", "01/01/1945"}, 5607, false, 4},
      {"pension age, spouse too young for either", {true, "01/01/1944", "01/01/1970"}, 5607, false, 2},
      {"taxpayer too young, spouse of pension age, page 56", {true, "01/01/1970", "01/01/1944"}, 5607, true, 2},
      {"the same on page 53", {true, "01/01/1970", "01/01/1944"}, 5305, false, 2},
      {"a veteran couple", {true, "01/01/1948", "01/01/1949"}, 5607, true, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.screen, [&] { Record(c.people); });
    // Both screen numbers, 5607 and 5305, are served by this one class.
    ASSERT_EQ(ShownName(), QStringLiteral("TQ41_07"));
    EXPECT_EQ(frame->BtnYes->isEnabled(), c.yes);
    EXPECT_EQ(Screen()->NoteLabel(0)->CurrentSection(), c.section);
    EXPECT_EQ(frame->CurrentScreen()->HelpContext, c.screen == 5305 ? 328 : 282);  // the help behind More
  }
}

TEST_F(SeniorsPensionersTest, TheVeteranAnswerSetsTheSeniorCodes) {
  struct Case {
    const char* name;
    TPeople people;
    int screen;
    bool yes;
    int next;
    // Stays empty for the veteran couple, because the code is only chosen on the screen that
    // follows, 5608.
    const char* veteranCode;  // 1311, or 2319 on page 53
    const char* seniorCode;   // 103
  } cases[] = {
      {"a man of 62 alone says Yes", {true, "15/03/1948", ""}, 5607, true, 5610, "V", "A"},
      {"a man of 66 alone says No", {true, "01/01/1944", ""}, 5607, false, 5610, "", "A"},
      {"a man of 62 alone says No: not a senior", {true, "15/03/1948", ""}, 5607, false, 5302, "", ""},
      {"without a date of birth No is under pension age", {true, "", ""}, 5607, false, 5302, "", ""},
      {"a veteran whose spouse is not: code V", {true, "01/01/1948", "01/01/1970"}, 5607, true, 5609, "V", ""},
      {"a veteran couple: the code screen", {true, "01/01/1948", "01/01/1949"}, 5607, true, 5608, "", ""},
      {"page 53: Yes alone", {true, "15/03/1948", ""}, 5305, true, 5307, "V", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(c.screen, [&] {
      Record(c.people);
      // A pensioner code is planted first, so that its removal can be seen below.
      SetFieldStr(68, QStringLiteral("S"));
    });
    Press(c.yes ? frame->BtnYes : frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, c.next);
    EXPECT_EQ(GetFieldStr(c.screen == 5305 ? 2319 : 1311), QString::fromLatin1(c.veteranCode));
    EXPECT_EQ(GetFieldStr(103), QString::fromLatin1(c.seniorCode));
    // The flags and the cleared pensioner code are checked only where the answer itself settles
    // the senior code. A veteran with a younger spouse still has to pick a letter on 5609, so 103
    // is empty there.
    if (*c.seniorCode) {
      // Letter A is the lowest flag, 1.
      EXPECT_EQ(GetFieldVal(853), 1);
      EXPECT_TRUE(GetFieldStr(68).isEmpty());  // the pensioner codes go
    }
  }
}

TEST_F(SeniorsPensionersTest, TheAgeQuestionOffersOnlyTheAnswersTheAgeAllows) {
  struct Case {
    TPeople people;
    // Whether each button is enabled. Between the two ages both are open; below them only No is,
    // and above them only Yes.
    bool yes, no;
  } cases[] = {{{true, "15/03/1948", ""}, true, true},
               {{false, "01/01/1952", ""}, false, true},
               {{true, "01/01/1944", ""}, true, false},
               {{false, "01/01/1946", ""}, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.people.birth);
    Fresh(5602, [&] { Record(c.people); });
    EXPECT_EQ(frame->BtnYes->isEnabled(), c.yes);
    EXPECT_EQ(frame->BtnNo->isEnabled(), c.no);
  }
  // A woman of 58 can only say No: the senior codes go and the pensioner questions follow.
  Fresh(5602, [] {
    Record({false, "01/01/1952", ""});
    // Codes left from an earlier answer, which the No below must remove.
    SetFieldStr(103, QStringLiteral("A"));
    SetFieldVal(853, 1);
  });
  // The answer has to be queued before the press, since a box raised by the press is answered
  // while it runs.
  Messages().answers = {mrYes};
  Press(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 5302);
  EXPECT_TRUE(FieldEmpty(103));
  EXPECT_EQ(GetFieldVal(815), 2);
}

TEST_F(SeniorsPensionersTest, ThePensionerCodeFollowsTheBoxes) {
  struct Case {
    bool s, p, i;
    const char* code;
    int boxes;
    int next;
  } cases[] = {{true, false, false, "S", 1000, 5305}, {false, true, false, "P", 100, 5304},
               {false, false, true, "I", 10, 5304},   {true, true, false, "Q", 1100, 5304},
               {true, false, true, "J", 1010, 5304},  {false, true, true, "I", 110, 5304},
               {true, true, true, "J", 1110, 5304}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Each case needs unticked boxes, because Tick is a click and would untick a box that was
    // already ticked.
    Fresh(5303);
    ASSERT_EQ(ShownName(), QStringLiteral("TQ02_03"));
    if (c.s) Tick(Screen()->Named<QCheckBox>("SCheckBox"));
    if (c.p) Tick(Screen()->Named<QCheckBox>("PCheckBox"));
    if (c.i) Tick(Screen()->Named<QCheckBox>("ICheckBox"));
    ExpectNextChecked(nullptr, "", 5303, c.next);
    EXPECT_EQ(GetFieldStr(68), QString::fromLatin1(c.code));
    EXPECT_EQ(GetFieldVal(411), c.boxes);
    // Shown again, the boxes are as they were ticked.
    frame->SkipValidationOnce();
    // Unlike Fresh, this keeps the return, so the ticks can only come from what the first visit
    // stored.
    Jump(5303);
    EXPECT_EQ(Screen()->Named<QCheckBox>("SCheckBox")->isChecked(), c.s);
    EXPECT_EQ(Screen()->Named<QCheckBox>("PCheckBox")->isChecked(), c.p);
    EXPECT_EQ(Screen()->Named<QCheckBox>("ICheckBox")->isChecked(), c.i);
  }
  Fresh(5303);
  // With a message expected, the helper checks that the screen stays at 5303 and ignores the last
  // argument, so 5305 is not tested here.
  ExpectNextChecked("You must select the offset code that applies to you from the list.", "SCheckBox", 5303, 5305);
}

// The cases follow the order of the decisions: no real pension leads to 5308, income tests not
// reviewed to 5310, and only then does a spouse decide between 5303 and 5305. The half-cent case
// is marked as reviewed, so the amount alone explains its result.
TEST_F(SeniorsPensionersTest, ThePensionerOffsetNeedsAPensionAtItem6) {
  struct Case {
    const char* name;
    double pension;
    bool spouse;
    bool reviewed;
    int next;
  } cases[] = {{"a pension of half a cent is none", 0.005, false, true, 5308},
               {"income tests not reviewed", 12000, false, false, 5310},
               {"with a spouse", 12000, true, true, 5303},
               {"alone", 12000, false, true, 5305}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(5302, [&] {
      SetFieldVal(67, c.pension);
      // This field alone is enough for the screen to count a spouse; no birth date is needed.
      if (c.spouse) SetFieldStr(262, QStringLiteral("Citizen"));
      if (c.reviewed) SetFieldChecked(2748);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQT3_02"));
    Press(frame->BtnNext);
    EXPECT_EQ(CurrentScreenNo, c.next);
  }
}

}  // namespace

namespace {

// The link to the veterans' agency on the age condition and on the veteran question (on both
// pages) opens the agency's web site through the desktop's opener; the screen stays as it was.
TEST_F(SeniorsPensionersTest, TheVeteransAgencyLinkOpensItsWebSite) {
  QStringList opened;
  // Replaces the desktop's opener with one that records the target and reports success, so no
  // browser starts. It refers to the local list, so the previous opener, kept here, must be back
  // before the list goes away.
  const TShellOpener before = SetShellOpener([&opened](const QString& target) {
    opened << target;
    return true;
  });
  for (int screen : {5602, 5607, 5305}) {
    SCOPED_TRACE(screen);
    Fresh(screen, [] { Record({true, "15/03/1948", ""}); });
    ASSERT_TRUE(ShownName() == QStringLiteral("TQ41_03") || ShownName() == QStringLiteral("TQ41_07"));
    TTextLbl* link = nullptr;
    // The labels are numbered without gaps, and the first missing one ends the loop. The link is
    // found by its text because its position may differ between the two screen classes.
    for (int i = 0; Screen()->TextLabel(i); ++i)
      if (Screen()->TextLabel(i)->GetPlainText().startsWith(QStringLiteral("The veterans' agency")))
        link = Screen()->TextLabel(i);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(ClickFirstLink(link));
    Settle();
    EXPECT_EQ(CurrentScreenNo, screen);
  }
  SetShellOpener(before);
  // Three screens, one click each, so the same target is expected three times.
  EXPECT_EQ(opened, QStringList(3, QStringLiteral("https://www.veterans.gov.kv/")));
  EXPECT_TRUE(Messages().Texts().isEmpty());

  // An opener that fails: the user is told, and the screen stays.
  SetShellOpener([](const QString&) { return false; });
  Fresh(5602, [] { Record({true, "15/03/1948", ""}); });
  for (int i = 0; Screen()->TextLabel(i); ++i)
    if (Screen()->TextLabel(i)->GetPlainText().startsWith(QStringLiteral("The veterans' agency"))) {
      EXPECT_TRUE(ClickFirstLink(Screen()->TextLabel(i)));
    }
  // Pending events run while the failing opener is still in place; only then is the previous one
  // put back.
  Settle();
  SetShellOpener(before);
  // The whole list is compared, so this also fails if no label matched and nothing was clicked.
  EXPECT_EQ(Messages().Texts(),
            QStringList{QStringLiteral("There is no application associated with the given filename extension.")});
  EXPECT_EQ(CurrentScreenNo, 5602);
}

}  // namespace
