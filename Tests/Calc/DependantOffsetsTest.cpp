/*
 * Checks the dependant offsets with their codes, the family income limit and the zone offset by
 * writing numbered fields, running the calculation and reading result fields back. Inputs and
 * results share one field store, so it is reset before each test and before each case of a table;
 * where a test runs twice without a reset, the earlier fields are meant to carry over. Recalc
 * chains the three dependant steps, while the zone offset and the relevant rebate amount are
 * called directly.
 */
#include "DependantOffsets.h"
#include "FieldStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {
class DependantOffsetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetFieldStoreForTest(); }
  void Set(const std::map<int, double>& values) {
    for (const auto& [f, v] : values) SetFieldVal(f, v);
  }
  // The income limit comes last because it takes away offsets that the first step has already
  // worked out.
  void Recalc() {
    CalcDependantOffsets();
    SetDependantCodes();
    ApplyFamilyIncomeLimit();
  }
};

struct DependantCase {
  const char* name;
  std::map<int, double> fields;
  std::map<int, const char*> texts;
  double spouse, child, housekeeper;
  const char* code;
  double dependantIncome;  // field 97; < 0: empty
};

TEST_F(DependantOffsetsTest, OffsetsAndCodes) {
  // Part-year amounts go up to the whole dollar: a housekeeper at 1828 for 365 days gives 1828 ×
  // 10 / 365 = 50.08 for 10 days, expected as 51.
  const DependantCase cases[] = {
      {"spouse all year, no income", {{819, 1}, {270, ENTERED_ZERO}}, {}, 2243, 0, 0, "S", -1},
      {"spouse income 4000", {{819, 1}, {270, 4000}}, {{266, ""}}, 1314, 0, 0, "S", -1},
      {"spouse for January", {{819, 1}}, {{268, "01/01/2010"}, {269, "31/01/2010"}}, 191, 0, 0, "S", -1},
      {"spouse income too high", {{819, 1}, {270, 20000}}, {}, 0, 0, 0, "", -1},
      {"spouse answer not yes", {{819, 2}}, {}, 0, 0, 0, "", -1},
      {"child-housekeeper with child", {{818, 1}, {472, 365}, {470, 1000}}, {{471, "x"}}, 0, 2011, 0, "H", 1000},
      {"child-housekeeper without, 100 days", {{818, 1}, {472, 100}}, {}, 0, 501, 0, "W", -1},
      {"housekeeper 10 days", {{817, 1}, {476, 10}}, {}, 0, 0, 51, "W", 0},
      {"spouse and housekeeper", {{819, 1}, {817, 1}, {476, 365}}, {}, 2243, 0, 1828, "C", ENTERED_ZERO},
  };
  for (const DependantCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    Set(c.fields);
    // For 471, 475 and 266 only the key counts: the field is checked and the text beside it is
    // ignored. Other keys are written as text, such as the dates in 268 and 269.
    for (const auto& [f, t] : c.texts) {
      if (f == 471 || f == 475 || f == 266)
        SetFieldChecked(f);
      else
        SetFieldStr(f, t);
    }
    // A spouse case without a start date gets 266 checked here. The condition looks for the
    // presence of 819, not its value, so the case with answer 2 gets it too.
    if (!c.texts.count(268) && !c.texts.count(266) && c.fields.count(819)) SetFieldChecked(266);
    Recalc();
    EXPECT_DOUBLE_EQ(GetFieldVal(469), c.spouse);
    EXPECT_DOUBLE_EQ(GetFieldVal(473), c.child);
    EXPECT_DOUBLE_EQ(GetFieldVal(477), c.housekeeper);
    EXPECT_DOUBLE_EQ(GetFieldVal(99), c.spouse + c.child + c.housekeeper);
    EXPECT_EQ(GetFieldStr(100), c.code);
    if (c.dependantIncome < 0)
      EXPECT_TRUE(FieldEmpty(97));
    else
      EXPECT_DOUBLE_EQ(GetFieldVal(97, false), c.dependantIncome);
  }
}

TEST_F(DependantOffsetsTest, KeptWhenRecalculationIsSwitchedOff) {
  Set({{819, 1}, {469, 1000}, {473, 200}, {477, 300}, {99, 1500}});
  // With 2753 checked, the amounts already in the fields must come through the call unchanged, the
  // total in 99 included.
  SetFieldChecked(2753);
  CalcDependantOffsets();
  EXPECT_EQ(GetFieldVal(469), 1000);
  EXPECT_EQ(GetFieldVal(473), 200);
  EXPECT_EQ(GetFieldVal(477), 300);
  EXPECT_EQ(GetFieldVal(99), 1500);
}

TEST_F(DependantOffsetsTest, FamilyIncomeLimitLeavesTheAnswersInPlace) {
  // Family ATI 160000, the taxpayer's own 100000: the spouse offset stays; the
  // child-housekeeper and housekeeper offsets go, but what was entered for them stays.
  SetFieldStr(262, "Smith");
  SetFieldChecked(266);
  Set({{96, 100000}, {270, 60000}, {819, 1}, {818, 1}, {472, 365}, {470, 500}, {817, 1}, {476, 365}});
  for (int f : {888, 889, 890}) SetFieldChecked(f);
  SetFieldLst(480, QStringList{"Mum", "P", "0", "365"});
  Set({{222, 1500}, {483, 1500}});
  Recalc();
  EXPECT_TRUE(ExceedsFamilyIncomeLimit(false));
  EXPECT_EQ(GetFieldVal(473), 0);
  EXPECT_EQ(GetFieldVal(477), 0);
  EXPECT_EQ(GetFieldVal(469), 0);  // the spouse earns too much for the offset itself
  EXPECT_EQ(GetFieldVal(818), 1);
  EXPECT_EQ(GetFieldVal(817), 1);
  EXPECT_EQ(GetFieldVal(472), 365);
  EXPECT_EQ(GetFieldVal(470), 500);
  EXPECT_EQ(GetFieldVal(222), 1500);  // kept as entered, but not claimed
  EXPECT_EQ(GetFieldVal(483), 1500);
  EXPECT_TRUE(ParentOffsetExcluded());
  EXPECT_EQ(GetFieldLst(480)->size(), 4);
  EXPECT_TRUE(FieldChecked(889));
  // The notional claims of the zone offset treat the excluded claims as not made.
  EXPECT_NEAR(CalcRelevantRebateAmount(), 0, 0.01);

  // The taxpayer's own ATI above the limit takes the spouse offset too; the answer stays.
  ResetFieldStoreForTest();
  SetFieldStr(262, "Smith");
  SetFieldChecked(266);
  Set({{96, 160000}, {270, ENTERED_ZERO}, {819, 1}});
  Recalc();
  EXPECT_EQ(GetFieldVal(469), 0);  // own ATI above the limit
  EXPECT_EQ(GetFieldVal(819), 1);
  EXPECT_TRUE(FieldEmpty(100));

  // Below the limit nothing changes.
  SetFieldVal(96, 150000);
  Recalc();
  EXPECT_EQ(GetFieldVal(469), 2243);
  EXPECT_EQ(GetFieldStr(100), "S");
}

TEST_F(DependantOffsetsTest, CodeListShowsOffsetAndCode) {
  BuildDependantCodeList();
  EXPECT_EQ(GetFieldLst(2441), nullptr);
  SetFieldType(99, dtCurrency);
  SetFieldVal(99, 2243);
  SetFieldStr(100, "S");
  BuildDependantCodeList();
  ASSERT_NE(GetFieldLst(2441), nullptr);
  EXPECT_EQ(*GetFieldLst(2441), (QStringList{"2243", "S"}));
}

// The expected h, m and r are compared with fields 857, 858 and 859, and offset with 220.
struct ZoneCase {
  const char* name;
  std::map<int, double> fields;
  double h, m, r, offset;
};

TEST_F(DependantOffsetsTest, ZoneOffset) {
  // In the capped case 338 and 185 stay in their own fields but 220 gets 338, not 523. In the last
  // case half of the 2243 in 469 is added: 1173 + 1121.5 = 2294.5, rounded to 2295.
  const ZoneCase cases[] = {
      {"special area all year", {{490, 200}}, 1173, 0, 0, 1173},
      {"special area less allowance", {{490, 200}, {491, 100}}, 1073, 0, 0, 1073},
      {"mixed special and zone A", {{490, 100}, {488, 100}}, 795, 0, 0, 795},
      {"zone B", {{489, 183}}, 57, 0, 0, 57},
      {"overseas forces", {{424, 200}}, 0, 338, 0, 338},
      {"zone A and forces capped at zone A", {{488, 200}, {424, 100}}, 338, 185, 0, 338},
      {"nothing", {}, 0, 0, 0, 0},
      {"spouse claim raises the amounts", {{490, 200}, {469, 2243}}, 1173 + 1121.5 + 0.5, 0, 0, 2295},
  };
  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    Set(c.fields);
    CalcZoneOffset();
    EXPECT_DOUBLE_EQ(GetFieldVal(857), c.h);
    EXPECT_DOUBLE_EQ(GetFieldVal(858), c.m);
    EXPECT_DOUBLE_EQ(GetFieldVal(859), c.r);
    EXPECT_DOUBLE_EQ(GetFieldVal(220), c.offset);
  }
  ResetFieldStoreForTest();
  SetFieldVal(220, 77);
  SetFieldVal(490, 200);
  // 490 alone would give 1173, as in the table; the check in 2752 keeps the 77 already there.
  SetFieldChecked(2752);
  CalcZoneOffset();
  EXPECT_EQ(GetFieldVal(220), 77);
}

// List 492 has seven cells a row, with the amount in the sixth. The middle row has no name and its
// -5 is left out: 376.4 + 200 = 576.4, where counting it would give 571.4.
TEST_F(DependantOffsetsTest, RelevantRebateAmount) {
  // Two notional children, a notional spouse (with children: 2606), a sole parent for 100 days
  // and the parent offset.
  SetFieldLst(492, QStringList{"Ann", "5",  "0", "",    "365", "376.4", "", "",    "",    "", "",
                               "",    "-5", "",  "Bob", "7",   "0",     "", "365", "200", ""});
  SetFieldChecked(888);
  Set({{478, 300}, {479, 100}, {483, 50}});
  EXPECT_DOUBLE_EQ(CalcRelevantRebateAmount(), 577 + 2606 + 440 + 50);
  EXPECT_DOUBLE_EQ(GetFieldVal(855), 577);  // 576.4 + 0.49 rounded
  EXPECT_DOUBLE_EQ(GetFieldVal(854), 2606);
  EXPECT_DOUBLE_EQ(GetFieldVal(101), 440);
}
}  // namespace
