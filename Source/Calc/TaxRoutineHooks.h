#pragma once
// The routines of the tax half of the calculation (tax on an income with the minors' rules,
// the Medicare levy and surcharge, the working state's zero-rate lump sum) that the foreign
// income tax offset and the lump-sum offset use. The tax half installs them at start-up
// (InstallTaxRoutineHooks); calling one that is not installed is a programming error and
// throws std::logic_error.

#include <functional>

struct TTaxRoutineHooks {
  // Tax on an income with the minors' rules; changes the working state's CalcIncome, CalcTax
  // and CalcMinor.
  std::function<double(double income)> CalcTaxWithMinorRules;
  // Levy plus surcharge for a levy income, the amount taxed at 0% and the days not liable.
  std::function<double(double levyIncome, double zeroRateLumpSum, double daysNotLiable)> MedicareForIncome;
  // The surcharge days not liable worked out afresh for an income (rewrites 811, 812, 814).
  std::function<double(double income)> CalcSurchargeDaysNotLiable;
  // The working state's amount of super lump sums taxed at 0%.
  std::function<double&()> ZeroRateLumpSum;
};

void InstallTaxRoutineHooks(TTaxRoutineHooks hooks);
const TTaxRoutineHooks& TaxRoutineHooks();

// Calls through the installed hooks.
double HookTaxWithMinorRules(double income);
double HookMedicareForIncome(double levyIncome, double zeroRateLumpSum, double daysNotLiable);
double HookSurchargeDaysNotLiable(double income);
double& HookZeroRateLumpSum();
