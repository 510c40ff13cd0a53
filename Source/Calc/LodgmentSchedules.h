#pragma once
// Lodgment structures rebuilt from the screens' tables and worksheets: the payment-summary
// grid (list 600), the private health insurance grid (973, 974 and the policy slots) and the
// capital allowances schedule (the single worksheet of kind 13) with the depreciation totals.

#include <QStringList>

void BuildPSIPaymentSummaryGrid();
// The rows BuildPSIPaymentSummaryGrid stores in list 600 (6 cells a row), built without storing.
QStringList PSIPaymentSummaryRows();
void BuildHealthInsuranceGrid();
void BuildCapitalAllowancesSchedule();
bool CapitalAllowancesScheduleRequired();
void SetDepreciationTotals(double other718, double intangible718, double otherCost, double intangibleCost);
