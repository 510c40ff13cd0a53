// The third section of the pre-lodgment check: the deduction items D1 to D16, the forestry
// scheme and capital-gains edits on forestry interests, and the losses of earlier years.
//
// The capital-gains schedule's first worksheet is read from its stored records; the worksheet
// window is left as it is.

#include "CheckRules.h"
#include "DateText.h"
#include "ELSEdit.h"
#include "SectionChecks.h"
#include "SectionTables.h"
#include "YearConstants.h"

using namespace checks;

namespace {

QString Q(const char* s) { return QString::fromUtf8(s); }
// A cell that holds only blanks counts as empty.
bool CellFilled(const QString& s) { return !TrimText(s).isEmpty(); }

// A deduction with an action code: rules I1, C1, C2, I2, C3, then the item's own messages for a
// code without an amount (C4) and an amount without a code (C5) in the item's order.
struct TCodedItem {
  int row, screen, amount, code;
  const char* amountItem;
  const char* codeItem;
  const char* letters;
  int alt;
  const char* actionItem;
  int codeWithoutAmount, amountWithoutCode;
  bool amountFirst;  // C5 before C4
};

std::vector<TCheck> CodedItem(const TCodedItem& d) {
  // Copied to local numbers so that the tests below capture values; a reference to d would dangle
  // once the table has been built.
  const int a = d.amount, c = d.code;
  std::vector<TCheck> out{
      AboveLimit(d.row, d.screen, a, WholeDollarLimit, d.amountItem),
      Check(d.row, d.screen, 5107, Q(d.codeItem), [c] { return Longer(c, 1); }),
      Check(d.row, d.screen, 5109, Q(d.codeItem), [c] { return HasInvalidChars(Text(c)); }),
      NonDigit(d.row, d.screen, a, d.amountItem),
      Check(
          d.row, d.screen, 5135, Q(d.actionItem),
          [c, letters = QString::fromLatin1(d.letters)] {
            // An empty code passes here, since a missing code is a matter for C5. Otherwise only
            // the first character is compared, and case counts: with the letters BOST, O passes
            // while X and o fire. A code such as BX also passes this test and is left to the
            // length check C1.
            const QString code = TrimText(GetFieldStr(c));
            return !code.isEmpty() && !letters.contains(code.at(0));
          },
          d.alt),
  };
  TCheck c4 = Check(d.row, d.screen, d.codeWithoutAmount, {}, [a, c] { return Filled(c) && FieldNotPositive(a); });
  TCheck c5 = Check(d.row, d.screen, d.amountWithoutCode, {}, [a, c] { return FieldPositive(a) && Empty(c); });
  // Entries run in list order, so the swap decides which of the two is tested first.
  if (d.amountFirst) std::swap(c4, c5);
  out.push_back(std::move(c4));
  out.push_back(std::move(c5));
  return out;
}

// Gifts and personal super contributions cannot make a loss before last year's losses.
bool ContributionsMakeLoss(int field) {
  // Adds the two loss amounts of earlier years back to field 96: with -5000 there and a loss of
  // 1000 in field 208, the result before losses is -4000.
  const double beforeLosses = GetFieldVal(96) + GetFieldVal(208) + GetFieldVal(209);
  // The flag true reads an entered zero as 0; without it the stored 0.0011 would count as a
  // contribution. The last condition ties the message to the field asked about: with 200 in field
  // 90 and 0 in field 214, only the check for field 90 fires.
  return beforeLosses < 0 && GetFieldVal(90, true) + GetFieldVal(214, true) > 0 && GetFieldVal(field, true) > 0;
}

TCheck SuperContributionRows() {
  // Makes the function that builds an item: the prefix is fixed when the table is built, the cell
  // is read when the check fires.
  const auto text = [](const char* prefix, int cell) {
    return [p = Q(prefix), cell](const TGridRow& r) { return p + r.Cell(cell); };
  };
  // The tests read cell 1 as fund name, 2 as account number, 3 as ABN, 4 as TFN and 6 as amount.
  // Since firstOnly is left off, the checks go on to the later rows after a fault.
  return Grid(
      15, 4801, 574, 7,
      {
          RowCheck(16, 5107, text("D13 - Name of fund - ", 1), [](const TGridRow& r) { return r.Cell(1).size() > 76; }),
          RowCheck(17, 5107, text("D13 - Account no. - ", 2), [](const TGridRow& r) { return r.Cell(2).size() > 22; }),
          RowCheck(18, 5107, text("D13 - Amount claimed - ", 6),
                   [](const TGridRow& r) { return r.Cell(6).size() > 8; }),
          RowCheck(19, 5109, text("D13 - Name of fund - ", 1),
                   [](const TGridRow& r) { return HasInvalidChars(r.Cell(1)); }),
          RowCheck(20, 5109, text("D13 - Account no. - ", 2),
                   [](const TGridRow& r) { return HasInvalidChars(r.Cell(2)); }),
          RowCheck(21, 6037, text("D13 - Fund ABN - ", 3),
                   [](const TGridRow& r) { return !IsValidABN(r.Cell(3), false); }),
          RowCheck(22, 5119, text("D13 - Fund TFN - ", 4), [](const TGridRow& r) { return !IsValidTFN(r.Cell(4)); }),
          RowCheck(
              23, 5122,
              [](const TGridRow& r) {
                // For the second row with 12a as its amount this gives: D13 Grid Line = 2 [12a].
                return Q("D13 Grid Line = ") + QString::number(r.number) + Q(" [") + r.Cell(6) + Q("]");
              },
              [](const TGridRow& r) { return HasNonDigit(r.Cell(6)); }),
          RowCheck(24, 5247, {},
                   [](const TGridRow& r) {
                     // One cell of each pair is enough: a fund name with a TFN passes, but a name
                     // and an account number with neither ABN nor TFN fire once the amount is
                     // above 0.
                     const bool fund = CellFilled(r.Cell(1)) || CellFilled(r.Cell(2));
                     const bool number = CellFilled(r.Cell(3)) || CellFilled(r.Cell(4));
                     return r.Number(6) > 0 && !(fund && number);
                   }),
      });
}

TCheck OtherDeductionRows() {
  const auto text = [](const char* prefix, int cell) {
    return [p = Q(prefix), cell](const TGridRow& r) { return p + r.Cell(cell); };
  };
  // Used by the two checks that compare name and amount. An amount that cannot be read counts as
  // 0, so a name beside it fires 5251, while a row with no name and no amount fires neither.
  const auto both = [](const TGridRow& r) { return Q("Name  - ") + r.Cell(0) + Q(" Amount - ") + r.Cell(2); };
  return Grid(
      32, 5001, 462, 3,
      {
          RowCheck(33, 5107, text("D16 - Name - ", 0), [](const TGridRow& r) { return r.Cell(0).size() > 36; }),
          RowCheck(34, 5107, text("D16 - amount - ", 2), [](const TGridRow& r) { return r.Cell(2).size() > 8; }),
          RowCheck(35, 5109, text("D16 - Name - ", 0), [](const TGridRow& r) { return HasInvalidChars(r.Cell(0)); }),
          RowCheck(36, 5122, text("D16 - amount - ", 2), [](const TGridRow& r) { return HasNonDigit(r.Cell(2)); }),
          RowCheck(37, 5250, both, [](const TGridRow& r) { return r.Number(2) > 0.001 && !CellFilled(r.Cell(0)); }),
          RowCheck(38, 5251, both, [](const TGridRow& r) { return CellFilled(r.Cell(0)) && r.Number(2) < 0.001; }),
      });
}

// The order of the calls is the order in which the checks run. The first argument of each is its
// row number in the section's list, so keep these numbers in step when inserting a check.
TCheckTable BuildTable() {
  TCheckTable t;
  Append(t, CodedItem(
                {1, 3601, 81, 82, "D1 - amount", "D1 - code", "BOST", 15300, "D1 - Action Code", 5282, 5283, false}));
  Append(t, ItemRules(2, 3701, 83, "D2 - amount"));
  Append(t, CodedItem(
                {3, 3801, 84, 85, "D3 - amount", "D3 - code", "CNPS", 15301, "D3 - Action Code", 5284, 5285, false}));
  Append(t,
         CodedItem({4, 3901, 86, 87, "D4 - amount", "D4 - code", "IKO", 15302, "D4 - Action Code", 5275, 5274, true}));
  Append(t, ItemRules(5, 4001, 88, "D5 - amount"));
  Append(t, ItemRules(6, 4101, 1334, "D6 - amount"));
  Append(t, ItemRules(7, 4201, 89, "D7 - amount"));
  Append(t, ItemRules(8, 4301, 90, "D9 - amount"));
  t.push_back(Check(9, 4301, 5198, {}, [] { return ContributionsMakeLoss(90); }));
  Append(t, ItemRules(10, 4401, 92, "D9 - amount"));
  Append(t, ItemRules(11, 4501, 93, "D10 - amount"));
  Append(t, ItemRules(12, 4601, 210, "D11 - amount"));
  Append(t, ItemRules(13, 4701, 211, "D12 - amount"));
  // Field 189 must be at least as large as field 211: with 500 in 211, 400 in 189 fires and 500
  // passes.
  t.push_back(
      Check(14, 4701, 5319, {}, [] { return FieldPositive(211) && (FieldNotPositive(189) || Val(189) < Val(211)); }));
  t.push_back(SuperContributionRows());
  t.push_back(Check(25, 4801, 5198, {}, [] { return ContributionsMakeLoss(214); }));
  t.push_back(Check(26, 4801, 5290, {}, [] {
    // Only the first ten characters are parsed, while HoldsDate tests the whole text. The isValid
    // test is needed because an invalid QDate sorts before valid ones and would pass as an early
    // birth date. The limit day itself is included.
    const QDate birth = ParseShortDate(GetFieldStr(27).left(10));
    return HoldsDate(27) && birth.isValid() && birth <= GetDate31May1934() && Val(214) > 0;
  }));
  Append(t, ItemRules(27, 4901, 1304, "D14 - amount"));
  Append(t, EditsAsMessages(28, 5901,
                            {{"V2107A", 6837}, {"V2107B", 6838}, {"V2108", 6839}, {"V2109", 6840}, {"V2110", 6841}}));
  Append(t, Edits(29, 2001, {{"V2113", 343}}));
  t.push_back(Check(30, 2001, 6843, {}, [] {
    // The stored cells matter only when field 2427 is unchecked or field 2449 is checked, and
    // field 1220 is filled.
    if (!(FieldNotChecked(2427) || FieldChecked(2449)) || Empty(1220)) return false;
    // One filled cell among the seven from 1167 to 1173 is enough to fire.
    for (int f = 1167; f <= 1173; ++f)
      if (!StoredCellEmpty(StoredWorksheetCell(469, 1, f))) return true;
    return false;
  }));
  Append(t, Edits(31, 2001, {{"V2114", 384}, {"V2135E", 1104}, {"V2199E", 1058}}));
  t.push_back(OtherDeductionRows());
  Append(t, ItemRules(39, 5001, 216, "D16 - Election expense"));
  // Four checks share row 40, and CheckTableRows lists that number once. Both limits are tested
  // before both digit tests.
  t.push_back(AboveLimit(40, 5101, 208, WholeDollarLimit, "L1 - PP amount"));
  t.push_back(AboveLimit(40, 5101, 209, WholeDollarLimit, "L1 - NPP amount"));
  t.push_back(NonDigit(40, 5101, 208, "L1 - PP amount"));
  t.push_back(NonDigit(40, 5101, 209, "L1 - NPP amount"));
  Append(t, Edits(41, 5101, {{"V1968A", 512}, {"V1968B", 521}}));
  return t;
}

}  // namespace

const TCheckTable& DeductionChecks() {
  // Built on the first call and then reused. This works because the checks hold field numbers, not
  // values, so each run reads the return as it stands.
  static const TCheckTable table = BuildTable();
  return table;
}

void CheckDeductions() { RunChecks(DeductionChecks()); }
