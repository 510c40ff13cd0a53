/*
 * Combines partnership, trust and managed-fund amounts into the totals of item 13. The partnership
 * and trust setters store their screen's amounts, the managed-fund calculation adds up the fund
 * worksheets and brings the credit grid into line, and each then runs CalcItem13Totals, which
 * reads what they stored and goes on to the merged list and the capital gains steps. An
 * entered-zero marker runs through the code to tell a zero that belongs to a filled item from an
 * item with nothing in it.
 */
#include "Item13Totals.h"

#include "CGTAnswers.h"
#include "CalcFields.h"
#include "ForeignIncome.h"
#include "Worksheets.h"

#include <cstdlib>
#include <vector>

namespace {
constexpr int kManagedFundKind = 799;
constexpr int kFundGrid = 1563;
constexpr int kFundGridWidth = 4;

// Within 0.005 of the entered-zero marker (0 and blank included).
bool NearMarker(TMoneyUnits u) { return Abs(u - ENTERED_ZERO_UNITS) <= 50; }
// A screen's column total, entered zeros read as 0.
TMoneyUnits Amount(double a) { return (a > 0.0 && a < 0.005) ? 0 : ToUnits(a); }

// A distribution total: the amount, the marker when it is near the marker, and 0 when nothing
// of the item is there at all.
void PutDistribution(int field, double amount, bool nothingElse) {
  const TMoneyUnits u = ToUnits(amount);
  if (!NearMarker(u))
    PutUnits(field, u);
  else
    PutUnits(field, nothingElse ? 0 : ENTERED_ZERO_UNITS);
}
}  // namespace

void SetPartnershipTotals(const TPartnershipAmounts& a) {
  // Despite its name, ppOther is true when the other three amounts are all zero or marker, that
  // is, when there is nothing else. A total of 0 beside a real amount in one of them is therefore
  // stored as the marker.
  const bool ppOther = NearMarker(ToUnits(a[4])) && NearMarker(ToUnits(a[2])) && NearMarker(ToUnits(a[3]));
  PutDistribution(146, a[0], !GridColumnHasAmount(894, 1, 16) && ppOther);
  const bool nonPPOther = NearMarker(ToUnits(a[7])) && NearMarker(ToUnits(a[5])) && NearMarker(ToUnits(a[6]));
  PutDistribution(151, a[1], !GridColumnHasAmount(894, 2, 16) && nonPPOther);
  // Position i here belongs to amount i of the array, so both must keep the same order. The loop
  // starts at 2 because 146 and 151 were already written with their marker handling.
  static constexpr int kFields[] = {146, 151, 820, 1226, 2820, 821, 1228, 2821, 896, 898, 899, 1567, 2582};
  for (size_t i = 2; i < a.size(); ++i) SetFieldVal(kFields[i], a[i]);
  // Amount drops the markers first, so that two entered zeros do not add up to a small sum.
  PutUnits(419, Amount(a[4]) + Amount(a[3]));
  PutUnits(420, Amount(a[7]) + Amount(a[6]));
  CalcItem13Totals();
}

void SetTrustTotals(int gridColumns, const TTrustAmounts& a) {
  PutDistribution(147, a[0], !GridColumnHasAmount(895, 1, gridColumns) && NearMarker(ToUnits(a[3])));
  static constexpr int kFields[] = {147, 1568, 822, 421, 823, 1569, 903, 1570, 1571, 907, 1573, 2583};
  for (size_t i = 1; i < a.size(); ++i) SetFieldVal(kFields[i], a[i]);
  CalcItem13Totals();
}

void CalcItem13Totals() {
  const bool trustNonPP = GridColumnHasAmount(895, 2, 14);
  TMoneyUnits c = FieldUnits(1551) + FieldUnits(1568);
  if (NearMarker(c)) {
    const bool nothing =
        !trustNonPP && !FieldChecked(2181) && NearMarker(RawFieldUnits(1569)) && NearMarker(RawFieldUnits(1552));
    c = nothing ? 0 : ENTERED_ZERO_UNITS;
  }
  PutUnits(152, c);
  // With no fund worksheet and no amount in column 2 of list 895, the field is emptied whatever
  // was put there just before, marker included.
  if (!HasWorksheets(kManagedFundKind) && !trustNonPP) ClearField(152);

  PutUnits(422, FieldUnits(1552) + FieldUnits(1569));
  PutUnits(905, FieldUnits(1553) + FieldUnits(1570));
  PutUnits(906, FieldUnits(1554) + FieldUnits(1571));
  PutUnits(160, FieldUnits(1555) + FieldUnits(1575));
  PutUnits(1583, SumFieldUnits({1567, 1573, 1556}));
  MergeItem13Lists(nullptr, nullptr);
  UpdateCGTEventAnswer();
  UpdateNetCapitalGain();
  UpdateTotalCurrentYearCapitalGains();
  EmptyRecalcStep();
  PutUnits(2585, FieldUnits(2584) + FieldUnits(2583));
}

// A null argument stands for the stored list, 1574 for listA and 1563 for listB. The rows of listB
// come first in 410.
void MergeItem13Lists(const QStringList* listA, const QStringList* listB) {
  if (!listA) listA = GetFieldLst(1574);
  if (!listB) listB = GetFieldLst(1563);
  QStringList merged;
  if (listB) merged << *listB;
  if (listA) merged << *listA;
  SetFieldLst(410, merged);
  PutUnits(160, FieldUnits(1555) + FieldUnits(1575));
  PutUnits(1391, FieldUnits(2072) + FieldUnits(1576));
  PutUnits(1392, FieldUnits(1566) + FieldUnits(1577));
}

bool GridColumnHasAmount(int listField, int column, int width) {
  const QStringList* lines = GetFieldLst(listField);
  if (!lines || width <= 0) return false;
  // The list holds the rows one after another, so with a width of 16 column 2 is read at positions
  // 2, 18, 34 and so on. Negative amounts count too, but a bare marker does not.
  for (qsizetype i = column; i < lines->size(); i += width) {
    const QString& cell = lines->at(i);
    if (!cell.trimmed().isEmpty() && Abs(TextUnits(cell)) > ENTERED_ZERO_UNITS) return true;
  }
  return false;
}

// Removes the first row of that name only and recomputes nothing. If the fund still has a credit
// above 0 and no other row, the next CalcManagedFundTotals adds a row again with an empty
// situation.
void DeleteManagedFundGridRow(const QString& fundName) {
  QStringList* lines = GetFieldLst(kFundGrid);
  if (!lines) return;
  for (qsizetype row = 0; row + kFundGridWidth <= lines->size(); row += kFundGridWidth) {
    if (lines->at(row).compare(fundName, Qt::CaseInsensitive) == 0) {
      lines->remove(row, kFundGridWidth);
      return;
    }
  }
}

// The result points into the caller's list, so it must not be kept once that list changes or goes
// away.
const TWorksheetRecord* FindFirstWorksheetRecord(const TWorksheetRecordList* list, int field) {
  if (!list) return nullptr;
  for (const TWorksheetRecord& r : *list)
    if (r.field == field) return &r;
  return nullptr;
}

bool WorksheetFieldStored(const TWorksheetRecordList* list, int field) {
  return FindFirstWorksheetRecord(list, field) != nullptr;
}

void EmptyRecalcStep() {}

void CalcManagedFundTotals() {
  static constexpr int kTotals[13] = {1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 1559, 1560, 1561, 2070, 2584};
  for (int f : kTotals) ClearField(f);

  struct TFund {
    QString name;
    TMoneyUnits credit = 0;
    bool matched = false;
  };
  std::vector<TFund> funds;
  if (HasWorksheets(kManagedFundKind)) {
    TMoneyUnits sums[13] = {};
    const int count = GetWorksheetCount(kManagedFundKind);
    for (int n = 1; n <= count; ++n) {
      LoadWorksheetForTotals(kManagedFundKind, n);
      // Window fields 711 to 723 line up with kTotals by position: 711 adds to 1551, 717 to 1557
      // and 723 to 2584. The credit kept for each fund, 715, is the one summed for 1555.
      for (int i = 0; i < 13; ++i) sums[i] += FieldUnits(711 + i);
      funds.push_back({GetFieldAsText(739), FieldUnits(715)});
    }
    ZeroWorksheetWindow();
    for (int i = 0; i < 13; ++i) PutUnits(kTotals[i], sums[i]);
    // A stored 717 with a zero total leaves the marker in 1557, so the test below still sees a
    // filled field and checks 1584.
    if (WorksheetFieldStored(WorksheetRecords(kManagedFundKind), 717) && FieldUnits(1557) == 0)
      PutUnits(1557, ENTERED_ZERO_UNITS);
  }

  if (FieldEmpty(1557)) {
    SetFieldUnchecked(1584);
  } else {
    SetFieldChecked(1584);
    if (!GetFMISEventAnswer().IsYes()) GetFMISEventAnswer().SetNo();
  }

  // The grid of credits by situation follows the funds: rows of funds that are gone or have no
  // credit go; funds with a credit and no row get one.
  if (!GetFieldLst(kFundGrid)) SetFieldLst(kFundGrid, QStringList());
  QStringList* grid = GetFieldLst(kFundGrid);
  // Goes from the last row up, because removing a row shifts the ones after it.
  for (qsizetype row = grid->size() / kFundGridWidth - 1; row >= 0; --row) {
    const QString name = grid->at(row * kFundGridWidth);
    TFund* match = nullptr;
    for (TFund& f : funds) {
      // A fund can claim one row only, so two funds of the same name keep two rows and a third row
      // of that name is removed.
      if (!f.matched && f.name.compare(name, Qt::CaseInsensitive) == 0) {
        match = &f;
        break;
      }
    }
    if (match) match->matched = true;
    if (!match || match->credit == 0) grid->remove(row * kFundGridWidth, kFundGridWidth);
  }
  for (const TFund& f : funds)
    if (!f.matched && f.credit > 0)
      *grid << f.name << QString() << QString() << QString::asprintf("%.2f", FromUnits(f.credit));

  TMoneyUnits legal = 0, nonResident = 0;
  for (qsizetype row = 0; row + kFundGridWidth <= grid->size(); row += kFundGridWidth) {
    bool isNumber = false;
    grid->at(row + 3).trimmed().toDouble(&isNumber);
    if (!isNumber) continue;
    const TMoneyUnits credit = TextUnits(grid->at(row + 3));
    const QString situation = grid->at(row + 1);
    if (situation == QLatin1String("Legal disability")) legal += credit;
    if (situation == QLatin1String("Non-resident beneficiary")) nonResident += credit;
  }
  PutUnits(2072, legal);
  PutUnits(1566, nonResident);
  // Replaces the worksheet sum put in 1555 earlier with the grid's credits that have one of the
  // two situations. Rows of 120.00 for legal disability, 80.00 for a non-resident and 50.00 with
  // no situation give 200, so a newly added row counts only once its situation is chosen.
  PutUnits(1555, legal + nonResident);

  // Comes last because 160, 1391 and 1392 are built from the 1555, 2072 and 1566 just written, and
  // the foreign totals read 1559, 1560, 1561 and 2070.
  CalcItem13Totals();
  RecalcForeignIncome();
}

// Asking this question, like the two below, reruns the whole calculation and so rewrites the
// totals and the credit grid; it is not a plain read.
bool ManagedFundsHaveTrustIncome() {
  CalcManagedFundTotals();
  for (int f : {1551, 1552, 1553, 1554, 1556})
    if (FieldNotEmpty(f)) return true;
  return false;
}

bool ManagedFundsHaveCapitalGains() {
  CalcManagedFundTotals();
  return FieldNotEmpty(1557) || FieldNotEmpty(1558);
}

bool ManagedFundsHaveForeignIncome() {
  CalcManagedFundTotals();
  for (int f : {1559, 1560, 1561, 2070})
    if (FieldNotEmpty(f)) return true;
  return false;
}
