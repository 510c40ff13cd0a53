#include "TableView.h"

#include "FieldStore.h"
#include "Identifiers.h"
#include "QivoGrid.h"

int TTableRow::Number() const { return view_->FirstNumber() + index_; }
QString TTableRow::Text(int col) const { return view_->Text(index_, col); }
TMoneyUnits TTableRow::Units(int col) const { return view_->Units(index_, col); }

bool TTableRow::IsBlank() const {
  for (int c = 0; c < view_->Width(); ++c)
    if (!Blank(c)) return false;
  return true;
}

TTableView::TTableView(const TTableLayout& layout) : layout_(layout) {
  if (const QStringList* list = GetFieldLst(layout.field)) {
    cells_ = *list;
    exists_ = true;
  }
}

TTableView::TTableView(TGridId grid) : TTableView(GridTableLayout(grid)) {
  configured_ = true;
  grid_ = grid;
}

TTableView::TTableView(const QStringList& cells, int width, int firstNumber)
    : layout_{0, width}, cells_(cells), exists_(true), first_(firstNumber) {}

int TTableView::Rows() const {
  if (layout_.width <= 0) return 0;
  return static_cast<int>(cells_.size() / layout_.width);
}

QString TTableView::Text(int row, int col) const { return CellText(row, col); }

const QString& TTableView::CellText(int row, int col) const {
  static const QString none;
  if (row < 0 || row >= Rows() || col < 0 || col >= layout_.width) return none;
  return cells_.at(static_cast<qsizetype>(row) * layout_.width + col);
}

TMoneyUnits TTableView::ColumnSum(int col) const {
  TMoneyUnits sum;
  if (col < 0 || col >= layout_.width) return sum;  // a column the table does not have reads blank
  const int rows = Rows();
  for (int r = 0; r < rows; ++r) sum += Units(r, col);  // each cell read in place, not copied
  return sum;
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
  return configured_ ? TQivoGridUtils::ColumnIndex(descriptor, grid_) : 0;
}
