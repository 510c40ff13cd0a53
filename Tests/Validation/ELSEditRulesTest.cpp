// Each rule fires on its boundary and stays silent one step inside it.
#include "PreLodgmentCheck.h"
#include "SectionChecks.h"
#include "ValidationErrors.h"
#include "ValidationTestSupport.h"

#include <QSet>

namespace {

// One return and the answer a single rule must give on it. The id is a std::string because some
// ids are put together at run time, while the description points at a literal. RunCases starts
// each set-up on an empty return, so the set-up must fill whatever its rule needs.
// RulesOnlyReadTheReturn runs the firing set-ups one after another without clearing, so they must
// also work on a return that is already filled.
struct RuleCase {
  std::string id;
  const char* what;
  bool fires;
  std::function<void()> setup;
};
using Cases = std::vector<RuleCase>;

// Rows are joined into one flat list, so each must have its three cells, turnover, income and
// code, even when blank. A missing cell would shift the rows after it.
void Grid3(std::initializer_list<QStringList> rows) {
  QStringList lines;
  for (const QStringList& row : rows) lines << row;
  Lst(2109, lines);
}
// Forestry rows: code, year, number (the first two cells are descriptive).
void Forestry(std::initializer_list<QStringList> rows) {
  QStringList lines;
  // Each row becomes five cells: {"AN", "", "12"} is stored as "Scheme", "1", "AN", "", "12".
  for (const QStringList& row : rows)
    lines << "Scheme"
          << "1" << row;
  Lst(2430, lines);
}

// -- business and personal services income
Cases BusinessCases() {
  // V104B fires both when the description is missing and when the income is. For V1802 the
  // expected net PSI is 100 - 10 = 90, so 90.01 is a cent off. V1898 allows half of both payments
  // plus one: (600 + 400) / 2 + 1 = 501, so 501.01 is the first amount to fire. An entered-zero
  // credit counts as no credit for V1896.
  return {
      {"V104A", "business income without industry code", true, [] { Val(285, 1); }},
      {"V104A", "with industry code", false, [] { Val(285, 1), Val(2128, 111); }},
      {"V104A", "no business income", false, [] {}},
      {"V104B", "code without description", true, [] { Val(2128, 111); }},
      {"V104B", "code and description without income", true, [] { Val(2128, 111), Str(274, "Farming"); }},
      {"V104B", "code, description and income", false, [] { Val(2128, 111), Str(274, "Farming"), Val(387, 5); }},
      {"V1691", "FRW box without amounts", true, [] { Chk(1337); }},
      {"V1691", "FRW box with net PSI", false, [] { Chk(1337), Val(387, 1); }},
      {"V1802", "net PSI one cent off", true, [] { Val(131, 100), Val(284, 10), Val(387, 90.01); }},
      {"V1802", "net PSI equal", false, [] { Val(131, 100), Val(284, 10), Val(387, 90); }},
      {"V1896", "credit without distributions", true, [] { Val(1583, 0.01); }},
      {"V1896", "entered-zero credit", false, [] { Val(1583, ENTERED_ZERO); }},
      {"V1896", "credit with capital gains", false, [] { Val(1583, 0.01), Val(169, 1); }},
      {"V1897", "FRW payments without withholding", true, [] { Val(2038, 1); }},
      {"V1897", "with withholding", false, [] { Val(2038, 1), Val(2043, 5); }},
      {"V1898", "withholding above half plus one", true, [] { Val(2038, 600), Val(2039, 400), Val(2043, 501.01); }},
      {"V1898", "withholding at half plus one", false, [] { Val(2038, 600), Val(2039, 400), Val(2043, 501); }},
  };
}

// -- business-loss activities
Cases LossActivityCases() {
  Cases cases;
  // These arrays run in step with trader and code: index 1 stands for the second activity, with
  // V1640B, V1640E and fields 234 and 235. A change of order in one must be made in the others.
  const char* low[] = {"V1640A", "V1640B", "V1640C"};
  const char* stock[] = {"V1640D", "V1640E", "V1640F"};
  const int trader[] = {228, 234, 240}, code[] = {229, 235, 241};
  for (int a = 0; a < 3; ++a) {
    const int s = trader[a], c = code[a];
    // Captures by value, here and in the cases below, because the set-ups run after this function
    // has returned and its locals are gone.
    auto base = [s, c] { Str(s, "S"), Str(c, "1"); };
    cases.push_back({low[a], "income 19999.99", true, [base] { base(), Val(1236, 19999.99); }});
    cases.push_back({low[a], "income 20000", false, [base] { base(), Val(1236, 20000); }});
    // Field 376 is taken off the income before the limit is tested: 20000.01 - 0.02 = 19999.99,
    // just under 20000.
    cases.push_back({low[a], "income 20000.01 less 0.01 other deductions", true,
                     [base] { base(), Val(2614, 20000.01), Val(376, 0.02); }});
    cases.push_back({low[a], "363 filled", false, [base] { base(), Val(1236, 100), Val(393, 1); }});
    cases.push_back({low[a], "not a sole trader", false, [c] { Str(c, "1"), Val(1236, 100); }});
    // The stock rules add the decrease to the income. With 310 at 100 and 304 empty the decrease
    // is 100, so 19899.99 makes 19999.99 and fires, while 19900 makes exactly 20000 and is silent.
    cases.push_back(
        {stock[a], "stock decrease and income 19999.99", true, [base] { base(), Val(310, 100), Val(1236, 19899.99); }});
    cases.push_back(
        {stock[a], "stock decrease and income 20000", false, [base] { base(), Val(310, 100), Val(1236, 19900); }});
    // The same 20000 as in the silent case above, less 0.01 of other deductions.
    cases.push_back({stock[a], "other deductions lower the income", true,
                     [base] { base(), Val(310, 100), Val(1236, 19900), Val(376, 0.01); }});
    // 304 and 310 are equal, so there is no decrease, and the rule stays silent although the
    // activity has no income at all.
    cases.push_back({stock[a], "no stock decrease", false, [base] { base(), Val(304, 100), Val(310, 100); }});
  }
  // Loss reference rules of each activity.
  const char* prefix[] = {"V1983", "V1984", "V1985"};
  // Again in step with the activities: the first one keeps its reference in 2085, its year in 2088
  // and its number in 2091.
  const int ref[] = {2085, 2086, 2087}, year[] = {2088, 2089, 2090}, number[] = {2091, 2092, 2093};
  // Builds an id such as "V1984C" from the activity's prefix and the rule's letter. It returns a
  // string by value, so the case owns its id after the function ends.
  auto id = [&](int a, char letter) { return std::string(prefix[a]) + letter; };
  for (int a = 0; a < 3; ++a) {
    const int c = code[a], r = ref[a], y = year[a], n = number[a];
    cases.push_back({id(a, 'A'), "code 5 without reference", true, [c] { Str(c, "5"); }});
    // No year is given, which rule C of the same activity objects to for a PR reference. That does
    // no harm here, since a case runs just the rule it names.
    cases.push_back(
        {id(a, 'A'), "code 5 with reference and number", false, [c, r, n] { Str(c, "5"), Str(r, "PR"), Val(n, 12); }});
    cases.push_back({id(a, 'B'), "reference without code 5", true, [c, r] { Str(c, "1"), Str(r, "PR"); }});
    cases.push_back({id(a, 'B'), "reference with code 5", false, [c, r] { Str(c, "5"), Str(r, "PR"); }});
    cases.push_back({id(a, 'C'), "PR without year", true, [r, n] { Str(r, "PR"), Val(n, 5); }});
    cases.push_back(
        {id(a, 'C'), "PR with year and number", false, [r, y, n] { Str(r, "PR"), Val(y, 2009), Val(n, 5); }});
    // AN and PR are opposites as to the year: PR must have one and AN must not. The number is
    // needed with AN too, as the F cases show.
    cases.push_back({id(a, 'E'), "AN with year", true, [r, y] { Str(r, "AN"), Val(y, 2009); }});
    cases.push_back({id(a, 'E'), "AN without year", false, [r] { Str(r, "AN"); }});
    cases.push_back({id(a, 'F'), "AN without number", true, [r] { Str(r, "AN"); }});
    cases.push_back({id(a, 'F'), "AN with number", false, [r, n] { Str(r, "AN"), Val(n, 7); }});
  }
  // Deferred losses against net losses.
  auto eights = [](std::initializer_list<int> fields) {
    for (int f : fields) Str(f, "8");
    // All three net losses are set whatever codes were given, so a rule that adds the loss of an
    // activity without code 8 gets a wrong total: V2089C must come to 200 from 229 and 241, not to
    // 300.
    Val(1339, 100), Val(1340, 100), Val(1341, 100);
  };
  struct Deferred {
    const char* id;
    std::initializer_list<int> codes;
    double total;
  };
  // Static because the set-ups below keep a reference to the entry. An ordinary local table would
  // be gone, with its lists of codes, by the time they run.
  static const Deferred deferred[] = {{"V2089A", {229, 235, 241}, 300},
                                      {"V2089B", {229, 235}, 200},
                                      {"V2089C", {229, 241}, 200},
                                      {"V2089D", {235, 241}, 200},
                                      {"V2089E", {229}, 100},
                                      {"V2089F", {235}, 100},
                                      {"V2089G", {241}, 100}};
  for (const Deferred& d : deferred) {
    // For V2089A the three losses make 300, so 299.99 in field 392 fires and 300 is silent.
    cases.push_back(
        {d.id, "deferred losses a cent short", true, [&d, eights] { eights(d.codes), Val(392, d.total - 0.01); }});
    cases.push_back({d.id, "deferred losses equal", false, [&d, eights] { eights(d.codes), Val(392, d.total); }});
  }
  cases.push_back({"V2089E", "code other than 8", false, [] { Str(229, "1"), Val(1339, 100); }});
  cases.push_back({"V2367", "tax break below the loss", true,
                   [] { Str(228, "S"), Str(229, "9"), Val(1339, 500), Val(2614, 499.99); }});
  cases.push_back({"V2367", "tax break equal to the loss", false,
                   [] { Str(228, "S"), Str(229, "9"), Val(1339, 500), Val(2614, 500); }});
  return cases;
}

// -- non-commercial-loss income requirement
Cases IncomeTestCases() {
  // The limit is reached at 250000 exactly. Fringe benefits count in full from 3738 and not at all
  // below: 246262 + 3738 fires, while 246263 + 3737 makes the same sum and is silent. V2372C has
  // its own pair, 246000 with 4000 or with 3999.99. In the last case foreign income of 10 lifts
  // -10 to 0, which is no longer a loss. Field 2 ticked means resident, field 3 non-resident.
  return {
      {"V2372A", "resident at 250000", true, [] { Chk(2), Str(229, "1"), Val(96, 250000); }},
      {"V2372A", "resident a cent below", false, [] { Chk(2), Str(229, "1"), Val(96, 249999.99); }},
      {"V2372A", "fringe benefits from 3738 count", true,
       [] { Chk(2), Str(235, "2"), Val(96, 246262), Val(126, 3738); }},
      {"V2372A", "fringe benefits of 3737 do not", false,
       [] { Chk(2), Str(235, "2"), Val(96, 246263), Val(126, 3737); }},
      {"V2372A", "code 5 is not tested", false, [] { Chk(2), Str(229, "5"), Val(96, 300000); }},
      {"V2372B", "loss and other income at 250000", true,
       [] { Chk(2), Str(229, "1"), Val(1339, -100), Val(2683, 250000); }},
      {"V2372B", "a cent below", false, [] { Chk(2), Str(229, "1"), Val(1339, -100), Val(2683, 249999.99); }},
      {"V2372C", "non-resident with fringe benefits of 4000", true,
       [] { Chk(3), Str(241, "3"), Val(96, 246000), Val(126, 4000); }},
      {"V2372C", "a cent below", false, [] { Chk(3), Str(241, "3"), Val(96, 246000), Val(126, 3999.99); }},
      {"V2372D", "non-resident loss", true, [] { Chk(3), Str(229, "4"), Val(96, -10), Val(2680, 250000); }},
      {"V2372D", "foreign income lifts the result to 0", false,
       [] { Chk(3), Str(229, "4"), Val(96, -10), Val(89, 10), Val(2680, 250000); }},
  };
}

// -- entrepreneurs-offset grid
Cases EntrepreneurCases() {
  // The cells are text, and several of these rows would break more than one rule: {"1", "0", "S"}
  // serves both V1990 and V1993. Each case asks about its own rule alone.
  return {
      {"V1988", "second row at 75000", true,
       [] {
         // The turnover at the limit stands in the second row, behind a row with a blank turnover,
         // so a rule that stopped at the first row would miss it.
         Grid3({{"", "100", "S"}, {"75000", "100", "S"}});
       }},
      {"V1988", "74999", false,
       [] {
         Grid3({{"74999", "100", "S"}});
       }},
      {"V1989", "income without turnover", true,
       [] {
         Grid3({{"0", "1", "S"}});
       }},
      {"V1989", "turnover 1", false,
       [] {
         Grid3({{"1", "1", "S"}});
       }},
      {"V1990", "turnover with zero income", true,
       [] {
         Grid3({{"1", "0", "S"}});
       }},
      {"V1990", "income 1", false,
       [] {
         Grid3({{"1", "1", "S"}});
       }},
      {"V1992", "income without code", true,
       [] {
         // A single blank in the code cell counts as no code.
         Grid3({{"1", "1", " "}});
       }},
      {"V1992", "no income, no code", false,
       [] {
         Grid3({{"1", "0", ""}});
       }},
      {"V1993", "code with zero income", true,
       [] {
         Grid3({{"1", "0", "S"}});
       }},
      {"V1993", "code with income", false,
       [] {
         Grid3({{"1", "1", "S"}});
       }},
      {"V1994", "two sole-trader rows", true,
       [] {
         // The second code has blanks around it and must still be taken as S, or just one
         // sole-trader row would be counted.
         Grid3({{"1", "1", "S"}, {"2", "2", " S "}});
       }},
      {"V1994", "one sole-trader row", false,
       [] {
         Grid3({{"1", "1", "S"}, {"2", "2", "P"}});
       }},
      {"V1996", "sole trader without business income", true,
       [] {
         Grid3({{"1", "1", "S"}});
       }},
      {"V1996", "with AWY", false,
       [] {
         Grid3({{"1", "1", "S"}}), Val(164, 1);
       }},
      {"V1997", "partnership without distribution", true,
       [] {
         Grid3({{"1", "1", "P"}});
       }},
      {"V1997", "with a distribution", false,
       [] {
         Grid3({{"1", "1", "P"}}), Val(146, 1);
       }},
      {"V2038", "trust without distribution", true,
       [] {
         Grid3({{"1", "1", "T"}});
       }},
      {"V2038", "with a distribution", false,
       [] {
         Grid3({{"1", "1", "T"}}), Val(1568, 1);
       }},
      {"V1998", "row partly filled", true,
       [] {
         Grid3({{"1", "1", ""}});
       }},
      {"V1998", "row complete", false,
       [] {
         Grid3({{"1", "1", "S"}});
       }},
  };
}

// -- net income from working, losses, surcharge
Cases WorkingAndLossCases() {
  // The birth date limit takes in its last day: 30 June 1955 qualifies and 1 July 1955 does not,
  // for V1965 and V1966B alike. V1972 compares 2037 with the income of 1000 to the cent, but gives
  // way as soon as there is a distribution in 146. Losses may use up the whole subtotal or the
  // whole amount carried forward, so equal amounts are silent and one cent more fires. Field 2390
  // lowers the subtotal, which makes it negative when it stands alone.
  return {
      {"V1965", "not resident", true, [] { Val(2037, 100); }},
      {"V1965", "resident born after 30 June 1955", true, [] { Val(2037, 100), Chk(2), Str(27, "01/07/1955"); }},
      {"V1965", "resident born on 30 June 1955", false, [] { Val(2037, 100), Chk(2), Str(27, "30/06/1955"); }},
      {"V1966A", "net income without sources", true, [] { Val(2037, 0.01); }},
      {"V1966A", "entered zero", false, [] { Val(2037, ENTERED_ZERO); }},
      {"V1966A", "with field 462", false, [] { Val(2037, 1), Val(462, 1); }},
      {"V1966B", "born on 30 June 1955 with income", true, [] { Chk(2), Str(27, "30/06/1955"), Val(205, 1); }},
      {"V1966B", "born on 1 July 1955", false, [] { Chk(2), Str(27, "01/07/1955"), Val(205, 1); }},
      {"V1972", "net income a cent off", true,
       [] { Chk(2), Str(27, "30/06/1955"), Val(387, 1000), Val(2037, 999.99); }},
      {"V1972", "net income equal", false, [] { Chk(2), Str(27, "30/06/1955"), Val(387, 1000), Val(2037, 1000); }},
      {"V1972", "distribution present", false,
       [] { Chk(2), Str(27, "30/06/1955"), Val(387, 1000), Val(2037, 999.99), Val(146, 1); }},
      {"V1967A", "losses above the subtotal", true, [] { Val(2389, 1000), Val(208, 1000.01); }},
      {"V1967A", "losses equal to the subtotal", false, [] { Val(2389, 1000), Val(208, 1000); }},
      {"V1967B", "losses against a negative subtotal", true, [] { Val(2390, 0.01), Val(208, 0.01); }},
      {"V1967B", "no losses", false, [] { Val(2390, 0.01); }},
      {"V1968A", "claimed above carried forward", true, [] { Val(208, 100.01), Val(2040, 100); }},
      {"V1968A", "claimed equal", false, [] { Val(208, 100), Val(2040, 100); }},
      {"V1968B", "claimed above carried forward", true, [] { Val(209, 100), Val(2041, 99.99); }},
      {"V1968B", "claimed equal", false, [] { Val(209, 100), Val(2041, 100); }},
  };
}

// The spouse name and the tick the V408A cases share. It sets no income, birth date or days, so
// those are left to each case to vary.
void SurchargeBase() { Str(262, "Pat"), Chk(266); }

Cases SurchargeCases() {
  // The limit of 18488 itself is allowed. A lump sum counts towards it when code and birth date
  // permit: 100 + 18388.01 = 18488.01 fires, 100 + 18388 = 18488 does not. Without the lump sum
  // both incomes would lie well below the limit, so the pair shows that it was added. Days in 117
  // silence the rule even at 20000.
  return {
      {"V408A", "income above 18488", true, [] { SurchargeBase(), Val(96, 18488.01); }},
      {"V408A", "income at 18488", false, [] { SurchargeBase(), Val(96, 18488); }},
      {"V408A", "days entered", false, [] { SurchargeBase(), Val(96, 20000), Val(117, 30), Val(270, 1); }},
      {"V408A", "lump sum of the return counts", true,
       [] { SurchargeBase(), Str(27, "01/07/1956"), Str(2423, "N"), Val(2421, 100), Val(96, 18388.01); }},
      {"V408A", "lump sum of the return, a cent inside", false,
       [] { SurchargeBase(), Str(27, "01/07/1956"), Str(2423, "N"), Val(2421, 100), Val(96, 18388); }},
      {"V408A", "lump-sum payment summary counts", true,
       [] {
         SurchargeBase(), Str(27, "01/07/1949"), Val(96, 18388.01);
         Ws(1682, 1, [] { Val(712, 100); });
       }},
      {"V408A", "death benefit does not count", false,
       [] {
         // The tick in 714 marks this sheet as a death benefit, so its 100 is left out and the
         // income stays at 18388.01.
         SurchargeBase(), Str(27, "01/07/1949"), Val(96, 18388.01);
         Ws(1682, 1, [] { Val(712, 100), Chk(714); });
       }},
      {"V408A", "age between the limits does not count", false,
       [] {
         // Born one day later than in the firing case with the same sheet. That day puts the
         // taxpayer between the two age limits, and the 100 is not added.
         SurchargeBase(), Str(27, "02/07/1949"), Val(96, 18388.01);
         Ws(1682, 1, [] { Val(712, 100); });
       }},
  };
}

// -- spouse, education, employee share schemes
Cases SpouseAndSchemeCases() {
  // V2357 takes fringe benefits of 3738 at 0.535, which is 1999.83, and cuts it to 1999; at 3737
  // nothing is counted, so the same 1999 is wrong. V2256 allows 390 for a primary and 779 for a
  // secondary student. V2376 needs a reduction above 1000: 2000 - 999.99 = 1000.01 fires. Its
  // income limit is met at 182999.99, which is 180000 once 2000 and 999.99 are taken off. V2379
  // allows half of 200 to be withheld.
  return {
      {"V2064", "spouse without details", true, [] { Chk(249); }},
      {"V2064", "spouse with details", false,
       [] { Chk(249), Chk(250), Str(262, "Pat"), Str(580, "Lee"), Str(265, "01/01/1960"); }},
      {"V2357", "ATI a cent off", true, [] { Val(270, 1000), Val(2676, 1000.01); }},
      {"V2357", "ATI equal", false, [] { Val(270, 1000), Val(2676, 1000); }},
      {"V2357", "fringe benefits 3738 at 0.535, whole dollars", false, [] { Val(808, 3738), Val(2676, 1999); }},
      {"V2357", "fringe benefits 3737 not counted", true, [] { Val(808, 3737), Val(2676, 1999); }},
      {"V2356", "income to confirm", true, [] { Val(2678, 0.01); }},
      {"V2356", "employment income present", false, [] { Val(2678, 0.01), Val(205, 1); }},
      {"V2356", "business income with salary", false, [] { Val(2678, 1), Val(73, 1), Val(285, 1); }},
      {"V2356", "salary alone", true, [] { Val(2678, 1), Val(73, 1); }},
      {"V2254", "refund with entered-zero students", true,
       [] { Val(2628, 500), Val(2603, ENTERED_ZERO), Val(2604, ENTERED_ZERO); }},
      {"V2254", "one primary student", false, [] { Val(2628, 500), Val(2603, 1); }},
      {"V2255", "expenses without refund", true, [] { Val(2672, 0.01); }},
      {"V2255", "expenses not positive", false, [] { Val(2672, 0.005); }},
      {"V2256", "refund above 390 a student", true, [] { Val(2603, 1), Val(2628, 390.01); }},
      {"V2256", "refund at 390", false, [] { Val(2603, 1), Val(2628, 390); }},
      {"V2256", "refund above 779 a secondary student", true, [] { Val(2604, 1), Val(2628, 779.01); }},
      {"V2376", "discount reduced by more than 1000", true, [] { Val(2693, 2000), Val(2578, 999.99); }},
      {"V2376", "reduced by exactly 1000", false, [] { Val(2693, 2000), Val(2578, 1000); }},
      {"V2376", "income at 180000", true, [] { Val(2693, 2000), Val(2578, 999.99), Val(96, 182999.99); }},
      {"V2376", "income a cent above", false, [] { Val(2693, 2000), Val(2578, 999.99), Val(96, 183000); }},
      {"V2377", "unreduced discount below the schemes", true, [] { Val(2694, 100), Val(2578, 99.99); }},
      {"V2377", "discount equal", false, [] { Val(2694, 100), Val(2578, 100); }},
      {"V2377", "taxed upfront at 1000", true, [] { Val(2693, 1000), Val(2694, 100), Val(2578, 99.99); }},
      {"V2377", "taxed upfront above 1000", false, [] { Val(2693, 1000.01), Val(2694, 100), Val(2578, 99.99); }},
      {"V2378", "income a cent above 180000", true, [] { Val(2693, 100), Val(96, 180100.01); }},
      {"V2378", "income at 180000", false, [] { Val(2693, 100), Val(96, 180100); }},
      {"V2379", "withheld above half", true, [] { Val(2693, 200), Val(2698, 100.01); }},
      {"V2379", "withheld at half", false, [] { Val(2693, 200), Val(2698, 100); }},
  };
}

// -- payment-summary schedules
void TwoSheets(int kind) {
  // Two sheets of one kind with just a name on each, so a rule that reacts does so to the number
  // of sheets and not to an amount.
  Ws(kind, 1, [] { Str(710, "One"); });
  Ws(kind, 2, [] { Str(710, "Two"); });
}

Cases ScheduleCases() {
  // Two sets of matching rules: sheets of kind 1684 go with fields 2412 to 2416, those of kind
  // 1682 with fields 2419 to 2425. Code M stands for more than one sheet, so M without sheets and
  // two sheets without M are both wrong, while one sheet needs no M. Components count from a cent:
  // 0.01 fires and 0.005 does not. V2145 starts on the birthday itself: from 01/07/1949 to
  // 01/07/2009 is exactly 60 years, and a day earlier is silent.
  return {
      {"V2118", "M without schedule", true, [] { Str(2416, "M"); }},
      {"V2118", "M with schedule", false, [] { Str(2416, "M"), TwoSheets(1684); }},
      {"V2119", "two without M", true, [] { TwoSheets(1684), Str(2416, "T"); }},
      {"V2119", "two with M", false, [] { TwoSheets(1684), Str(2416, "M"); }},
      {"V2119", "one", false, [] { Ws(1684, 1, [] { Str(710, "One"); }); }},
      {"V2120", "date with two", true, [] { TwoSheets(1684), Str(2412, "01/07/2009"); }},
      {"V2120", "no date", false, [] { TwoSheets(1684); }},
      {"V2121", "taxable component without date", true, [] { Val(2415, 0.01); }},
      {"V2121", "component not positive", false, [] { Val(2415, 0.005); }},
      {"V2126", "component without ABN", true, [] { Val(2415, 1); }},
      {"V2126", "with ABN", false, [] { Val(2415, 1), Str(2414, "53004085616"); }},
      {"V2128", "ABN with schedule", true, [] { Str(2416, "M"), TwoSheets(1684), Str(2414, "53004085616"); }},
      {"V2128", "no ABN", false, [] { Str(2416, "M"), TwoSheets(1684); }},
      {"V2122", "M without schedule", true, [] { Str(2423, "M"); }},
      {"V2122", "M with schedule", false, [] { Str(2423, "M"), TwoSheets(1682); }},
      {"V2123", "two without M", true, [] { TwoSheets(1682); }},
      {"V2123", "two with M", false, [] { TwoSheets(1682), Str(2423, "M"); }},
      {"V2124", "date with schedule", true, [] { Str(2423, "M"), TwoSheets(1682), Str(2419, "01/07/2009"); }},
      {"V2124", "no date", false, [] { Str(2423, "M"), TwoSheets(1682); }},
      {"V2125", "untaxed element without date", true, [] { Val(2422, 0.01); }},
      {"V2125", "element not positive", false, [] { Val(2422, 0.005); }},
      {"V2127", "taxed element without ABN", true, [] { Val(2421, 1); }},
      {"V2127", "with ABN", false, [] { Val(2421, 1), Str(2425, "53004085616"); }},
      {"V2129", "ABN with schedule", true, [] { Str(2423, "M"), TwoSheets(1682), Str(2425, "53004085616"); }},
      {"V2129", "no ABN", false, [] { Str(2423, "M"), TwoSheets(1682); }},
      {"V2145", "paid on the 60th birthday, code N", true,
       [] { Str(27, "01/07/1949"), Str(2419, "01/07/2009"), Val(2421, 100), Str(2423, "N"); }},
      {"V2145", "paid the day before", false,
       [] { Str(27, "01/07/1949"), Str(2419, "30/06/2009"), Val(2421, 100), Str(2423, "N"); }},
      {"V2145", "code M", true, [] { Str(27, "01/07/1949"), Str(2419, "01/07/2009"), Val(2421, 100), Str(2423, "M"); }},
      {"V2145", "other code", false,
       [] { Str(27, "01/07/1949"), Str(2419, "01/07/2009"), Val(2421, 100), Str(2423, "T"); }},
  };
}

// -- forestry schemes, identifiers, addresses
Cases ForestryAndIdentifierCases() {
  // With AN a number is needed and a year is refused; with PR both are needed. A ruling number may
  // have up to 999 and must be a number, so "12a" fails like 1000. V1204 ignores the blanks in an
  // ABN. The two address rules divide "C/-" between them: in field 11 it is wrong with a name
  // after it, in field 12 it is wrong when bare. V2135E is content with the answer No in 2449, so
  // it asks for an answer and not for a Yes.
  return {
      {"V2107A", "AN with a year", true,
       [] {
         Forestry({{"AN", "2009", "12"}});
       }},
      {"V2107A", "AN without number", true,
       [] {
         Forestry({{"AN", "", ""}});
       }},
      {"V2107A", "AN with number only", false,
       [] {
         Forestry({{"AN", "", "12"}});
       }},
      {"V2107B", "PR without number", true,
       [] {
         Forestry({{"PR", "2009", ""}});
       }},
      {"V2107B", "PR complete", false,
       [] {
         Forestry({{"PR", "2009", "5"}});
       }},
      {"V2108", "ruling number 1000", true,
       [] {
         Forestry({{"PR", "2009", "1000"}});
       }},
      {"V2108", "ruling number 999", false,
       [] {
         Forestry({{"PR", "2009", "999"}});
       }},
      {"V2108", "ruling number not a number", true,
       [] {
         Forestry({{"PR", "2009", "12a"}});
       }},
      {"V2109", "code without deduction", true,
       [] {
         Forestry({{"PR", "2009", "5"}});
       }},
      {"V2109", "with a deduction", false,
       [] {
         Forestry({{"PR", "2009", "5"}}), Val(2428, 0.01);
       }},
      {"V2110", "number without code", true,
       [] {
         Forestry({{"", "", "5"}});
       }},
      {"V2110", "number with code", false,
       [] {
         Forestry({{"AN", "", "5"}});
       }},
      {"V2113", "schedule without amounts", true, [] { Chk(2427), Ws(469, 1, [] { Str(710, "CGT"); }); }},
      {"V2113", "schedule with an amount", false, [] { Chk(2427), Ws(469, 1, [] { Val(1169, 1); }); }},
      {"V2114", "no CGT schedule", true, [] { Chk(2427); }},
      {"V2114", "with a schedule", false, [] { Chk(2427), Ws(469, 1, [] { Val(1169, 1); }); }},
      {"V2135E", "CGT event without the forestry answer", true, [] { Chk(170); }},
      {"V2135E", "answered No", false, [] { Chk(170), Chk(2449); }},
      {"V2199E", "forestry answer without CGT event", true, [] { Chk(2427); }},
      {"V2199E", "with CGT event", false, [] { Chk(2427), Chk(170); }},
      {"V1204", "test ABN with blanks", true, [] { Str(712, "84 111 122 223"); }},
      {"V1204", "other ABN", false, [] { Str(712, "84111122224"); }},
      {"V1213", "care of with a name", true, [] { Str(11, "C/- J Smith"); }},
      {"V1213", "bare care of", false, [] { Str(11, "C/-"); }},
      {"V1214", "bare care of", true, [] { Str(12, "C/-"); }},
      {"V1214", "street", false, [] { Str(12, "12 Co-op St"); }},
  };
}

Cases AllCases() {
  Cases all;
  // A group missing from this list would still run in its own test, but its rules would be unknown
  // to the coverage test and to the read-only test, which take their cases from here.
  for (auto group : {BusinessCases, LossActivityCases, IncomeTestCases, EntrepreneurCases, WorkingAndLossCases,
                     SurchargeCases, SpouseAndSchemeCases, ScheduleCases, ForestryAndIdentifierCases}) {
    Cases c = group();
    all.insert(all.end(), c.begin(), c.end());
  }
  return all;
}

class ELSEditRulesTest : public ValidationTest {
 protected:
  // Runs just the named rule on a return holding just the fields of its case. The store is emptied
  // first, as fields left by the case before could make a silent rule fire or hide a missing
  // value.
  void RunCases(const Cases& cases) {
    for (const RuleCase& c : cases) {
      ResetFieldStoreForTest();
      c.setup();
      TELSEdit edit(FormTypeIndex, RuleTagRecords());
      EXPECT_EQ(edit.RunEdit(QString::fromStdString(c.id)), c.fires) << c.id << ": " << c.what;
    }
    // Guards the silent cases: RunEdit also answers false for an id it does not know, so a
    // misspelt id would pass as silent if its messages were not noticed here.
    EXPECT_TRUE(Messages().shown.empty());
  }
};

// A new group needs a line of its own here besides its place in AllCases, because the coverage
// test below reads the cases without running them.
TEST_F(ELSEditRulesTest, BusinessAndPersonalServicesIncome) { RunCases(BusinessCases()); }
TEST_F(ELSEditRulesTest, BusinessLossActivities) { RunCases(LossActivityCases()); }
TEST_F(ELSEditRulesTest, NonCommercialLossIncomeRequirement) { RunCases(IncomeTestCases()); }
TEST_F(ELSEditRulesTest, EntrepreneursOffsetGrid) { RunCases(EntrepreneurCases()); }
TEST_F(ELSEditRulesTest, NetIncomeFromWorkingAndLosses) { RunCases(WorkingAndLossCases()); }
TEST_F(ELSEditRulesTest, MedicareLevySurcharge) { RunCases(SurchargeCases()); }
TEST_F(ELSEditRulesTest, SpouseEducationAndShareSchemes) { RunCases(SpouseAndSchemeCases()); }
TEST_F(ELSEditRulesTest, PaymentSummarySchedules) { RunCases(ScheduleCases()); }
TEST_F(ELSEditRulesTest, ForestryIdentifiersAndAddresses) { RunCases(ForestryAndIdentifierCases()); }

// The ids come from the engine, so a rule added there fails this test until it has one case of
// each kind. It relies on the flags in the tables; the tests above prove that they are true.
TEST_F(ELSEditRulesTest, EveryRuleHasAFiringAndASilentCase) {
  QSet<QString> fires, silent;
  for (const RuleCase& c : AllCases()) (c.fires ? fires : silent).insert(QString::fromStdString(c.id));
  for (const QString& id : TELSEdit::EditIds()) {
    EXPECT_TRUE(fires.contains(id)) << id.toStdString();
    EXPECT_TRUE(silent.contains(id)) << id.toStdString();
  }
}

TEST_F(ELSEditRulesTest, EmptyReturnBreaksNoRule) {
  TELSEdit edit(FormTypeIndex, RuleTagRecords());
  // A rule that took empty fields for a mismatch would be reported here, on a return nobody has
  // filled in yet.
  for (const QString& id : TELSEdit::EditIds()) EXPECT_FALSE(edit.RunEdit(id)) << id.toStdString();
}

// A return with data in every area the rules and the checks read: running every rule, the
// pre-lodgment check and the advisory checks leaves it as it was.
TEST_F(ELSEditRulesTest, RulesOnlyReadTheReturn) {
  // The set-ups pile up without a reset, and later ones overwrite fields of earlier ones. The
  // result is a crowded return, not one on which each rule fires, which is why the counts below
  // are lower bounds.
  for (const RuleCase& c : AllCases())
    if (c.fires) c.setup();
  Ws(469, 1, [] { Str(710, "CGT"), Val(1169, 1); });
  Ws(1675, 1, [] { Val(713, 50); });
  Ws(6, 1, [] { Str(710, "Shop"), Chk(717); });
  Str(11, "C/- J Smith"), Str(13, "Springfield 2"), Str(21, "As above");
  ResetField(38, dtSmallStr), Str(38, "221111");
  Lst(447, {"Arrears", "100", "", "", "", "", ""});
  Val(96, 300000), Val(1220, 1);
  // The checks read other worksheets on their way, so they have to come back to this one, with the
  // 42 written next still in its field.
  SelectWorksheet(1682, 1);  // a worksheet open in the window
  Val(712, 42);
  // Cleared after the last write of the set-up. Any earlier, and the test's own writes would leave
  // it set.
  DataModified = false;
  const int kind = CurrentWorksheetKind, number = CurrentWorksheetNumber;
  // Holds copies of the cells, since FieldCell gives a pointer into the live store and comparing
  // through it later would compare a cell with itself.
  std::vector<TFieldCell> before;
  for (int f = 1; f <= FIELD_COUNT; ++f) before.push_back(*FieldCell(f));

  TELSEdit edit(FormTypeIndex, RuleTagRecords());
  int fired = 0;
  // Each true adds one, so the sum is the number of rules that fired. It shows that the rules
  // really ran through their conditions.
  for (const QString& id : TELSEdit::EditIds()) fired += edit.RunEdit(id);
  EXPECT_GT(fired, 10);
  EXPECT_FALSE(RunValidation(false));
  EXPECT_GT(ValidationErrors.size(), 30);
  RunAdvisoryChecks();

  // Field numbers start at 1 and the vector at 0, hence f - 1. Whole cells are compared, so a
  // change to something other than the value is found as well.
  for (int f = 1; f <= FIELD_COUNT; ++f) EXPECT_TRUE(*FieldCell(f) == before[static_cast<size_t>(f - 1)]) << f;
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(CurrentWorksheetKind, kind);
  EXPECT_EQ(CurrentWorksheetNumber, number);
}

}  // namespace
