#include "TaxLosses.h"

#include "CalcUnits.h"
#include "FieldStore.h"

#include <algorithm>

using namespace CalcUnits;

namespace {
constexpr int kLossTable = 516, kLossColumns = 3, kLossPP = 1, kLossNPP = 2;
constexpr int kForeignLossTable = 2637, kForeignColumns = 2, kForeignAmount = 1;
constexpr int kCalcTable = 1313, kCalcColumns = 4, kCalcRows = 6;

int64_t RoundToCentsUnits(int64_t units) { return RoundToInt(static_cast<double>(units) / 100.0) * 100; }

void SetUnits(TListTable& t, int row, int column, int64_t units) { t.SetCellAmount(row, column, ToDollars(units)); }
}  // namespace

void SplitLossesByMaximum(TListTable& t) {
  // A negative maximum would add to income: it allows nothing.
  const int64_t maximum = Clamp0(t.CellUnits(lrDeducted, lcMaximum));
  const int64_t pp = std::min(t.CellUnits(lrAvailable, lcPP), maximum);
  const int64_t npp = std::min(t.CellUnits(lrAvailable, lcNPP), maximum - pp);
  SetUnits(t, lrDeducted, lcPP, pp);
  SetUnits(t, lrDeducted, lcNPP, npp);
  const int64_t ppLeft = t.CellUnits(lrAvailable, lcPP) - pp;
  const int64_t nppLeft = t.CellUnits(lrAvailable, lcNPP) - npp;
  SetUnits(t, lrCarriedForward, lcPP, ppLeft);
  SetUnits(t, lrCarriedForward, lcNPP, nppLeft);
  SetUnits(t, lrCarriedForward, lcMaximum, ppLeft + nppLeft);
}

void CalcTaxLossesOfEarlierYears(bool flag) {
  TListTable t = LoadListTable(kCalcTable, kCalcColumns);
  t.EnsureRows(kCalcRows);

  if (!flag) {
    const TListTable losses = LoadListTable(kLossTable, kLossColumns);
    const TListTable foreign = LoadListTable(kForeignLossTable, kForeignColumns);
    const int64_t pp0 = RoundToCentsUnits(losses.ColumnTotalUnits(kLossPP));
    const int64_t npp0 =
        RoundToCentsUnits(losses.ColumnTotalUnits(kLossNPP) + foreign.ColumnTotalUnits(kForeignAmount));
    SetUnits(t, lrLosses, lcPP, pp0);
    SetUnits(t, lrLosses, lcNPP, npp0);
    const int64_t pp2 = Clamp0(pp0 - t.CellUnits(lrEntered, lcPP));
    const int64_t npp2 = Clamp0(npp0 - t.CellUnits(lrEntered, lcNPP));
    SetUnits(t, lrAvailable, lcPP, pp2);
    SetUnits(t, lrAvailable, lcNPP, npp2);

    SetFieldVal(1324, ToDollars(SumFieldUnits({1325, 1326, 1327, 1328, 1329})));
    int64_t net = RawFieldUnits(127) + RawFieldUnits(1324);
    for (int f : {1318, 1319, 1320, 1321, 1322}) net -= RawFieldUnits(f);
    net = Clamp0(net);
    SetFieldVal(1323, ToDollars(net));

    SetUnits(t, lrDeducted, lcMaximum, std::min(net, pp2 + npp2));
  }
  SplitLossesByMaximum(t);
  SaveListTable(kCalcTable, t);

  const int64_t pp4 = t.CellUnits(lrDeducted, lcPP), npp4 = t.CellUnits(lrDeducted, lcNPP);
  const int64_t pp5 = t.CellUnits(lrCarriedForward, lcPP), npp5 = t.CellUnits(lrCarriedForward, lcNPP);
  SetFieldVal(208, ToDollars(pp4));
  SetFieldVal(209, ToDollars(npp4));
  SetFieldVal(2040, ToDollars(Clamp0(pp4 + pp5)));
  SetFieldVal(2041, ToDollars(Clamp0(npp4 + npp5)));
  SetFieldVal(2042, ToDollars(pp4 + Clamp0(pp5) + Clamp0(npp5) + npp4));
}
