/*
 * Adds up the income-test amounts from the return's fields in fixed-point units and turns each
 * result back into dollars at the end. The family figure joins the taxpayer's sum to the spouse's
 * share, which is taken whole, as entered, or prorated by days. CalcFamilyATI also stores field
 * 2676.
 */
#include "AdjustedTaxableIncome.h"

#include "CalcFields.h"
#include "DateText.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "YearConstants.h"

#include <QDate>

namespace {
// Reportable fringe benefits grossed down by 0.535, truncated to whole dollars; 0 below the
// reporting threshold.
TMoneyUnits AdjustedFringeBenefits(int field) {
  const double amount = GetFieldVal(field, true);
  if (amount < FRINGE_BENEFITS_THRESHOLD) return 0;
  // For 4,001 dollars, 40,010,000 units times 535, divided by 10,000,000, gives 2,140; the integer
  // division drops the .535.
  return ToUnits(amount) * 535 / (1000 * UNITS_PER_DOLLAR) * UNITS_PER_DOLLAR;
}

// A loss counts as nil here, so it cannot cancel the other amounts in a sum.
TMoneyUnits NonNegativeUnits(int field) { return ClampNegativeUnits(FieldUnits(field)); }

}  // namespace

double CalcTaxpayerATI() {
  const TMoneyUnits u = NonNegativeUnits(96) + AdjustedFringeBenefits(126) +
                        SumFieldUnits({2682, 2681, 2683, 2684, 2680, 214}) - FieldUnits(2685);
  return FromUnits(u);
}

double CalcSpouseATI() {
  const TMoneyUnits u = NonNegativeUnits(270) + AdjustedFringeBenefits(808) +
                        SumFieldUnits({2689, 272, 2688, 2690, 2687}) - FieldUnits(2691);
  return FromUnits(u);
}

double CalcSpouseATIShare(bool useEnteredShare) {
  double share;
  if (FieldChecked(266)) {
    share = CalcSpouseATI();
  } else if (useEnteredShare) {
    share = GetFieldVal(2750, true);
  } else {
    const QDate from = GetFieldDate(268, QDate(INCOME_YEAR_START, 7, 1));
    const QDate to = GetFieldDate(269, IncomeYearEndDate());
    // Both end days count: 1 January to 30 June is 181 days, so an ATI of 36,500 gives a share of
    // 18,100.
    const double days = static_cast<double>(from.daysTo(to) + 1);
    share = CalcSpouseATI() * days / 365.0;
  }
  return std::trunc(share);
}

double FamilyATI(bool useEnteredShare) {
  return FromUnits(ToUnits(CalcTaxpayerATI()) + ToUnits(CalcSpouseATIShare(useEnteredShare)));
}

double CalcFamilyATI(bool useEnteredShare) {
  // A share that truncates to 0 stores the marker even when the spouse's whole ATI is above 0.
  SetFieldVal(2676, CalcSpouseATIShare(useEnteredShare) == 0 ? ENTERED_ZERO : CalcSpouseATI());
  return FamilyATI(useEnteredShare);
}

bool IsTaxpayerATIComplete() {
  for (int f = 2728; f <= 2734; ++f)
    if (!FieldChecked(f)) return false;
  return true;
}

bool IsSpouseATIComplete() {
  if (FieldChecked(2746)) return true;
  for (int f : {270, 808, 272, 2687, 2688, 2689, 2690, 2691})
    if (FieldEmpty(f)) return false;
  return true;
}

bool IsFamilyATIComplete() { return IsTaxpayerATIComplete() && IsSpouseATIComplete(); }

double CalcRebateIncome() {
  // Unlike CalcTaxpayerATI, this leaves out 2681, 2682 and the deduction of 2685.
  return FromUnits(NonNegativeUnits(96) + AdjustedFringeBenefits(126) + SumFieldUnits({2683, 2684, 2680, 214}));
}

double CalcSpouseRebateIncome() {
  return FromUnits(NonNegativeUnits(270) + AdjustedFringeBenefits(808) + SumFieldUnits({2690, 2687}));
}
