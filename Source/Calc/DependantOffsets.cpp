/*
 * Turns claims, days and incomes held in numbered fields into dependant offsets, and from these
 * into the zone offset, writing each result back to a field. CalcDependantOffsets stores 469, 473
 * and 477 and their total, and SetDependantCodes derives the codes from those stored figures, so
 * it must run after them. CalcZoneOffset starts from CalcRelevantRebateAmount, which falls back on
 * the same three fields where no notional claim is ticked, so stale values there would carry into
 * 220. FamilyLimitState decides in every path which claims the income limit removes.
 */
#include "DependantOffsets.h"

#include "AdjustedTaxableIncome.h"
#include "CalcFields.h"
#include "DateText.h"
#include "DecimalReader.h"
#include "FieldStore.h"
#include "QivoMath.h"
#include "ReturnTotals.h"

#include <QDate>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {
double Raw(int field) { return GetFieldVal(field, false); }
double Val(int field) { return GetFieldVal(field, true); }
// The nearest whole number (halves to even).
double Whole(double x) { return RoundEven(x); }
// Plus 0.49, then the nearest whole number.
double Rounded(double x) { return RoundEven(x + 0.49); }

struct TRates {
  double full, perDay;
};
constexpr TRates kSpouse{2243, 6.15}, kSpouseWithChildren{2606, 7.14};
constexpr TRates kWithChild{2190, 6}, kWithoutChild{1828, 5.01};
constexpr double kIncomeFree = 282, kIncomeTestFrom = 286;

TRates HousekeeperRates(bool withChild) { return withChild ? kWithChild : kWithoutChild; }

// Full amount for a whole year, else so much a day, never above the full amount; less a
// quarter of the dependant's income above the free area.
double DependantAmount(const TRates& rates, int days, double income) {
  // For 100 days at 6.15 and an income of 1000, 615 less trunc(718 / 4) = 179 gives 436. The
  // result goes below 0 when the income is high, so callers must floor it.
  double amount = days >= 365 ? rates.full : std::min(days * rates.perDay, rates.full);
  // Without the test an income of 0 would give a negative quotient and raise the amount.
  if (income >= kIncomeTestFrom) amount -= std::trunc((income - kIncomeFree) / 4);
  return amount;
}

int ClampDays(double days) { return static_cast<int>(std::clamp(days, 0.0, 365.0)); }

// Which claims the family income limit excludes.
struct TLimitState {
  bool familyOver = false;  // the child-housekeeper and housekeeper claims do not apply
  bool ownOver = false;     // the spouse claim does not apply either
};

TLimitState FamilyLimitState() {
  TLimitState s;
  s.familyOver = ExceedsFamilyIncomeLimit(false);
  // ownOver implies familyOver, so the spouse claim needs only the one test. With a family income
  // of 160000 and 90000 of the taxpayer's own, the spouse claim stays and the other two go.
  s.ownOver = s.familyOver && CalcTaxpayerATI() > FAMILY_INCOME_LIMIT;
  return s;
}
}  // namespace

void SetSpouseATIShareFields() {
  const double share = CalcSpouseATIShare(true);
  SetFieldVal(464, share);
  SetFieldVal(273, share);
}

void CalcDependantOffsets() {
  if (FieldChecked(2753)) return;
  const TLimitState limit = FamilyLimitState();
  // Must come before the spouse branch, which reads its income from 464.
  SetSpouseATIShareFields();

  double spouseOffset = 0;
  if (Raw(819) == 1 && !limit.ownOver) {
    const int days = std::max(0, SpousePeriodDays() - static_cast<int>(Whole(Val(465))));
    const double income = Val(464);
    spouseOffset = Whole(DependantAmount(kSpouse, days, income));
    // A large income can make the offset negative; it is then stored as 0 and 273 is cleared.
    if (spouseOffset > 0)
      SetFieldVal(273, income);
    else {
      ClearField(273);
      spouseOffset = 0;
    }
  }
  SetFieldVal(469, spouseOffset);

  double childOffset = 0;
  ClearField(97);
  if (Raw(818) == 1 && !limit.familyOver) {
    const TRates rates = HousekeeperRates(FieldChecked(471));
    // The cap comes before the subtraction: 400 days less 65 count as 300, not 335.
    const int days = std::max(0, static_cast<int>(std::min(Whole(Val(472)), 365.0) - Whole(Val(816))));
    const double income = Whole(Val(470));
    childOffset = Whole(ClampNegative(DependantAmount(rates, days, income)));
    if (childOffset > 0) SetFieldVal(97, income);
  }
  SetFieldVal(473, childOffset);

  double housekeeperOffset = 0;
  if (Raw(817) == 1 && !limit.familyOver) {
    const int days = std::max(0, static_cast<int>(std::min(Whole(Val(476)), 365.0) - Whole(Val(829))));
    const TRates rates = HousekeeperRates(FieldChecked(475));
    // No income test applies here. The 0.49 lifts part dollars: 50 days at 5.01 are 250.5, which
    // becomes 251, where plain rounding to even would give 250.
    housekeeperOffset = days >= 365 ? rates.full : std::min(Whole(days * rates.perDay + 0.49), rates.full);
  }
  SetFieldVal(477, housekeeperOffset);
  // The total is read back from the three fields, so it has to follow their writes.
  PutUnits(99, TotalUnits({469, 473, 477}));
}

// Gives S for a spouse offset alone and C for a spouse with another offset. Without a spouse it
// gives H or W by the child tick, and the code is emptied when no offset is left.
void SetDependantCodes() {
  const double spouse = Val(469), child = Val(473), housekeeper = Val(477);
  if (spouse <= 0.01) {
    if (child <= 0.01 && housekeeper <= 0.01) {
      ClearField(97);
      SetFieldStr(100, QString());
      return;
    }
    // When both offsets exist the tick of the child claim (471) decides, not that of the
    // housekeeper claim (475).
    const bool withChild = child > 0.01 ? FieldChecked(471) : FieldChecked(475);
    SetFieldStr(100, withChild ? QStringLiteral("H") : QStringLiteral("W"));
    if (child < 1) {
      SetFieldVal(97, 0);
      return;
    }
  } else {
    if (child < 1 && housekeeper < 1) {
      SetFieldStr(100, QStringLiteral("S"));
      return;
    }
    SetFieldStr(100, QStringLiteral("C"));
    if (child < 1) {
      SetFieldVal(97, ENTERED_ZERO);
      return;
    }
  }
  if (child > 1) SetFieldVal(97, Raw(470));
}

bool ExceedsFamilyIncomeLimit(bool useEnteredShare) {
  const double ati = FieldNotEmpty(262) ? CalcFamilyATI(useEnteredShare) : CalcTaxpayerATI();
  // Compared in units of 1/10000, so floating-point dust cannot tip the test; exactly 150000 is
  // not over.
  return ToUnits(ati) > ToUnits(FAMILY_INCOME_LIMIT);
}

bool ParentOffsetExcluded() {
  if (!FieldNotChecked(2751)) return false;
  // Read only: the lodgment text asks too, and stores nothing.
  const double ati = FieldNotEmpty(262) ? FamilyATI(false) : CalcTaxpayerATI();
  return ToUnits(ati) > ToUnits(FAMILY_INCOME_LIMIT);
}

void ApplyFamilyIncomeLimit() {
  const TLimitState limit = FamilyLimitState();
  if (!limit.familyOver) return;
  if (FieldNotChecked(2753)) {
    if (limit.ownOver) {
      SetFieldVal(469, 0);
      ClearField(273);
      ClearField(464);
      SetFieldUnchecked(2754);
    }
    SetFieldVal(473, 0);
    SetFieldVal(477, 0);
    // The zeros must be stored first, since both the total and the codes are worked out from the
    // fields.
    PutUnits(99, TotalUnits({469, 473, 477}));
    SetDependantCodes();
  }
  // The parent or invalid relative offset stays as entered: ParentOffsetExcluded tells its
  // readers that it does not apply, and it applies again when the income falls back.
}

void BuildDependantCodeList() {
  if (FieldEmpty(99) || FieldEmpty(100)) {
    ClearField(2441);
    return;
  }
  SetFieldLst(2441, std::make_unique<QStringList>(QStringList{GetFieldAsText(99), GetFieldAsText(100)}));
}

double CalcRelevantRebateAmount() {
  const TLimitState limit = FamilyLimitState();
  SetSpouseATIShareFields();

  double children = 0;
  constexpr int kColumns = 7;
  if (const QStringList* rows = GetFieldLst(492)) {
    // The table is a flat list of seven cells to a row, with the amount in the sixth; an
    // incomplete last row is ignored.
    for (qsizetype r = 0; r + kColumns <= rows->size(); r += kColumns) {
      if (rows->at(r).isEmpty()) continue;
      bool ok = false;
      const double v = ReadDecimal(rows->at(r + 5).trimmed(), &ok);
      if (ok && std::isfinite(v) && v > 0) children += v;
    }
  }
  SetFieldVal(855, Rounded(children));
  // Read from 855, so the total must be stored first; it selects the higher spouse rate and the
  // housekeeper rate below.
  const bool withChildren = Val(855) >= 1;

  if (FieldChecked(888) && !limit.ownOver) {
    const TRates rates = withChildren ? kSpouseWithChildren : kSpouse;
    double amount = DependantAmount(rates, SpousePeriodDays(), Whole(Val(464)));
    if (amount < 0 || Val(695) > FAMILY_INCOME_LIMIT) amount = 0;
    SetFieldVal(854, Rounded(amount));
  } else {
    // Without the notional claim, or with the claim excluded, the actual offset stands in.
    SetFieldVal(854, Raw(469));
  }

  if (FieldChecked(889) && !limit.familyOver) {
    const TRates rates = HousekeeperRates(FieldChecked(471));
    const double amount = ClampNegative(DependantAmount(rates, ClampDays(Whole(Val(472))), Whole(Val(470))));
    SetFieldVal(891, Rounded(amount));
  } else {
    SetFieldVal(891, Raw(473));
  }

  if (FieldChecked(890) && !limit.familyOver) {
    const int days = ClampDays(Whole(Val(476)));
    const TRates rates = HousekeeperRates(withChildren);
    const double amount = days >= 365 ? rates.full : std::min(Rounded(days * rates.perDay), rates.full);
    SetFieldVal(892, amount);
  } else {
    SetFieldVal(892, Raw(477));
  }

  const double income = std::trunc(Val(478));
  const double days = std::min(std::trunc(Raw(479)), 365.0);
  double soleParent = 0;
  // For 100 days the income must be below 282 + 2892 = 3174, and the amount is 440; a whole year
  // gives 1607.
  if (income < kIncomeFree + 28.92 * days) soleParent = std::min(days >= 365 ? 1607 : Whole(days * 4.4), 1607.0);
  SetFieldVal(101, Rounded(soleParent));

  return Val(855) + Val(854) + Val(891) + Val(892) + Val(101) + (ParentOffsetExcluded() ? 0 : Val(483));
}

void CalcZoneOffset() {
  if (FieldChecked(2752)) return;
  const double rebate = CalcRelevantRebateAmount();
  // A rebate of 1000 makes these 1673, 838 and 257.
  const double special = 1173 + rebate / 2, zoneA = 338 + rebate / 2, zoneB = 57 + rebate / 5;

  const double specialDays = Whole(Val(490)), daysA = Raw(488), daysB = Raw(489);
  double amount = 0;
  bool mixed = false;
  // Tested from the highest zone down: 183 days there give its full amount, while a shorter stay
  // of at least a day forces the sharing, even if a lower zone alone has 183 days.
  if (specialDays >= 183)
    amount = special;
  else if (Val(490) >= 1)
    mixed = true;
  else if (daysA >= 183)
    amount = zoneA;
  else if (Val(488) >= 1)
    mixed = true;
  else if (daysB >= 183)
    amount = zoneB;
  else if (Val(489) >= 1)
    mixed = true;
  if (mixed) {
    // 183 days shared out from the highest zone down.
    double remaining = 183;
    // With 100 days in 490 and 200 in 488, 100 count at the special rate and only the remaining 83
    // at zone A.
    const double d1 = std::min(Val(490), remaining);
    remaining -= d1;
    const double d2 = std::min(Val(488), remaining);
    remaining -= d2;
    const double d3 = std::min(Val(489), remaining);
    amount = d1 * special / 183 + d2 * zoneA / 183 + d3 * zoneB / 183;
  }

  const auto roundUp = [](double x) { return x == std::trunc(x) ? x : Rounded(x); };
  const double h = roundUp(ClampNegative(amount - Val(491)));
  const double m = roundUp(Val(424) >= 1 ? zoneA * std::min(Whole(Val(424)), 183.0) / 183 : 0);
  const double r = roundUp(Val(430) >= 1 ? zoneA * std::min(Whole(Val(430)), 183.0) / 183 : 0);
  SetFieldVal(857, h);
  SetFieldVal(858, m);
  SetFieldVal(859, r);
  // The sums with m are capped at the zone A amount, but h alone may exceed it. With zoneA 338 and
  // h and m both 200, the result is 338.
  const double best = std::max({0.0, h, r, m, std::min(h + m, zoneA), std::min(r + m, zoneA)});
  SetFieldVal(220, roundUp(best));
}
