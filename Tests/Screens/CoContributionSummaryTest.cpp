// Item A3's summaries and adjustments: the joint and solely earned summary (7811), the two
// adjustment tables (7817, 7819) and the item's summary (7820), whose column totals are the
// amounts of the return, with the return amounts of the income test kept as they stood.

#include "CoContributionTestSupport.h"
#include "WalkTestSupport.h"

using namespace cocontrib;
using walk::TypeCell;

namespace {

// Follows the item's amounts through its tables: totals shown on 7811, adjustments typed on 7817
// and 7819, and the column totals that 7820 writes to the return. The adjustments are stored as
// text fields, so a test can either type them into cells or set them in the callback of Fresh.
// Opening 7820 is enough to write the totals, while leaving it stores a copy of the income test
// amounts in worksheet 2078. SCCReturnAmountsChanged then tells whether the return still agrees
// with that copy.
class Summaries : public CoContributionTest {
 protected:
  // The column comes before the row. Column 0 holds the row labels, so the amounts start at (1,
  // 1).
  QString Cell(int col, int row) const { return Screen()->Table()->Cells(col, row); }
};

TEST_F(Summaries, TheJointAndSolelyEarnedSummaryShowsTheTotals) {
  Fresh(7811);
  // With nothing entered the cells are blank, not 0.00, which is kept for an amount answered as
  // nil.
  for (int col = 1; col <= 4; ++col)
    for (int row = 1; row <= 2; ++row) EXPECT_TRUE(Cell(col, row).isEmpty()) << col << "," << row;
  Fresh(7811, [] {
    AddWorksheet(2023, 1,
                 {{710, "Family"}, {711, 100.5}, {721, 40.0}, {723, 20.0}, {739, 100.5}, {740, 40.0}, {741, 20.0}});
    SetFieldVal(2776, 300);
    SetFieldVal(2783, 0.0011);
    SetFieldVal(2794, 25);
  });
  EXPECT_EQ(Cell(0, 1), QStringLiteral("Total gross income"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("100.50"));
  // Cells are compared as text, so the format counts too: 40 here, but two decimals in the other
  // cells checked.
  EXPECT_EQ(Cell(2, 1), QStringLiteral("40"));
  EXPECT_EQ(Cell(1, 2), QStringLiteral("20.00"));
  EXPECT_EQ(Cell(3, 1), QStringLiteral("300.00"));
  EXPECT_EQ(Cell(3, 2), QStringLiteral("25.00"));
  EXPECT_EQ(Cell(4, 1), QStringLiteral("0.00"));  // entered as nil
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7816);  // no partnership distributions, no foreign income
}

TEST_F(Summaries, BothAdjustmentsAreNeededToGoOn) {
  Fresh(7817);
  TypeCell(1, 1, QStringLiteral("120"));
  // The carriage returns belong to the message and have to match exactly.
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral("You must enter adjusted income amount for both 'Ineligible "
                                                    "income' and \r'Eligible' income. If there is no adjusted income "
                                                    "amount,\renter '0'.")});
  EXPECT_EQ(Position(), 7817);
  // The refused Next does not throw the typed amount away.
  EXPECT_EQ(GetFieldStr(2817), QStringLiteral("120"));  // stored as typed
  EXPECT_EQ(Screen()->Table()->Col(), 2);               // the cursor waits in the empty cell
  // A 0 counts as an answer; only an empty cell holds the user back.
  TypeCell(2, 1, QStringLiteral("0"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7818);
  EXPECT_EQ(GetFieldStr(2824), QStringLiteral("0"));
}

TEST_F(Summaries, EveryOtherAdjustmentIsNeededToGoOn) {
  Fresh(7819, [] { SetFieldStr(2818, QStringLiteral("10")); });
  // The first column is already filled from 2818, so the cursor starts in the first empty cell.
  EXPECT_EQ(Screen()->Table()->Col(), 2);
  TypeCell(2, 1, QStringLiteral("20"));
  EXPECT_EQ(PressNext(), QStringList{QStringLiteral(
                             "You must enter adjusted income amount for 'Amount to include in total income', ' Amount "
                             "to include in eligible\rincome' and 'Amount to include in business deductions'. If there "
                             "is no adjusted income amount, \renter '0'.")});
  // The last empty cell decides: with 10, 20 and 5 in place, Next goes on to the summary.
  TypeCell(3, 1, QStringLiteral("5"));
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7820);
  EXPECT_EQ(GetFieldStr(2822), QStringLiteral("20"));
}

TEST_F(Summaries, TheSummarysColumnTotalsAreTheReturnsAmounts) {
  struct TCase {
    const char* name;
    std::function<void()> adjustments;
    const char* income;
    const char* eligible;
    // The eligible amount is kept as text in 2678 and as a number in 2842. They differ for nil,
    // where the text is 0 and the number ENTERED_ZERO.
    double eligibleNumber;
    const char* deductions;
    const char* completion;
  } cases[] = {
      {"a part dollar of eligible income is rounded up", [] { SetFieldStr(2824, QStringLiteral("123.40")); }, "", "124",
       124, "", ""},
      {"a part dollar of an ineligible adjustment is cut", [] { SetFieldStr(2817, QStringLiteral("123.60")); }, "",
       "-123", -123, "", ""},
      {"nil amounts",
       [] {
         SetFieldStr(2818, QStringLiteral("0.00"));
         SetFieldStr(2822, QStringLiteral("0.00"));
         SetFieldStr(2823, QStringLiteral("0.00"));
       },
       "0", "0", ENTERED_ZERO, "0", "C"},
      {"amounts",
       [] {
         // With these three set, 2818 gives the income in 2677, 2822 the eligible income in 2678
         // and 2823 the deductions in 2679.
         SetFieldStr(2818, QStringLiteral("1500"));
         SetFieldStr(2822, QStringLiteral("1200"));
         SetFieldStr(2823, QStringLiteral("300"));
       },
       "1500", "1200", 1200, "300", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from its own return, and no Next is pressed: opening the screen has to
    // write the totals.
    Fresh(7820, c.adjustments);
    EXPECT_TRUE(FieldChecked(2835));
    EXPECT_EQ(GetFieldStr(2677), QString::fromLatin1(c.income));
    EXPECT_EQ(GetFieldStr(2678), QString::fromLatin1(c.eligible));
    EXPECT_EQ(GetFieldVal(2842), c.eligibleNumber);
    EXPECT_EQ(GetFieldStr(2679), QString::fromLatin1(c.deductions));
    EXPECT_EQ(GetFieldStr(2761), QString::fromLatin1(c.completion));
    // The pointer is tested with ASSERT because the next line dereferences it; a failure ends the
    // remaining cases as well.
    ASSERT_NE(GetFieldLst(2814), nullptr);
    EXPECT_EQ(GetFieldLst(2814)->size(), 4);  // the one row
  }
}

TEST_F(Summaries, ASummaryWithoutRowsLeavesTheReturnAmounts) {
  // No adjustment is stored, so the table has no row and the totals must not overwrite the 900 and
  // 800 already there.
  Fresh(7820, [] {
    SetFieldStr(2677, QStringLiteral("900"));
    SetFieldStr(2678, QStringLiteral("800"));
  });
  EXPECT_EQ(GetFieldStr(2677), QStringLiteral("900"));
  EXPECT_EQ(GetFieldStr(2678), QStringLiteral("800"));
}

TEST_F(Summaries, LeavingTheSummaryKeepsTheIncomeTestAmountsAsTheyStood) {
  Fresh(7820, [] {
    SetInterest("1000.25");
    SetFieldVal(180, 700);
    SetFieldStr(2824, QStringLiteral("50"));
  });
  // The copy doesn't exist while the summary is still open; the Next below creates it.
  EXPECT_EQ(GetWorksheetCount(2078), 0);  // not on show
  EXPECT_TRUE(PressNext().isEmpty());
  EXPECT_EQ(Position(), 7201);
  EXPECT_EQ(GetWorksheetFieldStr(2078, 0, 710), QStringLiteral("Original Super co-contribution calculation values"));
  EXPECT_EQ(GetWorksheetFieldVal(2078, 0, 711), 1000.25);  // AAA
  EXPECT_EQ(GetWorksheetFieldVal(2078, 0, 722), 700);      // DDD
  EXPECT_FALSE(SCCReturnAmountsChanged());
  // Only the return changes here. The copy still holds 700, so 750 is reported as a difference.
  SetFieldVal(180, 750);
  EXPECT_TRUE(SCCReturnAmountsChanged());
}

}  // namespace
