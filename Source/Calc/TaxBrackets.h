#pragma once
// Income tax rate scales and the tax on an amount: residents with a (part-year) tax-free
// threshold, non-residents, and the special rates for minors. The scales of each income year
// are built once and never change afterwards.

#include <memory>
#include <stdexcept>
#include <vector>

// The open top of the highest band.
constexpr double OPEN_TOP_THRESHOLD = 1.7e308;

// One band of a rate scale.
class TTaxBracket {
 public:
  TTaxBracket(double upperThreshold, double baseTax, double rate)
      : UpperThreshold(upperThreshold), BaseTax(baseTax), Rate(rate) {}
  double UpperThreshold;  // top of the band; OPEN_TOP_THRESHOLD for the open band
  double BaseTax;         // tax payable at the lower end of the band
  double Rate;            // marginal rate of the band (0.15 = 15%)
};

struct TBracketValues {
  double BaseTax = 0.0;
  double Rate = 0.0;
  double LowerThreshold = 0.0;
};

// One rate scale: a zero band (0, 0, 0) first, then bands in ascending order of their top.
class TTaxBrackets {
 public:
  TTaxBrackets(std::vector<TTaxBracket> bands, double threshold, double rate);
  virtual ~TTaxBrackets() = default;

  int Count() const { return static_cast<int>(Bands.size()); }
  const TTaxBracket& GetBracket(int index) const { return Bands.at(index); }
  // Index of the band that holds the income: an income exactly at a band's top belongs to it.
  int FindBracket(double income) const;
  TBracketValues GetBracketValues(double income) const;
  // Tax on the income; 0 when it would be 0 or less. The threshold is not used by this scale.
  virtual double GetTax(double threshold, double income) const;

  double Threshold() const { return TableThreshold; }
  double Rate() const { return TableRate; }

 protected:
  std::vector<TTaxBracket> Bands;
  double TableThreshold;  // full tax-free threshold (resident adult scale)
  double TableRate;       // rate of the first taxed band (resident adult scale)
};

// The resident adult scale: applies a part-year tax-free threshold below the full one.
class TResidentNonMinorTaxBrackets : public TTaxBrackets {
 public:
  using TTaxBrackets::TTaxBrackets;
  double GetTax(double threshold, double income) const override;
};

// The non-resident scales (adult and minor).
class TNonResidentTaxBrackets : public TTaxBrackets {
 public:
  using TTaxBrackets::TTaxBrackets;
};

// The four scales of one income year.
class TTaxCalculator {
 public:
  TTaxCalculator(std::unique_ptr<TResidentNonMinorTaxBrackets> residentAdult,
                 std::unique_ptr<TTaxBrackets> residentMinor, std::unique_ptr<TNonResidentTaxBrackets> nonResidentAdult,
                 std::unique_ptr<TNonResidentTaxBrackets> nonResidentMinor);
  const TTaxBrackets& GetBrackets(bool resident, bool minor) const;
  double GetTax(bool resident, bool minor, double threshold, double income) const;

 private:
  std::unique_ptr<TResidentNonMinorTaxBrackets> ResidentAdult;
  std::unique_ptr<TTaxBrackets> ResidentMinor;
  std::unique_ptr<TNonResidentTaxBrackets> NonResidentAdult;
  std::unique_ptr<TNonResidentTaxBrackets> NonResidentMinor;
};

// Raised for an income year that has no calculator.
class ETaxYearError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// Builds the store of calculators for the years 2004 to 2010 (once; later calls do nothing).
void BuildTaxBracketTables();
// The calculator of an income year; throws ETaxYearError "Invalid tax year for tax
// calculation: %d" outside 2004..2010.
const TTaxCalculator& GetTaxCalculator(int incomeYear);
double TaxForIncome(int incomeYear, bool resident, bool minor, double threshold, double income);

// CalcTax := the 2010 tax on CalcIncome with CalcResident, CalcMinor and CalcThreshold.
void CalcTaxOnIncome();
// Tax on an income with the minors' rules (under-18 action code "M" or "N" in field 122 and
// CalcMinor set); also leaves the result in CalcTax.
double CalcTaxWithMinorRules(double income);
