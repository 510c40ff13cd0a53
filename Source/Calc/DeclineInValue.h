#pragma once
// The decline in value of one depreciating asset: from its entries (cost, adjustment, dates,
// method, rate or effective life, private use, opening values, termination value) to the decline
// in value, the deductible amount, the closing values, the balancing adjustment on disposal, the
// further balancing adjustment and the totals the items collect.
//
// One calculation serves every place that works the decline in value out: the depreciating-asset
// worksheet screen (rules TDeclineRules::Worksheet) and the roll-over of last year's assets into
// this year (TDeclineRules::Rollover). The two differ where stated below; everything else is
// shared. The calculation reads nothing and writes nothing: the caller reads the entries from
// its fields or controls and writes the results it keeps.
//
// Amounts, percentages, rates and lives are counts of 1/10000 (TMoneyUnits), so that every sum,
// product and rounding is exact. A value typed as 0 is the entered-zero marker (11 units) and
// counts as above 0 where the entries are tested. "Round" is to whole dollars, an exact half to
// the even dollar.

#include "Money.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

enum class TDeclineRules : uint8_t {
  // The worksheet screen: the diminishing-value rate is 150 % / life for an asset acquired on or
  // before 9 May 2006 and 200 % / life after; every rate is at most 100 %; the year fraction
  // comes from the entry rules; a disposal gives a balancing adjustment apportioned by the
  // taxable-use ratio (assessable 1129 or deductible 1130) and the totals 719 and 720.
  Worksheet,
  // The roll-over: the diminishing-value rate is always 150 % / life; a rate of 100 % writes
  // the whole base off whatever the days held; a disposal gives the balancing amount straight
  // into 719 or 720; closing values that are not above 0 are kept as entered zeros.
  Rollover,
};

// The income year: 1 July 2009 to 30 June 2010, 365 days.
QDate DeclineYearStart();
QDate DeclineYearEnd();
constexpr int YEAR_DAYS = 365;

// One asset's entries. Dates are null when their field holds no valid date.
struct TAssetEntries {
  int kind = 0;                     // the worksheet kind (12 splits its totals PP / NPP)
  TMoneyUnits cost;                 // 746
  TMoneyUnits adjustment;           // 713 adjustment amount
  QDate adjustmentDate;             // 747
  QDate acquired;                   // 711
  QDate disposed;                   // 717
  bool terminationEntered = false;  // 718 holds text
  TMoneyUnits termination;          // 718
  TMoneyUnits openingWrittenDown;   // 715 (the taxable-use column)
  TMoneyUnits openingAdjustable;    // 716 (the whole-asset column)
  TMoneyUnits life;                 // 1120 effective life in years
  TMoneyUnits rate;                 // 721 rate percentage, as shown (two decimals)
  bool primeCost = false;           // 745
  bool diminishingValue = false;    // 1115
  TMoneyUnits privateUse;           // 724 private use percentage
  int yearDays = YEAR_DAYS;         // the year fraction F = yearDays / 365
  bool furtherExcluded = false;     // 1113: Yes, capital gains disregarded
  bool furtherIncluded = false;     // 1114: No
  TMoneyUnits offsets;              // 728 balancing adjustment offsets
  TMoneyUnits furtherDeductible;    // 1122
  TMoneyUnits ppPercent;            // 1141
  TMoneyUnits nppPercent;           // 1142
  // The roll-over keeps the cost less adjustments of last year when the adjustment date lies
  // within or before this year (the value 714 held).
  TMoneyUnits previousAmount;
};

// What happens to field 1121, the further balancing adjustment before indexation.
enum class TFurtherWrite : uint8_t { Leave, Set, Clear };

struct TDeclineInValue {
  TMoneyUnits amount;              // 714 cost less adjustments
  TMoneyUnits rate;                // the rate used (721 recomputed from the life when there is one)
  bool rateFromLife = false;       // 721 was worked out from the effective life
  TMoneyUnits declinePrime;        // 722
  TMoneyUnits declineDiminishing;  // 723
  TMoneyUnits deductible;          // 725 deductible amount
  TMoneyUnits closingWrittenDown;  // 726
  TMoneyUnits closingAdjustable;   // 727
  bool disposal = false;           // a balancing adjustment event in the year
  // Worksheet rules: the balancing adjustment amounts and the taxable-use ratio.
  TMoneyUnits assessable;            // 1129
  TMoneyUnits deductibleAdjustment;  // 1130
  std::optional<double> ratio;       // 1131 (none: cleared)
  TMoneyUnits furtherAssessable;     // 1112
  TFurtherWrite further = TFurtherWrite::Leave;
  TMoneyUnits furtherValue;  // 1121 when Set
  // Entries the calculation sets back to 0 (the balancing adjustment decides which one applies).
  bool offsetsZeroed = false;            // 728
  bool furtherDeductibleZeroed = false;  // 1122
  bool furtherAnswerCleared = false;     // 1113 and 1114 unticked
  // Worksheet rules, with a disposal: which entries take input.
  bool offsetsEnabled = false;           // 728
  bool furtherDeductibleEnabled = true;  // 1122
  bool furtherQuestionEnabled = false;   // 1113 / 1114
  // The note of the capital gains panel (kinds other than 12, with a disposal): 1 the note on
  // the non-taxable use, 2 the note on the uniform capital allowances; 0 unchanged.
  int capitalGainsNote = 0;
  bool lifeBecomesOne = false;  // the roll-over reads a life typed as 0 as 1 year
  TMoneyUnits totalAssessable;  // 719
  TMoneyUnits totalDeductible;  // 720
  // Kind 12: the PP and NPP shares of 719, 720 and 725 (1143-1148), when the two percentages
  // total 100; none otherwise.
  std::optional<std::array<TMoneyUnits, 6>> shares;
};

TDeclineInValue CalcDeclineInValue(const TAssetEntries& asset, TDeclineRules rules);

// The rate of the ticked method from an effective life above 0, as the rate box shows it (two
// decimals, halves away from zero); none without a life or without a method.
std::optional<TMoneyUnits> RateFromLife(const TAssetEntries& asset, TDeclineRules rules);

// The year fraction of the worksheet, in days of 365: an asset acquired within the year and
// costing more than $300 from its acquisition to the end date; any other asset the whole year,
// or from the year's start to its disposal when a disposal date is entered. The end date is the
// disposal date when one earlier than 30 June 2010 is entered. Never below 0 or above a year.
int WorksheetYearDays(const TAssetEntries& asset, bool disposalDateBlank);
// The roll-over's days: from the year's start (or the acquisition within the year) to its end
// (or the disposal within the year), at most a year.
int RolloverYearDays(const QDate& acquired, const QDate& disposed);

// The disposal flag: a valid disposal date within the year with a termination value entered,
// not before the acquisition.
bool IsDisposalInYear(const TAssetEntries& asset);

// The total assessable amount of a worksheet (719): the further balancing adjustment counts
// when it is included (1112 above 0 with No ticked), less any reduction by indexation; offsets
// are taken off.
TMoneyUnits AssessableTotal(TMoneyUnits assessable, TMoneyUnits offsets, TMoneyUnits furtherAssessable,
                            bool furtherIncluded, TMoneyUnits furtherBeforeIndexation,
                            TMoneyUnits indexationReduction = TMoneyUnits());

// PP share = Round(percent × amount / 100), NPP share the rest.
std::array<TMoneyUnits, 2> SplitShares(TMoneyUnits amount, TMoneyUnits ppPercent);
// Whether PP % + NPP % round to 100 (a percentage typed as 0 counts as 0).
bool SharesTotal100(TMoneyUnits ppPercent, TMoneyUnits nppPercent);

// ---- exact rounding ----------------------------------------------------------------------------------
// Round(numerator / denominator) to whole dollars, in units; the quotient is given in units.
// A zero denominator gives 0.
TMoneyUnits RoundQuotientDollars(__int128 numerator, __int128 denominator);
// A value in units rounded to `decimals` places, halves away from zero (as an amount box shows it).
TMoneyUnits RoundPlacesAwayFromZero(__int128 numerator, __int128 denominator, int decimals);
