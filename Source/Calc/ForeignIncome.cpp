#include "ForeignIncome.h"

#include "CalcSupport.h"
#include "TaxRoutineHooks.h"
#include "Worksheets.h"

#include <algorithm>
#include <cmath>

using namespace calc;

namespace {
// The foreign income tables: the list field, its cells a row, and the columns used here as the
// grid configuration names them.
struct TGrid {
  int field;
  int width;
};
constexpr TGrid kPension2303{441, 5};      // 2 BeforeTax, 3 Deductions, 4 TaxWithheld
constexpr TGrid kPension2305{442, 6};      // 2 BeforeTax, 3 Deductions, 4 TaxWithheld
constexpr TGrid kEmployment2307{1394, 8};  // 1 Income, 2 Deductions
constexpr TGrid kEmployment2308{444, 4};   // 1 Income, 2 Deductions, 3 TaxWithheld
constexpr TGrid kForeign2310{2747, 4};     // 1 Income, 2 Deductions, 3 TaxPaid
constexpr TGrid kLumpSum2312{844, 4};      // 1 GrossAmount, 2 AllowableDeductions, 3 TaxPaid
constexpr TGrid kRental2313{2630, 4};      // 1 GrossAmount, 2 Deductible, 3 TaxPaid
constexpr TGrid kOther2314{
    2631, 6};  // 1 AmountReceived, 2 AllowableDeductions, 3 TaxPaid, 4 FrankingCredits, 5 TaxPaidOnPrevIncome
constexpr TGrid kFIF2207{841, 3};    // 2 TaxPaid
constexpr TGrid kLoss5102{2637, 2};  // 1 Amount
constexpr TGrid kESS{2737, 9};       // 2 EligibleReduction .. 8 ForeignTaxPaid

// A column total of a table, exact in units; a cell that is not a number counts 0.
Units Col(const TGrid& g, int column) { return TTableView(g.field, g.width).ColumnSum(column); }

Units Difference(const TGrid& g, int plus, int minus) { return Col(g, plus) - Col(g, minus); }

// Tax with Medicare levy and surcharge on an income, as the offset limit uses it.
struct TLimitTax {
  double G = 0;  // deductions not counted for the levy income, not below 0
  double T = 0;  // total income
  double ZR = 0;

  TLimitTax() {
    G = std::max(GetFieldVal(90, true) - GetFieldVal(1399, true), 0.0);
    T = GetFieldVal(2389, true);
    ZR = HookZeroRateLumpSum();
  }
  // G x T / (G + X), no amount for a zero divisor.
  double Share(double x) const { return (G + x) == 0 ? 0.0 : G * T / (G + x); }

  double WithMedicare(double x, bool recount) const {
    const double tax = HookTaxWithMinorRules(x);
    if (x <= 0) return tax;
    const double days = recount ? HookSurchargeDaysNotLiable(x) : GetFieldVal(117, true);
    return tax + HookMedicareForIncome(x - Share(x), ZR, days);
  }
  double ExemptMethod(double x, double f) const {
    if (x <= 0) return 0;
    const double y = x + f;
    if (y == 0) return 0;
    const double m = x - Share(y);
    const double tax = HookTaxWithMinorRules(y) + HookMedicareForIncome(m, ZR, GetFieldVal(117, true));
    return std::trunc(tax) / y * m;
  }
};
}  // namespace

void RecalcForeignIncome() { CalcForeignIncomeTotals(); }

void CalcForeignIncomeTotals() {
  PutUnits(2699, Difference(kEmployment2308, 1, 2));
  PutUnits(2705, Difference(kPension2303, 2, 3));
  PutUnits(189, Difference(kPension2305, 2, 3));
  PutUnits(190, Difference(kLumpSum2312, 1, 2) + Difference(kOther2314, 1, 2) + Val(1560));
  PutUnits(2608, Difference(kRental2313, 1, 2));
  PutUnits(191, Difference(kEmployment2307, 1, 2));
  PutUnits(2006, Col(kOther2314, 4) + Val(2070));
  SetFieldVal(192, CalcForeignTaxOffset());
  PutUnits(2700, Difference(kForeign2310, 1, 2));
  PutUnits(970, Col(kPension2303, 2) + Col(kPension2305, 2) + Col(kEmployment2308, 1) + Col(kLumpSum2312, 1) +
                    Col(kRental2313, 1) + Col(kOther2314, 1) + Val(1559));
  PutUnits(2661, Val(2743) + Col(kPension2303, 4) + Col(kPension2305, 4) + Col(kEmployment2308, 3) +
                     Col(kLumpSum2312, 3) + Col(kRental2313, 3) + Col(kOther2314, 3) + Col(kForeign2310, 3) +
                     Col(kFIF2207, 2) + Col(kOther2314, 5) + SumVal({1397, 1561, 2632}));
}

bool HasForeignIncome() {
  for (int f : {180, 183, 186, 839, 840, 841, 1330, 1462, 1463, 1464, 1602, 1603, 970, 1396, 2747})
    if (FieldNotEmpty(f)) return true;
  return HasWorksheets(1985) && GetWorksheetCount(1985) > 0;
}

double CalcNetForeignIncome() {
  const Units u =
      SumVal({2707, 180, 183, 186, 2699, 2705, 2700, 189}) - Val(211) + SumVal({2608, 190, 2006}) - Col(kLoss5102, 1);
  return FromUnits(u);
}

double CalcForeignTaxPaid() {
  const Units u = Col(kFIF2207, 2) + Col(kPension2303, 4) + Col(kPension2305, 4) + Col(kEmployment2308, 3) +
                  Col(kForeign2310, 3) + Col(kLumpSum2312, 3) + Col(kRental2313, 3) + Col(kOther2314, 3) + Val(1561) +
                  Val(2743);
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

  const Units capUnits = ToUnits(Cap);
  const double paid = OtherForeignTax + PrevYearsTax + ForeignTaxPaid + ForeignTax2632;
  const Units p = ToUnits(OtherForeignTax) + ToUnits(ForeignTaxPaid) + ToUnits(ForeignTax2632);
  const double d1 = TaxWith - TaxWithout;
  const double d2 = ExemptTaxWith - ExemptTaxWithout;
  const Units employment = ToUnits(ExemptEmploymentNet);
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
  const Units base = SumVal({96, 2693, 2694, 2695, 2696}) - Val(2578);
  Units income = std::max<Units>(base, 0);
  if (Val(126) >= 3738 * UNITS_PER_DOLLAR) income += Val(126);
  income += SumVal({2680, 2683, 2684, 214});
  return FromUnits(income);
}

void CalcEmployeeShareSchemeAmounts() {
  static constexpr std::pair<int, int> kColumns[] = {{2693, 2}, {2694, 3}, {2695, 4}, {2696, 5},
                                                     {2698, 6}, {2707, 7}, {2743, 8}};
  for (auto [field, column] : kColumns) PutUnits(field, Col(kESS, column), true);

  const Units others = SumVal({2694, 2695, 2696});
  const Units eligible = Val(2693);
  Units assessable;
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
