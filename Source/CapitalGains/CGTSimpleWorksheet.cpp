/*
 * Turns the worksheet held in the window fields into its capital gains results: required fields
 * are checked, a one-asset register is built and calculated, and its grids, event quarter index
 * and amounts are written back to fields. The caller learns which result groups apply. Missing
 * input or a thrown std::exception leaves the twelve result fields cleared and every group false.
 */
#include "CGTSimpleWorksheet.h"

#include "CGTAssetRegister.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"

#include <exception>

namespace {
void ClearSimpleResults() {
  for (int f : CGTSimpleResultFields) ClearField(f);
}
bool HasText(int field) { return !GetFieldAsText(field).trimmed().isEmpty(); }
}  // namespace

bool CalculateSimpleWorksheet(int kind, const QString& assetTypeCode, TCGTSimpleResultGroups& groups) {
  groups = TCGTSimpleResultGroups{};
  // The first three count as missing when they hold only blanks.
  if (!HasText(710) || !HasText(726) || !HasText(739) || FieldEmpty(742)) {
    ClearSimpleResults();
    return false;
  }
  try {
    TCGTAssetRegister reg;
    reg.AssetTypeCode = assetTypeCode;
    reg.SimpleWorksheet = true;
    reg.CostElementGridId = CGTSimpleWSCostElementGrid;
    reg.OpenWorksheetKind = kind;
    BuildAssetRegisterRows(reg);
    reg.Calculate();
    reg.WorksheetGrid->SaveToField();
    reg.AssetRegisterGrid->SaveToField();
    SetFieldType(1122, dtCurrencyCnt);
    SetFieldVal(1122, reg.EventCPI);
    SetFieldVal(1123, reg.RoundedProceeds);
    const double values[12] = {reg.ProceedsIndexedGain,  reg.CostBaseIndexedGain,  reg.IndexedGain,
                               reg.ProceedsDiscountGain, reg.CostBaseDiscountGain, reg.DiscountGain,
                               reg.ProceedsOtherGain,    reg.CostBaseOtherGain,    reg.OtherGain,
                               reg.CostBaseLoss,         reg.ProceedsLoss,         reg.Loss};
    // Which methods apply: without an event date none; indexation and the discount as the
    // calculation found them, the other method only when neither is open, and not beside a loss.
    const bool eventDate = !InvalidDate(GetFieldStr(739));
    groups.indexation = eventDate && !reg.IndexationUnavailable;
    groups.discount = eventDate && !reg.DiscountUnavailable;
    groups.other = eventDate && reg.IndexationUnavailable && reg.DiscountUnavailable && !(reg.Loss > ENTERED_ZERO);
    groups.loss = eventDate && !(reg.Loss < 0);
    // Each group owns three consecutive fields, so i / 3 picks its flag: i = 7 gives group 2
    // (other), and field 1137 receives CostBaseOtherGain or 0. The order of values, open and
    // CGTSimpleResultFields must stay in step.
    const bool open[4] = {groups.indexation, groups.discount, groups.other, groups.loss};
    for (int i = 0; i < 12; ++i) SetFieldVal(CGTSimpleResultFields[i], open[i / 3] ? values[i] : 0);
    return true;
  } catch (const std::exception&) {
    // A date the calculation cannot read: no results.
    ClearSimpleResults();
    // Flags may have been set before the throw, so they are reset to match the cleared fields.
    groups = TCGTSimpleResultGroups{};
    return false;
  }
}
