/*
 * Builds the co-contribution income test from numbered fields and worksheets of the return.
 * Loading clears the typed collections and refills them worksheet by worksheet; the summary
 * gathers joint groups, solely earned income, partnerships and adjustments into rows whose
 * displayed amounts are added into three totals. The lettered lines come from a separate
 * calculation and are copied into the income test objects by property name. Money is added in
 * fixed units, and a marker value keeps an entered zero apart from a blank. SaveDeductions and
 * StoreCompletionFlag write back to the return, and both depend on values having been loaded or
 * stored beforehand.
 */
#include "CoContribution.h"

#include "CoContributionIncomeTests.h"
#include "FieldTests.h"
#include "Money.h"
#include "WorksheetView.h"
#include "Worksheets.h"

#include <cmath>
#include <cstring>

QIVO_PROPS(TPartnership, QIVO_ROWS_TPartnership)
QIVO_PROPS(TPartnershipCollection, QIVO_ROWS_TPartnershipCollection)
QIVO_PROPS(TSuperCoContributionSummary, QIVO_ROWS_TSuperCoContributionSummary)
QIVO_PROPS(TSuperCoContributionSummaryCollection, QIVO_ROWS_TSuperCoContributionSummaryCollection)
QIVO_PROPS(TSuperCoContributionALL, QIVO_ROWS_TSuperCoContributionALL)
QIVO_PROPS(TSuperCoContributionALLTotals, QIVO_ROWS_TSuperCoContributionALLTotals)
QIVO_PROPS(TSuperCoContributionALLCollection, QIVO_ROWS_TSuperCoContributionALLCollection)
QIVO_PROPS(TSuperCoContributionSolelyEarned, QIVO_ROWS_TSuperCoContributionSolelyEarned)
QIVO_PROPS(TSuperCoContributionIncomeAdjustments, QIVO_ROWS_TSuperCoContributionIncomeAdjustments)

namespace {
constexpr int kPartnershipKind = 2064, kJointKind = 2023, kNameLength = 76;

// Amounts are added in units of 1/10000 dollar.

// "0.00": two decimals, a minus sign for negatives.
QString F(double v) { return FormatFixed(v, 2); }

// The partnership amounts of the co-contribution test (entered zeros read as 0).
double VVVAmount() { return FromUnits(ToUnits(GetFieldVal(820, true)) + ToUnits(GetFieldVal(821, true))); }
double WWWAmount() { return FromUnits(ToUnits(GetFieldVal(2820, true)) + ToUnits(GetFieldVal(2821, true))); }

// A whole number by the "0" pattern.
double Whole(double v) { return FormatFixed(v, 0).toDouble(); }

// Loaded only when the field holds something: a blank is null, an entered zero 0.
void LoadWhenStored(TQivoDoubleField& field, int fieldNo) {
  // The raw reading (false) shows the entered-zero marker as a nonzero number, so an entered zero
  // passes this test and the second reading (true) loads it as 0. Only a blank reads 0 here and
  // ends up null.
  if (GetFieldVal(fieldNo, false) != 0)
    field.Load(GetFieldVal(fieldNo, true));
  else
    field.Clear();
}
}  // namespace

TPartnershipCollection::TPartnershipCollection() {
  VVV.Value = VVVAmount();
  WWW.Value = WWWAmount();
}

// VVV and WWW are refreshed before the worksheet check, so they stay current even when the
// collection ends up empty.
void TPartnershipCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  VVV.Value = VVVAmount();
  WWW.Value = WWWAmount();
  if (!HasWorksheets(kPartnershipKind)) return;
  // Taken once, before a worksheet view is opened, because these figures belong to the return and
  // are the same for every item.
  const double vvv = Whole(VVV.Value), www = Whole(WWW.Value);
  const int count = GetWorksheetCount(kPartnershipKind);
  for (int n = 1; n <= count; ++n) {
    // Worksheets count from 1. The field reads below refer to worksheet n while this view is in
    // scope.
    const TWorksheetView view(kPartnershipKind, n);
    TPartnership& p = Add();
    LoadRows(p, nullptr);
    if (GetFieldVal(718, true) != 0 || GetFieldVal(718, false) != 0)
      p.Share.Load(GetFieldVal(718, true));
    else
      p.Share.Clear();
    LoadWhenStored(p.LandcareDeductions, 722);
    LoadWhenStored(p.OtherDeductions, 723);
    LoadWhenStored(p.D16Deductions, 724);
    LoadWhenStored(p.TotalBusDeductions, 726);
    p.VVV.Load(vvv);
    p.WWW.Load(www);
    // SaveDeductions uses this number to find the worksheet an item came from, so it must stay in
    // step with the loop counter.
    p.ParentWorksheetIndex.Load(n);
  }
}

// Needs items filled by LoadFromFieldStore. The worksheet is selected before its fields are set
// and stored afterwards, so the writes for one partnership stay with its own worksheet.
void TPartnershipCollection::SaveDeductions() {
  for (int i = 0; i < Count(); ++i) {
    TPartnership& p = Items(i);
    const int n = p.ParentWorksheetIndex.Value;
    SelectWorksheet(kPartnershipKind, n);
    const std::pair<TQivoDoubleField*, int> pairs[] = {{&p.LandcareDeductions, 722},
                                                       {&p.OtherDeductions, 723},
                                                       {&p.D16Deductions, 724},
                                                       {&p.PartnershipLoss, 725},
                                                       {&p.TotalBusDeductions, 726}};
    // Mirrors LoadWhenStored: a value loaded as 0 is not null and goes back as the marker, so the
    // next load still sees an entered zero. Null and nonzero values are written as they are.
    for (const auto& [value, field] : pairs)
      SetFieldVal(field, value->IsNull() || value->Value != 0 ? value->Value : ENTERED_ZERO, false);
    StoreWorksheet(kPartnershipKind, n);
  }
}

// The marker stands for zero but is itself a nonzero number, so it is skipped instead of added.
// Adding in units avoids binary drift: 0.10 + 0.20 is 1000 + 2000 = 3000 units, exactly 0.30.
double TPartnershipCollection::TotalLandcareDeductions() const {
  TMoneyUnits sum;
  for (int i = 0; i < Count(); ++i)
    if (Items(i).LandcareDeductions.Value != ENTERED_ZERO) sum += ToUnits(Items(i).LandcareDeductions.Value);
  return FromUnits(sum);
}

double TPartnershipCollection::TotalOtherDeductions() const {
  TMoneyUnits sum;
  for (int i = 0; i < Count(); ++i)
    if (Items(i).OtherDeductions.Value != ENTERED_ZERO) sum += ToUnits(Items(i).OtherDeductions.Value);
  return FromUnits(sum);
}

namespace {
// A solely earned total: all fields blank, or their sum (the entered-zero marker when the
// fields hold amounts that add up to 0).
struct TSolelyEarned {
  bool blank = true;
  // Is 0 only when blank is true, so callers can test it against 0 to learn whether anything was
  // entered.
  double total = 0;
};

TSolelyEarned SolelyEarned(const std::vector<int>& fields) {
  TSolelyEarned s;
  TMoneyUnits sum;
  for (int f : fields) {
    if (FieldNotEmpty(f)) s.blank = false;
    sum += ToUnits(GetFieldVal(f, false));
  }
  // Fields of 500 and -500 add up to 0 but are not blank; the marker keeps the total nonzero, so
  // the summary row still appears.
  if (!s.blank) s.total = sum == 0 ? ENTERED_ZERO : FromUnits(sum);
  return s;
}

// Both ends are included: Range(2776, 2782) gives seven field numbers.
std::vector<int> Range(int first, int last) {
  std::vector<int> r;
  for (int f = first; f <= last; ++f) r.push_back(f);
  return r;
}

// An adjustment field holds a text, or an amount; its number either way.
double AdjustmentNumber(int field) {
  const TFieldDataType t = GetFieldType(field);
  if (t == dtString || t == dtSmallStr) return SafeStrToFloat(GetFieldStr(field), 0.0);
  return GetFieldVal(field, false);
}
// Tests the text and not the number, so a typed "0" counts as given and still produces a row.
bool AdjustmentGiven(int field) { return !GetFieldAsText(field).isEmpty(); }
}  // namespace

// Rows are added in a fixed order, and each row is counted once its columns are set. The totals
// for the return pages are read from their stored fields, not taken from the sums built here.
void TSuperCoContributionSummaryCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  Clear();
  TMoneyUnits sums[3];
  const auto addRow = [&](const QString& name) -> TSuperCoContributionSummary& {
    TSuperCoContributionSummary& row = Add();
    row.WorkSheetName.Load(name.left(kNameLength));
    return row;
  };
  // Reads back the two-decimal texts, so the totals agree with the figures shown in the rows. Must
  // run after the columns are set; an empty column adds nothing.
  const auto countRow = [&](TSuperCoContributionSummary& row) {
    const TQivoStringField* cols[3] = {&row.IncInvPartOtr, &row.IncEmpBus, &row.DedBusInc};
    for (int c = 0; c < 3; ++c)
      if (!cols[c]->Value.isEmpty()) sums[c] += ToUnits(cols[c]->Value.toDouble());
  };

  // Joint income groups: J investment, B business, O overall income of the worksheet.
  const int joint = HasWorksheets(kJointKind) ? GetWorksheetCount(kJointKind) : 0;
  for (int n = 1; n <= joint; ++n) {
    const TWorksheetView view(kJointKind, n);
    const double J = GetFieldVal(743, false), B = GetFieldVal(744, false), O = GetFieldVal(745, false);
    TSuperCoContributionSummary& row = addRow(GetFieldStr(710));
    row.IncInvPartOtr.Load(O >= 0 ? F(O) : F(0));
    // An investment loss reduces the business income: B = 1000, J = -300, O = 700 gives 700.00.
    // With J = 300 and O = 1300 the full 1000.00 counts. If the group as a whole is negative and J
    // is not 0, the column is 0.00.
    if (B >= 0 && J == 0)
      row.IncEmpBus.Load(F(B));
    else if (O >= 0 && B >= 0 && J >= 0)
      row.IncEmpBus.Load(F(B));
    else if (O >= 0 && B >= 0 && J < 0)
      row.IncEmpBus.Load(F(O));
    else
      row.IncEmpBus.Load(F(0));
    // Investment income absorbs a business loss first: B = -400, J = 100, O = -300 leaves 300.00,
    // and B = -400, J = 600, O = 200 leaves 0.00. With J negative or 0 there is nothing to absorb
    // it, so the whole 400.00 counts.
    if (B < 0 && J == 0)
      row.DedBusInc.Load(F(std::fabs(B)));
    else if (O < 0 && B < 0 && J >= 0)
      row.DedBusInc.Load(F(std::fabs(O)));
    else if (O < 0 && B < 0 && J < 0)
      row.DedBusInc.Load(F(std::fabs(B)));
    else
      row.DedBusInc.Load(F(0));
    countRow(row);
  }

  // Solely earned income.
  std::vector<int> deductionFields{2794, 2795, 2838};
  // Field 2838 is listed by hand above because it lies outside this run of numbers.
  for (int f = 2796; f <= 2801; ++f) deductionFields.push_back(f);
  const TSolelyEarned E = SolelyEarned(Range(2776, 2782));
  const TSolelyEarned N = SolelyEarned(Range(2783, 2793));
  const TSolelyEarned D = SolelyEarned(deductionFields);
  // Either group is enough for the row. The columns of a blank group stay unset, so they add
  // nothing to the totals.
  if (E.total != 0 || D.total != 0) {
    TSuperCoContributionSummary& row = addRow(QStringLiteral("Solely earned employment/business income"));
    if (!E.blank) {
      // Employment and business income is also part of overall income, so the same amount goes in
      // both columns.
      row.IncInvPartOtr.Load(F(E.total));
      row.IncEmpBus.Load(F(E.total));
    }
    if (!D.blank) row.DedBusInc.Load(F(D.total));
    countRow(row);
  }
  if (N.total != 0) {
    TSuperCoContributionSummary& row =
        addRow(QStringLiteral("Solely earned income that is not from employment or business"));
    row.IncInvPartOtr.Load(F(N.total));
    row.IncEmpBus.Clear();
    row.DedBusInc.Clear();
    countRow(row);
  }

  // Partnerships.
  TPartnershipCollection partnerships;
  partnerships.LoadFromFieldStore();
  for (int i = 0; i < partnerships.Count(); ++i) {
    const TPartnership& p = partnerships.Items(i);
    const double T = p.Total.Value;
    TSuperCoContributionSummary& row = addRow(p.Name.Value);
    row.IncInvPartOtr.Load(T >= 0 ? F(T) : F(0));
    // Business income counts in full, mixed income only by its share: T = 1000 with Both set and
    // Share = 400 gives 1000.00 overall and 400.00 here. Otherwise the column is 0.00.
    if (T >= 0 && p.BusinessIncome.Value)
      row.IncEmpBus.Load(F(T));
    else if (T >= 0 && p.Share.Value >= 0 && p.Both.Value)
      row.IncEmpBus.Load(F(p.Share.Value));
    else
      row.IncEmpBus.Load(F(0));
    // Loaded whatever the sign of T, so a partnership with a loss still contributes its
    // deductions.
    row.DedBusInc.Load(F(p.TotalBusDeductions.Value));
    countRow(row);
  }

  // Adjustments.
  if (AdjustmentGiven(2817)) {
    TSuperCoContributionSummary& row = addRow(QStringLiteral("Adjustment - Ineligible income"));
    row.IncInvPartOtr.Clear();
    row.DedBusInc.Clear();
    // Typed as a positive amount and negated so that it lowers the total: 500 becomes -500.00.
    // This can turn the employment and business total negative.
    row.IncEmpBus.Load(F(-AdjustmentNumber(2817)));
    countRow(row);
  }
  if (AdjustmentGiven(2824)) {
    TSuperCoContributionSummary& row = addRow(QStringLiteral("Additional eligible income"));
    row.IncInvPartOtr.Clear();
    row.DedBusInc.Clear();
    row.IncEmpBus.Load(F(AdjustmentNumber(2824)));
    countRow(row);
  }
  // One given field brings in the whole row; the other two are then read as numbers too.
  if (AdjustmentGiven(2818) || AdjustmentGiven(2822) || AdjustmentGiven(2823)) {
    TSuperCoContributionSummary& row = addRow(QStringLiteral("Adjustments"));
    row.IncInvPartOtr.Load(F(AdjustmentNumber(2818)));
    row.IncEmpBus.Load(F(AdjustmentNumber(2822)));
    row.DedBusInc.Load(F(AdjustmentNumber(2823)));
    countRow(row);
  }

  IncInvPartOtrTotal.Load(F(FromUnits(sums[0])));
  IncEmpBusTotal.Load(F(FromUnits(sums[1])));
  DedBusIncTotal.Load(F(FromUnits(sums[2])));

  // The amounts on the return pages; a loss is shown without its sign and marked "L".
  LoadStringField(tagMap, IncInvPartOtrTotal4TRPages, 2677);
  IncEmpBusTotal4TRPages.Load(GetFieldStr(2678));
  // The loss test uses the total just computed, while the amount comes from field 2678, so that
  // field must have been stored from the same rows. A stored "-1200" becomes "1200" beside the
  // "L".
  if (sums[1] < 0) {
    IncEmpBusTotalLoss.Load(QStringLiteral("L"));
    if (!IncEmpBusTotal4TRPages.Value.isEmpty())
      IncEmpBusTotal4TRPages.Value = FormatFixed(-SafeStrToFloat(IncEmpBusTotal4TRPages.Value, 0.0), 0);
  } else {
    IncEmpBusTotalLoss.Clear();
  }
  LoadStringField(tagMap, DedBusIncTotal4TRPages, 2679);
  SCC_Completionflag4TRPages.Load(GetFieldAsText(2677) == QLatin1String("0") ? QStringLiteral("C") : QString());
}

// Call this after field 2677 is written, since the flag depends on its current text. A blank 2677
// gives an empty flag, not "C".
void TSuperCoContributionSummaryCollection::StoreCompletionFlag() {
  SetFieldStr(2761, GetFieldAsText(2677) == QLatin1String("0") ? QStringLiteral("C") : QString(), false);
}

namespace {
// The lettered lines of the calculation as the worksheets show them: AAA and BBB as "0.00"
// texts, the others made whole.
class TLetteredLines {
 public:
  // Copies the results out at once, so the calculation may be a temporary and one set of lines can
  // fill many objects.
  explicit TLetteredLines(const TSuperCoContributionsCalc& calc) {
    for (size_t i = 0; i < std::size(kLines); ++i) {
      FTexts[i] = FormatFixed(calc.Amount(kLines[i].item), 2);
      FWhole[i] = WholeByPattern(calc.Amount(kLines[i].item));
    }
  }
  // Fills the lettered values of an item or section.
  void LoadInto(TModelObject& object) const {
    // Matches by name, so a new lettered line needs both a property row and an entry in kLines.
    // The type of the property decides whether it gets the text or the whole number.
    for (const TPropRow& row : object.Props()) {
      if (row.kind != TPropRow::Value || row.load != TLoad::Calc || std::strlen(row.name) != 3) continue;
      for (size_t i = 0; i < std::size(kLines); ++i) {
        if (std::strcmp(row.name, kLines[i].name) != 0) continue;
        if (auto* text = dynamic_cast<TQivoStringField*>(row.field(object)))
          text->Load(FTexts[i]);
        else if (auto* amount = dynamic_cast<TQivoDoubleField*>(row.field(object)))
          amount->Load(FWhole[i]);
        break;
      }
    }
  }

 private:
  struct TLine {
    const char* name;
    TSCCItem item;
  };
  static constexpr TLine kLines[] = {
      {"AAA", sccAAA}, {"BBB", sccBBB}, {"CCC", sccCCC}, {"DDD", sccDDD}, {"EEE", sccEEE}, {"FFF", sccFFF},
      {"GGG", sccGGG}, {"HHH", sccHHH}, {"JJJ", sccJJJ}, {"KKK", sccKKK}, {"LLL", sccLLL}, {"MMM", sccMMM},
      {"ADA", sccADA}, {"OOO", sccOOO}, {"SSS", sccSSS}, {"RRR", sccRRR}, {"AEA", sccAEA}, {"AHA", sccAHA},
      {"ACA", sccACA}, {"AFA", sccAFA}, {"AGA", sccAGA}, {"AKA", sccAKA}, {"VVV", sccVVV}, {"WWW", sccWWW}};
  // Both arrays share the index of kLines.
  QString FTexts[std::size(kLines)];
  double FWhole[std::size(kLines)] = {};
};
}  // namespace

void TSuperCoContributionALLTotals::LoadFromFieldStore(const TElsTagMap*) {
  const int count = GetWorksheetCount(kJointKind);
  // The property table drives the sums: each row's number is the worksheet field to add. The cast
  // below requires every row to be a Double. Worksheets are indexed from 0 in this call, unlike
  // the views, which start at 1.
  for (const TPropRow& row : Props()) {
    TMoneyUnits sum;
    for (int i = 0; i < count; ++i) sum += ToUnits(GetWorksheetFieldVal(kJointKind, i, row.number));
    static_cast<TQivoDoubleField*>(row.field(*this))->Load(FromUnits(sum));
  }
}

void TSuperCoContributionALLCollection::LoadFromFieldStore(const TElsTagMap*) {
  Clear();
  if (!HasWorksheets(kJointKind)) return;
  // Calculated once, outside any worksheet view; every group receives the same lettered values.
  const TLetteredLines lines{TSuperCoContributionsCalc()};
  const int count = GetWorksheetCount(kJointKind);
  for (int n = 1; n <= count; ++n) {
    TSuperCoContributionALL& group = Add();
    {
      const TWorksheetView view(kJointKind, n);
      LoadRows(group, nullptr);
      group.JointIncomeGroupName.Load(GetFieldStr(710).left(kNameLength));
    }
    lines.LoadInto(group);
  }
  Totals.LoadFromFieldStore();
}

// Without income test amounts the object is left untouched, so earlier values remain.
void TSuperCoContributionSolelyEarned::LoadFromFieldStore(const TElsTagMap*) {
  if (!SCCHasIncomeTestAmounts()) return;
  LoadRows(*this, nullptr);
  TLetteredLines(TSuperCoContributionsCalc()).LoadInto(*this);
}

// Copies the texts as typed, without turning them into numbers. If one field of a section is
// given, its blank neighbours are loaded as empty text instead of being cleared.
void TSuperCoContributionIncomeAdjustments::LoadFromFieldStore(const TElsTagMap*) {
  if (AdjustmentGiven(2817) || AdjustmentGiven(2824)) {
    Section1NotEligible.Load(GetFieldAsText(2817));
    Section1Eligible.Load(GetFieldAsText(2824));
  } else {
    Section1NotEligible.Clear();
    Section1Eligible.Clear();
  }
  if (!AdjustmentGiven(2818) && !AdjustmentGiven(2822) && !AdjustmentGiven(2823)) {
    Section2Total.Clear();
    Section2Eligible.Clear();
    Section2BusDed.Clear();
  } else {
    Section2Total.Load(GetFieldAsText(2818));
    Section2Eligible.Load(GetFieldAsText(2822));
    Section2BusDed.Load(GetFieldAsText(2823));
  }
}
