#pragma once
// The seniors and the pensioner tax offsets: each reduced by 12.5% of the income above its
// shade-out threshold, and each able to take over the part of the spouse's offset that the
// spouse cannot use.

#include <QString>

// Shade-out threshold, cut-out income and maximum offset of one offset record, in dollars.
struct TOffsetRecord {
  double threshold;
  double cutOut;
  double maximum;
};

// The pensioner offset for a taxable income, in whole dollars (0 when the pensioner test fails).
double CalcSeniorPensionerOffset(double taxableIncome);
// The seniors offset for the estimate's taxable income, in whole dollars (0 when not eligible).
double CalcSeniorsOffset(double taxableIncome);
// "A" to "E" from the seniors answers (the bit set of field 853), or empty.
QString SeniorsOffsetCode(int answers);
// The reduce-and-round step shared by both offsets: the maximum less 12.5% of the income above
// maximum / 0.15 + 6000, rounded up to whole dollars, at most twice the maximum.
double ReduceOffsetByIncome(double maximum, double income);
// How much of the spouse's offset the spouse's own income uses up: an eighth of the spouse's
// rebate income above the taxpayer's shade-out threshold, cut to whole cents.
double SpouseOffsetReduction(double spouseRebateIncome, double threshold);
