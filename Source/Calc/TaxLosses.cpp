/*
 * Works out how much of the losses of earlier years can be deducted and how much is carried
 * forward, in two columns, PP and NPP. The amounts pass down the rows of one calculation table:
 * losses, less the entered amounts, give what is available, and the maximum then splits that into
 * deducted and carried forward. CalcTaxLossesOfEarlierYears fills the upper rows, calls
 * SplitLossesByMaximum for the rest, saves the table and copies the outcome to the fields.
 */
#include "TaxLosses.h"

#include "CalcFields.h"
#include "FieldStore.h"
#include "Money.h"
#include "QivoMath.h"

#include <algorithm>

namespace {
constexpr int kLossPP = 1, kLossNPP = 2;  // KelvandianLossGrid5102
constexpr int kForeignAmount = 1;         // ForeignLossAmountGrid5102
constexpr int kCalcRows = 6;              // CalculationsGrid5102

// A cell's amount as the calculations read it; 0 for a row the table does not have.
TMoneyUnits CellUnits(const TQivoGrid& t, int row, int column) {
  return row < t.Rows.Count() ? TextUnits(t.Rows.GetItem(row).CellText(column)) : TMoneyUnits();
}

void SetUnits(TQivoGrid& t, int row, int column, TMoneyUnits units) {
  t.Rows.GetItem(row).Cells.GetItem(column).SetAsCurrency(units);
}

// Rows of empty cells are added until the table has `rows`.
void EnsureRows(TQivoGrid& t, int rows) {
  while (t.Rows.Count() < rows) {
    TQivoGridRow& row = t.Rows.Add();
    for (int c = 0; c < t.ColCount; ++c) row.Cells.Add();
  }
}

TMoneyUnits ColumnUnits(TGridId id, int column) { return TTableView(id).ColumnSum(column); }
}  // namespace

// PP losses are used first and NPP losses get what is left of the maximum. With 3000 PP, 5000 NPP
// and a maximum of 6000, 3000 of each is deducted and 2000 NPP is carried forward.
void SplitLossesByMaximum(TQivoGrid& t) {
  // Reading a missing row gives 0, but writing needs the row to exist, so a short table is filled
  // up first.
  EnsureRows(t, kCalcRows);
  // A negative maximum would add to income: it allows nothing.
  const TMoneyUnits maximum = ClampNegativeUnits(CellUnits(t, lrDeducted, lcMaximum));
  const TMoneyUnits pp = std::min(CellUnits(t, lrAvailable, lcPP), maximum);
  const TMoneyUnits npp = std::min(CellUnits(t, lrAvailable, lcNPP), maximum - pp);
  SetUnits(t, lrDeducted, lcPP, pp);
  SetUnits(t, lrDeducted, lcNPP, npp);
  const TMoneyUnits ppLeft = CellUnits(t, lrAvailable, lcPP) - pp;
  const TMoneyUnits nppLeft = CellUnits(t, lrAvailable, lcNPP) - npp;
  SetUnits(t, lrCarriedForward, lcPP, ppLeft);
  SetUnits(t, lrCarriedForward, lcNPP, nppLeft);
  SetUnits(t, lrCarriedForward, lcMaximum, ppLeft + nppLeft);
}

// With the flag set, the losses, the available amounts and the maximum stay as the table holds
// them, and only the split and the result fields are worked out again.
void CalcTaxLossesOfEarlierYears(bool flag) {
  TQivoGrid t(CalculationsGrid5102, GRID_DEF);
  t.LoadFromField();
  EnsureRows(t, kCalcRows);

  if (!flag) {
    const TMoneyUnits pp0 = RoundCents(ColumnUnits(KelvandianLossGrid5102, kLossPP));
    const TMoneyUnits npp0 = RoundCents(ColumnUnits(KelvandianLossGrid5102, kLossNPP) +
                                        ColumnUnits(ForeignLossAmountGrid5102, kForeignAmount));
    SetUnits(t, lrLosses, lcPP, pp0);
    SetUnits(t, lrLosses, lcNPP, npp0);
    const TMoneyUnits pp2 = ClampNegativeUnits(pp0 - CellUnits(t, lrEntered, lcPP));
    const TMoneyUnits npp2 = ClampNegativeUnits(npp0 - CellUnits(t, lrEntered, lcNPP));
    SetUnits(t, lrAvailable, lcPP, pp2);
    SetUnits(t, lrAvailable, lcNPP, npp2);

    // Field 1324 has to be written first, because the net amount on the next line reads it.
    SetFieldVal(1324, FromUnits(SumFieldUnits({1325, 1326, 1327, 1328, 1329})));
    TMoneyUnits net = SumFieldUnits({127, 1324}) - SumFieldUnits({1318, 1319, 1320, 1321, 1322});
    net = ClampNegativeUnits(net);
    SetFieldVal(1323, FromUnits(net));

    // The maximum is the smaller of the net amount and the available losses, so a net amount of 0
    // or less deducts nothing and carries everything forward.
    SetUnits(t, lrDeducted, lcMaximum, std::min(net, pp2 + npp2));
  }
  SplitLossesByMaximum(t);
  t.SaveToField();

  const TMoneyUnits pp4 = CellUnits(t, lrDeducted, lcPP), npp4 = CellUnits(t, lrDeducted, lcNPP);
  const TMoneyUnits pp5 = CellUnits(t, lrCarriedForward, lcPP), npp5 = CellUnits(t, lrCarriedForward, lcNPP);
  SetFieldVal(208, FromUnits(pp4));
  SetFieldVal(209, FromUnits(npp4));
  SetFieldVal(2040, FromUnits(ClampNegativeUnits(pp4 + pp5)));
  SetFieldVal(2041, FromUnits(ClampNegativeUnits(npp4 + npp5)));
  SetFieldVal(2042, FromUnits(pp4 + ClampNegativeUnits(pp5) + ClampNegativeUnits(npp5) + npp4));
}
