// Three single screens that close or skip their item: the education tax refund's result (2808),
// the TOFA question (7251) and the notice of item T7 without a spouse (6107).

#include "OffsetScreenTestSupport.h"
#include "ReviewManager.h"
#include "TableLayouts.h"

namespace {

class SingleItemScreensTest : public OffsetScreenTest {
 public:
  void SetUp() override {
    OffsetScreenTest::SetUp();
    StandIn({6101, 6201, 7303});
  }
};

// Students by name, type and eligible days (the refund: 390 a primary and 779 a secondary student
// for the whole year).
void Students(std::initializer_list<QStringList> rows) {
  QStringList cells;
  for (const QStringList& r : rows) cells << r;
  SetFieldLst(TETRStudentsTable::Layout.field, cells);
}

TEST_F(SingleItemScreensTest, TheEducationRefundIsCappedByTheExpensesAndTheExcessCarriesForward) {
  struct Case {
    const char* name;
    std::initializer_list<QStringList> students;
    double limit, expenses;
    int refund;  // 2596 and 2628
    int excess;  // 2597
  } cases[] = {
      // 779 + 214.50 is 993.50, 994 in whole dollars: above the limit.
      {"capped at the limit", {{"Ben", "S", "365"}, {"Anna", "P", "200"}}, 900, 2000, 900, 0},
      // 215 against a limit of 500: twice the difference is 570.
      {"the excess is twice the unused limit", {{"Anna", "P", "200"}}, 500, 1000, 215, 570},
      {"but no more than the expenses", {{"Anna", "P", "200"}}, 500, 400, 215, 400},
      {"exactly the limit", {{"Anna", "P", "365"}}, 390, 780, 390, 0},
      {"no students, no excess", {}, 500, 1000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(2808, [&] {
      Students(c.students);
      SetFieldVal(2602, c.limit);
      SetFieldVal(2601, c.expenses);
    });
    ASSERT_EQ(ShownName(), QStringLiteral("TQEDU_08"));
    // Written as the screen is shown, whether or not its text is ever painted.
    EXPECT_EQ(GetFieldVal(2596), c.refund);
    EXPECT_EQ(GetFieldVal(2628), c.refund);
    EXPECT_EQ(GetFieldVal(2597), c.excess);
    EXPECT_TRUE(ShownText().contains(QStringLiteral("education tax refund of: $%1").arg(c.refund)))
        << ShownText().toStdString();
    EXPECT_TRUE(ShownText().contains(QStringLiteral("to next year’s claim: $%1").arg(c.excess)));
  }
}

TEST_F(SingleItemScreensTest, TheLodgedRefundFollowsTheStudentsWhenTheResultIsStoredAgain) {
  Fresh(2808, [] {
    Students({{"Anna", "P", "365"}});
    SetFieldVal(2602, 2000);
  });
  EXPECT_EQ(GetFieldVal(2628), 390);
  // The students change while the result is shown (a download, say): storing the screen, as a
  // save does, brings the lodged refund up to date.
  Students({{"Anna", "P", "365"}, {"Ben", "S", "365"}});
  frame->SaveScreenFields();
  EXPECT_EQ(GetFieldVal(2628), 1169);
  EXPECT_EQ(GetFieldVal(2596), 1169);
}

TEST_F(SingleItemScreensTest, TheEducationResultLeadsToItemT7AndClosesTheItemsReview) {
  Fresh(2808);
  for (const char* s : {"TQEDU_01", "TQEDU_02", "TQEDU_03", "TQEDU_04"}) MarkForReview(QString::fromLatin1(s));
  ExpectNextChecked(nullptr, "", 2808, 6107);  // item T7 of a return without a spouse
  for (const char* s : {"TQEDU_01", "TQEDU_02", "TQEDU_03", "TQEDU_04"})
    EXPECT_FALSE(NeedsReview(QString::fromLatin1(s))) << s;
}

TEST_F(SingleItemScreensTest, TheTOFAAnswerIsKeptInItsTwoFields) {
  for (bool yes : {true, false, true}) {
    SCOPED_TRACE(yes);
    Jump(7251);
    ASSERT_EQ(ShownName(), QStringLiteral("TTOFA_01"));
    Press(yes ? frame->BtnYes : frame->BtnNo);
    EXPECT_EQ(CurrentScreenNo, 7303);
    EXPECT_EQ(FieldChecked(2702), yes);
    EXPECT_EQ(FieldChecked(2703), !yes);
  }
}

TEST_F(SingleItemScreensTest, WithoutASpouseItemT7IsANotice) {
  Fresh(6101);
  ASSERT_EQ(ShownName(), QStringLiteral("TQR6_01_NOSPOUSE"));
  EXPECT_EQ(CurrentScreenNo, 6107);
  EXPECT_TRUE(ShownText().contains(QStringLiteral("did not have a spouse at any time during")));
  ExpectNextChecked(nullptr, "", 6107, 6201);
}

}  // namespace
