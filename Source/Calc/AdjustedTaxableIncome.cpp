#include "AdjustedTaxableIncome.h"

#include "CalcUnits.h"
#include "DateText.h"
#include "FieldStore.h"

#include <QDate>

using namespace CalcUnits;

namespace {
// Reportable fringe benefits grossed down by 0.535, truncated to whole dollars; 0 below the
// reporting threshold.
int64_t AdjustedFringeBenefits(int field) {
  const double amount = GetFieldVal(field, true);
  if (amount < FRINGE_BENEFITS_THRESHOLD) return 0;
  return ToUnits(amount) * 535 / (1000 * kPerDollar) * kPerDollar;
}

int64_t NonNegativeUnits(int field) { return Clamp0(FieldUnits(field)); }

QDate DateOr(int field, const QDate& fallback) {
  const QDate d = ParseShortDate(GetFieldStr(field).left(10));
  return d.isValid() ? d : fallback;
}
}  // namespace

double CalcTaxpayerATI() {
  const int64_t u = NonNegativeUnits(96) + AdjustedFringeBenefits(126) +
                    SumFieldUnits({2682, 2681, 2683, 2684, 2680, 214}) - FieldUnits(2685);
  return ToDollars(u);
}

double CalcSpouseATI() {
  const int64_t u = NonNegativeUnits(270) + AdjustedFringeBenefits(808) + SumFieldUnits({2689, 272, 2688, 2690, 2687}) -
                    FieldUnits(2691);
  return ToDollars(u);
}

double CalcSpouseATIShare(bool useEnteredShare) {
  double share;
  if (FieldChecked(266)) {
    share = CalcSpouseATI();
  } else if (useEnteredShare) {
    share = GetFieldVal(2750, false);
  } else {
    const QDate from = DateOr(268, QDate(2009, 7, 1));
    const QDate to = DateOr(269, QDate(2010, 6, 30));
    const double days = static_cast<double>(from.daysTo(to) + 1);
    share = CalcSpouseATI() * days / 365.0;
  }
  return std::trunc(share);
}

double CalcFamilyATI(bool useEnteredShare) {
  const double taxpayer = CalcTaxpayerATI();
  const double share = CalcSpouseATIShare(useEnteredShare);
  SetFieldVal(2676, share == 0 ? ENTERED_ZERO : CalcSpouseATI());
  return ToDollars(ToUnits(taxpayer) + ToUnits(share));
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
  return ToDollars(NonNegativeUnits(96) + AdjustedFringeBenefits(126) + SumFieldUnits({2683, 2684, 2680, 214}));
}

double CalcSpouseRebateIncome() {
  return ToDollars(NonNegativeUnits(270) + AdjustedFringeBenefits(808) + SumFieldUnits({2690, 2687}));
}
