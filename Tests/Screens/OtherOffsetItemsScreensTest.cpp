// Items T4, T7, T9, T10, T11, T12 and T14 of the tax offsets, driven inside the interview frame:
// the offsets these screens work out themselves, checked against amounts worked by hand.

#include "OffsetScreenTestSupport.h"
#include "ScreenKit.h"
#include "TaxEdit.h"
#include "TextLbl.h"
#include "VariableManager.h"
#include "WalkTestSupport.h"

#include <functional>

namespace {

// Fixture for the offset items. Most tests fill the fields first and then show one screen, so the
// offset is worked out from stored values as the screen appears, and is read back from its field
// and often from the text as well. The screens listed in SetUp are stood in for, several of them
// being where Next leads once an item is accepted.
class OtherOffsetItemsTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    StandIn({5801, 6201, 6302, 6401, 6407, 6501, 6510, 6551, 6605, 6701});
  }
};

TEST_F(OtherOffsetItemsTest, TheSpouseContributionsOffsetIs18PercentUpToTheLimit) {
  // The limit of 3,000 falls by a dollar for each dollar of spouse income above 10,800. At 10,800
  // it is still whole and gives 18% of 3,000 = 540; at 13,800 nothing is left of it.
  struct Case {
    double spouseIncome;
    double contributions;
    double offset;
  } cases[] = {
      {12000, 2000, 324},  // limit 3,000 - 1,200 = 1,800; 18% of it
      {12000, 1000, 180},  // below the limit: 18% of the contributions
      {9000, 3500, 540},   // the full 540
      {9000, 25, 5},       // 4.5, a half up
      {10800, 3000, 540}, {13800, 3000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spouseIncome);
    SCOPED_TRACE(c.contributions);
    // The fields are set before the screen is shown, and nothing is typed afterwards, so the
    // offset must come from showing the screen alone.
    Fresh(6105, [&] {
      SetFieldVal(856, c.spouseIncome);
      SetFieldVal(218, c.contributions);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQr6_04"));
    EXPECT_EQ(GetFieldVal(219), c.offset);
    EXPECT_TRUE(ShownText().contains(QStringLiteral("$%1").arg(c.offset))) << ShownText().toStdString();
  }
  // The contributions must be given.
  Fresh(6104);
  // An empty box is not taken as zero: the user has to type the 0.
  ExpectNextChecked("Enter the total contributions you have made.  If it is zero, enter '0'", "TaxEdit2", 6104, 6105);
}

TEST_F(OtherOffsetItemsTest, TheRelativesOffsetForTheDaysIncomeAndShares) {
  // The second case works out as 823 x 182 / 365 = 410.37, less 4.5 for the income of 300, which
  // is 405.87 and rounds to 406. In the third, "mum" has to match "Mum" whatever the case of the
  // letters, and shares of 0 and 0 leave Sam's 823 undivided.
  struct Case {
    const char* name;
    QStringList relatives;  // name, type, ATI, days
    QStringList shares;     // name, yours, others
    double offset;
  } cases[] = {
      {"a parent for the year", {"Mum", "P", "0", "365"}, {}, 1645},
      {"an invalid relative for 182 days with 300: 410.37 - 4.5", {"Sam", "I", "300", "182"}, {}, 406},
      {"a parent shared half and half, and an invalid relative",
       {"Mum", "P", "0", "365", "Sam", "I", "0", "365"},
       {"mum", "50", "50", "Sam", "0", "0"},
       823 + 823},  // 1,645 / 2 = 822.5 and 823 unshared: 1,645.5, a half up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6405, [&] {
      SetFieldLst(480, c.relatives);
      // Field 482 is ticked only together with a list of shares; the other cases leave both unset.
      if (!c.shares.isEmpty()) {
        SetFieldLst(481, c.shares);
        SetFieldChecked(482);
      }
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQ42_05"));
    EXPECT_EQ(GetFieldVal(222), c.offset);
    // The same amount goes to 222 and 483, so a change to one must reach the other.
    EXPECT_EQ(GetFieldVal(483), c.offset);
  }
  // Over the family income limit the offset is an entered zero.
  Fresh(6405, [] {
    SetFieldLst(480, QStringList{"Mum", "P", "0", "365"});
    // Without this income the same parent would give 1,645, as in the first case above, so the
    // limit alone brings the offset down.
    SetFieldVal(2682, 150001);
  });
  EXPECT_DOUBLE_EQ(GetFieldVal(222), ENTERED_ZERO);
}

TEST_F(OtherOffsetItemsTest, EachNamedRelativeNeedsTypeIncomeAndDays) {
  Fresh(6402, [] { SetFieldLst(480, QStringList{"Mum", "P", "", "365"}); });
  StandIn({6403});
  Messages().Clear();
  Click(frame->BtnNext);
  // Only the income is missing from the row, and the message names that column.
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("'ATI' must be completed.")});
  EXPECT_EQ(CurrentScreenNo, 6402);
}

// The shares need "Yours" for each relative to go on; Back leaves without it and loses nothing.
TEST_F(OtherOffsetItemsTest, TheSharesNeedYoursForNextButNotForBack) {
  Fresh(6403, [] { SetFieldLst(480, QStringList{"Mum", "P", "0", "365", "Dad", "P", "0", "365"}); });
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 6404);
  // Only Mum's share is filled in. Dad's row stays empty, and that is what Next refuses.
  walk::TypeCell(1, 1, QStringLiteral("40"));
  Messages().Clear();
  Click(frame->BtnNext);
  EXPECT_EQ(Messages().Texts(), QStringList{QStringLiteral("'Yours' must be completed.")});
  EXPECT_EQ(CurrentScreenNo, 6404);
  Messages().Clear();
  Click(frame->BtnPrev);
  EXPECT_EQ(Messages().Texts(), QStringList{});
  EXPECT_EQ(CurrentScreenNo, 6403);
  // Stops the test here if no list was stored, since the next line reads through the pointer.
  ASSERT_NE(GetFieldLst(481), nullptr);
  // Typing 40 under Yours fills in the others' share as 100 - 40 = 60. Only the first three
  // entries, Mum's row, are compared.
  EXPECT_EQ(GetFieldLst(481)->mid(0, 3), (QStringList{"Mum", "40", "60"}));
}

TEST_F(OtherOffsetItemsTest, TheInfrastructureInterestOffsetIs30PercentToEven) {
  // 30% of 1005 is 301.5 and goes up to 302, while 30% of 1015 is 304.5 and goes down to 304: a
  // half goes to the even dollar, unlike the half up of the contributions offset. An interest of 0
  // is a valid entry.
  for (auto [interest, offset] : {std::pair{"1005", 302}, std::pair{"1015", 304}, std::pair{"0", 0}}) {
    SCOPED_TRACE(interest);
    Fresh(6604);
    TypeIn(505, QString::fromLatin1(interest));
    EXPECT_EQ(GetFieldVal(506), offset);
    EXPECT_TRUE(ShownText().contains(QStringLiteral("$%1").arg(offset))) << ShownText().toStdString();
    ExpectNextChecked(nullptr, "", 6604, 6605);
    // Leaving the screen must not change the amount that typing worked out.
    EXPECT_EQ(GetFieldVal(506), offset);
  }
}

TEST_F(OtherOffsetItemsTest, TheMatureAgeWorkerNoticeTellsWhyOrWhyNot) {
  // Each failing case meets the other conditions, so one rule alone decides its section. The
  // person who is not a resident is old enough and has a fitting income. Born on 01/07/1955, the
  // second turns 55 one day after the year ends. 62,999 is the last whole dollar that qualifies,
  // and half a dollar is too little.
  struct Case {
    const char* name;
    bool resident;
    const char* birth;
    double income;
    int section;
  } cases[] = {{"not a resident", false, "01/01/1950", 30000, 1},
               {"54 at the end of the year", true, "01/07/1955", 30000, 2},
               {"55 and 62,999", true, "01/01/1955", 62999, 4},
               {"55 and 63,000", true, "01/01/1955", 63000, 3},
               {"55 and half a dollar", true, "01/01/1955", 0.5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(6510, [&] {
      // A person who is not a resident simply has field 2 left empty.
      if (c.resident) SetFieldChecked(2);
      SetFieldStr(27, QString::fromLatin1(c.birth));
      SetFieldVal(2051, c.income);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TMAWTO_01"));
    EXPECT_EQ(Screen()->TextLabel(0)->CurrentSection(), c.section);
    EXPECT_EQ(frame->CurrentScreen()->HelpContext, c.section <= 2 ? 291 : 543);  // the help behind More
  }
}

TEST_F(OtherOffsetItemsTest, KeptLandcareDataKeepsTheQuestion) {
  Fresh(6501, [] { SetFieldVal(955, 500); });
  // Answering No keeps both the user and the stored 500. The second click, answered Yes, empties
  // the field and goes on to 6510.
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 6501);
  EXPECT_EQ(GetFieldVal(955), 500);
  Messages().answers = {mrYes};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 6510);
  EXPECT_TRUE(FieldEmpty(955));
}

TEST_F(OtherOffsetItemsTest, TheIncomeStreamOffsetCannotExceedWhatTheAgeAndCodeAllow) {
  const QString tooMuch = QStringLiteral(
      "The tax offset entered for Fund exceeds the maximum tax offset allowed. Check that you have entered the correct "
      "information.");
  // The maximum is 15% of the taxed element, 10% of the untaxed element, or both, plus one dollar.
  // With 1000 and 2000 that is 150 + 200 + 1 = 351, so 351 passes and 352 does not. The dollar is
  // given only on top of an allowed amount: where the single element that counts is empty, even an
  // offset of 1 is refused. The last case claims just 100, so its age and missing code are what
  // stop it, not the amount.
  struct Case {
    const char* name;
    const char* birth;
    QStringList row;  // description, taxed, untaxed, code, offset
    QString message;  // empty: accepted
  } cases[] = {
      {"55 to 60: 15% of the taxed element and a dollar", "15/03/1952", {"Fund", "1000", "", "A", "151"}, QString()},
      {"one dollar more", "15/03/1952", {"Fund", "1000", "", "A", "152"}, tooMuch},
      {"60 in the year: both elements", "10/10/1949", {"Fund", "1000", "2000", "A", "351"}, QString()},
      {"60 in the year, one more", "10/10/1949", {"Fund", "1000", "2000", "A", "352"}, tooMuch},
      // A rule of one amount allows nothing when that amount is empty; the rule of two counts it 0.
      {"55 to 60, no taxed element", "15/03/1952", {"Fund", "", "", "A", "1"}, tooMuch},
      {"over 60, no untaxed element", "01/01/1945", {"Fund", "1000", "", "A", "1"}, tooMuch},
      {"60 in the year, no taxed element", "10/10/1949", {"Fund", "", "2000", "A", "201"}, QString()},
      {"60 in the year, no taxed element, one more", "10/10/1949", {"Fund", "", "2000", "A", "202"}, tooMuch},
      {"under 55 with a disability benefit", "01/01/1970", {"Fund", "1000", "", "B", "151"}, QString()},
      {"under 55 without a code",
       "01/01/1970",
       {"Fund", "1000", "", "", "100"},
       QStringLiteral("If you are less than 55 years of age, you cannot claim an offset for the taxed element unless "
                      "\ryou are in receipt of a disability benefit or a death benefit.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(5707, [&] {
      SetFieldStr(27, QString::fromLatin1(c.birth));
      SetFieldLst(408, c.row);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQ39_04a"));
    Messages().Clear();
    Click(frame->BtnNext);
    // An accepted row leads on to 5801 without a message; a refused one shows exactly one message
    // and stays on 5707.
    if (c.message.isEmpty()) {
      EXPECT_TRUE(Messages().Texts().isEmpty()) << LastMessage().toStdString();
      EXPECT_EQ(CurrentScreenNo, 5801);
    } else {
      EXPECT_EQ(Messages().Texts(), QStringList{c.message});
      EXPECT_EQ(CurrentScreenNo, 5707);
    }
  }
}

}  // namespace
