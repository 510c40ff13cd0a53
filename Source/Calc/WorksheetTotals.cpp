#include "WorksheetTotals.h"

#include "AnnuityRuling.h"
#include "CalcFields.h"
#include "Item13Totals.h"
#include "ItemTotals.h"
#include "WorksheetList.h"
#include "Worksheets.h"

bool DepreciationPresent = false;

void ResetTotalsState() { DepreciationPresent = false; }

namespace {

bool AnyPositive(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldUnits(f) > 0) return true;
  return false;
}

void RentalTotals(int count) {
  for (int f = 195; f <= 199; ++f) PutUnits(f, 0);
  static constexpr int kOtherExpenses[] = {1105, 1106, 1107, 1108, 1109, 1110, 1111, 1112, 1114,
                                           1115, 1116, 1117, 1118, 1120, 1121, 1122, 1130};
  static constexpr TWindowFieldSet kRead{1103, 1113, 1119, 1105, 1106, 1107, 1108, 1109, 1110, 1111,
                                         1112, 1114, 1115, 1116, 1117, 1118, 1120, 1121, 1122, 1130};
  for (int n = 1; n <= count; ++n) {
    LoadWorksheetForTotals(4, n, kRead);
    PutUnits(195, FieldUnits(195) + FieldUnits(1103));
    if (FieldEmpty(195) && FieldNotEmpty(1103)) PutUnits(195, ENTERED_ZERO_UNITS);
    for (auto [total, item] : {std::pair{196, 1113}, std::pair{197, 1119}}) {
      if (FieldNotEmpty(item)) PutUnits(total, FieldUnits(total) + FieldUnits(item));
      if (FieldEmpty(total) && FieldNotEmpty(item)) PutUnits(total, ENTERED_ZERO_UNITS);
    }
    // The running total is read without its marker, so an entered-zero worksheet adds nothing.
    TMoneyUnits other = FieldUnits(198);
    bool anyOther = false;
    for (int f : kOtherExpenses) {
      other += FieldUnits(f);
      anyOther = anyOther || FieldNotEmpty(f);
    }
    PutUnits(198, other);
    if (FieldEmpty(198) && anyOther) PutUnits(198, ENTERED_ZERO_UNITS);
    PutUnits(199, FieldUnits(195) - (FieldUnits(196) + FieldUnits(197) + FieldUnits(198)), true);
    if (FieldNotEmpty(195) && FieldEmpty(199)) PutUnits(199, ENTERED_ZERO_UNITS, true);
  }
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
