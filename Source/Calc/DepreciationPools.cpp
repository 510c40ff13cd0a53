/*
 * Works out write-offs and pool balances purely from its arguments, in exact units with each share
 * rounded to whole dollars. A small business pool is handled in one pass over its rows, while the
 * low-value pool takes reduced totals of the kind CalcLowValueRow gives for a single row.
 */
#include "DepreciationPools.h"

#include "DeclineInValue.h"

namespace {
constexpr int64_t HUNDRED = 100 * UNITS_PER_DOLLAR;  // 100 % in units

// Round(amount × percent / 100).
TMoneyUnits ShareOf(TMoneyUnits amount, TMoneyUnits percent) {
  return RoundQuotientDollars(static_cast<__int128>(amount.Units()) * percent.Units(), HUNDRED);
}
}  // namespace

TWriteOffResult CalcWriteOffRow(const TWriteOffRow& row) {
  TWriteOffResult r;
  r.deductible = ShareOf(row.amount, row.usePercent);
  if (row.termination > TMoneyUnits()) r.assessable = ShareOf(row.termination, row.usePercent);
  return r;
}

TMoneyUnits PoolRate(TPoolKind pool, int category) {
  // These categories get half the rate; any other, including the 0 passed for the opening balance,
  // gets the full one.
  const bool addedThisYear = category == 1 || (category >= 3 && category <= 6);
  if (pool == TPoolKind::General) return ToUnits(addedThisYear ? 15 : 30);
  return ToUnits(addedThisYear ? 2.5 : 5);
}

TPoolResult CalcSmallBusinessPool(TPoolKind pool, const std::vector<TPoolRow>& rows, TMoneyUnits ppPercent,
                                  TMoneyUnits nppPercent) {
  TPoolResult r;
  if (rows.empty()) return r;
  TMoneyUnits taxable, deductions, terminations;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TPoolRow& row = rows[i];
    TPoolRowResult out;
    // The first row is the opening balance: its use percentage is not applied and it adds nothing
    // to taxable, as its amount enters the balance separately.
    if (i == 0) {
      out.deduction = ShareOf(row.amount, PoolRate(pool, 0));
    } else {
      // Rows after this one are left out of the totals and of r.rows, which can thus be shorter
      // than the input.
      if (row.category == 0) break;  // the pass ends at a row without a category
      out.taxable = ShareOf(row.amount, row.usePercent);
      out.deduction = ShareOf(out.taxable, PoolRate(pool, row.category));
      out.reducedTermination = ShareOf(row.termination, row.usePercent);
    }
    taxable += out.taxable;
    deductions += out.deduction;
    terminations += out.reducedTermination;
    r.rows.push_back(out);
  }
  const TMoneyUnits opening = rows[0].amount;
  // In the general pool, an opening 10000 and a category 1 addition of 2000 used 50 % give a
  // balance of 11000, deductions of 3000 + 150 and a closing balance of 7850.
  const TMoneyUnits balance = opening + taxable - terminations;
  // A balance below $1,000 is deducted whole.
  r.deduction = balance >= TMoneyUnits() && balance < ToUnits(1000) ? balance : deductions;
  TMoneyUnits closing = balance - r.deduction;
  if (ppPercent + nppPercent == TMoneyUnits(HUNDRED)) {
    r.ppDeduction = ShareOf(r.deduction, ppPercent);
    // Taken as the rest, so that rounding cannot make the two shares differ from the whole.
    r.nppDeduction = r.deduction - r.ppDeduction;
    if (closing < TMoneyUnits()) {
      r.ppAssessable = -ShareOf(closing, ppPercent);
      r.nppAssessable = -closing - r.ppAssessable;
    }
  }
  // Floored only after the split above, which needs the negative value to find the assessable
  // shares.
  r.closingBalance = closing < TMoneyUnits() ? TMoneyUnits() : closing;
  return r;
}

TLowValueRowResult CalcLowValueRow(const TLowValueRow& row) {
  TLowValueRowResult r;
  if (!row.described) return r;
  if (row.termination > TMoneyUnits()) {
    r.reducedTermination = true;
    r.termination = ShareOf(row.termination, row.usePercent);
  }
  if (row.openingValue > TMoneyUnits()) {
    r.reducedOpening = true;
    r.opening = ShareOf(row.openingValue, row.usePercent);
  }
  // A cost replaces any opening value, and the second cost wins when both are above 0: 400 and 600
  // at 50 % give 300.
  for (TMoneyUnits cost : {row.lowCost, row.secondCost})
    if (cost > TMoneyUnits()) {
      r.reducedOpening = false;
      r.opening = TMoneyUnits();
      r.reducedCost = true;
      r.cost = ShareOf(cost, row.usePercent);
    }
  return r;
}

TLowValuePoolFigures CalcLowValuePool(TMoneyUnits closingLastYear, TMoneyUnits reducedOpening, TMoneyUnits reducedCost,
                                      TMoneyUnits reducedTermination) {
  TLowValuePoolFigures p;
  p.closingLastYear = closingLastYear;
  p.reducedOpening = reducedOpening;
  p.reducedCost = reducedCost;
  p.reducedTermination = reducedTermination;
  p.totalReduced = closingLastYear + reducedOpening;
  // 37.5 % of the opening total and 18.75 % of the new costs: 4000 and 800 give 1500 + 150 = 1650.
  p.declineLowValue = RoundQuotientDollars(static_cast<__int128>(p.totalReduced.Units()) * 375, 1000);
  p.declineLowCost = RoundQuotientDollars(static_cast<__int128>(reducedCost.Units()) * 1875, 10000);
  p.decline = p.declineLowValue + p.declineLowCost;
  p.closingBalance = p.totalReduced + reducedCost - p.decline - reducedTermination;
  const bool anything = p.totalReduced > TMoneyUnits() || p.declineLowValue > TMoneyUnits() ||
                        p.declineLowCost > TMoneyUnits() || p.decline > TMoneyUnits();
  // Continuing that example, a termination of 3500 brings the balance to -350, so 350 becomes
  // assessable. A pool with no figures keeps a plain 0 instead of the entered-zero marker.
  if (anything && p.closingBalance <= TMoneyUnits()) {
    p.assessable = -p.closingBalance;
    p.closingBalance = ENTERED_ZERO_UNITS;
  }
  return p;
}
