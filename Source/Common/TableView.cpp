#include "TableView.h"

#include "FieldStore.h"
#include "Identifiers.h"
#include "QivoGrid.h"

#include <QHash>
#include <vector>

namespace {
// The column sums keep each cell's amount with a copy of the text it was read from, by the place
// of the cells and the column. A copy shares the text's data, and text data that is shared is
// never changed in place (a change to either text first copies it), while the kept copy holds
// the data where it is: so a cell whose text is at the kept copy's place, with its length, holds
// that same text, and its kept amount is exact. Any other cell (an edited one, a table rebuilt,
// or other cells that come to lie where freed ones were) is read again. Only a sum's reading of
// the texts is kept: it reads each cell as TextUnits does, in the same order.
struct TTableSumKey {
  const QString* cells = nullptr;  // where the list's cells lie: only finds the kept column
  qsizetype count = 0;
  int width = 0;
  int col = 0;
  bool operator==(const TTableSumKey&) const = default;
};

size_t qHash(const TTableSumKey& key, size_t seed = 0) noexcept {
  return qHashMulti(seed, static_cast<const void*>(key.cells), key.count, key.width, key.col);
}

struct TKeptTableColumn {
  std::vector<QString> texts;  // the texts read, row by row (copies: their data stays put)
  std::vector<TMoneyUnits> units;
};

// Enough for every column the calculations sum; tables rebuilt at each pass leave their columns
// behind, so the whole store is let go when it grows past that.
constexpr qsizetype kKeptTableColumnsMax = 512;

TMoneyUnits KeptColumnSum(const QStringList& cells, int width, int col, int rows) {
  thread_local QHash<TTableSumKey, TKeptTableColumn> kept;
  const TTableSumKey key{cells.constData(), cells.size(), width, col};
  auto it = kept.find(key);
  if (it == kept.end()) {
    if (kept.size() >= kKeptTableColumnsMax) kept.clear();
    it = kept.insert(key, TKeptTableColumn());
  }
  TKeptTableColumn& column = it.value();
  const auto count = static_cast<size_t>(rows);
  if (column.texts.size() != count) {
    column.texts.resize(count);  // a new row's kept text is the null text, whose amount is 0
    column.units.resize(count);
  }
  TMoneyUnits sum;
  for (size_t r = 0; r < count; ++r) {
    const QString& text = cells.at(static_cast<qsizetype>(r) * width + col);
    QString& held = column.texts[r];
    if (held.constData() != text.constData() || held.size() != text.size()) {
      held = text;
      column.units[r] = TextUnits(text);
    }
    sum += column.units[r];
  }
  return sum;
}
}  // namespace

int TTableRow::Number() const { return FView->FirstNumber() + FIndex; }
QString TTableRow::Text(int col) const { return FView->Text(FIndex, col); }
TMoneyUnits TTableRow::Units(int col) const { return FView->Units(FIndex, col); }

bool TTableRow::IsBlank() const {
  for (int c = 0; c < FView->Width(); ++c)
    if (!Blank(c)) return false;
  return true;
}

TTableView::TTableView(const TTableLayout& layout) : FLayout(layout) {
  if (const QStringList* list = GetFieldLst(layout.field)) {
    FCells = *list;
    FExists = true;
  }
}

TTableView::TTableView(TGridId grid) : TTableView(GridTableLayout(grid)) {
  FConfigured = true;
  FGrid = grid;
}

TTableView::TTableView(const QStringList& cells, int width, int firstNumber)
    : FLayout{0, width}, FCells(cells), FExists(true), FFirst(firstNumber) {}

int TTableView::Rows() const {
  if (FLayout.width <= 0) return 0;
  return static_cast<int>(FCells.size() / FLayout.width);
}

QString TTableView::Text(int row, int col) const { return CellText(row, col); }

const QString& TTableView::CellText(int row, int col) const {
  static const QString none;
  if (row < 0 || row >= Rows() || col < 0 || col >= FLayout.width) return none;
  return FCells.at(static_cast<qsizetype>(row) * FLayout.width + col);
}

TMoneyUnits TTableView::ColumnSum(int col) const {
  TMoneyUnits sum;
  if (col < 0 || col >= FLayout.width) return sum;  // a column the table does not have reads blank
  const int rows = Rows();
  if (rows == 0) return sum;
  return KeptColumnSum(FCells, FLayout.width, col, rows);
}

double TTableView::ColumnTotal(int col) const {
  TMoneyUnits sum;
  bool zeroTyped = false;
  for (int r = 0; r < Rows(); ++r) {
    const QString kept = NumberChars(Text(r, col));
    sum += TextUnits(kept);
    if (kept == QLatin1String("0") || kept == QLatin1String("0.00")) zeroTyped = true;
  }
  if (sum == 0 && zeroTyped) return ENTERED_ZERO;
  return FromUnits(sum);
}

bool TTableView::ColumnIsEmpty(int col) const {
  for (int r = 0; r < Rows(); ++r)
    if (!Text(r, col).isEmpty()) return false;
  return true;
}

int TTableView::Column(const QString& descriptor) const {
  return FConfigured ? TQivoGridUtils::ColumnIndex(descriptor, FGrid) : 0;
}
