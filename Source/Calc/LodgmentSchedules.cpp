/*
 * Builds the lodgment schedules from tables, stored worksheets and return fields: payment summary
 * rows, the health insurance grid and the capital allowances schedule. The first two flatten
 * tables into lists with a fixed number of cells per row, which readers must step through by that
 * number. The capital allowances builder scans the asset worksheets without selecting them, fills
 * the depreciation totals through SetDepreciationTotals, and writes worksheet 13 only when the
 * schedule is required. DepreciationPresent is state shared beyond a single call.
 */
#include "LodgmentSchedules.h"

#include "CalcFields.h"
#include "DateText.h"
#include "FieldTests.h"
#include "WorksheetTotals.h"
#include "Worksheets.h"
#include "YearConstants.h"

#include <vector>

namespace {
// Trims before cutting, so leading blanks do not use up the allowed length.
QString Cut(const QString& text, int length) { return text.trimmed().left(length); }

// ---- payment summaries -------------------------------------------------------------------

void AddSummaryRow(QStringList& out, const QString& code, const QString& abn, const QString& withheld,
                   const QString& gross, const QString& type, const QString& name, bool typeCounts) {
  QString cleanAbn = abn.trimmed();
  cleanAbn.remove(QChar(' '));
  const QString w = Cut(withheld, 9), g = Cut(gross, 8), t = Cut(type, 1), n = Cut(name, 38);
  // typeCounts is false where the caller passes a constant type; otherwise that constant would
  // keep a blank row alive.
  if (cleanAbn.isEmpty() && w.isEmpty() && g.isEmpty() && (!typeCounts || t.isEmpty()) && n.isEmpty()) return;
  // Always six cells per row, even when some are empty, so the list stays aligned.
  out << code << cleanAbn << w << g << t << n;
}

// ---- depreciating assets -----------------------------------------------------------------

const QString kBuildings = QStringLiteral("Buildings");
// These texts are compared with field 1116 character for character, so a changed wording would
// stop matching stored worksheets.
const QString kMotorVehicles = QStringLiteral("Motor vehicles");
const QString kOtherThanMotorVehicles = QStringLiteral("Other than motor vehicles");
const QString kIntangible = QStringLiteral("Intangible depreciating asset");

// A stored worksheet read without selecting it.
struct TStored {
  int kind;
  int index;
  TMoneyUnits Raw(int field) const { return WorksheetUnits(kind, index, field, false); }
  TMoneyUnits Val(int field) const { return WorksheetUnits(kind, index, field, true); }
  bool Checked(int field) const { return GetWorksheetValue(kind, index, field).toBool(); }
  QString Text(int field) const { return GetWorksheetFieldStr(kind, index, field); }
  bool DateInYear(int field) const {
    const QDate d = ParseShortDate(Text(field).left(10));
    // Both ends are included: 1 July of the starting year and the year's end date count. A missing
    // or unreadable date is never in the year.
    return d.isValid() && d >= QDate(INCOME_YEAR_START, 7, 1) && d <= IncomeYearEndDate();
  }
};

// Adds to a cost total; a total that holds only the zero marker starts again from 0, so the
// marker never ends up inside a sum.
void AddTo(TMoneyUnits& total, TMoneyUnits amount) {
  // Adding 500 to a total that holds only the marker gives 500. Adding 0 leaves the marker in
  // place.
  if (total == ENTERED_ZERO_UNITS && amount != 0) total = 0;
  total += amount;
}

std::vector<int> DepreciatingAssetKinds() {
  std::vector<int> kinds{10, 11, 12};
  for (int k = 1725; k <= 1824; ++k) kinds.push_back(k);
  return kinds;
}
}  // namespace

QStringList PSIPaymentSummaryRows() {
  QStringList rows;
  // Depends on 386, which CalcAttributedPSITotals fills, so that total has to be current before
  // the rows are built. The business payments table further down has no such condition.
  if (RawFieldUnits(386) > 0) {
    using T = TAttributedPSITable;
    for (const TTableRow& r : TTableView(T::Layout))
      AddSummaryRow(rows, QStringLiteral("P"), r.Text(T::PayerABN), r.Text(T::TaxWithheld), r.Text(T::Income),
                    QStringLiteral("A"), r.Text(T::PayerName), false);
  }
  if (RawFieldUnits(387) != 0) {
    using T = TPSIBusinessTable;
    for (const TTableRow& r : TTableView(T::Layout))
      AddSummaryRow(rows, QStringLiteral("P"), r.Text(T::PayerABN), r.Text(T::TaxWithheld), r.Text(T::Income),
                    r.Text(T::PaymentType).left(1), r.Text(T::PayerName), true);
  }
  {
    using T = TBusinessPaymentsTable;
    for (const TTableRow& r : TTableView(T::Layout))
      AddSummaryRow(rows, QStringLiteral("B"), r.Text(T::PayerABN), r.Text(T::TaxWithheld), r.Text(T::Income),
                    r.Text(T::PaymentType).left(1), r.Text(T::PayerName), true);
  }
  return rows;
}

void BuildPSIPaymentSummaryGrid() {
  const QStringList rows = PSIPaymentSummaryRows();
  if (rows.isEmpty())
    ClearField(600);
  else
    SetFieldLst(600, rows);
}

void BuildHealthInsuranceGrid() {
  // Cleared up front because the loop below writes only as many slots as there are policies; slots
  // of removed policies would otherwise remain.
  for (int f = 910; f <= 918; ++f) ClearField(f);
  for (int f = 523; f <= 528; ++f) ClearField(f);
  QStringList policies;
  if (RawFieldUnits(106) > 0) {
    // T5Grid: 0 TypeOfCover, 1 InsurerID, 2 MshipNo, 9 OtherFundDetails.
    for (const TTableRow& r : TTableView(T5Grid))
      policies << Cut(r.Text(1), 30) << Cut(r.Text(2), 30) << Cut(r.Text(0), 30) << Cut(r.Text(9), 30)
               << QStringLiteral("T5");
  }
  {
    using T = TSurchargeCoverTable;
    for (const TTableRow& r : TTableView(T::Layout))
      policies << Cut(r.Text(T::InsurerID), 30) << Cut(r.Text(T::MembershipNo), 30) << Cut(r.Text(T::TypeOfCover), 30)
               << Cut(r.Text(T::Details), 30) << QStringLiteral("M2");
  }
  SetFieldLst(973, policies);
  QStringList others;
  // Both loops above append five cells per policy: insurer, membership number, cover, details and
  // source. The indexes p * 5 to p * 5 + 3 rely on that.
  const int count = static_cast<int>(policies.size() / 5);
  for (int p = 0; p < count; ++p) {
    const QString id = Cut(policies[p * 5].toUpper(), 3);
    const QString member = Cut(policies[p * 5 + 1].toUpper(), 15);
    const QString cover = Cut(policies[p * 5 + 2], 1);
    const QString details = Cut(policies[p * 5 + 3], 30);
    // Tested on the first three letters in upper case, so "Other fund" matches as well.
    if (id == QLatin1String("OTH")) others << id << details;
    if (p < 3) {
      SetFieldStr(910 + 3 * p, id);
      SetFieldStr(911 + 3 * p, member);
      SetFieldStr(912 + 3 * p, cover);
    } else if (p == 3) {
      SetFieldStr(523, id);
      SetFieldStr(524, member);
      SetFieldStr(525, cover);
    }
    // The fourth policy has its own slot at 523 to 525; it and any later ones also set the
    // attachment text. The full list stays in 973.
    if (p >= 3) {
      ClearField(526);
      SetFieldStr(527, QStringLiteral("See Attachments"));
      ClearField(528);
    }
  }
  SetFieldLst(974, others);
}

bool CapitalAllowancesScheduleRequired() {
  // Any amount in one of these three fields rules the schedule out, whatever the thresholds say.
  if (RawFieldUnits(1342) != 0 || RawFieldUnits(1343) != 0 || RawFieldUnits(1344) != 0) return false;
  // One limit exceeded is enough, but it has to be exceeded: exactly 15,000 in 338 does not count.
  return FieldUnits(338) > 15000 * UNITS_PER_DOLLAR || FieldUnits(1345) > 75000 * UNITS_PER_DOLLAR ||
         FieldUnits(370) > 75000 * UNITS_PER_DOLLAR || FieldUnits(1235) > 1000 * UNITS_PER_DOLLAR;
}

void SetDepreciationTotals(double other718, double intangible718, double otherCost, double intangibleCost) {
  // Resetting to 0 lets the loop below write fresh totals, since it skips fields that are already
  // positive.
  if (HasWorksheets(12) || (HasWorksheets(5) && !FieldChecked(2467)))
    for (int f : {1345, 370, 1346, 371}) PutUnits(f, 0);
  // Without the reset, a positive field wins over the computed amount: 2,000 in 370 stays even if
  // otherCost is 5,000. A computed 0 is not written.
  for (auto [field, amount] : {std::pair{1345, intangibleCost}, std::pair{370, otherCost},
                               std::pair{1346, intangible718}, std::pair{371, other718}})
    if (!(FieldUnits(field) > 0) && ToUnits(amount) != 0) SetFieldVal(field, amount);
}

void BuildCapitalAllowancesSchedule() {
  const bool business = FieldNotEmpty(163) || FieldNotEmpty(164);
  bool presence = HasWorksheets(5);
  if (!presence) {
    bool poolKind = false;
    for (int k = 602; k <= 607 && !poolKind; ++k) poolKind = HasWorksheets(k);
    // A kind 5 worksheet is enough by itself; the pool kinds and kind 16 count only with an entry
    // in 163 or 164.
    presence = poolKind ? business : (HasWorksheets(16) && business);
  }
  // Only ever switched on here, so a value of true set earlier survives a run that finds no
  // worksheets.
  if (!DepreciationPresent) DepreciationPresent = presence;
  const bool required = CapitalAllowancesScheduleRequired();

  TMoneyUnits lowCost = 0, general = 0, motorVehicles = 0, newAssets = 0, newVehicles = 0;
  TMoneyUnits otherCost = 0, intangibleCost = 0, otherTermination = 0, intangibleTermination = 0;
  TMoneyUnits pool5[6] = {0, 0, 0, 0, 0, 0};  // the small business pool's 712, 715, 713, 716, 724, 718
  if (DepreciationPresent) {
    for (int kind : {11, 12}) {
      const int count = GetWorksheetCount(kind);
      for (int i = 0; i < count; ++i) {
        const TStored ws{kind, i};
        const QString category = ws.Text(1116);
        const TMoneyUnits cost = ws.Raw(746);
        if (ws.DateInYear(711)) {
          const bool other = category == kOtherThanMotorVehicles || category == kBuildings;
          const bool intangible = category == kIntangible;
          if (other) otherCost += cost;
          if (intangible) intangibleCost += cost;
          if (other || intangible) {
            // A cost of 999 goes to lowCost and one of exactly 1,000 to general. Motor vehicles
            // have their own total below, whatever they cost.
            AddTo(cost < 1000 * UNITS_PER_DOLLAR ? lowCost : general, cost);
            if (ws.Checked(1127)) newAssets += cost;
          }
          if (category == kMotorVehicles) {
            otherCost += cost;
            AddTo(motorVehicles, cost);
            if (ws.Checked(1127)) newVehicles += cost;
          }
        }
        // Independent of the purchase test above: an asset bought in an earlier year still counts
        // if its 717 date falls in this year.
        if (ws.DateInYear(717) && category != kBuildings)
          (category == kIntangible ? intangibleTermination : otherTermination) += ws.Val(718);
      }
      // Once one of the three totals holds a real amount, the empty ones show the marker. This
      // runs after each kind, so kind 12 may meet a marker left by kind 11, which AddTo then
      // replaces.
      if (lowCost > ENTERED_ZERO_UNITS || general > ENTERED_ZERO_UNITS || motorVehicles > ENTERED_ZERO_UNITS)
        for (TMoneyUnits* total : {&lowCost, &general, &motorVehicles})
          if (*total == 0) *total = ENTERED_ZERO_UNITS;
    }
    // Only the first kind 5 worksheet is read. Its 715 counts in both lowCost and otherCost.
    const TStored pool{5, 0};
    AddTo(lowCost, pool.Raw(715));
    otherCost += pool.Raw(715);
    otherTermination += pool.Val(718);
    const int poolFields[6] = {712, 715, 713, 716, 724, 718};
    for (int i = 0; i < 6; ++i) pool5[i] = pool.Raw(poolFields[i]);
  }
  if (!FieldChecked(2379))
    SetDepreciationTotals(FromUnits(otherTermination), FromUnits(intangibleTermination), FromUnits(otherCost),
                          FromUnits(intangibleCost));

  // Comes after SetDepreciationTotals, so those return fields are filled even when no schedule is
  // needed. An earlier schedule is dropped by clearing its worksheet list.
  if (!required) {
    ClearField(WORKSHEET_LIST_BASE + 13);
    return;
  }
  if (!DepreciationPresent) return;

  TMoneyUnits a = 0, b = 0, c = 0, d = 0, e = 0, otherBalancing = 0, vehicleBalancing = 0;
  for (int kind : DepreciatingAssetKinds()) {
    const int count = GetWorksheetCount(kind);
    for (int i = 0; i < count; ++i) {
      const TStored ws{kind, i};
      const QString category = ws.Text(1116);
      if (category == kBuildings) continue;
      a += ws.Val(719) - ws.Val(728);
      b += ws.Val(720);
      // A worksheet with both 745 and 1115 ticked counts its 725 once, in c.
      if (ws.Checked(745))
        c += ws.Val(725);
      else if (ws.Checked(1115))
        d += ws.Val(725);
      // Truncated per worksheet, before adding: two amounts of 10.60 give 20, not 21.
      e += TruncDollars(ws.Raw(726));
      if (ws.Checked(1125)) (category == kMotorVehicles ? vehicleBalancing : otherBalancing) += ws.Val(716);
    }
  }
  int pools = 0;
  TMoneyUnits poolTotals[5] = {0, 0, 0, 0, 0};
  static constexpr int kPoolFields[5] = {730, 720, 724, 725, 726};
  for (int kind : {16, 602, 605}) {
    const int count = GetWorksheetCount(kind);
    for (int i = 0; i < count; ++i) {
      ++pools;
      for (int k = 0; k < 5; ++k) poolTotals[k] += TStored{kind, i}.Val(kPoolFields[k]);
    }
  }

  // From here on, 711 to 744 are the schedule's own window fields, no longer those of the asset
  // worksheets. Everything taken from the assets was gathered before this point.
  SelectWorksheet(13, 1);
  for (int f = 711; f <= 744; ++f) ClearField(f);
  SetFieldStr(710, QStringLiteral("Capital allowances schedule 2010"));
  PutUnits(711, lowCost);
  PutUnits(712, general);
  PutUnits(713, motorVehicles);
  // At most one of 714 and 715 ends up ticked: 715 when there are new assets or vehicles, 714 when
  // there are only other costs, and neither when there are no costs.
  if (newAssets > 0 || newVehicles > 0) {
    SetFieldChecked(715);
    SetFieldUnchecked(714);
  } else {
    if (lowCost > 0 || general > 0 || motorVehicles > 0)
      SetFieldChecked(714);
    else
      SetFieldUnchecked(714);
    SetFieldUnchecked(715);
  }
  PutUnits(716, newAssets);
  PutUnits(717, newVehicles);
  const TMoneyUnits assetTotals[5] = {a, b, c, d, e};
  for (int k = 0; k < 5; ++k) PutUnits(718 + k, assetTotals[k]);
  // 727, 728, 729, 734, 735, 736 := the pool's 715, 713, 724, 712, 716, 718.
  PutUnits(727, pool5[1]);
  PutUnits(728, pool5[2]);
  PutUnits(729, pool5[4]);
  PutUnits(734, pool5[0]);
  PutUnits(735, pool5[3]);
  PutUnits(736, pool5[5]);
  // Unlike the pair above, exactly one of 730 and 731 is always ticked.
  if (otherBalancing > 0 || vehicleBalancing > 0) {
    SetFieldChecked(731);
    SetFieldUnchecked(730);
  } else {
    SetFieldChecked(730);
    SetFieldUnchecked(731);
  }
  PutUnits(732, otherBalancing);
  PutUnits(733, vehicleBalancing);
  // The field holds money units, so the count is scaled to dollars: three pools are stored as
  // 3.00.
  PutUnits(737, static_cast<TMoneyUnits>(pools) * UNITS_PER_DOLLAR);
  for (int k = 0; k < 5; ++k) PutUnits(738 + k, poolTotals[k]);
  PutUnits(743, 0);
  PutUnits(744, 0);
  // Until this call the schedule exists only in the window fields.
  StoreWorksheet(13, 1);
}
