#pragma once
// Item totals: the rows of the item tables (list fields) and worksheets added up into the
// single fields that the return, the lodgment text and the tax estimate read.

#include <QDate>
#include <QString>

void CalcAttributedPSITotals();
void CalcFringeBenefitsTotal();
void CalcGrid2712Total();
void CalcAllowancesTotals();
void CalcGovernmentPaymentTotals();
void CalcInterestTotals();
// The pre-fill's dividend totals (not rounded).
void CalcDividendTotals();
// The recalculation's dividend totals (truncated to whole dollars) and 445.
void CalcDividendItemTotals();
void CalcSalaryWagesTotals();
void CalcSuperIncomeStreamTotals();
void CalcETPTotals();
void CalcSuperLumpSumTotals();
void CalcOtherIncomeTotals();
void CalcCarExpenses();
void CalcSelfEducationDeduction();
void CalcOtherDeductionsTotals();

// A window field of super income stream worksheet index + 1, read without selecting it.
QString GetIncomeStreamText(int index, int field);
// True when `date` is before the taxpayer's 60th birthday. False when either date is missing
// or not a date.
bool IsUnder60At(const QDate& date);
