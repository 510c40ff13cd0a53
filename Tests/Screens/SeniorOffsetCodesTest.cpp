// The code screens of items T2 and T3: the veteran codes (5608, 5306) and the senior offset's
// code letter (5609), driven inside the interview frame.

#include "OffsetAmounts.h"
#include "OffsetScreenTestSupport.h"
#include "ProgramWiring.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

class SeniorOffsetCodesTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    // The program's wiring: a taxpayer who is not a senior goes on to the pensioner offset's page.
    InstallCalculationHooks();
    StandIn({5302, 5307, 5610});
  }
  void TearDown() override {
    SetSeniorOffsetPageHandler(nullptr);
    OffsetScreenTest::TearDown();
  }
  QCheckBox* Box(char letter) const {
    return Screen()->findChild<QCheckBox*>(QStringLiteral("cbx") + QLatin1Char(letter));
  }
};

// A man born on the date given; with a spouse (a woman) born on the other date.
void Couple(const char* birth, const char* spouseBirth) {
  SetFieldChecked(4);
  SetFieldStr(27, QString::fromLatin1(birth));
  if (*spouseBirth) {
    SetFieldStr(262, QStringLiteral("Citizen"));
    SetFieldStr(265, QString::fromLatin1(spouseBirth));
    SetFieldChecked(251);
    SetFieldChecked(2079);  // the senior offset's age test reads the spouse's sex here
  }
}

TEST_F(SeniorOffsetCodesTest, TheSeniorVeteranCodeDecidesWhetherTheCodeLettersFollow) {
  struct Case {
    const char* name;
    const char* typed;
    const char* birth;
    int next;
    const char* stored;  // 1311
  } cases[] = {
      {"veteran age with V", "V", "15/03/1948", 5609, "V"},
      {"veteran age with X", "X", "15/03/1948", 5609, "X"},
      {"veteran age with W: not a senior", "W", "15/03/1948", 5302, ""},
      {"pension age with W", "W", "01/01/1944", 5609, "W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(5608, [&] {
      Couple(c.birth, "01/01/1950");
      SetFieldStr(103, QStringLiteral("A"));
      SetFieldInt(853, 1);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQSen_02"));
    auto* list = Screen()->Named<QComboBox>("VeteranCodeCombobox");
    Choose(list, QString::fromLatin1(c.typed), list->itemText(QStringLiteral("VWX").indexOf(QLatin1String(c.typed))));
    ExpectNextChecked(nullptr, "", 5608, c.next);
    EXPECT_EQ(GetFieldStr(1311), QString::fromLatin1(c.stored));
    // Leaving the item clears its codes; going on keeps them.
    EXPECT_EQ(FieldEmpty(103), c.next == 5302);
    EXPECT_EQ(FieldEmpty(853), c.next == 5302);
  }
}

TEST_F(SeniorOffsetCodesTest, AVeteranCodeMustBeChosenOnNextButNotOnBack) {
  // The refused Next leaves the item's codes as they were.
  Fresh(5608, [] {
    Couple("15/03/1948", "01/01/1950");
    SetFieldStr(1311, QString());
    SetFieldStr(103, QStringLiteral("A"));
    SetFieldInt(853, 1);
  });
  ExpectNextChecked("Select the veteran code from the drop-down list.", "VeteranCodeCombobox", 5608, 0);
  EXPECT_EQ(GetFieldStr(103), QStringLiteral("A"));
  EXPECT_EQ(GetFieldVal(853), 1);
  Messages().Clear();
  ScreenHistory = {5302, 5608};
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 5302);

  Fresh(5306);
  ASSERT_EQ(ShownName(), QStringLiteral("TQSen_02b"));
  ExpectNextChecked("Select the veteran code from the drop-down list.", "cbobxVeteranCode", 5306, 0);
  Choose(Screen()->Named<QComboBox>("cbobxVeteranCode"), QStringLiteral("w"),
         QStringLiteral("W – your spouse was a veteran, war widow or war widower"));
  ExpectNextChecked(nullptr, "", 5306, 5307);
  EXPECT_EQ(GetFieldStr(2319), QStringLiteral("W"));
}

TEST_F(SeniorOffsetCodesTest, TheCodeLetterFollowsTheBoxesAndTheSpousesIncome) {
  struct Case {
    const char* name;
    const char* spouseBirth;  // a woman of 65 makes both eligible
    const char* ticked;
    double income, trust, pensions;
    const char* code;
    int flags;
  } cases[] = {
      {"A and C, income 20,000 with pensions", "01/01/1970", "AC", 20000, 0, 500, "C", 5},
      {"A and C at 20,494", "01/01/1970", "AC", 20494, 0, 500, "A", 5},
      {"A and C without pensions", "01/01/1970", "AC", 100, 0, 0, "A", 5},
      {"only D", "01/01/1945", "D", 900000, 0, 0, "D", 8},
      {"A and B below 18,334", "01/01/1945", "AB", 18000, 333, 0, "B", 3},
      {"A and B with trust income reaching 18,334", "01/01/1945", "AB", 18000, 334, 0, "A", 3},
      {"A and D below 12,494", "01/01/1945", "AD", 12493, 0, 0, "D", 9},
      {"A and E below 13,687 with pensions", "01/01/1970", "AE", 13686, 0, 1, "E", 17},
      {"E alone", "01/01/1970", "E", 0, 0, 0, "E", 16},
      {"A and B, but B cannot be ticked", "01/01/1970", "AB", 0, 0, 0, "A", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(5609, [&] {
      Couple("01/01/1944", c.spouseBirth);
      SetFieldVal(270, c.income);
      SetFieldVal(809, c.trust);
      SetFieldVal(271, c.pensions);
      SetFieldStr(68, QStringLiteral("S"));
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQSen_03"));
    for (const char* l = c.ticked; *l; ++l) Tick(Box(*l));
    ExpectNextChecked(nullptr, "", 5609, 5610);
    EXPECT_EQ(GetFieldStr(103), QString::fromLatin1(c.code));
    EXPECT_EQ(GetFieldVal(853), c.flags);
    EXPECT_TRUE(GetFieldStr(68).isEmpty());  // the senior offset replaces the pensioner offset
  }
}

TEST_F(SeniorOffsetCodesTest, TheBoxesShowWhatWasTickedAndBothSpousesBoxesOnlyWhenBothAreEligible) {
  Fresh(5609, [] {
    Couple("01/01/1944", "01/01/1970");
    SetFieldInt(853, 31);
  });
  EXPECT_FALSE(Box('B')->isEnabled());
  EXPECT_FALSE(Box('D')->isEnabled());
  for (char l : {'A', 'C', 'E'}) EXPECT_TRUE(Box(l)->isChecked()) << l;
  for (char l : {'B', 'D'}) EXPECT_FALSE(Box(l)->isChecked()) << l;

  // A veteran with code V whose spouse is of pension age: both are eligible.
  Fresh(5609, [] {
    Couple("15/03/1948", "01/01/1945");
    SetFieldStr(1311, QStringLiteral("V"));
    SetFieldInt(853, 10);
  });
  EXPECT_TRUE(Box('B')->isEnabled());
  EXPECT_TRUE(Box('B')->isChecked());
  EXPECT_TRUE(Box('D')->isChecked());
}

TEST_F(SeniorOffsetCodesTest, WithoutABoxNextIsRefusedAndBackLeavesWithoutACode) {
  Fresh(5609, [] {
    Couple("01/01/1944", "01/01/1970");
    SetFieldStr(103, QStringLiteral("A"));
    SetFieldInt(853, 1);
    SetFieldStr(68, QStringLiteral("S"));
  });
  Tick(Box('A'));  // unticked
  ExpectNextChecked("You must select the offset code that applies to you from the list.", "cbxA", 5609, 0);
  Messages().Clear();
  ScreenHistory = {5302, 5609};
  Click(frame->BtnPrev);
  EXPECT_TRUE(Messages().Texts().isEmpty());
  EXPECT_EQ(CurrentScreenNo, 5302);
  EXPECT_TRUE(GetFieldStr(103).isEmpty());
  EXPECT_EQ(GetFieldVal(853), 0);
  // Without a senior code the pensioner offset's code stays.
  EXPECT_EQ(GetFieldStr(68), QStringLiteral("S"));
}

}  // namespace
