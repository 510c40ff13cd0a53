#include "FieldStore.h"
#include "Money.h"
#include "SeniorsOffsets.h"
#include "TaxCalcState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {
class SeniorsOffsetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    ResetTaxCalcState();
  }
  void Set(const std::map<int, double>& values) {
    for (const auto& [f, v] : values) SetFieldVal(f, v);
  }
};

struct PensionerCase {
  const char* name;
  const char* code;
  bool spouseSenior;
  std::map<int, double> fields;  // 96 is both the rebate income and the argument
  double offset;
};

TEST_F(SeniorsOffsetsTest, PensionerOffset) {
  const PensionerCase cases[] = {
      {"S at the threshold", "S", false, {{67, 1}, {96, 22787}}, 2518},
      {"S 30000", "S", false, {{67, 1}, {96, 30000}}, 1617},  // 1616.33 rounded up
      {"S 43000", "S", false, {{67, 1}, {96, 43000}}, 0},
      {"unknown code", "Z", false, {{67, 1}, {96, 10000}}, 0},
      {"pensioner test fails", "S", false, {{67, 0.5}, {96, 10000}}, 0},
      {"Q without spouse pension", "Q", false, {{67, 1}, {96, 10000}}, 1781},
      {"Q takes the spouse's unused offset", "Q", false, {{67, 1}, {96, 20000}, {271, 5000}}, 3562},
      {"J spouse income reduces transfer",
       "J",
       false,
       {{67, 1}, {96, 20000}, {271, 5000}, {272, 8000}},
       // reduction 0 (spouse rebate 8000 < 22787): left 2364, transfer 2364 - 300 = 2064; O = 4428
       4428},
      {"L", "L", false, {{67, 1}, {96, 17000}}, 2015},
      {"R at least 2015", "R", false, {{67, 1}, {96, 10000}}, 2015},
      {"A with senior spouse", "A", true, {{67, 1}, {96, 20000}, {270, 10000}}, 3309},
      // The spouse's income is too high for anything to be left over: no transfer, and the
      // taxpayer's own offset is not reduced by it.
      {"A spouse offset used up", "A", true, {{67, 1}, {96, 20000}, {270, 25000}}, 1677},
      {"A below its income test", "A", true, {{67, 1}, {96, 16000}, {270, 10000}}, 1869},
  };
  for (const PensionerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    ResetTaxCalcState();
    TaxCalcState().SpouseSeniorFlag = c.spouseSenior;
    SetFieldStr(68, c.code);
    Set(c.fields);
    EXPECT_DOUBLE_EQ(CalcSeniorPensionerOffset(GetFieldVal(96)), c.offset);
  }
}

// An eighth of the spouse's rebate income above the threshold, cut to the cent as the exact
// eighth: an amount exact in cents keeps its last cent (on doubles each of the first six lost one).
TEST_F(SeniorsOffsetsTest, SpouseOffsetReductionKeepsItsLastCent) {
  const std::pair<double, double> cases[] = {
      {23587.32, 100.04}, {23588.12, 100.14},  // 800.32 / 8, 801.12 / 8
      {23589.32, 100.29}, {23590.12, 100.39},  // 802.32 / 8, 803.12 / 8
      {23589.80, 100.35}, {23590.60, 100.45},  // 802.80 / 8, 803.60 / 8
      {23587.33, 100.04}, {23587.31, 100.03},  // 100.04125 and 100.03875: cut
      {22787, 0},         {20000, 0},          // at or below the threshold
  };
  for (auto [income, reduction] : cases)
    EXPECT_EQ(ToUnits(SpouseOffsetReduction(income, 22787)), ToUnits(reduction)) << income;

  // Through the offset: code Q with a pensioner spouse of no income of their own but rebate
  // income 23602.92 (reportable super). Reduction 815.92 / 8 = 101.99; left 1781 - 101.99 =
  // 1679.01, all transferred; the offset 1781 + 1679.01 = 3460.01 is one cent above a dollar and
  // goes to the even dollar 3460 (a cent less of reduction made it 3460.02 and 3461).
  SetFieldStr(68, "Q");
  Set({{67, 1}, {96, 10000}, {271, 1}, {2690, 23602.92}});
  EXPECT_DOUBLE_EQ(CalcSeniorPensionerOffset(10000), 3460);
}

TEST_F(SeniorsOffsetsTest, ReduceAndRoundAtTheShadeOutThreshold) {
  // Threshold 2518 / 0.15 + 6000 = 22786.6667.
  EXPECT_DOUBLE_EQ(ReduceOffsetByIncome(2518, 22786.66), 2518);
  // Rounding up to whole dollars: exactly one cent above a dollar goes to the even dollar.
  // Threshold 2364 / 0.15 + 6000 = 21760.
  EXPECT_DOUBLE_EQ(ReduceOffsetByIncome(2364, 21767.92), 2364);  // 2363.01
  EXPECT_DOUBLE_EQ(ReduceOffsetByIncome(2364, 21775.92), 2362);  // 2362.01
  EXPECT_DOUBLE_EQ(ReduceOffsetByIncome(2364, 21775.91), 2363);  // 2362.01125
  EXPECT_DOUBLE_EQ(ReduceOffsetByIncome(2364, 21776), 2362);     // 2362.00
  EXPECT_DOUBLE_EQ(ReduceOffsetByIncome(0, 1000), 0);
}

TEST_F(SeniorsOffsetsTest, SeniorsOffsetCode) {
  EXPECT_EQ(SeniorsOffsetCode(0), "");
  EXPECT_EQ(SeniorsOffsetCode(2), "B");
  EXPECT_EQ(SeniorsOffsetCode(8 | 16), "D");
  EXPECT_EQ(SeniorsOffsetCode(1), "A");
  SetFieldChecked(2078);
  SetFieldStr(265, "01/01/1940");
  SetFieldVal(270, 18000);
  EXPECT_EQ(SeniorsOffsetCode(1 | 2), "B");
  SetFieldVal(270, 20000);
  EXPECT_EQ(SeniorsOffsetCode(1 | 2), "A");
  SetFieldVal(270, 12000);
  SetFieldVal(271, 1);
  EXPECT_EQ(SeniorsOffsetCode(1 | 16), "E");
}

struct SeniorsCase {
  const char* name;
  double answers, ti;
  std::map<int, double> fields;
  bool spouseSenior;
  double offset;
};

TEST_F(SeniorsOffsetsTest, SeniorsOffset) {
  const SeniorsCase cases[] = {
      {"A at the threshold", 1, 29867, {}, false, 2230},
      {"A 40000", 1, 40000, {}, false, 964},
      {"A at the cut-out", 1, 47707, {}, false, 0},
      {"no code", 0, 20000, {}, false, 0},
      {"B with a senior spouse", 2, 30000, {{270, 10000}}, true, 3480},
      {"B with a senior spouse, 40000", 2, 40000, {{270, 10000}}, true, 3255},
      {"B couple above its limit", 2, 80000, {{270, 10000}}, true, 0},
      // D, spouse a pensioner not senior: O2 = 1781; left 1781; transfer 1781 - 0.15 x 2000 = 1481.
      {"D with a pensioner spouse", 8, 20000, {{270, 3000}, {272, 5000}}, false, 3083},
  };
  for (const SeniorsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    SetFieldChecked(4);
    SetFieldStr(27, "01/01/1940");
    SetFieldStr(103, "X");
    SetFieldVal(853, c.answers);
    SetFieldVal(96, c.ti);
    if (c.spouseSenior) {
      SetFieldChecked(2078);
      SetFieldStr(265, "01/01/1940");
    }
    Set(c.fields);
    EXPECT_DOUBLE_EQ(CalcSeniorsOffset(c.ti), c.offset);
  }
  // Too young, or the code field left empty: nothing.
  ResetFieldStoreForTest();
  SetFieldChecked(4);
  SetFieldStr(27, "01/01/1950");
  SetFieldStr(103, "X");
  SetFieldVal(853, 1);
  EXPECT_DOUBLE_EQ(CalcSeniorsOffset(20000), 0);
  SetFieldStr(27, "01/01/1940");
  ClearField(103);
  EXPECT_DOUBLE_EQ(CalcSeniorsOffset(20000), 0);
}
}  // namespace
