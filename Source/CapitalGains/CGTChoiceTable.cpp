/*
 * Collects capital gains and losses from two stored lists and the worksheets into one table of
 * text rows, applies losses to the gains, picks the method for rows that have a choice, and writes
 * the result back. Load has to run first, as it rebuilds the rows and the loss totals that the
 * other methods share. MakeAllChoices fills the applied-loss and method cells and then calls
 * Recalculate, which turns them into net gains, totals and fields. StoreChoicesInSources sends
 * each row back to where it came from, guided by its source field, source row and row code cells.
 * Check tests the rows as they stand and changes nothing.
 */
#include "CGTChoiceTable.h"

#include "CGTAssetRegister.h"
#include "CGTCommon.h"
#include "EntryText.h"
#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "Money.h"
#include "WorksheetWindow.h"
#include "Worksheets.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace {
using CGTCol = TCGTChoiceGrid;
constexpr int64_t kChoiceUnit = UNITS_PER_DOLLAR;
// Tests written as "more than this" treat a cell that holds just this amount as an entered zero
// and not as a gain.
const TMoneyUnits kChoiceMarker = ENTERED_ZERO_UNITS;  // 0.0011

// ---- amounts ----------------------------------------------------------------------------------

TMoneyUnits ChoiceWholeEven(TMoneyUnits u) {
  if (u.Units() % kChoiceUnit == 0) return u;  // whole dollars already
  // The rounded ratio is a count of dollars; multiplying by the unit turns it back into money
  // units.
  return TMoneyUnits(RoundRatioEven(u.Units(), kChoiceUnit)) * kChoiceUnit;
}
// Integer division drops the cents towards zero, so 12.90 becomes 12 and -12.90 becomes -12.
TMoneyUnits ChoiceTruncated(TMoneyUnits u) { return TMoneyUnits(u.Units() / kChoiceUnit * kChoiceUnit); }
TMoneyUnits ChoiceCellUnits(const QString& cell) { return TextUnits(cell); }
// A written amount: the plain decimal text, whole dollars without decimals.
QString PlainAmount(TMoneyUnits u) { return FloatText(FromUnits(u)); }
// The indexed gain as a percentage of the discount gain: 300 against 400 gives 75. The automatic
// choices sort by this text as a number, so rows where indexing helps most come first.
QString ChoiceFactorText(TMoneyUnits indexed, TMoneyUnits discount) {
  if (discount == 0) return {};  // no factor without a discount gain to divide by
  return FloatToFixedStr(10, 5, FromUnits(indexed) / FromUnits(discount) * 100);
}

// Type "A" is in neither this list nor the active one, so callers test for it separately. A type
// found in no list gets no IsActive mark in Load.
bool IsNonActive(const QString& t) {
  return t == u"UN" || t == u"SN" || t == u"RN" || t == u"ON" || t == u"P" || t == u"FN";
}
bool IsActiveType(const QString& t) {
  return t == u"UA" || t == u"SA" || t == u"RA" || t == u"OA" || t == u"G" || t == u"FA";
}

// ---- the sources --------------------------------------------------------------------------------

// The nine trust gain categories: where each comes from and goes to.
struct TTrustCategory {
  int distributionCell;  // gain cell of list 1215
  int worksheetField;    // gain field of a trust worksheet (1183-1191)
  const char* distributionText;
  const char* worksheetText;
  const char* type;
  int gainColumn;
  // The stored gain is multiplied by this before it goes into the row: with 4, a stored 100
  // becomes 400. Applied losses are copied unscaled.
  int distributionFactor;
  int lossCells[3];  // applied-loss cells of list 1215 (collectable, other, transferred)
  int lossLines[3];  // lines of a worksheet's loss-application list
  // Written to the row code cell when a row is loaded, and looked up again when the row's losses
  // are stored.
  const char* code;
};
// Ordered by distribution cell, while the codes A1 to A9 follow the worksheet fields 1183 to 1191.
// In each entry the three loss cells lie 10, 19 and 28 after the gain cell: gain cell 4 has losses
// in 14, 23 and 32.
constexpr TTrustCategory kTrustCategories[] = {
    {1, 1184, " - Trust Oth/Ind", " - Trust Oth/Ind", "ON", CGTCol::IndexedGain, 1, {11, 20, 29}, {7, 8, 26}, "A2"},
    {2, 1187, " - Trust Oth/Dis", " - Trust Oth/Dis", "ON", CGTCol::DiscountGain, 2, {12, 21, 30}, {13, 14, 29}, "A5"},
    {3, 1190, " - Trust Oth/Oth", " - Trust Oth/Oth", "ON", CGTCol::OtherGain, 1, {13, 22, 31}, {19, 20, 32}, "A8"},
    {4, 1183, " - Trust Col/Ind", " - Trust Col/Ind", "A", CGTCol::IndexedGain, 1, {14, 23, 32}, {5, 6, 25}, "A1"},
    {5, 1186, " - Trust Col/Dis", " - Trust Col/Disc", "A", CGTCol::DiscountGain, 2, {15, 24, 33}, {11, 12, 28}, "A4"},
    {6, 1189, " - Trust Col/Oth", " - Trust Col/Oth", "A", CGTCol::OtherGain, 1, {16, 25, 34}, {17, 18, 31}, "A7"},
    {7, 1185, " - Trust SBAA/Ind", " - Trust SBAA/Ind", "OA", CGTCol::IndexedGain, 2, {17, 26, 35}, {9, 10, 27}, "A3"},
    {8,
     1188,
     " - Trust SBAA/Dis",
     " - Trust SBAA/Dis",
     "OA",
     CGTCol::DiscountGain,
     4,
     {18, 27, 36},
     {15, 16, 30},
     "A6"},
    {9, 1191, " - Trust SBAA/Oth", " - Trust SBAA/Oth", "OA", CGTCol::OtherGain, 2, {19, 28, 37}, {21, 22, 33}, "A9"},
};
// Gives null for the codes "B" and "C" and for anything else not in the table, so the result has
// to be tested before use.
const TTrustCategory* TrustCategoryOf(const QString& code) {
  for (const TTrustCategory& c : kTrustCategories)
    if (code == QLatin1String(c.code)) return &c;
  return nullptr;
}
// The order matters: index k here goes with index k of lossCells, lossLines, kDisposalLines and
// kReceiptLines. Reordering one without the others would put losses in the wrong column.
constexpr int kAppliedColumns[3] = {CGTCol::CollectableLossApplied, CGTCol::OtherLossApplied,
                                    CGTCol::TransferredLossApplied};

// Lines of the loss-application list for the disposal ("C") and receipt ("B") rows.
constexpr int kDisposalLines[3] = {1, 2, 23};
constexpr int kReceiptLines[3] = {3, 4, 24};
constexpr int kLossListLines = 34;

// The width also serves when storing: a cell lies at row number times 41 plus its column, so
// column 11 of row 2 is entry 93.
constexpr TTableLayout kDistributions{1215, 41};
constexpr TTableLayout kManualRows{1201, 21};

struct TWorksheetKindOrder {
  int kind;
  const char* section;
};
// Worksheets are loaded in this order. The sorts are stable, so it also decides the order of rows
// whose sort cells are equal.
constexpr TWorksheetKindOrder kKinds[] = {
    {451, "Shares"},       {452, "Trusts"},         {453, "Other trust"},        {454, "Real estate"},
    {455, "Personal use"}, {456, "Other assets"},   {457, "Creation of rights"}, {458, "Depreciating assets"},
    {459, "SB status"},    {460, "Bankrupt"},       {461, "Residency"},          {462, "Other cap pay"},
    {1906, "Shares"},      {1907, "Not allocated"}, {2017, "Not allocated"},
};

// The stored cells of every worksheet of a kind, read without selecting them.
class TStoredWorksheets {
 public:
  // Keeps pointers into the records and copies no cells, so an object of this class must not be
  // used after the records have changed or gone.
  explicit TStoredWorksheets(int kind) {
    const TWorksheetRecordList* records = WorksheetRecords(kind);
    if (!records || records->empty()) return;
    int highest = 0;
    for (const TWorksheetRecord& r : *records) highest = std::max<int>(highest, r.number);
    // One entry more than the highest number, so a worksheet number is its own index. Gaps in the
    // numbering become entries with no cells.
    FCells.resize(static_cast<size_t>(highest) + 1);
    for (const TWorksheetRecord& r : *records)
      if (const int p = WindowPosition(r.field); p >= 0) FCells[r.number][static_cast<size_t>(p)] = &r.cell;
  }
  // The highest worksheet number (GetWorksheetCount).
  int Count() const { return FCells.empty() ? 0 : static_cast<int>(FCells.size()) - 1; }
  // The number is not checked and must lie between 0 and Count(), with at least one worksheet
  // present. Null means that the field has no place in the window or that the worksheet stores
  // nothing for it.
  const TFieldCell* Cell(int number, int field) const {
    const int p = WindowPosition(field);
    return p < 0 ? nullptr : FCells[static_cast<size_t>(number)][static_cast<size_t>(p)];
  }
  // Relies on the number types coming first in the type enum, up to dtCurrencyCnt. A missing cell
  // or one of another type reads as zero, so callers need no test of their own.
  double Val(int number, int field) const {
    const TFieldCell* c = Cell(number, field);
    return c && c->type <= dtCurrencyCnt ? c->value : 0.0;
  }
  bool Checked(int number, int field) const {
    const TFieldCell* c = Cell(number, field);
    return c && c->type == dtCheckbox && c->check;
  }
  // A long string counts only when its hasText flag is set; a small string is taken as it is.
  // Other types read as empty text.
  QString Text(int number, int field) const {
    const TFieldCell* c = Cell(number, field);
    if (!c) return {};
    if (c->type == dtString) return c->hasText ? c->text : QString();
    return c->type == dtSmallStr ? c->text : QString();
  }
  // The list still belongs to the stored cell and is only lent to the caller.
  const QStringList* List(int number, int field) const {
    const TFieldCell* c = Cell(number, field);
    return c && c->type == dtList ? c->list.get() : nullptr;
  }

 private:
  // Indexed by worksheet number, then by window position, with null where nothing is stored.
  std::vector<std::array<const TFieldCell*, WINDOW_CELL_COUNT>> FCells;
};

// Places rows as the table fills: a loader prepares the next free row (added when there is none),
// fills it and moves on; a prepared row that is not used is taken by the next loader.
class TRowPlacer {
 public:
  explicit TRowPlacer(std::vector<TCGTChoiceRow>& rows) : FRows(rows) {}
  // The reference holds only until the next call, since adding a row can move the whole vector.
  // With blank false, the row keeps what an earlier loader wrote before it gave up, which in these
  // loaders is at most a section name.
  TCGTChoiceRow& Prepare(bool blank) {
    if (FNext >= FRows.size()) FRows.emplace_back();
    TCGTChoiceRow& row = FRows[FNext];
    if (blank) row = TCGTChoiceRow();
    return row;
  }
  void Done() { ++FNext; }
  // A prepared row that no loader completed is no row of any source.
  void DropUnused() {
    // Prepare adds a row only when none is free, so at most one unfinished row is left here.
    if (FRows.size() > FNext) FRows.resize(FNext);
  }

 private:
  std::vector<TCGTChoiceRow>& FRows;
  size_t FNext = 0;
};

// A cell's whole number as QString::toInt reads it; a cell of a few plain digits is read directly.
int SourceCellNumber(const QString& cell, bool* ok = nullptr) {
  // Nine digits is the limit because 999999999 still fits a 32-bit int, so the loop below cannot
  // overflow.
  if (!cell.isEmpty() && cell.size() <= 9) {
    int value = 0;
    bool digits = true;
    for (const QChar c : cell) {
      if (c < u'0' || c > u'9') {
        digits = false;
        break;
      }
      value = value * 10 + (c.unicode() - u'0');
    }
    if (digits) {
      if (ok) *ok = true;
      return value;
    }
  }
  // Signs, spaces, longer numbers and empty cells come here. A cell that cannot be read gives 0
  // and sets ok to false.
  return cell.toInt(ok);
}

// A null list or one too short reads as an empty line, so callers can ask for a line without
// checking the size first.
QString ListLine(const QStringList* list, int line) {
  return list && line < list->size() ? list->at(line).trimmed() : QString();
}

// One source row can give up to nine rows, one for each category whose gain cell is filled.
void LoadTrustDistributionRows(TRowPlacer& place) {
  const TTableView table(kDistributions);
  for (const TTableRow& source : table)
    for (const TTrustCategory& cat : kTrustCategories) {
      const QString gain = source.Text(cat.distributionCell);
      // Only an empty cell is passed over; a cell holding "0" still makes a row.
      if (gain.isEmpty()) continue;
      TCGTChoiceRow& row = place.Prepare(true);
      MarkCGTEventFound(true);
      row[CGTCol::Section] = QStringLiteral("Other trust");
      row[CGTCol::ChoiceRequired] = row[CGTCol::DefermentAutomatic] = QStringLiteral("No");
      row[CGTCol::SourceField] = QStringLiteral("1215");
      // StoreChoicesInSources multiplies this number by the table width to find the cells again,
      // so it must stay the number of the source row and not the place in this table.
      row[CGTCol::SourceRow] = QString::number(source.Number());
      row[CGTCol::Description] = source.Text(0) + QLatin1String(cat.distributionText);
      row[CGTCol::AssetTypeCode] = QLatin1String(cat.type);
      // A factor of 1 keeps the text exactly as stored. Otherwise the number is scaled and written
      // without decimals, so "1000" with factor 2 becomes "2000", and text that cannot be read
      // counts as 0.
      row[cat.gainColumn] =
          cat.distributionFactor == 1 ? gain : FloatToFixedStr(10, 0, SafeStrToFloat(gain, 0) * cat.distributionFactor);
      for (int k = 0; k < 3; ++k)
        if (const QString applied = source.Text(cat.lossCells[k]).trimmed(); !applied.isEmpty())
          row[kAppliedColumns[k]] = applied;
      row[CGTCol::RowCode] = QLatin1String(cat.code);
      place.Done();
    }
}

// The method choice of a row with both an indexed and a discount gain.
void ApplyChoiceRule(TCGTChoiceRow& row, bool choice, TMoneyUnits indexed, TMoneyUnits discount,
                     const QString& method) {
  // Only a row with a choice gets a factor and a method here. In the other case those two cells
  // keep what they held.
  if (choice) {
    row[CGTCol::IndexFactor] = ChoiceFactorText(indexed, discount);
    row[CGTCol::ChoiceRequired] = QStringLiteral("Yes");
    row[CGTCol::Method] = method.trimmed();
  } else {
    row[CGTCol::ChoiceRequired] = QStringLiteral("No");
  }
}

void LoadManualCalculationRows(TRowPlacer& place) {
  const TTableView table(kManualRows);
  for (const TTableRow& source : table) {
    // A row marked as able to defer stays out of the table altogether, so it is also left alone
    // when the choices are stored.
    if (source.Text(CGTCol::CanDefer).trimmed() == u"Yes") continue;
    TCGTChoiceRow& row = place.Prepare(false);
    MarkCGTEventFound(true);
    // Leaves without Done, so the prepared row goes to the next loader. The event has been marked
    // as found by then, so a source row without a description still counts as one.
    if (source.Text(CGTCol::Description).isEmpty()) continue;
    row = TCGTChoiceRow();
    // Copies a run of neighbouring columns with the same numbers in both tables, so it depends on
    // the order of the column enum from Section to DiscountGain.
    for (int c = CGTCol::Section; c <= CGTCol::DiscountGain; ++c) row[c] = source.Text(c);
    const bool both = !row[CGTCol::IndexedGain].isEmpty() && !row[CGTCol::DiscountGain].isEmpty();
    const TMoneyUnits i = ChoiceCellUnits(row[CGTCol::IndexedGain]), d = ChoiceCellUnits(row[CGTCol::DiscountGain]);
    // Both cells must be filled and at least one must be more than an entered zero. Two zeros
    // therefore need no choice.
    ApplyChoiceRule(row, both && (i > kChoiceMarker || d > kChoiceMarker), i, d, source.Text(CGTCol::Method));
    for (int c : {CGTCol::OtherGain, CGTCol::Loss, CGTCol::DefermentAutomatic, CGTCol::CanDefer, CGTCol::WantToDefer,
                  CGTCol::CollectableLossApplied, CGTCol::OtherLossApplied, CGTCol::TransferredLossApplied})
      row[c] = source.Text(c);
    row[CGTCol::SourceField] = QStringLiteral("1201");
    row[CGTCol::SourceRow] = QString::number(source.Number());
    // The same code as a worksheet disposal; the source field 1201 tells the two apart when
    // storing.
    row[CGTCol::RowCode] = QStringLiteral("C");
    place.Done();
  }
}

void CopyAppliedLines(TCGTChoiceRow& row, const QStringList* list, const int (&lines)[3]) {
  // An empty line leaves the row's cell as it is and does not clear it.
  for (int k = 0; k < 3; ++k)
    if (const QString line = ListLine(list, lines[k]); !line.isEmpty()) row[kAppliedColumns[k]] = line;
}

void LoadTrustWorksheetRows(TRowPlacer& place, const TStoredWorksheets& ws, int kind, const QString& section,
                            int number) {
  // Without this tick the worksheet gives no trust rows, whatever amounts it holds.
  if (!ws.Checked(number, 1170)) return;
  // In field order (1183 .. 1191).
  std::vector<const TTrustCategory*> byField;
  for (const TTrustCategory& c : kTrustCategories) byField.push_back(&c);
  // The category table is in another order, and the order in which rows are added remains visible
  // among rows that sort as equal.
  std::sort(byField.begin(), byField.end(),
            [](const TTrustCategory* a, const TTrustCategory* b) { return a->worksheetField < b->worksheetField; });
  for (const TTrustCategory* cat : byField) {
    const double value = ws.Val(number, cat->worksheetField);
    if (!(value > 0)) continue;
    TCGTChoiceRow& row = place.Prepare(true);
    row[CGTCol::Section] = section;
    row[CGTCol::ChoiceRequired] = row[CGTCol::DefermentAutomatic] = QStringLiteral("No");
    row[CGTCol::SourceField] = QString::number(kind);
    row[CGTCol::SourceRow] = QString::number(number);
    row[CGTCol::Description] = ws.Text(number, WORKSHEET_NAME_FIELD) + QLatin1String(cat->worksheetText);
    row[CGTCol::AssetTypeCode] = QLatin1String(cat->type);
    const int factor = cat->worksheetField == 1188 ? 4 : cat->distributionFactor;
    // Scaled like a distribution: 250 in field 1187 has a factor of 2 and gives 500.
    row[cat->gainColumn] = FloatToFixedStr(10, 0, value * factor);
    CopyAppliedLines(row, ws.List(number, 1129), cat->lossLines);
    row[CGTCol::RowCode] = QLatin1String(cat->code);
    place.Done();
  }
}

// Whether both gains are there and one of them is more than an entered zero.
bool NeedsChoice(double indexed, double discount) {
  // An entered zero counts as present but cannot alone make a choice: 0.0011 with 500 needs one,
  // 0.0011 with 0.0011 does not, and neither does 0 with 500.
  const TMoneyUnits i = ToUnits(indexed), d = ToUnits(discount);
  return i >= kChoiceMarker && d >= kChoiceMarker && (i > kChoiceMarker || d > kChoiceMarker);
}

void LoadNonAssessableReceiptRow(TRowPlacer& place, const TStoredWorksheets& ws, int kind, const QString& section,
                                 int number) {
  // The row is prepared before the tick is tested. When the test fails it holds just the section
  // and is not completed, so the disposal row of the same worksheet can take it.
  TCGTChoiceRow& row = place.Prepare(true);
  row[CGTCol::Section] = section;
  if (!ws.Checked(number, 1198)) return;
  row[CGTCol::Description] = ws.Text(number, WORKSHEET_NAME_FIELD) + QStringLiteral(" - Non-ass receipt");
  row[CGTCol::AssetTypeCode] = QStringLiteral("ON");
  const double indexed = ws.Val(number, 1157), discount = ws.Val(number, 1155), other = ws.Val(number, 1159);
  if (indexed > 0) row[CGTCol::IndexedGain] = FloatToFixedStr(10, 0, indexed);
  if (discount > 0) row[CGTCol::DiscountGain] = FloatToFixedStr(10, 0, discount);
  // Field 1145 holds a single method for the worksheet, so this row and the disposal row both
  // start from it.
  ApplyChoiceRule(row, NeedsChoice(indexed, discount), ToUnits(indexed), ToUnits(discount), ws.Text(number, 1145));
  if (ToUnits(other) > kChoiceMarker) row[CGTCol::OtherGain] = FloatToFixedStr(10, 0, other);
  row[CGTCol::DefermentAutomatic] = QStringLiteral("No");
  CopyAppliedLines(row, ws.List(number, 1129), kReceiptLines);
  row[CGTCol::SourceField] = QString::number(kind);
  row[CGTCol::SourceRow] = QString::number(number);
  row[CGTCol::RowCode] = QStringLiteral("B");
  place.Done();
}

void LoadDisposalRow(TRowPlacer& place, const TStoredWorksheets& ws, int kind, const QString& section, int number) {
  if (!ws.Checked(number, 1196)) return;
  // Not blanked, because a row left over from the receipt loader holds only a section, which the
  // next line overwrites.
  TCGTChoiceRow& row = place.Prepare(false);
  row[CGTCol::Section] = section;
  row[CGTCol::Description] = ws.Text(number, WORKSHEET_NAME_FIELD) + QStringLiteral(" - Disposal");
  row[CGTCol::AssetTypeCode] = ws.Text(number, 714);
  const double indexed = ws.Val(number, 1132), discount = ws.Val(number, 1135);
  const double other = ws.Val(number, 1138), loss = ws.Val(number, 1141);
  if (indexed > 0) row[CGTCol::IndexedGain] = FloatToFixedStr(10, 0, indexed);
  if (discount > 0) row[CGTCol::DiscountGain] = FloatToFixedStr(10, 0, discount);
  ApplyChoiceRule(row, NeedsChoice(indexed, discount), ToUnits(indexed), ToUnits(discount), ws.Text(number, 1145));
  if (other > 0) row[CGTCol::OtherGain] = FloatToFixedStr(10, 0, other);
  if (loss > 0) row[CGTCol::Loss] = FloatToFixedStr(10, 0, loss);
  // With 720 ticked the deferment is automatic. If 722 is ticked as well, CanDefer becomes "Yes",
  // which makes the row count as deferred, and Recalculate then gives it a net gain of 0. Without
  // 720 both deferral cells are emptied.
  if (ws.Checked(number, 720)) {
    row[CGTCol::DefermentAutomatic] = QStringLiteral("Yes");
    if (ws.Checked(number, 722)) {
      row[CGTCol::CanDefer] = QStringLiteral("Yes");
      row[CGTCol::WantToDefer].clear();
    } else {
      row[CGTCol::CanDefer].clear();
      row[CGTCol::WantToDefer] = ws.Checked(number, 1148) ? QStringLiteral("X") : QString();
    }
  } else {
    row[CGTCol::DefermentAutomatic] = QStringLiteral("No");
    row[CGTCol::CanDefer].clear();
    row[CGTCol::WantToDefer].clear();
  }
  CopyAppliedLines(row, ws.List(number, 1129), kDisposalLines);
  row[CGTCol::SourceField] = QString::number(kind);
  row[CGTCol::SourceRow] = QString::number(number);
  row[CGTCol::RowCode] = QStringLiteral("C");
  place.Done();
}

void LoadWorksheetRows(TRowPlacer& place) {
  for (const TWorksheetKindOrder& k : kKinds) {
    const TStoredWorksheets ws(k.kind);
    const QString section = QLatin1String(k.section);
    // Numbers start at 1 and run to the highest in use. A gap reads as unticked boxes and zero
    // amounts, so it adds no row.
    for (int n = 1; n <= ws.Count(); ++n) {
      // Marked ahead of the skip below, so a worksheet that ends up giving no row still counts as
      // an event.
      MarkCGTEventFound(true);
      // The tick alone is not enough: a worksheet with a loss stays in, since its loss must reach
      // the totals.
      if (ws.Checked(n, 1148) && !(ws.Val(n, 1141) > 0)) continue;  // a deferred gain
      if (k.kind == 452 || k.kind == 453) LoadTrustWorksheetRows(place, ws, k.kind, section, n);
      if (k.kind == 451 || k.kind == 452 || k.kind == 453 || k.kind == 456 || k.kind == 457 || k.kind == 1906)
        LoadNonAssessableReceiptRow(place, ws, k.kind, section, n);
      LoadDisposalRow(place, ws, k.kind, section, n);
    }
  }
}

// The total of a number column as the table shows it (cells read as the screens read numbers).
TMoneyUnits ChoiceColumnSum(const std::vector<TCGTChoiceRow>& rows, int col) {
  // Adds in money units, so cents do not pick up floating-point error; callers drop the cents from
  // the total.
  TMoneyUnits sum;
  for (const TCGTChoiceRow& r : rows) sum += NumberCellUnits(r[col]);
  return sum;
}

}  // namespace

// ---- rows ---------------------------------------------------------------------------------------

bool TCGTChoiceRow::IsBlank() const {
  // A cell of spaces counts as empty. SaveTable leaves such rows out of the stored list.
  return std::all_of(Cells.begin(), Cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
}

// Both cells are compared with the exact text "Yes"; Read has already trimmed them and put "No"
// for an empty one.
bool TCGTChoiceRowValues::Deferred() const { return CanDefer == u"Yes" || WantDefer == u"Yes"; }

int TCGTChoiceScreenMode::HeaderSection() const {
  if (IndexedCell && !Losses()) return 1;
  if (Losses() && !IndexedCell) return 2;
  if (Losses() && IndexedCell) return 3;
  return 0;
}

// The same four cases as HeaderSection with 1 and 2 exchanged: losses without indexed gains give 1
// here and 2 there.
int TCGTChoiceScreenMode::DescriptionSection() const {
  if (Losses() && !IndexedCell) return 1;
  if (IndexedCell && !Losses()) return 2;
  if (Losses() && IndexedCell) return 3;
  return 0;
}

QString CGTAmountCell(TMoneyUnits units) { return FloatToFixedStr(10, 0, FromUnits(units)); }

// ---- loading --------------------------------------------------------------------------------------

void TCGTChoices::Load() {
  // Cleared first, because the loaders only ever set the flag to true.
  MarkCGTEventFound(false);
  Rows.clear();
  CurrentCollectableLosses = CurrentOtherLosses = TMoneyUnits();
  PriorCollectableLosses = PriorOtherLosses = TransferredLosses = TMoneyUnits();
  CurrentCollectableApplied = PriorCollectableApplied = CurrentOtherApplied = PriorOtherApplied = TMoneyUnits();
  UnappliedCollectablePrior = UnappliedCollectableCurrent = UnappliedOtherPrior = UnappliedOtherCurrent = TMoneyUnits();
  NetCapitalGain = TMoneyUnits();
  {
    TRowPlacer place(Rows);
    // The loaders share one placer, so a row prepared but not completed by one is reused by the
    // next instead of leaving a hole.
    LoadTrustDistributionRows(place);
    LoadManualCalculationRows(place);
    LoadWorksheetRows(place);
    place.DropUnused();
  }
  for (TCGTChoiceRow& row : Rows) {
    // The current year totals come from the rows themselves: losses of type "A" are collectable,
    // and those of every other type, an empty one included, go to the other losses.
    if (const QString loss = row[CGTCol::Loss].trimmed(); !loss.isEmpty()) {
      const TMoneyUnits u = ToUnits(SafeStrToFloat(loss, 0));
      (row[CGTCol::AssetTypeCode].trimmed() == u"A" ? CurrentCollectableLosses : CurrentOtherLosses) += u;
    }
    // Marks non-active and "A" rows 1 with a choice and 3 without, active rows 2 with a choice and
    // 4 without, so type "OA" with a choice gets 2. Other types keep an empty mark and sort after
    // the marked ones.
    const QString type = row[CGTCol::AssetTypeCode].trimmed();
    const bool choice = row[CGTCol::ChoiceRequired].trimmed() == u"Yes";
    if (IsNonActive(type) || type == u"A")
      row[CGTCol::IsActive] = choice ? QStringLiteral("1") : QStringLiteral("3");
    else if (IsActiveType(type))
      row[CGTCol::IsActive] = choice ? QStringLiteral("2") : QStringLiteral("4");
  }
  {
    // Flattens the rows into a temporary table so that its own column total gives the figure for
    // field 983.
    const TTableView view = [this] {
      QStringList cells;
      for (const TCGTChoiceRow& r : Rows) cells.append(QStringList(r.Cells.begin(), r.Cells.end()));
      return TTableView(cells, CGTCol::ColumnCount, 1);
    }();
    SetFieldVal(983, view.ColumnTotal(CGTCol::Loss), false);
  }
  // Filled cells sort before empty ones, so rows with a loss come first by amount, and the rest
  // follow by mark and then description. If a loss cell is not a number, the rows keep their
  // loading order.
  SortRows({CGTCol::Loss, CGTCol::IsActive, CGTCol::Description});
  PriorCollectableLosses = ToUnits(GetFieldVal(920, true));
  PriorOtherLosses = ToUnits(GetFieldVal(921, true));
  TransferredLosses = ToUnits(GetFieldVal(1065, true));
}

// ---- reading ------------------------------------------------------------------------------------

TCGTChoiceRowValues TCGTChoices::Read(int r) const {
  // The index must be a valid row; it is not checked.
  const TCGTChoiceRow& row = Rows[static_cast<size_t>(r)];
  TCGTChoiceRowValues v;
  // Amounts are rounded to whole dollars here, so the loss and method calculations built on Read
  // start from whole dollars even when the cells hold cents.
  auto amount = [&](int col) { return ChoiceWholeEven(ChoiceCellUnits(row[col])); };
  v.C = amount(CGTCol::CollectableLossApplied);
  v.X = amount(CGTCol::OtherLossApplied);
  v.T = amount(CGTCol::TransferredLossApplied);
  v.I = amount(CGTCol::IndexedGain);
  v.D = amount(CGTCol::DiscountGain);
  v.O = amount(CGTCol::OtherGain);
  v.Loss = amount(CGTCol::Loss);
  // The texts that stand for an empty cell are made once, and shared by every row that needs them.
  static const QString z = QStringLiteral("Z"), no = QStringLiteral("No"), none = QStringLiteral("None"),
                       notAllocated = QStringLiteral("Not Allocated");
  auto text = [&](int col, const QString& fallback) {
    QString t = row[col].trimmed();
    return t.isEmpty() ? fallback : t;
  };
  // An empty type reads as "Z", which belongs to no group, so the automatic choices pass such a
  // row by.
  v.Type = text(CGTCol::AssetTypeCode, z);
  v.Section = row[CGTCol::Section].isEmpty() ? notAllocated : row[CGTCol::Section];
  // An empty choice reads as "No" and an empty method as "None". The tests in the automatic
  // choices compare with these words and need no case for empty text.
  v.Choice = text(CGTCol::ChoiceRequired, no);
  v.Method = text(CGTCol::Method, none);
  v.CanDefer = text(CGTCol::CanDefer, no);
  v.WantDefer = text(CGTCol::WantToDefer, no);
  return v;
}

// The cents are dropped once, from the total. TAppliedColumn truncates in the same way, so what it
// reports as left agrees with the figures here.
TMoneyUnits TCGTChoices::AppliedTotal(int col) const { return ChoiceTruncated(ChoiceColumnSum(Rows, col)); }

TMoneyUnits TCGTChoices::CollectableLossesRemaining() const {
  // Goes below zero when more is applied than exists, a case Check reports with its own message.
  return CurrentCollectableLosses + PriorCollectableLosses - AppliedTotal(CGTCol::CollectableLossApplied);
}
TMoneyUnits TCGTChoices::OtherLossesRemaining() const {
  return CurrentOtherLosses + PriorOtherLosses - AppliedTotal(CGTCol::OtherLossApplied);
}

// ---- the net gains ------------------------------------------------------------------------------

void TCGTChoices::Recalculate() {
  // Collects the entries for list 801, nine cells for each active-asset row that has a net gain.
  QStringList concessions;
  for (int r = 0; r < static_cast<int>(Rows.size()); ++r) {
    TCGTChoiceRow& row = Rows[static_cast<size_t>(r)];
    const TCGTChoiceRowValues v = Read(r);
    // A deferred row bears no losses. Clearing its cells here, before the applied totals are taken
    // below, frees those losses for other rows.
    if (v.Deferred()) {
      for (int c : kAppliedColumns) row[c].clear();
      row[CGTCol::NetGain] = QStringLiteral("0");
      continue;
    }
    // All three kinds of loss come off the gain before any halving: a discount gain of 1000 with
    // 200 applied gives (1000 - 200) / 2 = 400, while the same indexed gain gives 800.
    const TMoneyUnits lost = v.C + v.X + v.T;
    std::optional<TMoneyUnits> net;
    int position = 0;  // 1 indexed, 2 discount, 3 other
    // Without a choice, the first positive gain counts, in the order indexed, discount, other.
    if (v.Choice == u"No") {
      if (v.I > 0)
        net = v.I - lost, position = 1;
      else if (v.D > 0)
        net = (v.D - lost) / 2, position = 2;
      else if (v.O > 0)
        net = v.O - lost, position = 3;
    } else if (v.Choice == u"Yes") {
      if (v.Method == u"Indexed")
        net = v.I - lost, position = 1;
      else if (v.Method == u"Discount")
        net = (v.D - lost) / 2, position = 2;
    }
    // Nothing was worked out, either because there is no gain or because the method is still open.
    // The net gain cell then keeps its text and the row adds nothing to list 801.
    if (!net) continue;
    // Two decimals are needed because halving whole dollars can leave 50 cents: 401 becomes
    // 200.50.
    row[CGTCol::NetGain] = *net == 0 ? QStringLiteral("0") : FloatToFixedStr(10, 2, FromUnits(*net));
    if (IsActiveType(v.Type)) {
      concessions << row[CGTCol::Description];
      // The net gain goes into the one of three cells that matches its kind; the other two stay
      // empty so that the layout of nine cells holds.
      for (int p = 1; p <= 3; ++p) concessions << (p == position ? row[CGTCol::NetGain] : QString());
      concessions << QString() << QString() << QString() << row[CGTCol::SourceField] << row[CGTCol::SourceRow];
    }
  }
  if (const QStringList* old = GetFieldLst(801); !old || *old != concessions) SetFieldLst(801, concessions);

  const TMoneyUnits collectable = AppliedTotal(CGTCol::CollectableLossApplied),
                    other = AppliedTotal(CGTCol::OtherLossApplied);
  // Current losses are used before prior ones. With 300 current, 500 prior and 400 applied, 300
  // comes from current and 100 from prior.
  CurrentCollectableApplied = std::min(collectable, CurrentCollectableLosses);
  PriorCollectableApplied = collectable - CurrentCollectableApplied;
  CurrentOtherApplied = std::min(other, CurrentOtherLosses);
  PriorOtherApplied = other - CurrentOtherApplied;
  // Continues that example: nothing is left of the current losses, and 500 - (400 - 300) = 400 is
  // left of the prior ones. When the current losses suffice, the prior ones stay whole.
  if (collectable > CurrentCollectableLosses) {
    UnappliedCollectableCurrent = TMoneyUnits();
    UnappliedCollectablePrior = PriorCollectableLosses - (collectable - CurrentCollectableLosses);
  } else {
    UnappliedCollectableCurrent = CurrentCollectableLosses - collectable;
    UnappliedCollectablePrior = PriorCollectableLosses;
  }
  if (other > CurrentOtherLosses) {
    UnappliedOtherCurrent = TMoneyUnits();
    UnappliedOtherPrior = PriorOtherLosses - (other - CurrentOtherLosses);
  } else {
    UnappliedOtherCurrent = CurrentOtherLosses - other;
    UnappliedOtherPrior = PriorOtherLosses;
  }
  // Adds the net gain cells with their cents and truncates the total, so two rows of 200.50 give
  // 401 and not 400.
  NetCapitalGain = ChoiceTruncated(ChoiceColumnSum(Rows, CGTCol::NetGain));
  SetFieldVal(1578, FromUnits(NetCapitalGain), false);
  UpdateCGTLabels();
}

// ---- the automatic choices ------------------------------------------------------------------------

namespace {
// The asset type code of a row as Read gives it ("Z" when empty).
QString ChoiceRowType(const TCGTChoiceRow& row) {
  const QString t = row[CGTCol::AssetTypeCode].trimmed();
  return t.isEmpty() ? QStringLiteral("Z") : t;
}
}  // namespace

namespace {
// The keys of a sort of the rows, by the columns given: numbers as numbers, texts without case,
// empty cells after filled ones.
struct TChoiceSortKey {
  bool empty = true;
  double number = 0;
  QString text;
};
struct TChoiceSortKeys {
  std::vector<int> columns;
  std::vector<std::vector<TChoiceSortKey>> rows;  // by row index
};
// A column missing from this list is compared as text, where "10" comes before "9". The IsActive
// column can do without it, since its marks are single digits.
bool IsNumberColumn(int col) {
  return col == CGTCol::IndexedGain || col == CGTCol::DiscountGain || col == CGTCol::OtherGain || col == CGTCol::Loss ||
         col == CGTCol::CollectableLossApplied || col == CGTCol::NotRead || col == CGTCol::OtherLossApplied ||
         col == CGTCol::TransferredLossApplied || col == CGTCol::NetGain || col == CGTCol::SourceField ||
         col == CGTCol::SourceRow || col == CGTCol::IndexFactor;
}
// Nothing when a number cell of the columns cannot be read (such a sort moves nothing).
std::optional<TChoiceSortKeys> ChoiceSortKeys(const std::vector<TCGTChoiceRow>& rows,
                                              std::initializer_list<int> columns) {
  TChoiceSortKeys keys{std::vector<int>(columns), std::vector<std::vector<TChoiceSortKey>>(rows.size())};
  for (size_t r = 0; r < rows.size(); ++r) {
    keys.rows[r].reserve(keys.columns.size());
    for (int col : keys.columns) {
      TChoiceSortKey k;
      const QString& cell = rows[r][col];
      k.empty = cell.isEmpty();
      if (!k.empty) {
        if (IsNumberColumn(col)) {
          const std::optional<double> n = ReadNumber(cell);
          // One unreadable number gives up the whole sort, so rows are never left partly ordered.
          if (!n) return std::nullopt;
          k.number = *n;
        } else {
          // Upper case is made once per cell here and not again for each comparison.
          k.text = cell.toUpper();
        }
      }
      keys.rows[r].push_back(std::move(k));
    }
  }
  return keys;
}
// Sorts row indexes by their keys, the first differing column deciding; stable.
void SortChoiceOrder(std::vector<size_t>& order, const TChoiceSortKeys& keys) {
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < keys.columns.size(); ++k) {
      const TChoiceSortKey &x = keys.rows[a][k], &y = keys.rows[b][k];
      // Exactly one of the two is empty, and the answer is true when that is the second, which
      // puts the filled cell first.
      if (x.empty != y.empty) return y.empty;  // filled cells first
      if (x.empty) continue;
      if (IsNumberColumn(keys.columns[k])) {
        if (x.number != y.number) return x.number < y.number;
      } else if (x.text != y.text) {
        return x.text < y.text;
      }
    }
    // Equal keys must answer false, both for a valid ordering and so that the stable sort keeps
    // their previous order.
    return false;
  });
}
// Puts the rows in the order given (row indexes).
void PlaceRows(std::vector<TCGTChoiceRow>& rows, const std::vector<size_t>& order) {
  // The order must name each row exactly once, because a row is moved out when its index comes up
  // and would be empty the second time.
  std::vector<TCGTChoiceRow> sorted;
  sorted.reserve(rows.size());
  for (size_t i : order) sorted.push_back(std::move(rows[i]));
  rows = std::move(sorted);
}
}  // namespace

// The order the passes of the automatic choices visit the rows in (row indexes). The columns they
// sort by (the type, the index factor, the source) are not written by the passes: their keys are
// read once, and the rows take the order the passes leave when they are done.
struct TCGTChoices::TPassOrder {
  explicit TPassOrder(const std::vector<TCGTChoiceRow>& rows)
      : factorKeys(ChoiceSortKeys(rows, {CGTCol::AssetTypeCode, CGTCol::IndexFactor})),
        sourceKeys(ChoiceSortKeys(rows, {CGTCol::SourceField, CGTCol::SourceRow, CGTCol::RowCode})) {
    // Starts with the rows as they stand in the table. The indexes stay valid only as long as the
    // table itself is not reordered.
    FRows.resize(rows.size());
    for (size_t i = 0; i < FRows.size(); ++i) FRows[i] = i;
  }
  // Sorts by type and then by rising factor, with empty factors last. It starts from the present
  // order, so ties stay as the previous sort left them; unreadable keys leave the order alone.
  void ByFactor() {
    if (factorKeys) SortChoiceOrder(FRows, *factorKeys);
  }
  void BySource() {
    if (sourceKeys) SortChoiceOrder(FRows, *sourceKeys);
  }
  const std::vector<size_t>& Rows() const { return FRows; }

 private:
  std::optional<TChoiceSortKeys> factorKeys, sourceKeys;
  std::vector<size_t> FRows;
};

namespace {
enum class TChoiceGroup { N, NPlus, Active, A };
// "TN" is only in the wide non-active group, and "A" only in its own, so a row cannot take losses
// both as a collectable and as another gain in the same run of passes.
bool InGroup(TChoiceGroup g, const QString& type) {
  switch (g) {
    case TChoiceGroup::N: return IsNonActive(type);
    case TChoiceGroup::NPlus: return IsNonActive(type) || type == u"TN";
    case TChoiceGroup::Active: return IsActiveType(type);
    case TChoiceGroup::A: return type == u"A";
  }
  return false;
}
bool NoOrIndexed(const TCGTChoiceRowValues& v) { return v.Choice == u"No" || v.Method == u"Indexed"; }
bool NoOrDiscount(const TCGTChoiceRowValues& v) { return v.Choice == u"No" || v.Method == u"Discount"; }
// The method is still to be picked, and both gains are there to compare.
bool OpenChoice(const TCGTChoiceRowValues& v) {
  return v.Choice == u"Yes" && v.Method == u"None" && v.I > 0 && v.D > 0;
}
}  // namespace

namespace {
// The passes write one applied-loss column; what is left of the losses follows every write (the
// column's total kept as it changes, not summed again for every row).
class TAppliedColumn {
 public:
  TAppliedColumn(std::vector<TCGTChoiceRow>& rows, int col, TMoneyUnits available)
      : FCol(col), FAvailable(available), FSum(ChoiceColumnSum(rows, col)) {}
  // Worked out afresh on each call, so a row sees what the rows before it have taken.
  TMoneyUnits Left() const { return FAvailable - ChoiceTruncated(FSum); }
  void Put(TCGTChoiceRow& row, TMoneyUnits amount) {
    const QString text = PlainAmount(amount);
    // Adds only the difference, so writing a row twice does not count it twice: replacing 100 by
    // 150 moves the sum by 50.
    FSum += NumberCellUnits(text) - NumberCellUnits(row[FCol]);
    row[FCol] = text;
  }

 private:
  int FCol;
  TMoneyUnits FAvailable, FSum;
};
}  // namespace

// Works only on rows of type "A" that are not deferred. The order is fixed gains taxed in full,
// then open choices, then discount gains, because Recalculate halves a discount gain, so that a
// dollar of loss saves only half a dollar there.
void TCGTChoices::ApplyCollectableLosses(TPassOrder& order) {
  TAppliedColumn column(Rows, CGTCol::CollectableLossApplied, CurrentCollectableLosses + PriorCollectableLosses);
  auto pass = [&](auto&& action) {
    for (const size_t r : order.Rows()) {
      if (ChoiceRowType(Rows[r]) != u"A") continue;  // the rest of the row is read only where it counts
      const TCGTChoiceRowValues v = Read(static_cast<int>(r));
      if (v.Deferred()) continue;
      // The amount left is read for each row just before the action, after the writes of earlier
      // rows.
      action(Rows[r], v, column.Left());
    }
  };
  // Takes what is left against a gain, up to the gain.
  auto take = [&](TCGTChoiceRow& row, TMoneyUnits gain, TMoneyUnits left) {
    // Writes the smaller of the gain and what is left. When nothing is left the cell stays empty
    // and no zero is written.
    if (!(gain > 0)) return;
    if (left >= gain)
      column.Put(row, gain);
    else if (left > 0)
      column.Put(row, left);
  };
  pass([&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
    if (NoOrIndexed(v)) take(row, v.I, left);
  });
  pass([&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
    if (v.Choice == u"No") take(row, v.O, left);
  });
  // Open choices are visited from the lowest factor up, so the losses reach first the rows whose
  // indexed gain is smallest beside the discount gain.
  order.ByFactor();
  pass([&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
    if (!OpenChoice(v)) return;
    // What is left covers the whole indexed gain, so choosing it brings the net gain to zero.
    if (left >= v.I) {
      row[CGTCol::Method] = QStringLiteral("Indexed");
      column.Put(row, v.I);
    } else {
      // Compares the two net gains, doubled to avoid halves. With 400 indexed, 1000 discount and
      // 100 left, 900 is more than 600, so indexed wins with 300 against 450. With 600 discount,
      // 500 is not more than 600, so discount wins with 250 against 300. A tie goes to discount.
      row[CGTCol::Method] = (v.D - left) > (v.I - left) * 2 ? QStringLiteral("Indexed") : QStringLiteral("Discount");
      column.Put(row, left);
    }
  });
  pass([&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
    if (NoOrDiscount(v)) take(row, v.D, left);
  });
  // ApplyOtherLosses goes on with the same order object, so its first passes visit the rows by
  // source.
  order.BySource();
}

// Serves non-active gains, then active ones, then type "A" last, since those may already bear
// collectable losses. It must follow ApplyCollectableLosses, whose results it reads through Read.
void TCGTChoices::ApplyOtherLosses(TPassOrder& order) {
  TAppliedColumn column(Rows, CGTCol::OtherLossApplied, CurrentOtherLosses + PriorOtherLosses);
  auto pass = [&](TChoiceGroup group, auto&& action) {
    for (const size_t r : order.Rows()) {
      if (!InGroup(group, ChoiceRowType(Rows[r]))) continue;  // the rest is read only where it counts
      const TCGTChoiceRowValues v = Read(static_cast<int>(r));
      if (v.Deferred()) continue;
      action(Rows[r], v, column.Left());
    }
  };
  auto write = [&](TCGTChoiceRow& row, TMoneyUnits amount) { column.Put(row, amount); };
  // Rule M: what is left against a gain, less the collectable losses the gain already bears.
  auto ruleM = [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits gain, TMoneyUnits left,
                   bool discount) {
    // MakeAllChoices has emptied the collectable cells, and only "A" rows have been refilled, so
    // v.C is zero in the groups that use this rule. It then comes down to the smaller amount: a
    // gain of 500 takes 500 when 800 is left and 300 when 300 is left.
    if (!(gain > 0)) return;
    if (left >= gain || left + v.C >= gain)
      write(row, gain - v.C);
    else if (left > 0)
      write(row, discount ? left - v.C : left);
  };
  // Rule Ch: the method choice of a row that needs one, with what is left.
  auto ruleCh = [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
    // Uses the same comparison of net gains as the collectable choices. Setting the method here
    // also settles which of the later passes the row takes part in.
    if (!OpenChoice(v)) return;
    if (left >= v.I) {
      row[CGTCol::Method] = QStringLiteral("Indexed");
      write(row, v.I - v.C);
    } else if (v.D - left > (v.I - left) * 2) {
      row[CGTCol::Method] = QStringLiteral("Indexed");
      write(row, left - v.C);
    } else {
      row[CGTCol::Method] = QStringLiteral("Discount");
      write(row, left);
    }
  };
  // Rule K: what is left of a collectable gain after its collectable losses.
  auto ruleK = [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits gain, TMoneyUnits left) {
    if (!(gain > 0)) return;
    // With a gain of 500 that already bears 200 of collectable losses, at most 300 more is
    // applied, however much is left. This keeps the net gain from going negative.
    write(row, gain - v.C > left ? left : gain - v.C);
  };
  const auto byFactor = [&order] { order.ByFactor(); };
  const auto bySource = [&order] { order.BySource(); };
  // Non-active gains first, then active-asset gains; within each indexed and other gains before
  // the method choices, discount gains last.
  for (TChoiceGroup group : {TChoiceGroup::N, TChoiceGroup::Active}) {
    // Rows of type "TN" take part only in the passes for other and discount gains, not in those
    // for indexed gains or method choices.
    const TChoiceGroup wide = group == TChoiceGroup::N ? TChoiceGroup::NPlus : TChoiceGroup::Active;
    pass(group, [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
      if (NoOrIndexed(v)) ruleM(row, v, v.I, left, false);
    });
    pass(wide, [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
      if (v.Choice == u"No") ruleM(row, v, v.O, left, false);
    });
    byFactor();
    pass(group, ruleCh);
    pass(wide, [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
      if (NoOrDiscount(v)) ruleM(row, v, v.D, left, true);
    });
    // Undoes the factor order so that the next group again begins by source.
    bySource();
  }
  // Then what is left of the collectable gains.
  pass(TChoiceGroup::A, [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
    // No choice rule is needed for this group: ApplyCollectableLosses has already set a method for
    // every open "A" row that is not deferred.
    if (NoOrIndexed(v)) ruleK(row, v, v.I, left);
  });
  pass(TChoiceGroup::A, [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
    if (v.Choice == u"No") ruleK(row, v, v.O, left);
  });
  byFactor();
  pass(TChoiceGroup::A, [&](TCGTChoiceRow& row, const TCGTChoiceRowValues& v, TMoneyUnits left) {
    if (NoOrDiscount(v)) ruleK(row, v, v.D, left);
  });
}

void TCGTChoices::ChooseRemainingMethods() {
  // Covers rows the passes did not settle, such as deferred ones. Losses play no part: 900
  // discount against 400 indexed gives indexed, as 400 is less than 450, while 800 against 400 is
  // a tie and gives discount.
  for (int r = 0; r < static_cast<int>(Rows.size()); ++r) {
    const TCGTChoiceRowValues v = Read(r);
    if (v.Choice == u"Yes" && v.Method == u"None")
      Rows[static_cast<size_t>(r)][CGTCol::Method] =
          v.D > v.I * 2 ? QStringLiteral("Indexed") : QStringLiteral("Discount");
  }
}

// Applied losses are worked out again from nothing, but a method already chosen stays and steers
// the passes. To have the methods picked anew, they must be cleared first, as Reset does.
void TCGTChoices::MakeAllChoices() {
  for (TCGTChoiceRow& row : Rows)
    for (int c :
         {CGTCol::CollectableLossApplied, CGTCol::NotRead, CGTCol::OtherLossApplied, CGTCol::TransferredLossApplied})
      row[c].clear();
  // Created after the cells are cleared and before any pass, because it reads its sort keys from
  // the rows at this point.
  TPassOrder order(Rows);
  ApplyCollectableLosses(order);
  ApplyOtherLosses(order);
  // Has to wait until both sets of passes are done. Their indexes refer to the old places, so the
  // order object is of no use afterwards.
  PlaceRows(Rows, order.Rows());
  ChooseRemainingMethods();
  // Needs every method in place, as a row with an open choice gets no net gain. Running before the
  // sort, it writes list 801 in the order the passes left.
  Recalculate();
  SortRows({CGTCol::Loss, CGTCol::IsActive, CGTCol::Description});
}

// Starts again from the sources, so changes in the rows that have not been stored are lost. The
// cleared cells exist only in this table until StoreChoicesInSources is called.
void TCGTChoices::Reset(bool clearCollectable, bool clearOther) {
  Load();
  for (TCGTChoiceRow& row : Rows) {
    row[CGTCol::Method].clear();
    row[CGTCol::WantToDefer].clear();
    if (clearCollectable) row[CGTCol::CollectableLossApplied].clear(), row[CGTCol::NotRead].clear();
    if (clearOther) row[CGTCol::OtherLossApplied].clear(), row[CGTCol::TransferredLossApplied].clear();
  }
  Recalculate();
}

// Handles losses still applied after the losses themselves have gone, for each kind on its own.
// The result tells the caller that the rows were reloaded.
bool TCGTChoices::DropLossesThatDoNotExist() {
  bool reset = false;
  if (AppliedTotal(CGTCol::CollectableLossApplied) > 0 && CurrentCollectableLosses == 0 &&
      PriorCollectableLosses == 0) {
    Reset(true, false);
    // Must be stored before the second test, because another Reset would load the rows again from
    // the sources and bring back the cells just cleared.
    StoreChoicesInSources();
    reset = true;
  }
  if (AppliedTotal(CGTCol::OtherLossApplied) > 0 && CurrentOtherLosses == 0 && PriorOtherLosses == 0) {
    Reset(false, true);
    StoreChoicesInSources();
    reset = true;
  }
  return reset;
}

// ---- the check ----------------------------------------------------------------------------------

TCGTChoiceCheck TCGTChoices::Check() const {
  // Returns the first problem found: first those of single rows, with the row index, then those of
  // the totals.
  TMoneyUnits collectableNet, otherNet;
  std::vector<std::optional<TMoneyUnits>> nets(Rows.size());  // each row's net gain, read once
  for (size_t r = 0; r < Rows.size(); ++r) {
    const QString net = Rows[r][CGTCol::NetGain].trimmed();
    if (net.isEmpty()) continue;
    nets[r] = TextUnits(net);
    (ChoiceRowType(Rows[r]) == u"A" ? collectableNet : otherNet) += *nets[r];
  }
  for (int r = 0; r < static_cast<int>(Rows.size()); ++r) {
    // Only the choice, the method and the net gain count here: the other amounts are not read.
    const TCGTChoiceRow& row = Rows[static_cast<size_t>(r)];
    const QString method = row[CGTCol::Method].trimmed();
    if (row[CGTCol::ChoiceRequired].trimmed() == u"Yes" && method != u"Indexed" && method != u"Discount")
      return {QStringLiteral("You must choose the method you wish to use."), r};
    // The small margin lets an amount as close to zero as the entered-zero marker pass.
    if (const std::optional<TMoneyUnits>& net = nets[static_cast<size_t>(r)]; net && *net < -kChoiceMarker)
      return {QStringLiteral("A loss applied cannot result in a negative gain."), r};
  }
  // Collectable losses are held only against collectable gains, while the test below holds other
  // losses against both kinds. If too much is applied, the amount remaining is negative, so this
  // passes and the later comparison reports it.
  if (CollectableLossesRemaining() > kChoiceMarker && collectableNet > kChoiceMarker)
    return {QStringLiteral("Collectable losses must be applied until available collectable gains are exhausted.")};
  if (OtherLossesRemaining() > kChoiceMarker && (otherNet > kChoiceMarker || collectableNet > kChoiceMarker))
    return {QStringLiteral("Losses must be applied until available gains are exhausted.")};
  if (CurrentCollectableLosses + PriorCollectableLosses < AppliedTotal(CGTCol::CollectableLossApplied))
    return {QStringLiteral("Collectable losses applied cannot be more than available.")};
  if (CurrentOtherLosses + PriorOtherLosses < AppliedTotal(CGTCol::OtherLossApplied))
    return {QStringLiteral("Other losses applied cannot be more than available.")};
  // The applied amount has to match exactly, so too little and too much each have their own
  // message.
  const TMoneyUnits transferred = AppliedTotal(CGTCol::TransferredLossApplied);
  if (transferred < TransferredLosses)
    return {
        QStringLiteral("Check Capital losses transferred in. Losses cannot be transferred in unless they can be "
                       "applied.")};
  if (transferred > TransferredLosses)
    return {QStringLiteral("Check Capital losses transferred in applied. Capital losses transferred in applied "
                           "cannot be more than available.\rIf necessary click Back and adjust the amount of capital "
                           "losses transferred in.\rTotal capital losses transferred in applied are ") +
            CGTAmountCell(transferred)};
  return {};
}

// ---- the screen mode ----------------------------------------------------------------------------

TCGTChoiceScreenMode TCGTChoices::UpdateScreenMode() const {
  // Besides returning the mode it ticks fields: 2659 for a choice or for losses, 2617 for losses
  // only. It does not untick them when the condition no longer holds.
  TCGTChoiceScreenMode m;
  m.CollectableLosses = CurrentCollectableLosses > 0 || PriorCollectableLosses > 0;
  m.OtherLosses = CurrentOtherLosses > 0 || PriorOtherLosses > 0;
  bool collectableGain = false;
  for (const TCGTChoiceRow& row : Rows) {
    m.IndexedCell = m.IndexedCell || !row[CGTCol::IndexedGain].isEmpty();
    m.DiscountCell = m.DiscountCell || !row[CGTCol::DiscountGain].isEmpty();
    m.OtherCell = m.OtherCell || !row[CGTCol::OtherGain].isEmpty();
    if (row[CGTCol::ChoiceRequired] == u"Yes") {
      m.ChoiceRequired = true;
      SetFieldChecked(2659);
    }
    if (row[CGTCol::AssetTypeCode].trimmed() == u"A" &&
        (ChoiceCellUnits(row[CGTCol::IndexedGain]) > 0 || ChoiceCellUnits(row[CGTCol::DiscountGain]) > 0 ||
         ChoiceCellUnits(row[CGTCol::OtherGain]) > 0))
      collectableGain = true;
    // A loss cell of "0" does not count as a loss row.
    if (const QString loss = row[CGTCol::Loss].trimmed(); !loss.isEmpty() && loss != u"0") {
      m.LossRow = true;
      SetFieldChecked(2659);
      SetFieldChecked(2617);
    }
  }
  // Prior losses matter only if there is a gain to set them against: field 920 needs a gain of
  // type "A", while field 921 accepts any filled gain cell.
  if ((FieldNotEmpty(920) && collectableGain) ||
      (FieldNotEmpty(921) && (m.IndexedCell || m.DiscountCell || m.OtherCell))) {
    SetFieldChecked(2659);
    SetFieldChecked(2617);
  }
  return m;
}

// ---- storing --------------------------------------------------------------------------------------

void TCGTChoices::StoreChoicesInSources() const {
  const bool wasModified = DataModified;
  bool changed = false;
  auto setList = [&changed](int field, const QStringList& lines) {
    // Writes only when the lines differ, and tells the caller whether it did, so storing unchanged
    // choices does not mark the data as modified.
    const QStringList* old = GetFieldLst(field);
    if (old && *old == lines) return false;
    changed = true;
    SetFieldLst(field, lines);
    return true;
  };

  // Works on copies that are written back whole further down. A missing list gives an empty copy,
  // on which the range tests below let nothing be written.
  QStringList distributions = GetFieldLst(1215) ? *GetFieldLst(1215) : QStringList();
  QStringList manual = GetFieldLst(1201) ? *GetFieldLst(1201) : QStringList();
  // The rows that go into worksheets, by worksheet (kind and number) in the order of the rows.
  struct TWorksheetRow {
    int kind, number;
    const TCGTChoiceRow* row;
  };
  std::vector<TWorksheetRow> worksheetRows;

  for (const TCGTChoiceRow& row : Rows) {
    const QString source = row[CGTCol::SourceField].trimmed();
    const int sourceRow = SourceCellNumber(row[CGTCol::SourceRow].trimmed());
    const QString code = row[CGTCol::RowCode].trimmed();
    if (source == u"1215") {
      const TTrustCategory* cat = TrustCategoryOf(code);
      if (!cat) continue;
      // Trust rows carry no choice, so only their three loss cells go back. For row 2 with code
      // "A2", the first is 2 * 41 + 11 = 93.
      for (int k = 0; k < 3; ++k)
        if (const int at = sourceRow * kDistributions.width + cat->lossCells[k]; at >= 0 && at < distributions.size())
          distributions[at] = row[kAppliedColumns[k]];
    } else if (source == u"1201") {
      if (code != u"C") continue;
      for (int c : {CGTCol::Method, CGTCol::WantToDefer, CGTCol::CollectableLossApplied, CGTCol::OtherLossApplied,
                    CGTCol::TransferredLossApplied})
        if (const int at = sourceRow * kManualRows.width + c; at >= 0 && at < manual.size()) manual[at] = row[c];
    } else {
      bool ok = false;
      const int kind = SourceCellNumber(source, &ok);
      // A source that is not a number, or a row below 1, names no worksheet.
      if (!ok || sourceRow < 1) continue;
      worksheetRows.push_back({kind, sourceRow, &row});
    }
  }
  // Brings the rows of one worksheet together, which the grouping loop below depends on. Being
  // stable, it keeps their table order, so the later row still wins.
  std::stable_sort(worksheetRows.begin(), worksheetRows.end(), [](const TWorksheetRow& a, const TWorksheetRow& b) {
    return std::pair(a.kind, a.number) < std::pair(b.kind, b.number);
  });
  if (GetFieldLst(1215)) setList(1215, distributions);
  if (GetFieldLst(1201)) setList(1201, manual);
  bool windowHeld = false;  // a worksheet is left selected, not stored
  // The fields a worksheet's choices go into, read first alone: a worksheet that holds its choices
  // already, stored as it was loaded, is left as it stands.
  static constexpr TWindowFieldSet kChoiceFields{1145, 1129};
  const QString heading = QStringLiteral("Losses Applied"), blank = QStringLiteral(" ");
  for (auto group = worksheetRows.begin(); group != worksheetRows.end();) {
    const int kind = group->kind, number = group->number;
    auto end = group;
    // Each row's applied losses go into its lines of the worksheet's list of losses, later rows
    // over earlier ones; the method is the last disposal's or receipt's.
    QVarLengthArray<std::pair<int, const QString*>, 8> applied;
    // Stays null when the worksheet has only trust rows, and field 1145 is then left alone.
    const QString* chosenMethod = nullptr;
    for (; end != worksheetRows.end() && end->kind == kind && end->number == number; ++end) {
      const TCGTChoiceRow& row = *end->row;
      const QString code = row[CGTCol::RowCode].trimmed();
      const int* lines = code == u"C"            ? kDisposalLines
                         : code == u"B"          ? kReceiptLines
                         : TrustCategoryOf(code) ? TrustCategoryOf(code)->lossLines
                                                 : nullptr;
      if (!lines) continue;
      for (int k = 0; k < 3; ++k) applied.append({lines[k], &row[kAppliedColumns[k]]});
      if (code == u"C" || code == u"B") chosenMethod = &row[CGTCol::Method];
    }
    // Moved on before any of the continue statements below, or the loop would meet the same
    // worksheet again without end.
    group = end;
    if (!IsStorableWorksheetNumber(number)) continue;
    // The list's lines: the heading, blanks, and each row's applied losses on its lines.
    std::array<const QString*, kLossListLines> line;
    // Pointers are enough for the comparison, so the list of texts is built only if it must be
    // written. The blank is one space, which ListLine trims to nothing when the list is read back.
    line.fill(&blank);
    line[0] = &heading;
    for (const auto& [at, text] : applied)
      if (at >= 0 && at < kLossListLines) line[static_cast<size_t>(at)] = text;
    SelectWorksheetFields(kind, number, kChoiceFields);
    const QStringList* held = GetFieldLst(1129);
    bool same = held && held->size() == kLossListLines && (!chosenMethod || *chosenMethod == GetFieldStr(1145));
    for (int at = 0; same && at < kLossListLines; ++at) same = held->at(at) == *line[static_cast<size_t>(at)];
    if (same && WorksheetStoredAsLoaded(kind, number)) {
      windowHeld = true;
      continue;
    }
    QStringList losses;
    losses.reserve(kLossListLines);
    for (const QString* text : line) losses << *text;
    // The first selection asked for just two fields; the worksheet is now selected in full before
    // it is changed and stored.
    SelectWorksheet(kind, number);
    bool rewritten = false;
    if (chosenMethod && *chosenMethod != GetFieldStr(1145)) {
      changed = rewritten = true;
      SetFieldStr(1145, *chosenMethod, false);
    }
    // The call stands on the left so that the list is written even when the method has already set
    // the flag.
    rewritten = setList(1129, losses) || rewritten;
    // A worksheet that holds its choices already would be stored just as it stands.
    windowHeld = !rewritten && WorksheetStoredAsLoaded(kind, number);
    if (!windowHeld) StoreWorksheet(kind, number);
  }
  // Balances the worksheets that were selected but not stored, once after the loop.
  if (windowHeld) ReleaseWorksheetWindow();
  SaveTable();
  // Can only switch the flag on: a change pending from before, one made here or one marked by
  // SaveTable all keep it set.
  DataModified = wasModified || changed || DataModified;
}

// Compares the stored cells with the rows in place first, which avoids building the whole list
// when nothing has changed.
void TCGTChoices::SaveTable() const {
  // A table that holds these rows already is left as it is.
  if (const QStringList* old = GetFieldLst(803)) {
    qsizetype at = 0;
    bool same = true;
    for (const TCGTChoiceRow& row : Rows) {
      if (row.IsBlank()) continue;
      // The size test must come first, as the comparison reads a full row of cells from the stored
      // list.
      if (at + CGTCol::ColumnCount > old->size() ||
          !std::equal(row.Cells.begin(), row.Cells.end(), old->begin() + at)) {
        same = false;
        break;
      }
      at += CGTCol::ColumnCount;
    }
    // A stored list with cells left over held more rows than there are now, so it must be
    // rewritten.
    if (same && at == old->size()) return;
  }
  QStringList cells;
  cells.reserve(static_cast<qsizetype>(Rows.size()) * CGTCol::ColumnCount);
  for (const TCGTChoiceRow& row : Rows)
    if (!row.IsBlank()) cells.append(QStringList(row.Cells.begin(), row.Cells.end()));
  if (const QStringList* old = GetFieldLst(803); old && *old == cells) return;
  // With no rows and no stored list, an empty list is not created.
  if (!GetFieldLst(803) && cells.isEmpty()) return;
  SetFieldLst(803, cells);
  DataModified = true;
}

// ---- sorting ----------------------------------------------------------------------------------

bool TCGTChoices::SortRows(std::initializer_list<int> columns) {
  // False means that a cell in a number column could not be read, and the rows have not moved.
  // Callers that ignore the result keep the old order.
  const std::optional<TChoiceSortKeys> keys = ChoiceSortKeys(Rows, columns);
  if (!keys) return false;
  std::vector<size_t> order(Rows.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  SortChoiceOrder(order, *keys);
  PlaceRows(Rows, order);
  return true;
}
