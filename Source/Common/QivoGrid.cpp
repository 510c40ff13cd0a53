/*
 * Turns the flat string lists held in fields into rows of cells and back, guided by a
 * configuration resource. A grid id leads to a name, the name to a field number and a column
 * count, and the list is cut into rows of that width. Configuration and layouts are built once and
 * shared by all grids. The totals and the emptiness test load their own grid from the field, so
 * they see changes made to another grid object only after SaveToField.
 */
#include "QivoGrid.h"

#include "FieldStore.h"
#include "FieldTests.h"
#include "Identifiers.h"
#include "XMLResources.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {
// The id serves as the cell index within a row; a missing or non-numeric attribute reads as 0.
struct TGridColumnConfig {
  QString descriptor;
  int id = 0;
};

struct TGridConfig {
  QString id;
  int tag = 0;
  int colCount = 0;
  std::vector<TGridColumnConfig> columns;
};

// The grids of the first GridDef set of GRIDCONFIG, in document order, read once.
const std::vector<TGridConfig>& GridConfigs() {
  static const std::vector<TGridConfig> configs = [] {
    std::vector<TGridConfig> result;
    const TQivoXMLResource resource(QStringLiteral("GRIDCONFIG"), true);
    const QDomElement def = resource.FindNode(QStringLiteral("GridDef"));
    for (QDomElement g = def.firstChildElement(); !g.isNull(); g = g.nextSiblingElement()) {
      TGridConfig c;
      c.id = g.attribute(QStringLiteral("id"));
      c.tag = g.attribute(QStringLiteral("tag")).toInt();
      c.colCount = g.attribute(QStringLiteral("colcount")).toInt();
      for (QDomElement col = g.firstChildElement(QStringLiteral("Column")); !col.isNull();
           col = col.nextSiblingElement(QStringLiteral("Column")))
        c.columns.push_back({col.attribute(QStringLiteral("descriptor")), col.attribute(QStringLiteral("id")).toInt()});
      result.push_back(std::move(c));
    }
    return result;
  }();
  return configs;
}

bool IsTypedZero(const QString& text) { return text == QStringLiteral("0") || text == QStringLiteral("0.00"); }
}  // namespace

// ---- cells and collections ---------------------------------------------------------------

QString TQivoGridRow::CellText(int Col) const {
  // A column outside the row reads as empty, so callers need no check for short rows, and a total
  // counts such a cell as 0.
  return Col >= 0 && Col < Cells.Count() ? Cells.GetItem(Col).Value : QString();
}

TQivoGridRow& TQivoGridRowCollection::Insert(int Index) {
  // A negative index inserts in front and one past the end appends.
  const size_t at = static_cast<size_t>(std::clamp(Index, 0, Count()));
  return *FItems.emplace(FItems.begin() + static_cast<std::ptrdiff_t>(at));
}

void TQivoGridRowCollection::LoadFromList(const QStringList* List, int ColCount) {
  if (!List || ColCount <= 0) return;  // a grid without columns has no rows
  // The division drops an incomplete last row: 11 texts at 4 columns make 2 rows, and the last 3
  // texts are not loaded.
  const qsizetype rows = List->size() / ColCount;
  FItems.reserve(FItems.size() + static_cast<size_t>(rows));
  for (qsizetype r = 0; r < rows; ++r) {
    TQivoGridCellCollection& cells = Add().Cells;
    cells.Reserve(ColCount);
    for (int c = 0; c < ColCount; ++c) cells.Add().Value = List->at(r * ColCount + c);
  }
}

// ---- grid --------------------------------------------------------------------------------

namespace {
TTableLayout FindGridTableLayout(const QString& name) {
  TTableLayout layout;
  for (const TGridConfig& c : GridConfigs())
    if (c.id == name) layout = {c.tag, c.colCount};  // a later match wins
  return layout;
}
}  // namespace

TTableLayout GridTableLayout(TGridId grid) {
  // The configuration is read once, so is each grid's layout: the calculations ask for them on
  // every pass.
  static const std::array<TTableLayout, GRID_ID_COUNT> layouts = [] {
    std::array<TTableLayout, GRID_ID_COUNT> all{};
    for (int i = 0; i < GRID_ID_COUNT; ++i) all[static_cast<size_t>(i)] = FindGridTableLayout(GridIdName(TGridId(i)));
    return all;
  }();
  const int i = static_cast<int>(grid);
  // An id outside the table is looked up by name on each call instead of indexing past the array.
  return i >= 0 && i < GRID_ID_COUNT ? layouts[static_cast<size_t>(i)] : FindGridTableLayout(GridIdName(grid));
}

TQivoGrid::TQivoGrid(TGridId GridId, const QString& /*GridDef*/) {
  const TTableLayout layout = GridTableLayout(GridId);
  ColCount = layout.width;
  Tag = layout.field;
}

// Expects a grid without rows, because the loaded rows are added to those already present.
void TQivoGrid::LoadFromField() {
  HasData = false;
  const QStringList* list = GetFieldLst(Tag);
  if (!list || list->isEmpty()) return;
  // Set for any list that is not empty, even one too short to fill a single row.
  HasData = true;
  Rows.LoadFromList(list, ColCount);
}

void TQivoGrid::SaveToField() const {
  auto list = std::make_unique<QStringList>();
  qsizetype cells = 0;
  for (const TQivoGridRow& row : Rows) cells += row.Cells.Count();
  list->reserve(cells);
  // The cells go out row by row with no separator, so each row must hold exactly ColCount cells,
  // or the rows after it shift when the list is read back.
  for (const TQivoGridRow& row : Rows)
    for (int c = 0; c < row.Cells.Count(); ++c) list->append(row.Cells.GetItem(c).Value);
  SetFieldLst(Tag, std::move(list));
}

// The new row gets its full width of empty cells at once, which keeps the stored list in step with
// the column count.
void TQivoGrid::InsertRow(int Index) {
  TQivoGridRow& row = Rows.Insert(Index);
  row.Cells.Reserve(ColCount);
  for (int c = 0; c < ColCount; ++c) row.Cells.Add();
}

TTableView TQivoGrid::View() const {
  // Each row is padded or cut to ColCount cells here, whereas SaveToField writes the cells a row
  // really has.
  QStringList cells;
  for (const TQivoGridRow& row : Rows)
    for (int c = 0; c < ColCount; ++c) cells << row.CellText(c);
  return TTableView(cells, ColCount, 0);
}

int TQivoGrid::ColumnSign(int Col) const {
  int sign = 0;
  for (const TQivoGridRow& row : Rows) {
    const QString text = NumberChars(row.CellText(Col));
    sign = 0;
    if (text.isEmpty() || IsTypedZero(text)) continue;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (ok) sign = (v > 0) - (v < 0);
  }
  return sign;
}

// ---- utilities ---------------------------------------------------------------------------

std::unique_ptr<TQivoGrid> TQivoGridUtils::LoadGrid(TGridId GridId, const QString& GridDef) {
  auto grid = std::make_unique<TQivoGrid>(GridId, GridDef);
  grid->LoadFromField();
  return grid;
}

// The search ends at the first grid of that name, even when its columns lack the descriptor. The
// result 0 is also the index of the first cell, so callers must pass a descriptor that the
// configuration holds.
int TQivoGridUtils::ColumnIndex(const QString& Descriptor, TGridId GridId) {
  const QString name = GridIdName(GridId);
  for (const TGridConfig& c : GridConfigs()) {
    if (c.id != name) continue;
    for (const TGridColumnConfig& col : c.columns)
      if (col.descriptor == Descriptor) return col.id;
    return 0;
  }
  return 0;
}

double TQivoGridUtils::ColumnTotal(TGridId GridId, const QString& GridDef, const QString& Descriptor) {
  const auto grid = LoadGrid(GridId, GridDef);
  const int col = ColumnIndex(Descriptor, GridId);
  TMoneyUnits units;
  // Summing in units keeps binary fractions out of the total: 0.1 and 0.2 add up as 1000 + 2000 =
  // 3000 units, which is 0.3. A blank cell adds 0, and a text that is no amount throws
  // EConvertError.
  for (const TQivoGridRow& row : grid->Rows) units += CurrencyTextToUnits(row.CellText(col));
  return FromUnits(units);
}

void TQivoGridUtils::ColumnTotals(TGridId GridId, const QString& GridDef, TQivoGridDoubleArray& Totals,
                                  const QStringList& Descriptors) {
  // Every descriptor gets a slot, so Totals stays parallel to Descriptors and an empty descriptor
  // keeps 0.0. The grid is loaded once for all the columns.
  Totals.assign(static_cast<size_t>(Descriptors.size()), 0.0);
  const auto grid = LoadGrid(GridId, GridDef);
  for (qsizetype i = 0; i < Descriptors.size(); ++i) {
    if (Descriptors[i].isEmpty()) continue;
    const int col = ColumnIndex(Descriptors[i], GridId);
    TMoneyUnits units;
    for (const TQivoGridRow& row : grid->Rows) units += CurrencyTextToUnits(row.CellText(col));
    Totals[static_cast<size_t>(i)] = FromUnits(units);
  }
}

// A grid without rows counts as empty, while a cell holding "0" or a blank makes the column not
// empty.
bool TQivoGridUtils::ColumnIsEmpty(TGridId GridId, const QString& GridDef, const QString& Descriptor) {
  const auto grid = LoadGrid(GridId, GridDef);
  const int col = ColumnIndex(Descriptor, GridId);
  for (const TQivoGridRow& row : grid->Rows)
    if (!row.CellText(col).isEmpty()) return false;
  return true;
}
