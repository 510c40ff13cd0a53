/*
 * Loads the depreciation, pool, project and forestry sections from worksheets of fixed kinds. Each
 * load empties its collection, opens a TWorksheetView on a worksheet where it needs one, and reads
 * fields and table cells while that view is in scope. The templates in the unnamed namespace hold
 * the shared loops, and the members mostly supply a kind, a table number and a row width. Row
 * lists cover the plain values; Calc values are set by hand here. Rental headers and the scheme
 * deduction have loads of their own.
 */
#include "DepreciationSections.h"

#include "CalcFields.h"
#include "FieldStore.h"
#include "QivoMath.h"
#include "WorksheetView.h"
#include "Worksheets.h"

#include <cmath>

// Collections with no values beside their items use the empty list TNoOwnRows. The NPP classes
// take the PP row lists, so a row changed there changes both kinds of business.
QIVO_PROPS(TDepreciation, QIVO_ROWS_TDepreciation)
QIVO_PROPS(TDepreciationCollection, QIVO_ROWS_TDepreciationCollection)
QIVO_PROPS(TLowValuePool, QIVO_ROWS_TLowValuePool)
QIVO_PROPS(TLowValuePoolCollection, QIVO_ROWS_TLowValuePoolCollection)
QIVO_PROPS(TDeductionforPPQ, QIVO_ROWS_TDeductionforPPQ)
QIVO_PROPS(TDeductionforPPQCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TDeductionforPPQCostElement, QIVO_ROWS_TDeductionforPPQCostElement)
QIVO_PROPS(TDeductionforPPQCostElementCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TBusinessDeductionPP, QIVO_ROWS_TBusinessDeductionPP)
QIVO_PROPS(TBusinessDeductionPPCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TBusinessDeductionPPCostElement, QIVO_ROWS_TBusinessDeductionPPCostElement)
QIVO_PROPS(TBusinessDeductionPPCostElementCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TBusinessDeductionNPP, QIVO_ROWS_TBusinessDeductionPP)
QIVO_PROPS(TBusinessDeductionNPPCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TBusinessDeductionNPPCostElement, QIVO_ROWS_TBusinessDeductionPPCostElement)
QIVO_PROPS(TBusinessDeductionNPPCostElementCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TDepreciationRentalHeader, QIVO_ROWS_TDepreciationRentalHeader)
QIVO_PROPS(TDepreciationRentalHeaderCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TDepreciationRental, QIVO_ROWS_TDepreciationRental)
QIVO_PROPS(TDepreciationRentalCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TBusinessGeneralSTSPool, QIVO_ROWS_TBusinessGeneralSTSPool)
QIVO_PROPS(TBusinessGeneralSTSPoolCollection, QIVO_ROWS_TBusinessGeneralSTSPoolCollection)
QIVO_PROPS(TBusinessSTSImmediateWriteOff, QIVO_ROWS_TBusinessSTSImmediateWriteOff)
QIVO_PROPS(TBusinessSTSImmediateWriteOffCollection, QIVO_ROWS_TBusinessSTSImmediateWriteOffCollection)
QIVO_PROPS(TBusinessLongLifeSTSPool, QIVO_ROWS_TBusinessLongLifeSTSPool)
QIVO_PROPS(TBusinessLongLifeSTSPoolCollection, QIVO_ROWS_TBusinessLongLifeSTSPoolCollection)
QIVO_PROPS(TFMISIncome, QIVO_ROWS_TFMISIncome)
QIVO_PROPS(TFMISIncomeCollection, QIVO_ROWS_TFMISIncomeCollection)
QIVO_PROPS(TFMISIncomeInitial, QIVO_ROWS_TFMISIncomeInitial)
QIVO_PROPS(TFMISIncomeInitialCollection, QIVO_ROWS_TNoOwnRows)
QIVO_PROPS(TFMISDeduction, QIVO_ROWS_TFMISDeduction)

namespace {
constexpr int kLowValuePoolKind = 5, kProjectPoolKind = 16, kPoolsKind = 17, kForestryKind = 1710;
// Both ends are included, which gives 100 possible asset kinds, 1725 to 1824.
constexpr int kRentalKind = 4, kFirstRentalAssetKind = 1725, kLastRentalAssetKind = 1824;

// The decline in value the worksheet worked out under the method whose box is ticked (722 for
// prime cost, 723 for diminishing value); cleared otherwise. The opening adjustable value it is
// worked out from has a line of its own.
void LoadMethod(TQivoDoubleField& value, int methodBox, int decline, const TElsTagMap* tagMap) {
  // The box and the decline are read from the same worksheet, so the caller's view must still be
  // open.
  if (FieldChecked(methodBox)) {
    LoadAmountField(tagMap, value, decline, true);
  } else {
    value.Clear();
    value.ELSTag.clear();
  }
}

template <class TAsset>
void LoadMethods(TAsset& asset, const TElsTagMap* tagMap) {
  // Each box is tested independently: with neither ticked, both values end up cleared.
  LoadMethod(asset.PrimeCost, 745, 722, tagMap);
  LoadMethod(asset.DiminishingValue, 1115, 723, tagMap);
}

// One item per whole group of `width` lines of a list (the rest ignored); `fill` gives each
// item what its cells do not.
template <class TCollection, class Fill>
void AddCellRows(TCollection& collection, const QStringList* list, int width, Fill fill) {
  // A missing list adds nothing. Items are appended, so the caller has to clear the collection
  // first.
  if (!list) return;
  // Integer division drops a cut-off row: 10 cells at width 4 give 2 rows, and the last 2 cells
  // are not read.
  const qsizetype rows = list->size() / width;
  for (qsizetype r = 0; r < rows; ++r) {
    auto& item = collection.Add();
    fill(item);
    LoadCells(item, list, r * width);
  }
}

// The project pools of a kind, one item per worksheet.
template <class TCollection>
void LoadProjects(TCollection& collection, int kind, const TElsTagMap* tagMap) {
  // ControlBandId ties a project to its cost elements, which carry the same worksheet number in
  // ControlDataBandId.
  LoadWorksheetItems(collection, kind, tagMap, [](auto& project, int n) { project.ControlBandId.Load(n); });
}

// The cost elements of every project of a kind (list 711 of each worksheet, 4 cells a row),
// each with its project's number.
template <class TCollection>
void LoadCostElements(TCollection& collection, int kind) {
  // Cleared once, ahead of the loop, because the rows of all projects gather in one collection.
  collection.Clear();
  const int count = GetWorksheetCount(kind);
  for (int n = 1; n <= count; ++n) {
    // The view is never used by name, but it must live through the next statement: it makes list
    // 711 that of worksheet n.
    const TWorksheetView view(kind, n);
    AddCellRows(collection, GetFieldLst(711), 4, [n](auto& item) { item.ControlDataBandId.Load(n); });
  }
}

// A small business pool: its values and the rows of its table, `width` cells a row. Rows are
// taken while a row starts before the table's last line; a last row cut short reads its
// missing cells as empty.
template <class TCollection>
void LoadPool(TCollection& collection, const TElsTagMap* tagMap, int table, int width) {
  collection.Clear();
  if (!HasWorksheets(kPoolsKind)) return;
  const TWorksheetView view(kPoolsKind, 1);
  // The collection's own values come from the worksheet too, so this has to follow the opening of
  // the view.
  LoadRows(collection, tagMap);
  const QStringList* list = GetFieldLst(table);
  if (!list || list->isEmpty()) return;
  // At width 8, 16 cells give 2 rows, 17 cells still give 2, because the lone last cell starts no
  // row, and 18 give 3.
  for (qsizetype r = 0; r < list->size() - 1; r += width) LoadCells(collection.Add(), list, r);
}

// The total income of a scheme: the amount of 714, or 0 when it is blank.
template <class TScheme>
void LoadTotalIncome(TScheme& scheme, const TElsTagMap* tagMap) {
  if (FieldNotEmpty(714)) {
    LoadAmountField(tagMap, scheme.TotalIncome, 714, false);
  } else {
    // The substituted zero carries no lodgment tag.
    scheme.TotalIncome.Load(0);
    scheme.TotalIncome.ELSTag.clear();
  }
}

// The schemes of one participant type, one item per matching worksheet.
template <class TCollection>
void LoadSchemes(TCollection& collection, const TElsTagMap* tagMap, const QString& participant,
                 bool* cgtEvent = nullptr) {
  collection.Clear();
  const int count = GetWorksheetCount(kForestryKind);
  for (int n = 1; n <= count; ++n) {
    const TWorksheetView view(kForestryKind, n);
    // Tested before the participant filter, so an event on any scheme's worksheet counts, whatever
    // its participant type. The flag is only ever raised here; the caller starts it at false.
    if (cgtEvent && GetFieldStr(712) == QLatin1String("Yes")) *cgtEvent = true;
    // The match is exact, so a worksheet with a blank or different type yields no item.
    if (GetFieldStr(711) != participant) continue;
    auto& scheme = collection.Add();
    LoadRows(scheme, tagMap);
    LoadTotalIncome(scheme, tagMap);
  }
}
}  // namespace

void TDepreciationCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  // Form has to be set before loading; any value other than Business takes the other branch.
  if (Form == Business)
    LoadBusiness(tagMap);
  else
    LoadOtherWorkRelated(tagMap);
}

namespace {
// Shared by both forms, which differ only in worksheet kind and title.
void LoadDepreciation(TDepreciationCollection& assets, int kind, const QString& title, const TElsTagMap* tagMap) {
  assets.Clear();
  if (GetWorksheetCount(kind) == 0) return;
  assets.Title.Load(title);
  LoadWorksheetItems(assets, kind, tagMap, [tagMap](TDepreciation& asset, int) { LoadMethods(asset, tagMap); });
}
}  // namespace

void TDepreciationCollection::LoadBusiness(const TElsTagMap* tagMap) {
  LoadDepreciation(*this, 12, QStringLiteral("Depreciation - Business"), tagMap);
}

void TDepreciationCollection::LoadOtherWorkRelated(const TElsTagMap* tagMap) {
  LoadDepreciation(*this, 10, QStringLiteral("Depreciation - Other Work Related Deductions"), tagMap);
}

void TLowValuePoolCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  Clear();
  if (!HasWorksheets(kLowValuePoolKind)) return;
  const TWorksheetView view(kLowValuePoolKind, 1);
  // Field 712 is the worksheet's here, so the test has to come after the view is opened and before
  // anything is loaded.
  if (GetFieldVal(712, false) < 0) return;
  LoadRows(*this, tagMap);
  // All nine values of an asset come from cells, so there is nothing for the fill step to do. An
  // incomplete last row is dropped, unlike in LoadPool.
  if (FieldNotEmpty(711)) AddCellRows(*this, GetFieldLst(711), 9, [](TLowValuePool&) {});
}

void TDeductionforPPQCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadProjects(*this, kProjectPoolKind, tagMap);
}
// The tag map goes unused, since cost elements are read from table cells and have no tags in their
// row list.
void TDeductionforPPQCostElementCollection::LoadFromFieldStore(const TElsTagMap*) {
  LoadCostElements(*this, kProjectPoolKind);
}
// A project collection and its cost element collection must name the same kind, 602 here and 605
// for NPP, or the band numbers would join unrelated records.
void TBusinessDeductionPPCollection::LoadFromFieldStore(const TElsTagMap* tagMap) { LoadProjects(*this, 602, tagMap); }
void TBusinessDeductionPPCostElementCollection::LoadFromFieldStore(const TElsTagMap*) { LoadCostElements(*this, 602); }
void TBusinessDeductionNPPCollection::LoadFromFieldStore(const TElsTagMap* tagMap) { LoadProjects(*this, 605, tagMap); }
void TBusinessDeductionNPPCostElementCollection::LoadFromFieldStore(const TElsTagMap*) { LoadCostElements(*this, 605); }

void TDepreciationRentalHeaderCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  Clear();
  // The schedule's totals of the last property whose schedule was totalled; before the first,
  // the totals the return holds.
  TMoneyUnits totals[3] = {ToUnits(GetFieldVal(927)), ToUnits(GetFieldVal(928)), ToUnits(GetFieldVal(929))};
  const int properties = GetWorksheetCount(kRentalKind);
  for (int i = 1; i <= properties; ++i) {
    const TWorksheetView view(kRentalKind, i);
    // Field 744 of the property names the worksheet kind that holds its assets; a property whose
    // kind has no worksheets gets no header and leaves the running totals alone.
    const int kind = static_cast<int>(GetFieldRounded(744));
    if (!HasWorksheets(kind)) continue;
    TDepreciationRentalHeader& header = Add();
    // Blank parts add no space: texts A, blank and C give "Depreciation - Rental Property - A C".
    QString heading = QStringLiteral("Depreciation - Rental Property -");
    for (int f = 710; f <= 712; ++f)
      if (FieldNotEmpty(f)) heading += QLatin1Char(' ') + GetFieldStr(f);
    header.RentalHeader.Load(heading);
    LoadIntegerField(tagMap, header.WorksheetID, 744);
    const QString share = GetFieldStr(745);
    // Drops the last character, so the text must end in its percent sign: "50%" becomes 50. An
    // empty share counts as 0 and makes all three shares 0.
    const double percent = share.isEmpty() ? 0.0 : StrToNumber(share.chopped(1));
    // The totals of the property's depreciating assets, as the worksheet totals give them.
    if (kind >= kFirstRentalAssetKind && kind <= kLastRentalAssetKind) {
      const int assets = GetWorksheetCount(kind);
      const int fields[3] = {719, 720, 725};
      for (int t = 0; t < 3; ++t) {
        // Reset only when a schedule is about to be summed; a kind outside the rental range keeps
        // the totals already held.
        totals[t] = 0;
        // The worksheet index runs from 0 here, while TWorksheetView is given numbers from 1.
        // Amounts are added as money units and converted to double once, after the sum.
        for (int a = 0; a < assets; ++a) totals[t] += WorksheetUnits(kind, a, fields[t], false);
      }
    }
    const double assessable = FromUnits(totals[0]), deductible = FromUnits(totals[1]), total = FromUnits(totals[2]);
    const double part = percent / 100;
    // Stored as the percentage, such as 50, while the calculations use the fraction 0.5.
    header.PercentageShare.Load(percent);
    // With a 50% share of 101, the exact half is 50.5: the assessable share becomes 50, and a
    // deductible or total share of the same amount becomes 51.
    header.AssessableShare.Load(static_cast<double>(TQivoMath::Floor(assessable * part)));
    header.DeductibleShare.Load(static_cast<double>(TQivoMath::RoundHalfUp(part * deductible)));
    header.TotalShare.Load(static_cast<double>(TQivoMath::RoundHalfUp(part * total)));
    // These three are the whole property's amounts, before the share is applied.
    header.Assessable.Load(assessable);
    header.Deductible.Load(deductible);
    header.Total.Load(total);
  }
}

void TDepreciationRentalCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  Clear();
  // Walks the asset kinds directly instead of going through the properties, so items come out by
  // kind and then by worksheet number.
  for (int kind = kFirstRentalAssetKind; kind <= kLastRentalAssetKind; ++kind) {
    const int count = GetWorksheetCount(kind);
    for (int n = 1; n <= count; ++n) {
      const TWorksheetView view(kind, n);
      TDepreciationRental& asset = Add();
      // Holds the kind and not n, so it equals the WorksheetID of the rental header the asset
      // belongs under.
      asset.WorkSheetNumber.Load(kind);
      LoadRows(asset, tagMap);
      // The two method values are Calc rows, set here from the ticked boxes while the view is
      // open.
      LoadMethods(asset, tagMap);
    }
  }
}

void TBusinessGeneralSTSPoolCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  // The width must match the number of cell rows in the item's list: 8 for the general and
  // long-life pools, 6 for the immediate write-off.
  LoadPool(*this, tagMap, 745, 8);
}
void TBusinessSTSImmediateWriteOffCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadPool(*this, tagMap, 744, 6);
}
void TBusinessLongLifeSTSPoolCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  LoadPool(*this, tagMap, 746, 8);
}

void TFMISIncomeCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  // Read with no view opened in this method, unlike the scheme values, which come from worksheets.
  LoadIntegerField(tagMap, FMISIncome, 2465);
  CGTEventOccured.Clear();
  bool cgtEvent = false;
  LoadSchemes(*this, tagMap, QStringLiteral("Subsequent participant"), &cgtEvent);
  // Without forestry worksheets the answer stays cleared, which keeps "no schemes" apart from
  // "No".
  if (HasWorksheets(kForestryKind)) CGTEventOccured.Load(cgtEvent ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void TFMISIncomeInitialCollection::LoadFromFieldStore(const TElsTagMap* tagMap) {
  // Passes no flag, so CGT events are not looked at for initial participants.
  LoadSchemes(*this, tagMap, QStringLiteral("Initial participant"));
}

void TFMISDeduction::LoadFromFieldStore(const TElsTagMap*) {
  const QStringList* list = GetFieldLst(2430);
  if (!list) return;
  // Reads past the end give an empty string, which lets the last row be shorter than five cells.
  const auto cell = [list](qsizetype at) { return at < list->size() ? list->at(at) : QString(); };
  // Rounds to the nearest row count: 12 cells give 2 rows and 13 give 3. The thirteenth cell is
  // index 12, the code cell of the third row, so a cut-off row counts once it reaches its code.
  const qsizetype rows = static_cast<qsizetype>(std::nearbyint(static_cast<double>(list->size()) / 5));
  for (qsizetype r = 0; r < rows; ++r) {
    const QString code = cell(r * 5 + 2);
    if (code.isEmpty()) continue;
    RulingType.Load(code);
    // Code "AN" gets an empty year even when cell 3 holds one.
    YearOfProductRuling.Load(code == QLatin1String("AN") ? QString() : cell(r * 5 + 3));
    // Goes through a whole number and back, so the text is the number's own form and not the
    // cell's.
    Number.Load(QString::number(StrToWhole(cell(r * 5 + 4))));
    FMISDeductionTotal.Load(GetFieldAsText(2428));
    // The first row with a code wins; later rows are ignored.
    return;
  }
  // Reached when the table exists but no row has a code. Returning early on a missing table, by
  // contrast, keeps the earlier values.
  RulingType.Load(QString());
  YearOfProductRuling.Load(QString());
  Number.Clear();
  FMISDeductionTotal.Clear();
}
