// Item D15: the scheme rows' checks as a table of cases with their messages (on Next and on
// Back), the total and the routing.

#include "DeductionScreenTestSupport.h"
#include "ReviewManager.h"

namespace {

// Runs the forestry scheme table from its opening question at 5901 to the rows on 5902 and out to
// 5001. The checks are a table of cases in which one row is seeded into list field 2430 and the
// same message is expected from Next and from Back. The other tests cover the total written to
// field 2428, the review mark that goes once the screens are worked through, and a No whose delete
// question is declined.
class ForestryDeductions : public DeductionScreenTest {};

TEST_F(ForestryDeductions, EachSchemeRowIsCheckedOnNextAndOnBack) {
  // A null message marks a row that passes. The range of 1 to 999 belongs to 'PR' alone: 1400 is
  // refused there, while 'AN' takes 123456. The year works the other way round, needed with 'PR'
  // and refused with 'AN'.
  struct Case {
    const char* cells[5];
    const char* message;
    int col;  // the cell the cursor is put on
  } cases[] = {
      {{"Bluegum", "1500", "PR", "2003", "14"}, nullptr, -1},
      {{"Bluegum", "1500", "PR", "2003", "1400"},
       "If 'PR' is selected the product ruling number must be a number from 1 to 999.",
       4},
      {{"Bluegum", "", "PR", "2003", "14"}, "You must enter an Amount claimed for each Description entered.", 1},
      {{"Bluegum", "1500", "PR", "", "14"}, "If 'PR' is selected you must enter the year of the product ruling.", 3},
      {{"Pine", "900", "AN", "", "123456"}, nullptr, -1},
      {{"Pine", "900", "AN", "2005", "123456"},
       "You can only enter the year of product ruling for a forestry interest\n\rthat is covered by a product ruling.",
       3},
      {{"Pine", "900", "AN", "", ""},
       "If 'PR' is selected you must enter the product ruling number. If\n\r'AN' is selected you must enter the "
       "authorisation number printed\n\ron the front page of your notice of private ruling.",
       4},
      {{"Pine", "900", "", "", "77"},
       "You can only enter an FMIS ruling number if you select Ruling Type 'PR' or 'AN'.",
       4},
      {{"", "300", "", "", ""}, nullptr, -1},  // an amount alone is not checked
  };
  StandIn({5001});
  for (const Case& c : cases) {
    // Each case starts afresh, because a refused row would otherwise stay in the table and hold up
    // the next case.
    Fresh();
    QStringList row;
    for (const char* cell : c.cells) row << QString::fromLatin1(cell);
    SetFieldLst(2430, row);
    Jump(5901);
    Click(frame->BtnYes);
    if (!c.message) {
      ExpectNextChecked(nullptr, "", 5902, 5001);
      continue;
    }
    ExpectNextChecked(c.message, "Table", 5902, 5001);
    EXPECT_EQ(Table()->Col(), c.col) << c.message;
    Messages().Clear();
    // Back is held by the same check as Next, so the rows screen must still be showing afterwards.
    Click(frame->BtnPrev);
    EXPECT_EQ(Messages().Texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(ShownName(), QStringLiteral("TQFMISDeductionsDetails"));
  }
}

TEST_F(ForestryDeductions, TheAmountsAreTotalledAndBothScreensReviewed) {
  MarkForReview(QStringLiteral("TFMISDeductionsCheck"));
  Jump(5901);
  Click(frame->BtnYes);
  ASSERT_EQ(CurrentScreenNo, 5902);
  TypeCell(0, 1, QStringLiteral("Scheme one"));
  TypeCell(1, 1, QStringLiteral("100"));
  TypeCell(0, 2, QStringLiteral("Scheme two"));
  TypeCell(1, 2, QStringLiteral("250"));
  Click(frame->BtnNext);
  EXPECT_EQ(CurrentScreenNo, 5001);
  // 100 + 250; rows without a ruling type pass the checks and still count.
  EXPECT_EQ(GetFieldVal(2428), 350);
  EXPECT_FALSE(NeedsReview(QStringLiteral("TFMISDeductionsCheck")));
}

TEST_F(ForestryDeductions, NoWithRowsKeptStillMovesOn) {
  SetFieldLst(2430, {QStringLiteral("Scheme"), QStringLiteral("10"), QString(), QString(), QString()});
  Jump(5901);
  // mrNo declines the deletion, so the rows in 2430 stay, yet the answer to the screen itself
  // still leads on to 5001.
  Messages().answers = {mrNo};
  Click(frame->BtnNo);
  EXPECT_EQ(CurrentScreenNo, 5001);
  EXPECT_TRUE(FieldNotEmpty(2430));
}

}  // namespace
