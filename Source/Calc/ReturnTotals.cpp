/*
 * Adds up the return's money fields into subtotals, totals and taxable income, and measures the
 * spouse period. CalcReturnTotals writes to the field store in a fixed order, because later sums
 * read fields that earlier steps have just put there: 79 feeds 80, 94 feeds 95, 111 feeds 112, and
 * 80 and 95 lead to 127 and then 96. TaxableIncome takes a separate path: it sums its own field
 * tables, skips zero markers and stores nothing.
 */
#include "ReturnTotals.h"

#include "CalcFields.h"
#include "DateText.h"
#include "DependantOffsets.h"
#include "FieldRoutines.h"
#include "FieldTests.h"
#include "Worksheets.h"
#include "YearConstants.h"

#include <algorithm>
#include <iterator>

namespace {
// Names components such as 150 and 155 directly, where kIncome takes them through subtotal 79, so
// TotalIncome does not depend on 79 being up to date.
constexpr int kTotalIncomeFields[] = {42,  45,  48,  51,  54,  56,  58,  60,  65,  67,  71,  386,
                                      73,  75,  76,  77,  150, 155, 387, 163, 164, 392, 167, 174,
                                      180, 183, 186, 187, 189, 190, 199, 200, 203, 205, 2006};
constexpr int kTotalDeductionFields[] = {81, 83, 84, 86, 88, 1304, 1334, 89, 90, 92, 93, 210, 211, 214, 216, 217};
constexpr int kLossFields[] = {208, 209};

constexpr int kTaxWithheld[] = {41, 44, 47, 50, 53, 55, 57, 59, 64, 66, 385, 2420, 2436};
constexpr int kSubtotalIncome[] = {150, 155, 387, 163, 164, 392, 167,  174, 180,
                                   183, 186, 199, 200, 203, 205, 2465, 418};
constexpr int kSubtotalDeductions[] = {210, 211, 214, 1304, 216, 217, 2428};
// Field 222 must stay in this list: CalcReturnTotals subtracts it again when the parent offset is
// excluded, and without it here that step would lower 111.
constexpr int kSubtotalOffsets[] = {219, 220, 221, 222, 887, 955, 223};
constexpr int kIncome[] = {42, 45, 48, 51, 54, 56, 58, 60, 65, 67, 386, 73, 75, 76, 77, 79, 599, 2443, 71, 2578};
constexpr int kDeductions[] = {81, 83, 84, 86, 88, 1334, 89, 2686, 90, 93, 94};
constexpr int kOffsets[] = {99, 109, 106, 111, 2628};
constexpr int kOtherCredits[] = {74,  77,  78,  156, 158, 159, 160,  388,  389,
                                 390, 165, 166, 168, 206, 226, 1583, 2043, 2698};

template <size_t N>
TMoneyUnits Sum(const int (&fields)[N]) {
  TMoneyUnits s = 0;
  for (int f : fields) s += FieldUnits(f);
  return s;
}

// A table sum in which a field holding only a zero marker counts nothing.
template <size_t N>
double SumSkippingMarkers(const int (&fields)[N]) {
  TMoneyUnits s = 0;
  for (int f : fields) {
    const TMoneyUnits raw = RawFieldUnits(f);
    if (raw == ENTERED_ZERO_UNITS || raw == COMPUTED_ZERO_UNITS) continue;
    s += FieldUnits(f);
  }
  return FromUnits(s);
}

}  // namespace

double TotalIncome() { return SumSkippingMarkers(kTotalIncomeFields); }
double TotalDeductions() { return SumSkippingMarkers(kTotalDeductionFields); }
double TotalLossesClaimed() { return SumSkippingMarkers(kLossFields); }

double TaxableIncome() {
  // The result is not clamped: income of 10,000 with deductions of 12,000 gives -2,000.
  return FromUnits(ToUnits(TotalIncome()) - ToUnits(TotalDeductions()) - ToUnits(TotalLossesClaimed()));
}

bool DateRangeOverlap(QDate& start, QDate& end, const QDate& start1, const QDate& end1, const QDate& start2,
                      const QDate& end2) {
  // Both outputs are written even without an overlap, and start then lies after end. Ranges that
  // share a single day do overlap.
  start = std::max(start1, start2);
  end = std::min(end1, end2);
  return start <= end;
}

int SpousePeriodDays() {
  const QDate yearStart = QDate(INCOME_YEAR_START, 7, 1), yearEnd = IncomeYearEndDate();
  QDate start, end;
  if (!DateRangeOverlap(start, end, GetFieldDate(268, yearStart), GetFieldDate(269, yearEnd),
                        GetFieldDate(467, yearStart), GetFieldDate(468, yearEnd)))
    return 0;
  // daysTo leaves out one end: 1 July to 10 July gives 9, and the added 1 makes 10.
  return static_cast<int>(start.daysTo(end)) + 1;
}

void CalcReturnTotals() {
  PutUnits(987, Sum(kOtherCredits));
  // Field 72 is rebuilt further down, so this sum takes the withheld total as it stood on entry.
  PutUnits(1352, FieldUnits(72) + FieldUnits(987));
  PutUnits(98, SumFieldUnits({216, 217}));
  PutUnits(378, SumFieldUnits({208, 209}));
  PutUnits(79, Sum(kSubtotalIncome));
  PutUnits(94, Sum(kSubtotalDeductions));
  // A parent offset above the family income limit stays as entered and adds nothing.
  PutUnits(111, Sum(kSubtotalOffsets) - (ParentOffsetExcluded() ? FieldUnits(222) : 0));

  SetFieldType(72, dtCurrencyCnt);
  TMoneyUnits withheld = Sum(kTaxWithheld);
  // Field 63 counts with fewer than two worksheets and field 2413 otherwise, so the two are never
  // added together.
  if (GetWorksheetCount(1684) < 2) {
    if (FieldNotEmpty(63)) withheld += FieldUnits(63);
  } else if (FieldNotEmpty(2413)) {
    withheld += FieldUnits(2413);
  }
  PutUnits(72, withheld);
  // A total left blank beside a positive amount in one of these five fields becomes an explicit
  // computed zero; without such an amount it stays blank.
  if (FieldEmpty(72) &&
      (FieldPositive(42) || FieldPositive(45) || FieldPositive(48) || FieldPositive(51) || FieldPositive(54)))
    PutUnits(72, COMPUTED_ZERO_UNITS, true);

  const TMoneyUnits income = Sum(kIncome);
  PutUnits(80, income);
  PutUnits(2389, income);
  const TMoneyUnits deductions = Sum(kDeductions);
  PutUnits(95, deductions);
  PutUnits(2390, deductions);

  PutUnits(127, KeepZeroMarker(FieldUnits(80) - FieldUnits(95), {80, 95}));
  if (FieldEmpty(127)) PutUnits(127, ENTERED_ZERO_UNITS, true);
  // Losses come off only here, after 127 is stored: 80 at 50,000 less 95 at 3,000 gives 47,000,
  // and losses of 2,000 leave 45,000.
  PutUnits(96, KeepZeroMarker(FieldUnits(127) - FieldUnits(208) - FieldUnits(209), {127, 208, 209}));
  if (FieldEmpty(96)) PutUnits(96, COMPUTED_ZERO_UNITS, true);
  PutUnits(112, Sum(kOffsets));
  if (FieldEmpty(112)) PutUnits(112, COMPUTED_ZERO_UNITS, true);
}
