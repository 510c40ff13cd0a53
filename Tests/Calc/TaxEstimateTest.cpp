#include "EstimateFixture.h"
#include "FieldTests.h"
#include "TaxEstimateLines.h"

#include <map>
#include <random>

namespace {
class TaxEstimateTest : public EstimateFixture {};

// Each return was worked by hand from the 2009-10 rules: resident scale nil to 6000, 15% to
// 35000, 30% to 80000, 38% to 180000; non-resident 29% to 35000; Medicare levy 1.5% with a
// shade-in of 10% above 18488; low income offset 1350 less 4% above 30000.
TEST_F(TaxEstimateTest, ResidentSalaryEarner) {
  // TI 50000: tax 4350 + 0.30 x 15000 = 8850; levy 750; low income offset 1350 - 800 = 550.
  // Gross 8850 + 750 = 9600; credits 8000 withheld + 550 offsets used = 8550; payable 1050.
  SetFieldChecked(2);
  SetFieldChecked(860);  // the surcharge questions are answered: no private cover, income below 73000
  Salary("50000", "8000");
  Run();
  EXPECT_EQ(GetFieldVal(117), 365);
  ExpectResults({{695, 50000},
                 {883, 6000},
                 {661, 8850},
                 {662, 750},
                 {664, 9600},
                 {665, 8000},
                 {679, 550},
                 {692, 550},
                 {670, 550},
                 {671, 8550},
                 {91, 1050},
                 {675, 1050}},
                "Estimated tax payable");
  EXPECT_EQ(GetFieldStr(1699), "<C10>Estimated tax payable");
}

// The estimate keeps each line in the whole cents it shows, halves to the even cent, and adds
// those cents: a total is the sum of the lines printed above it, never a cent off.
TEST_F(TaxEstimateTest, EachTotalIsTheSumOfTheLinesInTheCentsShown) {
  const struct {
    const char* salary;
    const char* withheld;
    std::map<int, double> results;  // to the unit
    const char* gross;              // the figures as shown
    const char* credits;
    const char* result;
  } cases[] = {
      // TI 69,687.85: tax 4350 + 0.30 x 34,687.85 = 14,756.355, kept as 14,756.36; levy 0.015 x
      // 69,687.85 = 1,045.31775, kept as 1,045.32. Gross 15,801.68 (the unrounded 15,801.67275
      // would show 15,801.67 under lines adding to 15,801.68). No offset above 63,750. Withheld
      // 15,000: payable 801.68.
      {"69687.85",
       "15000",
       {{695, 69687.85}, {661, 14756.36}, {662, 1045.32}, {664, 15801.68}, {665, 15000}, {671, 15000}, {91, 801.68}},
       "15,801.68",
       "15,000.00",
       "801.68"},
      // TI 63,181.33: tax 4350 + 0.30 x 28,181.33 = 12,804.399, kept as 12,804.40; levy 947.71995,
      // kept as 947.72; gross 13,752.12. Low income offset 1350 - 0.04 x 33,181.33 = 22.7468, kept
      // as 22.75, all used. Credits 13,000 + 22.75 = 13,022.75; payable 729.37.
      {"63181.33",
       "13000",
       {{695, 63181.33},
        {661, 12804.40},
        {662, 947.72},
        {664, 13752.12},
        {665, 13000},
        {679, 22.75},
        {692, 22.75},
        {670, 22.75},
        {671, 13022.75},
        {91, 729.37}},
       "13,752.12",
       "13,022.75",
       "729.37"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.salary);
    ResetFieldStoreForTest();
    ResetTotalsState();
    ResetTaxCalcState();
    SetFieldChecked(2);
    SetFieldChecked(120);  // private hospital cover all year
    Salary(c.salary, c.withheld);
    Run();
    std::map<int, double> expected = c.results;
    expected[883] = 6000;
    expected[675] = expected[91];
    for (int f : ResultFields()) {
      const auto it = expected.find(f);
      EXPECT_EQ(ToUnits(GetFieldVal(f, true)), ToUnits(it == expected.end() ? 0.0 : it->second)) << "field " << f;
    }
    EXPECT_EQ(EstimateFigureText(664), QString::fromLatin1(c.gross));
    EXPECT_EQ(EstimateFigureText(671), QString::fromLatin1(c.credits));
    EXPECT_EQ(EstimateFigureText(675), QString::fromLatin1(c.result));
  }
}

TEST_F(TaxEstimateTest, NonResidentGetsARefund) {
  // Threshold 0; tax 0.29 x 30000 = 8700; no levy, no low income offset; withheld 9000: refund 300.
  Salary("30000", "9000");
  Run();
  ExpectResults({{695, 30000}, {661, 8700}, {664, 8700}, {665, 9000}, {671, 9000}, {91, -300}, {675, 300}},
                "Estimated refund due");
  EXPECT_EQ(GetFieldStr(1699), "<C3>Estimated refund due");
}

TEST_F(TaxEstimateTest, PartYearResidentHasAPartThreshold) {
  // 4 months: threshold 2000. Tax on 20000: 0.15 x 14000 + 0.15 x (6000 - 2000) = 2700. Levy in
  // the shade-in: 0.10 x (20000 - 18488) = 151.20. Offset 1350 (all used: tax 2700 covers it).
  // Gross 2851.20; credits 2000 + 1350; refund 498.80.
  SetFieldChecked(2);
  SetFieldVal(123, 4);
  SetFieldChecked(120);  // private hospital cover all year
  Salary("20000", "2000");
  Run();
  ExpectResults({{695, 20000},
                 {883, 2000},
                 {661, 2700},
                 {662, 151.20},
                 {664, 2851.20},
                 {665, 2000},
                 {679, 1350},
                 {692, 1350},
                 {670, 1350},
                 {671, 3350},
                 {91, -498.80},
                 {675, 498.80}},
                "Estimated refund due");
}

TEST_F(TaxEstimateTest, HELPAndSFSSDebts) {
  // TI 60000: tax 11850, levy 900, offset 150. HELP band 59944 at 6%: 3600, less than the debt
  // 5000. SFSS band 52981 at 3%: 1800, less than the debt 3000. Gross 11850 + 900 + 1800 +
  // 3600 = 18150; credits 12000 + 150; payable 6000.
  SetFieldChecked(2);
  Salary("60000", "12000");
  SetFieldVal(544, 5000);
  SetFieldVal(824, 3000);
  SetFieldChecked(120);  // private hospital cover all year
  Run();
  ExpectResults({{695, 60000},
                 {883, 6000},
                 {661, 11850},
                 {662, 900},
                 {1402, 3600},
                 {663, 1800},
                 {664, 18150},
                 {665, 12000},
                 {679, 150},
                 {692, 150},
                 {670, 150},
                 {671, 12150},
                 {91, 6000},
                 {675, 6000}},
                "Estimated tax payable");
}

// The HELP repayment is cut to the cent in whole units: an amount exact in cents keeps its last
// cent. Salary 48072 is in the 4.5% band (48067 to 52980): 48072 x 0.045 = 2163.24, below the
// debt 30000. Tax 4350 + 0.30 x 13072 = 8271.60; levy 1.5% = 721.08; low income offset
// 1350 - 0.04 x 18072 = 627.12. Salary 48104: repayment 2164.68, tax 8281.20, levy 721.56,
// offset 625.84. A debt of 0.29 is less than the repayment and stands. Salary 50000: repayment
// 2250 is more than the debt 2249.99, which stands; tax 8850, levy 750, offset 550.
// Withheld 9000 each time; 664 = tax + levy + HELP, 671 = 9000 + offset.
TEST_F(TaxEstimateTest, HELPRepaymentKeepsItsLastCent) {
  const struct {
    const char* salary;
    double debt;
    std::map<int, double> results;
    const char* text;
  } cases[] = {
      {"48072",
       30000,
       {{695, 48072},
        {661, 8271.60},
        {662, 721.08},
        {679, 627.12},
        {1402, 2163.24},
        {664, 11155.92},
        {671, 9627.12},
        {91, 1528.80},
        {675, 1528.80}},
       "Estimated tax payable"},
      {"48104",
       30000,
       {{695, 48104},
        {661, 8281.20},
        {662, 721.56},
        {679, 625.84},
        {1402, 2164.68},
        {664, 11167.44},
        {671, 9625.84},
        {91, 1541.60},
        {675, 1541.60}},
       "Estimated tax payable"},
      {"48072",
       0.29,
       {{695, 48072},
        {661, 8271.60},
        {662, 721.08},
        {679, 627.12},
        {1402, 0.29},
        {664, 8992.97},
        {671, 9627.12},
        {91, -634.15},
        {675, 634.15}},
       "Estimated refund due"},
      {"50000",
       2249.99,
       {{695, 50000},
        {661, 8850},
        {662, 750},
        {679, 550},
        {1402, 2249.99},
        {664, 11849.99},
        {671, 9550},
        {91, 2299.99},
        {675, 2299.99}},
       "Estimated tax payable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.salary) + " debt " + std::to_string(c.debt));
    ResetFieldStoreForTest();
    ResetTotalsState();
    ResetTaxCalcState();
    SetFieldChecked(2);
    SetFieldChecked(120);  // private hospital cover all year
    Salary(c.salary, "9000");
    SetFieldVal(544, c.debt);
    Run();
    std::map<int, double> expected = c.results;
    expected[883] = 6000;
    expected[665] = 9000;
    expected[692] = expected[670] = expected[679];
    ExpectResults(expected, c.text);
  }
}

TEST_F(TaxEstimateTest, GovernmentAllowancesGiveTheBeneficiaryOffset) {
  // Allowances 10000 (item 5 total): tax 0.15 x 4000 = 600; no levy below 18488. Beneficiary
  // offset 0.15 x (10000 - 6000) = 600; low income offset 1350. Available 1950, used up to the
  // tax 600: net 0, which is the entered-zero marker.
  SetFieldChecked(2);
  SetFieldVal(65, 10000);
  SetFieldChecked(120);  // private hospital cover all year
  Run();
  ExpectResults(
      {{695, 10000}, {883, 6000}, {661, 600}, {664, 600}, {679, 1350}, {683, 600}, {692, 1950}, {670, 600}, {671, 600}},
      "Estimated tax payable");
  EXPECT_DOUBLE_EQ(GetFieldVal(91), ENTERED_ZERO);
  EXPECT_DOUBLE_EQ(GetFieldVal(675), ENTERED_ZERO);
}

TEST_F(TaxEstimateTest, LumpSumAIsInTheTaxableIncome) {
  // Salary 50000 and lump sum A 10000: TI 60000, tax 11850, levy 900, offset 150. The lump sum
  // offset is 30% tax on the top 10000 (11850 - 8850) less the capped tax 3000: 0.
  SetFieldChecked(2);
  Salary("50000", "8000", "10000");
  SetFieldChecked(120);  // private hospital cover all year
  Run();
  ExpectResults({{695, 60000},
                 {883, 6000},
                 {661, 11850},
                 {662, 900},
                 {664, 12750},
                 {665, 8000},
                 {679, 150},
                 {692, 150},
                 {670, 150},
                 {671, 8150},
                 {91, 4600},
                 {675, 4600}},
                "Estimated tax payable");
}

TEST_F(TaxEstimateTest, NoPrivateCoverAboveTheThresholdPaysTheSurcharge) {
  // TI 100000, liable every day: surcharge 1% of 100000 = 1000. Tax 4350 + 13500 + 0.38 x 20000 =
  // 25450; levy 1500; no low income offset. Gross 27950; withheld 25000; payable 2950.
  SetFieldChecked(2);
  SetFieldChecked(860);
  Salary("100000", "25000");
  Run();
  ExpectResults({{695, 100000},
                 {883, 6000},
                 {661, 25450},
                 {662, 1500},
                 {666, 1000},
                 {664, 27950},
                 {665, 25000},
                 {671, 25000},
                 {91, 2950},
                 {675, 2950}},
                "Estimated tax payable");
}

TEST_F(TaxEstimateTest, EmptyReturn) {
  Run();
  ExpectResults({}, "Estimated tax payable");
  EXPECT_DOUBLE_EQ(GetFieldVal(91), ENTERED_ZERO);
  EXPECT_EQ(GetFieldStr(1699), "<C10>Estimated tax payable");
  SetFieldChecked(2);
  Run();
  EXPECT_EQ(GetFieldVal(883), 6000);
}

TEST_F(TaxEstimateTest, OneRunOfTheRecalculationIsExactAndASecondChangesNothing) {
  SetFieldChecked(2);
  Salary("50000", "8000");
  SetFieldVal(200, 100);  // a bonus: part of the income subtotal 79
  RecalcDerivedFields();
  // The schedule answer follows the subtotal 79 of the same run, not of the one before.
  EXPECT_TRUE(FieldChecked(133));
  EXPECT_FALSE(FieldChecked(132));
  EXPECT_DOUBLE_EQ(GetFieldVal(79), 100);
  EXPECT_DOUBLE_EQ(GetFieldVal(96), 50100);
  std::vector<TFieldCell> before;
  for (int f = 1; f <= FIELD_COUNT; ++f) before.push_back(*FieldCell(f));
  RecalcDerivedFields();
  for (int f = 1; f <= FIELD_COUNT; ++f) EXPECT_TRUE(*FieldCell(f) == before[f - 1]) << "field " << f;
}

TEST_F(TaxEstimateTest, SFSSRepaymentBands) {
  SetFieldVal(824, 10000);
  const struct {
    double income, repayment;
  } cases[] = {{43150, 0}, {43151, 863.02}, {52981, 1589.43}, {75204, 3008.16}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CalcSFSSRepayment(false, false, 0, 0, c.income), c.repayment);
  EXPECT_EQ(CalcSFSSRepayment(true, false, 0, 0, 60000), 0);  // within the shade-in with no levy
  EXPECT_EQ(CalcSFSSRepayment(false, true, 0, 100, 60000), 0);
}

// A man of 66 with a spouse living with him, 463 unchecked: salary 40000, spouse income 40000,
// seniors answers 853 = 2 and code "B". The couple's 80000 is above the 76992 limit, so the
// offset does not apply although the answers stay as entered. With the spouse's income 30000
// (couple 70000) it applies: code B, no spouse transfer (no senior or pensioner spouse),
// O = 2040, excess 40000 - ((2040 + 1350) / 0.15 + 6000) = 11400, 2040 - 0.125 x 11400 = 615.
TEST_F(TaxEstimateTest, SeniorsOffsetAnswersKeptForAnIneligibleCouplePayNothing) {
  SetFieldChecked(2);
  SetFieldChecked(4);
  SetFieldStr(27, "01/01/1944");
  SetFieldStr(262, "Smith");
  Salary("40000", "5000");
  SetFieldVal(270, 40000);
  SetFieldVal(853, 2);
  SetFieldStr(103, "B");
  Run();
  EXPECT_DOUBLE_EQ(GetFieldVal(96), 40000);
  EXPECT_DOUBLE_EQ(GetFieldVal(684), 0);
  EXPECT_DOUBLE_EQ(GetFieldVal(815), 2);
  EXPECT_DOUBLE_EQ(GetFieldVal(853), 2);
  EXPECT_EQ(GetFieldStr(103), "B");

  SetFieldVal(270, 30000);
  Run();
  EXPECT_DOUBLE_EQ(GetFieldVal(684), 615);
}

// The parent offset of 1500 above the family income limit counts nothing, and counts again
// once the income falls back below the limit: the entered amounts are never overwritten.
TEST_F(TaxEstimateTest, ParentOffsetComesBackWhenIncomeFallsBelowTheFamilyLimit) {
  SetFieldChecked(2);
  SetFieldLst(480, QStringList{"Mum", "P", "0", "365"});
  SetFieldVal(222, 1500);
  SetFieldVal(483, 1500);
  Salary("200000", "60000");
  Run();
  EXPECT_DOUBLE_EQ(GetFieldVal(678), 0);
  EXPECT_DOUBLE_EQ(GetFieldVal(111), 0);
  EXPECT_DOUBLE_EQ(GetFieldVal(222), 1500);
  EXPECT_DOUBLE_EQ(GetFieldVal(483), 1500);

  Salary("50000", "8000");
  Run();
  EXPECT_DOUBLE_EQ(GetFieldVal(678), 1500);
  EXPECT_DOUBLE_EQ(GetFieldVal(111), 1500);
}

// ---- properties over random returns ------------------------------------------------------

class RandomReturnTest : public CalcFixture {};

TEST_F(RandomReturnTest, EstimateIsSoundAndRecalculationIdempotent) {
  std::mt19937 rng(20100630);
  std::uniform_int_distribution<int> amount(-20000, 250000);
  std::uniform_int_distribution<int> coin(0, 3);
  const int amountFields[] = {65,  67,  73,  75,  76,  77,  81,  83,  84,  89,  90,  93,  106, 109, 123, 146,
                              147, 180, 191, 195, 196, 200, 203, 214, 219, 220, 221, 502, 506, 544, 555, 824};
  for (int run = 0; run < 2000; ++run) {
    ResetFieldStoreForTest();
    ResetTaxCalcState();
    if (coin(rng)) SetFieldChecked(2);
    for (int f : amountFields)
      if (coin(rng) == 0) SetFieldVal(f, amount(rng) / 100.0 * (f == 123 ? 0.0001 : 1));
    if (coin(rng) == 0) SetFieldStr(27, coin(rng) ? "12/03/1994" : "not a date");
    if (coin(rng) == 0) SetFieldStr(201, "A");
    QStringList salary;
    for (int r = coin(rng); r > 0; --r)
      salary << QStringList{"1", "E", QString::number(amount(rng)), coin(rng) ? "" : "x", "R", "", "1000", "", "", "",
                            "",  ""};
    SetFieldLst(404, salary);

    ASSERT_NO_THROW(RecalcDerivedFields()) << run;
    std::vector<TFieldCell> before;
    for (int f = 1; f <= FIELD_COUNT; ++f) before.push_back(*FieldCell(f));
    RecalcDerivedFields();
    for (int f = 1; f <= FIELD_COUNT; ++f)
      ASSERT_TRUE(*FieldCell(f) == before[f - 1]) << "run " << run << " field " << f;

    ASSERT_NO_THROW(CalcTaxEstimate()) << run;
    const double ti = GetFieldVal(96, true), tax = GetFieldVal(661, true);
    ASSERT_GE(tax, 0) << run;
    ASSERT_LE(ToUnits(tax), std::max<TMoneyUnits>(ToUnits(ti), 0)) << run;
    for (int f : {662, 663, 664, 666, 1402}) ASSERT_GE(GetFieldVal(f, true), 0) << run << " field " << f;
  }
}
}  // namespace
