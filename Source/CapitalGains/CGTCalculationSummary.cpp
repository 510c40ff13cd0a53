/*
 * Turns a finished asset calculation and the worksheet fields into the summary's four method
 * columns, the values written back to the fields, the defer question and the messages.
 * SummaryColumns copies the register's figures, while DepreciatingAssetView works out its own gain
 * or loss from the termination value and cost, taking the indexation component and the closed
 * methods from the register. Both need the register's Calculate to have run. A locked column holds
 * plain 0 and a nil result holds the entered-zero marker, and later tests depend on that
 * difference. DeferQuestion reads the loss back from field 1141, so the columns have to be stored
 * first.
 */
#include "CGTCalculationSummary.h"

#include "DateText.h"
#include "FieldStore.h"
#include "Identifiers.h"
#include "Money.h"
#include "YearConstants.h"

namespace {
constexpr int64_t kUnit = UNITS_PER_DOLLAR;

int64_t WholeOf(TMoneyUnits u) { return RoundRatioEven(u.Units(), kUnit); }
TMoneyUnits UnitsOfWhole(int64_t dollars) { return TMoneyUnits(dollars) * kUnit; }
// Tests a range rather than equality, so the marker is recognised without an exact comparison of
// doubles. Whole-dollar results, 0 and negative amounts all fall outside it.
bool IsEnteredZero(double v) { return v > 0 && v < 0.01; }
// A result that is not at least a dollar is the entered-zero marker.
double GainOrMarker(int64_t whole) { return whole < 1 ? ENTERED_ZERO : static_cast<double>(WholeInMoneyRange(whole)); }
// Whole dollars as a stored amount: within the money range.
double StoredWhole(int64_t whole) { return static_cast<double>(WholeInMoneyRange(whole)); }

void Lock(TCGTColumnFigures& c) { c = TCGTColumnFigures{0, 0, 0, true}; }

QString TypeCode() { return GetFieldStr(714).left(2).trimmed(); }

// A percentage as the user typed it ("75", "75%", "75.5 %").
TMoneyUnits PercentUnits(const QString& text) {
  QString t = text.trimmed();
  t.remove(QLatin1Char('%'));
  // The second trim drops the space left in front of a removed percent sign, as in "75.5 %".
  return TextUnits(t.trimmed());
}

// Marks the field as currency on each write; the CPI, the percentage and the day counts go through
// here as well as the money.
void PutAmount(int field, double value) {
  SetFieldType(field, dtCurrencyCnt);
  SetFieldVal(field, value);
}
}  // namespace

void StoreCalculationResults(TCGTAssetRegister& reg, bool eventDateValid) {
  SetFieldStr(1101, reg.BaseDateText);
  reg.AssetRegisterGrid->SaveToField();
  reg.WorksheetGrid->SaveToField();
  SetFieldStr(1121, eventDateValid && reg.EventDate.isValid() ? FormatShortDate(reg.EventDate) : QString());
  PutAmount(1122, reg.EventCPI);
  PutAmount(1123, reg.RoundedProceeds);
  PutAmount(1124, reg.PercentageDisposed);
  PutAmount(1125, reg.DaysNotExempt);
  PutAmount(1126, reg.TotalDays);
  // The row order is the field layout: row t, column c lands in field 1109 + 3 * t + c. The
  // indexed adjusted cost base (t = 3, c = 1) therefore goes to 1119, and reordering the rows
  // would move values to other fields.
  const double triples[4][3] = {
      {reg.BalancingAdjustment1, reg.BalancingAdjustment2, reg.BalancingAdjustment3},
      {reg.CostBase1, reg.CostBase2, reg.CostBase3},
      {reg.NonAssessableAdjustment1, reg.NonAssessableAdjustment2, reg.NonAssessableAdjustment3},
      {reg.AdjustedCostBase1, reg.AdjustedCostBase2, reg.AdjustedCostBase3}};
  for (int t = 0; t < 4; ++t)
    for (int c = 0; c < 3; ++c) PutAmount(1109 + 3 * t + c, triples[t][c]);
}

void StoreSummaryColumns(const std::array<TCGTColumnFigures, mcColumnCount>& columns) {
  // Each row lists proceeds, cost base, result. In the loss row the cost base field (1139) comes
  // before the proceeds field (1140), so the numbers can't be derived by counting up.
  const int fields[mcColumnCount][3] = {{1130, 1131, 1132}, {1133, 1134, 1135}, {1136, 1137, 1138}, {1140, 1139, 1141}};
  for (int m = 0; m < mcColumnCount; ++m) {
    PutAmount(fields[m][0], columns[m].proceeds);
    PutAmount(fields[m][1], columns[m].costBase);
    PutAmount(fields[m][2], columns[m].result);
  }
}

std::array<TCGTColumnFigures, mcColumnCount> SummaryColumns(const TCGTAssetRegister& reg, bool eventDateValid) {
  std::array<TCGTColumnFigures, mcColumnCount> c{{
      {reg.ProceedsIndexedGain, reg.CostBaseIndexedGain, reg.IndexedGain, false},
      {reg.ProceedsDiscountGain, reg.CostBaseDiscountGain, reg.DiscountGain, false},
      {reg.ProceedsOtherGain, reg.CostBaseOtherGain, reg.OtherGain, false},
      {reg.ProceedsLoss, reg.CostBaseLoss, reg.Loss, false},
  }};
  if (!eventDateValid)
    for (int m : {mcIndexed, mcDiscount, mcOther}) Lock(c[m]);
  if (!eventDateValid || reg.Loss < 0) Lock(c[mcLoss]);
  // An open method locks the "other" column, a closed one locks its own. With the next line this
  // leaves "other" standing only when both methods are closed.
  Lock(c[reg.IndexationUnavailable ? mcIndexed : mcOther]);
  Lock(c[reg.DiscountUnavailable ? mcDiscount : mcOther]);
  if (reg.Loss > ENTERED_ZERO) Lock(c[mcOther]);
  return c;
}

TDepreciatingAssetView DepreciatingAssetView(const TCGTAssetRegister& reg) {
  TDepreciatingAssetView v;
  const bool eventValid = ParseShortDate(GetFieldStr(739)).isValid();
  const TMoneyUnits termination = ToUnits(reg.CapitalProceeds);
  const int64_t cost = WholeOf(ToUnits(GetFieldVal(715)));
  // Indexed less non-indexed adjusted cost base, each cut to whole dollars: 1,200 and 1,000 give
  // 200.
  const int64_t component =
      WholeInMoneyRange(static_cast<int64_t>(reg.AdjustedCostBase2) - static_cast<int64_t>(reg.AdjustedCostBase1));
  v.indexationComponent = static_cast<double>(component);
  // The gain or loss, and the gain of the indexation method less the indexation component.
  const int64_t gain = WholeOf(termination - UnitsOfWhole(cost));
  const int64_t loss = WholeOf(UnitsOfWhole(cost) - termination);
  for (int m : {mcIndexed, mcDiscount, mcOther}) v.gainLoss[m] = GainOrMarker(gain);
  // A negative loss is kept as it is, because the locking below tests for it: cost 1,000 and
  // termination 1,500 give -500.
  v.gainLoss[mcLoss] = loss == 0 ? ENTERED_ZERO : static_cast<double>(loss);
  v.adjusted = v.gainLoss;
  // A nil gain keeps its marker and isn't reduced. The difference may go negative, as a gain of
  // 100 less a component of 200 gives -100; its share then ends as the marker through
  // GainOrMarker.
  if (!IsEnteredZero(v.gainLoss[mcIndexed]))
    v.adjusted[mcIndexed] = StoredWhole(static_cast<int64_t>(v.gainLoss[mcIndexed]) - component);
  // The percentage of use that was not taxable: from the reductions over the total decline when no
  // taxable use percentage is entered, else what the taxable use leaves. A total decline of 0
  // gives no ratio.
  __int128 num = 0, den = 1;
  // The taxable use is kept as the user typed it; a number stored by other means is read as one.
  const TMoneyUnits taxableUse = GetFieldType(711) == dtString || GetFieldType(711) == dtSmallStr
                                     ? PercentUnits(GetFieldStr(711))
                                     : ToUnits(GetFieldVal(711));
  const TMoneyUnits reductions = ToUnits(GetFieldVal(712)), decline = ToUnits(GetFieldVal(713));
  // Reductions of 300 over a decline of 1,200 give 25. A taxable use held as the entered-zero
  // marker isn't below the marker, so it counts as entered and takes the other branch.
  if (taxableUse < ToUnits(ENTERED_ZERO) && !FieldEmpty(712) && !FieldEmpty(713) && decline != 0) {
    num = static_cast<__int128>(reductions.Units()) * 100;
    den = decline.Units();
  } else {
    // A taxable use of 75 leaves 25; a taxable use of 0 without a usable decline leaves 100.
    num = (UnitsOfWhole(100) - taxableUse).Units();
    den = kUnit;
  }
  // This double is for display. The share below works from num and den, so a ratio such as 1 over
  // 3 isn't rounded before it is applied.
  const double percentage = static_cast<double>(num) / static_cast<double>(den);
  v.percentage.fill(percentage);
  // The capital gain or loss: that share of the adjusted gain or loss, in whole dollars.
  const auto share = [&](double adjusted) {
    const int64_t units = IsEnteredZero(adjusted) ? 0 : ToUnits(adjusted).Units();
    // The 128-bit product leaves room for units times num. An adjusted gain of 400 at 25 percent
    // gives 100.
    return RoundRatioEven(static_cast<__int128>(units) * num, den * 100 * kUnit);
  };
  for (int m : {mcIndexed, mcDiscount, mcOther}) {
    v.columns[m].result = GainOrMarker(share(v.adjusted[m]));
    v.columns[m].proceeds = FromUnits(termination);
    v.columns[m].costBase = static_cast<double>(cost);
  }
  if (IsEnteredZero(v.gainLoss[mcIndexed])) v.columns[mcIndexed].result = ENTERED_ZERO;
  const int64_t capitalLoss = share(v.adjusted[mcLoss]);
  // The marker is used when the loss itself was nil; a real loss whose share rounds to 0 is stored
  // as plain 0.
  v.columns[mcLoss] = {FromUnits(termination), static_cast<double>(cost),
                       capitalLoss == 0 && IsEnteredZero(v.adjusted[mcLoss]) ? ENTERED_ZERO : StoredWhole(capitalLoss),
                       false};
  // Done before the locking, so that a personal-use asset's loss replaced by the marker no longer
  // locks the "other" column.
  if (TypeCode() == QLatin1String("P") && v.columns[mcLoss].result > 1) v.columns[mcLoss].result = ENTERED_ZERO;
  v.methodCostBase = {StoredWhole(cost + component), static_cast<double>(cost), static_cast<double>(cost),
                      static_cast<double>(cost)};
  // The columns that do not apply, in this order.
  const auto lock = [&](int m) {
    Lock(v.columns[m]);
    v.gainLoss[m] = v.adjusted[m] = v.percentage[m] = 0;
    v.methodCostBase[m] = 0;
    if (m == mcIndexed) v.indexationComponent = 0;
  };
  if (!eventValid)
    for (int m : {mcIndexed, mcDiscount, mcOther}) lock(m);
  if (!eventValid || v.columns[mcLoss].result < 0) lock(mcLoss);
  // Catches a gain whose negative share rounded to 0 and so passed the test above: -1 at 25
  // percent gives a result of 0 while gainLoss is still -1.
  if (v.gainLoss[mcLoss] < 0) lock(mcLoss);
  // The calculation closes both methods for an asset held less than a whole year.
  if (reg.IndexationUnavailable) lock(mcIndexed);
  if (reg.DiscountUnavailable) lock(mcDiscount);
  // "Other" stays open only if both methods are closed, the same rule as in SummaryColumns.
  if (!(reg.IndexationUnavailable && reg.DiscountUnavailable)) lock(mcOther);
  if (v.columns[mcLoss].result > ENTERED_ZERO) lock(mcOther);
  return v;
}

TCGTDeferQuestion DeferQuestion(bool shownActive) {
  TCGTDeferQuestion q;
  const bool proceeds = !FieldEmpty(742) && GetFieldVal(742) > 0;
  // A locked loss column is stored as 0 and counts as no loss; the entered-zero marker is above 0
  // and does not.
  const bool noLoss = !(GetFieldVal(1141) > 0);
  if (ParseShortDate(GetFieldStr(739)).isValid() && proceeds && noLoss &&
      ((shownActive && FieldChecked(746)) || (FieldChecked(720) && FieldChecked(722)))) {
    q.automatic = true;
  } else if (GetFieldVal(742) > 0 && noLoss && FieldChecked(720) && !FieldChecked(722)) {
    q.asked = true;
  }
  return q;
}

bool IsActiveAssetCode(const QString& code, bool countForestry) {
  for (const char* active : {"UA", "SA", "RA", "G", "OA"})
    if (code == QLatin1String(active)) return true;
  return countForestry && code == QLatin1String("FA");
}

QString CGTFirstMessage(double indexed, double discount, double other, double loss, bool deferNo, bool depreciating) {
  // Both a locked 0 and the marker are below 1, so one threshold covers them. The checks that
  // follow run in order of precedence, and the first match decides the message.
  if (!(indexed >= 1 || discount >= 1 || other >= 1 || loss >= 1))
    return QStringLiteral("You have no gain or loss in respect of this CGT event.");
  if ((indexed >= 1 || discount >= 1 || other >= 1) && FieldChecked(722))
    return QStringLiteral("This gain is disregarded this year.");
  const bool active = IsActiveAssetCode(TypeCode(), !depreciating);
  const bool gain = !depreciating || indexed >= 1 || discount >= 1 || (other >= 1 && loss >= 1);
  if (gain && active && FieldChecked(746))
    return QStringLiteral("This gain is exempt as it qualifies for the 15-year active asset exemption.");
  if (!active) return {};
  if (gain && (FieldChecked(721) || deferNo))
    return QStringLiteral(
        "This gain may qualify for a small business concession. You will be asked about this later in the "
        "interview.");
  return {};
}

QString CGTSecondMessage(double indexed, double discount, bool deferNo) {
  const QDate event = ParseShortDate(GetFieldStr(739));
  const QDate start = ParseShortDate(IncomeYearStartText()), end = ParseShortDate(IncomeYearEndText());
  // Both ends of the income year count as inside it. A locked or nil column fails the comparison
  // with the marker, so both methods must show a gain before a choice is announced.
  if (event.isValid() && event >= start && event <= end && indexed > ENTERED_ZERO && discount > ENTERED_ZERO &&
      (FieldChecked(721) || deferNo))
    return QStringLiteral(
        "Later in the interview you will be required to choose between the indexed and discount gain.");
  return {};
}
