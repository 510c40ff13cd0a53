#pragma once
// The pools of depreciating assets: the small business immediate write-off, the general and
// long-life small business pools, and the low-value pool. Each works on the rows of its table
// (read as amounts; a cell that is not a number counts 0) and gives each row's computed cells and
// the pool's results. Whole dollars, an exact half to the even dollar.

#include "Money.h"

#include <array>
#include <vector>

// ---- small business immediate write-off -------------------------------------------------------------
struct TWriteOffRow {
  TMoneyUnits usePercent;   // business use percentage
  TMoneyUnits amount;       // adjustable value or second element cost
  TMoneyUnits termination;  // termination value
};
struct TWriteOffResult {
  TMoneyUnits deductible;  // Round(use × amount)
  TMoneyUnits assessable;  // Round(use × termination) when the termination value is above 0
};
TWriteOffResult CalcWriteOffRow(const TWriteOffRow& row);
// The deductible amount must stay below $1,000.
constexpr int64_t WRITE_OFF_LIMIT_DOLLARS = 999;

// ---- general and long-life small business pools -------------------------------------------------
enum class TPoolKind { General, LongLife };
// The rate of a category (0 the opening balance row, 1 to 7 the kinds of row), in percent.
TMoneyUnits PoolRate(TPoolKind pool, int category);

struct TPoolRow {
  int category = 0;         // 0 for the opening balance row or a blank category
  TMoneyUnits usePercent;   // business use percentage
  TMoneyUnits amount;       // the opening balance (first row) or the row's amount
  TMoneyUnits termination;  // termination value
};
struct TPoolRowResult {
  TMoneyUnits taxable;             // Round(amount × use / 100)
  TMoneyUnits deduction;           // Round(taxable × rate), the first row Round(amount × rate)
  TMoneyUnits reducedTermination;  // Round(termination × use / 100)
};
struct TPoolResult {
  std::vector<TPoolRowResult> rows;  // one per row worked (the pass ends at a later row without category)
  TMoneyUnits deduction;             // r: the whole balance when it is below $1,000, else the rows' deductions
  TMoneyUnits closingBalance;        // s, not below 0
  TMoneyUnits ppDeduction, nppDeduction, ppAssessable, nppAssessable;
};
// The rows from the opening balance row on; ppPercent and nppPercent split the results (no split
// when they do not make 100).
TPoolResult CalcSmallBusinessPool(TPoolKind pool, const std::vector<TPoolRow>& rows, TMoneyUnits ppPercent,
                                  TMoneyUnits nppPercent);

// ---- low-value pool -------------------------------------------------------------------------------
struct TLowValueRow {
  bool described = false;    // the row has a description
  TMoneyUnits openingValue;  // opening adjustable value of a low-value asset (c)
  TMoneyUnits lowCost;       // cost of a low-cost asset (d)
  TMoneyUnits secondCost;    // second element cost (e)
  TMoneyUnits usePercent;    // taxable use (100 when blank)
  TMoneyUnits termination;   // termination value (t)
};
struct TLowValueRowResult {
  bool reducedOpening = false, reducedCost = false, reducedTermination = false;  // which cells show
  TMoneyUnits opening;                                                           // column 5
  TMoneyUnits cost;                                                              // column 6
  TMoneyUnits termination;                                                       // column 8
};
TLowValueRowResult CalcLowValueRow(const TLowValueRow& row);

struct TLowValuePoolFigures {
  TMoneyUnits closingLastYear;     // L (712)
  TMoneyUnits reducedOpening;      // A (714)
  TMoneyUnits reducedCost;         // E (717)
  TMoneyUnits reducedTermination;  // H (719)
  TMoneyUnits totalReduced;        // C = L + A (720)
  TMoneyUnits declineLowValue;     // D = Round(C × 37.5 %) (721)
  TMoneyUnits declineLowCost;      // F = Round(E × 18.75 %) (722)
  TMoneyUnits decline;             // G = D + F (723)
  TMoneyUnits closingBalance;      // P (724): an entered zero when the pool is used up
  TMoneyUnits assessable;          // U (727): what the terminations take beyond the pool
};
TLowValuePoolFigures CalcLowValuePool(TMoneyUnits closingLastYear, TMoneyUnits reducedOpening, TMoneyUnits reducedCost,
                                      TMoneyUnits reducedTermination);
