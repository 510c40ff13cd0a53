#include "EstimateFixture.h"
#include "NonCommercialLosses.h"

#include <map>

// Whole returns run through the recalculation and the estimate, each worked by hand from the
// 2009-10 rules: resident scale nil to 6000, 15% to 35000, 30% to 80000, 38% to 180000; Medicare
// levy 1.5% with a shade-in of 10% above the lower limit; low income offset 1350 less 4% above
// 30000.
namespace {
class TaxEstimateScenarioTest : public EstimateFixture {
 protected:
  // A resident of 40 with the surcharge questions answered.
  static void Resident() {
    SetFieldChecked(2);
    SetFieldChecked(4);
    SetFieldStr(27, "01/01/1970");
    SetFieldChecked(860);
  }
};

TEST_F(TaxEstimateScenarioTest, FamilyWithALowIncomeGetsTheSpouseOffsetAndTheFamilyLevyReduction) {
  // Salary 38000, withheld 5000. Spouse all year with taxable income 4000; two dependent
  // children (113) and two surcharge dependants (118).
  // Spouse offset: 365 days, 2243 less Trunc((4000 - 282) / 4) = 929: 1314 (99, 676).
  // Tax on 38000: 4350 + 0.30 x 3000 = 5250.
  // Levy: L0 = 1.5% x 38000 = 570. Family threshold 31196 + 2 x 2865 = 36926, shade-in end
  // Trunc(36926 x 40 / 34) = 43442; family income 38000 + 4000 = 42000 lies in the shade-in:
  // reduction 36926 x 0.015 - (42000 - 36926) x 0.085 = 553.89 - 431.29 = 122.60; levy 447.40.
  // Surcharge: family income 42000 is below the family threshold 146000 + 1500: no day liable.
  // Low income offset 1350 - 0.04 x 8000 = 1030. Offsets 1314 + 1030 = 2344, all used (tax 5250).
  // Gross 5250 + 447.40 = 5697.40; credits 5000 + 2344 = 7344; refund 1646.60.
  Resident();
  Salary("38000", "5000");
  SetFieldStr(262, "Smith");
  SetFieldChecked(266);
  SetFieldVal(270, 4000);
  SetFieldVal(819, 1);
  SetFieldVal(113, 2);
  SetFieldVal(118, 2);
  Run();
  EXPECT_EQ(GetFieldVal(469), 1314);
  EXPECT_EQ(GetFieldStr(100), "S");
  EXPECT_EQ(GetFieldVal(117, true), 365);
  ExpectResults({{695, 38000},
                 {883, 6000},
                 {661, 5250},
                 {662, 447.40},
                 {664, 5697.40},
                 {665, 5000},
                 {676, 1314},
                 {679, 1030},
                 {692, 2344},
                 {670, 2344},
                 {671, 7344},
                 {91, -1646.60},
                 {675, 1646.60}},
                "Estimated refund due");
}

TEST_F(TaxEstimateScenarioTest, PartYearSpouseSplitsTheSurchargeYearAndTheSpouseOffset) {
  // Salary 80000, withheld 18000. Spouse from 01/01/2010 to 30/06/2010 (181 days); spouse
  // surcharge income 4000; the share of the spouse's income entered for the offset, 2000.
  // Spouse offset: 181 x 6.15 = 1113.15, less Trunc((2000 - 282) / 4) = 429: 684.15, rounded 684.
  // Tax on 80000: 4350 + 0.30 x 45000 = 17850. Levy: family case (a spouse at 30/06/2010, one
  // dependent child): family income 84000 is above the shade-in end, so the full 1.5%: 1200.
  // Surcharge days: the 181 days with the spouse pass the family test (84000 below 146000) and
  // are not liable; the 184 days before are tested alone: 80000 above 73000, liable.
  // Surcharge 184 x 80000 x 1% / 365 = 403.287..., truncated to cents 403.28.
  // No low income offset. Gross 17850 + 1200 + 403.28 = 19453.28; credits 18000 + 684;
  // payable 769.28.
  Resident();
  Salary("80000", "18000");
  SetFieldStr(262, "Smith");
  SetFieldStr(268, "01/01/2010");
  SetFieldStr(269, "30/06/2010");
  SetFieldVal(270, 4000);
  SetFieldVal(2750, 2000);
  SetFieldVal(819, 1);
  SetFieldVal(113, 1);
  Run();
  EXPECT_EQ(GetFieldVal(469), 684);
  EXPECT_EQ(GetFieldVal(117, true), 181);
  EXPECT_EQ(GetFieldVal(811), 0);
  EXPECT_EQ(GetFieldVal(812), 184);
  ExpectResults({{695, 80000},
                 {883, 6000},
                 {661, 17850},
                 {662, 1200},
                 {666, 403.28},
                 {664, 19453.28},
                 {665, 18000},
                 {676, 684},
                 {692, 684},
                 {670, 684},
                 {671, 18684},
                 {91, 769.28},
                 {675, 769.28}},
                "Estimated tax payable");
}

TEST_F(TaxEstimateScenarioTest, PensionerGetsThePensionerOffsetAndThePensionersLevyThreshold) {
  // A man of 70 with an age pension of 25000 (67; the pension screen writes the item from its
  // table), tax withheld 500 (66), pensioner code S.
  // Tax on 25000: 0.15 x 19000 = 2850.
  // Pensioner offset (code S): 2518 less 12.5% of the rebate income above 2518 / 0.15 + 6000 =
  // 22786.6667: 2518 - 0.125 x 2213.3333 = 2241.33, rounded up to 2242. The beneficiary offset
  // is 0 (no allowances), so 683 takes the pensioner offset.
  // Levy: the pensioner's lower limit 27697 is above 25000: no levy (a taxpayer without the
  // offset would pay 1.5%, 375). No surcharge: 25000 is below 73000.
  // Low income offset 1350. Offsets 3592, used up to the tax 2850.
  // Gross 2850; credits 500 + 2850; refund 500.
  SetFieldChecked(2);
  SetFieldChecked(4);
  SetFieldStr(27, "01/01/1940");
  SetFieldChecked(860);
  SetFieldVal(67, 25000);
  SetFieldVal(66, 500);
  SetFieldStr(68, "S");
  Run();
  EXPECT_TRUE(PensionerOffsetApplies());
  ExpectResults({{695, 25000},
                 {883, 6000},
                 {661, 2850},
                 {664, 2850},
                 {665, 500},
                 {679, 1350},
                 {683, 2242},
                 {692, 3592},
                 {670, 2850},
                 {671, 3350},
                 {91, -500},
                 {675, 500}},
                "Estimated refund due");
}

TEST_F(TaxEstimateScenarioTest, BusinessIncomeAfterTheDeferredLossesOfAPriorYear) {
  // A sole trader: other business income 80000 (non-primary production), expenses 30000,
  // non-commercial losses deferred from a prior year 5000: net 50000 (1237), after the deferred
  // losses 45000 (164), the taxable income.
  // Tax 4350 + 0.30 x 10000 = 7350; levy 675; low income offset 1350 - 0.04 x 15000 = 750.
  // No credits: payable 7350 + 675 - 750 = 7275.
  Resident();
  SetFieldVal(498, 80000);
  SetFieldVal(316, 30000);
  SetFieldVal(1240, 5000);
  Run();
  EXPECT_EQ(GetFieldVal(300), 80000);
  EXPECT_EQ(GetFieldVal(350), 30000);
  EXPECT_EQ(GetFieldVal(1237), 50000);
  EXPECT_EQ(GetFieldVal(164), 45000);
  ExpectResults({{695, 45000},
                 {883, 6000},
                 {661, 7350},
                 {662, 675},
                 {664, 8025},
                 {679, 750},
                 {692, 750},
                 {670, 750},
                 {671, 750},
                 {91, 7275},
                 {675, 7275}},
                "Estimated tax payable");
}

TEST_F(TaxEstimateScenarioTest, ABusinessLossReducesOtherIncomeOnlyWhenTheActivityPassesATest) {
  // Salary 60000, withheld 12000. A business with income 20000 and expenses 30000 and a
  // deferred loss of 2000 from a prior year: 164 = -12000. The activity's worksheet records the
  // loss of 12000 (non-primary production) and the test it passed or the deferral.
  // Deferred (box 721): the loss comes back at item 16 (392 = 12000): TI 60000. Tax 11850, levy
  // 900, low income offset 150; gross 12750; credits 12000 + 150; payable 600.
  // Turnover test passed (box 716): the loss stands: TI 48000. Tax 4350 + 0.30 x 13000 = 8250,
  // levy 720, low income offset 1350 - 0.04 x 18000 = 630; gross 8970; credits 12630; refund 3660.
  struct TCase {
    int box;
    double item16;
    std::map<int, double> results;
    const char* text;
  };
  const TCase cases[] = {
      {721,
       12000,
       {{695, 60000},
        {883, 6000},
        {661, 11850},
        {662, 900},
        {664, 12750},
        {665, 12000},
        {679, 150},
        {692, 150},
        {670, 150},
        {671, 12150},
        {91, 600},
        {675, 600}},
       "Estimated tax payable"},
      {716,
       0,
       {{695, 48000},
        {883, 6000},
        {661, 8250},
        {662, 720},
        {664, 8970},
        {665, 12000},
        {679, 630},
        {692, 630},
        {670, 630},
        {671, 12630},
        {91, -3660},
        {675, 3660}},
       "Estimated refund due"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.box);
    ResetFieldStoreForTest();
    ResetTaxCalcState();
    Resident();
    Salary("60000", "12000");
    SetFieldVal(498, 20000);
    SetFieldVal(316, 30000);
    SetFieldVal(1240, 2000);
    AddWorksheet(BUSINESS_ACTIVITY_KIND, 1, {{710, "Shop"}, {712, true}, {729, 12000.0}, {c.box, true}});
    TNonCommercialBusinessLossCalculation losses;
    losses.Calculate(false);  // as the deferred-loss screen does
    Run();
    EXPECT_EQ(GetFieldVal(164), -12000);
    EXPECT_EQ(GetFieldVal(392, true), c.item16);
    ExpectResults(c.results, c.text);
  }
}
}  // namespace
