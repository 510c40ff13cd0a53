/*
 * Checks the Medicare levy, the surcharge and the count of days free of the surcharge against
 * amounts worked by hand. Income goes in through a frame that also carries the results out, while
 * family, exemption and cover details come from numbered fields and residence from the shared tax
 * state. The later tests leave the frame and call the stand-alone variant, the income sums and the
 * day table directly. Fields and tax state outlive a single calculation, so a test that runs
 * several changes only what differs or resets the store between them.
 */
#include "FieldStore.h"
#include "MedicareLevy.h"
#include "Money.h"
#include "TaxCalcState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {
class MedicareLevyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    ResetTaxCalcState();
  }
  void Set(const std::map<int, double>& values) {
    for (const auto& [f, v] : values) SetFieldVal(f, v);
  }
  // Starts from a fresh frame each time, so no result of an earlier run can leak into the next;
  // only the taxable income is filled in. A test that needs another input, such as AdjustedIncome,
  // has to build its own frame.
  TMedicareFrame Run(double ti) {
    TMedicareFrame frame;
    frame.TaxableIncome = ti;
    CalcMedicareLevyAndSurcharge(frame);
    return frame;
  }
};

struct LevyCase {
  const char* name;
  bool senior, pensioner;
  double income, levy;
};

TEST_F(MedicareLevyTest, SingleLevyShadesInAboveTheLowIncomeLimits) {
  // Above the limit the levy is 10% of the excess until 1.5% of the whole income is less: 20000
  // gives (20000 - 18488) x 0.10 = 151.20, and 21751 gives 21751 x 0.015 = 326.265. For the
  // senior, 30000 gives 13.30, which puts the limit at 29867.
  const LevyCase cases[] = {
      {"18488", false, false, 18488, 0},
      {"18488.01", false, false, 18488.01, 0.001},
      {"20000", false, false, 20000, 151.20},
      {"21750", false, false, 21750, 326.20},
      {"21751", false, false, 21751, 326.265},
      {"senior 30000", true, false, 30000, 13.30},
      {"senior 35137", true, false, 35137, 527.0},
      {"pensioner 27697", false, true, 27697, 0},
      {"pensioner 32585", false, true, 32585, 488.775},
  };
  for (const LevyCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTaxCalcState();
    TTaxCalcState& s = TaxCalcState();
    s.CalcResident = true;
    s.SeniorOffsetFlag = c.senior;
    s.PensionerOffsetFlag = c.pensioner;
    const TMedicareFrame f = Run(c.income);
    EXPECT_NEAR(f.Levy, c.levy, 1e-9);
    // The flag concerns the family shade-in only: 20000 lies in the single one and still leaves it
    // false.
    EXPECT_FALSE(f.WithinShadeIn);
  }
}

TEST_F(MedicareLevyTest, NonResidentPaysNoLevyOrSurcharge) {
  // CalcResident is left as SetUp resets it, which is what makes this taxpayer a non-resident.
  const TMedicareFrame f = Run(100000);
  EXPECT_EQ(f.Levy, 0);
  EXPECT_EQ(f.Surcharge, 0);
}

TEST_F(MedicareLevyTest, FamilyReduction) {
  TaxCalcState().CalcResident = true;
  SetFieldVal(113, 2);
  // With two children the family threshold is 36926. The reduction is 36926 x 0.015 less 8.5% of
  // the excess: 553.89 - 3074 x 0.085 = 292.60, taken from 40000 x 0.015 = 600.
  TMedicareFrame f = Run(40000);
  EXPECT_NEAR(f.LevyBeforeReduction, 600, 1e-9);
  EXPECT_NEAR(f.FamilyReduction, 292.60, 1e-9);
  EXPECT_NEAR(f.Levy, 307.40, 1e-9);
  EXPECT_TRUE(f.WithinShadeIn);
  EXPECT_FALSE(f.AtOrBelowFamilyThreshold);

  f = Run(36926);  // at the family threshold
  EXPECT_EQ(f.Levy, 0);
  EXPECT_TRUE(f.AtOrBelowFamilyThreshold);

  f = Run(43443);  // above the family shade-in end 43442
  EXPECT_NEAR(f.Levy, 651.645, 1e-9);
  EXPECT_FALSE(f.WithinShadeIn);

  // No children but a spouse all year: the spouse's income joins the family income.
  ResetFieldStoreForTest();
  // The marker means that 0 was typed, and it counts as no children, so the thresholds for a
  // couple apply.
  SetFieldVal(113, ENTERED_ZERO);
  SetFieldChecked(266);
  SetFieldVal(270, 20000);
  f = Run(20000);  // family 40000 > shade-in end 36701: the single levy
  EXPECT_NEAR(f.Levy, 151.20, 1e-9);
  SetFieldVal(270, 14000);
  f = Run(20000);  // family 34000 between 31196 and 36701
  EXPECT_TRUE(f.WithinShadeIn);
  // That is 467.94 - 238.34 = 229.60, more than the single levy of 151.20 on the same 20000.
  EXPECT_NEAR(f.FamilyReduction, 31196 * 0.015 - 2804 * 0.085, 1e-9);
}

TEST_F(MedicareLevyTest, ExemptionDays) {
  TaxCalcState().CalcResident = true;
  SetFieldVal(114, 365);
  EXPECT_EQ(Run(21751).Levy, 0);
  // Clears the full-exemption days in 114 but not CalcResident, which lives in the tax state and
  // need not be set again.
  ResetFieldStoreForTest();
  SetFieldVal(116, 365);
  EXPECT_NEAR(Run(21751).Levy, 326.265 - 163.14, 1e-9);  // half raised to the cent
  // A share exact in cents is not raised: levy 1.5% of the income, less the share of the days.
  const struct {
    double income, fullDays, halfDays, levy;
  } exact[] = {
      {23992, 0, 365, 179.94},   // 359.88 less half of it
      {24092, 0, 365, 180.69},   // 361.38 less half of it
      {21820, 73, 0, 261.84},    // 327.30 less a fifth of it (65.46)
      {21795, 146, 0, 196.155},  // 326.925 less two fifths of it (130.77)
  };
  for (const auto& c : exact) {
    SCOPED_TRACE(c.income);
    ResetFieldStoreForTest();
    if (c.fullDays != 0) SetFieldVal(114, c.fullDays);
    if (c.halfDays != 0) SetFieldVal(116, c.halfDays);
    // Both sides are turned into money units, so noise in the doubles does not matter but a lost
    // cent does.
    EXPECT_EQ(ToUnits(Run(c.income).Levy), ToUnits(c.levy));
  }
}

TEST_F(MedicareLevyTest, Surcharge) {
  TaxCalcState().CalcResident = true;
  EXPECT_NEAR(Run(100000).Surcharge, 1000, 1e-9);
  SetFieldVal(117, 182);
  // 183 days stay liable: 1000 x 183 / 365 = 501.369..., cut to the cent, whereas the half levy
  // exemption is raised.
  EXPECT_NEAR(Run(100000).Surcharge, 501.36, 1e-9);
  SetFieldVal(117, 365);
  EXPECT_EQ(Run(100000).Surcharge, 0);
  SetFieldVal(117, ENTERED_ZERO);
  SetFieldVal(126, 10000);  // reportable fringe benefits join the base
  EXPECT_NEAR(Run(100000).Surcharge, 1100, 1e-9);
  SetFieldChecked(120);
  EXPECT_EQ(Run(100000).Surcharge, 0);
}

// The surcharge, 1% of the base for the days liable, is cut to the cent as the exact share, so an
// amount exact in cents keeps its last cent (on doubles each of these lost one). 73 days liable
// are a fifth of the year, 219 three fifths.
TEST_F(MedicareLevyTest, SurchargeKeepsItsLastCent) {
  const struct {
    double base, daysNotLiable, surcharge;
  } cases[] = {
      {143644, 0, 1436.44},  {143669, 0, 1436.69},  {102435, 0, 1024.35},  //
      {80070, 292, 160.14},  {80195, 292, 160.39},  {80225, 292, 160.45},  // 800.70 / 5, ...
      {119790, 146, 718.74}, {119765, 146, 718.59}, {85425, 146, 512.55},  // 1197.90 x 3 / 5, ...
      {100000, 182, 501.36},                                               // 501.369...: cut
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    ResetFieldStoreForTest();
    TaxCalcState().CalcResident = true;
    if (c.daysNotLiable != 0) SetFieldVal(117, c.daysNotLiable);
    EXPECT_EQ(ToUnits(Run(c.base).Surcharge), ToUnits(c.surcharge));
  }
}

TEST_F(MedicareLevyTest, ExemptForeignIncomeScalesTheLevyByTheAdjustedIncome) {
  TaxCalcState().CalcResident = true;
  SetFieldVal(191, 10000);
  // Run fills in only the taxable income, so the frame is built here to give it an adjusted income
  // as well. The rate comes from the full 40000 and is then applied to the 30000.
  TMedicareFrame frame;
  frame.TaxableIncome = 40000;
  frame.AdjustedIncome = 30000;
  CalcMedicareLevyAndSurcharge(frame);
  EXPECT_NEAR(frame.Levy, 450, 1e-9);  // rate 600 / 40000 = 0.015
}

TEST_F(MedicareLevyTest, StandAloneVariant) {
  // This variant takes residence from field 2, not from CalcResident, as the unticking further
  // down shows.
  SetFieldChecked(2);
  double levy = -1, surcharge = -1;
  CalcMedicareForIncome(levy, surcharge, 21751, 0, 0);
  EXPECT_NEAR(levy, 326.26, 1e-9);  // truncated to cents
  EXPECT_NEAR(surcharge, 217.51, 1e-9);
  SetFieldVal(113, 2);
  CalcMedicareForIncome(levy, surcharge, 40000, 0, 0);
  // The same family case as in FamilyReduction, 600 - 292.60 = 307.40.
  EXPECT_NEAR(levy, 600 - (36926 * 0.015 - 3074 * 0.085), 1e-9);
  SetFieldUnchecked(2);
  CalcMedicareForIncome(levy, surcharge, 40000, 0, 0);
  EXPECT_EQ(levy, 0);
  EXPECT_EQ(surcharge, 0);
}

TEST_F(MedicareLevyTest, SurchargeIncomeSums) {
  // The small amounts are powers of two, so a field left out or counted twice shows in the sum.
  // The loss of 100 in 96 and the 3737 in 126 add nothing, 2760 is subtracted, and the result may
  // go below zero.
  Set({{96, -100}, {126, 3737}, {2683, 1}, {2684, 2}, {2680, 4}, {214, 8}, {191, 16}, {107, 32}, {2760, 64}});
  EXPECT_DOUBLE_EQ(CalcSurchargeIncome(), 63 - 64);
  SetFieldVal(126, 3738);
  EXPECT_DOUBLE_EQ(CalcSurchargeIncome(), 3738 - 1);
  Set({{270, 1000}, {809, 1}, {810, 2}, {808, 5000}, {2690, 4}, {2687, 8}, {2692, 16}});
  // The 15 is 1 + 2 + 4 + 8 from 809, 810, 2690 and 2687; 2692 is taken off.
  EXPECT_DOUBLE_EQ(CalcSpouseSurchargeIncome(), 1000 + 15 + 5000 - 16);
}

struct DaysCase {
  const char* name;
  double income;
  double dependants;
  QStringList cover;
  int notLiable;
};

TEST_F(MedicareLevyTest, DaysNotLiableForTheSurcharge) {
  // A day is free of the surcharge when income is low enough or a policy covers it. Cover is
  // clipped to the year, so two calendar years give 365; a date that cannot be read, or an end
  // before the start, gives no days.
  const DaysCase cases[] = {
      {"single 80000", 80000, 0, {}, 0},
      {"single 80000 covered all year", 80000, 0, {"01/01/2009", "31/12/2010", "", "", "", "", "", "", ""}, 365},
      {"single 80000 covered one month", 80000, 0, {"01/01/2010", "31/01/2010", "", "", "", "", "", "", ""}, 31},
      {"cover dates not dates", 80000, 0, {"01/01/2010", "soon", "", "", "", "", "", "", ""}, 0},
      {"cover ends before it starts", 80000, 0, {"31/01/2010", "01/01/2010", "", "", "", "", "", "", ""}, 0},
      {"single 73000", 73000, 0, {}, 365},
      {"single 70000", 70000, 0, {}, 365},
      {"one dependant 100000", 100000, 1, {}, 365},
      {"two dependants 147501", 147501, 2, {}, 0},
  };
  for (const DaysCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    // Without 860 ticked the surcharge tests do not apply at all.
    SetFieldChecked(860);
    SetFieldVal(118, c.dependants);
    if (!c.cover.isEmpty()) SetFieldLst(972, c.cover);
    EXPECT_EQ(CalcSurchargeDaysNotLiable(c.income), c.notLiable);
  }
}

TEST_F(MedicareLevyTest, DayTableSplitsTheSpousePeriod) {
  SetFieldChecked(860);
  SetFieldStr(268, "01/01/2010");
  SetFieldStr(269, "30/06/2010");
  SetFieldVal(270, 70000);
  // Single 80000 is liable; the family 150000 is liable too.
  TSurchargeDayTable t = BuildSurchargeDayTable(80000);
  // 1 January to 30 June 2010 is 181 days with a spouse, counted in 811; the 184 days before it
  // are judged on the single income and counted in 812.
  EXPECT_EQ(GetFieldVal(811), 181);
  EXPECT_EQ(GetFieldVal(812), 184);
  EXPECT_EQ(GetFieldVal(814), 365);
  SetFieldVal(270, 60000);  // family 140000 is not
  t = BuildSurchargeDayTable(80000);
  // Index 0 is 1 July 2009, so 183 is 31 December, the last single day, and 184 is the first day
  // with the spouse.
  EXPECT_EQ(t[183], 1);
  EXPECT_EQ(t[184], 0);
  EXPECT_EQ(GetFieldVal(811), 0);
  EXPECT_EQ(GetFieldVal(812), 184);
  // Low income: nothing liable, but the counts stay as found.
  SetFieldVal(270, 200000);
  t = BuildSurchargeDayTable(15000);
  EXPECT_EQ(GetFieldVal(811), 181);
  for (uint8_t d : t) EXPECT_EQ(d, 0);
}

TEST_F(MedicareLevyTest, SetSurchargeDaysNotLiableWritesTheAnswers) {
  SetFieldVal(117, 12);
  SetSurchargeDaysNotLiable();  // the tests do not apply: nothing changes
  EXPECT_EQ(GetFieldVal(117), 12);
  SetFieldChecked(860);
  SetFieldVal(96, 80000);
  SetSurchargeDaysNotLiable();
  // No free days is stored as the marker, not as a plain 0, so the question still reads as
  // answered.
  EXPECT_EQ(GetFieldVal(117), ENTERED_ZERO);
  EXPECT_TRUE(FieldChecked(924));
  EXPECT_FALSE(FieldChecked(925));
  SetFieldVal(96, 50000);
  SetSurchargeDaysNotLiable();
  EXPECT_EQ(GetFieldVal(117), 365);
  // The second call has to untick 924 as well as tick 925, since the first call's answer is still
  // in the store.
  EXPECT_TRUE(FieldChecked(925));
  EXPECT_FALSE(FieldChecked(924));
}
}  // namespace
