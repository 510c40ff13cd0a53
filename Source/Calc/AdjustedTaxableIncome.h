#pragma once
// Income sums for the income tests: adjusted taxable income (ATI) of the taxpayer, of the
// spouse (prorated for a part-year spouse) and of the family, the completeness of the ATI
// answers, and the rebate incomes of the taxpayer and the spouse.

// Reportable fringe benefits below this amount count as 0.
constexpr double FRINGE_BENEFITS_THRESHOLD = 3738;

double CalcTaxpayerATI();
double CalcSpouseATI();
// The spouse's share for the part of the year the taxpayer had a spouse, in whole dollars.
double CalcSpouseATIShare(bool useEnteredShare);
// Taxpayer's ATI plus the spouse's share; writes the spouse's whole ATI to field 2676.
double CalcFamilyATI(bool useEnteredShare);
// The same sum, storing nothing.
double FamilyATI(bool useEnteredShare);
bool IsTaxpayerATIComplete();
bool IsSpouseATIComplete();
bool IsFamilyATIComplete();
// Rebate incomes for the seniors and pensioners offsets.
double CalcRebateIncome();
double CalcSpouseRebateIncome();
