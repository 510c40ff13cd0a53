/*
 * Checks the forestry calculations through the numbered field store: a test fills input fields or
 * stores worksheets, runs a routine and reads the result fields back. The amount per participant
 * lands in 714, and the total routines add up the 714 of stored 1710 worksheets into 2463, 2464
 * and 2465. Entries stay in the worksheet window between calculations, so the helper zeroes it
 * before each case.
 */
#include "CalcFixture.h"
#include "ForestryTotals.h"

namespace {
class ForestryTotalsTest : public CalcFixture {
 protected:
  static double Subsequent(std::initializer_list<TEntry> entries) {
    ZeroWorksheetWindow();
    for (const TEntry& e : entries) SetWindowValue(e);
    CalcFMISSubsequentParticipantRow();
    return GetFieldVal(714);
  }
};

TEST_F(ForestryTotalsTest, InitialParticipantAddsItsAmounts) {
  SetFieldVal(725, 1000);
  SetFieldVal(726, 5000);
  CalcFMISInitialParticipantRow();
  EXPECT_EQ(GetFieldVal(714), 6000);
  SetFieldVal(727, -300);  // a negative amount adds nothing
  CalcFMISInitialParticipantRow();
  EXPECT_EQ(GetFieldVal(714), 6000);
}

TEST_F(ForestryTotalsTest, SubsequentParticipantCases) {
  EXPECT_EQ(Subsequent({{715, 1000.0}}), 1000);  // no event: the proceeds
  // Event: deductions 3000, receipts 500, proceeds 1000, market value 10000.
  EXPECT_EQ(Subsequent({{715, 1000.0}, {712, "Yes"}, {720, 3000.0}, {721, 500.0}, {716, 10000.0}}), 2500);
  EXPECT_EQ(Subsequent({{715, 1000.0}, {712, "yes"}, {720, 1000.0}, {721, 500.0}, {716, 10000.0}}), 11000);
  // Still held: a quarter by the percentage; else decrease over value before, when not above it.
  EXPECT_EQ(Subsequent({{712, "Yes"}, {713, "Yes"}, {716, 8000.0}, {718, 25.0}}), 2000);
  // 200 / 800 of 8000 is 2000; in the next case 900 exceeds 800, so the whole 8000 counts.
  EXPECT_EQ(Subsequent({{712, "Yes"}, {713, "Yes"}, {716, 8000.0}, {717, 200.0}, {719, 800.0}}), 2000);
  EXPECT_EQ(Subsequent({{712, "Yes"}, {713, "Yes"}, {716, 8000.0}, {717, 900.0}, {719, 800.0}}), 8000);
}

TEST_F(ForestryTotalsTest, TotalsCountOnlyExactParticipationTypes) {
  AddWorksheet(1710, 1, {{711, "Initial participant"}, {714, 6000.0}});
  // Differs from the counted type just in the case of its first letter, so its 100 stays out of
  // 2463.
  AddWorksheet(1710, 2, {{711, "initial participant"}, {714, 100.0}});
  AddWorksheet(1710, 3, {{711, "Subsequent participant"}, {714, 2500.0}});
  CalcFMISInitialParticipantTotal();
  EXPECT_EQ(GetFieldVal(2463), 6000);
  EXPECT_EQ(GetFieldVal(2465), 6000);
  CalcFMISSubsequentParticipantTotal();
  EXPECT_EQ(GetFieldVal(2464), 2500);
  EXPECT_EQ(GetFieldVal(2465), 8500);
}
}  // namespace
