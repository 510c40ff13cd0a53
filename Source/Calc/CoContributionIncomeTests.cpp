/*
 * Gathers a fixed set of return amounts into one object, each with a flag that tells an empty
 * amount from a zero one, and answers income-test questions from it. The object reads the return
 * once, when it is built, and each question that needs it builds a fresh one. Other code here
 * takes joint worksheet and solely earned amounts off those figures, sums them, or compares them
 * with the return. The summary reads the row totals kept in the worksheets, so these must be
 * calculated before it is built. Sums are made in integer units and turned into dollars at the
 * end.
 */
#include "CoContributionIncomeTests.h"

#include "CalcFields.h"
#include "DateText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "QivoGrid.h"
#include "Worksheets.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {
constexpr int kJointKind = 2023, kPartnershipKind = 2064, kPartnershipAmountsKind = 2065, kSnapshotKind = 2078;
constexpr int kManagedFundKind = 799;
constexpr double kIncomeLimit = 61920;

double V(int field) { return GetFieldVal(field, true); }

// A window field of the stored return-amounts snapshot (its only worksheet), entered zeros as 0,
// read as the window would read it after loading the worksheet.
TMoneyUnits SnapshotUnits(int field) {
  // The last matching record wins, as later ones overwrite the pointer. No record, or one whose
  // type lies outside the numeric range, counts as 0.
  const TWorksheetRecordList* records = WorksheetRecords(kSnapshotKind);
  const TFieldCell* cell = nullptr;
  if (records)
    for (const TWorksheetRecord& r : *records)
      if (r.number == 1 && r.field == field) cell = &r.cell;
  if (!cell || cell->type < dtNumeric || cell->type > dtCurrencyCnt) return 0;
  // A positive value under half a cent marks an entered zero: 0.004 is read as 0, while 0.005
  // stays and gives 50 units.
  const double d = cell->value > 0.0 && cell->value < 0.005 ? 0.0 : cell->value;
  return ToUnits(d);
}

struct TGroup {
  double amount = 0;
  bool isNull = true;
};

// The sum of the fields (entered zeros as 0), null when every field is empty.
TGroup Fields(std::initializer_list<int> fields) {
  // The amount and the null flag are independent: fields of 5 and −5 give an amount of 0 that is
  // not null.
  TGroup g;
  TMoneyUnits sum = 0;
  for (int f : fields) {
    sum += FieldUnits(f);
    if (FieldNotEmpty(f)) g.isNull = false;
  }
  g.amount = FromUnits(sum);
  return g;
}

// Column totals of a grid by descriptor; null when every column is empty.
TGroup Columns(TGridId id, std::initializer_list<const char*> descriptors) {
  const TTableView grid(id);
  TGroup g;
  TMoneyUnits sum = 0;
  for (const char* d : descriptors) {
    const int column = grid.Column(QString::fromLatin1(d));
    sum += grid.ColumnSum(column);
    if (!grid.ColumnIsEmpty(column)) g.isNull = false;
  }
  g.amount = FromUnits(sum);
  return g;
}

bool AllEmpty(const std::vector<int>& fields) {
  for (int f : fields)
    if (FieldNotEmpty(f)) return false;
  return true;
}

// Both ends are included, so Range(2776, 2782) gives seven fields; a start above the end gives an
// empty list.
std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int f = from; f <= to; ++f) r.push_back(f);
  return r;
}

double SumRange(const std::vector<int>& fields) {
  TMoneyUnits s = 0;
  for (int f : fields) s += FieldUnits(f);
  return FromUnits(s);
}

// The three solely earned lists: income of the first kind, of the second kind, deductions.
std::vector<int> SolelyEarnedIncome() { return Range(2776, 2782); }
std::vector<int> SolelyEarnedBusinessIncome() { return Range(2783, 2793); }
// Field 2838 lies outside the run of numbers and is listed by hand. The order has no effect, since
// the list is only summed and tested for emptiness.
std::vector<int> SolelyEarnedDeductions() {
  std::vector<int> r{2794, 2795, 2838};
  for (int f = 2796; f <= 2801; ++f) r.push_back(f);
  return r;
}

// Sets `target` to the sum of `inputs`, or clears it when every input is empty.
void SetRowTotal(int target, std::span<const int> inputs, std::span<const int> signs = {}) {
  // Empty inputs must leave the total empty and not 0, because the summary and the other row
  // totals test fields for emptiness.
  if (std::none_of(inputs.begin(), inputs.end(), FieldNotEmpty)) {
    ClearField(target);
    return;
  }
  TMoneyUnits s = 0;
  // Inputs without a sign of their own are added. With signs {1, -1}, inputs of 100 and 30 give
  // 70.
  for (size_t i = 0; i < inputs.size(); ++i) s += (i < signs.size() ? signs[i] : 1) * FieldUnits(inputs[i]);
  PutUnits(target, s);
}

bool ValidBirthDate(QDate& birth) {
  // An empty field leaves the caller's date untouched; a text that does not parse overwrites it
  // with an invalid date, so the date may be used only after a true result.
  if (FieldEmpty(27)) return false;
  birth = ParseShortDate(GetFieldStr(27).left(10));
  return birth.isValid();
}
}  // namespace

// All amounts are read here and then stay fixed, so an object built before a field changes still
// holds the old amount.
TSuperCoContributionsCalc::TSuperCoContributionsCalc() {
  auto set = [this](TSCCItem item, const TGroup& g) {
    FAmounts[item] = g.amount;
    FNull[item] = g.isNull;
  };
  set(sccAAA, Columns(GrossInterestGrid, {"GrossInterestAmt"}));
  set(sccABA, Fields({169}));
  set(sccACA, Fields({2054}));
  {
    // Fields supplies only the null flag here: its plain sum would add field 1560, which has to be
    // subtracted. With 1559 at 100 and 1560 at 30 the amount is 70, not 130.
    TGroup g = Fields({1559, 1560, 964, 2773, 837, 436, 2825, 2827, 2826});
    g.amount = FromUnits(FieldUnits(1559) - FieldUnits(1560) + SumFieldUnits({964, 2773, 837, 436, 2825, 2827, 2826}));
    set(sccADA, g);
  }
  set(sccAEA, Fields({1334}));
  set(sccAFA, Fields({2276}));
  set(sccAGA, Fields({93}));
  set(sccAHA, Fields({210}));
  set(sccAKA, Fields({284, 372}));
  set(sccBBB, Columns(DividendsGrid, {"UnfrankedAmt", "FrankedAmt", "FrankingCrdt"}));
  set(sccCCC, Fields({147, 152}));
  set(sccDDD, Fields({180, 183, 186}));
  set(sccDZD, Fields({2608, 190}));
  {
    TGroup g = Fields({437, 2772, 835, 434, 2633, 865, 2634, 2635});
    // The managed fund worksheets add to the return fields, and an entry in either source is
    // enough to make the item not null.
    g.amount += FromUnits(ToUnits(SumWorksheetField(kManagedFundKind, 719)) +
                          ToUnits(SumWorksheetField(kManagedFundKind, 722)));
    if (!WorksheetFieldsEmpty(kManagedFundKind, {719}) || !WorksheetFieldsEmpty(kManagedFundKind, {722}))
      g.isNull = false;
    set(sccEEE, g);
  }
  set(sccFFF, Fields({195}));
  set(sccGGG, Fields({200}));
  set(sccHHH, Fields({2465}));
  set(sccJJJ, Fields({203, 205}));
  set(sccKKK,
      {V(89), TQivoGridUtils::ColumnIsEmpty(DividendDeductionsGrid, GRID_DEF, QStringLiteral("AmountClaimed"))});
  set(sccLLL, Fields({2686}));
  set(sccMMM, Fields({421, 1569}));
  set(sccOOO, Fields({196, 197, 198}));
  set(sccRRR, Fields({217}));
  set(sccSSS, Fields({2428}));
  set(sccTTT, Fields({146}));
  set(sccUUU, Fields({151}));
  set(sccVVV, Fields({820, 821}));
  set(sccWWW, Fields({2820, 2821}));

  // Each amount goes back to integer units before it is added, so the totals do not gather
  // floating-point error.
  auto total = [this](std::initializer_list<TSCCItem> items) {
    TMoneyUnits s = 0;
    for (TSCCItem i : items) s += ToUnits(FAmounts[i]);
    return FromUnits(s);
  };
  // The two totals share no item. ABA, DZD, TTT, UUU, VVV and WWW belong to neither and are kept
  // only for the questions and comparisons.
  TotalGrossInc = total({sccAAA, sccBBB, sccCCC, sccACA, sccDDD, sccEEE, sccFFF, sccGGG, sccHHH, sccJJJ});
  TotalExpense =
      total({sccKKK, sccLLL, sccMMM, sccADA, sccAFA, sccOOO, sccSSS, sccRRR, sccAEA, sccAGA, sccAHA, sccAKA});
}

// Each remainder is the return amount less the joint worksheets' sum and the solely earned field,
// where the item has them. Nothing is clamped: 100 with 120 taken gives −20. The position in the
// array is the only label an entry has, so the order must stay.
TSolelyEarnedIncome_Calc::TSolelyEarnedIncome_Calc() {
  const TSuperCoContributionsCalc c;
  auto ws = [](int field) { return ToUnits(SumWorksheetField(kJointKind, field)); };
  auto rest = [](double amount, TMoneyUnits taken) { return FromUnits(ToUnits(amount) - taken); };
  Remainders = {rest(c.AAA(), ws(711) + FieldUnits(2776)),
                rest(c.BBB(), ws(712) + FieldUnits(2777)),
                rest(c.CCC(), ws(713)),
                rest(c.ACA(), FieldUnits(2778)),
                rest(c.DDD(), ws(714) + FieldUnits(2779)),
                rest(c.EEE(), ws(715) + FieldUnits(2780)),
                rest(c.FFF(), ws(717)),
                rest(c.GGG(), ws(718)),
                rest(c.HHH(), ws(719) + ws(721) + FieldUnits(2781)),
                rest(c.JJJ(), ws(720) + ws(722) + FieldUnits(2782))};
}

// Expects row totals 739 to 742 to be up to date in each worksheet, as
// CalcSCCJointWorksheetRowTotals leaves them. Whether something was entered is judged from the
// input fields behind a total, not from the total itself.
TSummarySolelyEarnedAndJointWorksheets_Calc::TSummarySolelyEarnedAndJointWorksheets_Calc() {
  std::array<TMoneyUnits, 4> totals{};
  std::array<bool, 4> entered{};
  // Group g holds the inputs of row total 739 + g, so both must keep the same order.
  const std::array<std::vector<int>, 4> groups{Range(711, 720), std::vector<int>{721, 722}, Range(723, 732),
                                               std::vector<int>{734, 735, 737, 738}};
  const int count = GetWorksheetCount(kJointKind);
  for (int n = 1; n <= count; ++n) {
    SelectWorksheet(kJointKind, n);
    for (int g = 0; g < 4; ++g) {
      totals[g] += FieldUnits(739 + g);
      if (!AllEmpty(groups[g])) entered[g] = true;
    }
    StoreWorksheet(kJointKind, n);
  }
  // A zero total with entries behind it becomes the entered-zero marker, while a group without
  // entries gives a plain 0. Inputs of 50 and −50 therefore differ from no input.
  for (int g = 0; g < 4; ++g) WorksheetTotals[g] = entered[g] && totals[g] == 0 ? ENTERED_ZERO : FromUnits(totals[g]);
  const std::array<std::vector<int>, 3> lists{SolelyEarnedIncome(), SolelyEarnedBusinessIncome(),
                                              SolelyEarnedDeductions()};
  for (int l = 0; l < 3; ++l) {
    ListsEmpty[l] = AllEmpty(lists[l]);
    // An empty list keeps its sum of 0 and is told apart by ListsEmpty.
    if (ListsEmpty[l]) continue;
    const double sum = SumRange(lists[l]);
    ListSums[l] = sum == 0 ? ENTERED_ZERO : sum;
  }
}

bool SCCHasInvestmentIncomeAndDeductions() {
  const TSuperCoContributionsCalc c;
  // Both sides are needed: one of these income items and one of the deduction items below. Income
  // alone or deductions alone answer false.
  if (c.AAAIsNull() && c.BBBIsNull() && c.CCCIsNull() && c.DDDIsNull() && c.GGGIsNull()) return false;
  return !c.KKKIsNull() || !c.LLLIsNull() || !c.RRRIsNull();
}

bool SCCHasJointWorksheetItems() {
  const TSuperCoContributionsCalc c;
  // FFF counts only together with OOO, and ACA further down only together with AFA; the items in
  // the two loops count on their own.
  if (!c.FFFIsNull() && !c.OOOIsNull()) return true;
  for (TSCCItem i : {sccABA, sccCCC, sccHHH, sccJJJ})
    if (!c.IsNull(i)) return true;
  if (!c.ACAIsNull() && !c.AFAIsNull()) return true;
  for (TSCCItem i : {sccEEE, sccSSS, sccAKA, sccAEA, sccAGA, sccAHA})
    if (!c.IsNull(i)) return true;
  return false;
}

bool SCCHasPartnershipDistributions() {
  const TSuperCoContributionsCalc c;
  return !(c.TTTIsNull() && c.UUUIsNull());
}

bool SCCHasForeignIncome() {
  const TSuperCoContributionsCalc c;
  // The amounts are tested here, not the null flags, so an entered zero is no foreign income while
  // a negative amount is.
  return ToUnits(c.DDD()) != 0 || ToUnits(c.DZD()) != 0;
}

bool SCCHasIncomeToSeparate() {
  return SCCHasInvestmentIncomeAndDeductions() || SCCHasJointWorksheetItems() || SCCHasPartnershipDistributions() ||
         SCCHasForeignIncome();
}

namespace {
// The amounts of window fields 710..749 summed over the worksheets of a kind, each read as
// WorksheetUnits reads it (the last record of the field with a type the reader knows; an entered
// zero adds nothing), in one walk over the kind's records.
struct TWindowAmountSums {
  // Tells a kind without worksheets from one whose amounts add up to 0; the caller skips only the
  // former.
  bool worksheets = false;
  std::array<TMoneyUnits, 40> units{};
};

TWindowAmountSums WindowAmountSums(int kind) {
  TWindowAmountSums sums;
  const int count = GetWorksheetCount(kind);
  sums.worksheets = count > 0;
  const TWorksheetRecordList* records = WorksheetRecords(kind);
  if (!records || count <= 0) return sums;
  // One row of pointers per worksheet, into the stored records. They are used up before the
  // function returns, so the records must not change during the walk.
  std::vector<std::array<const TFieldCell*, 40>> read(static_cast<size_t>(count));
  for (const TWorksheetRecord& r : *records) {
    // These bounds also guard the array indexes below: worksheet numbers start at 1, and fields
    // 710 to 749 map to 0 to 39.
    if (r.number < 1 || r.number > count || r.field < 710 || r.field > 749) continue;
    switch (r.cell.type) {
      case dtCurrency:
      case dtCurrencyCnt:
      case dtString:
      case dtSmallStr:
      // Text and checkbox records are kept too, so a later one replaces an earlier amount of the
      // same field; the sum below then skips it.
      case dtCheckbox: read[r.number - 1u][static_cast<size_t>(r.field - 710)] = &r.cell; break;
      default: break;
    }
  }
  for (size_t f = 0; f < sums.units.size(); ++f)
    for (const auto& cells : read) {
      const TFieldCell* cell = cells[f];
      if (!cell || (cell->type != dtCurrency && cell->type != dtCurrencyCnt)) continue;
      if (cell->value > 0.0 && cell->value < 0.005) continue;
      sums.units[f] += ToUnits(cell->value);
    }
  return sums;
}
}  // namespace

bool SCCWorksheetsExceedReturnAmounts() {
  const TSuperCoContributionsCalc c;
  // A line is one worksheet field, the return fields added to it, and the item that limits it.
  // Lines are tested one by one, so 719 and 721 are each held against HHH and not added together.
  struct TLine {
    int kind, field;
    std::initializer_list<int> further;
    TSCCItem item;
  };
  const TLine lines[] = {
      {kJointKind, 711, {2776, 2783}, sccAAA},    {kJointKind, 712, {2777, 2784}, sccBBB},
      {kJointKind, 713, {2785}, sccCCC},          {kJointKind, 714, {2779, 2787}, sccDDD},
      {kJointKind, 715, {2780, 2788}, sccEEE},    {kJointKind, 717, {2790}, sccFFF},
      {kJointKind, 718, {2791}, sccGGG},          {kJointKind, 719, {2781, 2792}, sccHHH},
      {kJointKind, 720, {2782, 2793}, sccJJJ},    {kJointKind, 721, {2781, 2792}, sccHHH},
      {kJointKind, 722, {2782, 2793}, sccJJJ},    {kJointKind, 723, {2794, 2802}, sccKKK},
      {kJointKind, 724, {2803}, sccLLL},          {kJointKind, 725, {2804}, sccMMM},
      {kJointKind, 726, {2838, 2806}, sccADA},    {kJointKind, 727, {2807}, sccOOO},
      {kJointKind, 728, {2796, 2808}, sccSSS},    {kJointKind, 729, {2797, 2809}, sccRRR},
      {kJointKind, 730, {2798, 2810}, sccAEA},    {kJointKind, 731, {2799, 2811}, sccAGA},
      {kJointKind, 732, {2800, 2812}, sccAHA},    {kJointKind, 734, {2796, 2808}, sccSSS},
      {kJointKind, 735, {2797, 2809}, sccRRR},    {kJointKind, 737, {2799, 2811}, sccAGA},
      {kJointKind, 738, {2800, 2812}, sccAHA},    {kPartnershipAmountsKind, 714, {}, sccVVV},
      {kPartnershipAmountsKind, 715, {}, sccWWW},
  };
  // Each kind's worksheets are read once for all the lines.
  const TWindowAmountSums joint = WindowAmountSums(kJointKind);
  const TWindowAmountSums partnership = WindowAmountSums(kPartnershipAmountsKind);
  for (const TLine& l : lines) {
    const TWindowAmountSums& sums = l.kind == kJointKind ? joint : partnership;
    // Without worksheets of the kind the further return fields alone are not tested.
    if (!sums.worksheets) continue;
    const TMoneyUnits worksheetAmount = sums.units[static_cast<size_t>(l.field - 710)] + SumFieldUnits(l.further);
    // Equal amounts pass. A worksheet sum of 80 with 30 in the further fields exceeds an item of
    // 100, as 110 > 100.
    if (ToUnits(FromUnits(worksheetAmount)) > ToUnits(c.Amount(l.item))) return true;
  }
  return false;
}

double GetSCCTestIncome() { return GetFieldVal(96, true); }

bool IsEligibleForSCC() {
  QDate birth;
  if (!ValidBirthDate(birth)) return false;
  // The date bound is exclusive and the income bound inclusive: a birth on 30 June 1939 fails, one
  // on 1 July 1939 passes, and so does an income of exactly 61920.
  return birth > QDate(1939, 6, 30) && ToUnits(GetSCCTestIncome()) <= ToUnits(kIncomeLimit);
}

void SetSCCEntitlementFlag() {
  // Resetting the flag first means that an empty list or a failed eligibility test leaves no
  // earlier 1 behind.
  SetFieldVal(2828, 0.0, true);
  const QStringList* list = GetFieldLst(2814);
  if (FieldNotEmpty(2814) && list && !list->isEmpty() && IsEligibleForSCC()) SetFieldVal(2828, 1.0, true);
}

void CalcSCCJointWorksheetRowTotals() {
  const int count = GetWorksheetCount(kJointKind);
  if (count < 1) return;
  // Each worksheet's fields that the totals read or set are loaded alone; a worksheet is stored
  // only when a total changes (or it was never stored by the program).
  const auto totalsOnce = [count](const TWindowFieldSet& fields, std::initializer_list<int> written,
                                  const auto& setTotals) {
    for (int n = 1; n <= count; ++n) {
      // A trial run on the few fields needed shows whether a total would change, which spares
      // unchanged worksheets a full load and store.
      SelectWorksheetFields(kJointKind, n, fields);
      setTotals();
      if (WorksheetUnchangedBy(kJointKind, n, written)) continue;
      // The window held only this pass's fields, so the whole worksheet is loaded and its totals
      // set again before it is stored.
      SelectWorksheet(kJointKind, n);
      setTotals();
      StoreWorksheet(kJointKind, n);
    }
    ReleaseWorksheetWindow();
  };
  // This pass has to come first: the deductions pass loads 739 and 740 as stored here.
  static constexpr TWindowFieldSet kIncome{711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 722, 739, 740};
  totalsOnce(kIncome, {739, 740}, [] {
    static constexpr int kIncome739[] = {711, 712, 713, 714, 715, 716, 717, 718, 719, 720}, kIncome740[] = {721, 722};
    SetRowTotal(739, kIncome739);
    SetRowTotal(740, kIncome740);
  });
  static constexpr TWindowFieldSet kDeductions{723, 724, 725, 726, 727, 728, 729, 730, 731, 732, 734,
                                               735, 737, 738, 739, 740, 741, 742, 743, 744, 745};
  totalsOnce(kDeductions, {741, 742, 743, 744, 745}, [] {
    static constexpr int kDeductions741[] = {723, 724, 725, 726, 727, 728, 729, 730, 731, 732},
                         kDeductions742[] = {734, 735, 737, 738}, kNet743[] = {739, 741}, kNet744[] = {740, 742},
                         kNet745[] = {743, 744}, kLessSecond[] = {1, -1};
    SetRowTotal(741, kDeductions741);
    SetRowTotal(742, kDeductions742);
    // The net totals need 741 and 742 from the lines above, and 745 needs both nets. With 739 at
    // 500 and 741 at 120, 743 becomes 380.
    SetRowTotal(743, kNet743, kLessSecond);
    SetRowTotal(744, kNet744, kLessSecond);
    SetRowTotal(745, kNet745);
  });
}

bool SCCHasIncomeTestAmounts() {
  const TSuperCoContributionsCalc c;
  return ToUnits(c.TotalGrossInc) + ToUnits(c.TotalExpense) != 0;
}

bool SCCPartnershipWorksheetsComplete() {
  const int count = GetWorksheetCount(kPartnershipKind);
  // This call counts worksheets from 0, unlike the selecting calls, which count from 1.
  for (int i = 0; i < count; ++i) {
    const bool ticked719 = GetWorksheetValue(kPartnershipKind, i, 719).toBool();
    const bool ticked720 = GetWorksheetValue(kPartnershipKind, i, 720).toBool();
    // One worksheet with 719 ticked and 720 not ticked is enough to fail; having no worksheets
    // counts as complete.
    if (ticked719 && !ticked720) return false;
  }
  return true;
}

// The snapshot is read where it is stored, so that asking leaves the worksheet window and the
// stored worksheet as they were (the pre-lodgment check asks).
bool SCCReturnAmountsChanged() {
  if (GetWorksheetCount(kSnapshotKind) < 1) return false;
  const TSuperCoContributionsCalc c;
  // Snapshot field 711 + k holds item k, which ties the stored data to the enum order: BBB is item
  // 9 and sits in field 720. Reordering the items would compare amounts with the wrong fields.
  for (int k = 0; k < SCC_ITEM_COUNT; ++k)
    if (SnapshotUnits(711 + k) != ToUnits(c.Amount(static_cast<TSCCItem>(k)))) return true;
  return false;
}
