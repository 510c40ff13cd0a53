#pragma once
// Item totals: the rows of the item tables (list fields) and worksheets added up into the
// single fields that the return, the lodgment text and the tax estimate read.

#include "Money.h"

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
// The cents per kilometre method of D1: at most this many business kilometres a car count, at
// a rate in cents that goes by the engine's type ("O" ordinary or "R" rotary, either case) and
// capacity class (1 to 3); 0 for any other engine.
inline constexpr int kCarKilometreLimit = 5000;
int CarCentsPerKmRate(const QString& engineType, int capacity);
void CalcSelfEducationDeduction();
// How much of the category A self-education expenses (565) the $250 reduction takes away.
TMoneyUnits SelfEducationReduction();
void CalcOtherDeductionsTotals();

// A window field of super income stream worksheet index + 1, read without selecting it.
QString GetIncomeStreamText(int index, int field);
// True when `date` is before the taxpayer's 60th birthday. False when either date is missing
// or not a date.
bool IsUnder60At(const QDate& date);
