#pragma once
// The totals of the return: tax withheld, total income, total deductions, income less
// deductions, taxable income, total tax offsets and their subtotals; a stand-alone taxable
// income for validation, and the spouse period in days.

#include <QDate>

// Step order of the recalculation: 987, 1352, 98, 378, 79, 94, 111, 72, 80, 2389, 95, 2390,
// 127, 96, 112.
void CalcReturnTotals();

double TotalIncome();
double TotalDeductions();
double TotalLossesClaimed();
// Total income less deductions and losses claimed; writes nothing.
double TaxableIncome();
// The overlap of two date ranges; True when start <= end.
bool DateRangeOverlap(QDate& start, QDate& end, const QDate& start1, const QDate& end1, const QDate& start2,
                      const QDate& end2);
// Days of the spouse period (268..269) inside the comparison period (467..468), both ends
// counted; a blank or invalid date stands for the start or end of the income year.
int SpousePeriodDays();
