// The decline in value of one depreciating asset, worked by hand: each method, the year
// fraction, the balancing adjustment above and below the adjustable value, the further balancing
// adjustment, the PP / NPP shares and the roundings; and where the roll-over's rules differ from
// the worksheet's.

#include "DeclineInValue.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

TMoneyUnits D(double dollars) { return ToUnits(dollars); }
QDate Day(int y, int m, int d) { return QDate(y, m, d); }

// A worksheet asset held since 2007 (no year fraction), by prime cost.
TAssetEntries Held(double cost, double open, double openCost) {
  TAssetEntries a;
  a.cost = D(cost);
  a.acquired = Day(2007, 7, 1);
  a.openingWrittenDown = D(open);
  a.openingAdjustable = D(openCost);
  a.primeCost = true;
  return a;
}

struct TCase {
  const char* what;
  TAssetEntries asset;
  // Expected: rate, declines (prime cost, diminishing value), deductible, closing values,
  // balancing adjustment (1129, 1130), further (1112), totals (719, 720).
  double rate, prime, diminishing, deductible, closeValue, closeCost, assessable, deductibleAdj, further, total719,
      total720;
};

TAssetEntries With(TAssetEntries a, const std::function<void(TAssetEntries&)>& change) {
  change(a);
  return a;
}

TEST(DeclineInValueTest, WorkedCasesOfTheWorksheet) {
  // Bought on 1 January 2010 for $1,000, life 5 years: 181 days of 365.
  TAssetEntries bought;
  bought.cost = D(1000);
  bought.acquired = Day(2010, 1, 1);
  bought.openingWrittenDown = bought.openingAdjustable = D(1000);
  bought.life = D(5);
  bought.primeCost = true;
  bought.yearDays = 181;
  // Held since 2007 by prime cost, cost 1000, life 4 (25 %), opening values 750.
  TAssetEntries held = Held(1000, 750, 750);
  held.life = D(4);

  const TCase cases[] = {
      // 1000 × 20 % × 181 / 365 = 99.18.
      {"prime cost, part year", bought, 20, 99, 0, 99, 901, 901, 0, 0, 0, 0, 0},
      // 200 / 5 = 40 %: 1000 × 40 % × 181 / 365 = 198.36.
      {"diminishing value, part year",
       With(bought,
            [](TAssetEntries& a) {
              a.primeCost = false;
              a.diminishingValue = true;
            }),
       40, 0, 198, 198, 802, 802, 0, 0, 0, 0, 0},
      // A held asset: a whole year, 250; with 20 % private use 200 is deductible.
      {"prime cost, whole year, private use", With(held, [](TAssetEntries& a) { a.privateUse = D(20); }), 25, 250, 0,
       200, 550, 500, 0, 0, 0, 0, 0},
      // A low-cost asset: the life became 1, the year fraction is 1 (the entry rules), so the whole
      // cost is the decline and its taxable share (80 %) is deductible.
      {"low-cost asset written off",
       With(bought,
            [](TAssetEntries& a) {
              a.cost = a.openingWrittenDown = a.openingAdjustable = D(250);
              a.life = D(1);
              a.yearDays = 365;
              a.privateUse = D(20);
            }),
       100, 250, 0, 200, 50, 0, 0, 0, 0, 0, 0},
      // Disposed of on 31 December 2009 (184 days) for 600: decline 1000 × 25 % × 184 / 365 =
      // 126.03, both closing values 624, the ratio 1; 600 is 24 below: deductible 24.
      {"disposal below the adjustable value",
       With(held,
            [](TAssetEntries& a) {
              a.yearDays = 184;
              a.disposed = Day(2009, 12, 31);
              a.terminationEntered = true;
              a.termination = D(600);
            }),
       25, 126, 0, 126, 0, 0, 0, 24, 0, 0, 24},
      // The same sold for 1,200 with 20 % private use and an opening written down value of 600:
      // E = round(0.8 × 126) = 101, W = 499, V = 624, R = 501 / 376; B = 501 is assessable,
      // X = round(576 × 501 / 376 − 501) = 266 shows once No is ticked.
      {"disposal above the cost, further adjustment included",
       With(held,
            [](TAssetEntries& a) {
              a.openingWrittenDown = D(600);
              a.privateUse = D(20);
              a.yearDays = 184;
              a.disposed = Day(2009, 12, 31);
              a.terminationEntered = true;
              a.termination = D(1200);
              a.furtherIncluded = true;
            }),
       25, 126, 0, 101, 0, 0, 501, 0, 266, 767, 0},
      {"the same before the question is answered",
       With(held,
            [](TAssetEntries& a) {
              a.openingWrittenDown = D(600);
              a.privateUse = D(20);
              a.yearDays = 184;
              a.disposed = Day(2009, 12, 31);
              a.terminationEntered = true;
              a.termination = D(1200);
            }),
       25, 126, 0, 101, 0, 0, 501, 0, 0, 501, 0},
      // Offsets of 100 are taken off the assessable amount.
      {"offsets",
       With(held,
            [](TAssetEntries& a) {
              a.yearDays = 184;
              a.disposed = Day(2009, 12, 31);
              a.terminationEntered = true;
              a.termination = D(900);
              a.offsets = D(100);
            }),
       25, 126, 0, 126, 0, 0, 276, 0, 0, 176, 0},
      // A disposal date without a termination value is no disposal: the closing values show.
      {"disposal date, termination value blank",
       With(held,
            [](TAssetEntries& a) {
              a.yearDays = 184;
              a.disposed = Day(2009, 12, 31);
            }),
       25, 126, 0, 126, 624, 624, 0, 0, 0, 0, 0},
      // A termination value typed as 0 counts as entered: 624 deductible.
      {"termination value typed as 0",
       With(held,
            [](TAssetEntries& a) {
              a.yearDays = 184;
              a.disposed = Day(2009, 12, 31);
              a.terminationEntered = true;
              a.termination = ENTERED_ZERO_UNITS;
            }),
       25, 126, 0, 126, 0, 0, 0, 624, 0, 0, 624},
      // Nothing written off (no rate): the cost equals the closing adjustable value, no ratio, no
      // balancing amount.
      {"cost equal to the closing adjustable value",
       With(Held(1000, 1000, 1000),
            [](TAssetEntries& a) {
              a.disposed = Day(2010, 2, 1);
              a.terminationEntered = true;
              a.termination = D(800);
            }),
       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      // A zero cost and no opening values: nothing at all.
      {"zero cost", With(Held(0, 0, 0), [](TAssetEntries& a) { a.life = D(4); }), 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      // No effective life and no rate: no decline (the worksheet's check asks for one).
      {"life and rate 0", Held(1000, 800, 800), 0, 0, 0, 0, 800, 800, 0, 0, 0, 0, 0},
      // Halves go to the even dollar: 1000 × 12.25 % = 122.50 -> 122, 1000 × 12.35 % = 123.50 -> 124.
      {"half to even, down", With(Held(1000, 1000, 1000), [](TAssetEntries& a) { a.rate = D(12.25); }), 12.25, 122, 0,
       122, 878, 878, 0, 0, 0, 0, 0},
      {"half to even, up", With(Held(1000, 1000, 1000), [](TAssetEntries& a) { a.rate = D(12.35); }), 12.35, 124, 0,
       124, 876, 876, 0, 0, 0, 0, 0},
      // A typed rate above 100 is taken as 100; the decline is at most the opening adjustable value.
      {"rate above 100", With(Held(1000, 300, 300), [](TAssetEntries& a) { a.rate = D(150); }), 100, 300, 0, 300, 0, 0,
       0, 0, 0, 0, 0},
      // Diminishing value with an adjustment made in the year (1 September 2009, $100) to an asset
      // held before it: the decline is on the whole opening value, the adjustment comes off the
      // closing values.
      {"diminishing value, adjustment in the year",
       With(Held(1000, 1000, 1000),
            [](TAssetEntries& a) {
              a.acquired = Day(2008, 3, 1);
              a.primeCost = false;
              a.diminishingValue = true;
              a.life = D(5);
              a.adjustment = D(100);
              a.adjustmentDate = Day(2009, 9, 1);
            }),
       40, 0, 400, 400, 500, 500, 0, 0, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TDeclineInValue r = CalcDeclineInValue(c.asset, TDeclineRules::Worksheet);
    EXPECT_EQ(r.rate, D(c.rate));
    EXPECT_EQ(r.declinePrime, D(c.prime));
    EXPECT_EQ(r.declineDiminishing, D(c.diminishing));
    EXPECT_EQ(r.deductible, D(c.deductible));
    EXPECT_EQ(r.closingWrittenDown, D(c.closeValue));
    EXPECT_EQ(r.closingAdjustable, D(c.closeCost));
    EXPECT_EQ(r.assessable, D(c.assessable));
    EXPECT_EQ(r.deductibleAdjustment, D(c.deductibleAdj));
    EXPECT_EQ(r.furtherAssessable, D(c.further));
    EXPECT_EQ(r.totalAssessable, D(c.total719));
    EXPECT_EQ(r.totalDeductible, D(c.total720));
  }
}

TEST(DeclineInValueTest, TheBalancingAdjustmentSetsWhatTheWorksheetAsksFor) {
  TAssetEntries sold = Held(1000, 600, 750);
  sold.life = D(4);
  sold.privateUse = D(20);
  sold.yearDays = 184;
  sold.disposed = Day(2009, 12, 31);
  sold.terminationEntered = true;
  sold.termination = D(1200);
  sold.furtherDeductible = D(50);  // typed before the adjustment turned assessable
  TDeclineInValue r = CalcDeclineInValue(sold, TDeclineRules::Worksheet);
  ASSERT_TRUE(r.disposal);
  ASSERT_TRUE(r.ratio.has_value());
  EXPECT_DOUBLE_EQ(*r.ratio, 501.0 / 376.0);
  // Assessable: offsets open, the further deductible amount closed and set to 0.
  EXPECT_TRUE(r.offsetsEnabled);
  EXPECT_FALSE(r.furtherDeductibleEnabled);
  EXPECT_TRUE(r.furtherDeductibleZeroed);
  EXPECT_EQ(r.totalDeductible, TMoneyUnits());
  // A further amount: the question opens; not answered, 1121 is left; Yes clears it.
  EXPECT_TRUE(r.furtherQuestionEnabled);
  EXPECT_EQ(r.further, TFurtherWrite::Leave);
  EXPECT_EQ(r.capitalGainsNote, 1);  // W 499 differs from V 624: the non-taxable use note
  sold.furtherExcluded = true;
  r = CalcDeclineInValue(sold, TDeclineRules::Worksheet);
  EXPECT_EQ(r.further, TFurtherWrite::Clear);
  EXPECT_EQ(r.furtherAssessable, TMoneyUnits());
  sold.furtherExcluded = false;
  sold.furtherIncluded = true;
  r = CalcDeclineInValue(sold, TDeclineRules::Worksheet);
  EXPECT_EQ(r.further, TFurtherWrite::Set);
  EXPECT_EQ(r.furtherValue, D(266));

  // Sold below its value: deductible; offsets closed and zeroed, no further question.
  sold.termination = D(300);
  sold.offsets = D(40);
  r = CalcDeclineInValue(sold, TDeclineRules::Worksheet);
  EXPECT_FALSE(r.offsetsEnabled);
  EXPECT_TRUE(r.offsetsZeroed);
  EXPECT_TRUE(r.furtherDeductibleEnabled);
  EXPECT_FALSE(r.furtherQuestionEnabled);
  EXPECT_TRUE(r.furtherAnswerCleared);
  // B = round((300 − 624) × 501 / 376) = round(−431.71) = −432, plus the further deductible 50.
  EXPECT_EQ(r.deductibleAdjustment, D(432));
  EXPECT_EQ(r.totalDeductible, D(482));
  EXPECT_EQ(r.totalAssessable, TMoneyUnits());

  // Equal closing values: the uniform capital allowances note.
  TAssetEntries plain = Held(1000, 750, 750);
  plain.life = D(4);
  plain.disposed = Day(2010, 3, 1);
  plain.terminationEntered = true;
  plain.termination = D(100);
  EXPECT_EQ(CalcDeclineInValue(plain, TDeclineRules::Worksheet).capitalGainsNote, 2);
  // A disposal before the acquisition is none.
  plain.acquired = Day(2010, 3, 2);
  EXPECT_FALSE(CalcDeclineInValue(plain, TDeclineRules::Worksheet).disposal);
}

TEST(DeclineInValueTest, KindTwelveSplitsItsTotalsWhenThePercentagesMake100) {
  TAssetEntries a = Held(1000, 1000, 1000);
  a.kind = 12;
  a.rate = D(9.9);  // decline 99
  a.ppPercent = D(60);
  a.nppPercent = D(40);
  TDeclineInValue r = CalcDeclineInValue(a, TDeclineRules::Worksheet);
  ASSERT_TRUE(r.shares.has_value());
  // 60 % of 99 = 59.4 -> 59; the rest 40. No assessable or deductible totals.
  EXPECT_EQ(*r.shares, (std::array<TMoneyUnits, 6>{0, 0, 0, 0, D(59), D(40)}));
  a.nppPercent = D(30);
  EXPECT_FALSE(CalcDeclineInValue(a, TDeclineRules::Worksheet).shares.has_value());
  // 33.333 + 66.667 make 100: the NPP share is the remainder.
  a.ppPercent = D(33.333);
  a.nppPercent = D(66.667);
  r = CalcDeclineInValue(a, TDeclineRules::Worksheet);
  ASSERT_TRUE(r.shares.has_value());
  EXPECT_EQ((*r.shares)[4], D(33));
  EXPECT_EQ((*r.shares)[5], D(66));
  a.kind = 10;
  EXPECT_FALSE(CalcDeclineInValue(a, TDeclineRules::Worksheet).shares.has_value());
}

TEST(DeclineInValueTest, RatesFromTheEffectiveLife) {
  struct Case {
    const char* what;
    TDeclineRules rules;
    bool prime;
    QDate acquired;
    double life;
    std::optional<double> rate;
  };
  const QDate before = Day(2005, 1, 1), after = Day(2008, 1, 1);
  const Case cases[] = {
      {"prime cost 100 / 5", TDeclineRules::Worksheet, true, after, 5, 20},
      {"diminishing value after 9 May 2006: 200 / 5", TDeclineRules::Worksheet, false, after, 5, 40},
      {"diminishing value on 9 May 2006: 150 / 4", TDeclineRules::Worksheet, false, Day(2006, 5, 9), 4, 37.5},
      {"diminishing value before: 150 / 1 capped", TDeclineRules::Worksheet, false, before, 1, 100},
      {"no acquisition date yet: 200 / 8", TDeclineRules::Worksheet, false, QDate(), 8, 25},
      {"two decimals, a half away from zero: 150 / 16 = 9.375", TDeclineRules::Worksheet, false, before, 16, 9.38},
      {"100 / 32 = 3.125", TDeclineRules::Worksheet, true, after, 32, 3.13},
      {"100 / 3", TDeclineRules::Worksheet, true, after, 3, 33.33},
      {"prime cost, life 0.5: capped", TDeclineRules::Worksheet, true, after, 0.5, 100},
      {"no life", TDeclineRules::Worksheet, true, after, 0, std::nullopt},
      {"roll-over: always 150 %", TDeclineRules::Rollover, false, after, 5, 30},
      {"roll-over: prime cost is not capped", TDeclineRules::Rollover, true, after, 0.5, 200},
      {"roll-over: a life typed as 0 is one year", TDeclineRules::Rollover, true, after, 0.0011, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAssetEntries a;
    a.primeCost = c.prime;
    a.diminishingValue = !c.prime;
    a.acquired = c.acquired;
    a.life = D(c.life);
    const auto rate = RateFromLife(a, c.rules);
    ASSERT_EQ(rate.has_value(), c.rate.has_value());
    if (rate) {
      EXPECT_EQ(*rate, D(*c.rate));
    }
  }
  TAssetEntries none;
  none.life = D(5);
  EXPECT_FALSE(RateFromLife(none, TDeclineRules::Worksheet).has_value());  // no method ticked
}

TEST(DeclineInValueTest, YearFractions) {
  struct Case {
    const char* what;
    QDate acquired;
    double cost;
    QDate disposed;
    bool disposalBlank;
    int days;
  };
  const Case cases[] = {
      {"bought 1 January 2010", Day(2010, 1, 1), 1000, QDate(), true, 181},
      {"bought this year for $300: the whole year", Day(2010, 1, 1), 300, QDate(), true, 365},
      {"bought this year, sold 31 March 2010", Day(2010, 1, 1), 1000, Day(2010, 3, 31), false, 90},
      {"held, sold 31 December 2009", Day(2007, 1, 1), 1000, Day(2009, 12, 31), false, 184},
      {"held, no disposal", Day(2007, 1, 1), 1000, QDate(), true, 365},
      {"held, sold on the last day", Day(2007, 1, 1), 1000, Day(2010, 6, 30), false, 365},
      {"held, a disposal date that is no date", Day(2007, 1, 1), 1000, QDate(), false, 365},
      // A disposal before the acquisition never makes the fraction negative.
      {"sold before it was bought", Day(2010, 1, 1), 1000, Day(2009, 12, 1), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAssetEntries a;
    a.acquired = c.acquired;
    a.cost = D(c.cost);
    a.disposed = c.disposed;
    EXPECT_EQ(WorksheetYearDays(a, c.disposalBlank), c.days);
  }
  EXPECT_EQ(RolloverYearDays(Day(2007, 1, 1), Day(2009, 8, 31)), 62);
  EXPECT_EQ(RolloverYearDays(QDate(), QDate()), 365);
  EXPECT_EQ(RolloverYearDays(Day(2010, 7, 5), QDate()), 0);
}

TEST(DeclineInValueTest, TheRollOversRulesWhereTheyDiffer) {
  // The same held asset by diminishing value with an adjustment in the year: the roll-over takes
  // the adjustment off the base of the decline (900 × 30 % = 270), the worksheet does not (40 %
  // of 1000).
  TAssetEntries a = Held(1000, 1000, 1000);
  a.acquired = Day(2008, 3, 1);
  a.primeCost = false;
  a.diminishingValue = true;
  a.life = D(5);
  a.adjustment = D(100);
  a.adjustmentDate = Day(2009, 9, 1);
  TDeclineInValue r = CalcDeclineInValue(a, TDeclineRules::Rollover);
  EXPECT_EQ(r.declineDiminishing, D(270));
  EXPECT_EQ(r.closingAdjustable, D(630));
  EXPECT_EQ(r.amount, TMoneyUnits());  // the adjustment lies within the year: last year's 714 (0) stays
  // A rate of 100 % writes the whole base off, whatever the days held.
  TAssetEntries whole = Held(1000, 1000, 1000);
  whole.rate = D(100);
  whole.yearDays = 10;
  EXPECT_EQ(CalcDeclineInValue(whole, TDeclineRules::Rollover).declinePrime, D(1000));
  EXPECT_EQ(CalcDeclineInValue(whole, TDeclineRules::Worksheet).declinePrime, D(27));
  // Closing values written off entirely stay as entered zeros.
  r = CalcDeclineInValue(whole, TDeclineRules::Rollover);
  EXPECT_EQ(r.closingAdjustable, ENTERED_ZERO_UNITS);
  // Sold for 1,200 (above its closing value 500): the balancing amount is cost − closing value and
  // the excess over the cost further.
  TAssetEntries sold = Held(1000, 750, 750);
  sold.life = D(4);
  sold.disposed = Day(2009, 7, 31);
  sold.termination = D(1200);
  sold.yearDays = 31;
  r = CalcDeclineInValue(sold, TDeclineRules::Rollover);
  EXPECT_EQ(r.declinePrime, D(21));  // 1000 × 25 % × 31 / 365 = 21.23
  EXPECT_EQ(r.totalAssessable, D(1000 - 729));
  EXPECT_EQ(r.furtherAssessable, D(1200 - 1000));
}

TEST(DeclineInValueTest, AbsurdEntriesGiveFiniteAmounts) {
  TAssetEntries a = Held(99999999, 99999999, 99999999);
  a.rate = TMoneyUnits(MONEY_LIMIT_UNITS);
  a.privateUse = TMoneyUnits(-MONEY_LIMIT_UNITS);
  a.disposed = Day(2010, 1, 1);
  a.terminationEntered = true;
  a.termination = TMoneyUnits(MONEY_LIMIT_UNITS);
  for (TDeclineRules rules : {TDeclineRules::Worksheet, TDeclineRules::Rollover}) {
    const TDeclineInValue r = CalcDeclineInValue(a, rules);
    for (TMoneyUnits v : {r.declinePrime, r.deductible, r.totalAssessable, r.totalDeductible, r.furtherAssessable})
      EXPECT_LE(Abs(v), TMoneyUnits(MONEY_LIMIT_UNITS));
  }
}

}  // namespace
