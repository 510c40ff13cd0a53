/*
 * Checks the income tax scales by year, residency and age, and the rules for minors built on top
 * of them. TaxForIncome and GetTaxCalculator are tested through their arguments alone.
 * CalcTaxWithMinorRules instead takes its residency, threshold and minor flag from the shared
 * TaxCalcState and further amounts from the field store, and leaves its results in that state.
 * Both stores therefore have to be reset and filled before it is called.
 */
#include "FieldStore.h"
#include "TaxBrackets.h"
#include "TaxCalcState.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {
class TaxBracketsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFieldStoreForTest();
    ResetTaxCalcState();
  }
};

struct ScaleCase {
  bool resident, minor;
  double income, tax;
};

// Every band boundary and one cent either side, for the four scales of 2010.
TEST_F(TaxBracketsTest, TaxAtEveryBoundaryAndOneCentEitherSide) {
  // The adult tax builds up band by band: for a resident, 29000 x 0.15 = 4350 at 35000, plus 45000
  // x 0.30 = 17850 at 80000, plus 100000 x 0.38 = 55850 at 180000. The minors' scales jump at
  // their last boundary, because above it the whole income is taxed at 45%: a resident pays 891 x
  // 0.66 = 588.06 on 1307, but 1307.01 x 0.45 = 588.1545 one cent higher.
  const ScaleCase cases[] = {
      // resident adult, full threshold
      {true, false, 0, 0},
      {true, false, 5999.99, 0},
      {true, false, 6000, 0},
      {true, false, 6000.01, 0.0015},
      {true, false, 34999.99, 4349.9985},
      {true, false, 35000, 4350},
      {true, false, 35000.01, 4350.0030},
      {true, false, 79999.99, 17849.9970},
      {true, false, 80000, 17850},
      {true, false, 80000.01, 17850.0038},
      {true, false, 179999.99, 55849.9962},
      {true, false, 180000, 55850},
      {true, false, 180000.01, 55850.0045},
      {true, false, 200000, 64850},
      // non-resident adult
      {false, false, 0, 0},
      {false, false, 0.01, 0.0029},
      {false, false, 1000, 290},
      {false, false, 34999.99, 10149.9971},
      {false, false, 35000, 10150},
      {false, false, 35000.01, 10150.0030},
      {false, false, 79999.99, 23649.9970},
      {false, false, 80000, 23650},
      {false, false, 80000.01, 23650.0038},
      {false, false, 100000, 31250},
      {false, false, 179999.99, 61649.9962},
      {false, false, 180000, 61650},
      {false, false, 180000.01, 61650.0045},
      // resident minor
      {true, true, 415.99, 0},
      {true, true, 416, 0},
      {true, true, 416.01, 0.0066},
      {true, true, 1000, 385.44},
      {true, true, 1306.99, 588.0534},
      {true, true, 1307, 588.06},
      {true, true, 1307.01, 588.1545},
      {true, true, 2000, 900},
      // non-resident minor
      {false, true, 415.99, 120.6371},
      {false, true, 416, 120.64},
      {false, true, 416.01, 120.6466},
      {false, true, 500, 176.08},
      {false, true, 731.99, 329.1934},
      {false, true, 732, 329.20},
      {false, true, 732.01, 329.4045},
      {false, true, 1000, 450},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.resident ? "resident" : "non-resident") << (c.minor ? " minor " : " adult ")
                                    << c.income);
    // The tax comes back unrounded, so the tolerance must stay well below the 0.0015 that one cent
    // of income can add. The threshold of 6000 is passed for all four scales, yet a non-resident
    // adult is taxed from the first cent.
    EXPECT_NEAR(TaxForIncome(2010, c.resident, c.minor, 6000, c.income), c.tax, 1e-7);
  }
}

TEST_F(TaxBracketsTest, PartYearThresholdTaxesTheGapAtFifteenPercent) {
  // The gap between the reduced threshold and 6000 is added to the ordinary tax: at 40000 with a
  // threshold of 3000, 5850 + 3000 x 0.15 = 6300.
  const struct {
    double threshold, income, tax;
  } cases[] = {
      {3000, 2500, 0},     {3000, 3000, 0},   {3000, 3000.01, 0.0015}, {3000, 5000, 300},       {3000, 6000, 450},
      {3000, 40000, 6300}, {2000, 6000, 600}, {0, 6000, 900},          {6000, 6000.01, 0.0015},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.threshold << " / " << c.income);
    EXPECT_NEAR(TaxForIncome(2010, true, false, c.threshold, c.income), c.tax, 1e-7);
  }
}

TEST_F(TaxBracketsTest, BandSearchPutsAnIncomeAtATopIntoTheLowerBand) {
  const TTaxBrackets& scale = GetTaxCalculator(2010).GetBrackets(true, false);
  // Bands are numbered from 1, and a negative income falls into the first. Count is 6 although the
  // highest income lands in band 5, so Count is not the number of the top band.
  EXPECT_EQ(scale.Count(), 6);
  EXPECT_EQ(scale.FindBracket(-5), 1);
  EXPECT_EQ(scale.FindBracket(6000), 1);
  EXPECT_EQ(scale.FindBracket(6000.01), 2);
  EXPECT_EQ(scale.FindBracket(1e12), 5);
  const TBracketValues v = scale.GetBracketValues(100000);
  EXPECT_EQ(v.LowerThreshold, 80000);
  EXPECT_EQ(v.BaseTax, 17850);
  EXPECT_EQ(v.Rate, 0.38);
}

TEST_F(TaxBracketsTest, EarlierYearsAreHeldAndOtherYearsRaise) {
  EXPECT_NEAR(TaxForIncome(2009, true, false, 6000, 34000), 4200, 1e-9);
  EXPECT_NEAR(TaxForIncome(2004, false, false, 0, 62500), 19794, 1e-9);
  // The threshold of 0 does not touch the minors' scale: (1445 - 416) x 0.66 = 679.14.
  EXPECT_NEAR(TaxForIncome(2006, true, true, 0, 1445), 679.14, 1e-9);
  for (int year : {2003, 2011}) {
    try {
      GetTaxCalculator(year);
      ADD_FAILURE() << year;
    } catch (const ETaxYearError& e) {
      // The message is compared word for word, so a change to its text has to be made here too.
      EXPECT_EQ(std::string(e.what()), "Invalid tax year for tax calculation: " + std::to_string(year));
    }
  }
}

struct MinorCase {
  const char* name;
  bool resident;
  const char* code;
  double excepted;  // field 121; < 0: empty
  double income, tax;
  // CalcMinor is both input and output: code A clears it when ordinary rates apply.
  bool minorAfter;
};

TEST_F(TaxBracketsTest, MinorsRulesTakeTheGreaterOfMinorAndOrdinaryTax) {
  // The income left after the excepted part is taxed at the minors' rates and the excepted part at
  // ordinary rates; the sum counts if it exceeds ordinary tax on everything. With 1000 excepted
  // from 10000, 9000 x 0.45 + 0 = 4050 beats 600.
  const MinorCase cases[] = {
      {"M, 1000, nothing excepted", true, "M", -1, 1000, 385.44, true},
      {"M, 2000 all at 45%", true, "M", -1, 2000, 900, true},
      {"N, 416 only", true, "N", -1, 416, 0, true},
      {"A uses ordinary rates", true, "A", -1, 2000, 0, false},
      // 1000 excepted from 10000: K = 9000 >= 1446 -> 0.45 x 9000 - ... plus ordinary tax on 1000.
      {"M, excepted 1000 of 10000", true, "M", 1000, 10000, 588.15 + (9000 - 1307) * 0.45, true},
      // K = 1000 within 417..1445: V = 385.44; W = ordinary on 20000 = 2100; Q = ordinary on 21000 = 2250.
      {"M, K in the middle band", true, "M", 20000, 21000, 2100 + 385.44, true},
      // Excepted leaves 400 (<= 416): all of it counts as excepted income.
      {"M, remainder below 416", true, "M", 9600, 10000, 600, true},
      {"non-resident M", false, "M", -1, 1000, 450, true},
  };
  for (const MinorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetFieldStoreForTest();
    ResetTaxCalcState();
    TTaxCalcState& s = TaxCalcState();
    s.CalcResident = c.resident;
    s.CalcThreshold = c.resident ? 6000 : 0;
    // Set again for each case, since the call may have cleared it.
    s.CalcMinor = true;
    SetFieldStr(122, QString::fromLatin1(c.code));
    if (c.excepted >= 0) SetFieldVal(121, c.excepted);
    EXPECT_NEAR(CalcTaxWithMinorRules(c.income), c.tax, 1e-7);
    EXPECT_NEAR(s.CalcTax, c.tax, 1e-7);
    EXPECT_EQ(s.CalcMinor, c.minorAfter);
    // The state keeps the full income, not the part left after the excepted amount.
    EXPECT_EQ(s.CalcIncome, c.income);
  }
}

TEST_F(TaxBracketsTest, OrdinaryPathTaxesSuperLumpSumsApartAt45Percent) {
  TTaxCalcState& s = TaxCalcState();
  s.CalcResident = true;
  s.CalcThreshold = 6000;
  SetFieldVal(62, 10000);
  // 40000 less 10000 -> 30000 at ordinary rates = 3600, plus 4500.
  EXPECT_NEAR(CalcTaxWithMinorRules(40000), 8100, 1e-7);
  // The lump sum in 62 is taken out only for the scale; the income recorded still includes it.
  EXPECT_EQ(s.CalcIncome, 40000);
  EXPECT_FALSE(s.CalcMinor);
}
}  // namespace
