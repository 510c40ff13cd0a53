/*
 * Calculates one asset's decline in value for the income year and, when it is disposed of, the
 * balancing amounts. CalcDeclineInValue takes the asset's entries and one of two rule sets, picks
 * the base amount and rate, moves the opening values to closing ones, and then settles a disposal.
 * The number of days comes in with the entries; two separate functions count days, one for each
 * rule set. Amounts and percentages are integers in the same units, products are formed in 128
 * bits, and rounding happens in a few shared helpers, so a change there moves every result.
 */
#include "DeclineInValue.h"

#include "YearConstants.h"

#include <algorithm>

namespace {

constexpr int64_t U = UNITS_PER_DOLLAR;      // one dollar, one percent, one year
constexpr int64_t HUNDRED = 100 * U;         // 100 % in units
constexpr int64_t COST_THRESHOLD = 300 * U;  // the low-cost asset threshold
// Percentages and rates read from a file may be anything: beyond these they are absurd, and
// every product of the calculation stays exact in 128 bits.
constexpr int64_t PERCENT_LIMIT = 1'000'000'000;  // 100,000 %

// Results beyond the money limit stop at the limit instead of wrapping when narrowed to 64 bits.
TMoneyUnits Saturated(__int128 v) {
  if (v > MONEY_LIMIT_UNITS) return TMoneyUnits(MONEY_LIMIT_UNITS);
  if (v < -MONEY_LIMIT_UNITS) return TMoneyUnits(-MONEY_LIMIT_UNITS);
  return TMoneyUnits(static_cast<int64_t>(v));
}

// Floor division with its remainder: n = q × d + r, 0 <= r < d (d > 0).
void FloorDiv(__int128 n, __int128 d, __int128& q, __int128& r) {
  q = n / d;
  r = n % d;
  // C++ division truncates toward zero, so a negative remainder is moved up: −7 / 2 gives −3 and
  // −1, corrected to −4 and 1.
  if (r < 0) {
    q -= 1;
    r += d;
  }
}

// n / d to the nearest integer; an exact half to the even one, or away from zero.
__int128 DivRound(__int128 n, __int128 d, bool halfEven) {
  // FloorDiv needs a positive divisor; switching both signs keeps the quotient.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  __int128 q = 0, r = 0;
  FloorDiv(n, d, q, r);
  // The quotient is already the floor, so a tie can only stay or go up by one. To even, 2.5 stays
  // 2 and 3.5 becomes 4; away from zero, 2.5 becomes 3, while −2.5 has floor −3 and stays there.
  const bool upOnTie = halfEven ? q % 2 != 0 : q >= 0;
  if (2 * r > d || (2 * r == d && upOnTie)) ++q;
  return q;
}
__int128 DivRoundEven(__int128 n, __int128 d) { return DivRound(n, d, true); }
__int128 DivRoundAway(__int128 n, __int128 d) { return DivRound(n, d, false); }

TMoneyUnits Percent(TMoneyUnits p) { return std::clamp<int64_t>(p.Units(), -PERCENT_LIMIT, PERCENT_LIMIT); }
// An entered-zero (or computed-zero) marker read as 0.
TMoneyUnits ZeroTiny(TMoneyUnits v) { return v > TMoneyUnits() && v < TMoneyUnits(50) ? TMoneyUnits() : v; }
TMoneyUnits NotNegative(TMoneyUnits v) { return v < TMoneyUnits() ? TMoneyUnits() : v; }

bool Within(const QDate& d) { return d.isValid() && d >= DeclineYearStart() && d <= DeclineYearEnd(); }

// Round(amount × rate / 100 × days / 365).
TMoneyUnits DeclineOf(TMoneyUnits amount, TMoneyUnits rate, int days) {
  // Amount and rate both carry the unit factor, and HUNDRED takes one of them out again. 10,000
  // dollars at 20 % for 73 days gives 400 dollars.
  return RoundQuotientDollars(static_cast<__int128>(amount.Units()) * rate.Units() * days,
                              static_cast<__int128>(HUNDRED) * YEAR_DAYS);
}
// Round((100 − private %) × decline / 100).
TMoneyUnits TaxableShareOf(TMoneyUnits decline, TMoneyUnits privateUse) {
  return RoundQuotientDollars(static_cast<__int128>(HUNDRED - privateUse.Units()) * decline.Units(), HUNDRED);
}
// The rate rounded to whole percent is 100.
bool WholeRate(TMoneyUnits rate) { return DivRoundEven(rate.Units(), U) == 100; }

TMoneyUnits CostLessAdjustments(const TAssetEntries& a, TDeclineRules rules) {
  // An adjustment dated after the year leaves the full cost. Under the rollover rules one dated by
  // the year's end makes the previous amount the base; otherwise the adjustment is taken off, even
  // without a valid date, but not below 0.
  const bool adjustedLater = a.adjustmentDate.isValid() && a.adjustmentDate > DeclineYearEnd();
  if (rules == TDeclineRules::Rollover && a.adjustmentDate.isValid() && !adjustedLater) return a.previousAmount;
  return NotNegative(adjustedLater ? a.cost : a.cost - a.adjustment);
}

// The adjustment made in the year to an asset held before it (diminishing value only).
TMoneyUnits AdjustmentInYear(const TAssetEntries& a) {
  const bool adjusted = a.adjustmentDate.isValid() && a.adjustmentDate > DeclineYearStart();
  const bool heldBefore = a.acquired.isValid() && a.acquired < DeclineYearStart();
  return adjusted && heldBefore ? a.adjustment : TMoneyUnits();
}

}  // namespace

QDate DeclineYearStart() { return QDate(INCOME_YEAR_START, 7, 1); }
QDate DeclineYearEnd() { return QDate(TAX_YEAR, 6, 30); }

TMoneyUnits RoundQuotientDollars(__int128 numerator, __int128 denominator) {
  if (denominator == 0) return TMoneyUnits();
  // The quotient is in units; dividing by U as well rounds it to whole dollars in a single step,
  // halves to even. 25,000 units (2.50) become 2 dollars and 35,000 become 4.
  return Saturated(DivRoundEven(numerator, denominator * U) * U);
}

TMoneyUnits RoundPlacesAwayFromZero(__int128 numerator, __int128 denominator, int decimals) {
  if (denominator == 0) return TMoneyUnits();
  // The step is the size of the last decimal kept: 2 decimals give 100 units. It stops at 1, the
  // finest a unit can hold.
  int64_t step = U;
  for (int i = 0; i < decimals && step > 1; ++i) step /= 10;
  return Saturated(DivRoundAway(numerator, denominator * step) * step);
}

// No value means that the entered rate stands: either the life is not positive or no method is
// chosen. With both methods set, prime cost wins.
std::optional<TMoneyUnits> RateFromLife(const TAssetEntries& a, TDeclineRules rules) {
  if (a.life <= TMoneyUnits()) return std::nullopt;
  if (!a.primeCost && !a.diminishingValue) return std::nullopt;
  TMoneyUnits life = a.life;
  // An entered-zero life is a tiny positive number and would give an enormous rate, so the
  // rollover rules read it as one year.
  if (rules == TDeclineRules::Rollover && life == ENTERED_ZERO_UNITS) life = U;
  int64_t percent = 100;
  if (!a.primeCost) {
    // An asset whose acquisition date is not known yet takes the rate of today's assets.
    const bool before = a.acquired.isValid() && a.acquired <= GetDVRateChangeDate();
    percent = rules == TDeclineRules::Rollover || before ? 150 : 200;
  }
  // A life of 3 years at 200 % gives 66.67 %.
  TMoneyUnits rate = RoundPlacesAwayFromZero(static_cast<__int128>(percent) * U * U, life.Units(), 2);
  // Only prime cost under the rollover rules may pass 100 %: a life of half a year gives 200 %
  // there.
  const bool capped = rules == TDeclineRules::Worksheet || !a.primeCost;
  if (capped && rate > TMoneyUnits(HUNDRED)) rate = HUNDRED;
  return rate;
}

int WorksheetYearDays(const TAssetEntries& a, bool disposalDateBlank) {
  QDate end = DeclineYearEnd();
  if (!disposalDateBlank && a.disposed.isValid() && a.disposed < end) end = a.disposed;
  qint64 days = YEAR_DAYS;
  if (Within(a.acquired)) {
    // Days run from acquisition to the end, both included, so 1 June to 30 June is 30. A cost of
    // 300 dollars or less keeps the full year.
    if (a.cost > TMoneyUnits(COST_THRESHOLD)) days = a.acquired.daysTo(end) + 1;
  } else if (!disposalDateBlank) {
    days = DeclineYearStart().daysTo(end) + 1;
  }
  // The clamp turns the 366 days of a leap year into 365 and an end before the start into 0.
  return static_cast<int>(std::clamp<qint64>(days, 0, YEAR_DAYS));
}

int RolloverYearDays(const QDate& acquired, const QDate& disposed) {
  const QDate yearStart = DeclineYearStart(), yearEnd = DeclineYearEnd();
  const QDate end = Within(disposed) ? disposed : yearEnd;
  QDate start = yearStart;
  // An acquisition after the year starts the day after its end, which makes the count below
  // exactly 0. The next line does the same for a disposal before the start.
  if (acquired.isValid() && acquired >= yearStart) start = acquired <= yearEnd ? acquired : yearEnd.addDays(1);
  if (start > end) start = end.addDays(1);
  return static_cast<int>(std::clamp<qint64>(start.daysTo(end) + 1, 0, YEAR_DAYS));
}

bool IsDisposalInYear(const TAssetEntries& a) {
  // A date alone is no disposal; a termination value must have been entered too. An unknown
  // acquisition date is accepted, but a disposal before a known one is not.
  if (!Within(a.disposed) || !a.terminationEntered) return false;
  return !a.acquired.isValid() || a.disposed >= a.acquired;
}

TMoneyUnits AssessableTotal(TMoneyUnits assessable, TMoneyUnits offsets, TMoneyUnits furtherAssessable,
                            bool furtherIncluded, TMoneyUnits furtherBeforeIndexation,
                            TMoneyUnits indexationReduction) {
  TMoneyUnits total = assessable - ZeroTiny(offsets);
  // The further assessable amount only decides whether something is added; what is added is the
  // amount before indexation less the reduction.
  if (furtherAssessable > TMoneyUnits() && furtherIncluded)
    total += ZeroTiny(furtherBeforeIndexation) - ZeroTiny(indexationReduction);
  return total;
}

bool SharesTotal100(TMoneyUnits ppPercent, TMoneyUnits nppPercent) {
  const TMoneyUnits sum = Percent(ZeroTiny(ppPercent)) + Percent(ZeroTiny(nppPercent));
  // The sum is rounded to a whole percent, so 33.3 and 66.6 pass as 100.
  return DivRoundEven(sum.Units(), U) == 100;
}

std::array<TMoneyUnits, 2> SplitShares(TMoneyUnits amount, TMoneyUnits ppPercent) {
  const TMoneyUnits whole = ZeroTiny(amount);
  const TMoneyUnits pp =
      RoundQuotientDollars(static_cast<__int128>(Percent(ZeroTiny(ppPercent)).Units()) * whole.Units(), HUNDRED);
  // The second share is the remainder and not a rounding of its own, so the two add up to the
  // amount: 101 dollars at 50 % splits into 50 and 51.
  return {pp, whole - pp};
}

TDeclineInValue CalcDeclineInValue(const TAssetEntries& a, TDeclineRules rules) {
  const bool worksheet = rules == TDeclineRules::Worksheet;
  TDeclineInValue r;
  r.amount = CostLessAdjustments(a, rules);
  r.rate = Percent(a.rate);
  // A rate worked out from the life replaces the entered one.
  if (const auto fromLife = RateFromLife(a, rules)) {
    r.rate = *fromLife;
    r.rateFromLife = true;
  }
  r.lifeBecomesOne = !worksheet && a.life == ENTERED_ZERO_UNITS;
  if (worksheet && r.rate > TMoneyUnits(HUNDRED)) r.rate = HUNDRED;

  const TMoneyUnits open = a.openingWrittenDown, openCost = a.openingAdjustable;
  const TMoneyUnits privateUse = Percent(a.privateUse);
  const int days = std::clamp(a.yearDays, 0, YEAR_DAYS);
  const bool opening = openCost > TMoneyUnits() && open > TMoneyUnits();
  TMoneyUnits offsets = ZeroTiny(a.offsets), furtherDeductible = ZeroTiny(a.furtherDeductible);

  // The rollover rules stop here without positive opening values; the worksheet rules go on with
  // closing values of 0.
  if (!worksheet && !opening) {
    // Nothing to carry: the balancing amounts are none.
    r.offsetsZeroed = r.furtherDeductibleZeroed = r.furtherAnswerCleared = true;
    return r;
  }

  TMoneyUnits closeValue, closeCost;  // W and V
  if (opening && a.primeCost) {
    // Under the rollover rules a rate of about 100 % writes off the whole base whatever the number
    // of days.
    TMoneyUnits decline = !worksheet && WholeRate(r.rate) ? r.amount : DeclineOf(r.amount, r.rate, days);
    decline = std::min(decline, openCost);
    // Private use reduces the deduction, and through it W, but not V. Opening values of 800 and
    // 1,000 with a decline of 400 and 25 % private use give a deduction of 300, W of 500 and V of
    // 600.
    const TMoneyUnits deductible = std::min(TaxableShareOf(decline, privateUse), open);
    closeValue = NotNegative(open - deductible);
    closeCost = NotNegative(openCost - decline);
    r.declinePrime = decline;
    r.deductible = deductible;
  } else if (opening && a.diminishingValue) {
    const TMoneyUnits adj = AdjustmentInYear(a);
    TMoneyUnits decline;
    if (worksheet)
      decline = DeclineOf(openCost, r.rate, days);
    else
      decline = WholeRate(r.rate) ? openCost - adj : DeclineOf(openCost - adj, r.rate, days);
    const TMoneyUnits deductible = TaxableShareOf(decline, privateUse);
    closeValue = NotNegative(open - adj - deductible);
    closeCost = NotNegative(openCost - adj - decline);
    r.declineDiminishing = decline;
    r.deductible = deductible;
  }

  if (!worksheet) {
    const bool disposed = Within(a.disposed);
    if (!disposed) {
      r.offsetsZeroed = r.furtherDeductibleZeroed = r.furtherAnswerCleared = true;
      // A closing value of 0 is returned as the entered-zero marker, so a positive value always
      // comes back on this path.
      r.closingWrittenDown = closeValue > TMoneyUnits() ? closeValue : ENTERED_ZERO_UNITS;
      r.closingAdjustable = closeCost > TMoneyUnits() ? closeCost : ENTERED_ZERO_UNITS;
      return r;
    }
    r.disposal = true;
    const TMoneyUnits term = a.termination, orig = a.cost;
    TMoneyUnits balance;
    // A termination value above W gives an assessable balance, capped at the cost; one below both
    // V and W gives a negative balance scaled by (cost − W) / (cost − V); otherwise it is 0. With
    // cost 1,000, V 600 and W 700, a termination value of 1,200 gives 300, and 200 gives −300.
    if (term > closeValue) {
      balance = std::min(term, orig) - closeValue;
    } else if (term < closeCost && term < closeValue) {
      // A cost that equals its closing cost leaves nothing to apportion: no amount.
      balance = RoundQuotientDollars(static_cast<__int128>((term - closeCost).Units()) * (orig - closeValue).Units(),
                                     (orig - closeCost).Units());
    }
    // What the cap cut off: in the example with 1,200 this is 1,200 − (700 + 300) = 200.
    const TMoneyUnits extra = term > orig ? term - (closeValue + balance) : TMoneyUnits();
    if (balance > TMoneyUnits()) {
      r.totalAssessable = balance;
      r.furtherDeductibleZeroed = true;
    } else {
      r.totalDeductible = -balance;
      r.offsetsZeroed = true;
    }
    if (extra > TMoneyUnits()) {
      r.furtherAssessable = extra;
      // With neither answer given, the further write keeps its initial state.
      if (a.furtherIncluded) {
        r.further = TFurtherWrite::Set;
        r.furtherValue = extra;
      } else if (a.furtherExcluded) {
        r.further = TFurtherWrite::Clear;
      }
    } else {
      r.further = TFurtherWrite::Clear;
    }
    return r;
  }

  // The worksheet's balancing adjustment: the assessable or deductible amount, apportioned by the
  // taxable-use ratio R = (cost − W) / (cost − V), and the further amount above the cost.
  r.disposal = opening && IsDisposalInYear(a);
  if (r.disposal) {
    // The note depends on whether W and V differ, which private use brings about; assets of kind
    // 12 get none.
    if (a.kind != 12) r.capitalGainsNote = closeValue != closeCost ? 1 : 2;
    const TMoneyUnits cost = a.cost, term = a.termination;
    const __int128 taxable = (cost - closeValue).Units(), whole = (cost - closeCost).Units();
    TMoneyUnits balance, extra;
    // When V equals the cost the ratio has no divisor, so balance and extra both stay 0.
    if (whole != 0) {
      r.ratio = static_cast<double>(taxable) / static_cast<double>(whole);
      if (term > cost) {
        // Above the cost the balance is simply cost − W, rounded. With cost 1,000, V 600, W 700
        // and a termination value of 1,200 it is 300, and the extra is 600 × 0.75 − 300 = 150.
        balance = RoundQuotientDollars(whole * taxable, whole);
        extra = RoundQuotientDollars(static_cast<__int128>((term - closeCost).Units()) * taxable -
                                         static_cast<__int128>(balance.Units()) * whole,
                                     whole);
      } else {
        // With the same asset R is 0.75, so a termination value of 800 gives 150 assessable and
        // 500 gives −75, a deduction.
        balance = RoundQuotientDollars(static_cast<__int128>((term - closeCost).Units()) * taxable, whole);
      }
    }
    if (balance > TMoneyUnits()) {
      r.assessable = balance;
      r.offsetsEnabled = true;
      r.furtherDeductibleEnabled = false;
      r.furtherDeductibleZeroed = true;
      // The local copy is cleared along with the flag, because the totals below are built from the
      // local values.
      furtherDeductible = TMoneyUnits();
    } else {
      r.deductibleAdjustment = -balance;
      r.offsetsEnabled = false;
      r.offsetsZeroed = true;
      offsets = TMoneyUnits();
      r.furtherDeductibleEnabled = true;
    }
    if (extra > TMoneyUnits()) {
      r.furtherQuestionEnabled = true;
      // Unlike the rollover branch, this one reports the further assessable amount only when the
      // answer is to include it.
      if (a.furtherIncluded) {
        r.furtherAssessable = extra;
        r.further = TFurtherWrite::Set;
        r.furtherValue = extra;
      } else if (a.furtherExcluded) {
        r.further = TFurtherWrite::Clear;
      }
    } else {
      r.furtherAnswerCleared = true;
      r.further = TFurtherWrite::Clear;
    }
  } else {
    // Without a disposal there is no assessable balancing adjustment: its offsets go with it
    // (a value left there could not be changed and would hold the worksheet back).
    r.closingWrittenDown = NotNegative(closeValue);
    r.closingAdjustable = NotNegative(closeCost);
    r.offsetsZeroed = true;
    offsets = TMoneyUnits();
  }
  // Must follow both branches above, which may have set offsets or the further deductible to 0.
  r.totalAssessable = AssessableTotal(r.assessable, offsets, r.furtherAssessable, a.furtherIncluded, r.furtherValue);
  r.totalDeductible = r.deductibleAdjustment + furtherDeductible;
  // Shares are filled only when the two percentages make up the whole. Each of the three amounts
  // is split on its own, so each pair adds up to its rounded total.
  if (a.kind == 12 && SharesTotal100(a.ppPercent, a.nppPercent)) {
    const auto assessable = SplitShares(r.totalAssessable, a.ppPercent);
    const auto deductible = SplitShares(r.totalDeductible, a.ppPercent);
    const auto decline = SplitShares(r.deductible, a.ppPercent);
    r.shares = {assessable[0], assessable[1], deductible[0], deductible[1], decline[0], decline[1]};
  }
  return r;
}
