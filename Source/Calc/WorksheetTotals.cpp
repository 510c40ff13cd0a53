#include "WorksheetTotals.h"

#include "AnnuityRuling.h"
#include "CalcFields.h"
#include "Item13Totals.h"
#include "ItemTotals.h"
#include "WorksheetList.h"
#include "Worksheets.h"

#include <array>
#include <cmath>
#include <vector>

bool DepreciationPresent = false;

void ResetTotalsState() { DepreciationPresent = false; }

namespace {

bool AnyPositive(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldUnits(f) > 0) return true;
  return false;
}

// The rental schedule's totals 195..199, worksheet by worksheet, read and written through `s`.
template <class TStore>
void RentalTotalsOf(TStore& s, int count) {
  for (int f = 195; f <= 199; ++f) s.Put(f, 0);
  static constexpr int kOtherExpenses[] = {1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1114,
                                           1115, 1116, 1117, 1118, 1120, 1121, 1122, 1130};
  for (int n = 1; n <= count; ++n) {
    s.Load(n);
    s.Put(195, s.Units(195) + s.Units(1103));
    if (s.Empty(195) && !s.Empty(1103)) s.Put(195, ENTERED_ZERO_UNITS);
    for (auto [total, item] : {std::pair{196, 1113}, std::pair{197, 1119}}) {
      if (!s.Empty(item)) s.Put(total, s.Units(total) + s.Units(item));
      if (s.Empty(total) && !s.Empty(item)) s.Put(total, ENTERED_ZERO_UNITS);
    }
    // The running total is read without its marker, so an entered-zero worksheet adds nothing.
    TMoneyUnits other = s.Units(198);
    bool anyOther = false;
    for (int f : kOtherExpenses) {
      other += s.Units(f);
      anyOther = anyOther || !s.Empty(f);
    }
    s.Put(198, other);
    if (s.Empty(198) && anyOther) s.Put(198, ENTERED_ZERO_UNITS);
    s.Put(199, s.Units(195) - (s.Units(196) + s.Units(197) + s.Units(198)), true);
    if (!s.Empty(195) && s.Empty(199)) s.Put(199, ENTERED_ZERO_UNITS, true);
  }
}

constexpr TWindowFieldSet kRentalFields{1103, 1113, 1119, 1105, 1106, 1107, 1108, 1109, 1110, 1111,
                                        1112, 1114, 1115, 1116, 1117, 1118, 1120, 1121, 1122, 1130};

// Each worksheet loaded into the window and the totals kept in the store.
struct TRentalWindow {
  void Load(int n) { LoadWorksheetForTotals(4, n, kRentalFields); }
  TMoneyUnits Units(int field) const { return FieldUnits(field); }
  bool Empty(int field) const { return FieldEmpty(field); }
  void Put(int field, TMoneyUnits u, bool updateScreen = false) { PutUnits(field, u, updateScreen); }
};

// The same read from the stored records and kept aside until the end, for a schedule whose
// worksheets hold amounts alone in the fields read (every cell reads as the window would give
// it) and whose totals are amounts or blank: the totals, and whether any step changed one,
// come out as through the window.
class TRentalRecords {
 public:
  // False (nothing done) when a record or a total is not of that kind.
  bool Begin() {
    for (int f = 195; f <= 199; ++f) {
      const TFieldCell* c = FieldCell(f);
      if (c->type > dtCurrencyCnt) return false;
      FTotals[f - 195] = TAmount(c->value);
    }
    const TWorksheetRecordList* records = WorksheetRecords(4);
    if (!records) return true;
    for (const TWorksheetRecord& r : *records)
      if (!IsWorksheetWindowField(r.field) ||
          (kRentalFields.Contains(r.field) && (r.cell.type < dtNumeric || r.cell.type > dtCurrencyCnt)))
        return false;
    FRecords = records;
    return true;
  }
  void Load(int n) {
    for (int f : FLoaded) FWindow[static_cast<size_t>(f - 1100)] = TAmount();
    FLoaded.clear();
    if (!FRecords) return;
    FRecords->ForEachRecordOf(n, [this](const TWorksheetRecord& r) {
      if (!kRentalFields.Contains(r.field)) return;
      FWindow[static_cast<size_t>(r.field - 1100)] = TAmount(r.cell.value);
      FLoaded.push_back(r.field);
    });
  }
  TMoneyUnits Units(int field) const { return At(field).units; }
  bool Empty(int field) const { return At(field).empty; }
  void Put(int field, TMoneyUnits u, bool updateScreen = false) {
    TAmount& total = FTotals[field - 195];
    const double v = FromUnits(u);
    if (v != total.value) FChanged = true;
    // Kept as stored, the sign of a zero too.
    if (v != total.value || std::signbit(v) != std::signbit(total.value)) total = TAmount(v);
    FShown = FShown || updateScreen;
  }
  // The totals into the store, as the last step of each left them.
  void End() {
    for (int f = 195; f <= 199; ++f) SetFieldVal(f, FTotals[f - 195].value, f == 199 && FShown);
    if (FChanged) DataModified = true;
  }

 private:
  // An amount as the store holds it, as FieldUnits reads it and whether FieldEmpty finds it empty.
  struct TAmount {
    TAmount() : TAmount(0.0) {}
    explicit TAmount(double v)
        : value(v), units(ToUnits(v > 0.0 && v < 0.005 ? 0.0 : v)), empty(std::fabs(v) < 0.001) {}
    double value;
    TMoneyUnits units;
    bool empty;
  };
  const TAmount& At(int field) const {
    return field >= 195 && field <= 199 ? FTotals[field - 195] : FWindow[static_cast<size_t>(field - 1100)];
  }
  const TWorksheetRecordList* FRecords = nullptr;
  std::array<TAmount, 5> FTotals{};
  std::array<TAmount, 31> FWindow{};
  std::vector<int> FLoaded;  // the window's fields that hold an amount
  bool FChanged = false, FShown = false;
};

void RentalTotals(int count) {
  TRentalRecords records;
  if (records.Begin()) {
    RentalTotalsOf(records, count);
    records.End();
    return;
  }
  TRentalWindow window;
  RentalTotalsOf(window, count);
}

// The depreciating-asset amounts of a worksheet that make it count.
bool DepreciationAmounts() { return AnyPositive({719, 1121, 1123, 728, 1122, 720, 725, 1106, 1103}); }

void FirstAssetListTotals(int count) {
  for (int f : {927, 928, 929}) PutUnits(f, 0);
  bool amounts = false;
  TMoneyUnits sum725 = 0;
  for (int n = 1; n <= count; ++n) {
    LoadWorksheetForTotals(10, n);
    PutUnits(927, TotalUnits({927, 719}));
    PutUnits(928, TotalUnits({928, 720}));
    sum725 += FieldUnits(725);
    PutUnits(929, sum725);
    PutUnits(549, RawFieldUnits(927));
    CalcOtherIncomeTotals();
    amounts = amounts || DepreciationAmounts();
    if (amounts) PutUnits(951, TotalUnits({928, 929}));
  }
}

void SecondAssetListTotals(int count) {
  DepreciationPresent = false;
  for (int f : {927, 928, 929}) PutUnits(f, 0);
  static constexpr std::pair<int, int> kPairs[] = {{952, 1143},  {953, 1144},  {1365, 1145},
                                                   {1366, 1146}, {1363, 1147}, {1364, 1148}};
  if (count > 0)
    for (auto [total, item] : kPairs) PutUnits(total, 0);
  TMoneyUnits sum725 = 0;
  for (int n = 1; n <= count; ++n) {
    LoadWorksheetForTotals(12, n);
    PutUnits(927, TotalUnits({927, 719}));
    PutUnits(928, TotalUnits({928, 720}));
    sum725 += FieldUnits(725);
    PutUnits(929, sum725);
    DepreciationPresent = DepreciationPresent || DepreciationAmounts();
    if (DepreciationPresent)
      for (auto [total, item] : kPairs) PutUnits(total, TotalUnits({total, item}));
  }
}

// Pools: `total` := the sum of 715, `proceeds` := the sum of 718 + 719.
void PoolTotals(int kind, int count, int total, int proceeds) {
  ClearField(total);
  TMoneyUnits sum715 = 0, sumProceeds = 0;
  for (int n = 1; n <= count; ++n) {
    LoadWorksheetForTotals(kind, n);
    sum715 += FieldUnits(715);
    sumProceeds += FieldUnits(718) + FieldUnits(719);
  }
  PutUnits(total, sum715);
  PutUnits(proceeds, sumProceeds);
}

void FurtherAssetListTotals(int kind, int count) {
  for (int f : {927, 928, 929, 2173, 2174}) PutUnits(f, 0);
  DepreciationAmountsExist = false;
  TMoneyUnits sum725 = 0;
  for (int n = 1; n <= count; ++n) {
    LoadWorksheetForTotals(kind, n);
    DepreciationAmountsExist = DepreciationAmountsExist || DepreciationAmounts();
    PutUnits(927, TotalUnits({927, 719}));
    PutUnits(928, TotalUnits({928, 720}));
    sum725 += FieldUnits(725);
    PutUnits(929, sum725);
    const int to = GetFieldAsText(1116) == QLatin1String("Buildings") ? 2174 : 2173;
    PutUnits(to, TotalUnits({to, 725, 720}));
  }
}
}  // namespace

void RecalcWorksheetTotals(int kind) {
  const int count = GetWorksheetCount(kind);
  ResetWorksheetWindow();
  if (kind == 4) {
    RentalTotals(count);
  } else if (kind == 10) {
    FirstAssetListTotals(count);
  } else if (kind == 12) {
    SecondAssetListTotals(count);
  } else if (kind == 16) {
    ClearField(1375);
    PoolTotals(16, count, 1304, 1375);
    ResetWorksheetWindow();
    CalcOtherIncomeTotals();
  } else if (kind == 602) {
    PoolTotals(602, count, 1233, 1666);
  } else if (kind == 605) {
    PoolTotals(605, count, 1234, 1667);
  } else if (kind == 799) {
    CalcManagedFundTotals();
  } else if (kind == 1486) {
    BuildAnnuityRulingSchedule();
  } else if (kind >= 1725 && kind <= 1824) {
    FurtherAssetListTotals(kind, count);
  }
  ResetWorksheetWindow();
}
