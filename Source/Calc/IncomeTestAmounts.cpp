/*
 * Derives income-test amounts from fields that other items have already filled, storing a loss as
 * a positive figure. The rental loss and the target foreign income read 2608 and 191, which
 * CalcForeignIncomeTotals writes, so that has to run first. The investment and rental updates
 * leave their earlier results alone when none of the related fields is filled.
 */
#include "IncomeTestAmounts.h"

#include "CalcFields.h"
#include "FieldStore.h"

namespace {
bool AnyNotEmpty(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldNotEmpty(f)) return true;
  return false;
}

// A loss as a positive amount; 0 for a gain.
double LossOf(TMoneyUnits net) { return net < 0 ? FromUnits(-net) : 0.0; }
}  // namespace

void CalcNetFinancialInvestmentLoss() {
  // With 500 in 2717, 800 in 2719 and the rest empty, the net is -300 and 2683 gets 300.
  const TMoneyUnits net = SumFieldUnits({2738, 2739, 2740, 2717, 2718, 2741, 2767}) -
                          SumFieldUnits({2719, 2720, 2742, 2721}) + FieldUnits(2722);
  SetFieldVal(2683, LossOf(net));
}

void UpdateNetFinancialInvestmentLoss() {
  if (!AnyNotEmpty({2717, 2718, 2719, 2720, 2721, 2722, 2738, 2739, 2740, 2741, 2742, 75, 76, 77, 2465, 2428})) return;
  SetFieldVal(2738, GetFieldVal(75, true));
  SetFieldVal(2739, GetFieldVal(76, true));
  SetFieldVal(2740, GetFieldVal(77, true));
  SetFieldVal(2741, GetFieldVal(2465, true));
  SetFieldVal(2742, GetFieldVal(2428, true));
  CalcNetFinancialInvestmentLoss();
}

void CalcNetRentalPropertyLoss() {
  if (!AnyNotEmpty({2744, 2745, 2723, 2834, 195, 196, 197, 198, 2608})) return;
  SetFieldVal(2745, FromUnits(FieldUnits(195) - SumFieldUnits({196, 197, 198})));
  SetFieldVal(2744, GetFieldVal(2608, false));
  const TMoneyUnits net = SumFieldUnits({2744, 2745, 2723}) - FieldUnits(2834);
  SetFieldVal(2684, LossOf(net));
}

void CalcTargetForeignIncome() {
  constexpr int kAmount = 1;
  const double foreign = GetFieldVal(191, true);
  TQivoGrid table(TargetForeignIncomeGrid, GRID_DEF);
  table.LoadFromField();
  if (table.Rows.Count() > 0) {
    const QString amount = foreign != 0 ? FloatText(GetFieldVal(191, false)) : QString();
    table.Rows.GetItem(0).Cells.GetItem(kAmount).SetAsString(amount);
    // The cell is written back only when it differs, so a rerun with the same amount does not set
    // DataModified here.
    if (GetFieldLst(table.Tag)->value(kAmount) != amount) {
      (*GetFieldLst(table.Tag))[kAmount] = amount;
      DataModified = true;
    }
    const TMoneyUnits total = table.View().ColumnSum(kAmount);
    // A zero total goes in as the entered-zero marker, which keeps it apart from a field nobody
    // filled.
    SetFieldVal(2682, total == 0 ? ENTERED_ZERO : FromUnits(total), true);
  } else if (foreign != 0) {
    SetFieldVal(2682, foreign, true);
  }
}
