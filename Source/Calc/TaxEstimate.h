#pragma once
// The tax estimate: taxable income, tax on it, Medicare levy and surcharge, HELP and SFSS
// repayments, gross tax, offsets available and used, credits and the net result, written into
// the result fields 661..699, 1401..1420, 91, 883, 396, 397, 2295 and a few others. The
// derived-field recalculation must have run first; the estimate does not recompute totals.

#include <cstdint>

// The lodgment form variant (1 in this program); the estimate and the validation engine read it.
extern uint8_t FormType;

void CalcTaxEstimate();

// Compulsory SFSS repayment for the family flags and levy of the Medicare step and the
// taxable income.
double CalcSFSSRepayment(bool withinShadeIn, bool atOrBelowFamilyThreshold, double familyReduction, double levy,
                         double taxableIncome);
// Writes fields 2097 and 2098: the child care tax rebate covered by the tax left after the
// other offsets, and the part left for the spouse.
void SplitChildCareRebate();
