/*
 * Works out the Medicare levy and surcharge, and the days on which no surcharge is due. The levy
 * has two entry points: one fills a frame for the estimate using flags from the working state, the
 * other tests the taxpayer's status afresh for a given income. Both share the threshold, family,
 * exemption and surcharge helpers. The day count starts as a table built from the income tests,
 * has the days of hospital cover cleared and ends up in field 117, which the frame calculation
 * reads, so SetSurchargeDaysNotLiable belongs before it.
 */
#include "MedicareLevy.h"

#include "AdjustedTaxableIncome.h"
#include "CalcFields.h"
#include "DateText.h"
#include "FieldRoutines.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Money.h"
#include "OffsetAmounts.h"
#include "QivoMath.h"
#include "TaxCalcState.h"
#include "YearConstants.h"

#include <QDate>
#include <QStringList>
#include <cmath>

namespace {
constexpr double kLevyRate = 0.015, kShadeInRate = 0.1, kFamilyReductionRate = 0.085;
// The surcharge is 1% of its base: the base divided by 100.
constexpr int64_t kSurchargeDivisor = 100;
constexpr double kPerChild = 2865;
constexpr double kSpouseReductionFrom = 18488;

struct TLevyThresholds {
  double lower, upper, familyBase;
};

// Senior is tested first, so it wins when both flags are set.
TLevyThresholds Thresholds(bool senior, bool pensioner) {
  if (senior) return {29867, 35137, 43500};
  if (pensioner) return {27697, 32584, 31196};
  return {18488, 21750, 31196};
}

// The upper limit is about where the two formulas meet: at 21750 the shade-in gives 326.20 and the
// full rate 326.25. An income of 20000 pays 10% of 1512, or 151.20.
double ShadeIn(double income, double lower, double upper) {
  if (income > upper) return income * kLevyRate;
  if (income > lower) return (income - lower) * kShadeInRate;
  return 0.0;
}

// The same levy worked on the exact amount in units (1.5% is 15 / 1000, 10% is 1 / 10) and cut
// to whole cents.
double ShadeInCents(double income, double lower, double upper) {
  // The full-rate product is widened to 128 bits so that multiplying by 15 cannot overflow before
  // the division.
  const TMoneyUnits units = ToUnits(income);
  if (income > upper) return FromUnits(TruncCents(static_cast<__int128>(units.Units()) * 15, 1000));
  if (income > lower) return FromUnits(TruncCents((units - ToUnits(lower)).Units(), 10));
  return 0.0;
}

double Val(int field) { return GetFieldVal(field, true); }

bool SpouseAllYear() { return FieldChecked(266) || GetFieldStr(269) == IncomeYearEndText() || FieldChecked(1312); }

// Field 113 must be filled in: when it is empty the family case is ruled out whatever the spouse
// fields say.
bool FamilyCase() {
  if (FieldChecked(2002) || FieldEmpty(113)) return false;
  const QString code = GetFieldStr(100).trimmed();
  return Val(113) >= 1 || SpouseAllYear() || code == QLatin1String("H") || code == QLatin1String("W");
}

// The family threshold with its children, the end of its shade-in, the spouse's income and the
// family's income (the spouse's counts when the spouse was a spouse all year).
struct TFamilyIncome {
  double threshold, shadeEnd, spouse, family;
};
TFamilyIncome FamilyIncome(double income, const TLevyThresholds& t) {
  const double children = Val(113);
  const double threshold = t.familyBase + children * kPerChild;
  // At 40/34 of the threshold, 8.5% of the excess equals 1.5% of the threshold, so the reduction
  // runs out there. Two children give a threshold of 36926 and an end of 43442.
  const double shadeEnd = std::trunc((children * kPerChild + t.familyBase) * 40.0 / 34.0);
  const double spouse = FieldNotEmpty(270) ? Val(270) : 0.0;
  const double excluded = FieldNotEmpty(2692) ? Val(2692) : 0.0;
  return {threshold, shadeEnd, spouse, SpouseAllYear() ? income + spouse - excluded : income};
}

// Full and half exemption days take their share of the levy, each share raised to a whole cent.
double ApplyExemptionDays(double levy) {
  const int64_t fullDays = GetFieldRounded(114), halfDays = GetFieldRounded(116);
  if (fullDays == 0 && halfDays == 0) return ClampNegative(levy);
  const TMoneyUnits units = ToUnits(levy);
  const TMoneyUnits full = RaiseCents(static_cast<__int128>(fullDays) * units.Units(), 365);
  const TMoneyUnits half = RaiseCents(static_cast<__int128>(halfDays) * units.Units(), 365 * 2);
  return ClampNegative(FromUnits(units - full - half));
}

// The surcharge for the days not liable given (field 117 as stored, or a recount).
double Surcharge(double taxableIncome, double zeroRate, bool resident, double days) {
  if (!resident || days == 365 || FieldChecked(120)) return 0.0;
  TMoneyUnits base = ToUnits(RoundEven(Val(107) + taxableIncome - zeroRate));
  // Once field 126 reaches the threshold it counts in full, not just the part above it.
  if (Val(126) >= FRINGE_BENEFITS_THRESHOLD) base += FieldUnits(126);
  // 1% of the base for each day liable out of 365, cut to the cent as the exact share.
  const int64_t liableDays = 365 - RoundToInt(days);
  return ClampNegative(
      FromUnits(TruncCents(static_cast<__int128>(base.Units()) * liableDays, 365 * kSurchargeDivisor)));
}
}  // namespace

// Uses the spouse flag in the working state, while MedicareShadeInFlagged asks SpouseIsSenior at
// the time of the call. The limits repeat those in Thresholds and have to change with them.
double MedicareShadeIn(double spouseIncome) {
  return TaxCalcState().SpouseSeniorFlag ? ShadeIn(spouseIncome, 29867, 35137) : ShadeIn(spouseIncome, 18488, 21750);
}

double MedicareShadeInFlagged(double spouseIncome) {
  return SpouseIsSenior() ? ShadeIn(spouseIncome, 29867, 35137) : ShadeIn(spouseIncome, 18488, 21750);
}

// The caller sets TaxableIncome, and AdjustedIncome when field 191 is filled; the other members
// are reset here. The working state must already hold its flags and the zero-rate lump sum, which
// is left out of the income tested.
void CalcMedicareLevyAndSurcharge(TMedicareFrame& frame) {
  const TTaxCalcState& state = TaxCalcState();
  const double income = frame.TaxableIncome - state.ZeroRateLumpSum;
  frame.WithinShadeIn = frame.AtOrBelowFamilyThreshold = false;
  frame.Levy = frame.FamilyReduction = frame.Surcharge = frame.LevyBeforeReduction = 0.0;

  const double foreign = Val(191);
  // A non-resident still goes through the levy when field 191 is not zero.
  if (state.CalcResident || foreign != 0) {
    const TLevyThresholds t = Thresholds(state.SeniorOffsetFlag, state.PensionerOffsetFlag);
    const double l0 = ShadeIn(income, t.lower, t.upper);
    frame.LevyBeforeReduction = l0;
    double levy = 0.0;
    if (FamilyCase()) {
      const auto [threshold, shadeEnd, spouse, family] = FamilyIncome(income, t);
      if (family > shadeEnd) {
        levy = l0;
      } else {
        frame.WithinShadeIn = true;
        if (family > threshold) {
          // With a threshold of 36926 and family income of 40000, the reduction is 553.89 less
          // 261.29, or 292.60.
          double r = threshold * kLevyRate - FromUnits(ToUnits((family - threshold) * kFamilyReductionRate));
          const TMoneyUnits e = ToUnits(r);
          if (spouse >= kSpouseReductionFrom) {
            // The taxpayer's part of the reduction; the spouse's part beyond the spouse's own
            // shade-in levy comes back to the taxpayer.
            r = static_cast<double>(e) * income / family / 10000.0;
            const TMoneyUnits spousePart = RoundToInt(static_cast<double>(e) - r * 10000.0);
            const TMoneyUnits spouseLevy = ToUnits(MedicareShadeIn(spouse));
            if (spousePart > spouseLevy) r += FromUnits(spousePart - spouseLevy);
          }
          r = ClampNegative(r);
          frame.FamilyReduction = r;
          levy = l0 - r;
        } else {
          frame.AtOrBelowFamilyThreshold = true;
        }
      }
    } else {
      levy = l0;
    }
    levy = ApplyExemptionDays(levy);
    if (FieldNotEmpty(191) && foreign != 0) {
      if (income != 0) {
        // Applies the average levy rate to the adjusted income: a levy of 750 on 50000 is 1.5%, so
        // an adjusted income of 40000 bears 600. Zero income is caught first because it is the
        // divisor.
        const double rate = RoundDecimals(RoundEven(levy) / income, 8);
        levy = ClampNegative(FromUnits(TruncCents(RateTimesUnits(rate, ToUnits(frame.AdjustedIncome)), RATE_SCALE)));
      } else {
        levy = 0.0;
      }
    }
    frame.Levy = levy;
  }
  // Runs outside the residency branch because Surcharge makes its own test. It gets the full
  // taxable income, as it subtracts the zero-rate amount itself.
  frame.Surcharge = Surcharge(frame.TaxableIncome, state.ZeroRateLumpSum, state.CalcResident, GetFieldVal(117, false));
}

void CalcMedicareForIncome(double& levy, double& surcharge, double levyIncome, double zeroRateAmount,
                           double /*surchargeIncome*/) {
  CalcMedicareForIncomeDays(levy, surcharge, levyIncome, zeroRateAmount, GetFieldVal(117, false));
}

// Unlike the frame calculation, this cuts the basic levy to whole cents and does not rescale it
// for field 191. It writes no fields and leaves the working state's results alone.
void CalcMedicareForIncomeDays(double& levy, double& surcharge, double levyIncome, double zeroRateAmount,
                               double daysNotLiable) {
  const double income = levyIncome - zeroRateAmount;
  const bool resident = IsResident();
  levy = 0.0;
  if (resident || Val(191) != 0) {
    const TLevyThresholds t = Thresholds(SeniorOffsetApplies(), PensionerOffsetApplies());
    const double l0 = ShadeInCents(income, t.lower, t.upper);
    double result = l0;
    if (FamilyCase()) {
      const auto [threshold, shadeEnd, spouse, family] = FamilyIncome(income, t);
      if (family <= shadeEnd) {
        result = 0.0;
        if (family > threshold) {
          const double total = threshold * kLevyRate - (family - threshold) * kFamilyReductionRate;
          double r = total;
          if (spouse >= kSpouseReductionFrom) {
            r = total * income / family;
            const double spouseLevy = MedicareShadeInFlagged(spouse);
            // After this r is the whole reduction less the spouse's own levy, which is all the
            // spouse can use.
            if (total - r > spouseLevy) r += total - r - spouseLevy;
          }
          result = l0 - ClampNegative(r);
        }
      }
    }
    levy = ApplyExemptionDays(result);
  }
  surcharge = Surcharge(levyIncome, zeroRateAmount, resident, daysNotLiable);
}

// Field 2760 is written by CollectSuperLumpSums, so that has to run first for the zero-rate lump
// sums to drop out.
double CalcSurchargeIncome() {
  TMoneyUnits u =
      ClampNegativeUnits(FieldUnits(96)) + SumFieldUnits({2683, 2684, 2680, 214, 191, 107}) - FieldUnits(2760);
  if (Val(126) >= FRINGE_BENEFITS_THRESHOLD) u += FieldUnits(126);
  return FromUnits(u);
}

double CalcSpouseSurchargeIncome() {
  TMoneyUnits u = ClampNegativeUnits(FieldUnits(270)) + SumFieldUnits({809, 810, 2690, 2687}) - FieldUnits(2692);
  if (Val(808) >= FRINGE_BENEFITS_THRESHOLD) u += FieldUnits(808);
  return FromUnits(u);
}

namespace {
// 1 July is 0. Earlier dates give negative numbers, so a result must be limited to the year before
// it indexes the table.
int DayIndex(const QDate& d) { return static_cast<int>(QDate(INCOME_YEAR_START, 7, 1).daysTo(d)); }
bool SurchargeTestsApply() { return FieldNotChecked(585) && FieldChecked(860); }
}  // namespace

TSurchargeDayTable BuildSurchargeDayTable(double income) {
  TSurchargeDayTable table;
  // When the tests do not apply, the table stays liable for the whole year and fields 811, 812 and
  // 814 are not written.
  table.fill(1);
  if (!SurchargeTestsApply()) return table;

  double lowLimit = 18488;
  if (SeniorAgeTest(1311) || SeniorAgeTest(2319))
    lowLimit = 29867;
  else if (!SeniorAgeTest(2319) && PensionerOffsetTest())
    lowLimit = 27697;

  const double dependants = Val(118);
  double single = 73000, family = 146000;
  // The first dependant adds nothing to the family limit but lifts the single limit to it. Three
  // dependants make both 149000.
  if (dependants > 1) family = 146000 + (dependants - 1) * 1500;
  if (dependants > 0) single = 146000 + (dependants - 1) * 1500;
  const double spouseIncome = CalcSpouseSurchargeIncome();

  int from = 0, to = -1;  // the spouse period as day indexes; none when to < from
  if (FieldChecked(266)) {
    to = INCOME_YEAR_DAYS - 1;
  } else if (!InvalidDate(GetFieldStr(268)) && !InvalidDate(GetFieldStr(269))) {
    QDate start = ParseShortDate(GetFieldStr(268).left(10));
    QDate end = ParseShortDate(GetFieldStr(269).left(10));
    // A date that passes InvalidDate but does not parse stretches the period to that end of the
    // year.
    if (!start.isValid()) start = QDate(INCOME_YEAR_START, 7, 1);
    if (!end.isValid()) end = IncomeYearEndDate();
    from = DayIndex(start);
    to = DayIndex(end);
  }

  // Income exactly on a limit is not liable.
  const bool familyLiable = RoundEven(income + spouseIncome) > family;
  const bool singleLiable = RoundEven(income) > single;
  int spouseCount = 0, singleCount = 0;
  // The loop runs over the year's days and only compares them with the spouse period, so a period
  // reaching outside the year needs no trimming.
  for (int day = 0; day < INCOME_YEAR_DAYS; ++day) {
    const bool inSpousePeriod = day >= from && day <= to;
    const bool liable = inSpousePeriod ? familyLiable : singleLiable;
    table[day] = liable ? 1 : 0;
    if (liable) ++(inSpousePeriod ? spouseCount : singleCount);
  }
  // An income at or below the low limit clears the whole table. The counts were taken in the loop,
  // so the three fields still show the income tests alone.
  if (!(income > lowLimit)) table.fill(0);
  SetFieldInt(814, spouseCount + singleCount);
  SetFieldInt(811, spouseCount);
  SetFieldInt(812, singleCount);
  return table;
}

// Clears the days of each cover period, both ends included, so overlapping periods are not counted
// twice. Cover from 1 July to 30 September clears indexes 0 to 91; if the whole year was liable,
// the answer is 92.
int CalcSurchargeDaysNotLiable(double income) {
  TSurchargeDayTable table = BuildSurchargeDayTable(income);
  using C = TSurchargeCoverTable;
  for (const TTableRow& row : TTableView(C::Layout)) {
    const QString startText = row.Text(C::StartDate).trimmed(), endText = row.Text(C::EndDate).trimmed();
    if (startText.isEmpty() || endText.isEmpty()) continue;
    QDate start = ParseShortDate(startText.left(10)), end = ParseShortDate(endText.left(10));
    if (!start.isValid() || !end.isValid()) continue;
    // Both ends are trimmed to the year because they become table indexes. A period wholly outside
    // the year ends up with its end before its start and is skipped below.
    if (start < QDate(INCOME_YEAR_START, 7, 1)) start = QDate(INCOME_YEAR_START, 7, 1);
    if (end > IncomeYearEndDate()) end = IncomeYearEndDate();
    if (end < start) continue;
    for (int day = DayIndex(start); day <= DayIndex(end); ++day) table[day] = 0;
  }
  int liable = 0;
  for (uint8_t d : table) liable += d;
  return std::max(0, INCOME_YEAR_DAYS - liable);
}

int SurchargeDaysNotLiable() { return CalcSurchargeDaysNotLiable(CalcSurchargeIncome()); }

// Does nothing when the tests do not apply, so field 117 keeps its present value.
void SetSurchargeDaysNotLiable() {
  if (!SurchargeTestsApply()) return;
  const int days = SurchargeDaysNotLiable();
  if (days != INCOME_YEAR_DAYS) {
    SetFieldChecked(924);
    // With no surcharge day in the year, the boxes change only for a full-year spouse or an
    // invalid start date in field 268; otherwise they keep their state.
    SetFieldUnchecked(925);
  } else if (FieldChecked(266) || InvalidDate(GetFieldStr(268))) {
    SetFieldChecked(925);
    SetFieldUnchecked(924);
  }
  // A count of zero is stored as ENTERED_ZERO rather than 0, so code reading field 117 has to
  // reckon with that constant.
  SetFieldVal(117, days <= 0 ? ENTERED_ZERO : static_cast<double>(days));
}
