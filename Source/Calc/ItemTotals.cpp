/*
 * Adds up table rows and stored worksheets and writes the sums into numbered return fields. The
 * field store is the state these routines share: each reads its rows or worksheets afresh and
 * overwrites its own targets, so a routine can be run again after its rows change. Some totals
 * build on fields filled earlier in the same routine, as the other income labels do on the lump
 * sum totals. The termination and lump sum routines also load worksheets into the window fields,
 * and must store or release that window before they end.
 */
#include "ItemTotals.h"

#include "CalcFields.h"
#include "DateText.h"
#include "FieldTests.h"
#include "Worksheets.h"

#include <array>

namespace {
// Stands in for a payer or source name where one field has to cover several.
const QString kSeeAttachments = QStringLiteral("See Attachments");

// The amount, or the entered-zero marker when it is 0.
void PutOrMarker(int field, TMoneyUnits u) { PutUnits(field, u == 0 ? ENTERED_ZERO_UNITS : u); }
// Truncated to whole dollars; a positive amount that truncates to 0 becomes the marker.
void PutTruncatedOrMarker(int field, TMoneyUnits u) {
  const TMoneyUnits t = TruncDollars(u);
  // For example, 0.60 truncates to 0 and is written as the marker, so the field still shows that
  // an amount was there. An amount of exactly 0 stays 0 here, unlike in PutOrMarker.
  PutUnits(field, (t == 0 && u > 0) ? ENTERED_ZERO_UNITS : t);
}
// Copies a window field's text (numbers as displayed) into a return field.
void CopyText(int to, int from) { SetFieldStr(to, GetFieldAsText(from)); }

// Only the first ten characters are parsed, so whatever follows the date in the text is ignored.
bool IsUnder60AtText(const QString& dateText) { return IsUnder60At(ParseShortDate(dateText.left(10))); }
}  // namespace

// ---- simple tables -----------------------------------------------------------------------

void CalcAttributedPSITotals() {
  using T = TAttributedPSITable;
  const TTableView t(T::Layout);
  // Without a table, 386 and 385 keep what they hold instead of being overwritten with 0.
  if (!t.Exists()) return;
  PutUnits(386, t.ColumnSum(T::Income));
  PutUnits(385, t.ColumnSum(T::TaxWithheld));
}

// As with the PSI totals, a missing table leaves 126 untouched.
void CalcFringeBenefitsTotal() {
  const TTableView t(TotalReportableFringeBenefitsGrid);
  if (t.Exists()) PutUnits(126, t.ColumnSum(1));
}

void CalcGrid2712Total() {
  const TTableView t(TEmployerSuperTable::Layout);
  if (t.Exists()) PutUnits(2680, t.ColumnSum(TEmployerSuperTable::Amount));
}

// There is no test for the table here: both fields are cleared first, so an earlier total cannot
// outlive the rows it came from.
void CalcAllowancesTotals() {
  ClearField(55);
  ClearField(56);
  const TTableView t(TAllowancesTable::Layout);
  PutUnits(56, t.ColumnSum(TAllowancesTable::Gross));
  PutUnits(55, t.ColumnSum(TAllowancesTable::TaxWithheld));
}

void CalcGovernmentPaymentTotals() {
  ClearField(64);
  ClearField(65);
  const TTableView allowances(TGovernmentAllowancesTable::Layout);
  PutUnits(65, allowances.ColumnSum(TGovernmentAllowancesTable::Gross));
  PutUnits(64, allowances.ColumnSum(TGovernmentAllowancesTable::TaxWithheld));
  ClearField(66);
  ClearField(67);
  const TTableView pensions(TGovernmentPensionsTable::Layout);
  PutUnits(67, pensions.ColumnSum(TGovernmentPensionsTable::Gross));
  PutUnits(66, pensions.ColumnSum(TGovernmentPensionsTable::TaxWithheld));
}

void CalcInterestTotals() {
  ClearField(73);
  ClearField(74);
  const TTableView t(GrossInterestGrid);
  // The cents are dropped after adding, not row by row: 10.60 and 5.60 give 16, where truncating
  // each row would give 15. Column 2 keeps its cents.
  PutUnits(73, TruncDollars(t.ColumnSum(1)));
  PutUnits(74, t.ColumnSum(2));
}

void CalcDividendTotals() {
  for (int f = 75; f <= 78; ++f) ClearField(f);
  const TTableView t(DividendsGrid);
  // Columns 1 to 4 go to 75 to 78, hence 74 + c.
  for (int c = 1; c <= 4; ++c) PutUnits(74 + c, t.ColumnSum(c));
}

void CalcDividendItemTotals() {
  const TTableView t(DividendsGrid);
  if (t.Exists()) {
    for (int c = 1; c <= 3; ++c) PutUnits(74 + c, TruncDollars(t.ColumnSum(c)));
    PutUnits(78, t.ColumnSum(4));
  }
  // Runs with or without a table, on the fields as they now stand. After the truncation above,
  // columns of 10.60, 5.60 and 3.60 give 10 + 5 + 3 = 18, not 19.
  PutUnits(445, SumFieldUnits({75, 76, 77}));
}

// ---- salary and wages --------------------------------------------------------------------

void CalcSalaryWagesTotals() {
  // Five payer slots of three fields each, starting at 40: ABN, tax withheld, gross. Slot i starts
  // at 40 + 3 * i, so the fifth is 52, 53 and 54. All are cleared first because the later rows add
  // to 53 and 54.
  for (int i = 0; i < 5; ++i) {
    const int abn = 40 + 3 * i;
    if (GetFieldType(abn) != dtString) SetFieldType(abn, dtString);
    for (int f : {abn, abn + 1, abn + 2}) ClearField(f);
  }
  using S = TSalaryTable;
  TMoneyUnits gross, lumpA, lumpB;
  bool anyR = false;
  QString lastType;
  int j = 0;
  for (const TTableRow& row : TTableView(S::Layout)) {
    // A row that holds nothing but the payer's name is no payment summary.
    bool empty = true;
    // Stops at the first filled cell. Columns beyond TaxWithheld are not looked at, so they cannot
    // make a row count.
    for (int c = 0; c <= S::TaxWithheld && empty; ++c) empty = c == S::PayerName || row.Blank(c);
    if (empty) continue;
    // j counts the rows kept, not the table's rows, so a skipped row does not use up a slot.
    if (j < 5) {
      SetFieldStr(40 + 3 * j, row.Text(S::PayerABN));
      PutUnits(41 + 3 * j, row.Units(S::TaxWithheld));
      PutUnits(42 + 3 * j, row.Units(S::Gross));
    } else {
      // The fifth slot carries the fifth payer and every later one.
      SetFieldStr(52, kSeeAttachments);
      // Field 53 already holds the fifth payer's amount: with 100 there, a sixth row of 40 and a
      // seventh of 10 leave 150.
      PutUnits(53, FieldUnits(53) + row.Units(S::TaxWithheld));
      PutUnits(54, FieldUnits(54) + row.Units(S::Gross));
    }
    ++j;
    gross += row.Units(S::Gross);
    lumpA += row.Units(S::LumpSumA);
    lumpB += row.Units(S::LumpSumB);
    const QString type = row.Text(S::LumpSumAType).trimmed();
    if (type == QLatin1String("R")) anyR = true;
    if (!type.isEmpty()) lastType = type;
  }
  PutUnits(2708, gross);
  PutUnits(58, lumpA);
  // Only 5 percent of lump sum B is carried over, in whole dollars: 1,010 gives 50.50, written as
  // 50.
  PutUnits(60, TruncDollars(lumpB * 5 / 100));
  // One "R" in any row wins. Otherwise the last row with a type decides: X, blank, Y gives Y.
  SetFieldStr(1435, anyR ? QStringLiteral("R") : lastType);
}

// ---- super income streams ----------------------------------------------------------------

void CalcSuperIncomeStreamTotals() {
  // The tax withheld sits in 712 on kind 1675 but in 715 on kind 1680, so the two sums cannot
  // share a field number.
  const TMoneyUnits withheld = SumWorksheetUnits(1675, 712) + SumWorksheetUnits(1680, 715);
  const TMoneyUnits taxed = SumWorksheetUnits(1675, 713);
  const TMoneyUnits untaxed = SumWorksheetUnits(1680, 714) + SumWorksheetUnits(1675, 714);
  const TMoneyUnits arrearsTaxed = SumWorksheetUnits(1675, 717);
  const TMoneyUnits arrearsUntaxed = SumWorksheetUnits(1675, 718);

  const bool anyStreams = HasWorksheets(1675) || HasWorksheets(1680);
  // The marker tells "streams exist, nothing withheld" apart from "no streams". Field 70 below
  // takes the plain sum.
  PutUnits(2436, (anyStreams && withheld == 0) ? ENTERED_ZERO_UNITS : withheld);
  PutTruncatedOrMarker(2411, taxed);
  PutTruncatedOrMarker(2417, untaxed);
  PutTruncatedOrMarker(2418, arrearsTaxed);
  PutTruncatedOrMarker(2424, arrearsUntaxed);
  PutUnits(70, withheld);
  // Truncated once, after adding, so 71 can exceed the sum of the four fields above: 10.60 and
  // 5.60 give 16 here but 10 and 5 there.
  PutUnits(71, TruncDollars(taxed + untaxed + arrearsTaxed + arrearsUntaxed));

  if (!HasWorksheets(1675)) return;
  // The offsets table: one row per stream, keeping the death or disability codes of the old rows.
  using O = TIncomeStreamOffsetsTable;
  // The old rows have to be read before 408 is replaced at the end, or their codes would be lost.
  // Old and new rows are matched by position.
  const TTableView old(O::Layout);
  // Gives an empty cell only when both amounts are 0. Amounts no larger than the marker count as
  // nothing in the sum, so the marker and 500 give 500, and two markers give a zero amount rather
  // than an empty cell.
  auto elementText = [](TMoneyUnits a, TMoneyUnits b) -> QString {
    if (a == 0 && b == 0) return {};
    TMoneyUnits sum;
    for (TMoneyUnits x : {a, b})
      if (x > ENTERED_ZERO_UNITS) sum += x;
    return FloatText(FromUnits(sum));
  };
  QStringList rows;
  const int count = GetWorksheetCount(1675);
  for (int i = 0; i < count; ++i) {
    rows << GetIncomeStreamText(i, 710);
    rows << elementText(WorksheetUnits(1675, i, 713, false), WorksheetUnits(1675, i, 717, false));
    rows << elementText(WorksheetUnits(1675, i, 714, false), WorksheetUnits(1675, i, 718, false));
    rows << old.Text(i, O::DeathOrDisability);  // empty beyond the old rows
    const TMoneyUnits offset = WorksheetUnits(1675, i, 716, false);
    // Keeps three cases apart: no offset leaves the cell empty, a value below 12 units shows as
    // "0", and anything larger shows as the amount.
    rows << (offset == 0 ? QString() : offset < 12 ? QStringLiteral("0") : FloatText(FromUnits(offset)));
  }
  SetFieldLst(408, rows);
}

QString GetIncomeStreamText(int index, int field) { return GetWorksheetFieldStr(1675, index, field); }

bool IsUnder60At(const QDate& date) {
  if (!date.isValid() || FieldEmpty(27)) return false;
  const QDate birth = ParseShortDate(GetFieldStr(27).left(10));
  if (!birth.isValid()) return false;
  // The birthday itself no longer counts as under 60: for a birth on 10 May 1950, 9 May 2010 gives
  // true and 10 May 2010 gives false.
  return date < birth.addYears(60);
}

// ---- termination payments ----------------------------------------------------------------

namespace {
// Ends the visit of a selected worksheet whose fields were only read: stored again only when
// storing would change its records (a worksheet the program never stored), else the window is
// released as a store would leave it.
void StoreOrRelease(int kind, int number) {
  if (WorksheetStoredAsLoaded(kind, number))
    ReleaseWorksheetWindow();
  else
    StoreWorksheet(kind, number);
}
}  // namespace

void CalcETPTotals() {
  // The number of worksheets picks the form of the result: none clears the return fields, one is
  // copied across with its own code, and several are summed under the code "M" with 2412 and 2414
  // cleared.
  const int count = GetWorksheetCount(1684);
  if (count == 0) {
    for (int f : {2414, 2412, 2413, 2415, 2416}) ClearField(f);
  } else if (count == 1) {
    // Loads the worksheet into the window, where the reads of 711 to 722 below find its fields.
    SelectWorksheet(1684, 1);
    CopyText(2414, 720);
    CopyText(2412, 717);
    PutOrMarker(2413, FieldUnits(711));
    PutOrMarker(2415, FieldUnits(712));
    QString code;
    // The first match wins, so the order matters. "B" needs the same ticks as "N" plus 722 and
    // must be tested first, or it would come out as "N". With 714, 715 and 716 all ticked, the
    // code is "N", not "D".
    if (FieldChecked(713))
      code = QStringLiteral("T");
    else if (FieldChecked(714) && FieldChecked(716) && FieldChecked(722))
      code = QStringLiteral("B");
    else if (FieldChecked(714) && FieldChecked(716))
      code = QStringLiteral("N");
    else if (FieldChecked(714) && FieldChecked(715))
      code = QStringLiteral("D");
    else if (FieldChecked(722))
      code = QStringLiteral("S");
    if (code.isEmpty())
      ClearField(2416);
    else
      SetFieldStr(2416, code);
    StoreOrRelease(1684, 1);
  } else {
    SetFieldStr(2416, QStringLiteral("M"));
    ClearField(2412);
    ClearField(2414);
    PutOrMarker(2413, SumWorksheetUnits(1684, 711));
    PutOrMarker(2415, SumWorksheetUnits(1684, 712));
    const std::vector<int> numbers = WorksheetNumbers(1684);
    for (int n : numbers) {
      // Nothing is derived from these worksheets here, so one that storing would not change is not
      // even loaded.
      if (WorksheetStoredAsLoaded(1684, n)) continue;
      SelectWorksheet(1684, n);
      StoreWorksheet(1684, n);
    }
    if (!numbers.empty()) ReleaseWorksheetWindow();
  }
  // Written whatever the count. These are the plain sums, without the marker that 2413 and 2415
  // may carry.
  PutUnits(63, SumWorksheetUnits(1684, 711));
  PutUnits(599, SumWorksheetUnits(1684, 712));
}

// ---- super lump sums ---------------------------------------------------------------------

void CalcSuperLumpSumTotals() {
  const int count = GetWorksheetCount(1682);
  // The selected worksheet qualifies for the taxed element at 2421.
  auto qualifies = [] { return IsUnder60AtText(GetFieldAsText(716)) || (FieldChecked(714) && FieldChecked(719)); };
  // Taxed elements of the qualifying worksheets, filled by either branch below and used again for
  // 2443 at the end.
  TMoneyUnits qualifying = 0;
  if (count == 0) {
    for (int f : {2425, 2419, 2420, 2421, 2422, 2423}) ClearField(f);
  } else if (count == 1) {
    SelectWorksheet(1682, 1);
    CopyText(2425, 715);
    CopyText(2419, 716);
    PutOrMarker(2420, FieldUnits(711));
    if (qualifies()) {
      // Kept with its cents for 2443; only the copy written to 2421 is rounded.
      qualifying = FieldUnits(712);
      PutOrMarker(2421, ToUnits(std::nearbyint(FromUnits(qualifying))));
    } else {
      ClearField(2421);
    }
    PutTruncatedOrMarker(2422, RawFieldUnits(713));
    // Being under 60 is not enough for "N", though it is enough for 2421: both ticks are needed.
    if (FieldChecked(714) && FieldChecked(719))
      SetFieldStr(2423, QStringLiteral("N"));
    else
      ClearField(2423);
    StoreWorksheet(1682, 1);
  } else {
    SetFieldStr(2423, QStringLiteral("M"));
    ClearField(2419);
    ClearField(2425);
    bool anyQualifies = false;
    TMoneyUnits rawUntaxed = 0;
    // Each worksheet's fields that are read or derived here are loaded alone; a worksheet is
    // stored only when its derived fields change (or it was never stored by the program).
    static constexpr TWindowFieldSet kFields{712, 713, 714, 716, 718, 719, 722, 723};
    const std::vector<int> numbers = WorksheetNumbers(1682);
    for (int n : numbers) {
      SelectWorksheetFields(1682, n, kFields);
      const bool qualifying723 = qualifies();
      const TMoneyUnits taxed = FieldUnits(712);
      const bool checked714 = FieldChecked(714), checked718 = FieldChecked(718);
      // Runs twice for a changed worksheet: first on the partly loaded window, so that
      // WorksheetUnchangedBy can compare the result, then after SelectWorksheet has loaded all the
      // fields over it. The inputs are held in locals so that both runs derive the same values.
      const auto derive = [&] {
        if (qualifying723)
          PutUnits(723, taxed);
        else
          ClearField(723);
        // 714 takes precedence: with 714 and 718 both ticked, 722 becomes "Y".
        if (checked714)
          SetFieldStr(722, QStringLiteral("Y"));
        else if (checked718)
          SetFieldStr(722, QStringLiteral("N"));
        else
          ClearField(722);
      };
      derive();
      if (qualifying723) {
        anyQualifies = true;
        qualifying += taxed;
      }
      rawUntaxed += RawFieldUnits(713);
      // Comes after the sums above, so an unchanged worksheet still counts in the totals although
      // it is not stored.
      if (WorksheetUnchangedBy(1682, n, {722, 723})) continue;
      SelectWorksheet(1682, n);
      derive();
      StoreWorksheet(1682, n);
    }
    if (!numbers.empty()) ReleaseWorksheetWindow();
    // A qualifying worksheet with a taxed element of 0 puts the marker in 2421; no qualifying
    // worksheet at all clears it.
    if (anyQualifies)
      PutOrMarker(2421, qualifying);
    else
      ClearField(2421);
    PutOrMarker(2420, SumWorksheetUnits(1682, 711));
    PutTruncatedOrMarker(2422, rawUntaxed);
  }
  TMoneyUnits rawUntaxed = 0;
  // Added up again from the stored worksheets because the sum above exists only in the branch for
  // several; this one also serves a count of one or none.
  for (int i = 0; i < count; ++i) rawUntaxed += WorksheetUnits(1682, i, 713, false);
  PutUnits(2442, SumWorksheetUnits(1682, 711));
  // The cents are dropped after adding: 100.60 qualifying and 50.60 untaxed give 151.
  PutUnits(2443, TruncDollars(qualifying + rawUntaxed));
}

// ---- other income ------------------------------------------------------------------------

void CalcOtherIncomeTotals() {
  {
    const TTableView t(TLumpSumsInArrearsTable::Layout);
    ClearField(848);
    ClearField(849);
    PutUnits(849, t.ColumnSum(TLumpSumsInArrearsTable::Amount));
    PutUnits(848, t.ColumnSum(TLumpSumsInArrearsTable::TaxWithheld));
  }
  {
    const TTableView t(TOtherCategory1Table::Layout);
    ClearField(852);
    PutUnits(852, t.ColumnSum(TOtherCategory1Table::Amount));
  }
  {
    ClearField(850);
    ClearField(851);
    // A list of fewer than one row's cells counts as none.
    const TTableView t(TFurtherLumpSumsTable::Layout);
    PutUnits(851, t.ColumnSum(TFurtherLumpSumsTable::Amount));
    PutUnits(850, t.ColumnSum(TFurtherLumpSumsTable::TaxWithheld));
  }
  {
    ClearField(542);
    ClearField(2052);
    // The category totals start from nothing on every run.
    using C = TOtherCategory2Table;
    TMoneyUnits total, byType[3];  // "A" 2060, "D" 2059, "S" 2058
    for (const TTableRow& row : TTableView(C::Layout)) {
      const TMoneyUnits amount = row.Units(C::Amount);
      total += amount;
      const QString type = row.Text(C::IncomeType).trimmed();
      if (type == QLatin1String("A")) byType[0] += amount;
      if (type == QLatin1String("D")) byType[1] += amount;
      if (type == QLatin1String("S")) byType[2] += amount;
    }
    // Takes every row, whatever its type, while 2052 takes only the three known types: 100 of type
    // "A" and 50 without a type give 150 here and 100 in 2052.
    PutUnits(542, total);
    PutUnits(2060, byType[0]);
    PutUnits(2059, byType[1]);
    PutUnits(2058, byType[2]);
    PutUnits(2052, byType[0] + byType[1] + byType[2]);
  }
  {
    // 849 and 852 were filled at the top of this routine, so this block has to come after them.
    static const std::array<std::pair<int, const char*>, 6> kCategory1 = {{
        {849, "Lump sum payments in arrears"},
        {852, "Other Category 1 income"},
        {563, "Balancing Adj on sale of Car"},
        {549, "Profit on sale of work related asset"},
        {1375, "Proceeds from D14"},
        {1387, "Assessable amount from Low value pool"},
    }};
    TMoneyUnits sum;
    int positives = 0;
    QString label;
    for (auto [field, text] : kCategory1) {
      // Zero and negative sources count neither in the sum nor for the label: 849 at 300 and 563
      // at -50 give 300, with the label of 849 alone.
      if (FieldUnits(field) <= 0) continue;
      sum += FieldUnits(field);
      ++positives;
      label = QString::fromLatin1(text);
    }
    PutUnits(203, sum);
    SetFieldStr(202, positives == 0 ? QString() : positives == 1 ? label : kSeeAttachments);
  }
  PutUnits(2066, TotalUnits({549, 1375, 1387}));
  PutUnits(205, TotalUnits({851, 542, 543, 550, 551}));
  PutUnits(496, RawFieldUnits(551));
  {
    // Counts any amount other than 0, so unlike for 202 a negative one counts too: 543 at 200 and
    // 550 at -30 give "See Attachments".
    int nonZero = 0;
    for (int f : {543, 542, 851, 550, 551})
      if (FieldUnits(f) != 0) ++nonZero;
    if (nonZero == 0) {
      SetFieldStr(204, QString());
    } else if (nonZero > 1) {
      SetFieldStr(204, kSeeAttachments);
    } else if (FieldUnits(851) > 0) {
      SetFieldStr(204, QStringLiteral("Lump Sum payments in arrears"));
    } else if (FieldUnits(543) > 0) {
      SetFieldStr(204, QStringLiteral("Eligible Income not shown elsewhere"));
    } else if (FieldUnits(542) > 0) {
      SetFieldStr(204, QStringLiteral("Other Category 2 Income"));
    } else if (FieldUnits(550) > 0) {
      SetFieldStr(204, QStringLiteral("Non Qualifiyng ETP component"));
    } else if (FieldUnits(551) > 0) {
      SetFieldStr(204, QStringLiteral("Profit on sale of work related asset (self ed')"));
    }
  }
  PutUnits(206, TotalUnits({850, 848}));
  const TMoneyUnits net = FieldUnits(412) - FieldUnits(413) + FieldUnits(414) - FieldUnits(415);
  // A negative net is not carried over: 100 in 412 against 250 in 413, with nothing in 414 and
  // 415, gives the marker instead of -150.
  PutUnits(207, net < 0 ? ENTERED_ZERO_UNITS : net);
  ClearField(963);
  SetFieldType(963, dtCurrency);
  PutUnits(963, TotalUnits({849, 852, 851, 542, 543}));
}

// ---- deductions --------------------------------------------------------------------------

int CarCentsPerKmRate(const QString& engineType, int capacity) {
  // Only the first letter counts, after trimming and in either case, so " rotary" is accepted.
  const QString engine = engineType.trimmed().toUpper();
  if (!engine.startsWith(QLatin1Char('R')) && !engine.startsWith(QLatin1Char('O'))) return 0;
  // Both engine letters share one scale: "O" or "R" with capacity 2 gives 74. A capacity outside 1
  // to 3 gives 0.
  return capacity == 1 ? 63 : capacity == 2 ? 74 : capacity == 3 ? 75 : 0;
}

void CalcCarExpenses() {
  PutUnits(81, TotalUnits({555, 557, 559, 561}));
  static constexpr std::pair<int, char> kMethods[] = {{555, 'S'}, {557, 'T'}, {559, 'O'}, {561, 'B'}};
  TMoneyUnits best;
  QString code;
  for (auto [field, letter] : kMethods) {
    // The comparison is strict, so on a tie the earlier method in kMethods keeps the code: 800 in
    // both 557 and 559 gives "T". With no positive amount the code stays empty. 81 adds up all
    // four methods regardless.
    if (FieldUnits(field) > best) {
      best = FieldUnits(field);
      code = QString(QChar(letter));
    }
  }
  SetFieldStr(82, code);
}

namespace {
// The category A expenses (565) allowed after the $250 reduction, which the expenses of
// categories C, D and E (569, 571, 573) lower.
TMoneyUnits AllowedCategoryA() {
  if (FieldUnits(565) <= 0) return {};
  const TMoneyUnits threshold = 250 * UNITS_PER_DOLLAR;
  const TMoneyUnits c = SumFieldUnits({569, 571, 573});
  // With 565 at 400 and the other categories at 100, 150 of the threshold is left and 250 is
  // allowed. Once the others reach 250, all of 565 is allowed.
  TMoneyUnits allowed = c >= threshold ? FieldUnits(565) : FieldUnits(565) - (threshold - c);
  // A 565 smaller than what is left of the threshold would go negative: 100 less 150 gives 0, not
  // -50.
  if (allowed < 0) allowed = {};
  return allowed;
}
}  // namespace

void CalcSelfEducationDeduction() {
  // 567 is deducted in full but, unlike 569, 571 and 573, does nothing to lower the reduction.
  TMoneyUnits deduction = TotalUnits({571, 569, 567});
  deduction += AllowedCategoryA();
  PutUnits(86, deduction);
}

TMoneyUnits SelfEducationReduction() {
  const TMoneyUnits a = FieldUnits(565);
  // The complement of AllowedCategoryA: a 565 of 400 with 250 allowed gives 150. The two must keep
  // sharing that helper to add up to 565.
  return a > 0 ? a - AllowedCategoryA() : TMoneyUnits{};
}

void CalcOtherDeductionsTotals() {
  for (int f : {215, 217, 2053}) ClearField(f);
  using D = TOtherDeductionsTable;
  const TTableView t(D::Layout);
  TMoneyUnits total;
  // "I" 2061, "S" 2062, "P" 2063, "D" 2064
  TMoneyUnits byType[4];
  // The order is fixed by the target fields: type k is written to 2061 + k.
  static const QString kTypes[4] = {QStringLiteral("I"), QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("D")};
  for (const TTableRow& row : t) {
    const TMoneyUnits amount = row.Units(D::Amount);
    // A row of no listed type still counts in 217, but not in 2053 or the four type totals.
    total += amount;
    const QString type = row.Text(D::ExpenseType).trimmed();
    for (int k = 0; k < 4; ++k)
      if (type == kTypes[k]) byType[k] += amount;
  }
  for (int k = 0; k < 4; ++k) PutUnits(2061 + k, byType[k]);
  PutUnits(2053, byType[0] + byType[1] + byType[2] + byType[3]);
  PutUnits(217, total);
  // A single row gives its own description; two or more cannot share the field and give the
  // attachment text.
  SetFieldStr(215, t.Rows() == 0 ? QString() : t.Rows() == 1 ? t.Text(0, D::Description).trimmed() : kSeeAttachments);
}
