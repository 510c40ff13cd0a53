#pragma once
// Foreign income totals from the foreign income tables, the foreign income tax offset, and the
// employee share scheme amounts.

// Writes 2699, 2705, 189, 190, 2608, 191, 2006, 192, 2700, 970 and 2661.
void CalcForeignIncomeTotals();
// The foreign income totals as the income screens and the managed-fund totals rerun them.
void RecalcForeignIncome();
// The foreign income tax offset.
double CalcForeignTaxOffset();
bool HasForeignIncome();
double CalcNetForeignIncome();
double CalcForeignTaxPaid();
// Writes 2693-2696, 2698, 2707, 2743 and 2578, then the foreign income totals.
void CalcEmployeeShareSchemeAmounts();
// The income for the employee share scheme's 180000 test.
double CalcESSTestIncome();

// The foreign income tax offset: the foreign tax paid, capped at 1000 or at the extra tax
// (with Medicare levy and surcharge) that the foreign income causes.
class TCalcForeignIncome {
 public:
  double Calculate();

  double OtherForeignTax = 0;
  double PrevYearsTax = 0;
  double ForeignTaxPaid = 0;
  double ForeignTax2632 = 0;
  double NetForeignIncome = 0;
  double Income1396 = 0;
  double TaxableIncome = 0;
  double ExemptEmploymentNet = 0;
  double Cap = 1000;
  double TaxWith = 0, TaxWithout = 0;
  double ExemptTaxWith = 0, ExemptTaxWithout = 0;
  double Limit = 0;
};
