// The deferred gains, the small business concessions and the scrip for scrip rollovers of the
// capital-gains item, and their parts of the CGT schedule.

#include "CGTConcessions.h"

#include "CGTCommon.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "TableLayouts.h"
#include "TableView.h"
#include "Worksheets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kScheduleKind = 469;
constexpr int kManualList = 1201;
constexpr int kTrustList = 1215;
constexpr int kConcessionList = 719;
const QString kConcessionHeading = QStringLiteral("SBAA concessions");

// A stored amount of an asset worksheet (number from 1); 0 when the worksheet has none.
double AssetValue(int kind, int number, int field) { return GetWorksheetFieldVal(kind, number - 1, field); }
bool AssetChecked(int kind, int number, int field) {
  const QVariant v = GetWorksheetValue(kind, number - 1, field);
  return v.typeId() == QMetaType::Bool && v.toBool();
}
QString AssetText(int kind, int number, int field) { return GetWorksheetFieldStr(kind, number - 1, field); }

QString WholeText(double value) { return FloatToFixedStr(10, 0, value); }
// A plain amount, entered zeros read as 0.
double Above(double value, double floor) { return value > floor ? value : 0; }

// A cell's amount in units (blank or not a number: 0).
TMoneyUnits CellUnits(const QString& text) { return NumberCellUnits(text); }

// The stored cell of a worksheet's list field, read without selecting it; null when none.
const QStringList* WorksheetList(int kind, int number, int field) {
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records) return nullptr;
  const QStringList* found = nullptr;
  records->ForEachRecordOf(number, [&](const TWorksheetRecord& r) {
    if (r.field == field && r.cell.list) found = r.cell.list.get();
  });
  return found;
}

// Worksheet `number` of a kind is stored; the worksheets below it are stored first (as empty
// ones) where they are missing, so that the numbers run without a gap.
void FillWorksheetsBelow(int kind, int number) {
  for (int n = GetWorksheetCount(kind) + 1; n < number; ++n) {
    SelectWorksheet(kind, n);
    StoreWorksheet(kind, n);
  }
}

// Where a row keeps its concessions: a worksheet of a kind; kind 0 when the row names none.
struct TConcessionStore {
  int kind = 0;
  int number = 0;
  bool operator==(const TConcessionStore&) const = default;
};
bool IsAssetKind(int kind) {
  return (kind >= 451 && kind <= 462) || kind == 1869 || kind == 1870 || kind == 1906 || kind == 1907 || kind == 2017;
}

TConcessionStore StoreOf(const TConcessionRow& row) {
  bool kindOk = false, numberOk = false;
  const int kind = row[TConcessionGrid::Wsheet].trimmed().toInt(&kindOk);
  const int number = row[TConcessionGrid::Number].trimmed().toInt(&numberOk);
  if (!kindOk || !numberOk || number < 0) return {};
  if (kind == kManualList || kind == kTrustList) {
    if (!IsStorableWorksheetNumber(number + 1)) return {};
    return {kind, number + 1};
  }
  // An asset's own worksheet, which must exist: no worksheet is begun here.
  if (!IsAssetKind(kind) || number < 1 || number > GetWorksheetCount(kind)) return {};
  if (AssetText(kind, number, 710).isEmpty() && AssetText(kind, number, 714).isEmpty()) return {};
  return {kind, number};
}

// The store of each row (kind 0 for a row without a description).
std::vector<TConcessionStore> RowStores(const std::vector<TConcessionRow>& rows) {
  std::vector<TConcessionStore> stores(rows.size());
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].HasDescription()) stores[i] = StoreOf(rows[i]);
  return stores;
}

// The three amounts of a code in a store's list; false when the list holds none for it.
bool ConcessionsOfCode(const QStringList& list, const QString& code, QStringList& amounts) {
  if (code == QLatin1String("C")) {
    if (list.size() < 4) return false;
    amounts = list.mid(1, 3);
    return true;
  }
  for (int i = 4; i + 3 < list.size(); i += 4)
    if (list[i] == code) {
      amounts = list.mid(i + 1, 3);
      return true;
    }
  return false;
}

}  // namespace

// ---- deferred and exempt gains ----------------------------------------------------------------------

double DeferredAmount(double indexed, double discount, double other) {
  if (discount != 0 && indexed == 0 && other == 0) return discount;
  if (other != 0 && indexed == 0 && discount == 0) return other;
  if (indexed != 0 && discount != 0 && discount / 2 > indexed) return indexed;
  if (discount != 0) return discount;
  return indexed;
}

TDeferredGains CollectDeferredGains() {
  TDeferredGains out;
  using C = TCGTChoiceGrid;
  // The manual rows the user defers (their cells as the choice table's columns 0-20, but for cell
  // 10, where the user answers whether to defer the gain).
  constexpr int kUserDefers = 10;
  for (const TTableRow& r : TTableView(TTableLayout{kManualList, 21})) {
    if (r.Text(kUserDefers).trimmed() != QLatin1String("Yes") || r.Blank(C::Description)) continue;
    const double i = r.Amount(C::IndexedGain), d = r.Amount(C::DiscountGain), o = r.Amount(C::OtherGain);
    out.rows.push_back({r.Text(C::Description), r.Text(C::AssetTypeCode).trimmed(), FloatText(i), FloatText(d),
                        FloatText(o), WholeText(DeferredAmount(i, d, o)), QStringLiteral("Other"), i});
  }
  for (int kind = 451; kind <= 462; ++kind) {
    const int count = GetWorksheetCount(kind);
    for (int n = 1; n <= count; ++n) {
      const bool deferred = AssetChecked(kind, n, 1148), exempt = AssetChecked(kind, n, 746),
                 marriage = AssetChecked(kind, n, 722);
      const QString type = AssetText(kind, n, 714).trimmed();
      if (!(deferred || exempt || marriage) || type.isEmpty() || AssetValue(kind, n, 1141) > 0) continue;
      const double i = Above(AssetValue(kind, n, 1132), 0.0011), d = Above(AssetValue(kind, n, 1135), 0.0011),
                   o = Above(AssetValue(kind, n, 1138), 0.0011);
      const auto gainText = [](double v) { return v > 0 ? WholeText(v) : QString(); };
      const double amount = DeferredAmount(i, d, o);
      QString reason = QStringLiteral("Other");
      if (marriage)
        reason = QStringLiteral("Marriage breakdown");
      else if (exempt)
        reason = QStringLiteral("Small business 15-year exemption");
      else if (AssetChecked(kind, n, 724) && deferred)
        reason = QStringLiteral("Scrip for scrip rollover");
      if (!marriage && exempt) {
        out.exemptTotal += amount;
        if (out.exemptionCode.isEmpty()) out.exemptionCode = type.left(1);
      }
      out.rows.push_back(
          {AssetText(kind, n, 710), type, gainText(i), gainText(d), gainText(o), WholeText(amount), reason, i});
    }
  }
  std::stable_sort(out.rows.begin(), out.rows.end(), [](const TDeferredGainRow& a, const TDeferredGainRow& b) {
    return a.indexedValue > b.indexedValue;
  });
  return out;
}

void StoreDeferredGains(const TDeferredGains& gains) {
  SelectWorksheet(kScheduleKind, 1);
  SetFieldVal(1134, gains.exemptTotal);
  SetFieldStr(1135, gains.exemptionCode);
  StoreWorksheet(kScheduleKind, 1);
}

// ---- small business concessions ---------------------------------------------------------------------

QString ConcessionRowCode(const TConcessionRow& row) {
  const int kind = row[TConcessionGrid::Wsheet].trimmed().toInt();
  if (kind == kManualList) return QStringLiteral("C");
  // A worksheet's own disposal; otherwise a trust category, told by the column of its gain.
  if (kind != kTrustList && !row[TConcessionGrid::Description].contains(QLatin1String(" - Trust SBAA/")))
    return QStringLiteral("C");
  if (!row[TConcessionGrid::IndexedGain].trimmed().isEmpty()) return QStringLiteral("A3");
  if (!row[TConcessionGrid::DiscountGain].trimmed().isEmpty()) return QStringLiteral("A6");
  return QStringLiteral("A9");
}

void LoadConcessions(std::vector<TConcessionRow>& rows) {
  // Each row's store, and the first row with a description of each store, found once.
  const std::vector<TConcessionStore> stores = RowStores(rows);
  std::map<std::pair<int, int>, size_t> firstOfStore;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].HasDescription()) firstOfStore.try_emplace({stores[i].kind, stores[i].number}, i);
  for (size_t i = 0; i < rows.size(); ++i) {
    TConcessionRow& row = rows[i];
    if (!row.HasDescription()) continue;
    const TConcessionStore store = stores[i];
    if (!store.kind) continue;
    const QStringList* list = WorksheetList(store.kind, store.number, kConcessionList);
    if (!list || list->isEmpty()) continue;
    const QString code = ConcessionRowCode(row);
    QStringList amounts;
    if (!ConcessionsOfCode(*list, code, amounts)) {
      // A list written before the rows of a store were kept apart holds one set of amounts:
      // they belong to the first row of that store that has no code of its own in the list.
      if (list->size() != 4) continue;
      if (firstOfStore.at({store.kind, store.number}) != i) continue;
      amounts = list->mid(1, 3);
    }
    for (int k = 0; k < 3; ++k)
      if (!amounts[k].isEmpty()) row[TConcessionGrid::SBAAR + k] = amounts[k];
  }
}

void StoreConcessions(const std::vector<TConcessionRow>& rows) {
  // The rows with a description of each store, in their order, the stores in the order of their
  // first row; a store's worksheet neither begins nor ends an asset, so the stores are found once.
  const std::vector<TConcessionStore> stores = RowStores(rows);
  std::vector<std::vector<size_t>> groups;
  std::map<std::pair<int, int>, size_t> groupOfStore;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].HasDescription() || !stores[i].kind) continue;
    const auto [at, added] = groupOfStore.try_emplace({stores[i].kind, stores[i].number}, groups.size());
    if (added) groups.emplace_back();
    groups[at->second].push_back(i);
  }
  for (const std::vector<size_t>& group : groups) {
    const TConcessionStore store = stores[group.front()];
    // Every row of this store, each under its code.
    QStringList list{kConcessionHeading, QString(), QString(), QString()};
    for (size_t i : group) {
      const TConcessionRow& other = rows[i];
      const QString code = ConcessionRowCode(other);
      const QStringList amounts{other[TConcessionGrid::SBAAR], other[TConcessionGrid::SBRE],
                                other[TConcessionGrid::SBRO]};
      if (code == QLatin1String("C")) {
        for (int k = 0; k < 3; ++k) list[1 + k] = amounts[k];
      } else {
        list << code << amounts;
      }
    }
    FillWorksheetsBelow(store.kind, store.number);
    SelectWorksheet(store.kind, store.number);
    SetFieldLst(kConcessionList, list);
    StoreWorksheet(store.kind, store.number);
  }
}

TConcessionFault CheckConcessions(const std::vector<TConcessionRow>& rows) {
  using G = TConcessionGrid;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TConcessionRow& row = rows[i];
    if (!row.HasDescription()) continue;
    TMoneyUnits gain;
    if (!row[G::IndexedGain].trimmed().isEmpty())
      gain = CellUnits(row[G::IndexedGain]);
    else if (!row[G::DiscountGain].trimmed().isEmpty())
      gain = CellUnits(row[G::DiscountGain]);
    else if (!row[G::OtherGain].trimmed().isEmpty())
      gain = CellUnits(row[G::OtherGain]);
    const TMoneyUnits a = CellUnits(row[G::SBAAR]), e = CellUnits(row[G::SBRE]), r = CellUnits(row[G::SBRO]);
    const int row0 = static_cast<int>(i);
    for (int c : {G::SBAAR, G::SBRE, G::SBRO})
      if (CellUnits(row[c]) < TMoneyUnits())
        return {row0, QStringLiteral("A concession cannot be a negative amount."), c};
    if (gain < a * 2)
      return {row0, QStringLiteral("The SBAA reduction cannot be greater than 50% of the capital gain shown."),
              G::SBAAR};
    if (gain - a < e)
      return {row0,
              QStringLiteral("The SBRE concession cannot exceed the amount of the capital gain shown less any SBAA "
                             "reduction applied."),
              G::SBRE};
    if (gain - a < r)
      return {row0,
              QStringLiteral("The SBRO concession cannot exceed the amount of the capital gain shown less any SBAA "
                             "reduction applied."),
              G::SBRO};
    if (gain - a < e + r)
      return {row0,
              QStringLiteral("The total SBRE and SBRO concession applied cannot be greater than the amount of the "
                             "capital gain shown less any SBAA reduction applied."),
              G::SBRE};
  }
  return {};
}

void StoreConcessionTotals(const std::vector<TConcessionRow>& rows) {
  using G = TConcessionGrid;
  // [concession][method]: SBAAR, SBRE, SBRO by indexation, discount, other.
  TMoneyUnits sums[3][3];
  for (const TConcessionRow& row : rows) {
    if (!row.HasDescription()) continue;
    for (int m = 0; m < 3; ++m) {
      if (row[G::IndexedGain + m].trimmed().isEmpty()) continue;
      for (int k = 0; k < 3; ++k) sums[k][m] += CellUnits(row[G::SBAAR + k]);
    }
  }
  SelectWorksheet(kScheduleKind, 1);
  for (int k = 0; k < 3; ++k)
    for (int m = 0; m < 3; ++m) SetFieldVal(1116 + 3 * k + m, RoundEven(FromUnits(sums[k][m])));
  const auto v = [](int field) { return GetFieldVal(field, true); };
  SetFieldVal(1125, v(1116) + v(1119) + v(1122));
  SetFieldVal(1126, v(1114) + v(1115) + v(1117) + v(1120) + v(1123));
  SetFieldVal(1127, v(1118) + v(1121) + v(1124));
  SetFieldVal(1128, v(1111) - v(1125));
  SetFieldVal(1129, v(1112) - v(1126));
  SetFieldVal(1130, v(1113) - v(1127));
  SetFieldVal(1131, v(1128) + v(1129) + v(1130));
  SetCGTNetCapitalGain(v(1131));
  StoreWorksheet(kScheduleKind, 1);
}

// ---- scrip for scrip --------------------------------------------------------------------------------

const char* const kScripMismatchMessage =
    "Market value of replacement plus other consideration must equal total capital proceeds.";

std::vector<TScripRow> CollectScripRows() {
  std::vector<TScripRow> rows;
  for (int kind : {451, 452}) {
    const int count = GetWorksheetCount(kind);
    for (int n = 1; n <= count; ++n) {
      if (!AssetChecked(kind, n, 724) || !AssetChecked(kind, n, 1148)) continue;
      const double costBase =
          AssetValue(kind, n, 1134) > 0.0011 ? AssetValue(kind, n, 1134) : Above(AssetValue(kind, n, 1137), 0);
      const double proceeds =
          AssetValue(kind, n, 1133) > 0.0011 ? AssetValue(kind, n, 1133) : Above(AssetValue(kind, n, 1136), 0);
      rows.push_back({AssetText(kind, n, 710), WholeText(costBase), WholeText(Above(AssetValue(kind, n, 1146), 0)),
                      WholeText(Above(AssetValue(kind, n, 1147), 0)), WholeText(proceeds), WholeText(kind),
                      WholeText(n)});
    }
  }
  return rows;
}

int FirstScripMismatch(const std::vector<TScripRow>& rows) {
  const auto whole = [](const QString& cell) { return CellUnits(cell) / UNITS_PER_DOLLAR; };
  for (size_t i = 0; i < rows.size(); ++i) {
    const TScripRow& r = rows[i];
    const TMoneyUnits proceeds = whole(r[TScripGrid::Proceeds]);
    const TMoneyUnits sum = (CellUnits(r[TScripGrid::MarketValue]) + CellUnits(r[TScripGrid::Cash])) / UNITS_PER_DOLLAR;
    if (proceeds != sum) return static_cast<int>(i);
  }
  return -1;
}

void StoreScripRows(const std::vector<TScripRow>& rows) {
  TMoneyUnits totals[3];
  bool any = false;
  for (const TScripRow& r : rows) {
    if (r[TScripGrid::Description].trimmed().isEmpty()) continue;
    for (int c = 0; c < 3; ++c) totals[c] += CellUnits(r[TScripGrid::CostBase + c]);
    if (&r == &rows.front()) any = true;
    bool kindOk = false, numberOk = false;
    const int kind = r[TScripGrid::Wsheet].trimmed().toInt(&kindOk);
    const int number = r[TScripGrid::Number].trimmed().toInt(&numberOk);
    // Only a share or trust worksheet that exists takes the amounts.
    if (!kindOk || !numberOk || (kind != 451 && kind != 452) || number < 1 || number > GetWorksheetCount(kind))
      continue;
    SelectWorksheet(kind, number);
    SetFieldVal(1146, FromUnits(CellUnits(r[TScripGrid::MarketValue])));
    SetFieldVal(1147, FromUnits(CellUnits(r[TScripGrid::Cash])));
    StoreWorksheet(kind, number);
  }
  SelectWorksheet(kScheduleKind, 1);
  if (any)
    SetFieldChecked(1136);
  else
    SetFieldUnchecked(1136);
  SetFieldVal(1137, FromUnits(totals[0]));
  SetFieldVal(1138, FromUnits(totals[1]));
  SetFieldVal(1139, FromUnits(totals[2]));
  StoreWorksheet(kScheduleKind, 1);
}
