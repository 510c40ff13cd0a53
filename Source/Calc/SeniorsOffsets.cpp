/*
 * Works out two income-tested offsets, each as a maximum plus a possible transfer from the spouse,
 * cut back as income rises. CalcSeniorPensionerOffset picks its record by the letter in field 68
 * and finishes in ReduceOffsetByIncome; CalcSeniorsOffset gets its letter from SeniorsOffsetCode
 * and applies its own threshold formula. The transfer is what remains of the spouse's maximum
 * after 15% of the spouse's income above 6000 and, in some branches, a rebate income reduction.
 * All records come from one table indexed by TRecord.
 */
#include "SeniorsOffsets.h"

#include "AdjustedTaxableIncome.h"
#include "CalcFields.h"
#include "FieldStore.h"
#include "Money.h"
#include "OffsetAmounts.h"
#include "QivoMath.h"
#include "TaxCalcState.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// The order is the index into kRecords. PS to PM must also match the letters in
// PensionerCodeNumber, and SA to SE must stay adjacent and in letter order, since both offset
// methods turn a letter's position into a record by arithmetic.
enum TRecord { PS, PQ, PJ, PI, PP, PL, PR, PK, PA, PM, SA, SB, SC, SD, SE };

constexpr std::array<TOffsetRecord, 15> kRecords = {{
    {22787, 42931, 2518},  // P-S
    {22787, 42931, 2518},  // P-Q
    {22787, 42931, 2518},  // P-J
    {21760, 40672, 2364},  // P-I
    {17847, 32122, 1781},  // P-P
    {17853, 33973, 2015},  // P-L
    {17853, 33973, 2015},  // P-R
    {17853, 33973, 2015},  // P-K
    {16995, 31947, 1869},  // P-A
    {14818, 26810, 1499},  // P-M
    {29867, 47707, 2230},  // S-A
    {28600, 44920, 2040},  // S-B
    {28600, 44920, 2040},  // S-C
    {25680, 38496, 1602},  // S-D
    {25680, 38496, 1602},  // S-E
}};

const TOffsetRecord& Rec(TRecord r) { return kRecords[r]; }

// Pensioner code letters in record order: S 1, Q 2, J 3, I 4, P 5, L 6, R 7, K 8, A 9, M 10.
int PensionerCodeNumber(QChar c) {
  static const QString letters = QStringLiteral("SQJIPLRKAM");
  const qsizetype i = letters.indexOf(c);
  return i < 0 ? 0 : static_cast<int>(i) + 1;
}

// Callers take 15% of this, the rate of the first taxed band, to find how much of an offset the
// spouse's own tax absorbs.
double Above6000(double income) { return ClampNegative(income - 6000); }

double Val(int field) { return GetFieldVal(field, true); }

// The seniors answers as a bit set, whether the field holds a number or a text.
int AnswerBits(int field) {
  const TFieldDataType type = GetFieldType(field);
  // toInt gives 0 for blank or non-numeric text, which leads to an empty code and no offset.
  if (type == dtString || type == dtSmallStr) return GetFieldStr(field).trimmed().toInt();
  return static_cast<int>(GetFieldRounded(field));
}
}  // namespace

// With a maximum of 2518 the threshold is 22,786.67. Income of 30,000 is 7,213.33 above it, an
// eighth of that is 901.67, and the remaining 1,616.33 is rounded up to 1617.
double ReduceOffsetByIncome(double maximum, double income) {
  const TMoneyUnits threshold = ToUnits(maximum / 0.15 + 6000);
  const TMoneyUnits excess = ClampNegativeUnits(ToUnits(income) - threshold);
  const TMoneyUnits max = ToUnits(maximum);
  TMoneyUnits offset = max - RoundToInt(static_cast<double>(excess) * 0.125);
  if (offset <= 0) offset = 0;
  if (offset > 2 * max) offset = 2 * max;
  return FromUnits(RoundUpWholeDollars(offset));
}

double SpouseOffsetReduction(double spouseRebateIncome, double threshold) {
  const TMoneyUnits excess = ClampNegativeUnits(ToUnits(spouseRebateIncome) - ToUnits(threshold));
  // Income of 25,000 against a threshold of 22,787 gives 2,213 / 8 = 276.625, cut to 276.62.
  return FromUnits(TruncCents(excess.Units(), 8));
}

double CalcSeniorPensionerOffset(double taxableIncome) {
  const TTaxCalcState& state = TaxCalcState();
  const bool spouseSenior = state.SpouseSeniorFlag;
  const QString code = PensionerOffsetTest() ? GetFieldStr(68) : QString();
  const int b = code.isEmpty() ? 0 : PensionerCodeNumber(code[0]);
  if (b == 0) return 0;
  const TRecord own = static_cast<TRecord>(b - 1);
  const bool spouseHasPension = Val(271) + Val(272) > 0 || spouseSenior;
  double transfer = 0;

  if (b <= 5) {
    const double rebate = CalcRebateIncome();
    const bool incomeTest = (own != PI || rebate >= 21760) && (own != PP || rebate >= 17847);
    if (b >= 2 && spouseHasPension && incomeTest) {
      const double spouseIncome = Val(270) + (spouseSenior ? Val(809) : Val(272));
      const bool highGroup = own == PJ || own == PI;
      const TRecord spouseRec = spouseSenior ? (highGroup ? SC : SE) : (highGroup ? PI : PP);
      const double spouseRebate = CalcSpouseRebateIncome() + (spouseSenior ? 0 : Val(272));
      const double reduction = SpouseOffsetReduction(spouseRebate, Rec(own).threshold);
      const double left = ClampNegative(Rec(spouseRec).maximum - reduction);
      transfer = ClampNegative(left - 0.15 * Above6000(spouseIncome));
    }
    // Codes Q and J start from the maximum of P (1781) and I (2364), although their own record's
    // threshold was used for the spouse reduction above.
    double maximum = Rec(own).maximum;
    if (own == PQ)
      maximum = Rec(PP).maximum;
    else if (own == PJ)
      maximum = Rec(PI).maximum;
    // The transfer also raises the shade-out threshold: a maximum of 2364 + 2064 = 4428 starts to
    // shrink at 35,520.
    return ReduceOffsetByIncome(maximum + transfer, rebate);
  }

  // For codes L, R, K, A and M, field 96 decides only whether a transfer counts; the final
  // reduction uses the taxableIncome argument.
  const double earned = Val(96);
  // The spouse record of codes R, K, A and M; code L has none.
  const bool hasSpouseRec = own != PL;
  const bool highGroup = own == PK || own == PA;
  const TRecord spouseRec = spouseSenior ? (highGroup ? SC : SE) : (highGroup ? PA : PM);
  const bool incomeTest = (own != PA || earned >= 16995) && (own != PM || earned >= 14818);
  if (hasSpouseRec && spouseHasPension && incomeTest) {
    const double spouseIncome = Val(270) + (spouseSenior ? Val(809) : Val(272));
    const TOffsetRecord& r = Rec(spouseRec);
    // A senior spouse must be at least 882 below the record's threshold, so 27,718 is the highest
    // income for S-C; another spouse may reach the threshold itself.
    const bool qualifies = spouseSenior ? r.threshold - 882 >= spouseIncome : spouseIncome <= r.threshold;
    // An unused spouse offset is never below nothing.
    if (qualifies) transfer = ClampNegative(r.maximum - 0.15 * Above6000(spouseIncome));
  }
  double maximum;
  if (own == PR || own == PK) {
    const double base = own == PR ? 1499 : 1869;
    // 2015 is a floor. For code R with a non-senior spouse and a transfer of 1000, earned income
    // of 20,000 passes 14,818 and gives 2499; at or below 14,818 the 1499 base is lifted to 2015.
    maximum = std::max(earned > Rec(spouseRec).threshold ? base + transfer : base, 2015.0);
  } else {
    maximum = Rec(own).maximum + transfer;
  }
  return ReduceOffsetByIncome(maximum, taxableIncome);
}

QString SeniorsOffsetCode(int answers) {
  QString code;
  // Later tests overwrite earlier ones, so the lowest bit wins: 24 (16 + 8) gives D. If bit 1 is
  // set, this choice is dropped and the income tests below decide, falling back to A.
  if (answers & 16) code = QStringLiteral("E");
  if (answers & 8) code = QStringLiteral("D");
  if (answers & 4) code = QStringLiteral("C");
  if (answers & 2) code = QStringLiteral("B");
  if (answers & 1) {
    double a = Val(270);
    if (answers & (2 | 8)) a += Val(809);
    if ((answers & 2) && a < 18334 && SpouseSeniorAgeTest(1311)) return QStringLiteral("B");
    if ((answers & 4) && a < 20494 && Val(271) >= 1) return QStringLiteral("C");
    if ((answers & 8) && a < 12494 && SpouseSeniorAgeTest(1311)) return QStringLiteral("D");
    if ((answers & 16) && a < 13687 && Val(271) >= 1) return QStringLiteral("E");
    return QStringLiteral("A");
  }
  return code;
}

double CalcSeniorsOffset(double taxableIncome) {
  // Answers kept for a taxpayer who does not qualify (age or income) pay nothing.
  if (!SeniorAgeTest(1311) || FieldEmpty(103) || !IsSeniorOffsetEligible()) return 0;
  const QString code = SeniorsOffsetCode(AnswerBits(853));
  const int s = code.isEmpty() ? 0 : QStringLiteral("ABCDE").indexOf(code[0]) + 1;
  if (s == 0) return 0;
  const TRecord own = static_cast<TRecord>(SA + s - 1);

  const double couple = Val(270) + taxableIncome + Val(809);
  // These limits repeat cut-out incomes from the table: 47707 is that of S-A, while 89840 and
  // 76992 are twice the 44920 and 38496 of the couple records, because they are compared with the
  // income of both partners.
  if (own == SA && !(taxableIncome < 47707)) return 0;
  if ((own == SB || own == SC) && !(couple < 89840)) return 0;
  if ((own == SD || own == SE) && !(couple < 76992)) return 0;

  double transfer = 0;
  if (own != SA) {
    bool applies = false;
    double spouseIncome = 0, spouseMax = 0, spouseRebate = CalcSpouseRebateIncome();
    // A B or D claim whose spouse fails the age test can still get a transfer through the pension
    // branch below.
    if ((own == SB || own == SD) && SpouseSeniorAgeTest(1311)) {
      applies = true;
      spouseIncome = Val(270) + Val(809);
      spouseMax = Rec(own).maximum;
    } else if (Val(271) + Val(272) > 0) {
      applies = true;
      spouseIncome = Val(270) + Val(272);
      spouseRebate += Val(272);
      spouseMax = (own == SB || own == SC) ? Rec(PI).maximum : Rec(PP).maximum;
    }
    if (applies) {
      // Here the threshold comes from the spouse's own maximum, unlike SpouseOffsetReduction,
      // which is given the taxpayer's: 2040 / 0.15 + 6000 = 19,600.
      const double spouseThreshold = RoundEven(spouseMax / 0.15) + 6000;
      const double excess = ClampNegative(spouseRebate - spouseThreshold);
      const double left = RoundEven(ClampNegative(spouseMax - RoundEven(excess / 8)));
      transfer = ClampNegative(left - 0.15 * Above6000(spouseIncome));
    }
  }
  const double maximum = Rec(own).maximum + transfer;
  const double rebate = CalcRebateIncome();
  // A transfer moves the threshold up. For code B with a transfer of 1440 the maximum is 3480 and
  // the threshold 38,200, so rebate income of 40,000 costs 225 and leaves 3255.
  const double excess = own == SA ? rebate - 29867 : rebate - ((maximum + 1350) / 0.15 + 6000);
  double offset = ClampNegative(maximum - 0.125 * ClampNegative(excess));
  // Rounding to six decimals first stops floating-point noise just above a whole dollar from being
  // lifted to the next one.
  offset = std::ceil(RoundDecimals(offset, 6));
  return std::min(offset, 2 * maximum);
}
