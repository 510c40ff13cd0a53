/*
 * Turns the rows of the CGT choice table into the whole-dollar schedule kept in worksheet 469.
 * Each row that is not deferred is sorted by asset type and method into running sums keyed by
 * schedule field, while the losses applied to it are gathered per method. The sums are then
 * written to the selected worksheet, and later totals are worked out by reading back fields
 * written earlier, so the order of the writes matters. The resulting net capital gain is also
 * passed to SetCGTNetCapitalGain before the worksheet is stored.
 */
#include "CGTSchedule.h"

#include "CGTAnswers.h"
#include "CGTChoiceTable.h"
#include "CGTCommon.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Worksheets.h"

#include <array>
#include <map>

namespace {
constexpr int64_t kScheduleDollar = UNITS_PER_DOLLAR;
// Integer division cuts the cents toward zero: 1000.60 becomes 1000 and -1000.60 becomes -1000.
TMoneyUnits ScheduleWhole(TMoneyUnits u) { return TMoneyUnits(u.Units() / kScheduleDollar * kScheduleDollar); }

// Where a row's amounts go in the schedule, by asset type code.
struct TScheduleGroup {
  std::array<int, 3> gain;  // index, discount, other (0: none)
  int loss;
  bool active;
};
// The groups are static, so the pointer stays valid and is not the caller's to free. For an
// unknown type the result is null: the caller then records no gain or loss for the row, but still
// counts the losses applied to it.
const TScheduleGroup* ScheduleGroupOf(const QString& type) {
  // An active group has its own gain fields but shares the loss field of its non-active
  // counterpart, and collectables share 737 with other assets.
  static const TScheduleGroup shares{{711, 712, 713}, 735, false}, forestry{{1173, 1171, 1167}, 1169, false},
      realEstate{{714, 715, 716}, 736, false}, other{{717, 718, 719}, 737, false},
      collectables{{720, 721, 722}, 737, false}, tofa{{0, 1174, 1175}, 1176, false},
      activeShares{{723, 724, 725}, 735, true}, activeForestry{{1168, 1172, 1170}, 1169, true},
      activeRealEstate{{726, 727, 728}, 736, true}, activeOther{{729, 730, 731}, 737, true};
  if (type == u"SN" || type == u"UN") return &shares;
  if (type == u"FN") return &forestry;
  if (type == u"RN") return &realEstate;
  if (type == u"ON" || type == u"P") return &other;
  if (type == u"A") return &collectables;
  if (type == u"TN") return &tofa;
  if (type == u"SA" || type == u"UA") return &activeShares;
  if (type == u"FA") return &activeForestry;
  if (type == u"RA") return &activeRealEstate;
  if (type == u"G" || type == u"OA") return &activeOther;
  return nullptr;
}

// These lists must cover every field in the group table, because only listed fields are totalled
// and written. This one is a field shorter than the next two since type TN has no index field.
constexpr int kIndexFields[] = {711, 1173, 714, 717, 720, 723, 1168, 726, 729};
constexpr int kDiscountFields[] = {712, 1171, 715, 718, 721, 1174, 724, 1172, 727, 730};
constexpr int kOtherFields[] = {713, 1167, 716, 719, 722, 1175, 725, 1170, 728, 731};
// Each loss field stands here once although several groups share it; a repeat would count its
// losses twice in 738.
constexpr int kLossFields[] = {735, 1169, 736, 737, 1176};
constexpr int kForestryFields[] = {1173, 1171, 1167, 1168, 1172, 1170, 1169};

// Spreads this year's part of the applied losses over the methods, index first: the current and
// the prior part of each.
void SplitApplied(const std::array<TMoneyUnits, 3>& applied, TMoneyUnits currentYear,
                  std::array<TMoneyUnits, 3>& current, std::array<TMoneyUnits, 3>& prior) {
  TMoneyUnits before;
  for (size_t m = 0; m < 3; ++m) {
    if (m == 0) {
      current[m] = std::min(applied[m], currentYear);
    } else if (before + applied[m] >= currentYear) {
      // The current year's part runs out within this method. With 300, 500 and 200 applied and 600
      // of it from this year, the current parts are 300, 300 and 0, and the prior parts 0, 200 and
      // 200.
      current[m] = currentYear - before;
    } else {
      current[m] = applied[m];
    }
    prior[m] = applied[m] - current[m];
    before += current[m];
  }
}

// Trunc(x) + 1 when x has a fraction.
TMoneyUnits HalfRoundedUp(TMoneyUnits u) {
  // For whole-dollar input, 101 halves to 50.50 and gives 51, while 100 gives exactly 50.
  const TMoneyUnits half = TMoneyUnits(u.Units() / 2);
  const TMoneyUnits whole = ScheduleWhole(half);
  return whole == half ? whole : whole + kScheduleDollar;
}

void PutScheduleField(int field, TMoneyUnits u) { SetFieldVal(field, FromUnits(u), false); }
TMoneyUnits ScheduleFieldUnits(int field) { return ToUnits(GetFieldVal(field, true)); }
}  // namespace

void BuildCGTSchedule(const TCGTChoices& table) {
  // Must come first: the field reads and writes below work on the selected worksheet until it is
  // stored at the end.
  SelectWorksheet(469, 1);
  std::map<int, TMoneyUnits> sums;
  std::array<TMoneyUnits, 3> after[2], collectable, other, transferred;
  auto add = [](TMoneyUnits& to, TMoneyUnits value) { to += ScheduleWhole(value); };
  for (int r = 0; r < static_cast<int>(table.Rows.size()); ++r) {
    const TCGTChoiceRowValues v = table.Read(r);
    if (v.Deferred()) continue;
    const TScheduleGroup* group = ScheduleGroupOf(v.Type);
    int method = -1;
    if (v.Choice == u"No" || v.Choice == u"Yes") {
      // A row with a loss ends here and adds nothing to the gains or the applied losses, even when
      // its loss is not recorded.
      if (v.Loss > 0) {
        if (group && !(v.Choice == u"Yes" && v.Type == u"TN")) add(sums[group->loss], v.Loss);
        continue;
      }
      // A "No" row takes the first positive gain in the order index, discount, other: with I 0, D
      // 300 and O 500 it is the discount gain.
      if (v.Choice == u"No")
        method = v.I > 0 ? 0 : v.D > 0 ? 1 : v.O > 0 ? 2 : -1;
      else
        method = v.Method == u"Indexed" ? 0 : v.Method == u"Discount" ? 1 : -1;
    }
    if (method < 0) continue;
    const size_t m = static_cast<size_t>(method);
    const TMoneyUnits gain = m == 0 ? v.I : m == 1 ? v.D : v.O;
    if (group && group->gain[m] != 0) {
      add(sums[group->gain[m]], gain);
      // The losses come off before the cents are cut: a gain of 1000.60 less 200.70 gives 799, not
      // 1000 less 200.
      add(after[group->active ? 1 : 0][m], gain - v.C - v.X - v.T);
    }
    if (v.C > 0) add(collectable[m], v.C);
    if (v.X > 0) add(other[m], v.X);
    if (v.T > 0) add(transferred[m], v.T);
  }

  TMoneyUnits totals[3];
  for (int f : kIndexFields) totals[0] += sums[f];
  for (int f : kDiscountFields) totals[1] += sums[f];
  for (int f : kOtherFields) totals[2] += sums[f];
  TMoneyUnits losses;
  for (int f : kLossFields) losses += sums[f];

  std::array<TMoneyUnits, 3> collectableCurrent, collectablePrior, otherCurrent, otherPrior;
  SplitApplied(collectable, table.CurrentCollectableApplied, collectableCurrent, collectablePrior);
  SplitApplied(other, table.CurrentOtherApplied, otherCurrent, otherPrior);
  // Must follow the totals above, which still need the full gains because the collectable losses
  // are taken off them separately below. With 711 at 1000, 720 at 500 and 200 applied, the total
  // is 1500, 720 becomes 300 and 732 becomes 1300.
  for (size_t m = 0; m < 3; ++m) sums[720 + static_cast<int>(m)] -= collectable[m];

  SetFieldStr(710, QString::fromLatin1(CGT_SCHEDULE_NAME), false);
  // Fields without an amount are written as zero, so figures from an earlier build do not remain.
  for (int f : kIndexFields) PutScheduleField(f, sums[f]);
  for (int f : kDiscountFields) PutScheduleField(f, sums[f]);
  for (int f : kOtherFields) PutScheduleField(f, sums[f]);
  for (size_t m = 0; m < 3; ++m) {
    const int i = static_cast<int>(m);
    PutScheduleField(732 + i, totals[m] - collectable[m]);
    PutScheduleField(739 + i, otherCurrent[m]);
    PutScheduleField(743 + i, otherPrior[m]);
    PutScheduleField(747 + i, transferred[m]);
    PutScheduleField(1101 + i, otherCurrent[m] + otherPrior[m]);
    PutScheduleField(1105 + i, after[0][m]);
    PutScheduleField(1108 + i, after[1][m]);
    PutScheduleField(1111 + i, after[0][m] + after[1][m]);
  }
  for (int f : kLossFields) PutScheduleField(f, sums[f]);
  PutScheduleField(738, losses);
  PutScheduleField(742, otherCurrent[0] + otherCurrent[1] + otherCurrent[2]);
  PutScheduleField(746, otherPrior[0] + otherPrior[1] + otherPrior[2]);
  PutScheduleField(1100, transferred[0] + transferred[1] + transferred[2]);
  PutScheduleField(1104, ScheduleFieldUnits(742) + ScheduleFieldUnits(746));

  // The labels: total current year capital gains, a nil total beside gains kept as an entered zero.
  const TMoneyUnits gains = ScheduleFieldUnits(732) + ScheduleFieldUnits(733) + ScheduleFieldUnits(734);
  SetFieldVal(1579, FromUnits(gains), false);
  // This happens when, for example, collectable gains of 500 are wholly met by 500 of collectable
  // losses.
  if ((totals[0] > 0 || totals[1] > 0 || totals[2] > 0) && gains == 0) SetFieldVal(1579, ENTERED_ZERO, false);
  if (FieldChecked(170)) {
    bool forestry = false;
    // Tests the stored fields, so it has to run after the writes above.
    for (int f : kForestryFields) forestry = forestry || FieldNotEmpty(f);
    forestry ? GetFMISEventAnswer().SetYes() : GetFMISEventAnswer().SetNo();
  } else {
    GetFMISEventAnswer().Clear();
  }
  UpdateCGTLabels();

  // Only the discount column is halved, separately for non-active (1106) and active (1109) assets.
  PutScheduleField(1114, HalfRoundedUp(ScheduleFieldUnits(1106)));
  PutScheduleField(1115, HalfRoundedUp(ScheduleFieldUnits(1109)));
  const TMoneyUnits collectableLeft =
      ScheduleWhole(table.UnappliedCollectablePrior) + ScheduleWhole(table.UnappliedCollectableCurrent);
  // Each part loses its cents before the addition, so 10.60 and 10.60 give 20, not 21.
  const TMoneyUnits otherLeft = ScheduleWhole(table.UnappliedOtherPrior) + ScheduleWhole(table.UnappliedOtherCurrent);
  PutScheduleField(1132, collectableLeft);
  PutScheduleField(1133, otherLeft);
  SetFieldVal(175, FromUnits(collectableLeft + otherLeft), false);
  // Fields 1116 to 1124 are not set in this function; their values come from the worksheet as
  // selected.
  PutScheduleField(1125, ScheduleFieldUnits(1116) + ScheduleFieldUnits(1119) + ScheduleFieldUnits(1122));
  PutScheduleField(1126, ScheduleFieldUnits(1114) + ScheduleFieldUnits(1115) + ScheduleFieldUnits(1117) +
                             ScheduleFieldUnits(1120) + ScheduleFieldUnits(1123));
  PutScheduleField(1127, ScheduleFieldUnits(1118) + ScheduleFieldUnits(1121) + ScheduleFieldUnits(1124));
  // What is left of each method after its reductions: 101 of discount gain in 1112 less 51 in 1126
  // leaves 50 in 1129.
  PutScheduleField(1128, ScheduleFieldUnits(1111) - ScheduleFieldUnits(1125));
  PutScheduleField(1129, ScheduleFieldUnits(1112) - ScheduleFieldUnits(1126));
  PutScheduleField(1130, ScheduleFieldUnits(1113) - ScheduleFieldUnits(1127));
  const TMoneyUnits net = ScheduleFieldUnits(1128) + ScheduleFieldUnits(1129) + ScheduleFieldUnits(1130);
  PutScheduleField(1131, net);
  SetCGTNetCapitalGain(FromUnits(net));

  // Cleared first so that a rebuild without any TN amounts leaves the box unticked.
  SetFieldUnchecked(2769);
  const TMoneyUnits tofaDiscount = sums[1174], tofaOther = sums[1175], tofaLoss = sums[1176];
  if (tofaDiscount > 0 || tofaOther > 0 || tofaLoss > 0) SetFieldChecked(2769);
  PutScheduleField(1174, tofaDiscount);
  PutScheduleField(1175, tofaOther);
  PutScheduleField(1176, tofaLoss);
  StoreWorksheet(469, 1);
}
