#include "CalcFields.h"

#include "FieldTests.h"
#include "Worksheets.h"

TMoneyUnits TextUnits(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  return ToUnits(SafeStrToFloat(t, 0.0));
}

TMoneyUnits WorksheetUnits(int kind, int index, int field, bool zeroTiny) {
  const QVariant v = GetWorksheetValue(kind, index, field);
  if (!v.isValid() || v.typeId() != QMetaType::Double) return 0;
  const double d = v.toDouble();
  if (zeroTiny && d > 0.0 && d < 0.005) return 0;
  return ToUnits(d);
}

TMoneyUnits SumWorksheetUnits(int kind, int field) {
  TMoneyUnits s = 0;
  const int count = GetWorksheetCount(kind);
  for (int i = 0; i < count; ++i) s += WorksheetUnits(kind, i, field, true);
  return s;
}

void LoadWorksheetForTotals(int kind, int number) {
  const bool modified = DataModified;
  ZeroWorksheetWindow();
  for (int f : WorksheetWindowFields()) SetFieldType(f, dtNone);
  LoadWorksheetFields(WorksheetRecords(kind), number);
  DataModified = modified;
}

TListView::TListView(int field, int width) : lines_(GetFieldLst(field)), width_(width) {}

int TListView::Rows() const {
  if (!lines_ || width_ <= 0) return 0;
  return static_cast<int>(lines_->size() / width_);
}

QString TListView::Cell(int row, int col) const {
  if (!lines_ || row < 0 || col < 0 || col >= width_) return {};
  const qsizetype i = static_cast<qsizetype>(row) * width_ + col;
  return i < lines_->size() ? lines_->at(i) : QString();
}

TMoneyUnits TListView::ColumnSum(int col) const {
  TMoneyUnits s = 0;
  for (int r = 0; r < Rows(); ++r) s += CellUnits(r, col);
  return s;
}

TMoneyUnits GridCellUnits(const TQivoGridRow& row, int col) {
  if (col < 0 || col >= row.Cells.Count()) return 0;
  try {
    return row.Cells.GetItem(col).GetAsCurrency();
  } catch (const EConvertError&) {
    return 0;
  }
}

TGridTable::TGridTable(TGridId id) : id_(id), grid_(id, GRID_DEF) {
  exists_ = GetFieldLst(grid_.Tag) != nullptr;
  grid_.LoadFromField();
}

QString TGridTable::Cell(int row, int col) const {
  if (row < 0 || row >= Rows()) return {};
  return grid_.Rows.GetItem(row).CellText(col);
}

TMoneyUnits TGridTable::CellUnits(int row, int col) const {
  if (row < 0 || row >= Rows()) return 0;
  return GridCellUnits(grid_.Rows.GetItem(row), col);
}

TMoneyUnits TGridTable::ColumnSum(int col) const {
  TMoneyUnits s = 0;
  for (const TQivoGridRow& row : grid_.Rows) s += GridCellUnits(row, col);
  return s;
}
