// The deduction checks, D1 to D16 and the losses of earlier years: each row fires on its
// boundary and stays silent one step inside it.

#include "CheckCaseSupport.h"

namespace {

using namespace texts;

// Passed as the last member of a case whose set-up writes a field such as 96 or 208 and needs that
// value to stand. A case that leaves the member out takes its default.
constexpr bool Derived = false;  // the case sets derived fields itself

// A row of the personal super contributions table (7 cells).
void Fund(const QString& name, const QString& account, const QString& abn, const QString& tfn, const QString& amount) {
  // The list is one flat run of cells, so the two cells no case uses are still given as blanks:
  // leaving one out would move the amount out of the seventh place. The amount is text like the
  // rest, which lets a case enter "1000.50".
  Lst(574, {"", name, account, abn, tfn, "", amount});
}
// A row of the other deductions table (3 cells).
void Other(const QString& name, const QString& amount) { Lst(462, {name, "", amount}); }

// Amount and code sit in neighbouring fields: 81 and 82 for D1, 84 and 85 for D3, 86 and 87 for
// D4. An entered zero is not a blank: code S with ENTERED_ZERO brings V149A, while code S with the
// amount left empty brings nothing. The V7 limit is eight digits, so 100000000 is the first amount
// refused. Codes are matched by case, hence "s" fails where "S" passes. One bad value can bring
// two messages, as "|" does at D4.
CheckCases CodedItems() {
  return {
      {"D1 code in a small letter",
       [] { Str(82, "s"); },
       {At(3601, "V35    - Work related car expenses action code must be one of [S, T, O, B]",
           QStringLiteral("D1 - Action Code"))},
       Derived},
      {"D1 code with an entered-zero amount",
       [] { Str(82, "S"), Val(81, ENTERED_ZERO); },
       {At(3601, "V149A  - Work related car expenses must be greater than zero")},
       Derived},
      {"D1 code with a blank amount", [] { Str(82, "S"); }, {}, Derived},
      {"D1 amount without code",
       [] { Val(81, 100); },
       {At(3601, "V149B  - Work related car expenses action code must be present")},
       Derived},
      {"D1 amount above 99999999",
       [] { Val(81, 100000000), Str(82, "S"); },
       {At(3601, V7, QStringLiteral("D1 - amount"))},
       Derived},
      {"D1 code of two letters",
       [] { Val(81, 100), Str(82, "ST"); },
       {At(3601, V7, QStringLiteral("D1 - code"))},
       Derived},
      {"D2 amount above 99999999", [] { Val(83, 100000000); }, {At(3701, V7, QStringLiteral("D2 - amount"))}},
      {"D2 amount negative", [] { Val(83, -1); }, {At(3701, V23, QStringLiteral("D2 - amount"))}},
      {"D3 amount without code",
       [] { Val(84, 100); },
       {At(3801, "V150B  - Work related/uniform expenses indicator must be present")}},
      {"D3 code X",
       [] { Val(84, 100), Str(85, "X"); },
       {At(3801, "V35    - Work related clothing expenses action code must be one of [P, C, N, S]",
           QStringLiteral("D3 - Action Code"))}},
      {"D3 code with an entered-zero amount",
       [] { Val(84, ENTERED_ZERO), Str(85, "C"); },
       {At(3801, "V150A  - Work related/uniform expenses etc must be greater than zero")}},
      {"D3 code with an amount", [] { Val(84, 100), Str(85, "C"); }, {}},
      {"D4 amount without code",
       [] { Val(86, 100); },
       {At(3901, "V142A  - Work related self-education expenses indicator required")},
       Derived},
      {"D4 code with an entered-zero amount",
       [] { Val(86, ENTERED_ZERO), Str(87, "K"); },
       {At(3901, "V142B  - Check work related self-education expenses")},
       Derived},
      {"D4 code with |",
       [] { Val(86, 100), Str(87, "|"); },
       {At(3901, V9, QStringLiteral("D4 - code")),
        At(3901, "V35    - Work related self-education expenses action code must be one of [K, I, O]",
           QStringLiteral("D4 - Action Code"))},
       Derived},
  };
}

CheckCases Items5To12() {
  return {
      {"D5 amount above 99999999", [] { Val(88, 100000000); }, {At(4001, V7, QStringLiteral("D5 - amount"))}, Derived},
      {"D6 amount negative", [] { Val(1334, -1); }, {At(4101, V23, QStringLiteral("D6 - amount"))}},
      {"gifts negative", [] { Val(90, -1); }, {At(4301, V23, QStringLiteral("D9 - amount"))}},
      {"gifts making a loss",
       [] { Val(96, -10), Val(90, 5); },
       {At(4301,
           "V82    - Check Personal contributions and gifts as these deductions cannot create or add to a loss "
           "before PY losses are deducted")},
       Derived},
      {"gifts with income before losses of nil", [] { Val(96, 0), Val(90, 5); }, {}, Derived},
      {"D10 amount above 99999999", [] { Val(93, 100000000); }, {At(4501, V7, QStringLiteral("D10 - amount"))}},
      {"D12 deduction above the foreign pension",
       [] { Val(211, 100), Val(189, 99.99); },
       {At(4701, "V181   - Check net foreign pension or annuity income with an undeducted purchase price")}},
      {"D12 deduction equal to the foreign pension", [] { Val(211, 100), Val(189, 100); }, {}},
  };
}

// A name may have 76 characters, and an amount is refused by its length, 100000000 being nine
// characters. A fund needs an ABN or a TFN, not both: the TFN case has no ABN, yet expects V20
// alone and not V119. Field 214 entered as zero still counts as a claim, since with the earlier
// birth date it brings V154. The loss rule is the one used for gifts, with 214 in place of 90.
CheckCases SuperContributions() {
  // The bad identifiers have the right length and fail on their last digit alone. The weighted sum
  // of ABN 11000000560 is 178, twice 89; ending in 1 it becomes 197, which 89 does not divide. TFN
  // 123456783 sums to 263, which leaves 10 on division by 11.
  return {
      {"fund name of 77",
       [] { Fund(Repeat('a', 77), "1", "11000000560", "", "1000"); },
       {At(4801, V7, QStringLiteral("D13 - Name of fund - ") + Repeat('a', 77))}},
      {"fund name of 76", [] { Fund(Repeat('a', 76), "1", "11000000560", "", "1000"); }, {}},
      {"account number with |",
       [] { Fund("Super Fund", "12|34", "11000000560", "", "1000"); },
       {At(4801, V9, QStringLiteral("D13 - Account no. - 12|34"))}},
      {"fund ABN check digit",
       [] { Fund("Super Fund", "", "11000000561", "", "1000"); },
       {At(4801, "V1200  - Invalid ABN", QStringLiteral("D13 - Fund ABN - 11000000561"))}},
      {"fund TFN check digit",
       [] { Fund("Super Fund", "", "", "123456783", "1000"); },
       {At(4801, V20, QStringLiteral("D13 - Fund TFN - 123456783"))}},
      {"amount with cents",
       [] { Fund("Super Fund", "", "11000000560", "", "1000.50"); },
       {At(4801, V23, QStringLiteral("D13 Grid Line = 1 [1000.50]"))}},
      {"amount of 9 characters",
       [] { Fund("Super Fund", "", "11000000560", "", "100000000"); },
       {At(4801, V7, QStringLiteral("D13 - Amount claimed - 100000000"))}},
      {"fund named without ABN or TFN",
       [] { Fund("Super Fund", "", "", "", "1000"); },
       {At(4801, "V119   - Personal sponsored superannuation contributions information absent")}},
      {"contributions making a loss",
       [] { Val(96, -10), Val(214, 5); },
       {At(4801,
           "V82    - Check Personal contributions and gifts as these deductions cannot create or add to a loss "
           "before PY losses are deducted")},
       Derived},
      {"born on 31 May 1934 with contributions entered as zero",
       [] { Str(27, "31/05/1934"), Val(214, ENTERED_ZERO); },
       {At(4801, "V154   - The taxpayer has passed the eligible age where they can claim a deduction at D13")},
       Derived},
      {"born on 1 June 1934 with contributions entered as zero",
       [] { Str(27, "01/06/1934"), Val(214, ENTERED_ZERO); },
       {},
       Derived},
  };
}

// A tick in 2427 on an otherwise empty return breaks three rules at once: no amounts, no schedule
// and no CGT event. Without the tick, amounts bring V2113B, but a schedule holding just a name in
// 710 does not. Fields set inside Ws belong to that worksheet.
CheckCases ForestryOtherAndLosses() {
  // The expected details are put together around the empty cell, so the doubled blanks in "Name  -
  // Amount - 100" are part of the text and must stay. A loss of 100 against 99 carried forward
  // fires, and against 100 it is silent.
  return {
      {"forestry CGT answer without schedule",
       [] { Chk(2427); },
       {At(2001, "V2113 - Amount missing on CGT schedule for forestry managed investment scheme "),
        At(2001, "V2114 - CGT schedule not attached "),
        At(2001,
           "V2199E - The entity did not have a CGT event during the year.  Please remove the answer to the question "
           "asking if the CGT event was related to a Forestry managed investment scheme ")}},
      {"forestry CGT amounts when the answer is not Yes",
       [] { Val(1220, 1), Ws(469, 1, [] { Val(1169, 1); }); },
       {At(2001,
           "V2113B - The indicator to a CGT event relating to a forestry managed investment scheme interest on the "
           "main form must be present.")}},
      {"forestry CGT schedule without amounts", [] { Val(1220, 1), Ws(469, 1, [] { Str(710, "CGT"); }); }, {}},
      {"other deduction without amount",
       [] { Other("Union fees", ""); },
       {At(5001, "V124B  - Amount of other deductions required", QStringLiteral("Name  - Union fees Amount - "))}},
      {"other deduction without name",
       [] { Other("", "100"); },
       {At(5001, "V124A  - Description of claim for other deductions required",
           QStringLiteral("Name  -  Amount - 100"))}},
      {"other deduction name of 37",
       [] { Other(Repeat('a', 37), "100"); },
       {At(5001, V7, QStringLiteral("D16 - Name - ") + Repeat('a', 37))}},
      {"other deduction with cents",
       [] { Other("Union fees", "100.50"); },
       {At(5001, V23, QStringLiteral("D16 - amount - 100.50"))}},
      {"election expenses above 99999999",
       [] { Val(216, 100000000); },
       {At(5001, V7, QStringLiteral("D16 - Election expense"))}},
      {"PP losses negative", [] { Val(208, -1); }, {At(5101, V23, QStringLiteral("L1 - PP amount"))}, Derived},
      {"PP losses above those carried forward",
       [] { Val(208, 100), Val(2040, 99); },
       {At(5101,
           "V1968A - Primary production losses claimed this income year amount cannot be greater than primary "
           "production losses carried forward from earlier income years amount ")},
       Derived},
      {"PP losses equal to those carried forward", [] { Val(208, 100), Val(2040, 100); }, {}, Derived},
  };
}

// Adds nothing to ValidationTest; it gives these tests a suite name of their own.
class DeductionChecksTest : public ValidationTest {};

// Each of the four groups runs the whole deduction section, not a check of one item, so a new case
// must also reckon with the other deduction checks its fields touch.
TEST_F(DeductionChecksTest, CodedItems) { RunCheckCases(CheckDeductions, CodedItems()); }
TEST_F(DeductionChecksTest, Items5To12) { RunCheckCases(CheckDeductions, Items5To12()); }
TEST_F(DeductionChecksTest, SuperContributions) { RunCheckCases(CheckDeductions, SuperContributions()); }
TEST_F(DeductionChecksTest, ForestryOtherAndLosses) { RunCheckCases(CheckDeductions, ForestryOtherAndLosses()); }

}  // namespace
