/*
 * Works out the income figure for the income requirement and rebuilds the list of business
 * activities from their worksheets. Calculate selects the worksheets one at a time, reads the
 * numbered fields, adds deferred losses to the running totals and stores a sheet again only when
 * its values changed. The two income functions share the allowed activity losses and the further
 * terms, and differ in the extra fields the non-resident figure adds and subtracts.
 */
#include "NonCommercialLosses.h"

#include "CalcFields.h"
#include "FieldStore.h"
#include "QivoMath.h"
#include "Worksheets.h"

#include <algorithm>
#include <cmath>

namespace {

struct TCodeBox {
  int field;
  const char* text;
};
// The first ticked box decides the code.
constexpr TCodeBox kCodeBoxes[] = {
    {723, "0 - Passive investment income"},
    {714, "6 - Arts business"},
    {715, "7 - Primary production business"},
    {716, "1 - Turnover test"},
    {717, "2 - Profits test"},
    {718, "3 - Real property test"},
    {719, "4 - Other assets test"},
    {720, "5 - Commissioner discretion"},
    {730, "9 - Small and general business tax break"},
    {721, "8 - Deferred loss"},
};

// Returns 0 when no box is ticked, a value CodeText turns into "Error" because no table entry has
// it.
int TickedCodeBox() {
  for (const TCodeBox& b : kCodeBoxes)
    if (FieldChecked(b.field)) return b.field;
  return 0;
}

QString CodeText(int box) {
  for (const TCodeBox& b : kCodeBoxes)
    if (b.field == box) return QString::fromLatin1(b.text);
  return QStringLiteral("Error");
}

double Value(int field) { return GetFieldVal(field, true); }

// The further terms of the income requirement shared by residents and non-residents.
TMoneyUnits FurtherTerms() {
  // The amount counts in full from 3,738 dollars and not at all below: 3,737 adds nothing, 3,738
  // adds 3,738.
  const TMoneyUnits fringe = FieldUnits(126);
  return (fringe >= 3738 * UNITS_PER_DOLLAR ? fringe : 0) + SumFieldUnits({2680, 214, 2683, 2684});
}
}  // namespace

double SumAllowedActivityLosses() {
  using A = TNonCommercialActivitiesTable;
  TMoneyUnits sum;
  for (const TTableRow& row : TTableView(A::Layout)) {
    const QString type = row.Text(A::ActivityType);
    // Only the first character of the type is tested, so codes 0 and 8, blank types and "Error"
    // are left out while "6 - Arts business" counts.
    if (type.isEmpty() || !QStringLiteral("12345679").contains(type.at(0))) continue;
    sum += row.Units(A::LossAmount1) + row.Units(A::LossAmount2) + row.Units(A::LossAmount3);
  }
  return FromUnits(sum);
}

double CalcNonCommercialLossIncome() {
  const TMoneyUnits base = FieldUnits(96) + ToUnits(SumAllowedActivityLosses());
  // Only the base is held at 0, before the further terms are added: a base of -5,000 with further
  // terms of 2,000 gives 2,000, not -3,000.
  return FromUnits(ClampNegativeUnits(base) + FurtherTerms());
}

double CalcNonCommercialLossIncomeNonResident() {
  const TMoneyUnits base = FieldUnits(96) + ToUnits(SumAllowedActivityLosses()) + FieldUnits(89) + FieldUnits(2686) -
                           SumFieldUnits({73, 75, 76, 77, 2006});
  return FromUnits(ClampNegativeUnits(base) + FurtherTerms());
}

void TNonCommercialBusinessLossCalculation::ClearAll() {
  for (int f = 227; f <= 244; ++f) ClearField(f);
  for (int f : {1339, 1340, 1341, 383,  391,  582,  2216, 2217, 2129, 2135,
                2141, 2085, 2088, 2091, 2086, 2089, 2092, 2087, 2090, 2093})
    ClearField(f);
}

void TNonCommercialBusinessLossCalculation::Calculate(bool clearFirst) {
  FList.clear();
  if (clearFirst) ClearAll();
  // These totals are built up inside the loop, so they must start empty even when clearFirst is
  // false; otherwise a second run would count each deferred loss twice.
  for (int f : {2216, 2217, 383, 391}) ClearField(f);
  const int count = GetWorksheetCount(BUSINESS_ACTIVITY_KIND);
  bool windowHeld = false;  // the last worksheet is left selected, not stored
  for (int i : WorksheetNumbers(BUSINESS_ACTIVITY_KIND)) {
    SelectWorksheet(BUSINESS_ACTIVITY_KIND, i);
    auto a = std::make_unique<TNonCommercialBusinessLoss>();
    SetFieldType(713, dtCurrency);
    // Field 713 must be summed before the steps below, which read it as the deferred loss and as
    // the listed loss amount.
    PutUnits(713, SumFieldUnits({728, 729}));
    a->Description = GetFieldStr(710).trimmed();
    a->BusinessType = FieldChecked(711)   ? QStringLiteral("Partnership")
                      : FieldChecked(712) ? QStringLiteral("Sole trader")
                                          : QStringLiteral(" ");
    const int box = TickedCodeBox();
    a->LossType = CodeText(box);
    if (box == 721) {
      PutUnits(2216, FieldUnits(2216) + FieldUnits(728));
      PutUnits(2217, FieldUnits(2217) + FieldUnits(729));
      PutUnits(392, FieldUnits(2216) + FieldUnits(2217), true);
      const TMoneyUnits loss = FieldUnits(713);
      const TMoneyUnits added = loss == 0 ? ENTERED_ZERO_UNITS : loss;
      if (FieldChecked(711))
        PutUnits(383, FieldUnits(383) + added);
      else if (FieldChecked(712))
        PutUnits(391, FieldUnits(391) + added);
    }
    // Without box 720 the ruling fields are cleared before they are read, so the list gets no
    // stale ruling and the worksheet check below sees the change.
    if (!FieldChecked(720))
      for (int f : {724, 727, 726}) ClearField(f);
    a->RulingCode = GetFieldAsText(724);
    a->RulingYear = GetFieldAsText(727);
    a->RulingNumber = GetFieldAsText(726);
    // Code "A", year "2009" and number "12" give "A2009/12"; a lone "/" means all three parts were
    // blank and becomes an empty text.
    const QString details = a->RulingCode.trimmed() + a->RulingYear.trimmed() + "/" + a->RulingNumber.trimmed();
    a->RulingDetails = details == QStringLiteral("/") ? QString() : details;
    a->DeferredPriorYear = FloatText(RoundEven(Value(725)));
    a->LossAmount = FloatText(Value(713));
    a->PrimaryProductionLoss = FloatText(Value(728));
    a->NonPrimaryProductionLoss = FloatText(Value(729));
    FList.push_back(std::move(a));
    // A worksheet that holds its loss and ruling already would be stored just as it stands.
    windowHeld = WorksheetUnchangedBy(BUSINESS_ACTIVITY_KIND, i, {713, 724, 727, 726});
    if (!windowHeld) StoreWorksheet(BUSINESS_ACTIVITY_KIND, i);
  }
  // The flag holds the result for the last worksheet only, the one still selected when the loop
  // ends.
  if (windowHeld) ReleaseWorksheetWindow();
  // Field 381 is only ever raised: a count of 2 leaves a stored 5 as it is.
  if (count > GetFieldVal(381, false)) SetFieldInt(381, count);
}
