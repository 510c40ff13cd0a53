#pragma once
// The working state of the tax calculation: the estimate sets these values and the bracket,
// Medicare, lump-sum and offset routines read them. They keep their values between runs;
// ResetTaxCalcState puts them back to their start-up values (tests use it to stay independent).

struct TTaxCalcState {
  double CalcIncome = 0.0;     // the income handed to the bracket step
  double CalcTax = 0.0;        // the tax the bracket step returned for CalcIncome
  double CalcThreshold = 0.0;  // the tax-free threshold of the year, 0..6000
  bool CalcResident = false;   // the residency question is answered yes
  bool CalcMinor = false;      // the minors' tables apply
  bool SeniorOffsetFlag = false;
  bool SpouseSeniorFlag = false;
  bool PensionerOffsetFlag = false;
  double ZeroRateLumpSum = 0.0;  // super lump-sum amount taxed at 0%
  int AveragingYears = 0;
};

// The one working state of the calculation.
TTaxCalcState& TaxCalcState();
void ResetTaxCalcState();

// The flags as the last estimate left them.
bool SeniorOffsetApplies();
bool PensionerOffsetApplies();
bool SpouseIsSenior();
