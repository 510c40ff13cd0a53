#pragma once
// The Medicare levy (1.5% with a shade-in above the low-income thresholds, a family reduction
// and exemption days), the Medicare levy surcharge (1% for the days the taxpayer was liable),
// and the days not liable for the surcharge from the income thresholds and the periods of
// private hospital cover.

#include <array>
#include <cstdint>

// Values the estimate exchanges with the levy step during one run.
struct TMedicareFrame {
  double TaxableIncome = 0.0;   // read
  double AdjustedIncome = 0.0;  // read when exempt foreign employment income is entered
  double LevyBeforeReduction = 0.0;
  double FamilyReduction = 0.0;
  double Levy = 0.0;                      // field 662
  double Surcharge = 0.0;                 // field 666
  bool WithinShadeIn = false;             // family income at or below the family shade-in end
  bool AtOrBelowFamilyThreshold = false;  // family income at or below the family threshold
};

void CalcMedicareLevyAndSurcharge(TMedicareFrame& frame);
// The same for a given income, without the family flags; the days not liable come from
// field 117. The surcharge income argument is not used.
void CalcMedicareForIncome(double& levy, double& surcharge, double levyIncome, double zeroRateAmount,
                           double surchargeIncome);
// The same with the days not liable given (a recount for another income).
void CalcMedicareForIncomeDays(double& levy, double& surcharge, double levyIncome, double zeroRateAmount,
                               double daysNotLiable);
double MedicareShadeIn(double spouseIncome);
double MedicareShadeInFlagged(double spouseIncome);
double CalcSurchargeIncome();
double CalcSpouseSurchargeIncome();

// One byte per day of the income year (index 0 = 1 July 2009): 1 liable, 0 not liable.
constexpr int INCOME_YEAR_DAYS = 365;
using TSurchargeDayTable = std::array<uint8_t, INCOME_YEAR_DAYS>;
// Liable days by the income tests; writes fields 811, 812 and 814.
TSurchargeDayTable BuildSurchargeDayTable(double income);
int CalcSurchargeDaysNotLiable(double income);
int SurchargeDaysNotLiable();
// Writes fields 117, 924 and 925.
void SetSurchargeDaysNotLiable();
