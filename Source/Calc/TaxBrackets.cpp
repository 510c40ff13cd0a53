/*
 * Computes income tax from banded yearly scales and applies the special rules for minors. The
 * scales are built once into a store of calculators, one per year, each holding four scales chosen
 * by residency and minor status. TaxForIncome is the plain lookup. The calculation's own step,
 * CalcTaxOnIncome, works through the shared TaxCalcState, and CalcTaxWithMinorRules runs it
 * several times on parts of the income, so it has to put the state's income and minor flag back
 * before returning.
 */
#include "TaxBrackets.h"

#include "CalcFields.h"
#include "FieldStore.h"
#include "TaxCalcState.h"

#include <QString>
#include <algorithm>
#include <array>
#include <mutex>

// ---- scales ------------------------------------------------------------------------------

TTaxBrackets::TTaxBrackets(std::vector<TTaxBracket> bands, double threshold, double rate)
    : TableThreshold(threshold), TableRate(rate) {
  Bands.reserve(bands.size() + 1);
  // The empty band at index 0 gives the first real band a lower limit of 0, so a lookup can read
  // the previous band's upper limit.
  Bands.emplace_back(0.0, 0.0, 0.0);
  for (const TTaxBracket& b : bands) Bands.push_back(b);
}

int TTaxBrackets::FindBracket(double income) const {
  if (Count() <= 1) return 0;
  // An income equal to a band's upper limit stays in that band, and the loop stops at the last
  // band whatever the income. For the 2010 resident adult scale, 35,000 is in band 2 and 35,001 in
  // band 3.
  int i = 1;
  while (i < Count() - 1 && Bands[i].UpperThreshold < income) ++i;
  return i;
}

TBracketValues TTaxBrackets::GetBracketValues(double income) const {
  const int i = FindBracket(income);
  TBracketValues v;
  v.BaseTax = Bands[i].BaseTax;
  v.Rate = Bands[i].Rate;
  v.LowerThreshold = i > 0 ? Bands[i - 1].UpperThreshold : 0.0;
  return v;
}

double TTaxBrackets::GetTax(double /*threshold*/, double income) const {
  const TBracketValues v = GetBracketValues(income);
  // Only the income above the band's lower limit is taxed at its rate; BaseTax covers the rest.
  // For a resident minor in 2010, 1,000 gives (1,000 - 416) * 0.66 = 385.44. The threshold
  // argument has no effect here.
  const double tax = (income - v.LowerThreshold) * v.Rate + v.BaseTax;
  return tax <= 0 ? 0.0 : tax;
}

double TResidentNonMinorTaxBrackets::GetTax(double threshold, double income) const {
  if (income <= threshold) return 0.0;
  const TBracketValues v = GetBracketValues(income);
  double tax = (income - v.LowerThreshold) * v.Rate + v.BaseTax;
  // At or above the full threshold the bands already hold the whole answer, apart from the early
  // zero for income within the threshold.
  if (threshold >= TableThreshold) return tax;
  // A part-year threshold: the income between it and the full threshold is taxed at the
  // first taxed rate.
  const TMoneyUnits extra = ToUnits((std::min(income, TableThreshold) - threshold) * TableRate);
  // Example for 2010 with a threshold of 4,500: income of 50,000 has a band tax of 8,850, plus
  // 1,500 * 0.15 = 225, giving 9,075. The min matters for low incomes: 5,000 is taxed on 500 only,
  // giving 75.
  tax = (tax * UNITS_PER_DOLLAR + static_cast<double>(extra)) / UNITS_PER_DOLLAR;
  return tax;
}

// Takes ownership of the four scales. GetBrackets dereferences them without a test, so none may be
// null.
TTaxCalculator::TTaxCalculator(std::unique_ptr<TResidentNonMinorTaxBrackets> residentAdult,
                               std::unique_ptr<TTaxBrackets> residentMinor,
                               std::unique_ptr<TNonResidentTaxBrackets> nonResidentAdult,
                               std::unique_ptr<TNonResidentTaxBrackets> nonResidentMinor)
    : ResidentAdult(std::move(residentAdult)),
      ResidentMinor(std::move(residentMinor)),
      NonResidentAdult(std::move(nonResidentAdult)),
      NonResidentMinor(std::move(nonResidentMinor)) {}

const TTaxBrackets& TTaxCalculator::GetBrackets(bool resident, bool minor) const {
  if (resident) return minor ? *ResidentMinor : static_cast<const TTaxBrackets&>(*ResidentAdult);
  return minor ? *NonResidentMinor : *NonResidentAdult;
}

double TTaxCalculator::GetTax(bool resident, bool minor, double threshold, double income) const {
  return GetBrackets(resident, minor).GetTax(threshold, income);
}

// ---- the year store ----------------------------------------------------------------------

namespace {
constexpr double OPEN = OPEN_TOP_THRESHOLD;
// The store is indexed from 2003 but filled from 2004, so slot 0 stays empty and 2010 is slot 7.
constexpr int kFirstStoredYear = 2003, kFirstYear = 2004, kLastYear = 2010;

using Bands = std::vector<TTaxBracket>;

// Rows in YearFigures fill this by position, so the field order matters. A band reads upper limit,
// base tax, rate; for 2010 resident adults the 4350 in the third band is the 29,000 between 6,000
// and 35,000 at 15%.
struct TYearScales {
  int year;
  Bands residentAdult;
  double tableRate;
  Bands residentMinor, nonResidentAdult, nonResidentMinor;
};

const Bands kMinor2010 = {{416, 0, 0}, {1307, 0, 0.66}, {OPEN, 588.15, 0.45}};
const Bands kNonResMinor2010 = {{416, 0, 0.29}, {732, 120.64, 0.66}, {OPEN, 329.4, 0.45}};
const Bands kMinor2006 = {{416, 0, 0}, {1445, 0, 0.66}, {OPEN, 678.68, 0.47}};
const Bands kNonResMinor2006 = {{416, 0, 0.29}, {810, 120.64, 0.66}, {OPEN, 380.7, 0.47}};
const Bands kNonResAdult2006 = {{21600, 0, 0.29}, {58000, 6264, 0.30}, {70000, 17184, 0.42}, {OPEN, 22224, 0.47}};

// Named scales are shared between rows, so editing one changes several years: kMinor2010 serves
// 2007 to 2010.
std::vector<TYearScales> YearFigures() {
  return {
      {2010,
       {{6000, 0, 0}, {35000, 0, 0.15}, {80000, 4350, 0.30}, {180000, 17850, 0.38}, {OPEN, 55850, 0.45}},
       0.15,
       kMinor2010,
       {{35000, 0, 0.29}, {80000, 10150, 0.30}, {180000, 23650, 0.38}, {OPEN, 61650, 0.45}},
       kNonResMinor2010},
      {2009,
       {{6000, 0, 0}, {34000, 0, 0.15}, {80000, 4200, 0.30}, {180000, 18000, 0.40}, {OPEN, 58000, 0.45}},
       0.15,
       kMinor2010,
       {{34000, 0, 0.29}, {80000, 9860, 0.30}, {180000, 23660, 0.40}, {OPEN, 63660, 0.45}},
       kNonResMinor2010},
      {2008,
       {{6000, 0, 0}, {30000, 0, 0.15}, {75000, 3600, 0.30}, {150000, 17100, 0.40}, {OPEN, 47100, 0.45}},
       0.15,
       kMinor2010,
       {{30000, 0, 0.29}, {75000, 7250, 0.30}, {150000, 22250, 0.40}, {OPEN, 52250, 0.45}},
       kNonResMinor2010},
      {2007,
       {{6000, 0, 0}, {25000, 0, 0.15}, {75000, 2850, 0.30}, {150000, 17850, 0.40}, {OPEN, 47850, 0.45}},
       0.15,
       kMinor2010,
       {{25000, 0, 0.29}, {75000, 7250, 0.30}, {150000, 22250, 0.40}, {OPEN, 52250, 0.45}},
       {{416, 0, 0.29}, {810, 120.64, 0.66}, {OPEN, 364.5, 0.45}}},
      {2006,
       {{6000, 0, 0}, {21600, 0, 0.15}, {63000, 2340, 0.30}, {95000, 14760, 0.42}, {OPEN, 28200, 0.47}},
       0.17,
       kMinor2006,
       kNonResAdult2006,
       kNonResMinor2006},
      {2005,
       {{6000, 0, 0}, {21600, 0, 0.17}, {58000, 2652, 0.30}, {70000, 13572, 0.42}, {OPEN, 18612, 0.47}},
       0.17,
       kMinor2006,
       kNonResAdult2006,
       kNonResMinor2006},
      {2004,
       {{6000, 0, 0}, {21600, 0, 0.17}, {52000, 2652, 0.30}, {62500, 11772, 0.42}, {OPEN, 16182, 0.47}},
       0.17,
       {{416, 0, 0}, {1444, 0, 0.66}, {OPEN, 678.68, 0.47}},
       {{21600, 0, 0.29}, {52000, 6264, 0.30}, {62500, 15384, 0.42}, {OPEN, 19794, 0.47}},
       kNonResMinor2006},
  };
}

std::array<std::unique_ptr<TTaxCalculator>, kLastYear - kFirstStoredYear + 1> g_calculators;
std::once_flag g_built;

void BuildStore() {
  for (const TYearScales& y : YearFigures()) {
    // The 6000 passed for each year matches the upper limit of the first resident adult band;
    // GetTax relies on that when it adds tax for a lower threshold.
    g_calculators[y.year - kFirstStoredYear] = std::make_unique<TTaxCalculator>(
        std::make_unique<TResidentNonMinorTaxBrackets>(y.residentAdult, 6000, y.tableRate),
        std::make_unique<TTaxBrackets>(y.residentMinor, 0, 0),
        std::make_unique<TNonResidentTaxBrackets>(y.nonResidentAdult, 0, 0),
        std::make_unique<TNonResidentTaxBrackets>(y.nonResidentMinor, 0, 0));
  }
}
}  // namespace

// call_once lets concurrent first callers wait for a single build; if the build throws, a later
// call tries again.
void BuildTaxBracketTables() { std::call_once(g_built, BuildStore); }

const TTaxCalculator& GetTaxCalculator(int incomeYear) {
  BuildTaxBracketTables();
  // The range test must come first, since the slot index is valid only for years inside the store.
  if (incomeYear < kFirstYear || incomeYear > kLastYear || !g_calculators[incomeYear - kFirstStoredYear])
    throw ETaxYearError(QStringLiteral("Invalid tax year for tax calculation: %1").arg(incomeYear).toStdString());
  return *g_calculators[incomeYear - kFirstStoredYear];
}

double TaxForIncome(int incomeYear, bool resident, bool minor, double threshold, double income) {
  return GetTaxCalculator(incomeYear).GetTax(resident, minor, threshold, income);
}

// ---- the calculation's tax step ----------------------------------------------------------

void CalcTaxOnIncome() {
  // Income, threshold, residency and minor flag must be set in the state beforehand; only CalcTax
  // is written. The scale year is fixed at 2010.
  TTaxCalcState& s = TaxCalcState();
  s.CalcTax = TaxForIncome(2010, s.CalcResident, s.CalcMinor, s.CalcThreshold, s.CalcIncome);
}

namespace {
constexpr int kMinorExceptedIncome = 121, kMinorActionCode = 122, kLumpSum45 = 62;
constexpr double kMinorLowLimit = 416, kMinorFullRateFrom = 1446;

// Leaves its income and minor flag in the shared state, so callers must restore them. The clamp
// applies to the returned value, not to the stored CalcTax.
double TaxAt(double income, bool minor) {
  TTaxCalcState& s = TaxCalcState();
  s.CalcIncome = income;
  s.CalcMinor = minor;
  CalcTaxOnIncome();
  return ClampNegative(s.CalcTax);
}

// Ordinary rates; super lump sums taxed at 45% are taken out of the income and taxed apart.
double OrdinaryTax(double income) {
  TTaxCalcState& s = TaxCalcState();
  s.CalcMinor = false;
  const bool lumpSum = FieldNotEmpty(kLumpSum45);
  // For a resident with the full threshold, income of 100,000 including a lump sum of 20,000 is
  // taxed as 80,000 at ordinary rates, 17,850, plus 9,000, giving 26,850.
  s.CalcIncome = lumpSum ? income - GetFieldVal(kLumpSum45, true) : income;
  CalcTaxOnIncome();
  if (lumpSum) s.CalcTax += GetFieldVal(kLumpSum45, true) * 0.45;
  // Puts the whole income back, lump sum included, for code that reads the state afterwards.
  s.CalcIncome = income;
  return s.CalcTax;
}
}  // namespace

double CalcTaxWithMinorRules(double income) {
  TTaxCalcState& s = TaxCalcState();
  s.CalcIncome = income;
  const QString code = GetFieldStr(kMinorActionCode);
  // Without code M or N even a minor is taxed at ordinary rates, and OrdinaryTax leaves the minor
  // flag cleared.
  if (!(s.CalcMinor && (code == QLatin1String("M") || code == QLatin1String("N")))) return OrdinaryTax(income);

  double excepted = FieldNotEmpty(kMinorExceptedIncome) ? GetFieldVal(kMinorExceptedIncome, true) : 0.0;
  // When no more than 416 is left outside the excepted income, all of it counts as excepted and
  // the minor scale is applied to zero.
  if (income - excepted <= kMinorLowLimit) excepted = income;
  const double minorTax = TaxAt(income - excepted, true);
  const double k = income - excepted;
  if (k <= kMinorLowLimit || k >= kMinorFullRateFrom) {
    s.CalcTax = minorTax + TaxAt(excepted, false);
  } else {
    const double w = TaxAt(excepted, false);
    const double q = OrdinaryTax(income);
    // Takes the larger of the ordinary tax on everything and the two parts taxed separately. For a
    // resident with the full threshold, income 11,000 and 10,000 excepted, w is 600, q is 750 and
    // minorTax 385.44; that exceeds 150, so the tax is 985.44.
    s.CalcTax = minorTax < q - w ? w + (q - w) : w + minorTax;
  }
  // The calls above left a partial income or a cleared minor flag in the state, so both are
  // restored.
  s.CalcIncome = income;
  s.CalcMinor = true;
  return s.CalcTax;
}
