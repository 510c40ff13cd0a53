// The second section of the pre-lodgment check: the income items, from the occupation and the
// salary payment summaries to other income and, last, the taxable income.
//
// The occupation code is read as its whole-number value whatever type its cell holds, and the
// business activities of the non-commercial loss notice are read from their stored worksheets;
// the return is never written.

#include "CheckRules.h"
#include "CommonLists.h"
#include "ELSEdit.h"
#include "FormatSettings.h"
#include "NonCommercialLosses.h"
#include "ReturnTotals.h"
#include "SectionChecks.h"
#include "SectionTables.h"
#include "Worksheets.h"

#include "FieldRoutines.h"

#include <QHash>

using namespace checks;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }
// A cell holding only blanks counts as empty, so the paired-cell tests of the grids do not take a
// stray space for an entry.
bool CellFilled(const QString& s) { return !TrimText(s).isEmpty(); }
// An amount in fixed point with an entered zero read as 0.
TAmount Units(int field) { return ToAmount(GetFieldVal(field, true)); }
// Adding in fixed point lets rows such as 51, 97 and 111 compare sums with == and != and no
// tolerance. Negative fields lower the sum.
TAmount SumUnits(std::initializer_list<int> fields) {
  TAmount s = 0;
  for (int f : fields) s += Units(f);
  return s;
}
// Each field is floored at 0 before it is added, so a loss in one field cannot offset income in
// another: -500 and 200 give 200 here, where SumUnits gives -300.
TAmount NonNegativeUnits(std::initializer_list<int> fields) {
  TAmount s = 0;
  for (int f : fields) s += std::max<TAmount>(Units(f), 0);
  return s;
}
// Divides back to dollars for display. The 'g' format with 15 digits drops trailing zeros, so
// 1200.50 is shown as 1200.5.
QString UnitsText(TAmount units) { return QString::number(static_cast<double>(units) / AMOUNT_UNIT, 'g', 15); }

// ---- occupation -------------------------------------------------------------------------------
// The occupation code as a whole number. A code kept as text counts by its integer value; a
// text that is not a whole number counts as no code.
int64_t OccupationCode() {
  // Field 38 does not always hold a number, so the type of the cell decides how it is read: the
  // three numeric types go through Rounded, and anything else is parsed as text.
  const TFieldDataType type = GetFieldType(38);
  if (type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt) return Rounded(38);
  bool ok = false;
  const qlonglong v = TrimText(GetFieldAsText(38)).toLongLong(&ok);
  return ok ? v : 0;
}
// For numeric and typeless cells Empty decides. For text the parsed code decides, so "abc", "12.5"
// and "0" all count as empty. Row 3 can then report the code as missing, while row 4 does not also
// report it as unknown.
bool OccupationCodeEmpty() {
  const TFieldDataType type = GetFieldType(38);
  if (type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt || type == dtNone) return Empty(38);
  return OccupationCode() == 0;
}

// Whether a code is in the occupation list. The list is compiled in, so each code is looked up
// once: the check runs after every change of screen.
bool KnownOccupationCode(int64_t code) {
  static QHash<int64_t, bool> known;
  // Invalid codes are cached as well as valid ones, so a wrong code left in the field is looked up
  // once and not on each run.
  if (const auto it = known.constFind(code); it != known.constEnd()) return it.value();
  // Keeps the cache bounded. Dropping all entries loses nothing but time, because any answer can
  // be looked up again.
  if (known.size() > 1000) known.clear();
  const bool valid = IsValidOccupationCode(QString::number(code));
  known.insert(code, valid);
  return valid;
}

// ---- total tax withheld (row 20) ----------------------------------------------------------------
TAmount WithheldItemsSum() {
  TAmount sum = 0;
  auto add = [&sum](int f) {
    // An unfilled field is skipped, so it adds nothing to the items.
    if (Filled(f)) sum += Units(f);
  };
  for (int f : {41, 44, 47, 50, 53, 55, 57, 59, 64, 66, 385}) add(f);
  // With no or one worksheet of kind 1684 the amount comes from field 63, and from two worksheets
  // on it comes from field 2413. Just one of the two is added, so the same tax is not counted
  // twice.
  add(GetWorksheetCount(1684) < 2 ? 63 : 2413);
  add(2420);
  add(2436);
  return sum;
}
TAmount WithheldTotal() {
  const TAmount total = Filled(72) ? Units(72) : 0;
  // A total above 0 but below one dollar is read as 0: 0.50 becomes 0, while 1.00 and negative
  // totals stay as they are.
  return total > 0 && total < AMOUNT_UNIT ? 0 : total;
}

// ---- taxable income (row 21) --------------------------------------------------------------------
bool TaxableIncomeDiffers() {
  const double n = GetFieldVal(2389) - GetFieldVal(2390) - GetFieldVal(208) - GetFieldVal(209);
  // Both sides are rounded to whole dollars first, and a difference of 1 either way is then
  // accepted. A calculated 50000.4 becomes 50000, so a field 96 of 49999, 50000 or 50001 passes
  // and 50002 is reported.
  const double rn = std::nearbyint(n), ri = std::nearbyint(GetFieldVal(96));
  return rn != ri && rn != ri - 1 && rn != ri + 1;
}

// ---- the non-commercial loss notice (row 118) ---------------------------------------------------
// The first business activity that passed one of the four tests, when the income for the
// non-commercial loss rules is 250000 or more; empty otherwise.
QString PassedActivityName(bool& found) {
  // Cleared first so that each early return leaves it set. The caller needs this flag because the
  // returned name may be empty even when an activity was found.
  found = false;
  // Leaves before the income is calculated when there is no activity to look at.
  if (!HasWorksheets(BUSINESS_ACTIVITY_KIND)) return {};
  // Box 2 chooses which of the two income calculations applies. The limit below is inclusive:
  // 250000 goes on to the activities, 249999.99 does not.
  const double income = FieldChecked(2) ? CalcNonCommercialLossIncome() : CalcNonCommercialLossIncomeNonResident();
  if (income < 250000) return {};
  // The test boxes of an activity, in the order that decides its code; the tests 1 to 4 are
  // the boxes 716 to 719.
  static const int boxes[] = {723, 714, 715, 716, 717, 718, 719, 720, 730, 721};
  const int count = GetWorksheetCount(BUSINESS_ACTIVITY_KIND);
  for (int n = 1; n <= count; ++n) {
    // 0 means no box is ticked. It lies outside 716 to 719, so such an activity is passed over.
    int ticked = 0;
    // The first ticked box in list order settles the activity, and later ticks are ignored. With
    // 714 and 717 both ticked the code is 714 and the activity does not count as passed; with 717
    // and 720 ticked it is 717 and it does.
    for (int b : boxes)
      if (StoredCellChecked(StoredWorksheetCell(BUSINESS_ACTIVITY_KIND, n, b))) {
        ticked = b;
        break;
      }
    // The search stops at the first activity that qualifies, so one notice names one activity even
    // when several passed a test.
    if (ticked >= 716 && ticked <= 719) {
      found = true;
      return TrimText(StoredCellStr(StoredWorksheetCell(BUSINESS_ACTIVITY_KIND, n, 710)));
    }
  }
  return {};
}

// ---- other-income grids (rows 157 to 160) -------------------------------------------------------
struct TOtherIncomeGrid {
  // The check row, the grid's field, the cell count handed to Grid, and the index of the amount
  // among the cells. Cell 0 is the description in each of these grids; the amount is cell 1 except
  // in row 160, where it is cell 2.
  int row, field, cells, amountCell;
  const char* prefix;
  // Used only for the over-limit item. Row 157 is the one grid where it differs from `prefix`.
  const char* amountPrefix;
  // The number and item used when a row has a description without an amount, or an amount without
  // a description.
  int incomplete;
  const char* incompleteItem;
};

// Builds the same five row tests for each grid: description over 36 characters, amount over the
// limit, invalid characters, non-digits in the amount, and a half-filled row. The last compares
// whether cell 0 and the amount cell are filled, so a fully empty row passes. The lambdas copy the
// prefixes and the cell index, because `g` is a temporary at the call sites and the rules outlive
// it.
TCheck OtherIncomeGrid(const TOtherIncomeGrid& g) {
  const int a = g.amountCell;
  const QString prefix = Q(g.prefix), amountPrefix = Q(g.amountPrefix);
  std::vector<TCheck> each{
      RowCheck(
          g.row, 5107, [prefix](const TGridRow& r) { return prefix + r.Cell(0); },
          [](const TGridRow& r) { return r.Cell(0).size() > 36; }),
      RowCheck(
          g.row, 5107, [amountPrefix, a](const TGridRow& r) { return amountPrefix + r.Cell(a); },
          [a](const TGridRow& r) { return r.Number(a) > WholeDollarLimit; }),
      RowCheck(
          g.row, 5109, [prefix](const TGridRow& r) { return prefix + r.Cell(0); },
          [](const TGridRow& r) { return HasInvalidChars(r.Cell(0)); }),
      RowCheck(
          g.row, 5122, [prefix, a](const TGridRow& r) { return prefix + r.Cell(a); },
          [a](const TGridRow& r) { return HasNonDigit(r.Cell(a)); }),
      RowCheck(
          g.row, g.incomplete, [item = Q(g.incompleteItem)](const TGridRow&) { return item; },
          [a](const TGridRow& r) { return CellFilled(r.Cell(0)) != CellFilled(r.Cell(a)); }),
  };
  return Grid(g.row, 2601, g.field, g.cells, std::move(each));
}

// Above-limit tests of several fields with their items, at one row.
std::vector<TCheck> Above(int row, int screen, double limit,
                          std::initializer_list<std::pair<int, const char*>> fields) {
  std::vector<TCheck> out;
  // Makes one check per field, all under the same row number, so a single row can report several
  // fields, each with its own item.
  for (const auto& [f, item] : fields) out.push_back(AboveLimit(row, screen, f, limit, item));
  return out;
}
std::vector<TCheck> NonDigits(int row, int screen, std::initializer_list<std::pair<int, const char*>> fields) {
  std::vector<TCheck> out;
  for (const auto& [f, item] : fields) out.push_back(NonDigit(row, screen, f, item));
  return out;
}
std::vector<TCheck> Cents(int row, int screen, std::initializer_list<std::pair<int, const char*>> fields) {
  std::vector<TCheck> out;
  for (const auto& [f, item] : fields) out.push_back(InvalidCents(row, screen, f, item));
  return out;
}
// A code field whose first character must be one of `allowed` (upper case only).
bool CodeOutside(int field, const char* allowed) {
  // An empty field passes, and only the first character is compared: with "DP" allowed, "DX"
  // passes and "d" does not. For fields 1227 and 1229 the length is tested apart, in rows 55 and
  // 58.
  return Filled(field) && !QString::fromLatin1(allowed).contains(FieldFirstChar(field));
}
// The incomes are added before halving, and exactly half is accepted: on 1000 a tax of 500 passes
// and 500.01 is reported. With a base of 0, any positive tax is reported.
bool MoreThanHalf(int tax, std::initializer_list<int> of) {
  double base = 0;
  for (int f : of) base += Val(f);
  return FieldPositive(tax) && Val(tax) > base / 2;
}

// ---- the items of the salary payment summaries (rows 5 to 18) -----------------------------------
TCheck SalaryRows() {
  // Makes an item function that gives the same text for whichever row failed. The text is
  // converted once, when the table is built.
  const auto fixed = [](const char* item) { return [i = Q(item)](const TGridRow&) { return i; }; };
  // Blanks are removed before the length and digit tests, so an ABN typed in groups, such as "11
  // 222 333 444", counts as 11 characters.
  const auto abn = [](const TGridRow& r) { return RemoveAllBlanks(r.Cell(0)); };
  // The tests address cells by index: 0 is the ABN, 2 the gross payment, 3 lump sum A, 4 its type,
  // 5 lump sum B and 6 the tax withheld. Moving a column means changing each of these indexes.
  // Rows 16 and 17 are a pair: the first reports a lump sum A without a type, the second a type
  // without a positive lump sum A. Row 18 reports a gross payment while the total in field 72 is
  // empty.
  return Grid(
      5, 501, 404, 12,
      {
          RowCheck(6, 5107, fixed("GFA - ABN number"), [abn](const TGridRow& r) { return abn(r).size() > 11; }),
          RowCheck(7, 5107, fixed("AQB - Tax withheld"), [](const TGridRow& r) { return r.Number(6) > CentsLimit; }),
          RowCheck(8, 5107, fixed("AQE - Gross payment"),
                   [](const TGridRow& r) { return r.Number(2) > WholeDollarLimit; }),
          RowCheck(9, 5107, fixed("AED - Lump sum A"),
                   [](const TGridRow& r) { return r.Number(3) > WholeDollarLimit; }),
          RowCheck(10, 5107, fixed("HDZ - Lump sum A payment type"),
                   [](const TGridRow& r) { return r.Cell(4).size() > 1; }),
          RowCheck(11, 5107, fixed("AEF - Lump sum B"),
                   [](const TGridRow& r) { return r.Number(5) > WholeDollarLimit; }),
          RowCheck(12, 5122, fixed("AQE - Gross payment"), [](const TGridRow& r) { return HasNonDigit(r.Cell(2)); }),
          RowCheck(12, 5122, fixed("AED - Lump sum A"), [](const TGridRow& r) { return HasNonDigit(r.Cell(3)); }),
          RowCheck(12, 5122, fixed("AEF - Lump sum B"), [](const TGridRow& r) { return HasNonDigit(r.Cell(5)); }),
          RowCheck(13, 5135, fixed("HDZ - Lump sum A type must be \"R\" or \"T\""),
                   [](const TGridRow& r) {
                     // An empty type passes here, since row 16 deals with a missing one. The
                     // comparison is case-sensitive, so "r" is reported.
                     const QString type = TrimText(r.Cell(4));
                     return !type.isEmpty() && type != QLatin1String("R") && type != QLatin1String("T");
                   }),
          RowCheck(14, 5136, fixed("AQB - Tax withhheld"),
                   [](const TGridRow& r) { return IsInvalidAmountText(r.Cell(6)); }),
          RowCheck(15, 5143, fixed("GFA - ABN number"),
                   [abn](const TGridRow& r) { return !abn(r).isEmpty() && !IsDigitsOnly(abn(r)); }),
          RowCheck(16, 6660, {}, [](const TGridRow& r) { return r.Number(3) > 0 && !CellFilled(r.Cell(4)); }),
          RowCheck(17, 6661, {}, [](const TGridRow& r) { return CellFilled(r.Cell(4)) && !(r.Number(3) > 0); }),
          RowCheck(18, 5151, {}, [](const TGridRow& r) { return r.Number(2) > 0 && Empty(72); }),
      });
}

// ---- item 7: Kelvandian annuities and super income streams (row 28) -----------------------------
// The item's totals are tested once, and the payer's name of every row of its table.
std::vector<TCheck> SuperIncomeStreamChecks() {
  std::vector<TCheck> out{AboveLimit(28, 1001, 70, CentsLimit, "Item 7 - tax"),
                          AboveLimit(28, 1001, 71, WholeDollarLimit, "Item 7 - gross")};
  out.push_back(Grid(28, 1001, 408, 5,
                     {RowCheck(
                         28, 5109, [](const TGridRow&) { return Q("Item 7 - description"); },
                         [](const TGridRow& r) { return HasInvalidChars(r.Cell(0)); })}));
  out.push_back(NonDigit(28, 1001, 71, "Item 7 - gross"));
  out.push_back(InvalidCents(28, 1001, 70, "Item 7 - tax"));
  // Reported only when none of the four fields is positive; a single positive one is enough to
  // support the amount in field 109.
  out.push_back(Check(28, 1001, 5249, {}, [] {
    return FieldPositive(109) && FieldNotPositive(2411) && FieldNotPositive(2417) && FieldNotPositive(2418) &&
           FieldNotPositive(2424);
  }));
  return out;
}

// Lists the rules in row order; several entries may share a row, as in rows 12, 53 and 60. The
// conditions are lambdas that read the fields when they are run, not while the table is built, so
// one table serves for changing field values. Anything a lambda needs from this method must be
// captured by value, because its locals are gone by then.
TCheckTable BuildTable() {
  TCheckTable t;
  // Occupation.
  t.push_back(Check(1, 501, 5107, Q("ABP - Occupation description"), [] { return Longer(39, 100); }));
  t.push_back(Check(
      2, 501, 5109, Q("ABP - Occupation description"), [] { return HasInvalidChars(Text(39)); }, 15392));
  t.push_back(Check(3, 351, 5144, Q("Occupation code"), [] {
    // Field 40 counts as income as soon as it is filled, while the six fields in the loop must
    // hold more than ENTERED_ZERO. With any such income both the description and the code are
    // required, and one of them missing is enough to report.
    bool income = Filled(40);
    for (int f : {394, 81, 83, 84, 86, 88}) income = income || Val(f) > ENTERED_ZERO;
    return income && (Empty(39) || OccupationCodeEmpty());
  }));
  // The empty test comes first so that a missing code, the subject of row 3, is not looked up and
  // reported as unknown too.
  t.push_back(Check(4, 503, 5152, {}, [] { return !OccupationCodeEmpty() && !KnownOccupationCode(OccupationCode()); }));
  // Salary and wage payment summaries.
  t.push_back(SalaryRows());
  Append(t, Edits(19, 501,
                  {{"V1967A", 506},
                   {"V1967B", 507},
                   {"V2089A", 588},
                   {"V2089B", 592},
                   {"V2089C", 593},
                   {"V2089D", 594},
                   {"V2089E", 595},
                   {"V2089F", 598},
                   {"V2089G", 599}}));
  // The two sums are compared without tolerance. The item is worked out by a function, so it shows
  // the figures behind the difference: a total of 1200.50 against items of 1200 gives "Total =
  // 1200.5   Items = 1200".
  t.push_back(CheckWithItem(
      20, 2701, 5203,
      [] { return Q("Total = ") + UnitsText(WithheldTotal()) + Q("   Items = ") + UnitsText(WithheldItemsSum()); },
      [] { return WithheldTotal() != WithheldItemsSum(); }));
  // The item shows TaxableIncome(), while the test works from fields 2389, 2390, 208 and 209. A
  // change to how the income is calculated has to be checked against both.
  t.push_back(CheckWithItem(
      21, 2701, 5215,
      [] { return Q("Calc = ") + QString::number(std::llround(TaxableIncome())) + Q("  Form = ") + Text(96); },
      TaxableIncomeDiffers));
  // Allowances, government payments and pensions.
  Append(t, AmountRules(22, 601, 56, 55, "Allowances gross", "Allowances tax withheld"));
  // Tax equal to the income is reported too: 500 on 500 is, 499 on 500 is not. Rows 25 and 27
  // apply the same rule to items 5 and 6.
  t.push_back(Check(23, 601, 5202, {}, [] { return FieldPositive(55) && Val(55) >= Val(56); }));
  Append(t, AmountRules(24, 801, 65, 64, "Item 5 gross", "Item 5 tax"));
  t.push_back(Check(25, 801, 5196, {}, [] { return FieldPositive(64) && Val(64) >= Val(65); }));
  Append(t, AmountRules(26, 901, 67, 66, "Item 6 gross", "Item 6 tax"));
  t.push_back(Check(27, 901, 5197, {}, [] { return FieldPositive(66) && Val(66) >= Val(67); }));
  Append(t, SuperIncomeStreamChecks());
  // Attributed personal services income.
  Append(t, AmountRules(29, 1101, 386, 385, "Item 9 gross", "Item 9 tax"));
  t.push_back(Check(30, 1101, 6160, {}, [] { return MoreThanHalf(385, {386}); }));
  // Covers tax with no income at all. When field 386 is 0 the base of row 30 is 0 as well, so both
  // rows report.
  t.push_back(Check(31, 1101, 6574, {}, [] { return FieldPositive(385) && FieldNotPositive(386); }));
  // Total tax withheld and fringe benefits.
  t.push_back(AboveLimit(32, 2701, 72, CentsLimit, "Total tax withheld"));
  t.push_back(InvalidCents(33, 2701, 72, "Total tax withheld"));
  t.push_back(AboveLimit(34, 1201, 126, WholeDollarLimit, "Item 10 Gross"));
  t.push_back(NonDigit(35, 1201, 126, "Item 10 Gross"));
  // Interest.
  t.push_back(Grid(36, 1301, 842, 2,
                   {RowCheck(
                       36, 5109, [](const TGridRow&) { return Q("Item 10 - Gross Interest"); },
                       [](const TGridRow& r) { return HasInvalidChars(r.Cell(0)); })},
                   true));
  Append(t, AmountRules(37, 1301, 73, 74, "Item 10 gross", "Item 10 tax"));
  t.push_back(Check(38, 1301, 5214, {}, [] { return FieldPositive(89) && Empty(73); }));
  // Stricter at the edge than MoreThanHalf: tax of exactly half the interest is reported. On 1000
  // a tax of 500 is reported and 499.99 passes.
  t.push_back(Check(39, 1301, 5246, {}, [] { return FieldPositive(74) && !(Val(74) < Val(73) / 2); }));
  // Dividends.
  t.push_back(Grid(40, 1401, 2007, 2,
                   {RowCheck(
                       40, 5109, [](const TGridRow&) { return Q("Item 11 - Dividends"); },
                       [](const TGridRow& r) { return HasInvalidChars(r.Cell(0)); })},
                   true));
  t.push_back(AboveLimit(41, 1401, 78, CentsLimit, "Item 11 - tax"));
  Append(t, Above(42, 1401, WholeDollarLimit,
                  {{75, "Item 11 - unfranked"}, {76, "Item 11 - franked"}, {77, "Item 11 - franking credit"}}));
  Append(t, NonDigits(43, 1401,
                      {{75, "Item 11 - unfranked"}, {76, "Item 11 - franked"}, {77, "Item 11 - franking credit"}}));
  t.push_back(InvalidCents(44, 1401, 78, "Item 11 - tax"));
  // The credit may exceed 48 percent of the franked amount, rounded to whole dollars, by up to 1.
  // For 1000 franked the figure is 480, so a credit of 481 passes and 482 is reported.
  t.push_back(Check(45, 1401, 5146, {},
                    [] { return FieldPositive(77) && std::nearbyint(GetFieldVal(76, true) * 0.48) < Val(77) - 1; }));
  t.push_back(Check(46, 1401, 5147, {}, [] { return FieldPositive(76) && Empty(77); }));
  // Half the unfranked amount plus 1 is allowed: on 1000 a tax of 501 passes and 502 is reported.
  t.push_back(Check(47, 1401, 5254, {}, [] { return FieldPositive(78) && Val(78) > Val(75) / 2 + 1; }));
  t.push_back(Check(48, 1401, 6844, {}, [] { return FieldPositive(2686) && Empty(75) && Empty(76); }));
  // Employee share schemes.
  t.push_back(Check(49, 3201, 6881, {}, [] { return Val(2693) > 1000 && Empty(2578); }));
  t.push_back(Check(50, 3201, 6882, {}, [] { return Val(2578) > 0 && AllEmpty({2693, 2694, 2695, 2696}); }));
  // The total is compared with its three parts only while field 2693 is empty. When all are empty
  // both sides are 0 and nothing is reported; a positive total without any part meets row 50 as
  // well.
  t.push_back(Check(51, 3201, 6883, {}, [] { return Empty(2693) && Units(2578) != SumUnits({2694, 2695, 2696}); }));
  Append(t, EditsAsMessages(52, 3201, {{"V2376", 6884}, {"V2377", 6885}, {"V2378", 6886}, {"V2379", 6887}}));

  // Item 13: partnerships and trusts.
  t.push_back(LossLength(53, 1502, 146, "Item 13 - Distribution from PP income"));
  t.push_back(LossLength(53, 1502, 147, "Item 13 - Distribution from PP Trust"));
  Append(t, Above(54, 1502, WholeDollarLimit,
                  {{148, "Item 13 - PP Landcare expenses"}, {149, "Item 13 - Deduction from PP income distribution"}}));
  const char* ppCodeItem = "Item 13 - PP - Other deductions relating to distribution type";
  const char* nppCodeItem = "Item 13 - NPP - Other deductions relating to distribution type";
  t.push_back(Check(55, 1502, 5107, Q(ppCodeItem), [] { return Longer(1227, 1); }));
  t.push_back(LossLength(56, 1502, 151, "Item 13 - Distribution from non-PP income"));
  t.push_back(LossLength(56, 1502, 152, "Item 13 - Distribution from NPP Trust"));
  Append(t, Above(57, 1502, WholeDollarLimit,
                  {{153, "Item 13 - NPP Landcare expenses"},
                   {154, "Item 13 - Deduction from non-PP income distribution"}}));
  t.push_back(Check(58, 1502, 5107, Q(nppCodeItem), [] { return Longer(1229, 1); }));
  Append(t, Above(59, 1502, CentsLimit,
                  {{156, "Item 13 - Share of tax withheld - No ABN quoted"},
                   {158, "Item 13 - Share of franking credit from franked dividends"},
                   {159, "Item 13 - Share of TFN amts ded'd on interest/dividends"},
                   {160, "Item 13 - Share of credit for tax paid by trustee"}}));
  t.push_back(Check(60, 1502, 5109, Q(ppCodeItem), [] { return HasInvalidChars(Text(1227)); }));
  t.push_back(Check(60, 1502, 5109, Q(nppCodeItem), [] { return HasInvalidChars(Text(1229)); }));
  Append(t, NonDigits(61, 1502,
                      {{148, "Item 13 - PP Landcare expenses"},
                       {149, "Item 13 - Deduction from PP income distribution"},
                       {153, "Item 13 - NPP Landcare expenses"},
                       {154, "Item 13 - Deduction from non-PP income distribution"}}));
  // The lambdas of rows 62 and 64 copy only this pointer. That works because a string literal
  // lasts for the whole run, so the pointer must not be aimed at a local buffer.
  const char* trustCodes = "DFHIMPQSTU";
  t.push_back(Check(
      62, 1502, 5135, Q("13 - PP Trust Code"), [trustCodes] { return CodeOutside(985, trustCodes); }, 15115));
  t.push_back(Check(
      63, 1502, 5135, Q("13 - PP other deduction code"), [] { return CodeOutside(1227, "DP"); }, 15143));
  t.push_back(Check(
      64, 1502, 5135, Q("13 - NPP Trust Code"), [trustCodes] { return CodeOutside(986, trustCodes); }, 15115));
  t.push_back(Check(
      65, 1502, 5135, Q("13 - NPP other deduction code"), [] { return CodeOutside(1229, "DP"); }, 15144));
  Append(t, Cents(66, 1502,
                  {{156, "Item 13 - Share of tax withheld - No ABN quoted"},
                   {158, "Item 13 - Share of imputation credit-franked dividends"},
                   {159, "Item 13 - Share of TFN credits"},
                   {160, "Item 13 - Share of tax paid trustee"}}));
  t.push_back(LossNotWhole(67, 1502, 146, "Item 13 - PP Partnership income"));
  t.push_back(LossNotWhole(67, 1502, 147, "Item 13 - PP Trust income"));
  t.push_back(LossNotWhole(67, 1502, 151, "Item 13 - NPP Partnership income"));
  t.push_back(LossNotWhole(67, 1502, 152, "Item 13 - NPP Trust income"));
  // Rows 68 to 71 report an amount whose distribution is missing. They differ in which fields can
  // support it: one filled field of the listed group is enough, even if its value is a loss.
  t.push_back(Check(68, 1502, 5148, {}, [] { return AnyPositive({154, 153, 158, 159}) && AllEmpty({151, 152}); }));
  t.push_back(Check(69, 1502, 5149, {}, [] { return FieldPositive(156) && AllEmpty({146, 147, 151, 152}); }));
  t.push_back(Check(70, 1502, 5376, {}, [] { return FieldHasAmount(167) && AllEmpty({163, 146, 147}); }));
  t.push_back(Check(71, 1502, 5401, {}, [] { return AnyPositive({149, 148}) && AllEmpty({146, 147}); }));
  t.push_back(Check(72, 1502, 5460, {}, [] {
    // The first four fields count with their sign, the other six only when positive. With -500 in
    // 147, 300 in 2699 and -100 in 2705 the sum is -500 + 300 + 0 = -200, which is reported.
    return SumUnits({147, 152, 169, 2006}) + NonNegativeUnits({2699, 2705, 189, 2608, 190, 2700}) < 0;
  }));
  // The opposite case to a missing code: a deduction type is given in 1227 but there is no
  // positive deduction in 149. The next entry does the same for 1229 and 154.
  t.push_back(Check(73, 1502, 6572, {}, [] { return FieldNotPositive(149) && Filled(1227); }));
  t.push_back(Check(73, 1502, 6573, {}, [] { return FieldNotPositive(154) && Filled(1229); }));
  Append(t, Edits(74, 1502, {{"V1896", 333372}}));
  t.push_back(Check(75, 1502, 5026, {}, [] { return !PartnershipWorkIncomeComplete(GetFieldLst(894), 16); }));
  // Item 14: personal services income.
  const std::initializer_list<std::pair<int, const char*>> psiTax = {
      {388, "Item 14 - PSI tax withheld - voluntary agreement"},
      {389, "Item 14 - PSI tax withheld - no ABN quoted"},
      {390, "Item 14 - PSI tax withheld - other"}};
  Append(t, Above(76, 1601, CentsLimit, psiTax));
  t.push_back(LossLength(77, 1601, 387, "Item 14 - Net PSI"));
  Append(t, Cents(78, 1601, psiTax));
  t.push_back(LossNotWhole(79, 1601, 387, "Item 14 - Net PSI"));
  t.push_back(Check(80, 1601, 6145, {}, [] { return MoreThanHalf(389, {157}); }));
  // Rows 80 to 85 pair each tax with its income: 389 with 157, 388 with 131 and 390 with 261. The
  // first rule of a pair reports tax over half the income, the second income without tax. Tax of
  // half a cent or less counts as none.
  t.push_back(Check(81, 1601, 6146, {}, [] { return FieldPositive(157) && !(Val(389) > 0.005); }));
  t.push_back(Check(82, 1601, 6151, {}, [] { return MoreThanHalf(388, {131}); }));
  t.push_back(Check(83, 1601, 6152, {}, [] { return FieldPositive(131) && !(Val(388) > 0.005); }));
  t.push_back(Check(84, 1601, 6158, {}, [] { return MoreThanHalf(390, {261}); }));
  t.push_back(Check(85, 1601, 6159, {}, [] { return FieldPositive(261) && !(Val(390) > 0.005); }));
  Append(t, Edits(86, 1601, {{"V1691", 99169100}, {"V1802", 99180200}}));
  // Ticking either box, 2020 or 2008, is enough to satisfy this rule. Box 2020 in turn needs field
  // 1335 or 1336, which row 88 tests.
  t.push_back(Check(87, 1601, 6809, {}, [] {
    return AnyPositive({2003, 350, 1236, 1237}) && FieldNotChecked(2020) && FieldNotChecked(2008);
  }));
  t.push_back(Check(88, 1601, 6810, {}, [] { return FieldChecked(2020) && AllEmpty({1335, 1336}); }));
  // Item 15: business income.
  t.push_back(LossLength(89, 1701, 163, "15 - Net PP income/loss"));
  t.push_back(LossLength(89, 1701, 164, "15 - Net non-PP income/loss"));
  const std::initializer_list<std::pair<int, const char*>> businessTax = {
      {166, "15 - Tax withheld - voluntary agreement"},
      {165, "15 - Tax withheld - no ABN quoted"},
      {168, "15 - Tax withheld - other"}};
  Append(t, Above(90, 1701, CentsLimit, businessTax));
  Append(t, Cents(91, 1701, businessTax));
  t.push_back(LossNotWhole(92, 1701, 163, "15 - Net PP income/loss"));
  t.push_back(LossNotWhole(92, 1701, 164, "15 - Net non-PP income/loss"));
  // Rows 93 and 94 test both directions between the net amount in 163 and its six detail fields: a
  // net amount without details, and details without a net amount. Rows 99 and 100 do the same for
  // 164 with its own six fields, so a new detail field must go into both lists of its pair.
  t.push_back(Check(93, 1701, 5169, {}, [] { return Filled(163) && AllEmpty({285, 2038, 288, 593, 291, 296}); }));
  t.push_back(Check(94, 1701, 5170, {}, [] { return AnyFilled({285, 2038, 288, 593, 291, 296}) && Empty(163); }));
  t.push_back(Check(95, 1701, 5230, {}, [] {
    return AnyPositive({365, 366, 367, 369, 1345, 370, 1346, 371}) && AllEmpty({163, 164});
  }));
  t.push_back(Check(96, 1701, 6126, {}, [] { return AnyPositive({166, 165, 2043, 168}) && AllEmpty({163, 164}); }));
  // The net amount must equal the difference exactly, loss included: 80000 in 1236 and 85000 in
  // 1239 require -5000 in 163. Row 98 does the same for 164.
  t.push_back(Check(97, 1701, 6553, {}, [] { return Units(163) != Units(1236) - Units(1239); }));
  t.push_back(Check(98, 1701, 6554, {}, [] { return Units(164) != Units(1237) - Units(1240); }));
  t.push_back(Check(99, 1701, 5173, {}, [] { return Filled(164) && AllEmpty({286, 2039, 289, 594, 293, 297}); }));
  t.push_back(Check(100, 1701, 5174, {}, [] { return Empty(164) && AnyFilled({286, 2039, 289, 594, 293, 297}); }));
  // The two incomes form one base. Tax of 600 on 1000 and 400 passes, since half of 1400 is 700,
  // although it is over half of the first income alone.
  t.push_back(Check(101, 1701, 6147, {}, [] { return MoreThanHalf(165, {285, 286}); }));
  t.push_back(Check(102, 1701, 6148, {}, [] { return AnyPositive({285, 286}) && Empty(165); }));
  t.push_back(Check(103, 1701, 6298, {}, [] { return AnyPositive({288, 289}) && Empty(166); }));
  t.push_back(Check(104, 1701, 6299, {}, [] { return MoreThanHalf(166, {288, 289}); }));
  t.push_back(Check(105, 1701, 6301, {}, [] { return AnyPositive({593, 594}) && Empty(168); }));
  t.push_back(Check(106, 1701, 6302, {}, [] { return !(Val(593) + Val(594) > 0.005) && FieldPositive(168); }));
  t.push_back(Check(107, 1701, 6303, {}, [] { return MoreThanHalf(168, {593, 594}); }));
  // Adds three entries under row 108. The field number is captured by value because the loop
  // variable is gone when the rule runs. The text is upper-cased first, so "Unknown" matches
  // wherever it stands in the field.
  for (int f : {281, 279, 280})
    t.push_back(Check(108, 1703, 5359, {}, [f] { return GetFieldStrUpper(f).contains(QLatin1String("UNKNOWN")); }));
  // Item 16: deferred non-commercial business losses.
  const std::initializer_list<std::pair<int, const char*>> deferred = {
      {383, "Item 16 - Deferred losses from partnership activities"},
      {391, "Item 16 - Deferred losses from sole trader activities"},
      {392, "Item 16 - Total deferred losses"}};
  Append(t, Above(109, 1801, WholeDollarLimit, deferred));
  Append(t, NonDigits(110, 1801, deferred));
  t.push_back(Check(111, 1801, 6135, {}, [] { return Units(392) != Units(383) + Units(391); }));
  // Returns a condition for one source letter, so rows 112 and 113 can share the search. The
  // letter and the "8" must stand in the same pair of fields: "P" in 228 with "8" in 235 does not
  // match, "P" in 228 with "8" in 229 does.
  const auto deferredActivity = [](const char* source) {
    return [source] {
      const int codes[][2] = {{228, 229}, {234, 235}, {240, 241}};
      for (const auto& c : codes)
        if (GetFieldStr(c[0]) == QLatin1String(source) && GetFieldStr(c[1]) == QLatin1String("8")) return true;
      return false;
    };
  };
  t.push_back(Check(112, 1801, 6136, {}, [isDeferred = deferredActivity("P")] { return isDeferred() && Empty(383); }));
  t.push_back(Check(113, 1801, 6137, {}, [isDeferred = deferredActivity("S")] { return isDeferred() && Empty(391); }));
  t.push_back(Check(114, 1801, 6138, {}, [] { return FieldPositive(392) && AllEmpty({227, 233, 239}); }));
  // With fields 233 and 239 empty, the total can only come from the first group, so it is compared
  // directly with field 1339.
  t.push_back(Check(115, 1801, 6143, {}, [] {
    return AllEmpty({233, 239}) && GetFieldStr(229) == QLatin1String("8") && Units(392) != Units(1339);
  }));
  t.push_back(Check(116, 1801, 6144, {}, [] {
    bool deferredLoss = false;
    // The "8" in any of the three code fields requires a positive total in 392, whatever the
    // source letter is.
    for (int f : {229, 235, 241}) deferredLoss = deferredLoss || GetFieldStr(f) == QLatin1String("8");
    return deferredLoss && FieldNotPositive(392);
  }));
  t.push_back(Check(117, 1801, 6304, {}, [] { return FieldPositive(392) && Empty(231); }));
  t.push_back(CheckWithItem(
      118, 1801, 5047,
      [] {
        bool found = false;
        const QString name = PassedActivityName(found);
        // The 250000 shown here repeats the limit inside PassedActivityName, so the two must be
        // changed together.
        return Q("Check business activity loss. You have advised business activity ") + name +
               Q(" has passed one of the four tests and that you have met the income test requirement. ") +
               Q("Qivo has calculated your income test amount to be ") + FormatMoney(250000, 0) +
               Q(" or more. Click More for further details or click Next and correct item 16.");
      },
      [] {
        bool found = false;
        // Only the flag matters to the test, and the name is dropped. An activity without a name
        // is therefore still reported.
        PassedActivityName(found);
        return found;
      }));
  // Item 17: farm management deposits.
  t.push_back(LossLength(119, 1901, 167, "Item 17 amount"));
  t.push_back(LossNotWhole(120, 1901, 167, "Item 17 amount"));
  // Applies only to a negative amount, whose size may not exceed the sum of 163, 146 and 147. With
  // -5000 against 3000 + 1000 + 0 the rule reports, as 5000 is more than 4000; with -4000 it does
  // not.
  t.push_back(
      Check(121, 1901, 5375, {}, [] { return Val(167) < 0 && std::fabs(Val(167)) > Val(163) + Val(146) + Val(147); }));
  // Item 18: capital gains.
  const std::initializer_list<std::pair<int, const char*>> gains = {{174, "Item 18 - Net capital gain"},
                                                                    {169, "Item 18 - current year capital gain"},
                                                                    {175, "Item 18 - capital losses carried forward"}};
  Append(t, Above(122, 2001, WholeDollarLimit, gains));
  Append(t, NonDigits(123, 2001, gains));
  t.push_back(Check(124, 2001, 6021, {}, [] { return FieldNotChecked(170) && AnyPositive({174, 169}); }));
  t.push_back(Check(125, 2001, 6022, {}, [] { return FieldPositive(174) && FieldNotChecked(170); }));
  // A positive amount in 175 silences this rule, as carried-forward losses can explain why a
  // current year gain leaves no net gain.
  t.push_back(Check(126, 2001, 5991, {}, [] { return Empty(174) && FieldNotPositive(175) && FieldPositive(169); }));
  // The net gain may equal the current year gain but not exceed it. Row 128 separately names the
  // case where the current year gain was left empty.
  t.push_back(Check(127, 2001, 6194, {}, [] { return FieldPositive(174) && Val(169) < Val(174); }));
  t.push_back(Check(128, 2001, 6195, {}, [] { return FieldPositive(174) && Empty(169); }));
  t.push_back(Check(129, 2103, 5041, {}, [] { return FieldChecked(2668); }));
  // Item 19: foreign entities.
  const std::initializer_list<std::pair<int, const char*>> entities = {{180, "Item 19 - Foreign trust and CFC income"},
                                                                       {183, "Item 19 - Transferor trust income"},
                                                                       {186, "Item 19 - FIF and FLP income"}};
  Append(t, Above(130, 2201, WholeDollarLimit, entities));
  // The question is answered by a pair of fields, and only when both are empty is it reported as
  // unanswered. Rows 132, 133 and 140 work the same way.
  t.push_back(Check(131, 2201, 5116, Q("Item 19 - Did you have interest in a foreign trust"), [] {
    return AllEmpty({178, 179});
  }));
  t.push_back(Check(132, 2201, 5116, Q("Item 19 - Have you transferred of property"), [] {
    return AllEmpty({181, 182});
  }));
  t.push_back(Check(133, 2201, 5116, Q("Item 19 - Did you have an interest in foreign investment"), [] {
    return AllEmpty({184, 185});
  }));
  Append(t, NonDigits(134, 2201, entities));
  t.push_back(Check(135, 2201, 5258, {}, [] { return FieldChecked(178) && Filled(180); }));
  t.push_back(Check(136, 2201, 5260, {}, [] { return FieldChecked(181) && Filled(183); }));
  t.push_back(Check(137, 2201, 5454, {}, [] { return FieldNotChecked(185) && Val(186) > 0.005; }));
  // Item 20: foreign source income.
  Append(t, Above(138, 2301, WholeDollarLimit,
                  {{970, "Item 20 - Assessable foreign source income"},
                   {187, "Item 20 - Net foreign employment & pension no upp"},
                   {189, "Item 20 - Net foreign pension with upp"},
                   {190, "Item 20 - Other general net foreign source income"},
                   {191, "Item 20 - Exempt foreign employment income"}}));
  t.push_back(AboveLimit(139, 2301, 192, CentsLimit, "Item 20 - Foreign tax credits"));
  t.push_back(Check(140, 2301, 5116, Q("Item 20 - Asset > 50,000 question"), [] { return AllEmpty({193, 194}); }));
  Append(t, NonDigits(141, 2301,
                      {{970, "Item 20 - Assessable foreign source income"},
                       {191, "Item 20 - Exempt foreign employment income"}}));
  t.push_back(InvalidCents(142, 2301, 192, "Item 20 - Foreign tax credits"));
  t.push_back(LossNotWhole(143, 2301, 187, "Item 20 - Net foreign employment & pension no upp"));
  t.push_back(Check(144, 2301, 5277, {}, [] {
    // Credits of up to 1000 are not tested. Above that they must stay below the sum, and equality
    // is reported: with 1500 in 192 a sum of 1500 reports and 1501 passes. Both sides are in fixed
    // point, hence ToAmount.
    return Val(192) > 1000 &&
           !(ToAmount(Val(192)) < SumUnits({2707, 169, 180, 183, 186, 2699, 2705, 189, 2608, 190, 2700}));
  }));
  // The parts count with their sign, so a loss in one lowers the amount that field 970 must reach.
  t.push_back(Check(145, 2301, 5907, {}, [] { return Units(970) < SumUnits({2699, 2705, 189, 2608, 190}); }));
  t.push_back(Check(146, 2301, 6888, {}, [] { return Filled(192) && Val(2700) > Val(2708); }));
  t.push_back(Check(147, 2301, 6889, {}, [] { return Val(2707) > Val(2578); }));
  // Item 21: rent.
  const std::initializer_list<std::pair<int, const char*>> rent = {{195, "Item 21 - Gross rent"},
                                                                   {196, "Item 21 - Interest deductions"},
                                                                   {197, "Item 21 - Capital works deductions"},
                                                                   {198, "Item 21 - Other rental deductions"}};
  Append(t, Above(148, 2401, WholeDollarLimit, rent));
  Append(t, NonDigits(149, 2401, rent));
  // Rows 150 and 151 are opposites: deductions without gross rent, and gross rent without any
  // deduction. Rows 152 and 153 then compare the item with the worksheets of kind 4 in both
  // directions.
  t.push_back(Check(150, 2401, 5207, {}, [] { return AnyPositive({196, 197, 198}) && Empty(195); }));
  t.push_back(Check(151, 2401, 5208, {}, [] { return FieldPositive(195) && AllEmpty({196, 197, 198}); }));
  t.push_back(Check(152, 2401, 5209, {}, [] {
    return (Filled(195) || AnyPositive({196, 197, 198})) && !HasWorksheets(4);
  }));
  t.push_back(Check(153, 2401, 5210, {}, [] {
    return HasWorksheets(4) && Empty(195) && FieldNotPositive(196) && FieldNotPositive(197) && FieldNotPositive(198);
  }));
  // Items 22 to 24.
  t.push_back(AboveLimit(154, 2501, 200, WholeDollarLimit, "Item 22 - Life assurance bonuses"));
  t.push_back(NonDigit(154, 2501, 200, "Item 22 - Life assurance bonuses"));
  t.push_back(AboveLimit(155, 3001, 2465, WholeDollarLimit, "Item 23 - Forestry managed investment scheme income"));
  Append(t, AmountRules(156, 2601, 207, 206, "Item 24 - Taxable professional income", "Item 24 - Tax withheld LSPIA"));
  t.push_back(OtherIncomeGrid({157, 447, 7, 1, "Item 24 - Cat 1 LSPA - ", "Item 24 - Cat 1 - ", 5434,
                               "Item 24 - Category 1 - Lump Sum in Arrears"}));
  t.push_back(OtherIncomeGrid({158, 448, 3, 1, "Item 24 - Cat 1 other - ", "Item 24 - Cat 1 other - ", 5434,
                               "Item 24 - Category 1 - Other income"}));
  t.push_back(OtherIncomeGrid(
      {159, 846, 4, 1, "Item 24 - Cat 2 LSPA - ", "Item 24 - Cat 2 LSPA - ", 5433, "Item 24 - Category 2 - LSPA"}));
  // The grid's rules are tied to the condition that field 847 is filled; the other three grids are
  // added without one. Its amount is in cell 2, so the half-filled test compares cells 0 and 2.
  t.push_back(Guarded(160, [] { return Filled(847); },
                      {OtherIncomeGrid({160, 847, 5, 2, "Item 24 - Cat 2 Other - ", "Item 24 - Cat 2 Other - ", 5433,
                                        "Item 24 - Category 2 - other"})}));
  const std::initializer_list<std::pair<int, const char*>> other = {
      {563, "Item 24 - Motor Vehicle Balancing Charge"},
      {543, "Item 24 - Eligible Income"},
      {496, "Item 24 - Profit on sale of assets, except business and rent"}};
  Append(t, Above(161, 2601, WholeDollarLimit, other));
  Append(t, NonDigits(162, 2601, other));
  // Taxable income.
  t.push_back(LossLength(163, 2701, 96, "Taxable income"));
  // Tests the text and not the value, so a field holding only blanks counts as missing while a
  // taxable income of "0" is accepted.
  t.push_back(Check(164, 2701, 5116, Q("Taxable income"), [] { return TrimText(Text(96)).isEmpty(); }));
  t.push_back(LossNotWhole(165, 2701, 96, "Taxable income"));
  Append(t, Edits(166, 2701, {{"V1966A", 373}, {"V1966B", 374}}));
  return t;
}

}  // namespace

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid and later calls cost nothing. Building it inside the function also avoids depending
// on the start-up order of other static objects.
const TCheckTable& IncomeChecks() {
  static const TCheckTable table = BuildTable();
  return table;
}

// Runs the shared table against the fields as they are now. No result is kept here between runs,
// so it can be called again after any change.
void CheckIncome() { RunChecks(IncomeChecks()); }
