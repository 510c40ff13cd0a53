// The implemented lodgment edit rules: each test returns true when the return breaks its rule.
// Numbers are field numbers; three-letter names are lodgment tags, resolved through the tag
// map. Sums are compared in fixed point (ten-thousandths of a dollar).

#include "ELSEdit.h"
#include "FieldTests.h"
#include "ValidationPredicates.h"
#include "Worksheets.h"
#include "YearConstants.h"

#include <algorithm>

namespace {

// With ten thousand units to the dollar, Dollars(20000) is 200,000,000 units.
constexpr TAmount Dollars(int64_t d) { return d * AMOUNT_UNIT; }

// Values as the rules read them: v() with the entered-zero marker as 0, r() as stored.
double v(int field) { return GetFieldVal(field, true); }
double r(int field) { return GetFieldVal(field, false); }
// Unlike GetFieldAmount, this converts the stored value, so the entered-zero marker is not read as
// 0 first.
TAmount rAmt(int field) { return ToAmount(r(field)); }
bool Filled(int field) { return FieldNotEmpty(field); }
bool Empty(int field) { return FieldEmpty(field); }
// This compares the whole text, whereas CodeIs looks at the first character only and so also
// accepts longer text that starts with the code.
bool Is(int field, const char* text) { return GetFieldStr(field) == QLatin1String(text); }
bool CodeIs(int field, char c) { return FieldFirstChar(field) == QChar(c); }

// Reportable fringe benefits count from 3738 up.
TAmount FringeBenefits(int field) { return r(field) > 3737 ? rAmt(field) : 0; }

// V104A and V104B share this list, so a tag added here changes both tests.
const QStringList kBusinessIncomeTags = {"GAN", "GAO", "IIL", "IGE", "GAP", "GAQ", "GAR",
                                         "GAS", "BXL", "BXM", "BXQ", "BXR", "FZL"};

// Rows of a grid field with a fixed number of cells a row.
struct TGrid {
  const QStringList* list;
  int width;
  // A missing list has no rows, which keeps loops away from Cell. An incomplete last row is
  // dropped: 8 cells at width 3 make 2 rows.
  int Rows() const { return list ? static_cast<int>(list->size() / width) : 0; }
  // Row and column count from 0, so at width 3 row 1, column 2 is cell 5. The row must be below
  // Rows(), because a missing list is not checked here.
  QString Cell(int row, int col) const { return list->at(static_cast<qsizetype>(row) * width + col); }
};

// The entrepreneurs-offset grid: turnover, net small-business income, action code (trimmed).
struct TEntrepreneurRow {
  // The cells stay as text so that tests can tell a blank from a zero.
  QString turnover, income, code;
};
std::vector<TEntrepreneurRow> EntrepreneurRows() {
  std::vector<TEntrepreneurRow> rows;
  if (FieldEmpty(2109)) return rows;
  const TGrid g{GetFieldLst(2109), 3};
  for (int i = 0; i < g.Rows(); ++i)
    rows.push_back({TrimText(g.Cell(i, 0)), TrimText(g.Cell(i, 1)), TrimText(g.Cell(i, 2))});
  return rows;
}
// Blank text, "12.50" and "1,000" are not whole numbers and give false. Tests that need a number
// therefore do not fire on such cells.
bool IntCell(const QString& text, int& value) {
  bool ok = false;
  value = text.toInt(&ok);
  return ok;
}
template <typename Pred>
bool AnyEntrepreneurRow(Pred pred) {
  for (const TEntrepreneurRow& row : EntrepreneurRows())
    if (pred(row)) return true;
  return false;
}
bool IncomeAbove0(const TEntrepreneurRow& row) {
  int income = 0;
  return IntCell(row.income, income) && income > 0;
}
// This is not the opposite of IncomeAbove0: for a blank or unreadable income both are false, while
// "0" makes only this one true.
bool IncomeNotAbove0(const TEntrepreneurRow& row) {
  int income = 0;
  return IntCell(row.income, income) && income <= 0;
}

// The forestry-scheme grid: 5 cells a row, code, year and number in cells 3 to 5 (as stored).
template <typename Pred>
bool AnyForestryRow(Pred pred) {
  // Rows() handles a missing list, so no empty check is needed. Cells are not trimmed, so one
  // holding only spaces counts as filled.
  const TGrid g{GetFieldLst(2430), 5};
  for (int i = 0; i < g.Rows(); ++i)
    if (pred(g.Cell(i, 2), g.Cell(i, 3), g.Cell(i, 4))) return true;
  return false;
}

// Business-loss activities: sole-trader field, loss code, loss reference, year, number, net loss.
struct TActivity {
  // The order of these members must match the columns of kActivities, which is filled by position.
  int soleTrader, code, reference, year, number, netLoss;
};
constexpr TActivity kActivities[] = {
    {228, 229, 2085, 2088, 2091, 1339}, {234, 235, 2086, 2089, 2092, 1340}, {240, 241, 2087, 2090, 2093, 1341}};

}  // namespace

// Tests refer to the same field sometimes by tag and sometimes by number, for example GAY and 1339
// for the first activity's net loss. A tag table with other numbers would make them read different
// fields.
const std::vector<std::pair<QString, int>>& TELSEdit::RuleTags() {
  static const std::vector<std::pair<QString, int>> tags = {
      {"GAN", 285},  {"GAO", 286},  {"IIL", 2038}, {"IGE", 2039}, {"GAP", 288},  {"GAQ", 289},  {"GAR", 593},
      {"GAS", 594},  {"BXL", 291},  {"BXM", 293},  {"BXQ", 296},  {"BXR", 297},  {"FZL", 387},  {"AIC", 2128},
      {"ADQ", 274},  {"FZZ", 131},  {"GAA", 157},  {"GAB", 261},  {"GAC", 264},  {"GAD", 284},  {"GAK", 372},
      {"IGC", 1583}, {"BLB", 146},  {"BLC", 147},  {"DGF", 151},  {"DGG", 152},  {"BQV", 169},  {"IGD", 2043},
      {"GAY", 1339}, {"GBE", 1340}, {"GBJ", 1341}, {"AWX", 163},  {"AWY", 164},  {"IKM", 2037}, {"AJY", 2},
      {"ABQ", 27},   {"BYI", 148},  {"AMJ", 149},  {"ALD", 153},  {"AMM", 154},  {"IOH", 2216}, {"IOI", 2217},
      {"BAV", 167},  {"JEX", 2699}, {"AWK", 190},  {"AMW", 209},  {"IKP", 2041}, {"ABM", 262},  {"DYA", 120},
      {"GFB", 249}};
  return tags;
}

// ---------------------------------------------------------------------------------------------
// Business and personal services income

bool TELSEdit::V104A() {
  for (const QString& t : kBusinessIncomeTags)
    if (!TagEmpty(t)) return TagEmpty("AIC");
  return false;
}

// This is the reverse of V104A. Once AIC is filled, ADQ must be filled too, along with at least
// one of the income tags.
bool TELSEdit::V104B() {
  if (TagEmpty("AIC")) return false;
  if (TagEmpty("ADQ")) return true;
  for (const QString& t : kBusinessIncomeTags)
    if (!TagEmpty(t)) return false;
  return true;
}

bool TELSEdit::V1691() { return FieldChecked(1337) && AllFieldsEmpty({387, 2038, 2039}); }

bool TELSEdit::V1802() {
  return SumTagAmounts({"FZZ", "GAA", "GAB", "GAC"}) - GetTagAmount("GAD") - GetTagAmount("GAK") != GetTagAmount("FZL");
}

bool TELSEdit::V1896() { return GetTagAmount("IGC") > 0 && AllTagsEmpty({"BLB", "BLC", "DGF", "DGG", "BQV"}); }

bool TELSEdit::V1897() { return SumTagAmounts({"IIL", "IGE"}) > 0 && TagEmpty("IGD"); }

bool TELSEdit::V1898() {
  const TAmount withheld = GetTagAmount("IGD");
  // IGD > (IIL + IGE) x 0.5 + 1, doubled to stay in whole units.
  return withheld > 0 && 2 * withheld > SumTagAmounts({"IIL", "IGE"}) + 2 * Dollars(1);
}

// ---------------------------------------------------------------------------------------------
// Business-loss activities

bool TELSEdit::LossActivityIncomeBelow(int soleTraderField, int lossCodeField, bool stockDecrease) {
  // The test concerns only an activity with "S" and loss code "1", and a filled field 393 switches
  // it off.
  if (!Is(soleTraderField, "S") || !Is(lossCodeField, "1") || !Empty(393)) return false;
  const TAmount p = SumFieldAmounts({1236, 1237, 349, 350}) + SumFieldAmounts({357, 1232, 1235, 2614, 360});
  // The two modes split on whether field 310 exceeds field 304, so at most one of them can fire
  // for an activity. An income of exactly 20,000 does not fire.
  if (!stockDecrease) return v(304) - v(310) >= 0 && p - GetFieldAmount(376) < Dollars(20000);
  // The rise from 304 to 310 counts as income here. With 304 at 5,000, 310 at 8,000, the other
  // fields at 16,000 and 376 at 500, the total is 18,500 and the rule fires.
  return v(310) - v(304) > 0 && (GetFieldAmount(310) - GetFieldAmount(304)) + p - GetFieldAmount(376) < Dollars(20000);
}

// A to C cover the three activities in the first mode, and D to F cover the same three in the
// second.
bool TELSEdit::V1640A() { return LossActivityIncomeBelow(228, 229, false); }
bool TELSEdit::V1640B() { return LossActivityIncomeBelow(234, 235, false); }
bool TELSEdit::V1640C() { return LossActivityIncomeBelow(240, 241, false); }
bool TELSEdit::V1640D() { return LossActivityIncomeBelow(228, 229, true); }
bool TELSEdit::V1640E() { return LossActivityIncomeBelow(234, 235, true); }
bool TELSEdit::V1640F() { return LossActivityIncomeBelow(240, 241, true); }

// The letter is the last one of the rule id. A and B tie the reference to loss code "5", while C,
// E and F check what a reference of "PR" or "AN" needs. A letter without a case never fires.
bool TELSEdit::LossReference(char rule, int codeField, int refField, int yearField, int numberField) {
  switch (rule) {
    case 'A': return Is(codeField, "5") && (Empty(refField) || Empty(numberField));
    // The year field is not looked at here: with another code, only a leftover reference or number
    // fires.
    case 'B': return !Is(codeField, "5") && (Filled(refField) || Filled(numberField));
    case 'C': return Is(refField, "PR") && (Empty(yearField) || Empty(numberField));
    // "AN" must have a number and no year. A year without a number breaks both E and F, and also A
    // when the loss code is "5".
    case 'E': return Is(refField, "AN") && Filled(yearField);
    case 'F': return Is(refField, "AN") && Empty(numberField);
    default: return false;
  }
}

// The last argument is the activity's index from 0, so V1983, V1984 and V1985 are the first,
// second and third activity.
#define QIVO_LOSS_REFERENCE(id, letter, a)                               \
  bool TELSEdit::id() {                                                  \
    const TActivity& x = kActivities[a];                                 \
    return LossReference(letter, x.code, x.reference, x.year, x.number); \
  }
QIVO_LOSS_REFERENCE(V1983A, 'A', 0)
QIVO_LOSS_REFERENCE(V1983B, 'B', 0)
QIVO_LOSS_REFERENCE(V1983C, 'C', 0)
QIVO_LOSS_REFERENCE(V1983E, 'E', 0)
QIVO_LOSS_REFERENCE(V1983F, 'F', 0)
QIVO_LOSS_REFERENCE(V1984A, 'A', 1)
QIVO_LOSS_REFERENCE(V1984B, 'B', 1)
QIVO_LOSS_REFERENCE(V1984C, 'C', 1)
QIVO_LOSS_REFERENCE(V1984E, 'E', 1)
QIVO_LOSS_REFERENCE(V1984F, 'F', 1)
QIVO_LOSS_REFERENCE(V1985A, 'A', 2)
QIVO_LOSS_REFERENCE(V1985B, 'B', 2)
QIVO_LOSS_REFERENCE(V1985C, 'C', 2)
QIVO_LOSS_REFERENCE(V1985E, 'E', 2)
QIVO_LOSS_REFERENCE(V1985F, 'F', 2)
#undef QIVO_LOSS_REFERENCE

// The deferred losses (392) are less than the net losses of the given activities (1-based),
// each of which has loss code "8".
bool TELSEdit::DeferredLossBelow(std::initializer_list<int> activities) {
  // These tags stand in the same order as kActivities, since one index selects from both.
  static const char* const netLossTags[] = {"GAY", "GBE", "GBJ"};
  double netLoss = 0;
  for (int a : activities) {
    // One activity without code "8" stops the whole test, so a combination is judged only when all
    // its members qualify.
    if (!Is(kActivities[a - 1].code, "8")) return false;
    netLoss += GetFieldVal(TagToFieldNumber(netLossTags[a - 1]), true);
  }
  return v(392) < netLoss;
}

// The seven tests cover each combination of the three activities. With code "8" on all, net losses
// of 100, 200 and 300 and deferred losses of 450, A (600) and D (500) fire, while B (300) and C
// (400) do not.
bool TELSEdit::V2089A() { return DeferredLossBelow({1, 2, 3}); }
bool TELSEdit::V2089B() { return DeferredLossBelow({1, 2}); }
bool TELSEdit::V2089C() { return DeferredLossBelow({1, 3}); }
bool TELSEdit::V2089D() { return DeferredLossBelow({2, 3}); }
bool TELSEdit::V2089E() { return DeferredLossBelow({1}); }
bool TELSEdit::V2089F() { return DeferredLossBelow({2}); }
bool TELSEdit::V2089G() { return DeferredLossBelow({3}); }

// Only activities with "S" and code "9" add to the sum. When none qualifies the sum is 0, and the
// test fires only if field 2614 is negative.
bool TELSEdit::V2367() {
  double losses = 0;
  for (const TActivity& a : kActivities)
    if (CodeIs(a.soleTrader, 'S') && CodeIs(a.code, '9')) losses += v(a.netLoss);
  return r(2614) < losses;
}

// ---------------------------------------------------------------------------------------------
// Non-commercial-loss income test

namespace {
// The four V2372 tests share these sums and differ in the one that decides the case by its sign
// and in whether field 2 or 3 must be checked.
struct TIncomeTest {
  bool applies = false;
  TAmount b = 0, f = 0, i = 0, n = 0, d = 0;
};
TIncomeTest NonCommercialLossIncome(const TCustomELSEdit& e) {
  TIncomeTest t;
  for (const TActivity& a : kActivities) {
    // One activity with a code starting with 1 to 4 is enough to bring the income test into play.
    const QChar c = FieldFirstChar(a.code);
    if (Filled(a.code) && (c == '1' || c == '2' || c == '3' || c == '4')) t.applies = true;
  }
  t.b = rAmt(96);
  // Net losses are added back to field 96, except those of activities with code "8" or no code.
  // With 96 at 200,000 and a code "1" loss of 30,000, b is 230,000.
  for (const TActivity& a : kActivities)
    if (Filled(a.code) && !CodeIs(a.code, '8')) t.b += rAmt(a.netLoss);
  t.f = FringeBenefits(126);
  t.i = e.SumFieldAmounts({2683, 2684, 2680, 214});
  t.n = e.SumFieldAmounts({89, 2686});
  t.d = e.SumFieldAmounts({73, 75, 76, 77, 2006});
  return t;
}
}  // namespace

// A and B split on the sign of b. In A, b of 230,000 with f + i of 20,000 reaches 250,000 and
// fires, since the limit itself counts.
bool TELSEdit::V2372A() {
  const TIncomeTest t = NonCommercialLossIncome(*this);
  return t.applies && FieldChecked(2) && t.b >= 0 && t.b + t.f + t.i >= Dollars(250000);
}
// A negative b is left out, not set off: with b at -40,000 and f + i at 250,000 the rule fires,
// although the plain total is 210,000.
bool TELSEdit::V2372B() {
  const TIncomeTest t = NonCommercialLossIncome(*this);
  return t.applies && FieldChecked(2) && t.b < 0 && t.f + t.i >= Dollars(250000);
}
// C and D repeat the split for field 3, with n - d added to b before the sign is judged.
bool TELSEdit::V2372C() {
  const TIncomeTest t = NonCommercialLossIncome(*this);
  return t.applies && FieldChecked(3) && t.b + t.n - t.d >= 0 && t.b + t.f + t.i + t.n - t.d >= Dollars(250000);
}
bool TELSEdit::V2372D() {
  const TIncomeTest t = NonCommercialLossIncome(*this);
  return t.applies && FieldChecked(3) && t.b + t.n - t.d < 0 && t.f + t.i >= Dollars(250000);
}

// ---------------------------------------------------------------------------------------------
// Entrepreneurs-offset grid

bool TELSEdit::V1988() {
  return AnyEntrepreneurRow([](const TEntrepreneurRow& row) {
    int turnover = 0;
    return IntCell(row.turnover, turnover) && turnover > 74999;
  });
}
// A blank turnover does not fire here because it is not a number; V1998 reports such half-filled
// rows.
bool TELSEdit::V1989() {
  return AnyEntrepreneurRow([](const TEntrepreneurRow& row) {
    int turnover = 0;
    return IncomeAbove0(row) && IntCell(row.turnover, turnover) && turnover <= 0;
  });
}
bool TELSEdit::V1990() {
  return AnyEntrepreneurRow(
      [](const TEntrepreneurRow& row) { return !row.turnover.isEmpty() && IncomeNotAbove0(row); });
}
bool TELSEdit::V1992() {
  return AnyEntrepreneurRow([](const TEntrepreneurRow& row) { return IncomeAbove0(row) && row.code.isEmpty(); });
}
// Together with V1992 this ties the code to a positive income: above 0 needs a code, and 0 or
// below must not have one.
bool TELSEdit::V1993() {
  return AnyEntrepreneurRow([](const TEntrepreneurRow& row) { return !row.code.isEmpty() && IncomeNotAbove0(row); });
}
// Rows are counted instead of searched, because a single "S" row is allowed and only the second
// one breaks the rule.
bool TELSEdit::V1994() {
  const auto rows = EntrepreneurRows();
  return std::count_if(rows.begin(), rows.end(), [](const TEntrepreneurRow& row) { return row.code == "S"; }) > 1;
}
// This and the next two tests check that a row's code has matching income elsewhere: "S" needs
// FZL, AWX or AWY, "P" needs BLB or DGF, and "T" needs field 147 or 1568. Rows without a positive
// income are ignored.
bool TELSEdit::V1996() {
  return AllTagsEmpty({"FZL", "AWX", "AWY"}) &&
         AnyEntrepreneurRow([](const TEntrepreneurRow& row) { return IncomeAbove0(row) && row.code == "S"; });
}
bool TELSEdit::V1997() {
  return AllTagsEmpty({"BLB", "DGF"}) &&
         AnyEntrepreneurRow([](const TEntrepreneurRow& row) { return IncomeAbove0(row) && row.code == "P"; });
}
bool TELSEdit::V2038() {
  return AllFieldsEmpty({147, 1568}) &&
         AnyEntrepreneurRow([](const TEntrepreneurRow& row) { return IncomeAbove0(row) && row.code == "T"; });
}
bool TELSEdit::V1998() {
  return AnyEntrepreneurRow([](const TEntrepreneurRow& row) {
    // Each comparison adds 0 or 1. A row with a turnover and a code but no income counts 2 and
    // fires, while rows counting 0 or 3 pass.
    const int filled = !row.turnover.isEmpty() + !row.income.isEmpty() + !row.code.isEmpty();
    return filled > 0 && filled < 3;
  });
}

// ---------------------------------------------------------------------------------------------
// Net income from working and the mature-age-worker offset

bool TELSEdit::V1965() {
  if (TagEmpty("IKM")) return false;
  return (TagChecked("AJY") && GetTagDate("ABQ") > GetMAWTOBirthDate()) || TagNotChecked("AJY");
}

bool TELSEdit::V1966A() {
  return GetTagAmount("IKM") > 0 &&
         AllTagsEmpty(
             {"BLB", "BYI", "AMJ", "DGF", "ALD", "AMM", "FZL", "AWX", "AWY", "IOH", "IOI", "BAV", "JEX", "AWK"}) &&
         AllFieldsEmpty({205, 462});
}

// This is the counterpart of V1966A: a person who meets the V1965 conditions and has one of these
// income items filled must also fill IKM.
bool TELSEdit::V1966B() {
  return TagChecked("AJY") && GetTagDate("ABQ") <= GetMAWTOBirthDate() &&
         AnyItemFilled({146, QStringLiteral("AMJ"), 151, QStringLiteral("AMM"), QStringLiteral("JEX"),
                        QStringLiteral("AWK"), 205, 217}) &&
         TagEmpty("IKM");
}

bool TELSEdit::V1972() {
  if (!TagChecked("AJY") || GetTagDate("ABQ") > GetMAWTOBirthDate()) return false;
  // The total is checked only when these fields are all blank or zero, because the formula below
  // does not include them.
  for (int f : {146, TagToFieldNumber("AMJ"), 151, TagToFieldNumber("AMM"), 2699, 190, 205, 217})
    if (!FieldBlankOrZero(f)) return false;
  // With FZL 10,000, AWX 2,000, BYI 500 and the rest blank, IKM must be exactly 11,500.
  return SumTagAmounts({"FZL", "AWX", "AWY", "BAV"}) + GetFieldAmount(392) - SumTagAmounts({"BYI", "ALD"}) !=
         GetTagAmount("IKM");
}

// ---------------------------------------------------------------------------------------------
// Losses

bool TELSEdit::V1967A() {
  const double subtotal = r(2389) - r(2390);
  return subtotal >= 0 && r(208) + r(209) > subtotal;
}
bool TELSEdit::V1967B() { return r(2389) - r(2390) < 0 && r(208) + r(209) > 0; }
bool TELSEdit::V1968A() { return r(208) > 0 && r(208) > r(2040); }
bool TELSEdit::V1968B() { return GetTagAmount("AMW") > 0 && GetTagAmount("IKP") < GetTagAmount("AMW"); }

// ---------------------------------------------------------------------------------------------
// Medicare levy surcharge

bool TELSEdit::V408A() {
  TAmount t = GetFieldAmount(96) + FringeBenefits(126);
  // Field 191 counts only on top of a positive field 96, so it cannot offset a negative one.
  if (r(96) > 0) t += rAmt(191);
  t += rAmt(107) + SumFieldAmounts({2683, 2684, 2680, 214});
  // The taxed element of a lump sum counts outside the ages of the tax-free and concessional rules.
  const bool birthFilled = Filled(27);
  const QDate birth = BirthDate();
  // Births from 2/7/1949 to 30/6/1955, both days included, are not counted. A blank birth date is
  // not counted either, whatever BirthDate() returns for it.
  const bool counted = birthFilled && (birth > QDate(1955, 6, 30) || birth < QDate(1949, 7, 2));
  // The lump sum is added in two separate ways, from field 2421 into a and from the worksheets
  // into b. Adding both to one total would count the same kind of amount twice.
  TAmount a = t, b = t;
  if (counted && Filled(2423)) a += GetFieldAmount(2421);
  if (counted) {
    const int count = GetWorksheetCount(1682);
    // Worksheets are numbered from 1, so the loop includes count itself.
    for (int n = 1; n <= count; ++n) {
      const bool deathBenefit =
          StoredCellChecked(StoredWorksheetCell(1682, n, 714)) && !StoredCellChecked(StoredWorksheetCell(1682, n, 718));
      // A worksheet with cell 714 checked and 718 unchecked is skipped, and the others add their
      // cell 712.
      if (!deathBenefit) b += ToAmount(StoredCellVal(StoredWorksheetCell(1682, n, 712)));
    }
  }
  // Either total may pass the limit, and exactly 18,488 does not. The rule then fires when field
  // 117 or 270 is still empty.
  return !TagEmpty("ABM") && FieldChecked(266) && TagNotChecked("DYA") && (a > Dollars(18488) || b > Dollars(18488)) &&
         (Empty(117) || Empty(270));
}

// ---------------------------------------------------------------------------------------------
// Spouse, education, employee share schemes

bool TELSEdit::V2064() {
  // Once GFB is filled, fields 262, 580 and 265 are each required, but one of 250 and 251 is
  // enough.
  return !TagEmpty("GFB") && ((Empty(250) && Empty(251)) || Empty(262) || Empty(580) || Empty(265));
}

bool TELSEdit::V2357() {
  TAmount expected = SumFieldAmounts({270, 2689, 272, 2688, 2690, 2687}) - GetFieldAmount(2691);
  // Field 808 counts in full once it is above 3,737, not only for the excess. The product is cut
  // to whole dollars: 3,738 x 0.535 is 1,999.83 and adds 1,999.
  if (r(808) > 3737) expected += Dollars(static_cast<int64_t>(v(808) * 0.535));
  return GetFieldAmount(2676) != expected;
}

bool TELSEdit::V2356() {
  // The rule is waived only when both groups hold an amount, for example in fields 73 and 285. An
  // amount in just one group leaves the check below in force.
  if (!AllFieldsBlankOrZero({73, 75, 76, 77}) &&
      !AllFieldsBlankOrZero({285, 286, 2038, 2039, 288, 289, 593, 594, 291, 293, 350, 297, 163, 164}))
    return false;
  return v(2678) > 0 && AllFieldsEmpty({146, 151, 2465, 203, 205});
}

bool TELSEdit::V2254() { return FieldPositive(2628) && FieldBlankOrZero(2603) && FieldBlankOrZero(2604); }
bool TELSEdit::V2255() { return FieldBlankOrZero(2628) && (FieldPositive(2672) || FieldPositive(2673)); }
bool TELSEdit::V2256() {
  // The limit is 390 for each unit of field 2603 plus 779 for each unit of 2604. With 1 in both it
  // is 1,169, which passes, while 1,170 fires.
  return (Filled(2628) || Filled(2603) || Filled(2604)) && r(2628) > r(2603) * 390 + r(2604) * 779;
}

namespace {
// Taxable income less the employee-share discounts (not below 0), plus reportable fringe benefits.
TAmount DiscountTestIncome(const TCustomELSEdit& e) {
  const TAmount s = e.SumFieldAmounts({2578, 2693, 2694, 2695, 2696});
  // The floor applies before fringe benefits are added: 3,000 less discounts of 5,000 gives 0, so
  // the missing 2,000 does not reduce the benefits.
  return std::max<TAmount>(0, rAmt(96) - s) + FringeBenefits(126);
}
}  // namespace

// Up to an income of 180,000, field 2578 may fall short of the four discounts by at most 1,000.
// With discounts of 5,000, 4,000 passes and 3,999 fires.
bool TELSEdit::V2376() {
  return Filled(2693) && DiscountTestIncome(*this) + SumFieldAmounts({2680, 2683, 2684, 214}) <= Dollars(180000) &&
         rAmt(2578) < SumFieldAmounts({2693, 2694, 2695, 2696}) - Dollars(1000);
}

bool TELSEdit::V2377() {
  const TAmount y = std::max<TAmount>(0, rAmt(96)) + FringeBenefits(126);
  return y + SumFieldAmounts({2680, 2683, 2684, 214, 2693, 2694, 2695, 2696}) - rAmt(2578) <= Dollars(180000) &&
         r(2693) <= 1000 && SumFieldAmounts({2694, 2695, 2696}) > rAmt(2578);
}

// Above 180,000 the allowance of 1,000 in V2376 no longer applies, so field 2578 must cover the
// full sum of the discounts.
bool TELSEdit::V2378() {
  return DiscountTestIncome(*this) + SumFieldAmounts({2680, 2683, 2684, 214}) > Dollars(180000) &&
         SumFieldAmounts({2693, 2694, 2695, 2696}) > rAmt(2578);
}

// Field 2698 may be at most half of the three discounts. Doubling it avoids a division: with a sum
// of 1,000, a value of 501 compares 1,000 with 1,002 and fires.
bool TELSEdit::V2379() { return SumFieldAmounts({2693, 2694, 2695}) < 2 * rAmt(2698); }

// ---------------------------------------------------------------------------------------------
// Payment-summary schedules

namespace {
bool Multiple(int codeField) { return Is(codeField, "M"); }
// A single worksheet is not several, so it does not demand the code "M".
bool ScheduleOfSeveral(int kind) { return HasWorksheets(kind) && GetWorksheetCount(kind) > 1; }
}  // namespace

// The tests from here to V2129 form two parallel sets: field 2416 with worksheets 1684, and field
// 2423 with worksheets 1682. A change to one set usually has a twin in the other.
bool TELSEdit::V2118() { return Multiple(2416) && NoWorksheets(1684); }
bool TELSEdit::V2119() { return ScheduleOfSeveral(1684) && !Multiple(2416); }
// This fires only where V2119 fires too, and adds the case where field 2412 is filled as well.
bool TELSEdit::V2120() { return !Multiple(2416) && ScheduleOfSeveral(1684) && Filled(2412); }
bool TELSEdit::V2121() { return FieldPositive(2415) && !Multiple(2416) && Empty(2412); }
bool TELSEdit::V2126() { return FieldPositive(2415) && !Multiple(2416) && Empty(2414); }
bool TELSEdit::V2128() { return Multiple(2416) && HasWorksheets(1684) && Filled(2414); }
bool TELSEdit::V2122() { return Multiple(2423) && NoWorksheets(1682); }
bool TELSEdit::V2123() { return ScheduleOfSeveral(1682) && !Multiple(2423); }
bool TELSEdit::V2124() { return Multiple(2423) && HasWorksheets(1682) && Filled(2419); }
// Either amount, 2421 or 2422, is enough to require the date when the code is not "M".
bool TELSEdit::V2125() { return (FieldPositive(2421) || FieldPositive(2422)) && !Multiple(2423) && Empty(2419); }
bool TELSEdit::V2127() { return (FieldPositive(2421) || FieldPositive(2422)) && !Multiple(2423) && Empty(2425); }
bool TELSEdit::V2129() { return Multiple(2423) && HasWorksheets(1682) && Filled(2425); }

bool TELSEdit::V2145() {
  // The payment date is a date text: compared as a date (a blank date never fires).
  const QDate paid = FieldDateOrZero(2419);
  // The 60th birthday itself counts: for a birth date of 15/3/1950 the test applies to payments
  // from 15/3/2010.
  return paid != ZeroDay() && paid >= GetTagDate("ABQ").addYears(60) && FieldPositive(2421) &&
         (Is(2423, "N") || Is(2423, "M"));
}

// ---------------------------------------------------------------------------------------------
// Forestry schemes

bool TELSEdit::V2107A() {
  // The conditions for "AN" and "PR" match those of LossReference, but here one bad row is enough
  // and the row is not identified.
  return AnyForestryRow([](const QString& code, const QString& year, const QString& number) {
    return code == "AN" && (!year.isEmpty() || number.isEmpty());
  });
}
bool TELSEdit::V2107B() {
  return AnyForestryRow([](const QString& code, const QString& year, const QString& number) {
    return code == "PR" && (year.isEmpty() || number.isEmpty());
  });
}
bool TELSEdit::V2108() {
  return AnyForestryRow([](const QString& code, const QString&, const QString& number) {
    // A missing number is left to V2107B, so one gap is not reported by both rules.
    if (code != "PR" || number.isEmpty()) return false;
    // A ruling number that is not a whole number is as invalid as one out of range.
    bool ok = false;
    // Cells come untrimmed, so spaces around the digits are removed first. "999" passes, while
    // "1000", "12a" and a number too large for an int all fire.
    const int n = number.trimmed().toInt(&ok);
    return !ok || n >= 1000;
  });
}
// A scheme code in one row requires an amount above 0 in field 2428.
bool TELSEdit::V2109() {
  if (!GetFieldLst(2430) || v(2428) > 0) return false;
  return AnyForestryRow([](const QString& code, const QString&, const QString&) { return !code.isEmpty(); });
}
bool TELSEdit::V2110() {
  return AnyForestryRow(
      [](const QString& code, const QString&, const QString& number) { return code.isEmpty() && !number.isEmpty(); });
}
bool TELSEdit::V2113() {
  if (!FieldChecked(2427)) return false;
  // Only the first worksheet is examined, and one filled cell among these is enough to satisfy the
  // rule.
  for (int f : {1173, 1171, 1167, 1168, 1172, 1170, 1169})
    if (!StoredCellEmpty(StoredWorksheetCell(469, 1, f))) return false;
  return true;
}
bool TELSEdit::V2114() { return FieldChecked(2427) && NoWorksheets(469); }
// Field 170 and the pair 2427 and 2449 must agree: when 170 is checked one of the pair must be
// too, and V2199E fires when 170 is not checked but one of the pair is filled.
bool TELSEdit::V2135E() { return FieldChecked(170) && FieldNotChecked(2427) && FieldNotChecked(2449); }
bool TELSEdit::V2199E() { return FieldNotChecked(170) && (Filled(2427) || Filled(2449)); }

// ---------------------------------------------------------------------------------------------
// Identifiers and addresses

bool TELSEdit::V1204() { return IsTestABN(GetFieldAsText(712)); }
bool TELSEdit::V1213() { return HasCareOfLine1(11); }
bool TELSEdit::V1214() { return HasCareOfLine2(12); }
