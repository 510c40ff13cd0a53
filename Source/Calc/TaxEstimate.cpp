/*
 * Works out the tax estimate from the entered fields and writes it back into the result fields.
 * CalcTaxEstimate drives the work: it clears the old results, fills the shared TTaxCalcState, then
 * takes the tax, the Medicare levy, the repayments, the credits and the offsets in turn, and ends
 * with the net result. The state has to be filled before the tax step reads it, and both
 * repayments need the frame that the Medicare step has filled. Totals are read back from fields,
 * so a line must be written before the total that includes it.
 */
#include "TaxEstimate.h"

#include "CalcFields.h"
#include "Clock.h"
#include "CoContributionIncomeTests.h"
#include "DateText.h"
#include "DecimalReader.h"
#include "DependantOffsets.h"
#include "FieldRoutines.h"
#include "ForeignIncome.h"
#include "LumpSumComponents.h"
#include "MedicareLevy.h"
#include "OffsetAmounts.h"
#include "QivoMath.h"
#include "SeniorsOffsets.h"
#include "TaxBrackets.h"
#include "TaxCalcState.h"
#include "TaxEstimateLines.h"
#include "Worksheets.h"
#include "YearConstants.h"

#include <QDate>
#include <algorithm>
#include <array>

uint8_t FormType = 1;

namespace {
const QString kPayable = QStringLiteral("Estimated tax payable");
const QString kRefund = QStringLiteral("Estimated refund due");
constexpr double kFringeBenefitsFrom = 3738;

// Sum in units of those of the fields that are not empty, each taken in the whole cents the
// estimate shows it in, so that a total is the sum of the lines above it.
TMoneyUnits SumFilled(std::initializer_list<int> fields) {
  TMoneyUnits s = 0;
  for (int f : fields)
    if (FieldNotEmpty(f)) s += EstimateLineUnits(f);
  return s;
}

// A line of the estimate is kept in whole cents (rounded, halves to the even cent), as it is
// shown and printed; the totals add these cents.
void Put(int field, TMoneyUnits units) { PutUnits(field, RoundCents(units)); }
void PutAmount(int field, double dollars) { Put(field, ToUnits(dollars)); }

// HELP repayment bands: threshold in units, rate in hundredths of a percent; the last is the
// open top.
struct TBand {
  int64_t threshold;
  int64_t rate;
};
// Must stay in ascending order, because the search stops at the first threshold above the income.
// The first and last rows only bound the table: the search skips both.
constexpr std::array<TBand, 11> kHELPBands{{{0, 0},
                                            {431510000, 400},
                                            {480670000, 450},
                                            {529810000, 500},
                                            {557650000, 550},
                                            {599440000, 600},
                                            {649200000, 650},
                                            {683370000, 700},
                                            {752040000, 750},
                                            {801370000, 800},
                                            {int64_t{2147483647} * UNITS_PER_DOLLAR, 0}}};
// SFSS: threshold in dollars, rate per million.
constexpr std::array<std::pair<double, double>, 3> kSFSSBands{{{43151, 20000}, {52981, 30000}, {75204, 40000}}};

// Repayment income of the HELP and SFSS repayments, in units.
TMoneyUnits RepaymentIncome(double taxableIncome) {
  // A negative taxable income counts as 0 here, so it cannot cancel the other parts of the
  // repayment income.
  TMoneyUnits m = ToUnits(ClampNegative(taxableIncome)) + FieldUnits(191);
  // Field 126 counts in full or not at all: 3737 adds nothing, 3738 adds the whole 3738.
  if (GetFieldVal(126, true) >= kFringeBenefitsFrom) m += FieldUnits(126);
  return m + SumFieldUnits({2680, 2683, 2684});
}

// The family income the Medicare step reported takes away the repayments.
bool FamilyExempt(const TMedicareFrame& f) {
  return f.AtOrBelowFamilyThreshold || (f.WithinShadeIn && (f.Levy == 0 || f.FamilyReduction != 0));
}

// The repayment is a rate on the whole repayment income, not only on the part above the threshold,
// and is capped at the debt left after fields 546 and 547. An income of 50,000 lies between 48,067
// and 52,981, so the rate is 4.5% and the repayment 2,250; with a debt of 1,500 the result is
// 1,500.
double HELPRepayment(const TMedicareFrame& frame, double taxableIncome) {
  TMoneyUnits debt = ClampNegativeUnits(SumFieldUnits({544, 2117}) - SumFieldUnits({546, 547}));
  // There are 100 units to a cent, so a debt of one cent or less skips the income test and is
  // returned as it stands, cut to whole cents.
  if (debt > 100) {
    TMoneyUnits repayment = 0;
    if (!FamilyExempt(frame)) {
      const TMoneyUnits m = RepaymentIncome(taxableIncome);
      int64_t rate = 0;
      for (size_t b = 1; b + 1 < kHELPBands.size(); ++b) {
        if (kHELPBands[b].threshold > m) break;
        rate = kHELPBands[b].rate;
      }
      repayment = RoundToInt(static_cast<double>(m) * static_cast<double>(rate) / 10000.0);
    }
    debt = std::min(debt, repayment);
  }
  return FromUnits(TruncCents(debt));
}

// The life insurance bonus offset from the code in 201 and, for code "C", the rows of list 540.
double LifeInsuranceOffset() {
  QString code = GetFieldStr(201).toUpper();
  // An empty code becomes a blank so that reading its first character below is valid; the blank
  // matches no code and gives no offset.
  if (code.isEmpty()) code = QStringLiteral(" ");
  const QChar first = code.at(0);
  if (first == QChar('A') || first == QChar('F')) return FromUnits(ToUnits(GetFieldVal(200, true) * 0.3));
  if (first != QChar('C')) return 0;
  using L = TLifeInsuranceTable;
  const TTableView rows(L::Layout);
  // Without the table, code "C" falls back to 30% of field 200 on form type 2 only; on other forms
  // it gives nothing.
  if (!rows.Exists()) return FormType == 2 ? FromUnits(ToUnits(GetFieldVal(200, true) * 0.3)) : 0.0;
  TMoneyUnits total = 0;
  for (const TTableRow& row : rows) {
    const QString amount = row.Text(L::Amount).trimmed(), kind = row.Text(L::Kind);
    // Rows without an amount or a kind, with a kind other than A or F, or with an amount that
    // cannot be read add nothing; the remaining rows still count.
    if (amount.isEmpty() || kind.isEmpty()) continue;
    const QChar k = kind.at(0).toUpper();
    if (k != QChar('A') && k != QChar('F')) continue;
    bool ok = false;
    const double d = ReadDecimal(amount, &ok);
    if (ok) total += ToUnits(d * 0.3);
  }
  return FromUnits(total);
}

// Beneficiary tax offset on government allowances (field 65), at least the pensioner offset.
double BeneficiaryOffset(double taxableIncome) {
  const TTaxCalcState& s = TaxCalcState();
  const TMoneyUnits allowances = FieldUnits(65);
  // A resident's allowances are measured against the year's own threshold, which may be part-year;
  // a non-resident's against a fixed 6000.
  const TMoneyUnits base = s.CalcResident ? ToUnits(s.CalcThreshold) : 6000 * UNITS_PER_DOLLAR;
  // The offset is 15% of the allowances above the base, plus another 15% of the part above 35,000.
  // With a base of 6000, allowances of 36,000 give 4500 + 150 = 4650.
  TMoneyUnits b = ClampNegativeUnits(RoundToInt(static_cast<double>(allowances - base) * 0.15));
  if (GetFieldVal(65, true) > 35000)
    b = ClampNegativeUnits(
        RoundToInt((GetFieldVal(65, true) - 35000) * 0.15 * UNITS_PER_DOLLAR + static_cast<double>(b)));
  b = RoundUpWholeDollars(b);
  return std::max(FromUnits(b), CalcSeniorPensionerOffset(taxableIncome));
}

// Residents only: the full 1350 up to 30,000, then 4 cents less for each dollar above it. An
// income of 50,000 gives 1350 - 800 = 550, and the amount reaches 0 at 63,750, where the first
// test takes over.
double LowIncomeOffset(double taxableIncome) {
  if (!TaxCalcState().CalcResident || taxableIncome >= 63750) return 0;
  if (taxableIncome <= 30000) return 1350;
  return FromUnits(1350 * UNITS_PER_DOLLAR - RoundToInt((taxableIncome - 30000) * 0.04 * UNITS_PER_DOLLAR));
}

// Tax on taxable income with exempt foreign employment income (field 191): the income is taxed
// at the average rate of the income with the exempt part added.
double ExemptionWithProgression(TMedicareFrame& frame, double taxableIncome, double foreign) {
  TTaxCalcState& s = TaxCalcState();
  const TMoneyUnits t0 = ToUnits(taxableIncome);
  // The bracket step reads its income from the shared state, so the combined income is placed
  // there first.
  s.CalcIncome = taxableIncome + foreign;
  CalcTaxOnIncome();
  const double n = std::trunc(s.CalcTax);
  const double r = taxableIncome + foreign;
  const double d = FromUnits(SumFieldUnits({90, 92, 217}));
  double a = FromUnits(t0);
  if (d + r > 0) {
    // The deductions (fields 90, 92 and 217) are shared between the two incomes in proportion, in
    // whole dollars. With a taxable income of 50,000, foreign income of 10,000 and deductions of
    // 2000, h is 2000 * 52,000 / 62,000 = 1677, so the income to be taxed is 52,000 - 1677 =
    // 50,323.
    const double h = RoundEven(d * (d * UNITS_PER_DOLLAR + static_cast<double>(t0)) / (d + r) / UNITS_PER_DOLLAR);
    a = (d * UNITS_PER_DOLLAR + static_cast<double>(t0) - h * UNITS_PER_DOLLAR) / UNITS_PER_DOLLAR;
  }
  // The average rate is the tax in whole dollars over the combined income; the test keeps a
  // combined income of 0 from being a divisor.
  double rate = r > 0 ? RoundEven(n) / r : RoundEven(n);
  rate = RoundDecimals8(rate);
  const double tax = ClampNegative(FromUnits(RoundCents(RateTimesUnits(rate, ToUnits(a)), RATE_SCALE)));
  // The Medicare step gets the combined income as its taxable income and the adjusted income
  // beside it, so the frame must be filled before the call.
  frame.TaxableIncome = taxableIncome + foreign;
  frame.AdjustedIncome = a;
  CalcMedicareLevyAndSurcharge(frame);
  // CalcIncome goes back to the taxable income alone, since the combined income was needed only
  // for the rate.
  s.CalcIncome = FromUnits(t0);
  return tax;
}

void WriteHeader() {
  SetFieldStr(396, FormatShortDate(Today()));
  SetFieldStr(397, GetFieldStr(8) + QChar(' ') + GetFieldStr(7));
  SetFieldStr(2295, GetFieldStr(6) + QChar(' ') + GetFieldStr(8) + QChar(' ') + GetFieldStr(7));
}

// Empties the result fields so that no figure of an earlier run is left for the totals to pick up.
// Field 699 is cleared but keeps its type, because it holds text and not an amount.
void ResetResultBlock() {
  if (GetFieldType(91) != dtCurrencyCnt) {
    ClearField(91);
    SetFieldType(91, dtCurrencyCnt);
  }
  SetFieldVal(883, 6000);
  for (int f = 661; f <= 699; ++f) {
    ClearField(f);
    if (f <= 698) SetFieldType(f, dtCurrencyCnt);
  }
  for (int f = 1401; f <= 1420; ++f) {
    ClearField(f);
    SetFieldType(f, dtCurrencyCnt);
  }
}

// A birth date that cannot be read counts as an adult, and so does one exactly on the limit date,
// since only later births are under eighteen.
bool UnderEighteen() {
  const QDate birth = ParseShortDate(GetFieldStr(27).left(10));
  return birth.isValid() && birth > ParseShortDate(GetAge18BirthDateText());
}

double TaxFreeThreshold(bool resident) {
  const int64_t months = GetFieldRounded(123);
  // Each month in field 123 is worth 500, a twelfth of the full 6000, and field 125 is added on
  // top: 9 months and 125 give 4625. With no months entered, a resident gets 6000 and a
  // non-resident 0.
  double threshold = months != 0 ? static_cast<double>(months) * 500 + GetFieldVal(125, true) : (resident ? 6000 : 0);
  return std::min(threshold, 6000.0);
}

// Tax on taxable income by the brackets and the minors' rules, and the lump-sum offset that
// rewrites the super lump sums taxed at 45% (field 62) which the tax step reads. The two are
// repeated until field 62 holds still, so one run is exact.
double TaxAndLumpSums(double taxableIncome) {
  TTaxCalcState& s = TaxCalcState();
  double tax = 0;
  for (int round = 0; round < 3; ++round) {
    const double lumpSums45 = GetFieldVal(62, false);
    const bool minor = s.CalcMinor;
    tax = CalcTaxWithMinorRules(taxableIncome);
    // The flag is kept as the tax step leaves it, so that a change made by the lump-sum step can
    // be undone below.
    const bool minorAfter = s.CalcMinor;
    // The state outlives a run, so an amount from an earlier round or run must be cleared before
    // the lump-sum step.
    s.ZeroRateLumpSum = 0;
    PutAmount(688, CalcLumpSumOffset());
    // The lump-sum step works out taxes of its own: the estimate's tax stays the one above.
    s.CalcIncome = taxableIncome;
    s.CalcTax = tax;
    s.CalcMinor = minorAfter;
    // The comparison is in units, so noise in the last digits of the doubles does not cause
    // another round.
    if (ToUnits(GetFieldVal(62, false)) == ToUnits(lumpSums45)) break;
    // The next round has to start from the same flag as this one, or the tax step would work from
    // its own earlier change.
    s.CalcMinor = minor;
  }
  return tax;
}
}  // namespace

// Like the HELP repayment, this takes one rate on the whole repayment income and is capped at the
// debt: 60,000 falls in the 3% band and gives 1800, or the debt if that is smaller.
double CalcSFSSRepayment(bool withinShadeIn, bool atOrBelowFamilyThreshold, double familyReduction, double levy,
                         double taxableIncome) {
  const TMoneyUnits debt = SumFieldUnits({824, 825}) - SumFieldUnits({976, 971});
  if (debt <= 0) return 0;
  // The loose flags are packed into a frame so that HELP and SFSS share one exemption test.
  TMedicareFrame flags;
  flags.WithinShadeIn = withinShadeIn;
  flags.AtOrBelowFamilyThreshold = atOrBelowFamilyThreshold;
  flags.FamilyReduction = familyReduction;
  flags.Levy = levy;
  if (FamilyExempt(flags)) return 0;
  const double u = FromUnits(RepaymentIncome(taxableIncome));
  double rate = -1;
  // Searching from the highest band down, the first threshold reached is the right one; a rate
  // still at -1 means the income is below the lowest threshold.
  for (auto it = kSFSSBands.rbegin(); it != kSFSSBands.rend(); ++it)
    if (it->first <= u) {
      rate = it->second;
      break;
    }
  if (rate < 0) return 0;
  TMoneyUnits repayment = RoundToInt(rate * u / 1000000.0 * UNITS_PER_DOLLAR);
  repayment = TruncCents(repayment);
  return FromUnits(debt <= repayment ? debt : repayment);
}

// Reads field 661 and the offset fields, so they must be written first. The other offsets use up
// the tax before the rebate does: tax of 3000 less offsets of 2500 leaves 500, so a rebate of 800
// is covered for 500 and 300 remains for the spouse.
void SplitChildCareRebate() {
  TMoneyUnits remaining = FieldUnits(661);
  auto take = [&remaining](TMoneyUnits amount) {
    // Amounts under 50 units, half a cent, are ignored.
    if (Abs(amount) < 50) return;
    remaining = amount > remaining ? 0 : remaining - amount;
  };
  take(SumFieldUnits({679, 683, 684, 2055, 676, 678, 680, 681, 682, 686, 688, 689, 690, 1401, 1403, 697, 698}));
  const TMoneyUnits rebate = FieldUnits(2073);
  // The inner maximum keeps the upper limit from falling below 0, as std::clamp requires.
  const TMoneyUnits covered = std::clamp<TMoneyUnits>(rebate, 0, std::max<TMoneyUnits>(remaining, 0));
  Put(2097, covered);
  if (HadSpouseAtYearEnd())
    Put(2098, rebate - covered);
  else
    ClearField(2098);
}

void CalcTaxEstimate() {
  TTaxCalcState& s = TaxCalcState();
  // Averaging is not used by this program's form type: both averaging amounts stay 0.
  s.AveragingYears = 0;
  ResetResultBlock();
  WriteHeader();

  const double ti = GetFieldVal(96, true);
  SetFieldVal(695, ti);
  if (ExceedsFamilyIncomeLimit(false)) ApplyFamilyIncomeLimit();

  // The order matters from here to CalcIncome: the threshold depends on residency, and the tax
  // step reads the flags, the threshold and the income from the state.
  s.CalcResident = IsResident();
  const double seniors = CalcSeniorsOffset(ti);
  s.SeniorOffsetFlag = SeniorAgeTest(1311) && seniors > 0;
  s.SpouseSeniorFlag = SpouseSeniorAgeTest(1311) || SpouseSeniorAgeTest(2319);
  s.PensionerOffsetFlag = PensionerOffsetTest() && CalcSeniorPensionerOffset(ti) > 0;
  s.CalcMinor = UnderEighteen();
  s.CalcThreshold = TaxFreeThreshold(s.CalcResident);
  SetFieldVal(883, s.CalcThreshold);
  s.CalcIncome = ti;

  double tax = TaxAndLumpSums(ti);
  TMedicareFrame frame;
  frame.TaxableIncome = ti;
  // With exempt foreign income the tax just worked out is replaced by the average-rate tax, and
  // that routine runs the Medicare step itself, so the step runs once either way.
  if (FieldNotEmpty(191))
    tax = ExemptionWithProgression(frame, ti, GetFieldVal(191, true));
  else
    CalcMedicareLevyAndSurcharge(frame);
  // Tax on taxable income is never more than the taxable income itself.
  tax = std::min(ClampNegative(tax), ClampNegative(ti));
  // The average-rate routine leaves the tax on the combined income in CalcTax, so the final tax is
  // stored over it.
  s.CalcTax = tax;
  PutAmount(661, tax);
  PutAmount(662, frame.Levy);
  PutAmount(666, frame.Surcharge);
  PutAmount(1402, HELPRepayment(frame, ti));
  PutAmount(663, CalcSFSSRepayment(frame.WithinShadeIn, frame.AtOrBelowFamilyThreshold, frame.FamilyReduction,
                                   frame.Levy, ti));
  Put(664, SumFilled({661, 662, 666, 663, 1402}));

  Put(665, SumFieldUnits({72, 206}));
  Put(668, SumFieldUnits({388, 166}));
  Put(672, SumFieldUnits({156, 389, 165}));
  Put(677, SumFieldUnits({390, 168}));
  Put(667, SumFieldUnits({74, 78, 159, 2698}));
  Put(685, SumFieldUnits({77, 158}));
  Put(669, FieldUnits(1392));
  Put(1401, FieldUnits(1391));
  SetFieldType(1562, dtCurrencyCnt);
  PutAmount(1562, SumFieldValues({1583, 2043}));

  PutAmount(683, BeneficiaryOffset(ti));
  Put(676, FieldUnits(99));
  Put(678, ParentOffsetExcluded() ? 0 : FieldUnits(222));
  PutAmount(679, LowIncomeOffset(ti));
  Put(680, FieldUnits(221));
  Put(681, SumFieldUnits({109, 219}));
  Put(674, FieldUnits(106));
  Put(682, FieldUnits(506));
  PutAmount(686, LifeInsuranceOffset());
  Put(689, FieldUnits(220));
  Put(690, FieldUnits(502));
  Put(1403, FieldUnits(1701));
  PutAmount(684, seniors);
  // The seniors offset replaces the beneficiary offset: with 683 cleared, the sum of available
  // offsets below cannot count both.
  if (seniors > 0) ClearField(683);
  Put(192, ToUnits(CalcForeignTaxOffset()));
  Put(694, SumFieldUnits({887, 955}));
  SetFieldVal(697, 0);
  SetFieldVal(698, 0);

  const TMoneyUnits available = SumFilled({676, 678, 679, 680, 681, 682,  683,  684,  686,  688,  689,  690,
                                           192, 694, 674, 697, 698, 2073, 1401, 1403, 2586, 2596, 2055, 2115});
  Put(692, available);
  SplitChildCareRebate();

  // Offsets are used in three groups. The ordinary ones stop at the tax in 661; 1401 may also use
  // the levy and surcharge; 674, 2596 and 2586 count in full. With tax 1000, levy 200, ordinary
  // offsets 1100, 1401 at 300 and 674 at 50, the amount used is 1000 + 200 + 50 = 1250.
  TMoneyUnits used = available - SumFilled({674, 1401, 2596, 2586});
  TMoneyUnits left = 0;
  if (used >= FieldUnits(661))
    used = FieldUnits(661);
  else
    left = FieldUnits(661) - used;
  left += SumFieldUnits({662, 666});
  used += std::min(FieldUnits(1401), left);
  used += SumFilled({674, 2596, 2586});
  Put(670, used);

  Put(673, FieldUnits(226));
  Put(687, FieldUnits(959));
  Put(671, SumFilled({665, 668, 672, 677, 667, 685, 2006, 669, 670, 673, 687, 1562}));

  TMoneyUnits result = FieldUnits(664) - FieldUnits(671);
  if (result == 0) result = ENTERED_ZERO_UNITS;
  PutUnits(91, result);
  // Field 91 keeps the signed result, while 675 holds its size and 699 says which way it goes:
  // -250 shows as 250 with the refund caption.
  const bool payable = result >= 0;
  SetFieldStr(699, payable ? kPayable : kRefund);
  SetFieldStr(1699, (payable ? QStringLiteral("<C10>") : QStringLiteral("<C3>")) + GetFieldStr(699));
  PutUnits(675, payable ? result : -result);

  if (GetFieldVal(2628, false) > 0 && (GetFieldVal(2603, true) > 0 || GetFieldVal(2604, true) > 0)) {
    SetFieldVal(2672, GetFieldVal(2603, false));
    SetFieldVal(2673, GetFieldVal(2604, false));
  } else {
    SetFieldVal(2672, 0);
    SetFieldVal(2673, 0);
  }

  CalcEmployeeShareSchemeAmounts();
  SetSCCEntitlementFlag();
  CalcSCCJointWorksheetRowTotals();
}
