#include "ForeignIncome.h"

#include "CalcFields.h"
#include "MedicareLevy.h"
#include "TaxBrackets.h"
#include "TaxCalcState.h"
#include "Worksheets.h"

#include <algorithm>
#include <cmath>

namespace {
// The foreign income tables of the grid configuration and the columns used here:
// ForeignPensionGrid2303 and 2305: 2 BeforeTax, 3 Deductions, 4 TaxWithheld; ForeignEmploymentGrid2307:
// 1 Income, 2 Deductions; ForeignEmploymentGrid2308: 1 Income, 2 Deductions, 3 TaxWithheld;
// ForeignGrid2310: 1 Income, 2 Deductions, 3 TaxPaid; ForeignLumpSumSuperGrid2312: 1 GrossAmount,
// 2 AllowableDeductions, 3 TaxPaid; ForeignRentalIncomeGrid2313: 1 GrossAmount, 2 Deductible, 3 TaxPaid;
// ForeignOtherIncomeGrid2314: 1 AmountReceived, 2 AllowableDeductions, 3 TaxPaid, 4 FrankingCredits,
// 5 TaxPaidOnPrevIncome; FIFOrFLPGrid2207: 2 TaxPaid; ForeignLossAmountGrid5102: 1 Amount;
// ESSSummaryGrid: 2 EligibleReduction .. 8 ForeignTaxPaid.
using TGrid = TGridId;
constexpr TGrid kPension2303 = ForeignPensionGrid2303;
constexpr TGrid kPension2305 = ForeignPensionGrid2305;
constexpr TGrid kEmployment2307 = ForeignEmploymentGrid2307;
constexpr TGrid kEmployment2308 = ForeignEmploymentGrid2308;
constexpr TGrid kForeign2310 = ForeignGrid2310;
constexpr TGrid kLumpSum2312 = ForeignLumpSumSuperGrid2312;
constexpr TGrid kRental2313 = ForeignRentalIncomeGrid2313;
constexpr TGrid kOther2314 = ForeignOtherIncomeGrid2314;
constexpr TGrid kFIF2207 = FIFOrFLPGrid2207;
constexpr TGrid kLoss5102 = ForeignLossAmountGrid5102;
constexpr TGrid kESS = ESSSummaryGrid;

// A column total of a table, exact in units; a cell that is not a number counts 0.
TMoneyUnits Col(TGrid g, int column) { return TTableView(g).ColumnSum(column); }

TMoneyUnits Difference(TGrid g, int plus, int minus) { return Col(g, plus) - Col(g, minus); }

// Levy plus surcharge for a levy income and the amount taxed at 0%, with the days not liable
// the return records.
double MedicareTotal(double levyIncome, double zeroRate) {
  double levy = 0, surcharge = 0;
  CalcMedicareForIncome(levy, surcharge, levyIncome, zeroRate, levyIncome);
  return levy + surcharge;
}

// The same with the days not liable worked out for another income.
double MedicareTotalForDays(double levyIncome, double zeroRate, double daysNotLiable) {
  double levy = 0, surcharge = 0;
  CalcMedicareForIncomeDays(levy, surcharge, levyIncome, zeroRate, daysNotLiable);
  return levy + surcharge;
}

// Tax with Medicare levy and surcharge on an income, as the offset limit uses it.
struct TLimitTax {
  double G = 0;  // deductions not counted for the levy income, not below 0
  double T = 0;  // total income
  double ZR = 0;

  TLimitTax() {
    G = std::max(GetFieldVal(90, true) - GetFieldVal(1399, true), 0.0);
    T = GetFieldVal(2389, true);
    ZR = TaxCalcState().ZeroRateLumpSum;
  }
  // G x T / (G + X), no amount for a zero divisor.
  double Share(double x) const { return (G + x) == 0 ? 0.0 : G * T / (G + x); }

  double WithMedicare(double x, bool recount) const {
    const double tax = CalcTaxWithMinorRules(x);
    if (x <= 0) return tax;
    const double levyIncome = x - Share(x);
    return tax + (recount ? MedicareTotalForDays(levyIncome, ZR, CalcSurchargeDaysNotLiable(x))
                          : MedicareTotal(levyIncome, ZR));
  }
  double ExemptMethod(double x, double f) const {
    if (x <= 0) return 0;
    const double y = x + f;
    if (y == 0) return 0;
    const double m = x - Share(y);
    const double tax = CalcTaxWithMinorRules(y) + MedicareTotal(m, ZR);
    return std::trunc(tax) / y * m;
  }
};
}  // namespace

void RecalcForeignIncome() { CalcForeignIncomeTotals(); }

void CalcForeignIncomeTotals() {
  PutUnits(2699, Difference(kEmployment2308, 1, 2));
  PutUnits(2705, Difference(kPension2303, 2, 3));
  PutUnits(189, Difference(kPension2305, 2, 3));
  PutUnits(190, Difference(kLumpSum2312, 1, 2) + Difference(kOther2314, 1, 2) + FieldUnits(1560));
  PutUnits(2608, Difference(kRental2313, 1, 2));
  PutUnits(191, Difference(kEmployment2307, 1, 2));
  PutUnits(2006, Col(kOther2314, 4) + FieldUnits(2070));
  SetFieldVal(192, CalcForeignTaxOffset());
  PutUnits(2700, Difference(kForeign2310, 1, 2));
  PutUnits(970, Col(kPension2303, 2) + Col(kPension2305, 2) + Col(kEmployment2308, 1) + Col(kLumpSum2312, 1) +
                    Col(kRental2313, 1) + Col(kOther2314, 1) + FieldUnits(1559));
  PutUnits(2661, FieldUnits(2743) + Col(kPension2303, 4) + Col(kPension2305, 4) + Col(kEmployment2308, 3) +
                     Col(kLumpSum2312, 3) + Col(kRental2313, 3) + Col(kOther2314, 3) + Col(kForeign2310, 3) +
                     Col(kFIF2207, 2) + Col(kOther2314, 5) + SumFieldUnits({1397, 1561, 2632}));
}

bool HasForeignIncome() {
  for (int f : {180, 183, 186, 839, 840, 841, 1330, 1462, 1463, 1464, 1602, 1603, 970, 1396, 2747})
    if (FieldNotEmpty(f)) return true;
  return HasWorksheets(1985) && GetWorksheetCount(1985) > 0;
}

double CalcNetForeignIncome() {
  const TMoneyUnits u = SumFieldUnits({2707, 180, 183, 186, 2699, 2705, 2700, 189}) - FieldUnits(211) +
                        SumFieldUnits({2608, 190, 2006}) - Col(kLoss5102, 1);
  return FromUnits(u);
}

double CalcForeignTaxPaid() {
  const TMoneyUnits u = Col(kFIF2207, 2) + Col(kPension2303, 4) + Col(kPension2305, 4) + Col(kEmployment2308, 3) +
                        Col(kForeign2310, 3) + Col(kLumpSum2312, 3) + Col(kRental2313, 3) + Col(kOther2314, 3) +
                        FieldUnits(1561) + FieldUnits(2743);
  return FromUnits(u);
}

double CalcForeignTaxOffset() {
  TCalcForeignIncome offset;
  return offset.Calculate();
}

double TCalcForeignIncome::Calculate() {
  if (!HasForeignIncome()) return 0;
  OtherForeignTax = GetFieldVal(1397, true);
  PrevYearsTax = FromUnits(Col(kOther2314, 5));
  ForeignTaxPaid = CalcForeignTaxPaid();
  ForeignTax2632 = GetFieldVal(2632, true);
  NetForeignIncome = CalcNetForeignIncome();
  Income1396 = GetFieldVal(1396, true);
  TaxableIncome = GetFieldVal(96, true);
  ExemptEmploymentNet = FromUnits(Difference(kEmployment2307, 1, 2));
  const double f = GetFieldVal(191, true);

  // Each figure changes the calculation's working state: the order is part of the result.
  const TLimitTax limitTax;
  const double c = TaxableIncome - (Income1396 + NetForeignIncome);
  TaxWith = limitTax.WithMedicare(TaxableIncome, false);
  TaxWithout = limitTax.WithMedicare(c, true);
  ExemptTaxWith = limitTax.ExemptMethod(TaxableIncome, f);
  ExemptTaxWithout = limitTax.ExemptMethod(c, f);

  const TMoneyUnits capUnits = ToUnits(Cap);
  const double paid = OtherForeignTax + PrevYearsTax + ForeignTaxPaid + ForeignTax2632;
  const TMoneyUnits p = ToUnits(OtherForeignTax) + ToUnits(ForeignTaxPaid) + ToUnits(ForeignTax2632);
  const double d1 = TaxWith - TaxWithout;
  const double d2 = ExemptTaxWith - ExemptTaxWithout;
  const TMoneyUnits employment = ToUnits(ExemptEmploymentNet);
  if (p <= capUnits)
    Limit = paid;
  else if (ToUnits(NetForeignIncome) + ToUnits(Income1396) <= 0)
    Limit = Cap + PrevYearsTax;
  else if (employment == 0)
    Limit = (ToUnits(d1) > capUnits ? d1 : Cap) + PrevYearsTax;
  else if (employment > 0)
    Limit = (ToUnits(d2) > capUnits ? d2 : Cap) + PrevYearsTax;
  else
    Limit = 0;
  return std::min(Limit, paid);
}

double CalcESSTestIncome() {
  const TMoneyUnits base = SumFieldUnits({96, 2693, 2694, 2695, 2696}) - FieldUnits(2578);
  TMoneyUnits income = std::max<TMoneyUnits>(base, 0);
  if (FieldUnits(126) >= 3738 * UNITS_PER_DOLLAR) income += FieldUnits(126);
  income += SumFieldUnits({2680, 2683, 2684, 214});
  return FromUnits(income);
}

void CalcEmployeeShareSchemeAmounts() {
  static constexpr std::pair<int, int> kColumns[] = {{2693, 2}, {2694, 3}, {2695, 4}, {2696, 5},
                                                     {2698, 6}, {2707, 7}, {2743, 8}};
  for (auto [field, column] : kColumns) PutUnits(field, Col(kESS, column), true);

  const TMoneyUnits others = SumFieldUnits({2694, 2695, 2696});
  const TMoneyUnits eligible = FieldUnits(2693);
  TMoneyUnits assessable;
  if (eligible == 0)
    assessable = others;
  else if (ToUnits(CalcESSTestIncome()) > 180000 * UNITS_PER_DOLLAR)
    assessable = eligible + others;
  else if (eligible < 1000 * UNITS_PER_DOLLAR)
    assessable = others;
  else
    assessable = eligible + others - 1000 * UNITS_PER_DOLLAR;
  PutUnits(2578, assessable);
  CalcForeignIncomeTotals();
}
