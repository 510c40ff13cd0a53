/*
 * Nets the losses applied against three kinds of capital gain, takes the discount off what is left
 * of the first, and adds the remainders into the net capital gain and the label amounts. The
 * calculation accepts entries that break the rules. The separate check compares whole dollars and
 * runs the calculation itself for the totals its last two rules need.
 */
#include "CGTLabelWorksheet.h"

#include "CGTAssetRegister.h"
#include "FieldStore.h"
#include "Money.h"

namespace {
constexpr int64_t kUnit = UNITS_PER_DOLLAR;

// Whole dollars toward zero, as the worksheet's comparisons take them.
int64_t TruncDollars(double dollars) { return ToUnits(dollars).Units() / kUnit; }
}  // namespace

TCGTLabelWorksheetResults CalcCGTLabelWorksheet(const TCGTLabelWorksheetEntries& e) {
  const TMoneyUnits discountTotal = ToUnits(e.discountTotal), discountLosses = ToUnits(e.discountLosses);
  const TMoneyUnits indexTotal = ToUnits(e.indexTotal), indexLosses = ToUnits(e.indexLosses);
  const TMoneyUnits otherTotal = ToUnits(e.otherTotal), otherLosses = ToUnits(e.otherLosses);
  const TMoneyUnits available = ToUnits(e.priorLosses) + ToUnits(e.currentLosses);
  const TMoneyUnits discountNet = discountTotal - discountLosses;
  // Half the net gain, to the whole dollar with halves to the even neighbour.
  const TMoneyUnits discountApplied = TMoneyUnits(RoundRatioEven(discountNet.Units(), 2 * kUnit) * kUnit);
  // The rounding of the discount stays in this remainder: a net gain of 1,001 has a half of 500.5,
  // so the discount is 500 and 501 is left here.
  const TMoneyUnits discountNetCapital = discountNet - discountApplied;
  const TMoneyUnits indexNetCapital = indexTotal - indexLosses, otherNetCapital = otherTotal - otherLosses;
  const TMoneyUnits totalCapital = discountTotal + indexTotal + otherTotal;
  const TMoneyUnits totalLosses = discountLosses + indexLosses + otherLosses;
  const TMoneyUnits totalNetCapital = discountNetCapital + indexNetCapital + otherNetCapital;
  TCGTLabelWorksheetResults r;
  r.lossesAvailable = FromUnits(available);
  r.discountNet = FromUnits(discountNet);
  r.discountApplied = FromUnits(discountApplied);
  r.discountNetCapital = FromUnits(discountNetCapital);
  r.indexNetCapital = FromUnits(indexNetCapital);
  r.otherNetCapital = FromUnits(otherNetCapital);
  r.totalCapital = FromUnits(totalCapital);
  r.totalLosses = FromUnits(totalLosses);
  r.totalNetCapital = FromUnits(totalNetCapital);
  r.balance = FromUnits(available - totalLosses);
  // A net of nothing out of gains above zero goes out as the entered-zero marker, which keeps it
  // apart from the plain 0 of a worksheet without gains.
  r.label18A = totalNetCapital == 0 && totalCapital > 0 ? ENTERED_ZERO : r.totalNetCapital;
  r.label18H = r.totalCapital;
  r.label18V = r.balance;
  return r;
}

TCGTLabelWorksheetFault CheckCGTLabelWorksheet(const TCGTLabelWorksheetEntries& e) {
  // Cents are dropped on both sides: losses of 100.90 against gains of 100.20 pass as 100 against
  // 100.
  if (TruncDollars(e.discountLosses) > TruncDollars(e.discountTotal))
    return TCGTLabelWorksheetFault::DiscountLossesAboveGains;
  if (TruncDollars(e.indexLosses) > TruncDollars(e.indexTotal)) return TCGTLabelWorksheetFault::IndexLossesAboveGains;
  if (TruncDollars(e.otherLosses) > TruncDollars(e.otherTotal)) return TCGTLabelWorksheetFault::OtherLossesAboveGains;
  const TCGTLabelWorksheetResults r = CalcCGTLabelWorksheet(e);
  const int64_t applied = TruncDollars(r.totalLosses), available = TruncDollars(r.lossesAvailable);
  // Losses may stay unused only once the gains are gone: with 500 available, 300 applied passes
  // against gains of 300 and fails against 1,000.
  if (applied < available && ToUnits(r.totalNetCapital) > ENTERED_ZERO_UNITS)
    return TCGTLabelWorksheetFault::LossesNotExhausted;
  if (applied > available) return TCGTLabelWorksheetFault::LossesAboveAvailable;
  return TCGTLabelWorksheetFault::None;
}
